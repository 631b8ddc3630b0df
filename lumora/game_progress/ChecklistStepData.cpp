/*
 * Ties the members of a checklist entry to the field names they go by in scene data.
 */
#include "lumora/game_progress/ChecklistStepData.h"

#include "platform/scene/FieldCodec.h"

namespace Lumora::GameProgress {

void ChecklistStepData::Describe(Platform::RecordFields<ChecklistStepData>& fields) {
  // The strings are separate from the member names: keep them when renaming a member, so existing
  // scenes still match.
  fields.Field("text", &ChecklistStepData::text)
      .Field("objectsToShow", &ChecklistStepData::objectsToShow)
      .Field("requiredActive", &ChecklistStepData::requiredActive)
      .Field("objectsWhenDone", &ChecklistStepData::objectsWhenDone);
}

}  // namespace Lumora::GameProgress
