/*
 * Mirrors the number of waiting messages in a bubble that hides at zero. When listening is on,
 * each change event makes it read the helpers model again; otherwise the number changes only
 * through setValue.
 */
#include "fendle/view/components/GiftsNotification.h"

#include <string>

#include "fendle/Context.h"
#include "fendle/events/HelperEvent.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/view/components/NotificationBubble.h"

namespace fendle {

GiftsNotification::GiftsNotification(bool listen) : _listen(listen) {}

void GiftsNotification::onCreate() {
    Sprite::onCreate();
    NotificationBubble::build(*this, _bubble, _txtGifts);
    setValue(0);
    if (_listen) {
        listen(Context::dispatcher(), HelperEvent::MESSAGES_CHANGE, [this] { refresh(); });
        // The first reading is taken by hand, since the event reports only later changes.
        refresh();
    }
}

void GiftsNotification::refresh() {
    const HelpersModel& helpers = Context::helpersModel();
    const auto* messages = helpers.messages();
    setValue(helpers.hasMessages() && messages ? static_cast<int>(messages->size()) : 0);
}

void GiftsNotification::setValue(int value) {
    _value = value;
    _txtGifts->setText(std::to_string(value));
    setVisible(value > 0);
}

} // namespace fendle
