#include "platform/ui/ScreenLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Overlap.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RichText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Toggle.h"

namespace Platform {

namespace {

constexpr float kCaptionGap = 12.0f;      // [px of the reference screen] between a caption and its control
constexpr float kButtonPadding = 10.0f;   // [px of the reference screen] around a caption inside a button
constexpr float kIconGap = 0.3f;          // [lines] between an icon and its text
constexpr float kSmallestWorldImage = 2.0f;  // [points]
constexpr float kScreenEdge = 2.0f;       // [points] world elements keep this far inside the window
constexpr float kLineShare = 0.9f;        // of the safe area's width a screen label's lines may fill
constexpr float kLeastShrink = 0.85f;     // of its size a screen label shrinks to before it wraps
constexpr float kReachInHeights = 2.0f;   // a world label moves no further from its object than this many of its heights
constexpr int kRanks = 1 + 4;             // the first (the task's and the player's), then one per TextLabel::Role

// ---- Text ----------------------------------------------------------------------

struct Token {
  std::string text;
  Color color;
  bool space = false;
};

// Paragraphs (split at line breaks) of words and spaces, each with its colour.
std::vector<std::vector<Token>> Tokenise(const TextLabel& label) {
  // One paragraph exists from the start, so text without a line break, even empty text, still
  // gives one.
  std::vector<std::vector<Token>> paragraphs(1);
  for (const RichText::Run& run : RichText::Parse(label.text)) {
    const Color color = run.color.value_or(label.color);
    for (char c : run.text) {
      if (c == '\n') {
        paragraphs.emplace_back();
        continue;
      }
      const bool space = c == ' ';
      std::vector<Token>& tokens = paragraphs.back();
      // Neighbouring characters of the same kind and colour grow one token: "Buy  now" in one
      // colour gives three, the first word, both spaces together and the second word.
      if (tokens.empty() || tokens.back().space != space || !(tokens.back().color == color)) {
        tokens.push_back({std::string(), color, space});
      }
      tokens.back().text += c;
    }
  }
  return paragraphs;
}

float WidthOf(const std::vector<Token>& tokens, float points, const TextMetrics& metrics) {
  float width = 0.0f;
  for (const Token& token : tokens) width += metrics.LineWidth(token.text, points);
  return width;
}

void Append(ScreenLayout::Line& line, const Token& token, float width) {
  if (!line.pieces.empty() && line.pieces.back().color == token.color) {
    line.pieces.back().text += token.text;
    line.pieces.back().width += width;
  } else {
    line.pieces.push_back({token.text, token.color, width});
  }
  line.width += width;
}

// Lines of one paragraph no wider than maxWidth where spaces allow; spaces
// at the breaks are dropped.
void Wrap(const std::vector<Token>& tokens, float points, float maxWidth, const TextMetrics& metrics,
          std::vector<ScreenLayout::Line>& lines) {
  // The line is opened before any word is seen, so an empty paragraph still takes a line's height:
  // an empty line between two words makes three lines.
  lines.emplace_back();
  float pendingSpace = 0.0f;
  const Token* space = nullptr;
  for (const Token& token : tokens) {
    const float width = metrics.LineWidth(token.text, points);
    if (token.space) {
      // A space is held back until the next word shows whether it stays on this line; one at the
      // end of the paragraph is never added.
      space = &token;
      pendingSpace = width;
      continue;
    }
    ScreenLayout::Line& line = lines.back();
    // With a limit of 100, a line of 60, a space of 5 and a word of 40 make 105, so the word
    // starts a new line and the space is dropped. An empty line takes its word at whatever width,
    // so an overlong word runs past the limit.
    if (!line.pieces.empty() && line.width + pendingSpace + width > maxWidth) {
      lines.emplace_back();
    } else if (space && !line.pieces.empty()) {
      Append(line, *space, pendingSpace);
    }
    // lines.back() is fetched again because emplace_back may have moved the lines and left the
    // reference above dangling.
    Append(lines.back(), token, width);
    space = nullptr;
    pendingSpace = 0.0f;
  }
}

// The label's text at points [points]; with a finite maxWidth [points] it
// shrinks to fit, down to smallest (the minimum size unless given), then wraps.
ScreenLayout::Text LayOutText(const TextLabel& label, float points, float maxWidth, const TextMetrics& metrics,
                              float smallest = ScreenLayout::kMinimumTextPoints) {
  ScreenLayout::Text text;
  const std::vector<std::vector<Token>> paragraphs = Tokenise(label);
  float widest = 0.0f;
  for (const auto& paragraph : paragraphs) widest = std::max(widest, WidthOf(paragraph, points, metrics));
  smallest = std::max(smallest, ScreenLayout::kMinimumTextPoints);
  if (widest > maxWidth && points > smallest) points = std::max(smallest, points * maxWidth / widest);
  text.points = points;
  for (const auto& paragraph : paragraphs) Wrap(paragraph, points, maxWidth, metrics, text.lines);
  float width = 0.0f;
  for (const ScreenLayout::Line& line : text.lines) width = std::max(width, line.width);
  text.rect = {Vector2(0.0f), Vector2(width, points * static_cast<float>(text.lines.size()))};
  return text;
}

void MoveText(ScreenLayout::Text& text, Vector2 by) { text.rect = text.rect.Moved(by); }

// ---- The player ------------------------------------------------------------------

bool BelongsTo(const GameObject& object, const std::vector<const GameObject*>& owners) {
  for (const GameObject* owner : owners) {
    if (object.transform().IsChildOf(owner->transform())) return true;
  }
  return false;
}

// The trigger volume on the object or its nearest ancestor that has one.
const Collider* PlaceOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const Collider* collider : t->gameObject().GetComponents<Collider>()) {
      if (collider->isTrigger && collider->isActiveAndEnabled()) return collider;
    }
  }
  return nullptr;
}

std::string KindName(ScreenLayout::Kind kind) {
  switch (kind) {
    case ScreenLayout::Kind::Label: return "label";
    case ScreenLayout::Kind::Image: return "image";
    case ScreenLayout::Kind::Button: return "button";
    case ScreenLayout::Kind::Toggle: return "toggle";
    case ScreenLayout::Kind::Slider: return "slider";
    case ScreenLayout::Kind::WorldLabel: return "worldLabel";
    case ScreenLayout::Kind::WorldImage: return "worldImage";
  }
  return "?";
}

// Tenths of a point are plenty to read and keep the dump short.
double Tenths(float value) { return std::round(static_cast<double>(value) * 10.0) / 10.0; }

nlohmann::json RectJson(const ScreenRect& rect) {
  return {Tenths(rect.min.x), Tenths(rect.min.y), Tenths(rect.size().x), Tenths(rect.size().y)};
}

// A label on a control's object is the control's caption.
bool IsCaption(const TextLabel& label) {
  // The control counts even while disabled: a screen label on it is then shown neither as a
  // caption nor as a label of its own.
  return label.GetComponent<Button>() || label.GetComponent<Toggle>() || label.GetComponent<Slider>();
}

// An image drawn fully transparent (a spot effects start from) hides nothing.
bool Shows(const ScreenLayout::Element& element) {
  return !(element.kind == ScreenLayout::Kind::Image && static_cast<const Image*>(element.source)->color.a <= 0.0f);
}

// An effect crossing the screen hides the world only for a moment: the free part leaves it out.
bool IsEffect(const ScreenLayout::Element& element) {
  return element.kind == ScreenLayout::Kind::Image && static_cast<const Image*>(element.source)->effect;
}

bool IsControl(ScreenLayout::Kind kind) {
  return kind == ScreenLayout::Kind::Button || kind == ScreenLayout::Kind::Toggle ||
         kind == ScreenLayout::Kind::Slider;
}

}  // namespace

namespace {
ScreenLayout::Element NewElement(ScreenLayout::Kind kind, const Component& source) {
  ScreenLayout::Element element;
  element.kind = kind;
  element.source = &source;
  element.object = source.gameObject().name();
  return element;
}
}  // namespace

// The world labels and images of one object, placed as one.
struct ScreenLayout::WorldGroup {
  const GameObject* object = nullptr;
  std::vector<Element> members;
  ScreenRect rect;
  bool ownedByPlayer = false;
  int rank = 0;        // lower keeps its place first
  int role = 0;        // within a rank: the role of its first label
  float depth = 0.0f;  // [units] in front of the camera
};

void ScreenLayout::Build(const World& world, const CameraView* view, Vector2 screenSize, const TextMetrics& metrics) {
  _elements.clear();
  _players.clear();
  _player.reset();
  _target.reset();
  _screen = glm::max(screenSize, Vector2(1.0f));
  _scale = std::min(_screen.x, _screen.y) / kReferenceHeight;
  _safe = ScreenRect{Vector2(0.0f), _screen}.Expanded(-kSafeMargin * _scale);
  // The screen elements first, so that world elements know what they would cross;
  // they are drawn after them, on top.
  LayOutScreen(world, metrics);
  std::vector<Element> hud;
  hud.swap(_elements);
  FindFreeArea(hud);
  if (view) {
    // The same projection, onto this screen's points.
    CameraView onScreen = *view;
    onScreen.screenSize = _screen;
    FindPlayers(world, onScreen);
    FindTarget(world, onScreen);
    LayOutWorld(world, onScreen, metrics, hud);
  }
  _elements.insert(_elements.end(), std::make_move_iterator(hud.begin()), std::make_move_iterator(hud.end()));
}

const ScreenLayout::Element* ScreenLayout::ControlAt(Vector2 point) const {
  // Backwards, because later elements are drawn over earlier ones, so the first hit is the
  // topmost.
  for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) {
    // A slider that is not interactable is a progress bar: nothing to press.
    const bool pressable = IsControl(it->kind) && (it->kind != Kind::Slider || it->interactable);
    // Tests rect rather than body, so a press on the caption beside a toggle or slider counts too.
    if (pressable && it->rect.Contains(point)) return &*it;
  }
  return nullptr;
}

nlohmann::json ScreenLayout::Report() const {
  nlohmann::json elements = nlohmann::json::array();
  for (const Element& element : _elements) {
    nlohmann::json entry = {{"kind", KindName(element.kind)}, {"object", element.object},
                            {"rect", RectJson(element.rect)},
                            {"opacity", std::round(static_cast<double>(element.opacity) * 100.0) / 100.0}};
    if (!element.text.lines.empty()) {
      std::string text;
      for (const Line& line : element.text.lines) {
        if (!text.empty()) text += '\n';
        for (const Piece& piece : line.pieces) text += piece.text;
      }
      entry["text"] = std::move(text);
      entry["textPoints"] = Tenths(element.text.points);
    }
    if (IsControl(element.kind)) entry["interactable"] = element.interactable;
    elements.push_back(std::move(entry));
  }
  const auto rectOrNull = [](const std::optional<ScreenRect>& rect) {
    return rect ? RectJson(*rect) : nlohmann::json(nullptr);
  };
  return {{"screen", {_screen.x, _screen.y}},
          {"scale", std::round(static_cast<double>(_scale) * 1000.0) / 1000.0},
          {"safeArea", RectJson(_safe)},
          {"free", RectJson(_free)},
          {"player", rectOrNull(_player)},
          {"target", rectOrNull(_target)},
          {"elements", std::move(elements)}};
}

void ScreenLayout::FindFreeArea(const std::vector<Element>& hud) {
  // Elements wholly above the middle make the top interface, those wholly
  // below it the bottom; a panel across the middle (a popup) is neither.
  const float middle = 0.5f * _screen.y;
  float top = _safe.min.y;
  float bottom = _safe.max.y;
  for (const Element& element : hud) {
    if (!Shows(element) || IsEffect(element)) continue;
    if (element.rect.max.y <= middle) top = std::max(top, element.rect.max.y);
    if (element.rect.min.y >= middle) bottom = std::min(bottom, element.rect.min.y);
  }
  const float gap = kPlayerClearance * _scale;
  top = std::min(top + gap, middle);
  bottom = std::max(bottom - gap, middle);
  _free = {{_safe.min.x, top}, {_safe.max.x, bottom}};
}

std::optional<ScreenRect> ScreenLayout::OnScreen(const GameObject& object, const CameraView& view) {
  Vector2 low(std::numeric_limits<float>::infinity());
  Vector2 high(-std::numeric_limits<float>::infinity());
  for (const Vector3& corner : MeshRenderer::ShownCorners(object)) {
    const Vector3 onScreen = view.WorldToScreenPoint(corner);
    if (onScreen.z <= 0.0f) continue;
    low = glm::min(low, Vector2(onScreen));
    high = glm::max(high, Vector2(onScreen));
  }
  if (low.x > high.x) return std::nullopt;
  return ScreenRect{low, high};
}

void ScreenLayout::FindPlayers(const World& world, const CameraView& view) {
  for (const CharacterController* controller : world.FindObjectsOfType<CharacterController>()) {
    const GameObject& player = controller->gameObject();
    if (!player.CompareTag("Player")) continue;
    _players.push_back(&player);
    if (const std::optional<ScreenRect> rect = OnScreen(player, view)) _player = _player ? _player->Union(*rect) : *rect;
  }
}

void ScreenLayout::FindTarget(const World& world, const CameraView& view) {
  _focus = nullptr;
  for (const Camera* camera : world.FindObjectsOfType<Camera>()) {
    if (camera->enabled() && camera->focus && camera->focus->gameObject().activeInHierarchy()) {
      _focus = &camera->focus->gameObject();
      break;
    }
  }
  if (!_focus) return;
  const std::optional<ScreenRect> rect = OnScreen(*_focus, view);
  // Only where it shows: a target behind the camera or off the screen is not on it.
  if (rect && rect->Overlaps(ScreenRect{Vector2(0.0f), _screen})) _target = rect;
}

void ScreenLayout::LayOutWorld(const World& world, const CameraView& view, const TextMetrics& metrics,
                               const std::vector<Element>& hud) {
  // Groups by object, in the order their first member was found.
  std::vector<WorldGroup> groups;
  std::map<const GameObject*, std::size_t> groupOf;
  const auto groupFor = [&](const GameObject& object, float depth) -> WorldGroup& {
    const auto [it, added] = groupOf.try_emplace(&object, groups.size());
    if (added) {
      WorldGroup group;
      group.object = &object;
      group.ownedByPlayer = BelongsTo(object, _players);
      group.rank = kRanks;
      group.depth = depth;
      groups.push_back(std::move(group));
    }
    return groups[it->second];
  };
  const ScreenRect screen = ScreenRect{Vector2(0.0f), _screen}.Expanded(-kScreenEdge);

  // Where an object shows, and how many points one reference pixel is there.
  struct Spot {
    Vector2 at;
    float scale;
    float depth;
  };
  const auto spotOf = [&](const Component& component) -> std::optional<Spot> {
    const Vector3 position = component.transform().position();
    if (!view.Shows(position)) return std::nullopt;
    const Vector3 at = view.WorldToScreenPoint(position);
    if (at.z <= 0.0f || !screen.Contains(Vector2(at))) return std::nullopt;
    return Spot{Vector2(at), _scale * kWorldReferenceDistance / at.z, at.z};
  };

  for (const Image* image : world.FindObjectsOfType<Image>()) {
    if (!image->isActiveAndEnabled() || image->space != Image::Space::World) continue;
    const std::optional<Spot> spot = spotOf(*image);
    if (!spot) continue;
    const Vector2 size = image->size * spot->scale;
    if (std::min(size.x, size.y) < kSmallestWorldImage) continue;
    Element element = NewElement(Kind::WorldImage, *image);
    element.body = element.rect = ScreenRect::Centered(spot->at, size);
    groupFor(image->gameObject(), spot->depth).members.push_back(std::move(element));
  }
  for (const TextLabel* label : world.FindObjectsOfType<TextLabel>()) {
    if (!label->isActiveAndEnabled() || label->space != TextLabel::Space::World || label->text.empty()) continue;
    const std::optional<Spot> spot = spotOf(*label);
    if (!spot) continue;
    const float points = label->fontSize * spot->scale;
    if (points < kSmallestWorldText) continue;
    // Near enough to matter: readable, however small the window.
    Element element = NewElement(Kind::WorldLabel, *label);
    element.text = LayOutText(*label, std::max(points, kMinimumTextPoints), std::numeric_limits<float>::infinity(),
                              metrics);
    MoveText(element.text, spot->at - element.text.rect.center());
    element.rect = element.text.rect;
    WorldGroup& group = groupFor(label->gameObject(), spot->depth);
    group.rank = std::min(group.rank, 1 + static_cast<int>(label->role));
    group.role = group.rank;
    group.members.push_back(std::move(element));
  }

  for (WorldGroup& group : groups) {
    if (group.rank == kRanks) group.rank = group.role = 1 + static_cast<int>(TextLabel::Role::Sign);  // images alone: a display
    const bool first = group.ownedByPlayer || (_focus && group.object->transform().IsChildOf(_focus->transform()));
    if (first) group.rank = 0;
    for (const Element& member : group.members) group.rect = group.rect.Union(member.rect);
  }
  // The current task's and the player's own first, then by what they tell, the nearer first.
  std::stable_sort(groups.begin(), groups.end(), [](const WorldGroup& a, const WorldGroup& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.role != b.role ? a.role < b.role : a.depth < b.depth;
  });

  // What a label may not cover: the screen interface, the player, the labels already placed.
  const float gap = kPlayerClearance * _scale;
  std::vector<ScreenRect> taken;
  for (const Element& element : hud) {
    if (Shows(element)) taken.push_back(element.rect.Expanded(gap));
  }
  const std::size_t playerSlot = taken.size();
  if (_player) taken.push_back(_player->Expanded(gap));

  for (WorldGroup& group : groups) {
    float opacity = 1.0f;
    std::optional<ScreenRect> placed;
    // Off the player first (the player's own above it), then clear of everything else near there.
    placed = OffPlayer(group.rect.ClampedInto(screen), screen, group.ownedByPlayer);
    if (placed) {
      const ScreenRect from = *placed;
      placed = FreePlace(from, taken, screen, kReachInHeights);
      if (!placed && !group.ownedByPlayer && Shrink(group, metrics)) {
        placed = FreePlace(group.rect.Moved(from.center() - group.rect.center()), taken, screen, kReachInHeights);
      }
    }
    if (!placed) {
      // Nowhere to show it whole: it makes way, faded out where it is, but never over the player.
      opacity = kCrowdedAlpha;
      placed = group.rect.ClampedInto(screen);
      if (_player && placed->Overlaps(taken[playerSlot])) continue;
    }
    if (opacity > kCrowdedAlpha && !group.ownedByPlayer) {
      if (const Collider* place = PlaceOf(*group.object)) {
        for (const GameObject* player : _players) {
          const auto* controller = player->GetComponent<CharacterController>();
          if (controller && Overlaps(place->WorldShape(), controller->WorldShape())) opacity = kFadedAlpha;
        }
      }
    }
    if (opacity > kCrowdedAlpha) taken.push_back(placed->Expanded(gap));
    const Vector2 shift = placed->min - group.rect.min;
    for (Element& member : group.members) {
      member.rect = member.rect.Moved(shift);
      if (!member.body.empty()) member.body = member.body.Moved(shift);
      MoveText(member.text, shift);
      member.opacity = opacity;
      _elements.push_back(std::move(member));
    }
  }
}

std::optional<ScreenRect> ScreenLayout::OffPlayer(const ScreenRect& rect, const ScreenRect& screen, bool above) const {
  if (!_player) return rect;
  const ScreenRect keepOut = _player->Expanded(kPlayerClearance * _scale);
  if (!rect.Overlaps(keepOut)) return rect;
  // Up, left, right (up alone for the player's own), then down as the last resort.
  const std::array<Vector2, 4> moves{Vector2(0.0f, keepOut.min.y - rect.max.y),
                                     Vector2(keepOut.min.x - rect.max.x, 0.0f),
                                     Vector2(keepOut.max.x - rect.min.x, 0.0f),
                                     Vector2(0.0f, keepOut.max.y - rect.min.y)};
  const std::size_t choices = above ? 1 : 3;
  std::optional<ScreenRect> best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (i == choices && best) break;  // down only when nothing above or beside fits
    const ScreenRect moved = rect.Moved(moves[i]).ClampedInto(screen);
    if (moved.Overlaps(keepOut)) continue;
    const float distance = glm::length(moved.min - rect.min);
    if (distance < bestDistance) {
      best = moved;
      bestDistance = distance;
    }
  }
  return best;
}

std::optional<ScreenRect> ScreenLayout::FreePlace(const ScreenRect& rect, const std::vector<ScreenRect>& taken,
                                                  const ScreenRect& screen, float reachInHeights) const {
  const float reach = rect.size().y * reachInHeights + kPlayerClearance * _scale;
  std::vector<const ScreenRect*> near;
  const ScreenRect around = rect.Expanded(reach);
  for (const ScreenRect& other : taken) {
    if (other.Overlaps(around)) near.push_back(&other);
  }
  const auto freeAt = [&](const ScreenRect& candidate) {
    for (const ScreenRect* other : near) {
      if (candidate.Overlaps(*other)) return false;
    }
    return true;
  };
  const ScreenRect start = rect.ClampedInto(screen);
  if (freeAt(start)) return start;
  // Flush against a side of a neighbour, then against a side of a second one
  // from there: the nearest such place that is free wins.
  std::vector<ScreenRect> candidates;
  // From a copy: the candidates it pushes may move the one it was given.
  const auto flushAgainst = [&](const ScreenRect from) {
    for (const ScreenRect* other : near) {
      for (const Vector2 by : {Vector2(0.0f, other->min.y - from.max.y), Vector2(0.0f, other->max.y - from.min.y),
                               Vector2(other->min.x - from.max.x, 0.0f), Vector2(other->max.x - from.min.x, 0.0f)}) {
        const ScreenRect moved = from.Moved(by).ClampedInto(screen);
        if (glm::length(moved.center() - start.center()) <= reach) candidates.push_back(moved);
      }
    }
  };
  flushAgainst(start);
  const std::size_t firstRound = candidates.size();
  for (std::size_t i = 0; i < firstRound; ++i) {
    if (!freeAt(candidates[i])) flushAgainst(candidates[i]);
  }
  std::optional<ScreenRect> best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const ScreenRect& candidate : candidates) {
    // Beyond the interface's edge (below the bottom line, above the top one) only when nothing in between is free.
    const bool between = candidate.min.y >= _free.min.y && candidate.max.y <= _free.max.y;
    const float distance = glm::length(candidate.center() - start.center()) + (between ? 0.0f : reach);
    if (distance < bestDistance && freeAt(candidate)) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

bool ScreenLayout::Shrink(WorldGroup& group, const TextMetrics& metrics) const {
  bool shrunk = false;
  const Vector2 center = group.rect.center();
  ScreenRect rect;
  for (Element& member : group.members) {
    if (member.kind == Kind::WorldLabel && member.text.points > kMinimumTextPoints) {
      const Vector2 at = member.text.rect.center();
      member.text = LayOutText(*static_cast<const TextLabel*>(member.source), kMinimumTextPoints,
                               std::numeric_limits<float>::infinity(), metrics);
      MoveText(member.text, at - member.text.rect.center());
      member.rect = member.text.rect;
      shrunk = true;
    }
    rect = rect.Union(member.rect);
  }
  if (!shrunk) return false;
  // Shrunk about the group's middle.
  const Vector2 by = center - rect.center();
  for (Element& member : group.members) {
    member.rect = member.rect.Moved(by);
    if (!member.body.empty()) member.body = member.body.Moved(by);
    MoveText(member.text, by);
  }
  group.rect = rect.Moved(by);
  return true;
}

ScreenRect ScreenLayout::Anchored(Vector2 anchor, Vector2 size) const {
  const Vector2 center = _safe.min + anchor * _safe.size();
  // An anchor of (0, 0) centres on the safe area's corner and is then moved in: at scale 1 a 200 ×
  // 64 button ends up from (12, 12) to (212, 76).
  return ScreenRect::Centered(center, size).ClampedInto(_safe);
}

void ScreenLayout::LayOutScreen(const World& world, const TextMetrics& metrics) {
  const float safeWidth = _safe.size().x;
  const auto points = [this](const TextLabel& label) { return std::max(label.fontSize * _scale, kMinimumTextPoints); };
  // The screen label an image is the icon of, if any.
  const auto iconOwner = [](const Image& image) -> const TextLabel* {
    const TextLabel* label = image.GetComponent<TextLabel>();
    const bool owns = label && label->isActiveAndEnabled() && label->space == TextLabel::Space::Screen &&
                      !label->text.empty() && !IsCaption(*label);
    return owns ? label : nullptr;
  };

  for (const Image* image : world.FindObjectsOfType<Image>()) {
    if (!image->isActiveAndEnabled() || image->space != Image::Space::Screen || iconOwner(*image)) continue;
    Element element = NewElement(Kind::Image, *image);
    element.body = element.rect = Anchored(image->anchor, image->size * _scale);
    _elements.push_back(std::move(element));
  }

  // A control's caption: the TextLabel on its object.
  const auto captionOf = [](const Component& control) -> const TextLabel* {
    const TextLabel* label = control.GetComponent<TextLabel>();
    return label && label->isActiveAndEnabled() && !label->text.empty() ? label : nullptr;
  };
  const auto controlBeside = [&](Kind kind, const Component& control, Vector2 anchor, Vector2 size, bool interactable) {
    Element element = NewElement(kind, control);
    element.interactable = interactable;
    const Vector2 body = size * _scale;
    if (const TextLabel* caption = captionOf(control)) {
      const float gap = kCaptionGap * _scale;
      element.text = LayOutText(*caption, points(*caption), safeWidth - body.x - gap, metrics);
      // The control keeps its anchor where it can; the caption hangs to its left.
      const ScreenRect own = Anchored(anchor, body);
      const Vector2 textSize = element.text.rect.size();
      const float halfHeight = 0.5f * std::max(textSize.y, body.y);
      const ScreenRect whole = ScreenRect{{own.min.x - gap - textSize.x, own.center().y - halfHeight},
                                          {own.max.x, own.center().y + halfHeight}}
                                   .ClampedInto(_safe);
      element.body = ScreenRect::Centered({whole.max.x - 0.5f * body.x, whole.center().y}, body);
      MoveText(element.text, Vector2{whole.min.x, whole.center().y - 0.5f * textSize.y} - element.text.rect.min);
      element.rect = whole;
    } else {
      element.body = element.rect = Anchored(anchor, body);
    }
    _elements.push_back(std::move(element));
  };

  for (const Button* button : world.FindObjectsOfType<Button>()) {
    if (!button->isActiveAndEnabled()) continue;
    Element element = NewElement(Kind::Button, *button);
    element.interactable = button->interactable;
    element.body = element.rect = Anchored(button->anchor, button->size * _scale);
    if (const TextLabel* caption = captionOf(*button)) {
      const float padding = kButtonPadding * _scale;
      element.text = LayOutText(*caption, points(*caption), element.body.size().x - 2.0f * padding, metrics);
      MoveText(element.text, element.body.center() - element.text.rect.center());
    }
    _elements.push_back(std::move(element));
  }
  for (const Toggle* toggle : world.FindObjectsOfType<Toggle>()) {
    if (toggle->isActiveAndEnabled()) controlBeside(Kind::Toggle, *toggle, toggle->anchor, toggle->size, toggle->interactable);
  }
  for (const Slider* slider : world.FindObjectsOfType<Slider>()) {
    if (slider->isActiveAndEnabled()) controlBeside(Kind::Slider, *slider, slider->anchor, slider->size, slider->interactable);
  }

  for (const TextLabel* label : world.FindObjectsOfType<TextLabel>()) {
    if (!label->isActiveAndEnabled() || label->space != TextLabel::Space::Screen || label->text.empty()) continue;
    if (IsCaption(*label)) continue;
    const Image* icon = label->GetComponent<Image>();
    if (icon && !(icon->isActiveAndEnabled() && icon->space == Image::Space::Screen)) icon = nullptr;
    Element element = NewElement(Kind::Label, *label);
    const float size = points(*label);
    // The icon's room comes off the text's, at the size the text would have unshrunk.
    const float iconWidth = icon ? size * (icon->size.x / std::max(icon->size.y, 1e-3f)) : 0.0f;
    const float iconRoom = icon ? iconWidth + kIconGap * size : 0.0f;
    // A line keeps clear of the safe area's edges: it shrinks a little, then wraps.
    element.text = LayOutText(*label, size, kLineShare * safeWidth - iconRoom, metrics, kLeastShrink * size);
    const float line = element.text.points;
    const Vector2 iconSize = icon ? Vector2(line * iconWidth / size, line) : Vector2(0.0f);
    const float gap = icon ? kIconGap * line : 0.0f;
    const Vector2 textSize = element.text.rect.size();
    const Vector2 whole{iconSize.x + gap + textSize.x, std::max(iconSize.y, textSize.y)};
    element.rect = Anchored(label->anchor, whole);
    MoveText(element.text, Vector2{element.rect.max.x - textSize.x, element.rect.center().y - 0.5f * textSize.y} -
                               element.text.rect.min);
    if (icon) {
      element.icon = icon;
      element.body = ScreenRect::Centered({element.rect.min.x + 0.5f * iconSize.x, element.rect.center().y}, iconSize);
    }
    _elements.push_back(std::move(element));
  }
}

}  // namespace Platform
