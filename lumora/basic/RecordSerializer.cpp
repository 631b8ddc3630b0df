#include "lumora/basic/RecordSerializer.h"

#include "platform/scene/JsonTreeBuilder.h"

namespace Lumora::Basic {

namespace {
constexpr const char* kFormat = "lumora.records";
// Parse accepts exactly this number, so changing it makes files already written unreadable.
constexpr int kVersion = 1;
}  // namespace

nlohmann::json RecordSerializer::Document(std::string_view type, bool array, nlohmann::json data) {
  return {{"format", kFormat}, {"version", kVersion}, {"type", std::string(type)}, {"array", array},
          {"data", std::move(data)}};
}

std::vector<std::uint8_t> RecordSerializer::ArrayDocument(std::string_view type, std::size_t count,
                                                          const std::vector<std::uint8_t>& encodedRecords) {
  // The document without its data is a CBOR map of four entries, its size
  // in the header byte (0xa4); a fifth entry, "data", follows: an array
  // header and the records (map entries may come in any order).
  std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(
      {{"format", kFormat}, {"version", kVersion}, {"type", std::string(type)}, {"array", true}});
  // The low bits of this byte hold the entry count, so another entry in the list above needs a new
  // value here too.
  bytes.front() = 0xa5;
  nlohmann::json::to_cbor(nlohmann::json("data"), bytes);
  // An array header: major type 4 and the count in the shortest form.
  constexpr std::uint8_t kArray = 0x80;
  // Counts up to 23 fit in the header byte itself: 5 records give 0x85.
  if (count < 24) {
    bytes.push_back(static_cast<std::uint8_t>(kArray | count));
  } else {
    int width = 8;
    std::uint8_t info = 27;
    if (count <= 0xff) {
      width = 1;
      info = 24;
    } else if (count <= 0xffff) {
      width = 2;
      info = 25;
    } else if (count <= 0xffffffffu) {
      width = 4;
      info = 26;
    }
    bytes.push_back(static_cast<std::uint8_t>(kArray | info));
    // CBOR wants the highest byte first: 300 records give 0x99 0x01 0x2c.
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) {
      bytes.push_back(static_cast<std::uint8_t>((static_cast<std::uint64_t>(count) >> shift) & 0xffu));
    }
  }
  // The bytes go in unchecked, so count must equal the number of items they hold.
  bytes.insert(bytes.end(), encodedRecords.begin(), encodedRecords.end());
  return bytes;
}

nlohmann::json RecordSerializer::Parse(const std::vector<std::uint8_t>& bytes) {
  // Built by a builder that stops at the files' nesting limit: the CBOR
  // reader recurses once a level, so a record nested without end would
  // overflow the stack.
  Platform::JsonTreeBuilder builder;
  nlohmann::json::sax_parse(bytes, &builder, nlohmann::json::input_format_t::cbor);
  if (const auto& failure = builder.failure()) throw RecordFormatError("not a record file: " + failure->text);
  nlohmann::json document = builder.Take();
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
  // at and get throw the JSON library's own exceptions, so the document must have passed Parse.
  return document.at("type").get<std::string>() == type && document.at("array").get<bool>() == array;
}

}  // namespace Lumora::Basic
