#include "platform/ui/ListLayout.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"

namespace Platform {

namespace {

const ComponentRegistration<ListLayout> registration("ListLayout");

// The anchor of a screen element, or nullptr for components that are not drawn on the screen.
Vector2* ScreenAnchor(Component& component) {
  if (auto* label = dynamic_cast<TextLabel*>(&component)) {
    return label->space == TextLabel::Space::Screen ? &label->anchor : nullptr;
  }
  if (auto* image = dynamic_cast<Image*>(&component)) return image->space == Image::Space::Screen ? &image->anchor : nullptr;
  if (auto* button = dynamic_cast<Button*>(&component)) return &button->anchor;
  if (auto* toggle = dynamic_cast<Toggle*>(&component)) return &toggle->anchor;
  if (auto* slider = dynamic_cast<Slider*>(&component)) return &slider->anchor;
  return nullptr;
}

void CollectElements(GameObject& object, std::vector<Component*>& out) {
  for (const auto& component : object.components()) out.push_back(component.get());
  for (Transform* child : object.transform().children()) CollectElements(child->gameObject(), out);
}

}  // namespace

void ListLayout::Describe(ComponentFields<ListLayout>& fields) { fields.Field("spacing", &ListLayout::spacing); }

void ListLayout::LateUpdate() { Layout(); }

void ListLayout::Layout() {
  std::unordered_map<const Component*, Placed> placed;
  int slot = 0;
  for (Transform* child : transform().children()) {
    GameObject& entry = child->gameObject();
    if (!entry.activeSelf()) continue;
    std::vector<Component*> elements;
    CollectElements(entry, elements);
    for (Component* element : elements) {
      Vector2* anchor = ScreenAnchor(*element);
      if (!anchor) continue;
      const auto known = _placed.find(element);
      // An element seen before keeps its template anchor; a freed one's address may come back as a new element.
      const bool same = known != _placed.end() && known->second.element.Get() == element;
      const Vector2 templateAnchor = same ? known->second.templateAnchor : *anchor;
      *anchor = templateAnchor + spacing * static_cast<float>(slot);
      placed.emplace(element, Placed{Ref<Component>(element), templateAnchor});
    }
    ++slot;
  }
  // Entries hidden this frame keep their template anchors for when they show again.
  for (auto& [element, entry] : _placed) {
    if (!placed.contains(element) && entry.element.Get()) placed.emplace(element, entry);
  }
  _placed = std::move(placed);
}

}  // namespace Platform
