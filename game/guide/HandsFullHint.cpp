/*
 * Trigger callbacks keep two lists of the places the character stands in, and Update combines them
 * with the bag's fill level to show or hide the hint line. The lists record presence only: whether
 * a place has something to give is asked again on each update, so goods that arrive while the
 * player stands still are noticed.
 */
#include "game/guide/HandsFullHint.h"

#include <algorithm>

#include "game/player/PlayerBag.h"
#include "game/tables/Table.h"
#include "game/warehouse/WarehousePlace.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/TextLabel.h"

namespace GAME::Guide {

namespace {
const Platform::ComponentRegistration<HandsFullHint> registration("HandsFullHint");

// Whether the full-hands hint shows, and its words, for --dump-state.
const Platform::StateReportRegistration report("handsFullHint", [](const Platform::World& world, nlohmann::json& state) {
  const HandsFullHint* hint = world.FindObjectOfType<HandsFullHint>();
  if (!hint) return;
  state["handsFullHint"] = {{"shown", hint->Shown()}, {"text", hint->text}};
});

// Also drops entries whose reference has become empty. With gone null, because the object left has
// no such component, only those are removed.
template <class T>
void Forget(std::vector<Platform::Ref<T>>& list, const T* gone) {
  std::erase_if(list, [gone](const Platform::Ref<T>& entry) { return !entry || entry.Get() == gone; });
}
}  // namespace

void HandsFullHint::Describe(Platform::ComponentFields<HandsFullHint>& fields) {
  fields.Field("hintText", &HandsFullHint::hintText).Field("text", &HandsFullHint::text);
}

void HandsFullHint::Awake() {
  _bag = GetComponent<Player::PlayerBag>();
  if (hintText) hintText->SetText(text);
  Show(false);
}

bool HandsFullHint::AtGivingPlace() const {
  // Being listed is not enough: the place must still exist, be active and hold goods at this
  // moment.
  for (const auto& place : _supplies) {
    if (place && place->gameObject().activeInHierarchy() && place->ItemInWarehouse() > 0) return true;
  }
  for (const auto& table : _tables) {
    if (table && table->gameObject().activeInHierarchy() && table->IsDirty()) return true;
  }
  return false;
}

void HandsFullHint::Update() {
  const Player::PlayerBag* bag = _bag.Get();
  // Without the capacity check a bag with room for 0 items would count as full, since 0 >= 0.
  const bool full = bag && bag->Capacity() > 0 && bag->ItemCounter() >= bag->Capacity();
  Show(full && AtGivingPlace());
}

void HandsFullHint::Show(bool shown) {
  _shown = shown;
  // Update calls this every time, so the object is switched only when its state differs.
  if (hintText && hintText->gameObject().activeSelf() != shown) hintText->gameObject().SetActive(shown);
}

void HandsFullHint::OnTriggerEnter(Platform::Collider& other) {
  Platform::GameObject& object = other.gameObject();
  // Places that only receive are never listed; on exit Forget simply finds nothing to remove for
  // them.
  if (auto* place = object.GetComponent<Warehouse::WarehousePlace>(); place && !place->onlyReceive) {
    _supplies.emplace_back(*place);
  }
  if (auto* table = object.GetComponent<Tables::Table>()) _tables.emplace_back(*table);
}

void HandsFullHint::OnTriggerExit(Platform::Collider& other) {
  Platform::GameObject& object = other.gameObject();
  Forget(_supplies, object.GetComponent<Warehouse::WarehousePlace>());
  Forget(_tables, object.GetComponent<Tables::Table>());
}

}  // namespace GAME::Guide
