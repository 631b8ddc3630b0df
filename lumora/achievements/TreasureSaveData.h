/*
 * Pairs a treasure id with its found flag and names both members for the record serializer.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "lumora/basic/RecordSerializer.h"

namespace Lumora::Achievements {

// Whether one treasure of the collection has been found; saved in "achievements.bsf".
struct TreasureSaveData {
  static constexpr std::string_view RecordTypeName = "TreasureSaveData";

  std::int32_t id = 0;
  bool claimed = false;

  TreasureSaveData() = default;
  // Explicit, so that a bare integer cannot turn into an unclaimed record unnoticed.
  explicit TreasureSaveData(std::int32_t treasureId) : id(treasureId) {}
  TreasureSaveData(std::int32_t treasureId, bool isClaimed) : id(treasureId), claimed(isClaimed) {}
  friend bool operator==(const TreasureSaveData&, const TreasureSaveData&) = default;

  // The names are plain strings, independent of the C++ identifiers: renaming a member in code
  // does not change the name given to the serializer.
  static void DescribeMembers(Basic::RecordMembers<TreasureSaveData>& members) {
    members.Member("id", &TreasureSaveData::id).Member("claimed", &TreasureSaveData::claimed);
  }
};

}  // namespace Lumora::Achievements
