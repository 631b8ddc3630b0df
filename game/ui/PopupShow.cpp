/*
 * Registers the PopupShow component under its scene name and exposes popupId as a scene field.
 */
#include "game/ui/PopupShow.h"

#include "platform/scene/ComponentRegistration.h"

namespace GAME::UI {

namespace {
const Platform::ComponentRegistration<PopupShow> registration("PopupShow");
}

void PopupShow::Describe(Platform::ComponentFields<PopupShow>& fields) { fields.Field("popupId", &PopupShow::popupId); }

}  // namespace GAME::UI
