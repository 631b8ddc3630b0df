#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Collider;
class TextLabel;
}  // namespace Platform
namespace GAME::Tables {
class Table;
}
namespace GAME::Warehouse {
class WarehousePlace;
}

namespace GAME::Player {
class PlayerBag;
}  // namespace GAME::Guide

namespace GAME::Guide {

// Tells a player with a full stack why a place gives nothing: while the bag
// on this object is full and the character stands where goods are given (a
// supply place with goods, a table with trash), the hint line shows what to
// do. Goes on the player's object, beside its PlayerBag.
class HandsFullHint : public Platform::Component {
 public:
  Platform::Ref<Platform::TextLabel> hintText;  // the screen line; its object is off while no hint shows
  std::string text = "Your hands are full: bring goods where they are needed, or drop them in the bin";

  bool Shown() const { return _shown; }

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Platform::Collider& other) override;
  void OnTriggerExit(Platform::Collider& other) override;

  static void Describe(Platform::ComponentFields<HandsFullHint>& fields);

 private:
  bool AtGivingPlace() const;
  void Show(bool shown);

  Platform::Ref<Player::PlayerBag> _bag;
  // The places stood in that can give goods.
  std::vector<Platform::Ref<Warehouse::WarehousePlace>> _supplies;
  std::vector<Platform::Ref<Tables::Table>> _tables;
  bool _shown = false;
};

}  // namespace GAME::Guide
