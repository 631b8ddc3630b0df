#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"

namespace Platform {
class MeshRenderer;
}

namespace Lumora::RailSystem {

class Rail;
class RailPointController;

// A long, bendable guide arrow that crawls along a rail in a loop. The mesh
// is skinned to a chain of bone objects (`points`); each bone gets its own
// rail mover, and the movers start one after another so that the bones string
// out along the curve. A head mover leads: when it reaches the rail's end the
// arrow fades out and starts over, or removes itself on request.
//
// Idle (movers assigned, nothing moving) → StartArrow → bones starting (mesh
// hidden) → shown (fading in, then fully visible) → fading out → next run, or
// removed. Only the colour's alpha changes; red, green and blue stay.
class RailArrow : public Platform::Component {
 public:
  Platform::Ref<Rail> rail;                          // the rail to run on; none: the arrow does nothing
  Platform::Ref<Platform::MeshRenderer> meshRenderer;  // the arrow mesh (skinned to `points`)
  std::vector<Platform::Ref<Platform::Transform>> points;  // bones, in start order (the first leads)
  std::vector<float> pointTimeOffset;  // [s] delay before each bone starts, from the previous start; one per bone
  Platform::Ref<RailPointController> frontPoint;  // the head mover; its arrival ends a run
  float speed = 2.0f;                  // [units/s] of the head and of every bone
  bool playOnStart = false;            // starts the first run once set up

  void Awake() override;
  // Gives the head and every bone a mover on `rail` (bones turn with the rail
  // when the head does). Throws std::invalid_argument, leaving the arrow
  // idle, when points and pointTimeOffset differ in length.
  void Start() override;
  void Update() override;

  // Begins a run: hides the mesh, restarts the head, then starts the bones.
  void StartArrow();
  void ShowArrow();
  void HideArrow();
  // Fades out over about a quarter of a second, then removes the arrow's
  // object (remove) or starts the next run.
  void FadeOut(bool remove);
  // The rail for later set-ups; movers keep the rail they were given.
  void AssignRail(Rail* newRail);

  bool IsShown() const { return _arrowShown; }
  bool IsRunning() const { return _active; }
  // The 8-bit colour taken from the renderer on creation.
  const std::array<std::uint8_t, 4>& InitialColor() const { return _initialColor; }

  static void Describe(Platform::ComponentFields<RailArrow>& fields);

 private:
  void SetAlpha(float alpha255);

  std::vector<Platform::Ref<RailPointController>> _railPointControllers;  // index-aligned with points
  bool _active = false;
  bool _arrowShown = false;
  std::size_t _nextPointToActivate = 0;
  float _arrowTimer = 0.0f;    // [s] since the last bone start
  float _fadeOutPhase = 0.0f;  // 0 … 1; 0: no fade-out
  float _fadeInPhase = 0.0f;   // 0 … 1; 0: no fade-in
  bool _deleteAfterFadeOut = false;
  std::array<std::uint8_t, 4> _initialColor{255, 255, 255, 255};
};

}  // namespace Lumora::RailSystem
