/*
 * Saves and lists a wallet's amounts in the sequence of _order, and builds the functions that load
 * and save one amount in the preference store. Each key in _order needs its entry in the other
 * maps, because at() throws for a missing one.
 */
#include "lumora/wallet/ResourceWalletBase.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

namespace Lumora::Wallet {

void ResourceWalletBase::SaveAll() {
  for (const std::type_index& key : _order) _itemTypeSaveFunctions.at(key)(_storage.at(key));
}

std::vector<std::pair<const WalletItemType*, float>> ResourceWalletBase::Amounts() const {
  std::vector<std::pair<const WalletItemType*, float>> amounts;
  // The definitions stay owned by the wallet; callers get plain pointers and must not delete them.
  for (const std::type_index& key : _order) amounts.emplace_back(_itemTypeDefinitions.at(key).get(), _storage.at(key));
  return amounts;
}

LoadAmountDelegate ResourceWalletBase::FromUserPrefs(std::string key) {
  // The world outlives its components, and with them their wallet's functions.
  Platform::World& world = GetWorld();
  return [&world, key = std::move(key)] { return world.GetPrefs().GetFloat(key); };
}

SaveAmountDelegate ResourceWalletBase::ToUserPrefs(std::string key) {
  Platform::World& world = GetWorld();
  return [&world, key = std::move(key)](float amount) { world.GetPrefs().SetFloat(key, amount); };
}

std::string ResourceWalletBase::ClassName(std::type_index type) {
  int status = 0;
  // The demangled text is allocated with malloc, hence std::free once it is copied; free accepts
  // the null of a failed call.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // Lumora::Wallet::Coins becomes Coins; a name without "::" is returned whole.
  const std::size_t last = name.rfind("::");
  return last == std::string::npos ? name : name.substr(last + 2);
}

}  // namespace Lumora::Wallet
