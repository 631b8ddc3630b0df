/*
 * Turns JSON values into typed fields, with the reader chosen at compile time from the field's C++
 * type. The FieldCodec specialisations check the shape of the JSON, report a mismatch through
 * context.Fail and write the result to out. Lists, wrapped values and records pass their parts to
 * the codec of the part's type, so nested data is read by recursion, with context.Enter called for
 * each element or key. Code after a Fail counts on control not coming back: the enum reader, for
 * one, dereferences its lookup result right afterwards.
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

#include <cctype>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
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

// A declaration is enough here, since the codec below only handles shared pointers to it.
class Template;

// Left undefined on purpose of selection: a field type that matches no specialisation below stops
// the build instead of being read wrongly.
template <class T>
struct FieldCodec;

// Fields of a plain record (a value type inside a component).
template <class T>
class RecordFields {
 public:
  using Reader = std::function<void(T&, const nlohmann::json&, ReadContext&)>;

  // Stores a reader that remembers the member pointer and hides the member's type, so fields of
  // different types fit in one list. Returns the object itself so that calls can be chained.
  template <class M>
  RecordFields& Field(std::string name, M T::*member) {
    _fields.emplace_back(std::move(name),
                         [member](T& record, const nlohmann::json& value, ReadContext& context) {
                           FieldCodec<M>::Read(value, record.*member, context);
                         });
    return *this;
  }
  const std::vector<std::pair<std::string, Reader>>& fields() const { return _fields; }

 private:
  std::vector<std::pair<std::string, Reader>> _fields;
};

// A type qualifies by a static Describe that accepts RecordFields<T>&. This is separate from the
// free function Describe used below, which turns a JSON value into text for messages.
template <class T>
concept Record = std::is_class_v<T> && requires(RecordFields<T>& fields) { T::Describe(fields); };

// Lets a caller leave out the type, which is deduced from out.
template <class T>
void ReadField(const nlohmann::json& value, T& out, ReadContext& context) {
  FieldCodec<T>::Read(value, out, context);
}

template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& value, bool& out, ReadContext& context) {
    if (!value.is_boolean()) context.Fail("expected true or false, got " + Describe(value));
    out = value.get<bool>();
  }
};

// A whole JSON number as a signed 64-bit value, or nothing when it is not
// whole or is an unsigned one above the signed range (which get<int64_t>
// would wrap to a negative number).
inline std::optional<std::int64_t> WholeNumber(const nlohmann::json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  // The library also counts unsigned numbers as integers, so they need this test of their own:
  // 9223372036854775807 passes and 9223372036854775808 gives nothing.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return std::nullopt;
  }
  return value.get<std::int64_t>();
}

template <>
struct FieldCodec<std::int32_t> {
  static void Read(const nlohmann::json& value, std::int32_t& out, ReadContext& context) {
    if (!value.is_number_integer()) context.Fail("expected a whole number, got " + Describe(value));
    // Goes through 64 bits so that the range can be tested before narrowing: 3000000000 is read
    // intact, found to be above 2147483647 and refused. A number written as 1.0 is already turned
    // away above, being stored as a decimal.
    const std::optional<std::int64_t> number = WholeNumber(value);
    if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::int32_t>::max()) {
      context.Fail("number " + Describe(value) + " does not fit 32 bits");
    }
    out = static_cast<std::int32_t>(*number);
  }
};

template <>
struct FieldCodec<float> {
  static void Read(const nlohmann::json& value, float& out, ReadContext& context) {
    if (!value.is_number()) context.Fail("expected a number, got " + Describe(value));
    out = value.get<float>();
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& value, std::string& out, ReadContext& context) {
    if (!value.is_string()) context.Fail("expected text, got " + Describe(value));
    out = value.get<std::string>();
  }
};

namespace detail {
// Demands exactly N numbers, so [1, 2] is refused for a Vector3 and not padded. Callers pass a
// local array and assign their target afterwards, so the target is written only once all numbers
// have been read.
template <int N>
void ReadFloats(const nlohmann::json& value, float (&out)[N], ReadContext& context, const char* what) {
  if (!value.is_array() || value.size() != N) context.Fail(std::string("expected ") + what + ", got " + Describe(value));
  for (int i = 0; i < N; ++i) {
    // Named so that it lives until the end of the iteration and covers both the check and the
    // read.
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
};

template <>
struct FieldCodec<Vector3> {
  static void Read(const nlohmann::json& value, Vector3& out, ReadContext& context) {
    float v[3];
    detail::ReadFloats<3>(value, v, context, "[x, y, z]");
    out = {v[0], v[1], v[2]};
  }
};

template <>
struct FieldCodec<Quaternion> {
  // Takes three angles only; an array of four quaternion components fails the length check.
  static void Read(const nlohmann::json& value, Quaternion& out, ReadContext& context) {
    float v[3];
    detail::ReadFloats<3>(value, v, context, "Euler degrees [x, y, z]");
    out = Math::Euler(Vector3{v[0], v[1], v[2]});
  }
};

template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& value, Color& out, ReadContext& context);
};

template <NamedEnum E>
struct FieldCodec<E> {
  // A string is matched exactly against the table's names, a whole number against its codes.
  // Either way only values listed in EnumTable are accepted, and the first matching entry wins.
  static void Read(const nlohmann::json& value, E& out, ReadContext& context) {
    if (value.is_string()) {
      const auto named = EnumFromName<E>(value.get<std::string>());
      if (!named) context.Fail("unknown value " + Describe(value) + Allowed(value.get<std::string>()));
      out = *named;
      return;
    }
    if (value.is_number_integer()) {
      // A number too large for 64 signed bits gives no code, matches no entry and ends in the same
      // failure as an unlisted one.
      const std::optional<std::int64_t> code = WholeNumber(value);
      for (const auto& entry : EnumTable<E>::entries) {
        if (code && static_cast<std::int64_t>(entry.value) == *code) {
          out = entry.value;
          return;
        }
      }
      context.Fail("unknown value " + Describe(value));
    }
    context.Fail("expected a name or a code, got " + Describe(value) + Allowed({}));
  }

 private:
  // "; did you mean "M"?" for a name that differs in case only, then every name.
  static std::string Allowed(std::string_view given) {
    // The cast to unsigned char is required: std::tolower is undefined for negative char values
    // other than EOF.
    const auto lower = [](std::string_view text) {
      std::string result(text);
      for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return result;
    };
    std::string text;
    for (const auto& entry : EnumTable<E>::entries) {
      // For "floursack" against an entry "FlourSack" this suggests "FlourSack". The empty text
      // passed for a value that is neither string nor whole number skips the suggestion and leaves
      // just the list.
      if (!given.empty() && lower(entry.name) == lower(given)) text = "; did you mean \"" + std::string(entry.name) + "\"?";
    }
    text += " (one of:";
    for (const auto& entry : EnumTable<E>::entries) text += " " + std::string(entry.name);
    return text + ")";
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  // JSON null clears the reference. Otherwise the id is resolved to an object first, and the
  // field's type decides what is taken from it; the if constexpr branches keep GetComponent from
  // being instantiated for GameObject or Transform.
  static void Read(const nlohmann::json& value, Ref<T>& out, ReadContext& context) {
    if (value.is_null()) {
      out = nullptr;
      return;
    }
    if (!value.is_string()) context.Fail("expected the id of an object, got " + Describe(value));
    const std::string id = value.get<std::string>();
    GameObject& object = context.ResolveObject(id);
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
};

template <>
struct FieldCodec<std::shared_ptr<const Template>> {
  // JSON null means no template; a string is handed to the context, which supplies the shared
  // template.
  static void Read(const nlohmann::json& value, std::shared_ptr<const Template>& out, ReadContext& context) {
    if (value.is_null()) {
      out = nullptr;
      return;
    }
    if (!value.is_string()) context.Fail("expected a template file path, got " + Describe(value));
    out = context.LoadTemplate(value.get<std::string>());
  }
};

// A field that wraps its value and reacts to assignment (a collider's
// settings): read as the value, then assigned once.
template <class T>
concept WrappedValue = requires(T& field, const typename T::value_type& value) {
  { field.value() } -> std::convertible_to<const typename T::value_type&>;
  // Assignment from the plain value is part of the test, because the codec below stores its result
  // that way.
  field = value;
} && !std::is_same_v<T, std::vector<typename T::value_type>>;

template <WrappedValue T>
struct FieldCodec<T> {
  static void Read(const nlohmann::json& value, T& out, ReadContext& context) {
    // Starts from the current value, so a record that names only some of its fields keeps the
    // others. Working on a copy also means the wrapper sees a single assignment, made after the
    // whole value has been read.
    typename T::value_type read = out.value();
    FieldCodec<typename T::value_type>::Read(value, read, context);
    out = read;
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& value, std::vector<T>& out, ReadContext& context) {
    if (!value.is_array()) context.Fail("expected a list, got " + Describe(value));
    // Elements start from their defaults, not from the list's earlier contents, and the finished
    // list replaces the old one as a whole. An empty array therefore empties the field.
    std::vector<T> items(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      const auto scope = context.Enter(i);
      FieldCodec<T>::Read(value[i], items[i], context);
    }
    out = std::move(items);
  }
};

template <Record T>
struct FieldCodec<T> {
  // Works in place, driven by the keys present in the JSON: a field that is not mentioned keeps
  // its value, and an unknown key is an error, which catches misspelt names. Fields read before a
  // failure have already been written.
  static void Read(const nlohmann::json& value, T& out, ReadContext& context) {
    if (!value.is_object()) context.Fail("expected an object of fields, got " + Describe(value));
    // The table is built anew for each record read, so Describe should do no more than list
    // fields.
    RecordFields<T> fields;
    T::Describe(fields);
    for (const auto& [key, item] : value.items()) {
      // Entered before the name is looked up, so an unknown key is also reported from within its
      // own scope.
      const auto scope = context.Enter(key);
      bool known = false;
      for (const auto& [name, reader] : fields.fields()) {
        if (name == key) {
          reader(out, item, context);
          known = true;
          break;
        }
      }
      if (!known) context.Fail("unknown field \"" + key + "\"");
    }
  }
};

}  // namespace Platform
