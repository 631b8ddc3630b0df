/*
 * Converts component and record fields between JSON and C++ values, with the conversion picked at
 * compile time from the field's type. Each FieldCodec specialisation offers the same three static
 * functions, so lists, records and wrapped values handle their contents by calling the codec of
 * the inner type. A ReadContext passes through the whole read: it is told which element or key is
 * being entered, finds objects, loads templates and receives failures. The code after a call to
 * its Fail counts on that call not returning, for instance where it dereferences an optional.
 */
#pragma once
// How scene files spell field values:
//   bool, whole and decimal numbers as JSON scalars; text as a string;
//   Vector2/Vector3 as [x, y(, z)]; rotations as Euler degrees [x, y, z];
//   colours as [r, g, b(, a)] in 0 … 1 or "#rrggbb(aa)";
//   enumerations by name ("FlourSack") or by code (0);
//   references as the id of an object of the same file (or null): the object,
//   its transform, or its first component of the field's type;
//   templates as a file path relative to the referencing file;
//   lists as arrays; records as objects of their own fields.
//
// Each codec also describes its type (Schema, for --list-components and the
// scene format's page) and writes a value back (Write, for the defaults).

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/scene/EnumTable.h"
#include "platform/scene/ReadContext.h"

namespace Platform {

// A declaration is enough here, since templates are only handled through a shared_ptr.
class Template;

// Left undefined on purpose of the specialisations below: using a field whose type has no codec
// stops the build instead of failing at load time.
template <class T>
struct FieldCodec;

// The scene-file name of a registered component type, else a readable C++ name.
std::string ReferenceTargetName(std::type_index type);
// The scene-file names of the registered component types that play a role
// (an interface a reference field names), joined by " or ".
std::string RoleTargetNames(const std::function<bool(const Component&)>& plays);

// Fields of a plain record (a value type inside a component).
template <class T>
class RecordFields {
 public:
  // One field with its C++ type erased: the functions capture the member pointer, so fields of
  // different types fit in one vector and are used through the record alone.
  struct Entry {
    std::string name;
    std::function<void(T&, const nlohmann::json&, ReadContext&)> read;
    std::function<nlohmann::json()> schema;
    std::function<nlohmann::json(const T&)> write;
  };

  // Captures only the member pointer, not a record, so one table serves any record of type T.
  // Returning the table lets Describe chain its calls, and the entries keep the order of those
  // calls.
  template <class M>
  RecordFields& Field(std::string name, M T::*member) {
    _fields.push_back({std::move(name),
                       [member](T& record, const nlohmann::json& value, ReadContext& context) {
                         FieldCodec<M>::Read(value, record.*member, context);
                       },
                       [] { return FieldCodec<M>::Schema(); },
                       [member](const T& record) { return FieldCodec<M>::Write(record.*member); }});
    return *this;
  }
  const std::vector<Entry>& fields() const { return _fields; }

 private:
  std::vector<Entry> _fields;
};

// Matches a class whose static Describe accepts a RecordFields table, which is what selects the
// record codec further down.
template <class T>
concept Record = std::is_class_v<T> && requires(RecordFields<T>& fields) { T::Describe(fields); };

// Lets a caller read into a variable without spelling out its type, which is deduced from out.
template <class T>
void ReadField(const nlohmann::json& value, T& out, ReadContext& context) {
  FieldCodec<T>::Read(value, out, context);
}

// A float as the shortest decimal that reads back as it (0.3, not 0.30000001192092896).
inline double FloatValue(float value) {
  // The shortest form of a float takes far fewer than 32 characters, so there is room for the
  // terminator, which to_chars does not write and strtod needs. For 0.3f the text is "0.3", and
  // strtod turns that into the double nearest 0.3.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& value, bool& out, ReadContext& context) {
    // Tested before the get, which on another JSON type would throw the library's own exception
    // instead of reporting through the context.
    if (!value.is_boolean()) context.Fail("expected true or false, got " + Describe(value));
    out = value.get<bool>();
  }
  static nlohmann::json Schema() { return {{"type", "bool"}}; }
  static nlohmann::json Write(bool value) { return value; }
};

// A whole JSON number as a signed 64-bit value, or nothing when it is not
// whole or is an unsigned one above the signed range (which get<int64_t>
// would wrap to a negative number).
inline std::optional<std::int64_t> WholeNumber(const nlohmann::json& value) {
  // True for signed and unsigned integers alike, but not for 3.0, which the parser stores as a
  // floating-point number.
  if (!value.is_number_integer()) return std::nullopt;
  // The parser stores non-negative integers as unsigned. 9223372036854775807 still passes, while
  // 9223372036854775808 is one too large and yields nothing.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return std::nullopt;
  }
  return value.get<std::int64_t>();
}

template <>
struct FieldCodec<std::int32_t> {
  static void Read(const nlohmann::json& value, std::int32_t& out, ReadContext& context) {
    // Two separate messages: 2.5 is rejected here as not whole, while 3000000000 is whole and is
    // rejected below for its size.
    if (!value.is_number_integer()) context.Fail("expected a whole number, got " + Describe(value));
    const std::optional<std::int64_t> number = WholeNumber(value);
    // The empty case must be tested first, since the comparisons dereference the optional. It
    // covers integers too large even for 64 signed bits.
    if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::int32_t>::max()) {
      context.Fail("number " + Describe(value) + " does not fit 32 bits");
    }
    out = static_cast<std::int32_t>(*number);
  }
  static nlohmann::json Schema() { return {{"type", "int"}}; }
  static nlohmann::json Write(std::int32_t value) { return value; }
};

template <>
struct FieldCodec<float> {
  static void Read(const nlohmann::json& value, float& out, ReadContext& context) {
    // Whole numbers pass as well, so 3 in a file reads as 3.0f.
    if (!value.is_number()) context.Fail("expected a number, got " + Describe(value));
    out = value.get<float>();
  }
  static nlohmann::json Schema() { return {{"type", "float"}}; }
  static nlohmann::json Write(float value) { return FloatValue(value); }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& value, std::string& out, ReadContext& context) {
    if (!value.is_string()) context.Fail("expected text, got " + Describe(value));
    out = value.get<std::string>();
  }
  static nlohmann::json Schema() { return {{"type", "text"}}; }
  static nlohmann::json Write(const std::string& value) { return value; }
};

namespace detail {
// Reads exactly N numbers into a plain array; a longer or shorter list is refused, not cut or
// padded. The what text is the expected shape as shown in the message. Callers pass a local array
// and build their value from it only once all N are in.
template <int N>
void ReadFloats(const nlohmann::json& value, float (&out)[N], ReadContext& context, const char* what) {
  if (!value.is_array() || value.size() != N) context.Fail(std::string("expected ") + what + ", got " + Describe(value));
  for (int i = 0; i < N; ++i) {
    // Holds the index as the current position until the end of this pass, so a failure on the
    // element is raised while the context is inside it.
    const auto scope = context.Enter(static_cast<std::size_t>(i));
    if (!value[static_cast<std::size_t>(i)].is_number()) context.Fail("expected a number, got " + Describe(value[static_cast<std::size_t>(i)]));
    out[i] = value[static_cast<std::size_t>(i)].get<float>();
  }
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
  static void Read(const nlohmann::json& value, Vector2& out, ReadContext& context) {
    float v[2];
    detail::ReadFloats<2>(value, v, context, "[x, y]");
    out = {v[0], v[1]};
  }
  static nlohmann::json Schema() { return {{"type", "vector2"}}; }
  // Neither element is a key and value pair, so the braces build a JSON array: [x, y].
  static nlohmann::json Write(Vector2 value) { return {FloatValue(value.x), FloatValue(value.y)}; }
};

template <>
struct FieldCodec<Vector3> {
  static void Read(const nlohmann::json& value, Vector3& out, ReadContext& context) {
    float v[3];
    detail::ReadFloats<3>(value, v, context, "[x, y, z]");
    out = {v[0], v[1], v[2]};
  }
  static nlohmann::json Schema() { return {{"type", "vector3"}}; }
  static nlohmann::json Write(Vector3 value) { return {FloatValue(value.x), FloatValue(value.y), FloatValue(value.z)}; }
};

template <>
struct FieldCodec<Quaternion> {
  static void Read(const nlohmann::json& value, Quaternion& out, ReadContext& context) {
    float v[3];
    detail::ReadFloats<3>(value, v, context, "Euler degrees [x, y, z]");
    // The file's angles are not kept, only the resulting quaternion. Write derives angles from it
    // again, and they need not be the ones in the file, since several sets of angles describe the
    // same rotation.
    out = Math::Euler(Vector3{v[0], v[1], v[2]});
  }
  static nlohmann::json Schema() { return {{"type", "rotation"}}; }
  static nlohmann::json Write(Quaternion value) {
    const Vector3 degrees = Math::EulerAngles(value);
    return {FloatValue(degrees.x), FloatValue(degrees.y), FloatValue(degrees.z)};
  }
};

template <>
struct FieldCodec<Color> {
  // Only declared here, so its body is not part of each source file that includes the codecs.
  static void Read(const nlohmann::json& value, Color& out, ReadContext& context);
  static nlohmann::json Schema() { return {{"type", "color"}}; }
  static nlohmann::json Write(Color value) { return {FloatValue(value.r), FloatValue(value.g), FloatValue(value.b), FloatValue(value.a)}; }
};

template <NamedEnum E>
struct FieldCodec<E> {
  static void Read(const nlohmann::json& value, E& out, ReadContext& context) {
    if (value.is_string()) {
      // The comparison is exact, including case; a near miss only earns the hint that Allowed adds
      // to the message.
      const auto named = EnumFromName<E>(value.get<std::string>());
      if (!named) context.Fail("unknown value " + Describe(value) + Allowed(value.get<std::string>()));
      out = *named;
      return;
    }
    if (value.is_number_integer()) {
      // Only codes listed in the table are accepted, never a bare cast. A number beyond the signed
      // 64-bit range gives an empty code, matches no entry and ends in the failure below.
      const std::optional<std::int64_t> code = WholeNumber(value);
      for (const auto& entry : EnumTable<E>::entries) {
        if (code && static_cast<std::int64_t>(entry.value) == *code) {
          out = entry.value;
          return;
        }
      }
      context.Fail("unknown value " + Describe(value));
    }
    // An empty name makes Allowed skip the hint and list the names only.
    context.Fail("expected a name or a code, got " + Describe(value) + Allowed({}));
  }
  static nlohmann::json Schema() {
    nlohmann::json values = nlohmann::json::array();
    for (const auto& entry : EnumTable<E>::entries) values.push_back(entry.name);
    return {{"type", "enum"}, {"values", std::move(values)}};
  }
  static nlohmann::json Write(E value) {
    const std::string_view name = EnumName(value);
    // A value missing from the table has no name to print, so its number is written.
    if (name.empty()) return static_cast<std::int64_t>(value);
    return name;
  }

 private:
  // "; did you mean "M"?" for a name that differs in case only, then every name.
  static std::string Allowed(std::string_view given) {
    const auto lower = [](std::string_view text) {
      std::string result(text);
      // The cast to unsigned char is needed because tolower is undefined for negative char values.
      for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return result;
    };
    std::string text;
    for (const auto& entry : EnumTable<E>::entries) {
      // For "floursack" and an entry "FlourSack" the text becomes: ; did you mean "FlourSack"?
      // (one of: …). Read calls this only after the exact match failed, so a match here differs in
      // case alone.
      if (!given.empty() && lower(entry.name) == lower(given)) text = "; did you mean \"" + std::string(entry.name) + "\"?";
    }
    text += " (one of:";
    for (const auto& entry : EnumTable<E>::entries) text += " " + std::string(entry.name);
    return text + ")";
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const nlohmann::json& value, Ref<T>& out, ReadContext& context) {
    // An explicit null clears the reference, whatever it held before.
    if (value.is_null()) {
      out = nullptr;
      return;
    }
    if (!value.is_string()) context.Fail("expected the id of an object, got " + Describe(value));
    const std::string id = value.get<std::string>();
    GameObject& object = context.ResolveObject(id);
    // Chosen at compile time: the object and its transform are taken from the object directly, and
    // only other types go through a component search, which can come back null.
    if constexpr (std::is_same_v<T, GameObject>) {
      out = Ref<T>(object);
    } else if constexpr (std::is_same_v<T, Transform>) {
      out = Ref<T>(object.transform());
    } else {
      T* component = object.GetComponent<T>();
      if (!component) context.Fail("object \"" + id + "\" has no component of the field's type");
      out = Ref<T>(component);
    }
  }
  static nlohmann::json Schema() {
    if constexpr (std::is_same_v<T, GameObject>) {
      return {{"type", "reference"}, {"to", "object"}};
    } else if constexpr (std::is_same_v<T, Transform>) {
      return {{"type", "reference"}, {"to", "transform"}};
    } else if constexpr (std::is_base_of_v<Component, T>) {
      return {{"type", "reference"}, {"to", ReferenceTargetName(typeid(T))}};
    } else {
      // T is not a Component here but an interface, so no single type name fits. Each registered
      // type that can be made is tested by casting an instance to T, and the names that pass are
      // joined.
      const auto plays = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
      return {{"type", "reference"}, {"to", RoleTargetNames(plays)}};
    }
  }
  // References are set by files only: a default is always empty.
  static nlohmann::json Write(const Ref<T>&) { return nullptr; }
};

template <>
struct FieldCodec<std::shared_ptr<const Template>> {
  static void Read(const nlohmann::json& value, std::shared_ptr<const Template>& out, ReadContext& context) {
    if (value.is_null()) {
      out = nullptr;
      return;
    }
    if (!value.is_string()) context.Fail("expected a template file path, got " + Describe(value));
    out = context.LoadTemplate(value.get<std::string>());
  }
  static nlohmann::json Schema() { return {{"type", "template"}}; }
  static nlohmann::json Write(const std::shared_ptr<const Template>&) { return nullptr; }
};

// A field that wraps its value and reacts to assignment (a collider's
// settings): read as the value, then assigned once.
template <class T>
concept WrappedValue = requires(T& field, const typename T::value_type& value) {
  { field.value() } -> std::convertible_to<const typename T::value_type&>;
  // Assignment from the plain value must compile too. A type without value_type or value() simply
  // does not match, with no build error.
  field = value;
} && !std::is_same_v<T, std::vector<typename T::value_type>>;

template <WrappedValue T>
struct FieldCodec<T> {
  static void Read(const nlohmann::json& value, T& out, ReadContext& context) {
    // Starts from the current value, not an empty one: if the value is a record, fields the file
    // leaves out keep their present setting. The wrapper itself is assigned once, after the whole
    // value has been read.
    typename T::value_type read = out.value();
    FieldCodec<typename T::value_type>::Read(value, read, context);
    out = read;
  }
  static nlohmann::json Schema() { return FieldCodec<typename T::value_type>::Schema(); }
  static nlohmann::json Write(const T& field) { return FieldCodec<typename T::value_type>::Write(field.value()); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& value, std::vector<T>& out, ReadContext& context) {
    if (!value.is_array()) context.Fail("expected a list, got " + Describe(value));
    // Sized up front, so T must be default constructible, and each item starts from its defaults.
    // The file's list replaces the old one entirely; nothing is merged with previous items.
    std::vector<T> items(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      const auto scope = context.Enter(i);
      FieldCodec<T>::Read(value[i], items[i], context);
    }
    // Moved in only after every item has been read, so out never holds a half-read list.
    out = std::move(items);
  }
  // Nests the item's own description: a list of floats gives {"type": "list", "of": {"type":
  // "float"}}.
  static nlohmann::json Schema() { return {{"type", "list"}, {"of", FieldCodec<T>::Schema()}}; }
  static nlohmann::json Write(const std::vector<T>& items) {
    // Made an array explicitly, so an empty list is written as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    for (const T& item : items) list.push_back(FieldCodec<T>::Write(item));
    return list;
  }
};

template <Record T>
struct FieldCodec<T> {
  static void Read(const nlohmann::json& value, T& out, ReadContext& context) {
    if (!value.is_object()) context.Fail("expected an object of fields, got " + Describe(value));
    RecordFields<T> fields;
    T::Describe(fields);
    // Goes by the keys in the file, so fields it does not mention keep the value already in out.
    // Unlike a list, a record is filled in place.
    for (const auto& [key, item] : value.items()) {
      const auto scope = context.Enter(key);
      bool known = false;
      for (const auto& field : fields.fields()) {
        if (field.name == key) {
          field.read(out, item, context);
          known = true;
          break;
        }
      }
      // A misspelt key is reported instead of being ignored, which would quietly leave the
      // intended field at its old value.
      if (!known) context.Fail("unknown field \"" + key + "\"");
    }
  }
  static nlohmann::json Schema() {
    RecordFields<T> fields;
    T::Describe(fields);
    // Defaults come from a value-initialised record, so T must allow that; they are the member
    // initialisers where the record has them.
    const T defaults{};
    nlohmann::json list = nlohmann::json::array();
    for (const auto& field : fields.fields()) {
      nlohmann::json entry = field.schema();
      entry["name"] = field.name;
      entry["default"] = field.write(defaults);
      list.push_back(std::move(entry));
    }
    return {{"type", "record"}, {"fields", std::move(list)}};
  }
  static nlohmann::json Write(const T& record) {
    RecordFields<T> fields;
    T::Describe(fields);
    nlohmann::json object = nlohmann::json::object();
    // The JSON object orders its keys by name, whereas the list built by Schema keeps the order in
    // which Describe adds the fields.
    for (const auto& field : fields.fields()) object[field.name] = field.write(record);
    return object;
  }
};

}  // namespace Platform
