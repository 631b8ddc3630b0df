/*
 * Drives a production station from its saved counts to finished products. Enabling it runs Init,
 * which sizes and reloads the counts; Start then pulls the first units, and Update steps Crafting
 * each frame. Crafting gathers time while CanProduce allows it and hands over to Produce, which
 * fills the output place and, once a set of inputs is used up, calls LoadProduct for the next. The
 * pulling, checking and consuming loops share _resourceInMachine, so its size from Init decides
 * how many inputs exist. Each change of the counts is followed by Save, so a later Init reads back
 * the same state.
 */
#include "game/production/ResourceMachine.h"

#include "game/production/ResourceMachineProperties.h"
#include "game/resources/ResourceItem.h"
#include "game/warehouse/WarehousePlace.h"
#include "game/warehouse/WarehouseWrapper.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Production {

namespace {
const Platform::ComponentRegistration<ResourceMachine> registration("ResourceMachine");

// Hashed once here because the flag may be sent to the animator every frame.
const int Working = Platform::Animator::StringToHash("working");

// Every machine with what it holds and has made, for --dump-state.
const Platform::StateReportRegistration report("machines", [](const Platform::World& world, nlohmann::json& state) {
  // Starts as an explicit array, so a world without machines reports [] and not null.
  nlohmann::json machines = nlohmann::json::array();
  for (const ResourceMachine* machine : world.FindObjectsOfType<ResourceMachine>()) {
    machines.push_back({{"name", machine->gameObject().name()},
                        {"saveId", machine->saveID},
                        {"product", Basic::NameOf(machine->resourceProduction)},
                        {"isWorking", machine->isWorking},
                        {"resourceInMachine", machine->ResourceInMachine()},
                        {"productPerResourceCount", machine->ProductPerResourceCount()},
                        {"craftingTime", machine->CraftingTime()},
                        {"outputCount", machine->_warehousePlace ? machine->_warehousePlace->ItemInWarehouse() : 0}});
  }
  state["machines"] = std::move(machines);
});
}  // namespace

// isWorking and the counters are left out: Init takes the counters from the preferences, and
// UpdateWorkingFlag derives the flag again.
void ResourceMachine::Describe(Platform::ComponentFields<ResourceMachine>& fields) {
  fields.Field("resourceProduction", &ResourceMachine::resourceProduction)
      .Field("saveID", &ResourceMachine::saveID)
      .Field("productionTimer", &ResourceMachine::productionTimer)
      .Field("productPerResource", &ResourceMachine::productPerResource)
      .Field("_warehousePlace", &ResourceMachine::_warehousePlace)
      .Field("receptionPoint", &ResourceMachine::receptionPoint)
      .Field("workingProcessAnimator", &ResourceMachine::workingProcessAnimator);
}

void ResourceMachine::SetWarehouseWrapper(Scripts::Warehouse::WarehouseWrapper* wrapper) { _warehouseWrapper = wrapper; }

// The underscore between the two numbers keeps keys apart: saveID 1 with index 12 ends in "1_12",
// saveID 11 with index 2 in "11_2".
std::string ResourceMachine::ResourceKey(std::size_t index) const {
  return "_resourceInMachine" + std::to_string(saveID) + "_" + std::to_string(index);
}

std::string ResourceMachine::CountKey() const { return "_productPerResourceCount" + std::to_string(saveID); }

// ---- Life cycle ------------------------------------------------------------------

void ResourceMachine::OnEnable() { Init(); }

// Needs Init to have run first: while _resourceInMachine is empty, InputCount() is 0 and no unit
// would be pulled.
void ResourceMachine::Start() { LoadProduct(); }

void ResourceMachine::Update() { Crafting(); }

// Replaces the counts in memory with the saved ones but leaves _craftingProductionTimerTemp alone,
// so disabling and enabling the machine keeps the time already spent on a product.
void ResourceMachine::Init() {
  _resourceMachineProperties = GetComponent<ResourceMachineProperties>();
  if (!_resourceMachineProperties) {
    Platform::Log::ComponentError(*this, "No inputs taken", "add a ResourceMachineProperties to its object");
  }
  if (_warehousePlace) {
    _warehousePlace->SetResourceType(resourceProduction);
  } else {
    Platform::Log::ComponentError(*this, "Nothing made", "set _warehousePlace in the scene");
  }
  _capacity = OUTPUT_CAPACITY;

  // The number of inputs comes from resourceRequired, not from warehousePlaces; LoadProduct copes
  // with a shorter list of places.
  const std::size_t inputs = _resourceMachineProperties ? _resourceMachineProperties->resourceRequired.size() : 0;
  const Platform::PreferenceStore& prefs = GetWorld().GetPrefs();
  _resourceInMachine.assign(inputs, 0);
  for (std::size_t i = 0; i < inputs; ++i) _resourceInMachine[i] = prefs.GetInt(ResourceKey(i));
  _productPerResourceCount = prefs.GetInt(CountKey());
}

void ResourceMachine::Save() const {
  Platform::PreferenceStore& prefs = GetWorld().GetPrefs();
  for (std::size_t i = 0; i < InputCount(); ++i) prefs.SetInt(ResourceKey(i), _resourceInMachine[i]);
  prefs.SetInt(CountKey(), _productPerResourceCount);
}

// ---- Inputs --------------------------------------------------------------------------

void ResourceMachine::LoadProduct() {
  // The loop takes one unit per input at most, whatever the place holds, and an empty place does
  // not keep the other inputs from being filled.
  if (_resourceMachineProperties) {
    const auto& places = _resourceMachineProperties->warehousePlaces;
    // Units fly straight to where they show inside the machine.
    Platform::Transform& reception = receptionPoint ? *receptionPoint : transform();
    for (std::size_t i = 0; i < InputCount(); ++i) {
      // An input beyond the end of the places list counts as having no place and is skipped.
      Warehouse::WarehousePlace* place = i < places.size() ? places[i].Get() : nullptr;
      Platform::Transform* taken = nullptr;
      if (!place || !place->TryGetResource(reception, taken)) continue;
      // Only a unit with a ResourceItem raises the count, as AddItem needs that component to show
      // and remove it.
      if (auto* item = taken->gameObject().GetComponent<Resources::ResourceItem>()) {
        AddItem(static_cast<std::int32_t>(i), *item);
      }
    }
  }
  if (_warehouseWrapper) _warehouseWrapper->UpdateValues(false);
}

// The count rises at once, while the object lives on for UNIT_DESTROY_DELAY purely as a visual;
// production does not wait for it to vanish.
void ResourceMachine::AddItem(std::int32_t id, Resources::ResourceItem& item) {
  if (id < 0 || static_cast<std::size_t>(id) >= InputCount()) {
    Platform::Log::ComponentError(*this, "No input " + std::to_string(id),
                                  "list it in the ResourceMachineProperties of its object");
    return;
  }
  ++_resourceInMachine[static_cast<std::size_t>(id)];
  Platform::Transform& root = item.transform();
  root.SetParent(receptionPoint ? receptionPoint.Get() : &transform());
  // Follows SetParent because a local position is relative to the parent: zero now means exactly
  // at the reception point.
  root.SetLocalPosition(Platform::Vector3{0.0f});
  Save();
  GetWorld().Destroy(item.gameObject(), UNIT_DESTROY_DELAY);
}

// ---- Production ----------------------------------------------------------------------

void ResourceMachine::Crafting() {
  // The flag is updated before production, so it reflects the stock as it was before this frame's
  // product. The check also guards the animator that UpdateWorkingFlag uses without testing.
  if (workingProcessAnimator) UpdateWorkingFlag();
  if (!CanProduce()) return;
  // Tested before the addition: a product comes on the first frame after the
  // time is reached, and the overshoot is dropped.
  if (_craftingProductionTimerTemp >= productionTimer) {
    // With productionTimer 1.0 and frames of 0.4 s the timer reads 0.4, 0.8, 1.2, and the fourth
    // frame makes the product.
    Produce();
  } else {
    _craftingProductionTimerTemp += GetWorld().GetTime().deltaTime();
  }
}

void ResourceMachine::UpdateWorkingFlag() {
  const bool required = _resourceMachineProperties && _resourceMachineProperties->isResourceRequired;
  const int outputCount = _warehousePlace ? _warehousePlace->ItemInWarehouse() : 0;
  // Without inputs the flag keeps its value.
  for (const std::int32_t count : _resourceInMachine) {
    if (!required || count < 1) {
      // Leaving the loop here matters: a later, stocked input would otherwise set the flag back to
      // true.
      isWorking = false;
      break;
    }
    isWorking = outputCount < _capacity;
    if (!isWorking) break;
  }
  workingProcessAnimator->SetBool(Working, isWorking);
}

// Also guards Produce, which uses _warehousePlace without a test of its own. While this returns
// false the timer stands still and keeps its value.
bool ResourceMachine::CanProduce() const {
  if (!_warehousePlace) return false;
  const bool required = _resourceMachineProperties && _resourceMachineProperties->isResourceRequired;
  // The output is tested once per input, so a machine without inputs is
  // never stopped by a full output.
  for (const std::int32_t count : _resourceInMachine) {
    if (required && count < 1) return false;
    if (_warehousePlace->ItemInWarehouse() >= _capacity) return false;
  }
  return true;
}

void ResourceMachine::Produce() {
  // Reset before the attempt, so a refused product is tried again only after another full
  // productionTimer.
  _craftingProductionTimerTemp = 0.0f;
  // A product the catalogue cannot make (logged by the place) uses up nothing.
  if (!_warehousePlace->AddItem(transform().position())) return;
  ++_productPerResourceCount;
  // With productPerResource 3, the first two products only raise the count to 1 and 2; the third
  // takes one unit from each input, pulls replacements and starts again at 0.
  if (_productPerResourceCount >= productPerResource) {
    // Not-required inputs go below 0 here, as they are never checked.
    for (std::int32_t& count : _resourceInMachine) --count;
    LoadProduct();
    _productPerResourceCount = 0;
  }
  // Comes last because AddItem, reached through LoadProduct, saves before the product count is
  // reset; this write stores the final 0.
  Save();
}

}  // namespace GAME::Production
