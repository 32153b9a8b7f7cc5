/*
 * Shows a bubble reading 1 while SetupMap::DEAL_ALLOWED is set and hides itself otherwise,
 * checking again after each successful deal if told to listen.
 */
#include "fendle/view/components/DealsNotification.h"

#include <string>

#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/ProductEvent.h"
#include "fendle/view/components/NotificationBubble.h"

namespace fendle {

DealsNotification::DealsNotification(bool listen) : _listen(listen) {}

void DealsNotification::onCreate() {
    Sprite::onCreate();
    NotificationBubble::build(*this, _bubble, _txtGifts);
    // setValue writes to _txtGifts, so the bubble is built first. Without listening, this 0 keeps
    // it hidden.
    setValue(0);
    if (_listen) {
        listen(Context::dispatcher(), ProductEvent::DEAL_SUCCEED, [this] { refresh(); });
        refresh();
    }
}

void DealsNotification::refresh() {
    setValue(SetupMap::DEAL_ALLOWED ? 1 : 0);
}

void DealsNotification::setValue(int value) {
    _value = value;
    _txtGifts->setText(std::to_string(value));
    setVisible(value > 0);
}

} // namespace fendle
