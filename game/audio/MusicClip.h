/*
 * Defines the one music track and the table that pairs its value with the text "Main" for lookups
 * by name.
 */
#pragma once

#include <array>
#include <cstdint>

#include "platform/scene/EnumTable.h"

namespace GAME::Audio {

// The music tracks by name.
enum class MusicClip : std::int32_t { Main = 0 };

}  // namespace GAME::Audio

template <>
struct Platform::EnumTable<GAME::Audio::MusicClip> {
  static constexpr std::array<EnumEntry<GAME::Audio::MusicClip>, 1> entries{{{GAME::Audio::MusicClip::Main, "Main"}}};
};
