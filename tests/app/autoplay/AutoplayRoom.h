/*
 * Builds a small world in which an Autoplayer can walk about and be watched. The constructor lays
 * down the floor, camera, joystick and player, and helpers add obstacles, labels, zones and a
 * marker. A test places its objects, builds the navigation, calls Play to hand over the input and
 * then steps time with RunFor. Objects live in the room's world, so the references handed out must
 * not outlive the room.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/autoplay/Autoplayer.h"
#include "game/player/CharacterMechanics.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/TextLabel.h"

// A small room built in code for the autoplay player: a walkable 30 × 30
// floor (top at y = 0), a camera looking down along the heading the game's
// joystick assumes, and a player who walks like the game's (4 units/s).
class AutoplayRoom {
 public:
  static constexpr double kFrame = 1.0 / 60.0;  // [s]
  // Shared by the camera and the Autoplayer, so that both work from the same heading; changing one
  // alone would steer the walk off course.
  static constexpr float kViewYaw = -GAME::Player::CharacterMechanics::JOYSTICK_CAMERA_ANGLE;

  AutoplayRoom() {
    Platform::GameObject& floor = world.CreateGameObject("Floor");
    // A box one unit thick centred at -0.5 reaches from -1 up to 0, so objects placed at y = 0
    // rest on the floor.
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.transform().SetLocalScale({30.0f, 1.0f, 30.0f});
    floor.AddComponent<Platform::BoxCollider>().walkable = true;

    Platform::GameObject& camera = world.CreateGameObject("Camera");
    camera.transform().SetPosition({-7.5f, 8.2f, 2.6f});
    camera.transform().SetLocalEulerAngles({45.0f, kViewYaw, 0.0f});
    camera.AddComponent<Platform::Camera>();

    auto& joystick = world.CreateGameObject("Joystick").AddComponent<Platform::Joystick>();
    player = &world.CreateGameObject("Player");
    player->SetTag("Player");
    player->AddComponent<Platform::CharacterController>();
    auto& mechanics = player->AddComponent<GAME::Player::CharacterMechanics>();
    // Links the mechanics to the joystick made above, which therefore has to exist first.
    mechanics.mContr = Platform::Ref<Platform::Joystick>(joystick);
    mechanics.maxMoveSpeed = 4.0f;
    mechanics.maxRotateSpeed = 10.0f;
    mechanics.damping = 0.05f;
    // The visible body is a child of the player, so it follows along without any code of its own.
    Platform::GameObject& body = world.CreateGameObject("Body", &player->transform());
    body.transform().SetLocalPosition({0.0f, 0.9f, 0.0f});
    body.AddComponent<Platform::MeshRenderer>().mesh = Platform::MeshRenderer::Mesh::Capsule;
  }

  Platform::Vector3 PlayerAt() const { return player->transform().position(); }

  // The centre is the middle of the box, not its foot: a wall 2 high stands on the floor with
  // center.y = 1. Unlike the floor, it is not marked walkable.
  Platform::GameObject& Obstacle(Platform::Vector3 center, Platform::Vector3 size) {
    Platform::GameObject& wall = world.CreateGameObject("Wall");
    wall.transform().SetPosition(center);
    wall.transform().SetLocalScale(size);
    wall.AddComponent<Platform::BoxCollider>();
    wall.AddComponent<Platform::MeshRenderer>();
    return wall;
  }

  // Leaves space at its default, Screen, which is what makes the anchor count.
  Platform::TextLabel& ScreenLabel(const std::string& name, const std::string& text, Platform::Vector2 anchor) {
    auto& label = world.CreateGameObject(name).AddComponent<Platform::TextLabel>();
    label.text = text;
    label.anchor = anchor;
    return label;
  }

  Platform::TextLabel& WorldLabel(Platform::GameObject& parent, const std::string& text) {
    Platform::GameObject& object = world.CreateGameObject("Label", &parent.transform());
    // Measured from the parent, so the label floats above it wherever it stands.
    object.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    auto& label = object.AddComponent<Platform::TextLabel>();
    label.space = Platform::TextLabel::Space::World;
    label.text = text;
    return label;
  }

  // An object with a trigger sphere on the floor and a pad that shows it.
  Platform::GameObject& Zone(const std::string& name, Platform::Vector3 at, float radius) {
    Platform::GameObject& zone = world.CreateGameObject(name);
    zone.transform().SetPosition(at);
    auto& trigger = zone.AddComponent<Platform::SphereCollider>();
    // A trigger reports the player's presence without blocking the way in.
    trigger.isTrigger = true;
    trigger.radius = radius;
    Platform::GameObject& pad = world.CreateGameObject("Pad", &zone.transform());
    pad.AddComponent<Platform::MeshRenderer>().mesh = Platform::MeshRenderer::Mesh::Quad;
    return zone;
  }

  // The tutorial's marker, showing at a spot.
  void Marker(Platform::Vector3 at) {
    // Every call creates another marker; it does not move an earlier one.
    Platform::GameObject& marker = world.CreateGameObject("TutorialMarker");
    marker.transform().SetPosition(at);
    Platform::GameObject& cone = world.CreateGameObject("Cone", &marker.transform());
    cone.AddComponent<Platform::MeshRenderer>().mesh = Platform::MeshRenderer::Mesh::Cone;
  }

  // Puts the autoplay player in charge of the joystick.
  App::Autoplay::Autoplayer& Play() {
    auto source = std::make_unique<App::Autoplay::Autoplayer>(world, kViewYaw);
    // Taken before the move below empties source. The object itself stays where it is, so the
    // reference holds for as long as the input keeps this source.
    App::Autoplay::Autoplayer& autoplayer = *source;
    world.GetInput().SetSource(std::move(source));
    return autoplayer;
  }

  // Runs frames for up to seconds of game time, or until done says so.
  void RunFor(double seconds, const std::function<bool()>& done = {}) {
    // Counted from the current time, so successive calls follow on from one another. The 1e-9
    // slack keeps rounding in the summed frames from adding an extra step. Since done is asked
    // before each step, a condition that already holds runs no frame at all.
    const double end = world.GetTime().time() + seconds;
    while (world.GetTime().time() < end - 1e-9 && !(done && done())) world.Step(kFrame);
  }

  Platform::World world;
  Platform::GameObject* player = nullptr;
};
