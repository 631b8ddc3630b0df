#pragma once

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

// Reading what a window run drew: the overlay's elements in its state dump,
// and where a colour shows in its screenshot.

struct ScreenRect {
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
  bool Overlaps(const ScreenRect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  bool Contains(const ScreenRect& o) const { return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h; }
};

// The mean pixel position of a colour in a picture and its pixel count (−1, −1, 0 when absent).
struct Centroid {
  double x = -1.0, y = -1.0;
  long count = 0;
};

// The overlay element of that kind ("label", "button", "image", …) drawn for the object, or nullptr.
inline const nlohmann::json* OverlayElement(const nlohmann::json& state, const std::string& kind,
                                            const std::string& object) {
  for (const auto& element : state["overlay"]["elements"]) {
    if (element["kind"] == kind && element["object"] == object) return &element;
  }
  return nullptr;
}

inline ScreenRect RectOf(const nlohmann::json& element) {
  const auto& r = element["rect"];
  return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// Where a colour shows in a picture under any light (tools/pngcheck, built beside the game).
inline Centroid FindColour(const std::string& picture, const std::string& colour) {
  const std::string pngcheck = (std::filesystem::path(LOAFLINE_BINARY).parent_path() / "pngcheck").string();
  FILE* pipe = popen(("'" + pngcheck + "' '" + picture + "' '" + colour + "'").c_str(), "r");
  Centroid found;
  if (!pipe) return found;
  char line[256];
  while (std::fgets(line, sizeof line, pipe)) {
    std::istringstream words(line);
    std::string key, name;
    words >> key;
    if (key == "centroid") words >> name >> found.x >> found.y >> found.count;
  }
  pclose(pipe);
  return found;
}
