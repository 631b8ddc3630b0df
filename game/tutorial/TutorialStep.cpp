/*
 * Binds the members of a tutorial step to the field names under which scene data supplies them.
 */
#include "game/tutorial/TutorialStep.h"

#include "platform/scene/FieldCodec.h"

namespace GAME::Tutorial {

// isCompleted is left out on purpose of the scene fields: it is player progress, which
// TutorialManager loads from the preferences and sets when the step's actions run.
void TutorialStep::Describe(Platform::RecordFields<TutorialStep>& fields) {
  fields.Field("text", &TutorialStep::text)
      .Field("stepID", &TutorialStep::stepID)
      .Field("target", &TutorialStep::target)
      .Field("dontMoveCamera", &TutorialStep::dontMoveCamera)
      .Field("moneyForStep", &TutorialStep::moneyForStep)
      .Field("disableObjects", &TutorialStep::disableObjects)
      .Field("enableObjects", &TutorialStep::enableObjects)
      .Field("disableCollider", &TutorialStep::disableCollider)
      .Field("enableCollider", &TutorialStep::enableCollider)
      .Field("disableButtons", &TutorialStep::disableButtons)
      .Field("enableButtons", &TutorialStep::enableButtons);
}

}  // namespace GAME::Tutorial
