#pragma once

#include <cstdint>

namespace GAME::Basic {

// Balance constants of the game, fixed at compile time.
struct GameBalance {
  // Base price and growth factor of a stepwise upgrade.
  struct UpgradeBalance {
    constexpr UpgradeBalance(std::int32_t basePrice, float basePriceCoefficient)
        : BasePrice(basePrice), BasePriceCoefficient(basePriceCoefficient) {}

    std::int32_t BasePrice;
    float BasePriceCoefficient;
  };

  GameBalance() = delete;

  static constexpr float ResetWorkableProductTimer = 2.0f;  // [s] regrowth of an exhausted workable production
  static constexpr float CustomerTimerEating = 5.0f;        // [s] a seated customer eats one item
  static constexpr std::int32_t Baguette = 1;               // [coins] price of a baguette
  static constexpr std::int32_t Bun = 2;                    // [coins] price of a bun
  static constexpr std::int32_t Coffee = 1;                 // [coins] price of a coffee
  static constexpr std::int32_t Croissant = 3;              // [coins] price of a croissant
  static constexpr std::int32_t Eclair = 4;                 // [coins] price of an eclair
  static constexpr std::int32_t Cake = 5;                   // [coins] price of a cake
  static constexpr std::int32_t InitialMoney = 0;
  static constexpr std::int32_t InitialHardMoney = 0;
  static const UpgradeBalance UpgradeSimple;  // defined below: the record is complete only there
};

inline constexpr GameBalance::UpgradeBalance GameBalance::UpgradeSimple{50, 1.6f};

}  // namespace GAME::Basic
