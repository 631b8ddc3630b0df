#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Platform {

// A synchronous event with any number of handlers. Subscribe returns an id
// that Unsubscribe takes; handlers may (un)subscribe while it is raised, which
// takes effect from the next raise.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using SubscriptionId = std::uint64_t;

  SubscriptionId Subscribe(Handler handler) {
    const SubscriptionId id = ++_lastId;
    _handlers.emplace_back(id, std::move(handler));
    return id;
  }
  void Unsubscribe(SubscriptionId id) {
    std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
  }
  bool HasSubscribers() const { return !_handlers.empty(); }
  void Invoke(Args... args) const {
    const auto snapshot = _handlers;
    for (const auto& [id, handler] : snapshot) handler(args...);
  }

 private:
  std::vector<std::pair<SubscriptionId, Handler>> _handlers;
  SubscriptionId _lastId = 0;
};

}  // namespace Platform
