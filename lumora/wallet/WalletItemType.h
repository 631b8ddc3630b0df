#pragma once

#include <string>

namespace Lumora::Wallet {

// A currency of a typed wallet: one derived, default-constructible class per
// currency. The class itself is the wallet's key; an instance describes it.
class WalletItemType {
 public:
  virtual ~WalletItemType() = default;
  virtual std::string GetFullName() const = 0;
  virtual std::string GetShortName() const = 0;
  virtual std::string GetUsageDescription() const { return ""; }
};

}  // namespace Lumora::Wallet
