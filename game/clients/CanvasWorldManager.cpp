/*
 * Creates progress views from a template under a shared parent and hands each one to its caller,
 * keeping no list of them. A caller has to be ready for nullptr, and ends the view's life itself
 * by destroying its object.
 */
#include "game/clients/CanvasWorldManager.h"

#include "game/clients/CustomerProgressView.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Clients {

namespace {
const Platform::ComponentRegistration<CanvasWorldManager> registration("CanvasWorldManager");
}

void CanvasWorldManager::Describe(Platform::ComponentFields<CanvasWorldManager>& fields) {
  fields.Field("canvasWorldTransform", &CanvasWorldManager::canvasWorldTransform)
      .Field("customerProgressViewPrefab", &CanvasWorldManager::customerProgressViewPrefab);
}

CustomerProgressView* CanvasWorldManager::InitCustomerProgressView(Platform::Vector3 position) {
  if (!customerProgressViewPrefab) {
    Platform::Log::ComponentError(*this, "No progress view", "set customerProgressViewPrefab in the scene");
    return nullptr;
  }
  Platform::GameObject& view = GetWorld().Instantiate(*customerProgressViewPrefab, Platform::Vector3{0.0f},
                                                      Platform::Math::Identity, canvasWorldTransform.Get());
  auto* progress = view.GetComponent<CustomerProgressView>();
  if (!progress) {
    Platform::Log::ComponentError(*this,
                                  "Template \"" + customerProgressViewPrefab->file().string() +
                                      "\" has no CustomerProgressView",
                                  "add a CustomerProgressView to its root object");
    // The copy already exists in the world at this point; without this it would stay there with
    // nobody holding it.
    GetWorld().Destroy(view);
    return nullptr;
  }
  // Placed only after it has its parent, so the position counts in world space wherever the parent
  // stands. The local scale of 1 leaves the view's size to the parent.
  view.transform().SetPosition(position);
  view.transform().SetLocalScale(Platform::Vector3{1.0f});
  return progress;
}

}  // namespace GAME::Clients
