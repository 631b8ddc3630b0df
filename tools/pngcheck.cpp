// pngcheck: what the window test needs to know about a screenshot.
//
//   pngcheck FILE [#rrggbb ...]
//
// prints "size W H", "colors N" (distinct colours in the picture), then for each colour
// given "centroid #rrggbb X Y COUNT": the mean pixel position of the pixels
// showing that colour under any light, and their number (X and Y are −1
// when there are none). Lighting scales a colour's channels alike, so a pixel
// matches when its chromaticity (each channel over the sum) is within a small
// distance of the colour's and it is neither nearly black nor washed out.
// Exit status 1 for a file that cannot be read, 2 for a bad command line.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include <stb/stb_image.h>

namespace {

constexpr double kChromaTolerance = 0.03;
constexpr int kDarkestSum = 60;  // r + g + b below this carries no usable hue

struct Target {
  std::string name;
  double chroma[3];
  double sumX = 0.0;
  double sumY = 0.0;
  long count = 0;
};

bool ParseColor(const std::string& text, Target& target) {
  if (text.size() != 7 || text[0] != '#') return false;
  char* end = nullptr;
  const long value = std::strtol(text.c_str() + 1, &end, 16);
  if (*end != '\0') return false;
  const double rgb[3] = {static_cast<double>((value >> 16) & 0xff), static_cast<double>((value >> 8) & 0xff),
                         static_cast<double>(value & 0xff)};
  const double sum = rgb[0] + rgb[1] + rgb[2];
  if (sum <= 0.0) return false;
  target.name = text;
  for (int c = 0; c < 3; ++c) target.chroma[c] = rgb[c] / sum;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pngcheck FILE [#rrggbb ...]\n");
    return 2;
  }
  std::vector<Target> targets;
  for (int i = 2; i < argc; ++i) {
    Target target;
    if (!ParseColor(argv[i], target)) {
      std::fprintf(stderr, "pngcheck: %s: expected a colour like #2f6fff\n", argv[i]);
      return 2;
    }
    targets.push_back(target);
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
  if (!pixels) {
    std::fprintf(stderr, "pngcheck: %s: %s\n", argv[1], stbi_failure_reason());
    return 1;
  }
  std::unordered_set<unsigned> colors;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
      colors.insert((unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | p[2]);
      const int sum = p[0] + p[1] + p[2];
      if (sum < kDarkestSum || (p[0] == 255 && p[1] == 255 && p[2] == 255)) continue;
      for (Target& target : targets) {
        double distance = 0.0;
        for (int c = 0; c < 3; ++c) distance += std::abs(p[c] / static_cast<double>(sum) - target.chroma[c]);
        if (distance > kChromaTolerance) continue;
        target.sumX += x;
        target.sumY += y;
        ++target.count;
      }
    }
  }
  stbi_image_free(pixels);
  std::printf("size %d %d\n", width, height);
  std::printf("colors %zu\n", colors.size());
  for (const Target& target : targets) {
    if (target.count == 0) {
      std::printf("centroid %s -1 -1 0\n", target.name.c_str());
    } else {
      std::printf("centroid %s %.1f %.1f %ld\n", target.name.c_str(), target.sumX / target.count,
                  target.sumY / target.count, target.count);
    }
  }
  return 0;
}
