/*
 * Numbers the tutorial's steps and pairs each number with its text name. The enum gives the
 * values, Code turns one into a plain integer for indexing or storing, and the EnumTable
 * specialisation lists value and name together for the platform's enum handling. The enum and the
 * table are kept by hand, so a new step has to be entered in both.
 */
#pragma once

#include <array>
#include <cstdint>

#include "platform/scene/EnumTable.h"

namespace GAME::Tutorial {

// The tutorial's steps in order; the name is what the player is asked to do
// while the step is current. The numbers are stored ("_currentStep") and
// never change.
enum class TutorialStepName : std::int32_t {
  BuyTable = 0,
  BuyReception = 1,
  BuyRMBaguette = 2,
  TakeFlour = 3,
  BackToMixer = 4,
  StartWorkTable = 5,
  TakeTray = 6,
  GoToOven = 7,
  TakeBakedTray = 8,
  GoToStand = 9,
  ToCash = 10,
  BuyCoffeeMachine = 11,
  TakeCoffee = 12,
  BackToCoffeeMachine = 13,
  // The suffix only keeps the enumerator unique: ToCash_1 (14) is a step of its own, apart from
  // ToCash (10).
  ToCash_1 = 14,
  ClearTable = 15,
  ToTrash = 16,
  BuyTable_1 = 17,
  BuyRMBun = 18,
  HireFather = 19,
  BuyStairs = 20,
  ChooseWalls = 21,
  ChooseFloor = 22,
  BuyRMCroissant = 23,
  BuyTable_2 = 24,
  BuyRMEcler = 25,
  BuyTable_3 = 26,
  BuyRMCake = 27,
  BuyTable_4 = 28,
};

// An enum class does not convert to an integer by itself, so the cast is made here;
// Code(TutorialStepName::TakeTray) is 6.
inline constexpr std::int32_t Code(TutorialStepName step) { return static_cast<std::int32_t>(step); }

}  // namespace GAME::Tutorial

template <>
struct Platform::EnumTable<GAME::Tutorial::TutorialStepName> {
  using T = GAME::Tutorial::TutorialStepName;
  // The size is the last value plus one, 28 + 1 = 29. One entry more than the size does not
  // compile, while a size set too large would leave default-filled entries at the end.
  static constexpr std::array<EnumEntry<T>, 29> entries{{
      {T::BuyTable, "BuyTable"},
      {T::BuyReception, "BuyReception"},
      {T::BuyRMBaguette, "BuyRMBaguette"},
      {T::TakeFlour, "TakeFlour"},
      {T::BackToMixer, "BackToMixer"},
      {T::StartWorkTable, "StartWorkTable"},
      {T::TakeTray, "TakeTray"},
      {T::GoToOven, "GoToOven"},
      {T::TakeBakedTray, "TakeBakedTray"},
      {T::GoToStand, "GoToStand"},
      {T::ToCash, "ToCash"},
      {T::BuyCoffeeMachine, "BuyCoffeeMachine"},
      {T::TakeCoffee, "TakeCoffee"},
      {T::BackToCoffeeMachine, "BackToCoffeeMachine"},
      {T::ToCash_1, "ToCash_1"},
      {T::ClearTable, "ClearTable"},
      {T::ToTrash, "ToTrash"},
      {T::BuyTable_1, "BuyTable_1"},
      {T::BuyRMBun, "BuyRMBun"},
      {T::HireFather, "HireFather"},
      {T::BuyStairs, "BuyStairs"},
      {T::ChooseWalls, "ChooseWalls"},
      {T::ChooseFloor, "ChooseFloor"},
      {T::BuyRMCroissant, "BuyRMCroissant"},
      {T::BuyTable_2, "BuyTable_2"},
      {T::BuyRMEcler, "BuyRMEcler"},
      {T::BuyTable_3, "BuyTable_3"},
      {T::BuyRMCake, "BuyRMCake"},
      {T::BuyTable_4, "BuyTable_4"},
  }};
};
