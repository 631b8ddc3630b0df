#pragma once

#include <cstdint>
#include <vector>

#include "game/buyable/BuyableObjectManager.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace GAME::Tables {

class Table;

// The tables of the shop in purchase order and their purchase chain
// ("TablePrice" + index, "TableLevel"): only the first CurrentLevel() tables
// are bought and take part. A purchase proposes the tutorial's next steps.
class TablesManager : public BuyableObject::BuyableObjectManager {
 public:
  std::vector<Platform::Ref<Table>> tables;  // in purchase order; set in the scene

  // The first bought table with a free chair and no trash, or nullptr.
  Table* GetAvailableTable() const;
  // The node of the first bought table holding trash, or nullptr.
  Platform::Transform* GetDirtyTable() const;
  // Whether the table is among the bought ones.
  bool IsBought(const Table& table) const;

  std::string GetPricesSaveKey() const override;
  std::string GetLevelSaveKey() const override;

  static void Describe(Platform::ComponentFields<TablesManager>& fields);

 protected:
  void AfterInit() override {}
  void AfterBuy() override;

 private:
  // The bought tables: the first CurrentLevel() of the list.
  std::size_t BoughtCount() const;

  Platform::Ref<Tutorial::TutorialManager> _tutorialManager;  // injected
};

}  // namespace GAME::Tables
