#include "platform/backend/window/Overlay.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RichText.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace Platform {

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// ImGui 1.86 rasterises each size up front; labels scale the nearest one.
constexpr float kFontSizes[] = {16.0f, 24.0f, 32.0f, 48.0f, 64.0f, 96.0f};
constexpr float kWorldLabelReferenceDistance = 10.0f;  // [units] where a world label shows at fontSize px
constexpr float kSmallestLabel = 4.0f;                  // [px] smaller world labels are skipped

ImU32 ToImColor(const Color& color, float alphaScale = 1.0f) {
  const auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(channel(color.r), channel(color.g), channel(color.b), channel(color.a * alphaScale));
}

bool IsRound(const std::string& sprite) {
  return sprite.find("circle") != std::string::npos || sprite.find("radial") != std::string::npos;
}

// A run of one colour on one line.
struct Piece {
  std::string text;
  Color color;
  float width = 0.0f;
};

}  // namespace

Overlay::Overlay(SDL_Window* window, SDL_GLContext context) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of the overlay persists
  if (std::filesystem::exists(kFontFile)) {
    for (float size : kFontSizes) _fonts.emplace_back(size, io.Fonts->AddFontFromFileTTF(kFontFile, size));
  } else {
    Log::Warning(std::string(kFontFile) + " is missing (package fonts-dejavu-core): labels use the built-in font");
    ImFontConfig config;
    config.SizePixels = 13.0f;
    _fonts.emplace_back(13.0f, io.Fonts->AddFontDefault(&config));
  }
  if (!ImGui_ImplSDL2_InitForOpenGL(window, context) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    ImGui::DestroyContext();
    throw std::runtime_error("the screen overlay (Dear ImGui) could not start on this GL context");
  }
}

Overlay::~Overlay() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void Overlay::ProcessEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

bool Overlay::pointerCaptured() const { return ImGui::GetIO().WantCaptureMouse; }

void Overlay::Draw(const World& world, const Camera* camera,
                   const std::optional<WindowControls::DragJoystick>& joystick) {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  const Vector2 screen{ImGui::GetIO().DisplaySize.x, ImGui::GetIO().DisplaySize.y};

  const std::vector<TextLabel*> labels = world.FindObjectsOfType<TextLabel>();
  if (camera) {
    for (const TextLabel* label : labels) {
      if (!label->enabled() || label->space != TextLabel::Space::World) continue;
      const Vector3 at = camera->WorldToScreenPoint(label->transform().position(), screen);
      if (at.z <= 0.0f) continue;
      const float pixels = label->fontSize * kWorldLabelReferenceDistance / at.z;
      if (pixels >= kSmallestLabel) DrawLabel(list, *label, {at.x, at.y}, pixels);
    }
  }
  const std::vector<Image*> images = world.FindObjectsOfType<Image>();
  if (camera) {
    for (const Image* image : images) {
      if (!image->enabled() || image->space != Image::Space::World) continue;
      const Vector3 at = camera->WorldToScreenPoint(image->transform().position(), screen);
      if (at.z <= 0.0f) continue;
      const float scale = kWorldLabelReferenceDistance / at.z;
      DrawImage(list, *image, {at.x, at.y}, image->size * scale);
    }
  }
  for (const Image* image : images) {
    if (image->enabled() && image->space == Image::Space::Screen) {
      DrawImage(list, *image, image->anchor * screen, image->size);
    }
  }
  for (const TextLabel* label : labels) {
    if (!label->enabled() || label->space != TextLabel::Space::Screen) continue;
    DrawLabel(list, *label, label->anchor * screen, label->fontSize);
  }
  if (joystick) DrawJoystick(list, *joystick);

  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

ImFont* Overlay::FontFor(float pixels) const {
  for (const auto& [size, font] : _fonts) {
    if (size >= pixels) return font;
  }
  return _fonts.back().second;
}

void Overlay::DrawLabel(ImDrawList& list, const TextLabel& label, Vector2 center, float pixels) const {
  if (label.text.empty() || pixels <= 0.0f) return;
  ImFont* font = FontFor(pixels);
  // Lines of coloured pieces, each line centred on the label's point.
  std::vector<std::vector<Piece>> lines(1);
  for (RichText::Run& run : RichText::Parse(label.text)) {
    const Color color = run.color.value_or(label.color);
    std::size_t start = 0;
    while (true) {
      const std::size_t newline = run.text.find('\n', start);
      std::string part = run.text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
      if (!part.empty()) {
        const float width = font->CalcTextSizeA(pixels, 1e9f, 0.0f, part.c_str()).x;
        lines.back().push_back({std::move(part), color, width});
      }
      if (newline == std::string::npos) break;
      lines.emplace_back();
      start = newline + 1;
    }
  }
  const float lineHeight = pixels;
  const float shadowOffset = std::max(1.0f, pixels / 16.0f);
  float y = center.y - 0.5f * lineHeight * static_cast<float>(lines.size());
  for (const std::vector<Piece>& line : lines) {
    float width = 0.0f;
    for (const Piece& piece : line) width += piece.width;
    float x = center.x - 0.5f * width;
    for (const Piece& piece : line) {
      list.AddText(font, pixels, ImVec2(x + shadowOffset, y + shadowOffset),
                   ToImColor(Color{0.0f, 0.0f, 0.0f, 0.45f}, piece.color.a), piece.text.c_str());
      list.AddText(font, pixels, ImVec2(x, y), ToImColor(piece.color), piece.text.c_str());
      x += piece.width;
    }
    y += lineHeight;
  }
}

void Overlay::DrawImage(ImDrawList& list, const Image& image, Vector2 center, Vector2 size) {
  const Vector2 half = size * 0.5f;
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  const ImU32 filled = ToImColor(image.color);
  const ImU32 empty = ToImColor(image.color, 0.25f);
  if (IsRound(image.sprite)) {
    // A disc filled clockwise from twelve o'clock.
    const ImVec2 c(center.x, center.y);
    const float radius = std::min(half.x, half.y);
    list.AddCircleFilled(c, radius, empty, 48);
    if (fill <= 0.0f) return;
    const float start = -0.5f * Math::Pi;
    list.PathLineTo(c);
    list.PathArcTo(c, radius, start, start + fill * 2.0f * Math::Pi, std::max(3, static_cast<int>(48 * fill)));
    list.PathFillConvex(filled);
    return;
  }
  // A bar filled from the left.
  const ImVec2 topLeft(center.x - half.x, center.y - half.y);
  const ImVec2 bottomRight(center.x + half.x, center.y + half.y);
  list.AddRectFilled(topLeft, bottomRight, empty, 4.0f);
  if (fill > 0.0f) list.AddRectFilled(topLeft, ImVec2(topLeft.x + fill * size.x, bottomRight.y), filled, 4.0f);
}

void Overlay::DrawJoystick(ImDrawList& list, const WindowControls::DragJoystick& joystick) {
  const ImVec2 base(joystick.base.x, joystick.base.y);
  list.AddCircleFilled(base, joystick.radius, IM_COL32(255, 255, 255, 50), 48);
  list.AddCircle(base, joystick.radius, IM_COL32(255, 255, 255, 140), 48, 3.0f);
  list.AddCircleFilled(ImVec2(joystick.knob.x, joystick.knob.y), joystick.radius * 0.45f, IM_COL32(255, 255, 255, 170),
                       32);
}

}  // namespace Platform
