#pragma once

#include "lumora/wallet/WalletItemType.h"

namespace Lumora::Wallet {

// The soft currency: earned all the time, spent on everything.
class Coins : public WalletItemType {
 public:
  std::string GetFullName() const override { return "Coins"; }
  std::string GetShortName() const override { return "C"; }
  std::string GetUsageDescription() const override { return "Earned by playing; pays for nearly everything."; }
};

}  // namespace Lumora::Wallet
