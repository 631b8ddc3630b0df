#pragma once

#include <cstdint>
#include <string>

#include "lumora/basic/RecordSerializer.h"

namespace Lumora::Entity {

// The saved state of an entity: which definition it was made from and its
// unique identifier. A concrete record derives from it, names itself and
// lists these members first:
//
//   struct OvenSave : EntitySaveData {
//     static constexpr std::string_view RecordTypeName = "OvenSave";
//     std::int32_t trays = 0;
//     static void DescribeMembers(Basic::RecordMembers<OvenSave>& members) {
//       DescribeBaseMembers(members);
//       members.Member("trays", &OvenSave::trays);
//     }
//   };
struct EntitySaveData {
  std::int32_t definitionId = 0;
  std::string uid;

  template <class T>
  static void DescribeBaseMembers(Basic::RecordMembers<T>& members) {
    members.Member("definitionId", &EntitySaveData::definitionId).Member("uid", &EntitySaveData::uid);
  }

 protected:
  // Only concrete records are made.
  EntitySaveData() = default;
};

}  // namespace Lumora::Entity
