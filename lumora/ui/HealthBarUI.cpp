/*
 * Runs a two-layer fill bar on one countdown, _t. A new value fills the inner layer at once,
 * records the middle layer's present fill and its target, and winds the countdown to pause plus
 * move. Update runs it down and, with animate set, slides the middle layer during the last
 * animationTime seconds; at the end Settle puts it on the target. SetValue divides by the maximum
 * that SetMaxHealth stores, so until that has run a value counts as a plain fill.
 */
#include "lumora/ui/HealthBarUI.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/Image.h"

namespace Lumora::UI {

namespace {
const Platform::ComponentRegistration<HealthBarUI> registration("HealthBarUI");

float FillOf(const Platform::Ref<Platform::Image>& image) { return image ? image->fillAmount : 0.0f; }

const Platform::StateReportRegistration report("healthBars", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json bars = nlohmann::json::array();
  for (const Platform::GameObject* object : world.Objects()) {
    const HealthBarUI* bar = object->GetComponent<HealthBarUI>();
    if (!bar) continue;  // also inactive bars: an empty bar switches itself off
    bars.push_back({{"name", object->name()},
                    {"shown", object->activeInHierarchy()},
                    {"max", bar->maxHealth()},
                    {"inner", FillOf(bar->innerBar)},
                    {"middle", FillOf(bar->middleBar)},
                    {"mask", bar->mask ? nlohmann::json(bar->mask->sprite) : nlohmann::json(nullptr)}});
  }
  if (!bars.empty()) state["healthBars"] = std::move(bars);
});
}  // namespace

void HealthBarUI::Describe(Platform::ComponentFields<HealthBarUI>& fields) {
  fields.Field("innerBar", &HealthBarUI::innerBar)
      .Field("middleBar", &HealthBarUI::middleBar)
      .Field("mask", &HealthBarUI::mask)
      .Field("relaxTime", &HealthBarUI::relaxTime)
      .Field("animationTime", &HealthBarUI::animationTime)
      .Field("animate", &HealthBarUI::animate)
      .Field("maskSprites", &HealthBarUI::maskSprites)
      .Method("SetValue", &HealthBarUI::SetValue);
}

void HealthBarUI::SetMaxHealth(float maxHealth, float healthInBar) {
  // The negated comparison refuses NaN as well as 0 and negatives.
  if (!(healthInBar > 0.0f)) {
    throw std::invalid_argument(gameObject().name() + ": a segment must hold more than 0, not " +
                                std::to_string(healthInBar));
  }
  // With maxHealth 100 and healthInBar 30: ceil(3.33) = 4 segments, index 3, a whole bar of 120,
  // and a starting fill of 100 / 120, about 0.83. A maxHealth of 0 still gives one segment. An
  // index past the end of maskSprites leaves the mask's picture as it was.
  const int segments = static_cast<int>(std::ceil(maxHealth / healthInBar));
  const int index = std::max(segments - 1, 0);
  if (mask && static_cast<std::size_t>(index) < maskSprites.size()) mask->sprite = maskSprites[static_cast<std::size_t>(index)];
  _maxHealth = healthInBar * static_cast<float>(index + 1);
  SetNormalizedValue(maxHealth / _maxHealth);
}

void HealthBarUI::SetValue(float value) { SetNormalizedValue(value / _maxHealth); }

void HealthBarUI::SetNormalizedValue(float v) {
  // A value that arrives in mid-move starts the pause again; the next move then begins where the
  // trailing layer stands now, so it doesn't jump.
  _t = relaxTime + animationTime;
  _middleValue = v;
  _startValue = FillOf(middleBar);
  if (innerBar) innerBar->SetFillAmount(v);
  if (v > 0.0f && !gameObject().activeSelf()) gameObject().SetActive(true);
}

void HealthBarUI::SetMiddleFill(float fill) {
  if (middleBar) middleBar->SetFillAmount(fill);
}

void HealthBarUI::Settle() {
  _t = 0.0f;
  SetMiddleFill(_middleValue);
  if (_middleValue == 0.0f) gameObject().SetActive(false);
}

void HealthBarUI::Update() {
  if (_t <= 0.0f) return;
  _t -= GetWorld().GetTime().deltaTime();
  if (_t <= 0.0f) {
    Settle();
  } else if (animate && _t <= animationTime) {
    // With the default times _t starts at 0.7 and the move begins at 0.3; at 0.15 progress is 0.5,
    // so a drop from 1.0 to 0.4 shows 0.7. An animationTime of 0 can't reach this division, since
    // _t is above 0 here.
    const float progress = std::clamp(1.0f - _t / animationTime, 0.0f, 1.0f);
    SetMiddleFill(_startValue + progress * (_middleValue - _startValue));
  }
}

}  // namespace Lumora::UI
