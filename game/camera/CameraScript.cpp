#include "game/camera/CameraScript.h"

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

#include "game/camera/CameraFraming.h"
#include "game/floors/FloorSwitcherManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Camera {

namespace {
const Platform::ComponentRegistration<CameraScript> registration("CameraScript");

nlohmann::json ToJson(Platform::Vector3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// Where the camera stands and aims, and how far it is zoomed, for --dump-state.
const Platform::StateReportRegistration report("camera", [](const Platform::World& world, nlohmann::json& state) {
  const CameraScript* camera = world.FindObjectOfType<CameraScript>();
  if (!camera) return;
  const Platform::Camera* view = camera->GetComponent<Platform::Camera>();
  state["camera"] = {{"position", ToJson(camera->transform().position())},
                     {"aim", ToJson(camera->Aim())},
                     {"zoom", camera->Zoom()},
                     {"fieldOfView", view ? nlohmann::json(view->fieldOfView) : nlohmann::json()},
                     {"temporaryTarget", camera->HasTemporaryTarget()}};
});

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
  _targetAbsolutePos = tempTarget->position();
  _targetPosTimer = 0.0f;
  _targetPosIntervalStore = interval;
  _targetPosInterval = interval;
  _targetPosDelay = delay;
  _targetPosShift = 0.0f;
  if (autoReturnTimer >= 0.0f) _autoReturnPosTimer = autoReturnTimer;
}

void CameraScript::SetZoom(float zoom, float interval, float autoReturnTimer) {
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
  UpdateTemporaryTarget(followed, dt);
  const float k = std::clamp(damping * dt, 0.0f, 1.0f);
  _aim = Framed(followed + offset + _addTempPos, followed);
  const Platform::Vector3 current = transform().position();
  transform().SetPosition(current + (_aim - current) * k);
  UpdateZoom(dt);
}

Platform::Vector3 CameraScript::Framed(Platform::Vector3 aim, Platform::Vector3 followed) {
  if (!_camera || !_floors || _floors->floorContainers.empty()) return aim;
  const auto& floors = _floors->floorContainers;
  const auto current = static_cast<std::size_t>(std::clamp<std::int32_t>(_floors->current, 0,
                                                                           static_cast<std::int32_t>(floors.size()) - 1));
  _camera->offStage.clear();
  for (std::size_t i = 0; i < floors.size(); ++i) {
    if (i == current) continue;
    if (const std::optional<Platform::Box> other = GroundBox(floors[i].ground.Get())) _camera->offStage.push_back(*other);
  }
  const std::optional<Platform::Box> ground = GroundBox(floors[current].ground.Get());
  if (!ground) return aim;
  // While it glides to a target the target must be seen; the player too where both fit.
  std::vector<Platform::Vector3> keep;
  if (_temporaryTarget && _targetPosShift > 0.0f) keep.push_back(_targetAbsolutePos);
  keep.push_back(followed);
  return CameraFraming(*_camera, GetWorld().screenSize).Frame(aim, *ground, keep);
}

void CameraScript::UpdateTemporaryTarget(Platform::Vector3 followed, float dt) {
  if (_targetPosInterval + _targetPosDelay > 0.0f) {
    _targetPosTimer += dt;
    if (_targetPosTimer >= _targetPosDelay) {
      _targetPosShift = Smoothstep(Progress(_targetPosTimer - _targetPosDelay, _targetPosInterval));
      if (_targetPosTimer >= _targetPosDelay + _targetPosInterval) {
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
      _targetPosInterval = _targetPosIntervalStore;
      _autoReturnPosTimer = -1.0f;
    }
  }
  if (_targetPosInterval + _targetPosDelay <= 0.0f && _autoReturnPosTimer < 0.0f) {
    _addTempPos = Platform::Vector3{0.0f};
    return;
  }
  const float share = _temporaryTarget ? _targetPosShift : 1.0f - _targetPosShift;
  _addTempPos = share * (_targetAbsolutePos - followed);
}

void CameraScript::UpdateZoom(float dt) {
  if (_targetZoomInterval > 0.0f) {
    _targetZoomTimer += dt;
    const float s = Smoothstep(_targetZoomTimer / _targetZoomInterval);
    _zoom = _targetZoom * s + _lastZoom * (1.0f - s);
    if (_camera && _zoom > 0.0f) _camera->fieldOfView = _initialFOV / _zoom;
    if (_targetZoomTimer >= _targetZoomInterval) _targetZoomInterval = 0.0f;
  } else if (_autoReturnTimer >= 0.0f) {
    _autoReturnTimer -= dt;
    if (_autoReturnTimer <= 0.0f) {
      _lastZoom = _zoom;
      _targetZoom = 1.0f;
      _targetZoomTimer = 0.0f;
      _targetZoomInterval = _targetZoomStore;
    }
  }
}

}  // namespace GAME::Camera
