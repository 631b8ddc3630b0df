/*
 * Moves the camera a share of the way to an aim on each physics step, then corrects its position
 * so that the player and a borrowed target stay in the free part of the screen. FixedUpdate
 * advances the glide, builds and frames the aim, takes the step, applies the zoom and corrects
 * last, because the step and the zoom both change what shows. SetTemporaryTarget and SetZoom store
 * goals and timers that later steps use up. _targetPosShift links the two halves: it sets the
 * displacement of the aim and the slack KeepInSight still allows the target.
 */
#include "game/camera/CameraScript.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "game/floors/FloorSwitcherManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Camera {

namespace {
const Platform::ComponentRegistration<CameraScript> registration("CameraScript");

nlohmann::json ToJson(Platform::Vector3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

const char* GlideName(CameraScript::Glide phase) {
  switch (phase) {
    case CameraScript::Glide::Waiting: return "waiting";
    case CameraScript::Glide::Out: return "out";
    case CameraScript::Glide::Holding: return "holding";
    case CameraScript::Glide::Back: return "back";
    case CameraScript::Glide::Following: break;
  }
  return "following";
}

// Where the camera stands and aims, and how far it is zoomed, for --dump-state.
const Platform::StateReportRegistration report("camera", [](const Platform::World& world, nlohmann::json& state) {
  const CameraScript* camera = world.FindObjectOfType<CameraScript>();
  if (!camera) return;
  const Platform::Camera* view = camera->GetComponent<Platform::Camera>();
  state["camera"] = {{"position", ToJson(camera->transform().position())},
                     {"aim", ToJson(camera->Aim())},
                     {"zoom", camera->Zoom()},
                     {"fieldOfView", view ? nlohmann::json(view->fieldOfView) : nlohmann::json()},
                     {"temporaryTarget", camera->TemporaryTarget()
                                             ? nlohmann::json(camera->TemporaryTarget()->gameObject().name())
                                             : nlohmann::json()},
                     {"glide", GlideName(camera->GlidePhase())},
                     {"targetSlack", nlohmann::json::array({camera->TargetSlack().x, camera->TargetSlack().y})}};
});

// The clamp holds a step that runs past the interval at exactly 1. For t = 0.25 the result is
// 0.0625 × 2.5 = 0.15625, for 0.5 it is 0.5.
float Smoothstep(float t) {
  const float s = std::clamp(t, 0.0f, 1.0f);
  return s * s * (3.0f - 2.0f * s);
}

// Progress of elapsed over interval; an empty interval is already over.
float Progress(float elapsed, float interval) { return interval > 0.0f ? elapsed / interval : 1.0f; }

// The box of a floor's walkable object, if it has one.
std::optional<Platform::Box> GroundBox(const Platform::Transform* ground) {
  if (!ground) return std::nullopt;
  const Platform::Collider* collider = ground->gameObject().GetComponent<Platform::Collider>();
  if (!collider) return std::nullopt;
  const Platform::Shape shape = collider->WorldShape();
  // A ground of another shape counts as none, and the camera then follows its aim unframed. The
  // box is returned by value because shape ends with this call.
  if (const auto* box = std::get_if<Platform::Box>(&shape)) return *box;
  return std::nullopt;
}

}  // namespace

void CameraScript::Describe(Platform::ComponentFields<CameraScript>& fields) {
  fields.Field("damping", &CameraScript::damping)
      .Field("offset", &CameraScript::offset)
      .Field("targetObject", &CameraScript::targetObject);
}

void CameraScript::Awake() {
  _initialOffset = offset;
  _aim = transform().position();
}

void CameraScript::Start() {
  _floors = GetWorld().FindObjectOfType<Floors::FloorSwitcherManager>();
  _camera = GetComponent<Platform::Camera>();
  if (_camera) {
    // The base UpdateZoom divides by the zoom. It is read before any zoom is applied here, so
    // successive zooms do not compound.
    _initialFOV = _camera->fieldOfView;
  } else {
    Platform::Log::ComponentError(*this, "Zoom has no effect", "add a Camera to its object");
  }
}

void CameraScript::SetTemporaryTarget(Platform::Transform* tempTarget, float interval, float delay,
                                      float autoReturnTimer) {
  if (!tempTarget) {
    Platform::Log::Error("CameraScript.SetTemporaryTarget without a target: the camera stays with '" +
                         (targetObject ? targetObject->gameObject().name() : std::string("nothing")) + "'");
    return;
  }
  _temporaryTarget = tempTarget;
  // The position is taken once: a target that walks off later does not drag the glide with it.
  _targetAbsolutePos = tempTarget->position();
  _targetPosTimer = 0.0f;
  _targetPosIntervalStore = interval;
  _targetPosInterval = interval;
  _targetPosDelay = delay;
  _targetPosShift = 0.0f;
  // Makes KeepInSight measure the distance to the new target; the old value would grant it the
  // slack of the previous glide.
  _targetEntry.reset();
  if (autoReturnTimer >= 0.0f) _autoReturnPosTimer = autoReturnTimer;
}

CameraScript::Glide CameraScript::GlidePhase() const {
  // UpdateTemporaryTarget zeroes both values on arrival, so the sum tells a running glide from a
  // finished one even if the delay or the interval is 0.
  const bool gliding = _targetPosInterval + _targetPosDelay > 0.0f;
  if (!gliding && _autoReturnPosTimer < 0.0f) return Glide::Following;
  // The return clears _temporaryTarget, which sets Back apart from Out. After a glide with no
  // countdown the reference stays set, so Following has to be tested before it.
  if (!_temporaryTarget) return Glide::Back;
  if (!gliding) return Glide::Holding;
  return _targetPosShift > 0.0f ? Glide::Out : Glide::Waiting;
}

void CameraScript::SetZoom(float zoom, float interval, float autoReturnTimer) {
  // Starting from the zoom reached so far avoids a jump when one request interrupts another.
  _lastZoom = _zoom;
  _targetZoom = zoom;
  _targetZoomTimer = 0.0f;
  _targetZoomInterval = interval;
  _targetZoomStore = interval;
  if (autoReturnTimer >= 0.0f) _autoReturnTimer = autoReturnTimer;
}

void CameraScript::SetAdvShopCameraMode(bool value) {
  if (!value) offset = _initialOffset;
}

void CameraScript::FixedUpdate() {
  const float dt = GetWorld().GetTime().deltaTime();
  if (!targetObject) {
    if (!_missingTargetReported) {
      _missingTargetReported = true;
      Platform::Log::ComponentError(*this, "Nothing to follow", "set targetObject in the scene");
    }
    UpdateZoom(dt);
    return;
  }
  const Platform::Vector3 followed = targetObject->position();
  // Must precede the aim, which adds the _addTempPos computed here.
  UpdateTemporaryTarget(followed, dt);
  // With damping 1.5 and a step of 0.02 s, k is 0.03. The upper limit of 1 keeps a long step from
  // carrying the camera past its aim.
  const float k = std::clamp(damping * dt, 0.0f, 1.0f);
  _aim = followed + offset + _addTempPos;
  const std::optional<Platform::Box> ground = CurrentGround();
  // A ground is returned only when _camera is set, which the dereference below relies on.
  if (ground) {
    // Room around the player for the follow's lag where the ground allows;
    // at its edges the view keeps to the ground and the player alone stays in
    // sight. The player first: where the two cannot both show (a station far
    // off, zoomed in on), the view comes as near the target as it allows.
    const CameraFraming framing(*_camera, GetWorld().screenSize);
    const CameraFraming::Kept room = Player(kLagRoom);
    std::vector<CameraFraming::Kept> keep{Player(0.0f)};
    // The target joins with no slack here: the aim goes straight for the place where it shows
    // whole, while the slack applies to the camera's own position in KeepInSight.
    if (std::optional<CameraFraming::Kept> target = GlideTarget()) keep.push_back(std::move(*target));
    _aim = framing.Frame(framing.Keep(_aim, std::span(&room, 1)), *ground, keep);
  }
  const Platform::Vector3 current = transform().position();
  // The step is a share of the remaining distance, so the camera slows as it nears the aim: at k =
  // 0.03, about 22% of the distance is left after 50 steps.
  transform().SetPosition(current + (_aim - current) * k);
  UpdateZoom(dt);
  // The camera trails its aim, and the zoom has just changed what it sees:
  // what must be seen is kept in sight where the camera stands now.
  if (ground) KeepInSight();
}

void CameraScript::LateUpdate() { KeepInSight(); }

void CameraScript::KeepInSight() {
  // CurrentGround also refreshes the off-stage boxes, so this test has an effect beyond its
  // answer.
  if (!targetObject || !CurrentGround()) return;
  const CameraFraming framing(*_camera, GetWorld().screenSize);
  std::vector<CameraFraming::Kept> keep{Player(0.0f)};
  // Cleared first so that TargetSlack() reads 0 in the phases without a glide target.
  _targetSlack = Platform::Vector2(0.0f);
  if (std::optional<CameraFraming::Kept> target = GlideTarget()) {
    // Where the glide starts, the camera may not show it yet: it comes into
    // sight as the glide goes, wholly by its end, and once in it stays.
    if (!_targetEntry) _targetEntry = framing.Distance(transform().position(), target->points);
    // With an entry distance of (4, 2) and a shift of 0.25 the slack is (3, 1.5); at shift 1 it is
    // 0 and the target must show whole.
    _targetSlack = (1.0f - _targetPosShift) * *_targetEntry;
    target->slack = _targetSlack;
    keep.push_back(std::move(*target));
  }
  transform().SetPosition(framing.Keep(transform().position(), keep));
}

std::optional<Platform::Box> CameraScript::CurrentGround() {
  if (!_camera || !_floors || _floors->floorContainers.empty()) return std::nullopt;
  const auto& floors = _floors->floorContainers;
  // An index outside the list picks the nearest floor: 3 with two floors gives 1. The list is
  // known to be non-empty here, so the upper limit is at least 0.
  const auto current = static_cast<std::size_t>(std::clamp<std::int32_t>(_floors->current, 0,
                                                                           static_cast<std::int32_t>(floors.size()) - 1));
  // Rebuilt on each call; without the clear, the boxes would pile up and a floor just entered
  // would stay off stage.
  _camera->offStage.clear();
  for (std::size_t i = 0; i < floors.size(); ++i) {
    if (i == current) continue;
    if (const std::optional<Platform::Box> other = GroundBox(floors[i].ground.Get())) _camera->offStage.push_back(*other);
  }
  return GroundBox(floors[current].ground.Get());
}

std::optional<CameraFraming::Kept> CameraScript::GlideTarget() const {
  const Glide phase = GlidePhase();
  // Both phases imply a set _temporaryTarget, which the dereference below needs. During the delay
  // and the way back, the target has no claim on the view.
  if (phase != Glide::Out && phase != Glide::Holding) return std::nullopt;
  return CameraFraming::Kept{ShownPoints(*_temporaryTarget.Get(), _targetAbsolutePos, 0.0f)};
}

CameraFraming::Kept CameraScript::Player(float room) const {
  return {ShownPoints(*targetObject.Get(), targetObject->position(), room)};
}

std::vector<Platform::Vector3> CameraScript::ShownPoints(const Platform::Transform& object, Platform::Vector3 at,
                                                         float room) {
  std::vector<Platform::Vector3> points = Platform::MeshRenderer::ShownCorners(object.gameObject());
  if (points.empty()) {
    // Nothing drawn there (a bare point): a character's size around it.
    for (const float height : {0.0f, kBareHeight}) points.push_back(at + Platform::Vector3(0.0f, height, 0.0f));
    // Together with the two heights this makes a bare point a box 2.4 units wide and deep and 3
    // high, even when the caller asks for no room.
    room = std::max(room, kBareRadius);
  }
  if (room <= 0.0f) return points;
  // Room around it on the level: the box around the points, grown.
  Platform::Bounds box{points.front(), points.front()};
  // Growing from the first point, not from the origin, keeps the box tight around an object far
  // from 0.
  for (const Platform::Vector3& point : points) box = box.Union({point, point});
  points.clear();
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of corner choose the side on each axis: 5 (binary 101) is max x, min y, max
    // z. Height gets no room.
    points.push_back({(corner & 1) ? box.max.x + room : box.min.x - room, (corner & 2) ? box.max.y : box.min.y,
                      (corner & 4) ? box.max.z + room : box.min.z - room});
  }
  return points;
}

void CameraScript::UpdateTemporaryTarget(Platform::Vector3 followed, float dt) {
  if (_targetPosInterval + _targetPosDelay > 0.0f) {
    _targetPosTimer += dt;
    if (_targetPosTimer >= _targetPosDelay) {
      // With delay 0.5 and interval 2, a timer of 1 gives progress 0.25 and a shift of 0.15625.
      // With interval 0 the shift is 1 as soon as the delay is over.
      _targetPosShift = Smoothstep(Progress(_targetPosTimer - _targetPosDelay, _targetPosInterval));
      if (_targetPosTimer >= _targetPosDelay + _targetPosInterval) {
        // Zeroing both marks the arrival; the next step then starts the countdown, if there is
        // one.
        _targetPosInterval = 0.0f;
        _targetPosDelay = 0.0f;
        _targetPosShift = 1.0f;
      }
    } else {
      _targetPosShift = 0.0f;
    }
  } else if (_autoReturnPosTimer >= 0.0f) {
    _autoReturnPosTimer -= dt;
    if (_autoReturnPosTimer <= 0.0f) {
      // The glide back: the same curve with the target's share falling.
      _temporaryTarget = nullptr;
      _targetPosDelay = 0.0f;
      _targetPosTimer = 0.0f;
      _targetPosShift = 0.0f;
      // The running interval was zeroed on arrival, so the return takes its length from the stored
      // copy.
      _targetPosInterval = _targetPosIntervalStore;
      _autoReturnPosTimer = -1.0f;
    }
  }
  // At rest, either back at the followed object or arrived with no countdown: the displacement
  // drops to 0 and damping alone carries the camera home.
  if (_targetPosInterval + _targetPosDelay <= 0.0f && _autoReturnPosTimer < 0.0f) {
    _addTempPos = Platform::Vector3{0.0f};
    return;
  }
  // On the way back the shift restarts at 0 and the share at 1, so the aim does not jump when the
  // return begins.
  const float share = _temporaryTarget ? _targetPosShift : 1.0f - _targetPosShift;
  // Relative to the followed object, so a share of 0.5 with the player at x 0 and the target at x
  // 10 adds 5. At share 1 the player's position cancels out and the aim holds still while the
  // player walks.
  _addTempPos = share * (_targetAbsolutePos - followed);
}

void CameraScript::UpdateZoom(float dt) {
  if (_targetZoomInterval > 0.0f) {
    _targetZoomTimer += dt;
    const float s = Smoothstep(_targetZoomTimer / _targetZoomInterval);
    // Going from zoom 1 to 2, halfway gives 1.5, and an initial field of view of 60 becomes 40.
    _zoom = _targetZoom * s + _lastZoom * (1.0f - s);
    if (_camera && _zoom > 0.0f) _camera->fieldOfView = _initialFOV / _zoom;
    // Ends the transition, and the countdown starts on the following step. The clamped curve has
    // already put _zoom on its target.
    if (_targetZoomTimer >= _targetZoomInterval) _targetZoomInterval = 0.0f;
  } else if (_autoReturnTimer >= 0.0f) {
    _autoReturnTimer -= dt;
    if (_autoReturnTimer <= 0.0f) {
      _lastZoom = _zoom;
      _targetZoom = 1.0f;
      _targetZoomTimer = 0.0f;
      // Runs the return as an ordinary transition to zoom 1, over the length of the last request.
      _targetZoomInterval = _targetZoomStore;
    }
  }
}

}  // namespace GAME::Camera
