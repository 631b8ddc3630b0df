/*
 * Runs an arrow-shaped strip along a rail: a front point leads, and the bones are sent off after
 * it one by one. Start gives each bone a mover, and StartArrow begins a lap with the strip hidden.
 * Update then releases the bones by their delays, shows and fades in the strip once the last is
 * under way, and fades it out when the front point completes the rail. The end of a fade-out
 * either destroys the object or begins the next lap. The two fade phases and _arrowShown carry
 * this state between frames.
 */
#include "lumora/rail_system/RailArrow.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "lumora/rail_system/Rail.h"
#include "lumora/rail_system/RailPointController.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::RailSystem {

namespace {
const Platform::ComponentRegistration<RailArrow> registration("RailArrow");

constexpr float kFadeRate = 4.0f;      // [1/s] a fade takes a quarter of a second
constexpr float kFadeStart = 0.01f;    // a phase above 0 marks a fade as running

// Every arrow and whether it shows, for --dump-state.
const Platform::StateReportRegistration report("railArrows", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json arrows = nlohmann::json::array();
  for (const RailArrow* arrow : world.FindObjectsOfType<RailArrow>()) {
    const Platform::MeshRenderer* renderer = arrow->meshRenderer.Get();
    arrows.push_back({{"name", arrow->gameObject().name()},
                      {"running", arrow->IsRunning()},
                      {"shown", arrow->IsShown()},
                      {"alpha", renderer ? renderer->color.a : 0.0f}});
  }
  state["railArrows"] = std::move(arrows);
});

// The nearest whole number, halves to even, kept in 8 bits.
std::uint8_t Nearest8(float value) {
  // Clamped before the cast, because converting a float outside the target range is undefined.
  return static_cast<std::uint8_t>(std::clamp(std::nearbyint(value), 0.0f, 255.0f));
}
}  // namespace

void RailArrow::Describe(Platform::ComponentFields<RailArrow>& fields) {
  fields.Field("rail", &RailArrow::rail)
      .Field("meshRenderer", &RailArrow::meshRenderer)
      .Field("points", &RailArrow::points)
      .Field("pointTimeOffset", &RailArrow::pointTimeOffset)
      .Field("frontPoint", &RailArrow::frontPoint)
      .Field("speed", &RailArrow::speed)
      .Field("playOnStart", &RailArrow::playOnStart);
}

void RailArrow::Awake() {
  const Platform::MeshRenderer* renderer = meshRenderer.Get();
  if (!renderer) return;
  const Platform::Color& color = renderer->color;
  // Remembers the renderer's colour, since SetAlpha rewrites all four channels and takes red,
  // green and blue from here.
  for (std::size_t channel = 0; channel < 4; ++channel) {
    const float value = channel == 0 ? color.r : channel == 1 ? color.g : channel == 2 ? color.b : color.a;
    _initialColor[channel] = Nearest8(std::clamp(value, 0.0f, 1.0f) * 255.0f);
  }
}

void RailArrow::Start() {
  // Delays and movers are read with the same index in Update, so the lists must pair up.
  if (points.size() != pointTimeOffset.size()) {
    throw std::invalid_argument("rail arrow '" + gameObject().name() + "': " + std::to_string(points.size()) +
                                " points but " + std::to_string(pointTimeOffset.size()) + " time offsets");
  }
  RailPointController* head = frontPoint.Get();
  if (head) {
    head->SetSpeed(speed);
    head->AssignRail(rail.Get());
  }
  for (const Platform::Ref<Platform::Transform>& point : points) {
    if (!point) {
      // An empty entry holds the place of a missing point; without it every later mover would go
      // with the wrong delay.
      _railPointControllers.emplace_back();
      continue;
    }
    auto& mover = point->gameObject().AddComponent<RailPointController>();
    mover.SetSpeed(speed);
    // A bone that keeps its world orientation would flatten the strip in curves.
    mover.controlRotation = head && head->controlRotation;
    mover.AssignRail(rail.Get());
    _railPointControllers.emplace_back(mover);
  }
  // Comes last, when the movers exist and have their speed and rail.
  if (playOnStart) StartArrow();
}

// Sends only the front point off; the bones wait for their delays in Update. The alpha of 0 set at
// the end keeps the strip invisible when the renderer is enabled again, until the fade-in raises
// it.
void RailArrow::StartArrow() {
  HideArrow();
  _nextPointToActivate = 0;
  _arrowTimer = 0.0f;
  _active = true;
  if (RailPointController* head = frontPoint.Get()) head->GoToStart(false);
  _fadeInPhase = 0.0f;
  SetAlpha(0.0f);
}

void RailArrow::ShowArrow() {
  if (Platform::MeshRenderer* renderer = meshRenderer.Get()) renderer->SetEnabled(true);
  _arrowShown = true;
}

void RailArrow::HideArrow() {
  if (Platform::MeshRenderer* renderer = meshRenderer.Get()) renderer->SetEnabled(false);
  _arrowShown = false;
}

// Only marks the fade; Update carries it out while the renderer stays enabled. Clearing
// _arrowShown also keeps the arrival check there from firing and overwriting the remove flag.
void RailArrow::FadeOut(bool remove) {
  _deleteAfterFadeOut = remove;
  _fadeOutPhase = kFadeStart;
  _arrowShown = false;
}

void RailArrow::AssignRail(Rail* newRail) { rail = newRail; }

// Takes alpha on a 0 … 255 scale and stores it in whole steps: 53.55 becomes 54 / 255.
void RailArrow::SetAlpha(float alpha255) {
  Platform::MeshRenderer* renderer = meshRenderer.Get();
  if (!renderer) return;
  renderer->color = {_initialColor[0] / 255.0f, _initialColor[1] / 255.0f, _initialColor[2] / 255.0f,
                     Nearest8(alpha255) / 255.0f};
}

void RailArrow::Update() {
  // Without a start or a rail everything stands still, running fades included.
  if (!_active || !rail) return;
  const float dt = GetWorld().GetTime().deltaTime();

  // One bone at most per frame, each delay counted from the previous start.
  if (_nextPointToActivate < pointTimeOffset.size()) {
    _arrowTimer += dt;
    if (_arrowTimer >= pointTimeOffset[_nextPointToActivate]) {
      // Time beyond the delay is dropped, not carried over. Delays of 0.2 and 0.3 s release the
      // second bone about 0.5 s after the start, plus up to a frame for each.
      _arrowTimer = 0.0f;
      if (_nextPointToActivate < _railPointControllers.size()) {
        if (RailPointController* mover = _railPointControllers[_nextPointToActivate].Get()) mover->GoToStart(false);
      }
      ++_nextPointToActivate;
      // The strip appears only when the last bone has been sent off.
      if (_nextPointToActivate == pointTimeOffset.size()) {
        ShowArrow();
        _fadeInPhase = kFadeStart;
      }
    }
  }

  const RailPointController* head = frontPoint.Get();
  // Tested only while shown, and clearing _arrowShown makes it fire once per lap; otherwise the
  // fade-out would restart each frame.
  if (_arrowShown && head && head->RailCompleted()) {
    _deleteAfterFadeOut = false;
    _fadeOutPhase = kFadeStart;
    _arrowShown = false;
  }

  if (_fadeInPhase > 0.0f) {
    // The cap lands on exactly 1, which makes the equality test below reliable. At 0.05 s per
    // frame the phase goes 0.21, 0.41, 0.61, 0.81, 1.
    _fadeInPhase = std::min(_fadeInPhase + kFadeRate * dt, 1.0f);
    SetAlpha(_fadeInPhase * 255.0f);
    if (_fadeInPhase == 1.0f) _fadeInPhase = 0.0f;
  }

  if (_fadeOutPhase > 0.0f) {
    _fadeOutPhase = std::min(_fadeOutPhase + kFadeRate * dt, 1.0f);
    // Runs after the fade-in, so if both are under way the fade-out decides the alpha.
    SetAlpha(255.0f - _fadeOutPhase * 255.0f);
    if (_fadeOutPhase == 1.0f) {
      // Reset before the restart, as StartArrow leaves this phase alone and the new lap would
      // otherwise begin with a finished fade-out.
      _fadeOutPhase = 0.0f;
      if (_deleteAfterFadeOut) {
        GetWorld().Destroy(gameObject());
      } else {
        StartArrow();
      }
    }
  }
}

}  // namespace Lumora::RailSystem
