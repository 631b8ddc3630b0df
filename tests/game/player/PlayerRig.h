#pragma once

#include "game/player/CharacterMechanics.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

// A player standing on a wide floor, moved by the world's joystick input.
// One frame is exactly one physics step.
struct PlayerRig {
  // [s] the world's fixed step exactly (as a double: 0.02f is a hair shorter
  // and would skip a physics step now and then).
  static constexpr double STEP = 0.02;
  static constexpr float SPEED = 5.0f;  // [units/s]

  PlayerRig() {
    Platform::GameObject& floor = world.CreateGameObject("Floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Platform::BoxCollider>().size = {200.0f, 1.0f, 200.0f};

    player = &world.CreateGameObject("Player");
    controller = &player->AddComponent<Platform::CharacterController>();
    animator = &player->AddComponent<Platform::Animator>();
    mechanics = &player->AddComponent<GAME::Player::CharacterMechanics>();
    mechanics->mContr = player->AddComponent<Platform::Joystick>();
    mechanics->animator = animator;
    mechanics->maxMoveSpeed = SPEED;
    mechanics->maxRotateSpeed = 1000.0f;  // turns at once unless a test limits it
    mechanics->damping = 0.0f;
  }

  void Stick(Platform::Vector2 direction) { world.GetInput().SetJoystick(direction); }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) world.Step(STEP);
  }
  Platform::Vector3 Position() const { return player->transform().position(); }
  Platform::Vector3 Forward() const { return player->transform().forward(); }
  // [units/s] ground-plane speed applied in the last step.
  float GroundSpeed() const {
    const Platform::Vector3 v = mechanics->LastMoveVector();
    return glm::length(Platform::Vector2{v.x, v.z});
  }
  bool Running() const { return animator->GetBool("run"); }

  Platform::World world;
  Platform::GameObject* player = nullptr;
  Platform::CharacterController* controller = nullptr;
  Platform::Animator* animator = nullptr;
  GAME::Player::CharacterMechanics* mechanics = nullptr;
};
