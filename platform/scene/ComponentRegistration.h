#pragma once
// Registers a component type with the scene loader. In the type's .cpp:
//
//   namespace { const Platform::ComponentRegistration<WarehousePlace> registration("WarehousePlace"); }
//
// with an optional static `void Describe(Platform::ComponentFields<WarehousePlace>&)`
// on the type listing the fields it declares (base fields stay on the base):
//
//   fields.Field("maxWidth", &WarehousePlace::maxWidth)
//         .Field("resourceWarehousePoints", &WarehousePlace::resourceWarehousePoints)
//         .Required("set it to the id of the object whose children mark the item slots")
//         .Inject("_audioManager", &WarehousePlace::_audioManager)
//         .Method("ToggleMusic", &SettingsUI::ToggleMusic)  // bindable from screen controls
//         .Check([](const WarehousePlace& place) -> std::optional<Platform::SceneProblem> { … });
//
// A scene that leaves a required field unset, or fails a check, still loads;
// the loader logs one line per problem with the fix (--check-scene lists them).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/core/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldCodec.h"

namespace Platform {

template <class T>
class ComponentFields {
 public:
  // A field set from scene files.
  template <class M>
  ComponentFields& Field(std::string name, M T::*member) {
    FieldInfo info;
    info.name = std::move(name);
    info.read = [member](Component& component, const nlohmann::json& value, ReadContext& context) {
      FieldCodec<M>::Read(value, static_cast<T&>(component).*member, context);
    };
    info.schema = [] { return FieldCodec<M>::Schema(); };
    info.write = [member](const Component& component) {
      return FieldCodec<M>::Write(static_cast<const T&>(component).*member);
    };
    _fields.push_back(std::move(info));
    return *this;
  }
  // The field just added must be set (not null) for the component to work; fix says how.
  ComponentFields& Required(std::string fix) {
    _fields.back().requiredFix = std::move(fix);
    return *this;
  }
  // A condition on the read fields (or the object) that a working scene meets.
  ComponentFields& Check(std::function<std::optional<SceneProblem>(const T&)> check) {
    _checks.push_back([check = std::move(check)](const Component& component) {
      return check(static_cast<const T&>(component));
    });
    return *this;
  }
  // A field filled by the containers with the service of exactly type S.
  template <class S>
  ComponentFields& Inject(std::string name, Ref<S> T::*member) {
    FieldInfo info;
    info.name = std::move(name);
    info.injected = true;
    info.serviceType = typeid(S);
    info.inject = [member](Component& component, Component& service) {
      static_cast<T&>(component).*member = Ref<S>(dynamic_cast<S*>(&service));
    };
    _fields.push_back(std::move(info));
    return *this;
  }
  // A method that scene files may bind to a control's event (SceneEvent):
  // void(), or void(A) with A one of bool, int32_t, float, std::string.
  ComponentFields& Method(std::string name, void (T::*method)()) {
    _methods.push_back({std::move(name), ArgumentKind::None,
                        [method](Component& component, const CallArgument&) { (static_cast<T&>(component).*method)(); }});
    return *this;
  }
  template <class A>
  ComponentFields& Method(std::string name, void (T::*method)(A)) {
    using Value = std::remove_cvref_t<A>;
    _methods.push_back({std::move(name), KindOf<Value>(), [method](Component& component, const CallArgument& argument) {
                          (static_cast<T&>(component).*method)(std::get<Value>(argument));
                        }});
    return *this;
  }
  std::vector<FieldInfo> Take() { return std::move(_fields); }
  std::vector<MethodInfo> TakeMethods() { return std::move(_methods); }
  std::vector<std::function<std::optional<SceneProblem>(const Component&)>> TakeChecks() { return std::move(_checks); }

 private:
  std::vector<FieldInfo> _fields;
  std::vector<MethodInfo> _methods;
  std::vector<std::function<std::optional<SceneProblem>(const Component&)>> _checks;
};

template <class T>
concept DescribesFields = requires(ComponentFields<T>& fields) { T::Describe(fields); };

template <class T, class Base = Component>
class ComponentRegistration {
  static_assert(std::is_base_of_v<Component, T>, "only components are registered");
  static_assert(std::is_base_of_v<Base, T>, "Base must be a base of T");

 public:
  explicit ComponentRegistration(std::string name, int executionOrder = 0) {
    ComponentTypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    if constexpr (!std::is_same_v<Base, Component>) info.baseType = std::type_index(typeid(Base));
    info.executionOrder = executionOrder;
    info.callbacks = FrameCallbacksOf<T>();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    if constexpr (DescribesFields<T>) {
      ComponentFields<T> fields;
      T::Describe(fields);
      info.fields = fields.Take();
      info.methods = fields.TakeMethods();
      info.checks = fields.TakeChecks();
    }
    ComponentRegistry::Instance().Add(std::move(info));
  }
};

}  // namespace Platform
