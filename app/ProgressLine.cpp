#include "app/ProgressLine.h"

#include <cstdio>
#include <map>

namespace App {

namespace {

// Lists of named entries read "name: summary"; items lists become counts by kind.
std::string Summarise(const nlohmann::json& value);

std::string SummariseItems(const nlohmann::json& items) {
  std::map<std::string, int> counts;
  for (const auto& item : items) counts[item.is_string() ? item.get<std::string>() : item.dump()] += 1;
  std::string text = "[";
  for (const auto& [kind, count] : counts) {
    if (text.size() > 1) text += ' ';
    text += kind + "x" + std::to_string(count);
  }
  return text + "]";
}

std::string Summarise(const nlohmann::json& value) {
  if (value.is_number_float()) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value.get<double>());
    return buffer;
  }
  if (!value.is_object() && !value.is_array()) return value.dump();
  std::string text;
  if (value.is_array()) {
    for (const auto& entry : value) {
      if (!text.empty()) text += ", ";
      text += Summarise(entry);
    }
    return "{" + text + "}";
  }
  const std::string name = value.contains("name") && value["name"].is_string() ? value["name"].get<std::string>() : "";
  for (const auto& [key, item] : value.items()) {
    if (key == "name") continue;
    if (!text.empty()) text += ' ';
    text += key + "=" + (key == "items" && item.is_array() ? SummariseItems(item) : Summarise(item));
  }
  return name.empty() ? text : name + ": " + text;
}

}  // namespace

std::string ProgressLine(const nlohmann::json& state) {
  char time[32];
  std::snprintf(time, sizeof time, "t=%6.2fs", state.value("time", 0.0));
  std::string line = time;
  for (const auto& [key, value] : state.items()) {
    if (key == "time" || key == "frames" || key == "prefs") continue;
    line += "  " + key + " " + Summarise(value);
  }
  return line;
}

}  // namespace App
