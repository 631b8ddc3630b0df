/*
 * Checks the wording of the progress line against small hand-built game states.
 */
#include <gtest/gtest.h>

#include "app/ProgressLine.h"

namespace {

// The empty Helper bag stands before the Player's, so reading the first bag would wrongly report
// nothing carried.
nlohmann::json Carrying(nlohmann::json items) {
  return {{"time", 12.6},
          {"wallet", {{"coins", 150}}},
          {"bags", {{{"name", "Helper"}, {"items", nlohmann::json::array()}}, {{"name", "Player"}, {"items", items}}}}};
}

}  // namespace

TEST(ProgressLineTest, ReadsLikeAPlayerWouldSayIt) {
  nlohmann::json state = Carrying({"FlourSack", "FlourSack", "FlourSack"});
  // The supply, with onlyReceive false, is absent from the expected line, while the shelf appears
  // with its count. The time of 12.6 reads as 12, cut off rather than rounded.
  state["storagePlaces"] = {{{"name", "FlourSupply"}, {"items", 4}, {"onlyReceive", false}},
                            {{"name", "FlourShelf"}, {"items", 2}, {"onlyReceive", true}}};
  EXPECT_EQ(App::ProgressLine(state), "  12 s   coins 150   carrying 3 flour sacks   flour shelf 2");
  state["level"] = 2;
  EXPECT_EQ(App::ProgressWords(state), "coins 150   level 2   carrying 3 flour sacks   flour shelf 2");
}

TEST(ProgressLineTest, NamesWhatIsCarriedInThePlayersWords) {
  struct Case {
    nlohmann::json items;
    const char* words;
  };
  // Equal goods are counted together in order of first appearance: Coffee, Trash, Coffee gives two
  // cups, then one bag. The empty case spells out array() because empty braces would make a JSON
  // null.
  const Case cases[] = {
      {nlohmann::json::array(), "carrying nothing"},
      {{"FlourSack"}, "carrying 1 flour sack"},
      {{"TrayBun", "TrayBun"}, "carrying 2 bun trays"},
      {{"Coffee", "Trash", "Coffee"}, "carrying 2 cups of coffee and 1 trash bag"},
      {{"Baguette", "Eggs", "Dough"}, "carrying 1 baguette, 1 egg box and 1 lump of dough"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(App::ProgressWords(Carrying(c.items)), std::string("coins 150   ") + c.words) << c.items.dump();
  }
}
