#pragma once

#include "lumora/idle_arcade/IProgressUI.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Image;
}

namespace Lumora::IdleArcade {

// Progress shown as the fill of an image: a disc filling clockwise over a
// floor zone, or a bar.
class ImageProgressUI : public Platform::Component, public IProgressUI {
 public:
  Platform::Ref<Platform::Image> image;  // the own object's Image when not set

  void Awake() override;
  void SetProgress(float progress) override;

  static void Describe(Platform::ComponentFields<ImageProgressUI>& fields);
};

}  // namespace Lumora::IdleArcade
