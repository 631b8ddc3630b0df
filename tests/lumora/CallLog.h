#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

// Records what scene-bound calls hand it ("TestCallLog", method "Note").
class CallLog : public Platform::Component {
 public:
  std::vector<std::string> notes;
  void Note(std::string note) { notes.push_back(std::move(note)); }

  static void Describe(Platform::ComponentFields<CallLog>& fields);
};
