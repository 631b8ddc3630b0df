#pragma once

#include <optional>

#include "lumora/achievements/Treasure.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace Platform {
class Animator;
class GameObject;
class Image;
class TextLabel;
}  // namespace Platform

namespace Lumora::Achievements {

// The popup that presents a treasure just found: its icon, title, rarity in
// the rarity's colours and, when it has one, the premium reward line.
class TreasureFoundUI : public Platform::Component {
 public:
  Platform::Ref<Platform::TextLabel> titleText;
  Platform::Ref<Platform::TextLabel> rareText;
  Platform::Ref<Platform::TextLabel> rewardText;
  Platform::Ref<Platform::Image> background;
  Platform::Ref<Platform::Image> borderImage;
  Platform::Ref<Platform::Image> rareBackground;
  Platform::Ref<Platform::Image> icon;
  Platform::Ref<Platform::Animator> animator;   // gets the boolean "show"
  Platform::Ref<Platform::GameObject> rewardWrapper;

  static const int ShowParameter;  // "show"

  void Show(const Treasure& treasure, const Platform::Color& color, const Platform::Color& bgColor);
  // Bound to the popup's close control.
  void Hide();
  // The treasure on display, or nothing.
  const std::optional<Treasure>& shownTreasure() const { return _treasure; }

  static void Describe(Platform::ComponentFields<TreasureFoundUI>& fields);

 private:
  std::optional<Treasure> _treasure;
};

}  // namespace Lumora::Achievements
