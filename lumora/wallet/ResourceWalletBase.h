#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "lumora/wallet/WalletItemType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Lumora::Wallet {

using LoadAmountDelegate = std::function<float()>;
using SaveAmountDelegate = std::function<void(float)>;
// (value, amount), for users of a wallet that announce changes; the base raises none.
using WalletEvent = Platform::Event<float, float>;

// A purse of several currencies, each a class derived from WalletItemType.
// The concrete wallet registers its currencies in Setup (on creation), each
// with how its starting amount is loaded and how an amount is stored (a
// preference key, typically). Amounts are floats and live in memory; they
// are written only by SaveAmount, SaveAll or AddAmount with instantSave.
class ResourceWalletBase : public Platform::Component {
 public:
  void Awake() override { Setup(); }

  // The amount of T. Throws std::out_of_range for a currency not registered.
  template <class T>
  float GetAmount() const {
    return AmountOf<T>();
  }
  // Adds amount (negative: subtracts; nothing limits the result), tells
  // OnChangeResourceAmount, and with instantSave stores the new amount.
  // Throws std::out_of_range for a currency not registered, changing nothing.
  template <class T>
  void AddAmount(float amount, bool instantSave) {
    float& held = AmountOf<T>();
    held += amount;
    OnChangeResourceAmount(Key<T>(), held, amount);
    if (instantSave) SaveAmount<T>();
  }
  // Stores T's amount through its save function. Throws std::out_of_range
  // for a currency not registered.
  template <class T>
  void SaveAmount() {
    const float amount = AmountOf<T>();
    _itemTypeSaveFunctions.at(Key<T>())(amount);
  }
  // Stores every amount, in registration order.
  void SaveAll();
  // The instance that describes T. Throws std::out_of_range
  // ("Resource type <class>is not initialized") for one not registered.
  template <class T>
  const WalletItemType& GetItemTypeDefinition() const {
    const auto found = _itemTypeDefinitions.find(Key<T>());
    if (found == _itemTypeDefinitions.end()) throw std::out_of_range(MissingMessage<T>());
    return *found->second;
  }
  template <class T>
  bool IsRegistered() const {
    return _storage.contains(Key<T>());
  }
  // Every currency with its amount, in registration order (the state dump).
  std::vector<std::pair<const WalletItemType*, float>> Amounts() const;

 protected:
  // Registers the currencies (AddItemType).
  virtual void Setup() = 0;
  // After every change of a currency: its new amount and what was added.
  virtual void OnChangeResourceAmount(std::type_index type, float currentAmount, float addedAmount) = 0;

  // Registers T: its amount is what loadAmountFunction returns now. Throws
  // std::logic_error when T is registered already.
  template <class T>
  void AddItemType(const LoadAmountDelegate& loadAmountFunction, SaveAmountDelegate saveAmountFunction) {
    static_assert(std::is_base_of_v<WalletItemType, T> && std::is_default_constructible_v<T>,
                  "a currency is a default-constructible WalletItemType");
    const std::type_index key = Key<T>();
    if (_storage.contains(key)) throw std::logic_error("Resource type " + ClassName(key) + " is registered twice");
    _storage[key] = loadAmountFunction();
    _itemTypeDefinitions[key] = std::make_unique<T>();
    _itemTypeSaveFunctions[key] = std::move(saveAmountFunction);
    _order.push_back(key);
  }
  // Loads the float stored under key in the preference store (0 when absent).
  LoadAmountDelegate FromUserPrefs(std::string key);
  // Stores an amount as a float under key in the preference store.
  SaveAmountDelegate ToUserPrefs(std::string key);

  template <class T>
  static std::type_index Key() {
    return std::type_index(typeid(T));
  }
  // The unqualified name of a currency class.
  static std::string ClassName(std::type_index type);

 private:
  template <class T>
  float& AmountOf() {
    const auto found = _storage.find(Key<T>());
    if (found == _storage.end()) throw std::out_of_range(NotRegistered(Key<T>()));
    return found->second;
  }
  template <class T>
  float AmountOf() const {
    const auto found = _storage.find(Key<T>());
    if (found == _storage.end()) throw std::out_of_range(NotRegistered(Key<T>()));
    return found->second;
  }
  static std::string NotRegistered(std::type_index type) { return "Resource type " + ClassName(type) + " is not registered"; }
  template <class T>
  static std::string MissingMessage() {
    return "Resource type " + ClassName(Key<T>()) + "is not initialized";
  }

  std::unordered_map<std::type_index, float> _storage;
  std::unordered_map<std::type_index, std::unique_ptr<WalletItemType>> _itemTypeDefinitions;
  std::unordered_map<std::type_index, SaveAmountDelegate> _itemTypeSaveFunctions;
  std::vector<std::type_index> _order;  // registration order
};

}  // namespace Lumora::Wallet
