/*
 * Resolves the two parts of a bound call for the SceneEvent codec: the method name to a component
 * and method, then the JSON argument to the type that method takes.
 */
#include "platform/scene/SceneEvent.h"


namespace Platform {

namespace detail {

std::pair<Component*, const MethodInfo*> FindBindableMethod(GameObject& object, const std::string& name) {
  for (Component* component : object.GetComponents<Component>()) {
    // Looks up the component's runtime type; unregistered types are skipped. If several components
    // have the method, the first in GetComponents order wins.
    const ComponentTypeInfo* type = ComponentRegistry::Instance().Find(std::type_index(typeid(*component)));
    if (!type) continue;
    if (const MethodInfo* method = type->FindMethod(name)) return {component, method};
  }
  return {nullptr, nullptr};
}

// The method's parameter kind selects the type, not the JSON value: 2 is read as std::int32_t for
// Int but as float for Float.
void ReadCallArgument(const nlohmann::json& value, ArgumentKind kind, CallArgument& out, ReadContext& context) {
  switch (kind) {
    case ArgumentKind::None:
      out = std::monostate{};
      return;
    case ArgumentKind::Bool: {
      bool flag = false;
      ReadField(value, flag, context);
      out = flag;
      return;
    }
    case ArgumentKind::Int: {
      std::int32_t number = 0;
      ReadField(value, number, context);
      out = number;
      return;
    }
    case ArgumentKind::Float: {
      float number = 0.0f;
      ReadField(value, number, context);
      out = number;
      return;
    }
    case ArgumentKind::Text: {
      std::string text;
      ReadField(value, text, context);
      out = std::move(text);
      return;
    }
  }
}

}  // namespace detail
}  // namespace Platform
