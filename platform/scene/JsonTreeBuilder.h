#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform {

// Builds a JSON value from the events of a SAX parse (nlohmann::json::sax_parse,
// of JSON text or of CBOR), in one pass and in time linear in the input,
// with two guards for files from outside:
//
//   - Nesting: a container that would sit deeper than maxDepth containers
//     stops the parse there, before any recursive reader or walker of the
//     value could overflow the stack on it.
//   - Position: the JSON path of the value being read ("/objects/3/radius")
//     is kept, so an error names where it is.
//
//   JsonTreeBuilder builder;
//   nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, true);
//   if (builder.failure()) … builder.failure()->what, builder.Path() …
//   nlohmann::json value = builder.Take();
class JsonTreeBuilder {
 public:
  // Why a parse stopped.
  struct Failure {
    enum class Kind { Syntax, NumberOutOfRange, TooDeep };
    Kind kind;
    std::size_t byte = 0;  // offset of the fault in the input (syntax errors)
    std::string text;      // the parser's words, or the number as written
  };

  // Containers a value of a file may sit in: what scene, template, input,
  // preference and record files are allowed.
  static constexpr int kFileDepth = 64;

  // maxDepth [Limit: >= 1]: containers a value may sit in.
  explicit JsonTreeBuilder(int maxDepth = kFileDepth) : _maxDepth(maxDepth) {}

  // The SAX interface (nlohmann::json_sax).
  bool null() { return Value(nullptr); }
  bool boolean(bool value) { return Value(value); }
  bool number_integer(std::int64_t value) { return Value(value); }
  bool number_unsigned(std::uint64_t value) { return Value(value); }
  bool number_float(double value, const std::string& /*text*/) { return Value(value); }
  bool string(std::string& value) { return Value(std::move(value)); }
  bool binary(nlohmann::json::binary_t& value) { return Value(std::move(value)); }
  bool start_object(std::size_t size);
  bool key(std::string& key);
  bool end_object() { return End(); }
  bool start_array(std::size_t size);
  bool end_array() { return End(); }
  bool parse_error(std::size_t byte, const std::string& token, const nlohmann::detail::exception& error);

  // Set when the parse stopped on a fault.
  const std::optional<Failure>& failure() const { return _failure; }
  // The JSON path of the value being read when the parse stopped ("" at the top).
  std::string Path() const;
  // The value built; once, after a parse without failure.
  nlohmann::json Take() { return std::move(_root); }

 private:
  struct Level {
    nlohmann::json* container;  // the open object or array, inside the value built
    std::string key;            // in an object: key of the value being read
  };

  // Places a value where the parse is; returns where it went.
  nlohmann::json* Place(nlohmann::json value);
  bool Value(nlohmann::json value);
  bool Start(nlohmann::json container);
  bool End();

  int _maxDepth;
  nlohmann::json _root;
  std::vector<Level> _levels;
  std::optional<Failure> _failure;
};

}  // namespace Platform
