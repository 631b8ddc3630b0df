/*
 * Turns the laid-out screen interface into Dear ImGui draw commands and sends them to the GL. The
 * constructor makes the first fonts; Draw then keeps a fixed order: grow the font ladder if
 * needed, begin the ImGui frame, build the layout, walk its elements into one draw list, render
 * and count. Measuring and drawing both choose their font through FontFor, so text comes out as
 * wide as the layout assumed. FontFor also records the largest size asked for, which the next Draw
 * reads to decide on loading more. Geometry is in window points; pixels matter for choosing and
 * loading fonts.
 */
#include "platform/backend/window/Overlay.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/CameraView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Toggle.h"

namespace Platform {

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// ImGui 1.86 rasterises each size before it draws it: a ladder of sizes [px]
// about a third apart, from the smallest text to large text on a 4K screen;
// each label takes the next larger one, scaled down. Only the sizes a window
// needs are made (the large ones are nine tenths of the atlas): at first as
// many as a window of its height is likely to need, then more once a label
// asks for them.
constexpr float kFontSizes[] = {12.0f, 16.0f, 21.0f, 28.0f, 37.0f, 49.0f, 65.0f, 86.0f, 114.0f, 150.0f};
// Grows with the drawable's height but does not shrink below 65: a 1080 px high window asks for
// 97.5, which loads the ladder up to 114, while a 720 px one stops at 65.
constexpr float kLikelyLargestFont = 65.0f;  // [px at a 720 px high window]
// Horizontal oversampling sharpens small text at fractional positions; large
// text does not need it, and it would triple the atlas.
constexpr float kLargestOversampledFont = 16.0f;  // [px]
constexpr Color kOutline{0.08f, 0.06f, 0.05f, 0.8f};
constexpr Color kTrack{0.1f, 0.1f, 0.12f, 0.45f};

// The extra alpha multiplies the colour's own and leaves the other channels alone. Clamping before
// the conversion keeps a value past 1 inside its byte: 1.2 gives 255, 0.5 gives 128.
ImU32 ToImColor(const Color& color, float alpha = 1.0f) {
  const auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(channel(color.r), channel(color.g), channel(color.b), channel(color.a * alpha));
}

ImVec2 Im(Vector2 v) { return {v.x, v.y}; }

Color Scaled(const Color& color, float factor) {
  return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// A control that takes no presses: its colour washed out towards grey.
Color Greyed(const Color& color) {
  // Pure red has a grey of 0.3, so its red channel ends at 0.35 + 0.65 × 0.54 = 0.701 and the
  // other two at 0.351: still reddish, but dull.
  const float grey = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
  const auto towards = [grey](float channel) { return 0.35f * channel + 0.65f * (0.45f + 0.3f * grey); };
  return {towards(color.r), towards(color.g), towards(color.b), color.a * 0.7f};
}

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// The N of a sprite named "segments-N" (N ≥ 1), or 0.
int SegmentCount(const std::string& sprite) {
  constexpr std::string_view prefix = "segments-";
  // Searching backwards from position 0 can match nowhere but at the start, so a name with the
  // prefix further in does not count.
  if (sprite.rfind(prefix, 0) != 0) return 0;
  const std::string digits = sprite.substr(prefix.size());
  // Digits alone, three at most, keep stoi from throwing: "segments-12a" and "segments-1000" give
  // 0. So does "segments-0", and DrawImage then goes on to its other shapes.
  if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(digits);
}

// An image's picture: the overlay has no bitmaps, so sprites are drawn as
// shapes by name: coins, discs filled clockwise ("circle", "radial"), frames
// cut into N parts ("segments-N", laid over a bar), and bars filled from the
// left (everything else).
void DrawImage(ImDrawList& list, const Image& image, const ScreenRect& rect, float alpha) {
  const Vector2 center = rect.center();
  if (const int segments = SegmentCount(image.sprite); segments > 0) {
    const ImU32 lines = ToImColor(image.color, alpha);
    const float thickness = std::max(1.0f, 0.12f * rect.size().y);
    // N parts need N - 1 dividers, as the frame drawn afterwards closes both ends: 4 segments on a
    // bar 200 wide put lines at 50, 100 and 150.
    for (int i = 1; i < segments; ++i) {
      const float x = rect.min.x + rect.size().x * static_cast<float>(i) / static_cast<float>(segments);
      list.AddLine(ImVec2(x, rect.min.y), ImVec2(x, rect.max.y), lines, thickness);
    }
    list.AddRect(Im(rect.min), Im(rect.max), lines, std::min(4.0f, 0.5f * rect.size().y), 0, thickness);
    return;
  }
  const float radius = 0.5f * std::min(rect.size().x, rect.size().y);
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  // A coin ignores fillAmount. Later shapes cover earlier ones, so the order is dark rim, face,
  // inner ring, highlight.
  if (Contains(image.sprite, "coin")) {
    list.AddCircleFilled(Im(center), radius, ToImColor(Scaled(image.color, 0.72f), alpha), 32);
    list.AddCircleFilled(Im(center), radius * 0.84f, ToImColor(image.color, alpha), 32);
    list.AddCircle(Im(center), radius * 0.58f, ToImColor(Scaled(image.color, 0.8f), alpha), 32,
                   std::max(1.0f, radius * 0.1f));
    // Screen y grows downwards, so two negative offsets place the highlight at the upper left.
    list.AddCircleFilled(Im(center + Vector2(-0.32f, -0.36f) * radius), radius * 0.16f,
                         ToImColor(Color{1.0f, 1.0f, 1.0f, 0.55f}, alpha), 12);
    return;
  }
  const ImU32 filled = ToImColor(image.color, alpha);
  const ImU32 empty = ToImColor(image.color, 0.25f * alpha);
  if (Contains(image.sprite, "circle") || Contains(image.sprite, "radial")) {
    // The whole disc at a quarter of the alpha stands for the unfilled part; the wedge goes over
    // it.
    list.AddCircleFilled(Im(center), radius, empty, 48);
    if (fill <= 0.0f) return;
    // Starts at twelve o'clock; with y downwards, growing angles run clockwise. A fill of 0.25
    // ends at angle 0, three o'clock, with 12 segments; tiny fills still get 3.
    const float start = -0.5f * Math::Pi;
    list.PathLineTo(Im(center));
    list.PathArcTo(Im(center), radius, start, start + fill * 2.0f * Math::Pi, std::max(3, static_cast<int>(48 * fill)));
    list.PathFillConvex(filled);
    return;
  }
  // Capped at half the height, so a thin bar does not ask for corners larger than itself.
  const float rounding = std::min(4.0f, 0.5f * rect.size().y);
  list.AddRectFilled(Im(rect.min), Im(rect.max), empty, rounding);
  if (fill > 0.0f) {
    list.AddRectFilled(Im(rect.min), ImVec2(rect.min.x + fill * rect.size().x, rect.max.y), filled, rounding);
  }
}

void DrawJoystick(ImDrawList& list, const WindowControls::DragJoystick& joystick) {
  const ImVec2 base(joystick.base.x, joystick.base.y);
  list.AddCircleFilled(base, joystick.radius, IM_COL32(255, 255, 255, 50), 48);
  list.AddCircle(base, joystick.radius, IM_COL32(255, 255, 255, 140), 48, 3.0f);
  list.AddCircleFilled(ImVec2(joystick.knob.x, joystick.knob.y), joystick.radius * 0.45f, IM_COL32(255, 255, 255, 170),
                       32);
}

}  // namespace

// Text widths from the font the overlay will draw with.
class Overlay::FontMetrics : public TextMetrics {
 public:
  explicit FontMetrics(const Overlay& overlay) : _overlay(overlay) {}
  // Asks for the font in pixels but measures at the size in points, just as DrawText does.
  // Choosing differently here would leave centred lines and the pieces within them misplaced.
  // Measuring also counts as asking for a size, through FontFor.
  float LineWidth(std::string_view text, float points) const override {
    ImFont* font = _overlay.FontFor(points * _overlay._displayScale);
    // The huge maximum width and the zero wrap width keep the line whole. The end pointer is
    // passed because a string_view need not end in a null.
    return font->CalcTextSizeA(points, 1e9f, 0.0f, text.data(), text.data() + text.size()).x;
  }

 private:
  const Overlay& _overlay;
};

Overlay::Overlay(SDL_Window* window, SDL_GLContext context) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of the overlay persists
  if (std::filesystem::exists(kFontFile)) {
    _fontLadder = true;
    int height = 0;
    // The drawable's height is in pixels, unlike the window's size in points, and the font sizes
    // are pixels too.
    SDL_GL_GetDrawableSize(window, nullptr, &height);
    LoadFontsUpTo(kLikelyLargestFont * std::max(static_cast<float>(height) / 720.0f, 1.0f));
  } else {
    Log::Warning(std::string(kFontFile) + " is missing (package fonts-dejavu-core): labels use the built-in font");
    ImFontConfig config;
    config.SizePixels = 13.0f;
    // One entry is enough to keep _fonts from being empty, which FontFor relies on. _fontLadder
    // stays false, so Draw does not try to load the file later.
    _fonts.emplace_back(13.0f, io.Fonts->AddFontDefault(&config));
  }
  if (!ImGui_ImplSDL2_InitForOpenGL(window, context) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    ImGui::DestroyContext();
    throw std::runtime_error("the screen overlay (Dear ImGui) could not start on this GL context");
  }
}

Overlay::~Overlay() {
  // Both backends keep their state in the ImGui context, so they must be shut down before it is
  // destroyed.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void Overlay::ProcessEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void Overlay::LoadFontsUpTo(float pixels) {
  ImGuiIO& io = ImGui::GetIO();
  for (float size : kFontSizes) {
    // Passes over sizes already loaded and stops adding once the largest reaches 97% of the
    // request. With 65 loaded and 80 asked for, 86 is added and 114 is not. An empty list takes
    // the smallest size whatever the request, and appending in this order keeps _fonts ascending.
    if (!_fonts.empty() && (size <= _fonts.back().first || _fonts.back().first >= pixels * 0.97f)) continue;
    ImFontConfig config;
    config.OversampleH = size <= kLargestOversampledFont ? 2 : 1;
    _fonts.emplace_back(size, io.Fonts->AddFontFromFileTTF(kFontFile, size, &config));
  }
}

void Overlay::Draw(const World& world, const CameraView* view, const WindowControls& controls) {
  // A label asked for a size not made yet: make it before the frame locks the atlas.
  if (_fontLadder && _fonts.back().first < _wantedPixels * 0.97f && _fonts.size() < std::size(kFontSizes)) {
    // The new sizes change the atlas, so its GL texture has to be thrown away and made again. The
    // label that asked was drawn one frame earlier with the largest font there was, scaled up.
    LoadFontsUpTo(_wantedPixels);
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  // The backends go before ImGui::NewFrame, which needs the display size and timing that the SDL
  // one fills in.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  const ImGuiIO& io = ImGui::GetIO();
  // Set before the layout is built, because FontMetrics reads it while measuring. At a scale of 2,
  // a 20 point label asks for a 40 px font.
  _displayScale = std::max(io.DisplayFramebufferScale.y, 1.0f);
  const FontMetrics metrics(*this);
  _layout.Build(world, view, {io.DisplaySize.x, io.DisplaySize.y}, metrics);

  // The foreground list needs no ImGui window and lies above any. Shapes overlap in the order they
  // are added, so the layout's element order decides what is on top.
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  for (const ScreenLayout::Element& element : _layout.elements()) {
    switch (element.kind) {
      case ScreenLayout::Kind::Image:
      case ScreenLayout::Kind::WorldImage:
        DrawImage(list, *static_cast<const Image*>(element.source), element.body, element.alpha);
        break;
      case ScreenLayout::Kind::Label:
      case ScreenLayout::Kind::WorldLabel:
        if (element.icon) DrawImage(list, *element.icon, element.body, element.alpha);
        DrawText(list, element.text, element.alpha);
        break;
      case ScreenLayout::Kind::Button:
      case ScreenLayout::Kind::Toggle:
      case ScreenLayout::Kind::Slider:
        // With nothing held the name is empty; without the first test, an element whose object is
        // empty too would be drawn as pressed.
        DrawControl(list, element, !controls.heldControl().empty() && controls.heldControl() == element.object);
        break;
    }
  }
  if (const auto joystick = controls.dragJoystick()) DrawJoystick(list, *joystick);

  // Closes the frame and makes the draw data final, so the counting below has to come after it.
  ImGui::Render();
  const ImDrawData* drawData = ImGui::GetDrawData();
  // The OpenGL backend makes one draw call per command without a callback.
  _stats = {.drawCalls = 0, .triangles = drawData->TotalIdxCount / 3};
  for (int index = 0; index < drawData->CmdListsCount; ++index) {
    for (const ImDrawCmd& command : drawData->CmdLists[index]->CmdBuffer) {
      if (!command.UserCallback) ++_stats.drawCalls;
    }
  }
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

ImFont* Overlay::FontFor(float pixels) const {
  // Runs in a const method, hence the mutable field. The value only grows, so sizes once loaded
  // remain in use for the overlay's lifetime.
  _wantedPixels = std::max(_wantedPixels, pixels);
  for (const auto& [size, font] : _fonts) {
    // A font up to about 3% too small is accepted rather than jumping a whole step: 66 px still
    // takes the 65 font, 68 px takes 86.
    if (size >= pixels * 0.97f) return font;
  }
  return _fonts.back().second;
}

void Overlay::DrawText(ImDrawList& list, const ScreenLayout::Text& text, float alpha, Color tint) const {
  if (text.lines.empty() || text.points <= 0.0f) return;
  // The font is picked for its pixels, while AddText below gets the size in points; the
  // framebuffer scale brings the two together on screen.
  ImFont* font = FontFor(text.points * _displayScale);
  // A dark outline all round keeps light text readable on a light floor.
  const float outline = std::max(1.0f, text.points / 16.0f);
  // Four sides plus the lower right diagonal, which makes the outline a little heavier there. It
  // is 2 points wide on 32 point text and 1 on text of 16 or less.
  const Vector2 offsets[] = {{-outline, 0.0f}, {outline, 0.0f}, {0.0f, -outline}, {0.0f, outline},
                             {outline, outline}};
  const Vector2 center = text.rect.center();
  float y = text.rect.min.y;
  for (const ScreenLayout::Line& line : text.lines) {
    // Each line is centred on its own from the width the layout measured; the pieces then follow
    // one another from the left.
    float x = center.x - 0.5f * line.width;
    for (const ScreenLayout::Piece& piece : line.pieces) {
      const Color color{piece.color.r * tint.r, piece.color.g * tint.g, piece.color.b * tint.b, piece.color.a * tint.a};
      // The outline has to fade with its piece: at an alpha of 0.5 and a piece alpha of 0.5, the
      // text is drawn at 0.25 and the outline at 0.8 × 0.25 = 0.2. ToImColor multiplies the text's
      // own alpha in, so the text is passed plain alpha.
      const float pieceAlpha = alpha * color.a;
      for (const Vector2& offset : offsets) {
        list.AddText(font, text.points, ImVec2(x + offset.x, y + offset.y), ToImColor(kOutline, pieceAlpha),
                     piece.text.c_str());
      }
      list.AddText(font, text.points, ImVec2(x, y), ToImColor(color, alpha), piece.text.c_str());
      x += piece.width;
    }
    y += text.points;
  }
}

void Overlay::DrawControl(ImDrawList& list, const ScreenLayout::Element& element, bool held) const {
  const ScreenRect& body = element.body;
  const float height = body.size().y;
  const bool greyed = !element.interactable && element.kind != ScreenLayout::Kind::Slider;
  const Color captionTint = greyed ? Color{0.8f, 0.8f, 0.8f, 0.75f} : Color{};
  switch (element.kind) {
    case ScreenLayout::Kind::Button: {
      const auto& button = *static_cast<const Button*>(element.source);
      Color color = element.interactable ? button.color : Greyed(button.color);
      if (held) color = Scaled(color, 0.8f);
      const float rounding = 0.3f * height;
      // A darker lip below, so it reads as something to press.
      const float lip = held ? 0.0f : std::max(2.0f, 0.08f * height);
      // Drawn before the face, so just the strip below shows: 4 points on a button 50 high. While
      // held the lip is 0 and the face hides it.
      list.AddRectFilled(Im(body.min + Vector2(0.0f, lip)), Im(body.max + Vector2(0.0f, lip)),
                         ToImColor(Scaled(color, 0.65f)), rounding);
      list.AddRectFilled(Im(body.min), Im(body.max), ToImColor(color), rounding);
      break;
    }
    case ScreenLayout::Kind::Toggle: {
      const auto& toggle = *static_cast<const Toggle*>(element.source);
      const Color on = element.interactable ? toggle.color : Greyed(toggle.color);
      const Color off = element.interactable ? Color{0.55f, 0.56f, 0.6f, 1.0f} : Greyed({0.55f, 0.56f, 0.6f, 1.0f});
      list.AddRectFilled(Im(body.min), Im(body.max), ToImColor(toggle.isOn ? on : off), 0.5f * height);
      const float radius = 0.4f * height;
      // The knob's centre sits half a height from the end: in a toggle 40 high that is 20, and a
      // radius of 16 leaves a margin of 4.
      const float knobX = toggle.isOn ? body.max.x - 0.5f * height : body.min.x + 0.5f * height;
      list.AddCircleFilled(ImVec2(knobX, body.center().y), radius, ToImColor(Color{1.0f, 1.0f, 1.0f, held ? 0.8f : 1.0f}),
                           32);
      break;
    }
    case ScreenLayout::Kind::Slider: {
      // Not interactable, a slider is a progress bar: it keeps its colour.
      const auto& slider = *static_cast<const Slider*>(element.source);
      const Color& color = slider.color;
      const float rounding = 0.5f * height;
      list.AddRectFilled(Im(body.min), Im(body.max), ToImColor(kTrack), rounding);
      // A body from 100 to 300 at a value of 0.25 is filled up to 150. At 0 nothing is added, as
      // there is no width to draw.
      const float fillX = body.min.x + slider.NormalizedValue() * body.size().x;
      if (fillX > body.min.x) list.AddRectFilled(Im(body.min), ImVec2(fillX, body.max.y), ToImColor(color), rounding);
      if (slider.interactable) {
        // The centre stops where the rounded ends begin, yet the knob is taller than the track: at
        // a height of 20 its radius is 15, so it reaches 5 past the end.
        list.AddCircleFilled(ImVec2(std::clamp(fillX, body.min.x + rounding, body.max.x - rounding), body.center().y),
                             0.75f * height, ToImColor(Color{1.0f, 1.0f, 1.0f, 1.0f}), 32);
      }
      break;
    }
    default:
      break;
  }
  // Last, so that the caption lies over the control's shapes.
  DrawText(list, element.text, element.alpha, captionTint);
}

}  // namespace Platform
