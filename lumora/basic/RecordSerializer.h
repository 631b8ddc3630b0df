#pragma once
// The binary form of the library's record files: CBOR (nlohmann-json) of a
// document that names the record type and its members:
//
//   { "format": "lumora.records", "version": 1, "type": "TreasureSaveData",
//     "array": true, "data": [ { "id": 1, "claimed": true }, … ] }
//
// A record type names itself and lists its members once:
//
//   struct TreasureSaveData {
//     static constexpr std::string_view RecordTypeName = "TreasureSaveData";
//     std::int32_t id = 0;
//     bool claimed = false;
//     static void DescribeMembers(RecordMembers<TreasureSaveData>& members) {
//       members.Member("id", &TreasureSaveData::id).Member("claimed", &TreasureSaveData::claimed);
//     }
//   };
//
// Members are 32-bit integers, floats, bools, texts, enumerations (by code),
// lists of these, and optional values (absent from the file when empty).
// Members of a base record are listed with the base's pointers. A member the
// file lacks (unless optional) or holds with the wrong kind of value makes the
// file damaged; members the type no longer has are ignored.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Lumora::Basic {

// A record file that cannot be decoded; the message says where.
class RecordFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class V>
struct RecordValue;

template <>
struct RecordValue<std::int32_t> {
  static nlohmann::json Write(std::int32_t value) { return value; }
  static void Read(const nlohmann::json& in, std::int32_t& out, const std::string& where) {
    if (!in.is_number_integer()) throw RecordFormatError(where + ": expected a whole number");
    const auto number = in.get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
      throw RecordFormatError(where + ": number does not fit 32 bits");
    }
    out = static_cast<std::int32_t>(number);
  }
};

template <>
struct RecordValue<float> {
  static nlohmann::json Write(float value) { return value; }
  static void Read(const nlohmann::json& in, float& out, const std::string& where) {
    if (!in.is_number()) throw RecordFormatError(where + ": expected a number");
    out = in.get<float>();
  }
};

template <>
struct RecordValue<bool> {
  static nlohmann::json Write(bool value) { return value; }
  static void Read(const nlohmann::json& in, bool& out, const std::string& where) {
    if (!in.is_boolean()) throw RecordFormatError(where + ": expected true or false");
    out = in.get<bool>();
  }
};

template <>
struct RecordValue<std::string> {
  static nlohmann::json Write(const std::string& value) { return value; }
  static void Read(const nlohmann::json& in, std::string& out, const std::string& where) {
    if (!in.is_string()) throw RecordFormatError(where + ": expected text");
    out = in.get<std::string>();
  }
};

template <class E>
  requires std::is_enum_v<E>
struct RecordValue<E> {
  using Code = std::underlying_type_t<E>;
  static nlohmann::json Write(E value) { return static_cast<std::int64_t>(value); }
  static void Read(const nlohmann::json& in, E& out, const std::string& where) {
    if (!in.is_number_integer()) throw RecordFormatError(where + ": expected the code of a value");
    out = static_cast<E>(in.get<Code>());
  }
};

template <class V>
struct RecordValue<std::vector<V>> {
  static nlohmann::json Write(const std::vector<V>& values) {
    nlohmann::json list = nlohmann::json::array();
    for (const V& value : values) list.push_back(RecordValue<V>::Write(value));
    return list;
  }
  static void Read(const nlohmann::json& in, std::vector<V>& out, const std::string& where) {
    if (!in.is_array()) throw RecordFormatError(where + ": expected a list");
    out.assign(in.size(), V{});
    for (std::size_t i = 0; i < in.size(); ++i) RecordValue<V>::Read(in[i], out[i], where + "[" + std::to_string(i) + "]");
  }
};

// The members of a record type T, by name, in declaration order.
template <class T>
class RecordMembers {
 public:
  template <class M, class Owner>
    requires std::is_base_of_v<Owner, T>
  RecordMembers& Member(std::string name, M Owner::*member) {
    Entry entry;
    entry.name = std::move(name);
    entry.write = [member](const T& record, nlohmann::json& out, const std::string& key) {
      const M& value = static_cast<const Owner&>(record).*member;
      if constexpr (IsOptional<M>::value) {
        if (value) out[key] = RecordValue<typename M::value_type>::Write(*value);
      } else {
        out[key] = RecordValue<M>::Write(value);
      }
    };
    entry.read = [member](const nlohmann::json& in, T& record, const std::string& key, const std::string& where) {
      M& value = static_cast<Owner&>(record).*member;
      const auto found = in.find(key);
      if constexpr (IsOptional<M>::value) {
        value.reset();
        if (found == in.end()) return;
        typename M::value_type item{};
        RecordValue<typename M::value_type>::Read(*found, item, where);
        value = std::move(item);
      } else {
        if (found == in.end()) throw RecordFormatError(where + ": missing");
        RecordValue<M>::Read(*found, value, where);
      }
    };
    _entries.push_back(std::move(entry));
    return *this;
  }

  nlohmann::json Write(const T& record) const {
    nlohmann::json out = nlohmann::json::object();
    for (const Entry& entry : _entries) entry.write(record, out, entry.name);
    return out;
  }
  // where names the record in messages ("record 3").
  void Read(const nlohmann::json& in, T& record, const std::string& where) const {
    if (!in.is_object()) throw RecordFormatError(where + ": expected a record of members");
    for (const Entry& entry : _entries) entry.read(in, record, entry.name, where + " member \"" + entry.name + "\"");
  }

 private:
  template <class V>
  struct IsOptional : std::false_type {};
  template <class V>
  struct IsOptional<std::optional<V>> : std::true_type {};

  struct Entry {
    std::string name;
    std::function<void(const T&, nlohmann::json&, const std::string&)> write;
    std::function<void(const nlohmann::json&, T&, const std::string&, const std::string&)> read;
  };
  std::vector<Entry> _entries;
};

template <class T>
concept SerializableRecord = std::is_default_constructible_v<T> && requires(RecordMembers<T>& members) {
  { T::RecordTypeName } -> std::convertible_to<std::string_view>;
  T::DescribeMembers(members);
};

// The bytes of an array file, built record by record: each record is
// encoded once, when it is appended, so a file that grows and is written
// again and again (a recording) costs a copy per write, not a new encoding.
template <SerializableRecord T>
class RecordArrayBuilder {
 public:
  void Append(const T& record);
  std::size_t size() const { return _count; }
  // The whole file: the document of RecordSerializer with every record appended so far.
  std::vector<std::uint8_t> Bytes() const;

 private:
  std::vector<std::uint8_t> _encoded;  // the records' CBOR items, one after the other
  std::size_t _count = 0;
};

// Turns records into the bytes of a record file and back.
class RecordSerializer {
 public:
  template <SerializableRecord T>
  static std::vector<std::uint8_t> SerializeArray(const std::vector<T>& records) {
    RecordArrayBuilder<T> builder;
    for (const T& record : records) builder.Append(record);
    return builder.Bytes();
  }
  template <SerializableRecord T>
  static std::vector<std::uint8_t> SerializeSingle(const T& record) {
    return nlohmann::json::to_cbor(Document(T::RecordTypeName, false, MembersOf<T>().Write(record)));
  }

  // The records of a file of T records; nothing when the file holds records
  // of another type, or a single record. Throws RecordFormatError when the
  // bytes are not a record file or a record is damaged.
  template <SerializableRecord T>
  static std::optional<std::vector<T>> DeserializeArray(const std::vector<std::uint8_t>& bytes) {
    const nlohmann::json document = Parse(bytes);
    if (!Holds(document, T::RecordTypeName, true)) return std::nullopt;
    const nlohmann::json& data = document.at("data");
    if (!data.is_array()) throw RecordFormatError("the record list is not a list");
    const RecordMembers<T> members = MembersOf<T>();
    std::vector<T> records(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) members.Read(data[i], records[i], "record " + std::to_string(i));
    return records;
  }
  // The record of a single-record file of T; nothing for another type or an array.
  template <SerializableRecord T>
  static std::optional<T> DeserializeSingle(const std::vector<std::uint8_t>& bytes) {
    const nlohmann::json document = Parse(bytes);
    if (!Holds(document, T::RecordTypeName, false)) return std::nullopt;
    T record{};
    MembersOf<T>().Read(document.at("data"), record, "the record");
    return record;
  }

 private:
  template <SerializableRecord T>
  friend class RecordArrayBuilder;

  template <class T>
  static RecordMembers<T> MembersOf() {
    RecordMembers<T> members;
    T::DescribeMembers(members);
    return members;
  }
  static nlohmann::json Document(std::string_view type, bool array, nlohmann::json data);
  // An array document around records already encoded one after the other.
  static std::vector<std::uint8_t> ArrayDocument(std::string_view type, std::size_t count,
                                                 const std::vector<std::uint8_t>& encodedRecords);
  // Throws RecordFormatError for bytes that are not a record file.
  static nlohmann::json Parse(const std::vector<std::uint8_t>& bytes);
  // Whether the document holds the type in that shape.
  static bool Holds(const nlohmann::json& document, std::string_view type, bool array);
};

template <SerializableRecord T>
void RecordArrayBuilder<T>::Append(const T& record) {
  // The member table is built once per record type.
  static const RecordMembers<T> members = RecordSerializer::MembersOf<T>();
  nlohmann::json::to_cbor(members.Write(record), _encoded);
  ++_count;
}

template <SerializableRecord T>
std::vector<std::uint8_t> RecordArrayBuilder<T>::Bytes() const {
  return RecordSerializer::ArrayDocument(T::RecordTypeName, _count, _encoded);
}

}  // namespace Lumora::Basic
