#pragma once

#include <string>

namespace GAME::Basic {

// The constant preference keys. Every value behind them is a 32-bit integer.
// A key that names an index or id is followed directly by its decimal text
// (no separator); the storage-place key continues with kind name, "_", id.
// Texts rather than character pointers, so `KEY + std::to_string(id)` builds
// a key and can never turn into pointer arithmetic.
struct SaveKeyStrings {
  SaveKeyStrings() = delete;

  static inline const std::string PLAYER_MONEY = "PlayerMoney";
  static inline const std::string PLAYER_HARD_MONEY = "PlayerHardMoney";
  static inline const std::string PLAYER_LEVEL = "PlayerLevel";
  static inline const std::string MONEY_PLACE_SAVE_VALUE_ = "MoneyPlaceValue";  // + coin-pile id
  static inline const std::string PRODUCTION_LINE_PRICES = "ProductLinePrice";  // + stage index
  static inline const std::string PRODUCTION_LINE_LEVEL = "ProductLineLevel";
  static inline const std::string RECEPTION_LINE_PRICES = "ReceptionLinePrice";  // + stage index
  static inline const std::string RECEPTION_LINE_LEVEL = "ReceptionLineLevel";
  static inline const std::string HIRE_STATUS = "Hire_Status";               // + staff type id
  static inline const std::string HIRE_STATUS_PRICE = "Hire_StatusPrice";    // + stage index
  static inline const std::string HIRE_STATUS_LEVEL = "Hire_StatusLevel";
  static inline const std::string TABLE_PRICES = "TablePrice";  // + stage index
  static inline const std::string TABLE_LEVEL = "TableLevel";
  static inline const std::string WORK_AREA_PRICE = "WorkAreaPrice";  // + stage index
  static inline const std::string WORK_AREA_LEVEL = "WorkAreaLevel";
  static inline const std::string COFFEE_AREA_PRICE = "CoffeeAreaPrice";  // + stage index
  static inline const std::string COFFEE_AREA_LEVEL = "CoffeeAreaLevel";
  static inline const std::string STAIRS_AREA_PRICE = "StairsAreaPrice";  // + stage index
  static inline const std::string STAIRS_AREA_LEVEL = "StairsAreaLevel";
  static inline const std::string INTERIOR_AREA_PRICE = "InteriorAreaPrice";  // + stage index
  // The misspellings below are the stored keys of existing saves; keep them.
  static inline const std::string INTERIOR_AREA_LEVEL = "InterirAreaLevel";
  static inline const std::string INTERIOR_OBJECT_STYLE = "InterirObjectStyle";  // + interior item index
  static inline const std::string TUTORIAL_MONEY = "Tutorial_Money";             // + pickup id
  static inline const std::string WAREHOUSE = "WarehousePlaceValue_";  // + kind name + "_" + save id
};

}  // namespace GAME::Basic
