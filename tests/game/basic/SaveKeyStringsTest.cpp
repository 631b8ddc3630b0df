/*
 * Pins down the texts and numbers that saved games are made of, so that a renamed key or a
 * renumbered resource kind fails here instead of orphaning stored progress. One test compares each
 * key constant with a literal. The other writes a value per resource kind through the constants
 * and conversion functions, reopens the store and reads it back through literals, so the writing
 * side cannot confirm itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/basic/ResourceList.h"
#include "game/basic/SaveKeyStrings.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/TempFolder.h"

using GAME::Basic::ResourceList;
using GAME::Basic::SaveKeyStrings;

// Stored saves depend on these exact texts, misspellings included.
TEST(SaveKeyStringsTest, KeysAreTheStoredTexts) {
  // The keys are bound by reference and compared with the literals by content. The expected texts
  // must stay hand-written: deriving them from the constants would make the test pass after any
  // change.
  const std::pair<const std::string&, const char*> keys[] = {
      {SaveKeyStrings::PLAYER_MONEY, "PlayerMoney"},
      {SaveKeyStrings::PLAYER_HARD_MONEY, "PlayerHardMoney"},
      {SaveKeyStrings::PLAYER_LEVEL, "PlayerLevel"},
      {SaveKeyStrings::MONEY_PLACE_SAVE_VALUE_, "MoneyPlaceValue"},
      {SaveKeyStrings::PRODUCTION_LINE_PRICES, "ProductLinePrice"},
      {SaveKeyStrings::PRODUCTION_LINE_LEVEL, "ProductLineLevel"},
      {SaveKeyStrings::RECEPTION_LINE_PRICES, "ReceptionLinePrice"},
      {SaveKeyStrings::RECEPTION_LINE_LEVEL, "ReceptionLineLevel"},
      {SaveKeyStrings::HIRE_STATUS, "Hire_Status"},
      {SaveKeyStrings::HIRE_STATUS_PRICE, "Hire_StatusPrice"},
      {SaveKeyStrings::HIRE_STATUS_LEVEL, "Hire_StatusLevel"},
      {SaveKeyStrings::TABLE_PRICES, "TablePrice"},
      {SaveKeyStrings::TABLE_LEVEL, "TableLevel"},
      {SaveKeyStrings::WORK_AREA_PRICE, "WorkAreaPrice"},
      {SaveKeyStrings::WORK_AREA_LEVEL, "WorkAreaLevel"},
      {SaveKeyStrings::COFFEE_AREA_PRICE, "CoffeeAreaPrice"},
      {SaveKeyStrings::COFFEE_AREA_LEVEL, "CoffeeAreaLevel"},
      {SaveKeyStrings::STAIRS_AREA_PRICE, "StairsAreaPrice"},
      {SaveKeyStrings::STAIRS_AREA_LEVEL, "StairsAreaLevel"},
      {SaveKeyStrings::INTERIOR_AREA_PRICE, "InteriorAreaPrice"},
      {SaveKeyStrings::INTERIOR_AREA_LEVEL, "InterirAreaLevel"},
      {SaveKeyStrings::INTERIOR_OBJECT_STYLE, "InterirObjectStyle"},
      {SaveKeyStrings::TUTORIAL_MONEY, "Tutorial_Money"},
      {SaveKeyStrings::WAREHOUSE, "WarehousePlaceValue_"},
  };
  for (const auto& [key, text] : keys) EXPECT_EQ(key, text);
  // Numbered entries append their index directly to the key, with no separator: index 3 gives
  // "TablePrice3".
  EXPECT_EQ(SaveKeyStrings::TABLE_PRICES + std::to_string(3), "TablePrice3");
}

// Codes go into stored values and names into storage-place keys: both must
// come back unchanged through the store, across a reopen.
TEST(SaveKeyStringsTest, EveryKindSurvivesTheStoreByCodeAndName) {
  struct Case {
    ResourceList kind;
    int code;
    const char* name;
  };
  // The codes leave gaps between groups (0 to 6, 100 to 104, 200 to 205, then 1000), so they
  // cannot be replaced by the position in the list.
  const Case cases[] = {
      {ResourceList::FlourSack, 0, "FlourSack"},       {ResourceList::CoffeeSack, 1, "CoffeeSack"},
      {ResourceList::Dough, 2, "Dough"},               {ResourceList::SugarSack, 3, "SugarSack"},
      {ResourceList::Eggs, 4, "Eggs"},                 {ResourceList::Butter, 5, "Butter"},
      {ResourceList::Milk, 6, "Milk"},                 {ResourceList::TrayBaguette, 100, "TrayBaguette"},
      {ResourceList::TrayBun, 101, "TrayBun"},         {ResourceList::TrayCroissant, 102, "TrayCroissant"},
      {ResourceList::TrayEclair, 103, "TrayEclair"},   {ResourceList::TrayCake, 104, "TrayCake"},
      {ResourceList::Baguette, 200, "Baguette"},       {ResourceList::Bun, 201, "Bun"},
      {ResourceList::Croissant, 202, "Croissant"},     {ResourceList::Eclair, 203, "Eclair"},
      {ResourceList::Cake, 204, "Cake"},               {ResourceList::Coffee, 205, "Coffee"},
      {ResourceList::Trash, 1000, "Trash"},
  };
  TempFolder folder;
  {
    // This store lives only inside the inner block. It is gone before the second Open, so the
    // values read below come from the file and not from the first store's memory.
    auto store = Platform::PreferenceStore::Open(folder / "prefs.sqlite3");
    for (const Case& c : cases) store->SetInt(SaveKeyStrings::WAREHOUSE + GAME::Basic::NameOf(c.kind), GAME::Basic::Code(c.kind));
  }
  auto store = Platform::PreferenceStore::Open(folder / "prefs.sqlite3");
  for (const Case& c : cases) {
    // The prefix and name are spelled out here, while the writing loop used WAREHOUSE and NameOf.
    // If either changes, the key is not found.
    const std::string key = std::string("WarehousePlaceValue_") + c.name;
    // FlourSack has code 0, and a missing key also reads as 0, so the value alone would not prove
    // that anything was stored.
    ASSERT_TRUE(store->HasKey(key)) << key;
    EXPECT_EQ(store->GetInt(key), c.code) << key;
    EXPECT_EQ(static_cast<ResourceList>(store->GetInt(key)), c.kind) << key;
  }
}
