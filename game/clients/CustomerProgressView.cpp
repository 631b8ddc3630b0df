/*
 * Passes the given share straight to the image's fill amount; the caller keeps it between 0 and 1,
 * and without an image the call does nothing.
 */
#include "game/clients/CustomerProgressView.h"

#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/Image.h"

namespace GAME::Clients {

namespace {
const Platform::ComponentRegistration<CustomerProgressView> registration("CustomerProgressView");
}

void CustomerProgressView::Describe(Platform::ComponentFields<CustomerProgressView>& fields) {
  fields.Field("progressImage", &CustomerProgressView::progressImage);
}

void CustomerProgressView::UpdateView(float value) {
  if (progressImage) progressImage->SetFillAmount(value);
}

}  // namespace GAME::Clients
