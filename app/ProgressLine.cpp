/*
 * Turns a state report into one short line of plain words. ProgressWords gathers coins, level, the
 * player's items and the receiving storage places, and ProgressLine puts the game time in front.
 * The words leave the time out, so the headless loop can compare them with the last ones and print
 * only on a change.
 */
#include "app/ProgressLine.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace App {

namespace {

constexpr const char* kSeparator = "   ";

// Item kinds whose name does not read as a countable thing.
const std::map<std::string, std::pair<std::string, std::string>, std::less<>>& IrregularKinds() {
  static const std::map<std::string, std::pair<std::string, std::string>, std::less<>> kinds{
      {"Dough", {"lump of dough", "lumps of dough"}}, {"Eggs", {"egg box", "egg boxes"}},
      {"Butter", {"butter block", "butter blocks"}},  {"Milk", {"milk bottle", "milk bottles"}},
      {"Coffee", {"cup of coffee", "cups of coffee"}}, {"Trash", {"trash bag", "trash bags"}},
  };
  return kinds;
}

// "FlourShelf" → "flour shelf".
std::string Words(const std::string& name) {
  std::string words;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // isupper and tolower are undefined for negative values, which a plain char can hold for bytes
    // outside ASCII.
    const auto c = static_cast<unsigned char>(name[i]);
    // Each capital starts a word, so a run of them is split up: "RMCake" becomes "r m cake".
    if (std::isupper(c) && i > 0 && name[i - 1] != ' ') words += ' ';
    words += static_cast<char>(std::tolower(c));
  }
  return words;
}

// "3 flour sacks", "1 bun tray", "2 cups of coffee".
std::string Count(const std::string& kind, int count) {
  std::string singular;
  std::string plural;
  if (const auto irregular = IrregularKinds().find(kind); irregular != IrregularKinds().end()) {
    singular = irregular->second.first;
    plural = irregular->second.second;
  } else {
    singular = Words(kind);
    // Trays are named by what is on them: TrayBun is a bun tray.
    if (singular.rfind("tray ", 0) == 0) singular = singular.substr(5) + " tray";
    // Added after the tray swap: "TrayBun" goes from "tray bun" to "bun tray" and then "bun
    // trays".
    plural = singular + "s";
  }
  return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

std::string Carrying(const nlohmann::json& items) {
  std::vector<std::pair<std::string, int>> kinds;  // in the order they were picked up
  for (const auto& item : items) {
    const std::string kind = item.is_string() ? item.get<std::string>() : item.dump();
    // A linear search over a vector keeps the order of first appearance, which a map would sort
    // away. FlourSack, Eggs, FlourSack gives "carrying 2 flour sacks and 1 egg box".
    auto it = std::find_if(kinds.begin(), kinds.end(), [&kind](const auto& entry) { return entry.first == kind; });
    if (it == kinds.end()) {
      kinds.emplace_back(kind, 1);
    } else {
      ++it->second;
    }
  }
  if (kinds.empty()) return "carrying nothing";
  std::string text = "carrying ";
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (i > 0) text += i + 1 == kinds.size() ? " and " : ", ";
    text += Count(kinds[i].first, kinds[i].second);
  }
  return text;
}

// The player's bag: the one on the object named "Player", else the first.
const nlohmann::json* PlayerBag(const nlohmann::json& bags) {
  if (!bags.is_array() || bags.empty()) return nullptr;
  for (const auto& bag : bags) {
    if (bag.value("name", "") == "Player") return &bag;
  }
  return &bags.front();
}

void Add(std::string& line, const std::string& words) {
  if (!line.empty()) line += kSeparator;
  line += words;
}

}  // namespace

std::string ProgressWords(const nlohmann::json& state) {
  std::string line;
  // The default is a json value, so the coins come back as json and dump writes the number as the
  // report holds it, with no cast to int.
  if (state.contains("wallet")) Add(line, "coins " + state["wallet"].value("coins", nlohmann::json(0)).dump());
  if (state.value("level", 0) > 0) Add(line, "level " + std::to_string(state["level"].get<int>()));
  // Held in a named variable because PlayerBag returns a pointer into it, which must stay valid
  // while the items are read.
  const nlohmann::json bags = state.value("bags", nlohmann::json::array());
  if (const nlohmann::json* bag = PlayerBag(bags)) {
    Add(line, Carrying(bag->value("items", nlohmann::json::array())));
  }
  // The places goods are taken to; supplies refill on their own.
  for (const auto& place : state.value("storagePlaces", nlohmann::json::array())) {
    if (!place.value("onlyReceive", false)) continue;
    Add(line, Words(place.value("name", "place")) + " " + place.value("items", nlohmann::json(0)).dump());
  }
  return line;
}

std::string ProgressLine(const nlohmann::json& state) {
  char time[32];
  // Floor keeps 12.7 at 12, where the format alone would round to 13. The added 1e-6 lets a sum
  // such as 11.9999999 still show as 12.
  std::snprintf(time, sizeof time, "%4.0f s", std::floor(state.value("time", 0.0) + 1e-6));
  const std::string words = ProgressWords(state);
  return std::string(time) + (words.empty() ? "" : kSeparator + words);
}

}  // namespace App
