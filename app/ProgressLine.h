#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace App {

// What a player would say about a state report (--dump-state's JSON), in the
// order a glance takes it in: "coins 150   carrying 3 flour sacks   flour
// shelf 2". Sections it does not know are left out, so the line stays short.
std::string ProgressWords(const nlohmann::json& state);
// One progress line of a headless run: the game time in whole seconds, then
// the words: "  12 s   coins 150   carrying 3 flour sacks   flour shelf 2".
std::string ProgressLine(const nlohmann::json& state);

}  // namespace App
