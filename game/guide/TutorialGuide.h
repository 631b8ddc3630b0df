#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/basic/ResourceList.h"
#include "game/clients/ReceptionCustomerLine.h"
#include "game/tables/Table.h"
#include "game/tutorial/TutorialStepName.h"
#include "game/warehouse/WarehousePlace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/scene/FieldTablesFwd.h"

namespace Lumora::IdleArcade {
class ArcadeCompass;
}
namespace GAME::Player {
class PlayerBag;
}

namespace GAME::Tutorial {
class TutorialManager;
}  // namespace GAME::Guide

namespace GAME::Guide {

// A step that needs goods in hand (beans for the coffee machine): while the
// player carries none of item, the line asks for them and the marker and
// compass point at source.
struct TutorialNeed {
  Tutorial::TutorialStepName step = Tutorial::TutorialStepName::BuyTable;
  Basic::ResourceList item = Basic::ResourceList::FlourSack;
  std::string text;                          // "Take coffee beans from the sacks first"
  Platform::Ref<Platform::Transform> source;  // where to take them

  static void Describe(Platform::RecordFields<TutorialNeed>& fields);
};

// One way to bring a guest while none is there or coming: text, pointing at
// target, while from holds goods (a shelf down the line that makes them) or
// the player carries one of carried (on the way with them). With neither it
// is the way from the start of the line.
struct TutorialServe {
  std::string text;  // "Take a tray to the oven, then the baguettes to the baguette stand for the guests"
  Platform::Ref<Platform::Transform> target;
  Platform::Ref<Warehouse::WarehousePlace> from;
  std::vector<Basic::ResourceList> carried;

  static void Describe(Platform::RecordFields<TutorialServe>& fields);
};

// A step that waits on a guest: for trash to clear, one eating at one of
// tables; to pay, one queuing at cashierLine. Goods on one of counters bring
// one. While none is there or coming (after a restart the counters are as
// empty as the hands) the line says the first of serve whose goods are there,
// nearest the guest first; while one queues at the cash desk and payText is
// set, that (a guest with coffee pays before it sits down, and nobody serves
// the desk before a cashier is hired), pointing at payTarget; while one is but
// the step is not done, text, or the step's own line when that is empty. A
// dirty table, or the goods the step needs in hand, leave the line to the step
// and its needs.
struct TutorialWait {
  Tutorial::TutorialStepName step = Tutorial::TutorialStepName::BuyTable;
  std::string text;  // "Wait for a guest to finish eating"; empty: the step's own
  std::vector<TutorialServe> serve;  // empty: nothing said while none is there
  std::string payText;  // "A guest waits to pay: stand behind the cash desk"; empty: as while a guest eats
  Platform::Ref<Platform::Transform> payTarget;  // where the desk is served from; none: the step's own target
  std::vector<Platform::Ref<Tables::Table>> tables;
  Platform::Ref<Clients::ReceptionCustomerLine> cashierLine;
  std::vector<Platform::Ref<Warehouse::WarehousePlace>> counters;

  static void Describe(Platform::RecordFields<TutorialWait>& fields);
};

// Keeps the tutorial's line readable whatever the player holds, after a
// restart too (the stack and the tables' trash are not stored, the step is).
// It changes only what the line says and where the marker and compass point;
// the steps themselves and their order stay the tutorial's. Goes beside the
// TutorialManager, whose tutorialText and canvasTarget it uses.
class TutorialGuide : public Platform::Component {
 public:
  Platform::Ref<Player::PlayerBag> playerBag;  // the player's bag; set in the scene
  std::vector<TutorialNeed> needs;
  std::vector<TutorialWait> waits;

  // What the line asks for now: "step" (the step's own text), "need", "wait", "pay" or "serve".
  const std::string& Asking() const { return _asking; }
  // The line as shown.
  const std::string& Text() const { return _text; }
  // Where the marker and compass point now; none while the step has no target.
  const Platform::Transform* Target() const { return _target; }

  void Awake() override;
  void LateUpdate() override;

  static void Describe(Platform::ComponentFields<TutorialGuide>& fields);

 private:
  // Shows what the current step asks for, when that changed.
  void Apply();
  bool Applies(const TutorialServe& serve) const;
  bool Carries(Basic::ResourceList item) const;

  Platform::Ref<Tutorial::TutorialManager> _tutorialManager;  // injected
  Platform::Ref<Lumora::IdleArcade::ArcadeCompass> _compass;
  std::int32_t _step = -1;
  std::string _text;
  std::string _asking = "step";
  Platform::Transform* _target = nullptr;
};

}  // namespace GAME::Guide
