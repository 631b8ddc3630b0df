/*
 * Turns an item kind into text, so that an unlisted code such as 7 becomes "7".
 */
#include "game/basic/ResourceList.h"

namespace GAME::Basic {

std::string NameOf(ResourceList kind) {
  const std::string_view name = Platform::EnumName(kind);
  return name.empty() ? std::to_string(Code(kind)) : std::string(name);
}

}  // namespace GAME::Basic
