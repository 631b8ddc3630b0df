#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

namespace EventDetail {
// What a Subscription needs of its event, whatever the event's arguments.
class HandlerList {
 public:
  virtual ~HandlerList() = default;
  virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace EventDetail

// A handler's registration with an Event. Move-only; the handler is removed
// when the subscription is reset, reassigned or destroyed. Outliving the event
// is safe: it then does nothing.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<EventDetail::HandlerList> list, std::uint64_t id) : _list(std::move(list)), _id(id) {}
  Subscription(Subscription&& other) noexcept : _list(std::move(other._list)), _id(std::exchange(other._id, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _list = std::move(other._list);
      _id = std::exchange(other._id, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // Removes the handler now (a raise in progress no longer calls it).
  void Reset() {
    if (auto list = _list.lock()) list->Remove(_id);
    _list.reset();
    _id = 0;
  }
  // True while the handler is registered with a living event.
  bool active() const { return _id != 0 && !_list.expired(); }

 private:
  std::weak_ptr<EventDetail::HandlerList> _list;
  std::uint64_t _id = 0;
};

// A synchronous event with any number of handlers, called in subscription
// order. Handlers may subscribe and unsubscribe while it is raised: a handler
// added during a raise is first called by the next raise; a handler removed
// during a raise (its owner destroyed by an earlier handler) is not called.
// A raise allocates nothing; the event may even be destroyed by a handler.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Keep the returned subscription for as long as the handler should run.
  [[nodiscard]] Subscription Subscribe(Handler handler) {
    const std::uint64_t id = ++_list->lastId;
    _list->entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler)}));
    ++_list->liveCount;
    return Subscription(_list, id);
  }
  void Unsubscribe(Subscription& subscription) { subscription.Reset(); }
  bool HasSubscribers() const { return _list->liveCount > 0; }

  void Invoke(Args... args) const {
    // Keeps the handler list alive should a handler destroy this event.
    const std::shared_ptr<List> list = _list;
    const std::size_t count = list->entries.size();  // later subscribers wait for the next raise
    ++list->raising;
    for (std::size_t i = 0; i < count; ++i) {
      Entry& entry = *list->entries[i];
      if (entry.id != 0) entry.handler(args...);
    }
    if (--list->raising == 0) list->Compact();
  }

 private:
  struct Entry {
    std::uint64_t id;  // 0 once removed
    Handler handler;
  };
  struct List final : EventDetail::HandlerList {
    std::vector<std::unique_ptr<Entry>> entries;  // stable addresses: a raise may outlive a push_back
    std::uint64_t lastId = 0;
    std::size_t liveCount = 0;
    int raising = 0;

    void Remove(std::uint64_t id) override {
      for (auto& entry : entries) {
        if (entry->id != id) continue;
        entry->id = 0;
        --liveCount;
        if (raising == 0) Compact();
        return;
      }
    }
    // Drops removed entries; only outside a raise, so indices stay valid.
    void Compact() {
      std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) { return entry->id == 0; });
    }
  };

  std::shared_ptr<List> _list = std::make_shared<List>();
};

}  // namespace Platform
