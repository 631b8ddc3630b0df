#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/scene/EnumTable.h"

namespace GAME::Basic {

// Every item kind. The codes are part of the saved data and never change:
// raw goods and dough 0–6, trays 100–104, products 200–205, trash 1000.
enum class ResourceList : std::int32_t {
  FlourSack = 0,
  CoffeeSack = 1,
  Dough = 2,
  SugarSack = 3,
  Eggs = 4,
  Butter = 5,
  Milk = 6,
  TrayBaguette = 100,
  TrayBun = 101,
  TrayCroissant = 102,
  TrayEclair = 103,
  TrayCake = 104,
  Baguette = 200,
  Bun = 201,
  Croissant = 202,
  Eclair = 203,
  Cake = 204,
  Coffee = 205,
  Trash = 1000,
};

inline constexpr std::int32_t Code(ResourceList kind) { return static_cast<std::int32_t>(kind); }
// The member name ("FlourSack"), as storage-place keys use it; the decimal
// code for a value outside the list.
std::string NameOf(ResourceList kind);

// The three hireable roles.
enum class HRType : std::int32_t { Cashier = 0, Cook = 1, Waiter = 2 };

// The routine of a hired helper.
enum class AIType : std::int32_t { Cooker = 0, Porter = 1, Waiter = 2 };

}  // namespace GAME::Basic

template <>
struct Platform::EnumTable<GAME::Basic::ResourceList> {
  using R = GAME::Basic::ResourceList;
  static constexpr std::array<EnumEntry<R>, 19> entries{{
      {R::FlourSack, "FlourSack"},     {R::CoffeeSack, "CoffeeSack"},       {R::Dough, "Dough"},
      {R::SugarSack, "SugarSack"},     {R::Eggs, "Eggs"},                   {R::Butter, "Butter"},
      {R::Milk, "Milk"},               {R::TrayBaguette, "TrayBaguette"},   {R::TrayBun, "TrayBun"},
      {R::TrayCroissant, "TrayCroissant"}, {R::TrayEclair, "TrayEclair"},   {R::TrayCake, "TrayCake"},
      {R::Baguette, "Baguette"},       {R::Bun, "Bun"},                     {R::Croissant, "Croissant"},
      {R::Eclair, "Eclair"},           {R::Cake, "Cake"},                   {R::Coffee, "Coffee"},
      {R::Trash, "Trash"},
  }};
};

template <>
struct Platform::EnumTable<GAME::Basic::HRType> {
  using H = GAME::Basic::HRType;
  static constexpr std::array<EnumEntry<H>, 3> entries{{{H::Cashier, "Cashier"}, {H::Cook, "Cook"}, {H::Waiter, "Waiter"}}};
};

template <>
struct Platform::EnumTable<GAME::Basic::AIType> {
  using A = GAME::Basic::AIType;
  static constexpr std::array<EnumEntry<A>, 3> entries{{{A::Cooker, "Cooker"}, {A::Porter, "Porter"}, {A::Waiter, "Waiter"}}};
};
