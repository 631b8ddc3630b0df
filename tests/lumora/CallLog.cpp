/*
 * Registers CallLog under its scene name and makes Note callable from scenes.
 */
#include "tests/lumora/CallLog.h"

#include "platform/scene/ComponentRegistration.h"

namespace {
const Platform::ComponentRegistration<CallLog> registration("TestCallLog");
}

void CallLog::Describe(Platform::ComponentFields<CallLog>& fields) { fields.Method("Note", &CallLog::Note); }
