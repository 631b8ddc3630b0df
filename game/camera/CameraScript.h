#pragma once

#include <optional>
#include <vector>

#include "game/camera/CameraFraming.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Platform {
class Camera;
}
namespace GAME::Floors {
class FloorSwitcherManager;
}

namespace GAME::Camera {

// The game camera, on the object of the platform's Camera: follows
// targetObject at offset with exponential damping, in the physics step like
// the character it follows. Others borrow it:
//   - SetTemporaryTarget glides the aim, after a delay, to where a node was
//     when asked, holds it there, and glides back to the followed object;
//   - SetZoom changes the field of view over an interval (zoom 2: half the
//     initial field of view) and can return to zoom 1 by itself.
// Both transitions follow the smoothstep curve 3t² − 2t³. On a scene with
// floors the aim is then framed (CameraFraming) over the ground of the floor
// the player is on, and the camera, which trails its aim, is held where it
// keeps the player, and a target while it glides to it, inside the part of
// the screen the interface leaves free: a target out of sight when the glide
// starts comes into it as the glide goes and is wholly in by its end. The
// player comes first: where the two cannot both show (a station far off,
// zoomed in on), the view comes as near the target as the player allows. The
// other floors' grounds are kept off stage. Find it with
// FindObjectOfType<CameraScript>() (one per scene).
class CameraScript : public Platform::Component {
 public:
  static constexpr float kLagRoom = 1.2f;     // [units] around the player the aim keeps in sight where the ground allows, for the follow's lag
  static constexpr float kBareHeight = 3.0f;  // [units] kept in sight above a target that draws nothing
  static constexpr float kBareRadius = 1.2f;  // [units] and around it

  float damping = 1.5f;  // [1/s] share of the way to the aim covered per second; × step time above 1 snaps
  Platform::Vector3 offset{0.0f};  // [units] from the followed object to the camera, world axes
  Platform::Ref<Platform::Transform> targetObject;  // the followed object (the player)

  // Glides to tempTarget's position of now over interval [s] after delay [s],
  // holds it autoReturnTimer [s], then glides back over interval. A negative
  // autoReturnTimer keeps the countdown of the previous request (−1: none, so
  // the camera leaves as soon as it arrives). tempTarget must be set.
  void SetTemporaryTarget(Platform::Transform* tempTarget, float interval, float delay, float autoReturnTimer);
  // Zooms from the current zoom to zoom [> 0] over interval [s]; after it,
  // returns to zoom 1 over the same interval once autoReturnTimer [s] has
  // passed. A negative autoReturnTimer keeps the previous countdown.
  void SetZoom(float zoom, float interval, float autoReturnTimer);
  // false puts offset back to its value at creation.
  void SetAdvShopCameraMode(bool value);
  // Holds the camera where it keeps the player and the glide's target (with
  // its slack) inside the camera's freeArea as it is now. Every physics step
  // and every frame end with it; a window calls it again when its interface
  // has changed what it leaves free since, so the frame it shows keeps them in.
  void KeepInSight();

  // ---- State, for tests and the state dump -----------------------------------
  float Zoom() const { return _zoom; }
  // [units] the extra displacement towards the temporary target of the last step.
  Platform::Vector3 TemporaryShift() const { return _addTempPos; }
  // Where the camera heads for: followed position + offset + TemporaryShift(), framed.
  Platform::Vector3 Aim() const { return _aim; }
  bool HasTemporaryTarget() const { return static_cast<bool>(_temporaryTarget); }
  const Platform::Transform* TemporaryTarget() const { return _temporaryTarget.Get(); }
  enum class Glide { Following, Waiting, Out, Holding, Back };  // Waiting: for the delay
  Glide GlidePhase() const;
  // [units, across and along] how far the camera may still stand from
  // showing the target it glides to whole; 0 once it does.
  Platform::Vector2 TargetSlack() const { return _targetSlack; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  // Keeps in sight again after the frame's own moves (a floor switch puts
  // the player elsewhere; a frame may pass with no physics step).
  void LateUpdate() override;

  static void Describe(Platform::ComponentFields<CameraScript>& fields);

 private:
  void UpdateTemporaryTarget(Platform::Vector3 followed, float dt);
  // The ground of the floor the player is on, the others' put off stage.
  std::optional<Platform::Box> CurrentGround();
  // What the camera glides to, while it is on its way or holds it.
  std::optional<CameraFraming::Kept> GlideTarget() const;
  // The player, room [units] around it on the level.
  CameraFraming::Kept Player(float room) const;
  // The corners of what object draws (else a character's size at at), room
  // [units] around them on the level.
  static std::vector<Platform::Vector3> ShownPoints(const Platform::Transform& object, Platform::Vector3 at, float room);
  void UpdateZoom(float dt);

  float _lastZoom = 1.0f;
  float _zoom = 1.0f;
  float _targetZoom = 1.0f;
  float _targetZoomTimer = 0.0f;      // [s]
  float _targetZoomInterval = 0.0f;   // [s] 0: no transition runs
  float _targetZoomStore = 0.0f;      // [s] reused by the return to zoom 1
  float _initialFOV = 60.0f;          // [degrees]
  float _autoReturnTimer = 0.0f;      // [s] negative: none
  Platform::Vector3 _addTempPos{0.0f};
  Platform::Vector3 _targetAbsolutePos{0.0f};
  float _targetPosShift = 0.0f;          // 0 … 1
  float _targetPosIntervalStore = 0.0f;  // [s]
  float _targetPosDelay = 0.0f;          // [s]
  float _targetPosTimer = 0.0f;          // [s]
  float _targetPosInterval = 0.0f;       // [s] 0: no glide runs
  float _autoReturnPosTimer = -1.0f;     // [s] negative: none
  Platform::Ref<Platform::Transform> _temporaryTarget;
  Platform::Ref<Platform::Camera> _camera;
  Platform::Ref<Floors::FloorSwitcherManager> _floors;
  Platform::Vector3 _initialOffset{0.0f};
  Platform::Vector3 _aim{0.0f};
  std::optional<Platform::Vector2> _targetEntry;  // the slack where the glide began
  Platform::Vector2 _targetSlack{0.0f};
  bool _missingTargetReported = false;
};

}  // namespace GAME::Camera
