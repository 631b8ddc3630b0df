/*
 * Passes a progress value on to an image as its fill amount, and does nothing while there is no
 * image.
 */
#include "lumora/idle_arcade/ImageProgressUI.h"

#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/Image.h"

namespace Lumora::IdleArcade {

namespace {
const Platform::ComponentRegistration<ImageProgressUI> registration("ImageProgressUI");
}

void ImageProgressUI::Describe(Platform::ComponentFields<ImageProgressUI>& fields) {
  fields.Field("image", &ImageProgressUI::image);
}

void ImageProgressUI::Awake() {
  // An image set in the scene wins; the lookup only fills an empty reference.
  if (!image) image = GetComponent<Platform::Image>();
}

void ImageProgressUI::SetProgress(float progress) {
  if (image) image->SetFillAmount(progress);
}

}  // namespace Lumora::IdleArcade
