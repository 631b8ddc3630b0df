#pragma once

#include <exception>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/scene/CallArgument.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldCodec.h"

namespace Platform {

// The event of a screen control (a button's click, a toggle's new state):
// the calls bound in the scene file, then the handlers code subscribed.
//
// In a scene file, a list of calls to methods that their types registered
// with ComponentFields::Method:
//
//   "onValueChanged": [ { "target": "settings", "method": "ToggleMusic" } ],
//   "onClick": [ { "target": "popups", "method": "ShowPopup", "argument": 2 } ]
//
// A call without "argument" passes the event's own value (the toggle's state)
// to a method that takes one. An exception escaping a bound method is logged
// with its object's name and the other calls still run. Calls whose target was
// destroyed are skipped.
template <class... Args>
class SceneEvent {
  static_assert(sizeof...(Args) <= 1, "a scene event passes at most one value");

 public:
  struct Call {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    bool fixedArgument = false;  // argument was given in the file
    CallArgument argument;
  };

  [[nodiscard]] Subscription Subscribe(typename Event<Args...>::Handler handler) {
    return _listeners.Subscribe(std::move(handler));
  }
  void Invoke(Args... args) {
    // Bound calls may change this list (a target destroying the control): walk a copy.
    const std::vector<Call> calls = _calls;
    for (const Call& call : calls) {
      Component* target = call.target.Get();
      if (!target) continue;
      try {
        call.method->call(*target, call.fixedArgument ? call.argument : CallArgument(args...));
      } catch (...) {
        Log::CallbackException(*target, call.method->name, std::current_exception());
      }
    }
    _listeners.Invoke(args...);
  }
  const std::vector<Call>& calls() const { return _calls; }
  void AddCall(Call call) { _calls.push_back(std::move(call)); }
  void ClearCalls() { _calls.clear(); }

 private:
  std::vector<Call> _calls;
  Event<Args...> _listeners;
};

namespace detail {
// The component of object that has a bindable method of that name, and the method.
std::pair<Component*, const MethodInfo*> FindBindableMethod(GameObject& object, const std::string& name);
void ReadCallArgument(const nlohmann::json& value, ArgumentKind kind, CallArgument& out, ReadContext& context);
}  // namespace detail

template <class... Args>
struct FieldCodec<SceneEvent<Args...>> {
  static void Read(const nlohmann::json& value, SceneEvent<Args...>& out, ReadContext& context) {
    if (!value.is_array()) context.Fail("expected a list of calls {\"target\", \"method\", \"argument\"}");
    out.ClearCalls();
    for (std::size_t i = 0; i < value.size(); ++i) {
      const auto scope = context.Enter(i);
      const nlohmann::json& entry = value[i];
      if (!entry.is_object() || !entry.contains("target") || !entry.contains("method")) {
        context.Fail("expected a call {\"target\": object id, \"method\": name}");
      }
      for (const auto& [key, item] : entry.items()) {
        if (key != "target" && key != "method" && key != "argument") {
          const auto keyScope = context.Enter(key);
          context.Fail("unknown key \"" + key + "\" of a call (target, method, argument)");
        }
      }
      typename SceneEvent<Args...>::Call call;
      std::string targetId;
      std::string methodName;
      GameObject* targetObject = nullptr;
      {
        const auto keyScope = context.Enter("target");
        ReadField(entry.at("target"), targetId, context);
        targetObject = &context.ResolveObject(targetId);
      }
      {
        const auto keyScope = context.Enter("method");
        ReadField(entry.at("method"), methodName, context);
        const auto [component, method] = detail::FindBindableMethod(*targetObject, methodName);
        if (!method) context.Fail("object \"" + targetId + "\" has no component with a method \"" + methodName + "\"");
        call.target = Ref<Component>(component);
        call.method = method;
        if (!entry.contains("argument") && method->parameter != ArgumentKind::None) {
          bool passed = false;
          ((passed = KindOf<Args>() == method->parameter), ...);
          if (!passed) {
            context.Fail("method \"" + methodName + "\" takes " + std::string(NameOf(method->parameter)) +
                         ": give it as \"argument\"");
          }
        }
      }
      if (entry.contains("argument")) {
        const auto keyScope = context.Enter("argument");
        if (call.method->parameter == ArgumentKind::None) context.Fail("method \"" + methodName + "\" takes no argument");
        detail::ReadCallArgument(entry.at("argument"), call.method->parameter, call.argument, context);
        call.fixedArgument = true;
      }
      out.AddCall(std::move(call));
    }
  }
  // A list of calls {"target", "method", "argument"} to methods taking nothing or the event's argument.
  static nlohmann::json Schema() {
    nlohmann::json arguments = nlohmann::json::array();
    (arguments.push_back(std::string(NameOf(KindOf<Args>()))), ...);
    return {{"type", "calls"}, {"arguments", std::move(arguments)}};
  }
  static nlohmann::json Write(const SceneEvent<Args...>&) { return nlohmann::json::array(); }
};

}  // namespace Platform
