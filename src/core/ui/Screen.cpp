/*
 * Stores a screen's start parameters and turns a request to close into an event.
 */
#include "core/ui/Screen.h"

#include "core/events/ScreenEvent.h"

namespace core {

void Screen::show(const engine::Value& startParameters) {
    initObj = startParameters;
}

void Screen::close() {
    dispatch(ScreenEvent::POP_SCREEN);
}

} // namespace core
