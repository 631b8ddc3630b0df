#include "lumora/basic/RecordSerializer.h"

namespace Lumora::Basic {

namespace {
constexpr const char* kFormat = "lumora.records";
constexpr int kVersion = 1;
}  // namespace

nlohmann::json RecordSerializer::Document(std::string_view type, bool array, nlohmann::json data) {
  return {{"format", kFormat}, {"version", kVersion}, {"type", std::string(type)}, {"array", array},
          {"data", std::move(data)}};
}

nlohmann::json RecordSerializer::Parse(const std::vector<std::uint8_t>& bytes) {
  nlohmann::json document;
  try {
    document = nlohmann::json::from_cbor(bytes);
  } catch (const nlohmann::json::exception& error) {
    throw RecordFormatError(std::string("not a record file: ") + error.what());
  }
  const auto text = [&](const char* key) {
    const auto found = document.is_object() ? document.find(key) : document.end();
    return found != document.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  if (text("format") != kFormat) throw RecordFormatError("not a record file (no record format marker)");
  const auto version = document.find("version");
  if (version == document.end() || !version->is_number_integer() || version->get<int>() != kVersion) {
    throw RecordFormatError("record file of an unknown version");
  }
  if (text("type").empty() || !document.contains("array") || !document.at("array").is_boolean() ||
      !document.contains("data")) {
    throw RecordFormatError("record file without its type, shape or data");
  }
  return document;
}

bool RecordSerializer::Holds(const nlohmann::json& document, std::string_view type, bool array) {
  return document.at("type").get<std::string>() == type && document.at("array").get<bool>() == array;
}

}  // namespace Lumora::Basic
