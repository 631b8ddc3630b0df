/*
 * Fills a storage place with clones of a template at start and keeps an indicator in step with the
 * number of stored items. Start stores the clones through the base's silent add, so none of them
 * flies, and then shows the count once. From then on LateUpdate compares the count with the one
 * last shown, so code that adds or detaches items need not tell the indicator.
 */
#include "lumora/warehouse/FlyingItemPlace.h"

#include <stdexcept>

#include "lumora/indicator/IntIndicatorBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"

namespace Lumora::Warehouse {

namespace {
const Platform::ComponentRegistration<FlyingItemPlace> registration("FlyingItemPlace");

const Platform::StateReportRegistration report("itemPlaces", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json places = nlohmann::json::array();
  for (const FlyingItemPlace* place : world.FindObjectsOfType<FlyingItemPlace>()) {
    places.push_back({{"name", place->gameObject().name()}, {"items", place->ItemsCount()}});
  }
  if (!places.empty()) state["itemPlaces"] = std::move(places);
});
}  // namespace

void FlyingItemPlace::Describe(Platform::ComponentFields<FlyingItemPlace>& fields) {
  DescribePlace(fields);
  fields.Field("itemPrefab", &FlyingItemPlace::itemPrefab)
      .Field("startItems", &FlyingItemPlace::startItems)
      .Field("countIndicator", &FlyingItemPlace::countIndicator)
      .Field("capacity", &FlyingItemPlace::capacity);
}

void FlyingItemPlace::Start() {
  if (startItems > 0 && !itemPrefab) {
    throw std::runtime_error(gameObject().name() + ": startItems needs an itemPrefab");
  }
  for (std::int32_t i = 0; i < startItems; ++i) {
    Platform::GameObject& clone = GetWorld().Instantiate(*itemPrefab, &transform());
    auto* item = clone.GetComponent<FlyingWarehouseItem>();
    if (!item) {
      // The clone is already in the world, so it is destroyed before the throw; clones stored in
      // earlier rounds stay.
      GetWorld().Destroy(clone);
      throw std::runtime_error(gameObject().name() + ": the template \"" + itemPrefab->file().string() +
                               "\" has no FlyingWarehouseItem on its root");
    }
    AddWarehouseItemSilently(*item);
  }
  ShowCount();
}

// Items come and go through the base's calls; the indicator follows once a frame.
void FlyingItemPlace::LateUpdate() {
  // One item added and one detached within a frame leave the count equal, so the indicator is not
  // touched.
  if (ItemsCount() != _shownCount) ShowCount();
}

void FlyingItemPlace::ShowCount() {
  _shownCount = ItemsCount();
  if (countIndicator) countIndicator->SetValue(_shownCount, capacity);
}

}  // namespace Lumora::Warehouse
