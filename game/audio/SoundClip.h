#pragma once

#include <array>
#include <cstdint>

#include "platform/scene/EnumTable.h"

namespace GAME::Audio {

// The game's sounds by what they mean; scenes map each to recordings.
enum class SoundClip : std::int32_t {
  MoneyAdd = 0,     // a coin icon reaches the money counter
  Click1 = 1,
  Buy = 2,          // a payment step into a purchase
  AddItem = 3,      // an item enters a bag
  Bought = 4,       // a purchase completes
  Garbage = 5,      // a bag throws an item into the trash bin
  MoneyAddEnd = 6,  // the last icon of a coin burst
  TakeGarbage = 7,
  GiveItem = 8,     // a bag puts an item into a storage place
  FoodDone = 9,     // the oven finishes a tray
  ToOven = 10,      // a tray goes into the oven
};

}  // namespace GAME::Audio

template <>
struct Platform::EnumTable<GAME::Audio::SoundClip> {
  using S = GAME::Audio::SoundClip;
  static constexpr std::array<EnumEntry<S>, 11> entries{{
      {S::MoneyAdd, "MoneyAdd"},
      {S::Click1, "Click1"},
      {S::Buy, "Buy"},
      {S::AddItem, "AddItem"},
      {S::Bought, "Bought"},
      {S::Garbage, "Garbage"},
      {S::MoneyAddEnd, "MoneyAddEnd"},
      {S::TakeGarbage, "TakeGarbage"},
      {S::GiveItem, "GiveItem"},
      {S::FoodDone, "FoodDone"},
      {S::ToOven, "ToOven"},
  }};
};
