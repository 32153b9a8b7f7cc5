/*
 * Announces the stages of a pop-up's life as bubbling events, from creation to removal, and keeps
 * the closing callback until disposal.
 */
#include "core/ui/Panel.h"

#include "core/events/PanelEvent.h"

namespace core {

void Panel::init() {
    bubble(PanelEvent::ON_CREATE, {.panel = this});
    createChildren();
}

void Panel::createChildren() {
    _ready = true;
    bubble(PanelEvent::ON_CONTENT_READY, {.panel = this});
}

void Panel::close(engine::Callback<> onClosed) {
    if (isClosing() || isDisposed()) {
        return;
    }
    // Set before `onClose` and the event, so that a `close` called from within either returns at
    // once.
    _closeAsked = true;
    _onClosed = std::move(onClosed);
    setTouchable(false);
    onClose();
    bubble(PanelEvent::ON_CLOSE, {.panel = this});
}

void Panel::onDispose() {
    bubble(PanelEvent::ON_REMOVE, {.panel = this});
    initObj = engine::Value();
    transition = {};
    openTransition.reset();
    closeTransition.reset();
    // Taken out of the member first, so that it can run last, after the base has been disposed of.
    const engine::Callback<> onClosed = std::move(_onClosed);
    _onClosed = {};
    Sprite::onDispose();
    onClosed();
}

} // namespace core
