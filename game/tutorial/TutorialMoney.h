#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace GAME::Tutorial {

// A coin placed in the world for the tutorial, on an object with a trigger
// volume. It can be collected once: its pickup is stored under
// "Tutorial_Money" + id and a collected coin never comes back.
class TutorialMoney : public Platform::Component {
 public:
  std::int32_t id = 0;           // unique per coin object
  std::int32_t rewardValue = 0;  // coins it gives

  // Records the pickup and removes the coin. True the first time only: the
  // caller adds rewardValue to the wallet exactly when it is true (a second
  // contact before the coin is gone gives nothing).
  bool PickUp();
  bool Picked() const { return _picked; }
  std::string SaveKey() const;

  void Start() override;

  static void Describe(Platform::ComponentFields<TutorialMoney>& fields);

 private:
  void Remove();

  bool _picked = false;
};

}  // namespace GAME::Tutorial
