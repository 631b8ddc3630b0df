#pragma once

#include "platform/core/Event.h"

namespace Lumora::UI {

using GlobalVoidEvent = Platform::Event<>;

// A process-wide hub of events that have no owner to subscribe to.
class GlobalEvents {
 public:
  GlobalEvents() = delete;

  // For popups that want to hear of the back key themselves. Keep the
  // subscription for as long as the handler should run.
  [[nodiscard]] static Platform::Subscription SubscribeBackKeyPopUpEvent(GlobalVoidEvent::Handler handler) {
    return BackKeyPopUpEvent().Subscribe(std::move(handler));
  }
  static void UnsubscribeBackKeyPopUpEvent(Platform::Subscription& subscription) { subscription.Reset(); }
  // Calls the handlers, if there are any.
  static void RaiseBackKeyPopUpEvent() {
    if (BackKeyPopUpEvent().HasSubscribers()) BackKeyPopUpEvent().Invoke();
  }

 private:
  static GlobalVoidEvent& BackKeyPopUpEvent() {
    static GlobalVoidEvent event;
    return event;
  }
};

}  // namespace Lumora::UI
