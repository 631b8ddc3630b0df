/*
 * Decides which tables of the shop are in play by treating the front of the tables list as the
 * bought part. The queries walk that part as far as BoughtCount, which is worked out from
 * CurrentLevel on each call, so no separate record of bought tables has to be kept in step. A walk
 * stops at its first match, which makes list order the order of preference too.
 */
#include "game/tables/TablesManager.h"

#include <algorithm>

#include "game/basic/SaveKeyStrings.h"
#include "game/tables/Table.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Tables {

namespace {
const Platform::ComponentRegistration<TablesManager, BuyableObject::BuyableObjectManager> registration("TablesManager");

// Every table with its seats and trash, for --dump-state.
const Platform::StateReportRegistration report("tables", [](const Platform::World& world, nlohmann::json& state) {
  const TablesManager* manager = world.FindObjectOfType<TablesManager>();
  nlohmann::json tables = nlohmann::json::array();
  // Goes through the tables of the world, not the manager's list, so a table can be reported
  // before it is bought. Without a manager, bought is false.
  for (const Table* table : world.FindObjectsOfType<Table>()) {
    tables.push_back({{"name", table->gameObject().name()},
                      {"bought", manager && manager->IsBought(*table)},
                      {"chairs", table->chairsTransform.size()},
                      {"seatsTaken", table->SeatsCounter()},
                      {"trash", table->TrashCounter()},
                      {"available", table->IsAvailable()}});
  }
  state["tables"] = std::move(tables);
});
}  // namespace

void TablesManager::Describe(Platform::ComponentFields<TablesManager>& fields) {
  fields.Inject("_tutorialManager", &TablesManager::_tutorialManager).Field("tables", &TablesManager::tables);
}

std::string TablesManager::GetPricesSaveKey() const { return Basic::SaveKeyStrings::TABLE_PRICES; }
std::string TablesManager::GetLevelSaveKey() const { return Basic::SaveKeyStrings::TABLE_LEVEL; }

void TablesManager::AfterBuy() {
  using Tutorial::TutorialStepName;
  // The tutorial accepts just the step after its current one, so all four can be proposed after
  // any purchase.
  ProposeSteps(_tutorialManager.Get(), {TutorialStepName::BuyReception, TutorialStepName::BuyRMBun,
                                        TutorialStepName::BuyRMEcler, TutorialStepName::BuyRMCake});
}

// The max must come before the cast: a negative level would become a huge unsigned number and
// count the whole list as bought. With three tables, level 5 gives 3 and level -1 gives 0.
std::size_t TablesManager::BoughtCount() const {
  return std::min(tables.size(), static_cast<std::size_t>(std::max(CurrentLevel(), 0)));
}

Table* TablesManager::GetAvailableTable() const {
  for (std::size_t i = 0; i < BoughtCount(); ++i) {
    if (tables[i] && tables[i]->IsAvailable()) return tables[i].Get();
  }
  return nullptr;
}

Platform::Transform* TablesManager::GetDirtyTable() const {
  for (std::size_t i = 0; i < BoughtCount(); ++i) {
    if (tables[i] && tables[i]->TrashCounter() > 0) return &tables[i]->transform();
  }
  return nullptr;
}

bool TablesManager::IsBought(const Table& table) const {
  for (std::size_t i = 0; i < BoughtCount(); ++i) {
    if (tables[i] == &table) return true;
  }
  return false;
}

}  // namespace GAME::Tables
