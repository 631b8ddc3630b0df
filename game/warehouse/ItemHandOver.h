#pragma once

#include <cstddef>
#include <cstdint>

#include "game/basic/ResourceList.h"

namespace Platform {
class GameObject;
class Sequence;
}  // namespace Platform
namespace GAME::Resources {
class ResourceItem;
}

// The two roles that meet when items change hands between a character's stack
// and a station. A carrier (a bag) runs one give-away for each receiver whose
// trigger volume it stands in; every frame it serves them in their receivers'
// turn order, each step a pace after the previous one on a countdown all its
// give-aways share. The receiver chooses what it takes and where it goes; the
// carrier only lets go. A station a bag feeds implements IItemReceiver and
// needs no change anywhere else.
namespace GAME::Warehouse {

// Carries a stack of items: supply places hand it items, receivers take them.
class IItemCarrier {
 public:
  virtual ~IItemCarrier() = default;

  // The character's object (the run's events name it).
  virtual const Platform::GameObject& CarrierObject() const = 0;
  virtual std::int32_t ItemCounter() const = 0;
  virtual std::int32_t Capacity() const = 0;
  // Puts an item on top of the stack with the pick-up hop; does not check the
  // capacity (the giver does).
  virtual void AddResourceItem(Resources::ResourceItem& item) = 0;
  // The bottom-most carried item of that kind, or nullptr.
  virtual Resources::ResourceItem* GetResourceItem(Basic::ResourceList kind) const = 0;
  // The top item, or nullptr when the stack is empty.
  virtual Resources::ResourceItem* TopItem() const = 0;
  // Lets go of a carried item that receiver (its new place's object) has
  // taken: it leaves the stack and the rest close up at once. From then on
  // the receiver parents, keeps or destroys it.
  virtual void ReleaseItem(Resources::ResourceItem& item, const Platform::GameObject& receiver) = 0;
  // Runs a timed sequence on the carrier's object, stopped with it.
  virtual void RunOnCarrier(Platform::Sequence sequence) = 0;
};

// Takes items from the carriers that enter its trigger volume. The turns of
// the stations so far: a receive-only storage place 10, a machine's input hub
// 20, the oven 30, the bin 40.
class IItemReceiver {
 public:
  virtual ~IItemReceiver() = default;

  // The give-away's place in a carrier's order each frame, lower first. A
  // carrier entering a receiver replaces its give-away of the same turn, and
  // leaving one ends the give-away of its turn (unless EndsWhenLeft says not).
  virtual int HandOverTurn() const = 0;
  // [s] from one step of the give-away to the next.
  virtual float HandOverPace() const = 0;
  // A carrier entered the volume: whether a give-away to this receiver starts.
  virtual bool CarrierEntered(IItemCarrier& carrier) = 0;
  // One step of the give-away, for a carrier that holds at least one item:
  // takes at most one of them. cursor is 0 at each entry and kept by the
  // carrier from step to step (a hub's input place being served). False ends
  // the give-away: nothing more to take, or no room.
  virtual bool TakeItem(IItemCarrier& carrier, std::size_t& cursor) = 0;
  // Whether the carrier leaving the volume ends the give-away.
  virtual bool EndsWhenLeft() const { return true; }
};

}  // namespace GAME::Warehouse
