#pragma once

#include "lumora/wallet/WalletItemType.h"

namespace Lumora::Wallet {

// The hard currency: rare, bought with many coins or found.
class Gems : public WalletItemType {
 public:
  std::string GetFullName() const override { return "Gems"; }
  std::string GetShortName() const override { return "G"; }
  std::string GetUsageDescription() const override { return "Rare; traded for coins or found in treasures."; }
};

}  // namespace Lumora::Wallet
