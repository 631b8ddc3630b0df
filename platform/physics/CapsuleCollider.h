#pragma once

#include <array>
#include <cstdint>

#include "platform/physics/Collider.h"
#include "platform/scene/EnumTable.h"

namespace Platform {

// A capsule around center along one local axis.
class CapsuleCollider : public Collider {
 public:
  enum class Direction : std::int32_t { X = 0, Y = 1, Z = 2 };

  Setting<float> radius{*this, 0.5f};                 // [units, ≥ 0]
  Setting<float> height{*this, 2.0f};                 // [units] end to end, caps included; below 2 × radius a sphere
  Setting<Direction> direction{*this, Direction::Y};  // the local axis it lies along

  static void Describe(ComponentFields<CapsuleCollider>& fields);
  Shape WorldShape() const override;

 protected:
  ColliderParams Params() const override {
    return {center, Vector3(radius.value(), height.value(), 0.0f), static_cast<int>(direction.value())};
  }
};

template <>
struct EnumTable<CapsuleCollider::Direction> {
  static constexpr std::array<EnumEntry<CapsuleCollider::Direction>, 3> entries{{
      {CapsuleCollider::Direction::X, "X"},
      {CapsuleCollider::Direction::Y, "Y"},
      {CapsuleCollider::Direction::Z, "Z"},
  }};
};

}  // namespace Platform
