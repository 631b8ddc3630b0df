#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace App {

// One short line of a state report for people watching a run: the time, and
// every section's numbers (wallet, level, bags, storage places, …).
std::string ProgressLine(const nlohmann::json& state);

}  // namespace App
