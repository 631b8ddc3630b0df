#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/scene/Template.h"

namespace GAME::Clients {

class CustomerProgressView;

// The world-space display layer: creates the displays that float over
// characters in the world.
class CanvasWorldManager : public Platform::Component {
 public:
  Platform::Ref<Platform::Transform> canvasWorldTransform;  // parent of the views; set in the scene
  Platform::TemplatePtr customerProgressViewPrefab;         // set in the scene

  // A new progress view under the layer at world position; nullptr (and a
  // logged error) when the template is missing or is no progress view.
  CustomerProgressView* InitCustomerProgressView(Platform::Vector3 position);

  static void Describe(Platform::ComponentFields<CanvasWorldManager>& fields);
};

}  // namespace GAME::Clients
