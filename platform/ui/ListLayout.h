#pragma once

#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace Platform {

// Stacks the entries of a screen list: the k-th active child (k from 0, in
// child order) has its screen labels, images and controls drawn `spacing` × k
// away from the anchors its template gives them. Hidden children leave no gap.
// Laid out when the list shows and every frame after the updates, so entries
// added or hidden during the frame find their place before it is drawn.
class ListLayout : public Component {
 public:
  Vector2 spacing{0.0f, 0.1f};  // [share of the screen] from one entry to the next

  void OnEnable() override { Layout(); }
  void LateUpdate() override;
  // Lays the entries out now (also done every frame).
  void Layout();

  static void Describe(ComponentFields<ListLayout>& fields);

 private:
  struct Placed {
    Ref<Component> element;
    Vector2 templateAnchor;
  };
  std::unordered_map<const Component*, Placed> _placed;  // by element
};

}  // namespace Platform
