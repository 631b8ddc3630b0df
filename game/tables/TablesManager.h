#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace GAME::Tables {

class Table;

// The tables of the shop in purchase order. Only the first CurrentLevel()
// of them are bought and take part; the level is the count of table
// purchases, stored under "TableLevel".
class TablesManager : public Platform::Component {
 public:
  std::vector<Platform::Ref<Table>> tables;  // in purchase order; set in the scene

  // Tables bought so far.
  std::int32_t CurrentLevel() const { return _currentLevel; }
  // The first bought table with a free chair and no trash, or nullptr.
  Table* GetAvailableTable() const;
  // The node of the first bought table holding trash, or nullptr.
  Platform::Transform* GetDirtyTable() const;
  // Whether the table is among the bought ones.
  bool IsBought(const Table& table) const;

  void Awake() override;

  static void Describe(Platform::ComponentFields<TablesManager>& fields);

 private:
  // The bought tables: the first CurrentLevel() of the list.
  std::size_t BoughtCount() const;

  std::int32_t _currentLevel = 0;
};

}  // namespace GAME::Tables
