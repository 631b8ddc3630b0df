/*
 * Registers Image as a component and ties its fields and Space values to text names.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/scene/ComponentRegistration.h"

// Must be declared before any use that would instantiate the table for Space.
template <>
struct Platform::EnumTable<Platform::Image::Space> {
  using S = Platform::Image::Space;
  static constexpr std::array<EnumEntry<S>, 2> entries{{{S::Screen, "Screen"}, {S::World, "World"}}};
};

namespace Platform {

namespace {
const ComponentRegistration<Image> registration("Image");
}

void Image::Describe(ComponentFields<Image>& fields) {
  fields.Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("fillAmount", &Image::fillAmount)
      .Field("space", &Image::space)
      .Field("anchor", &Image::anchor)
      .Field("size", &Image::size)
      .Field("effect", &Image::effect);
}

// 1.2 is stored as 1 and -0.1 as 0; writing fillAmount directly skips this clamp.
void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace Platform
