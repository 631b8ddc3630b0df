#include "game/ai/AIHelper.h"

#include "platform/scene/ComponentRegistration.h"

namespace GAME::AI {

namespace {
const Platform::ComponentRegistration<AIHelper> registration("AIHelper");
}

void AIHelper::Describe(Platform::ComponentFields<AIHelper>& fields) { fields.Field("aiType", &AIHelper::aiType); }

}  // namespace GAME::AI
