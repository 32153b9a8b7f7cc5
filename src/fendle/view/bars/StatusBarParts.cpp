/*
 * Gives the account bars their common pieces as helpers without state, which work on the bar
 * passed in. Shop requests and account changes go through the Context's dispatcher, tool tips
 * through its pop-up manager. followAccount and takeDown belong together: the second ends what the
 * first began.
 */
#include "fendle/view/bars/StatusBarParts.h"

#include <utility>

#include "core/managers/AssetsManager.h"
#include "core/managers/PopUpManager.h"
#include "fendle/Context.h"
#include "fendle/events/UserEvent.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {

engine::Ref<core::Button> StatusBarParts::addButton(engine::DisplayObjectContainer& bar,
                                                    const std::string& path,
                                                    std::function<void()> action) {
    core::Button::Action onPress = nullptr;
    // An empty std::function throws when called, so it is not wrapped; the button gets a null
    // press action.
    if (action) {
        onPress = {&bar, [action = std::move(action)](const engine::Value&) { action(); }};
    }
    return PanelParts::button(bar, "bars/addButton", path, std::string(), std::move(onPress));
}

void StatusBarParts::openShop(OpenPanelEvent::Type shop, engine::Value initObj,
                              bool centerOnScreen) {
    OpenPanelEvent event;
    event.initObj = std::move(initObj);
    event.centerOnScreen = centerOnScreen;
    Context::dispatcher()->dispatch(shop, event);
}

void StatusBarParts::toolTip(engine::DisplayObject* target, core::ToolTip::Text text) {
    // The manager is looked for before it is fetched, so a game without one goes on without tips.
    if (Context::isMobile() || !Context::container().has<core::PopUpManager>()) {
        return;
    }
    Context::popUpManager().assignToolTip(std::move(text), target);
}

bool StatusBarParts::tapEnded(const engine::TouchEvent& event, const engine::DisplayObject* bar) {
    return event.getTouch(bar, engine::TouchPhase::Ended) != nullptr;
}

engine::Ref<engine::Image> StatusBarParts::backing(engine::DisplayObjectContainer& bar,
                                                   std::string_view texture) {
    auto picture = engine::make<engine::Image>(Context::assetsManager().getTexture(texture));
    bar.addChild(picture);
    return picture;
}

// With `follow` true, `show` must hold a function: its default is empty and would throw at the
// first change. Without a dispatcher there is nothing to start or stop.
void StatusBarParts::followAccount(engine::Sprite& bar, bool follow, std::function<void()> show) {
    engine::EventDispatcher* dispatcher = Context::dispatcher();
    if (dispatcher == nullptr) {
        return;
    }
    if (!follow) {
        bar.unlisten(dispatcher, UserEvent::USER_DATA_CHANGE);
        return;
    }
    bar.listen(dispatcher, UserEvent::USER_DATA_CHANGE, [show = std::move(show)] { show(); });
}

void StatusBarParts::takeDown(engine::Sprite& bar) {
    // Done first, so that no account change calls `show` on a bar whose children are gone.
    followAccount(bar, false);
    bar.removeChildren(0, -1, true);
}

} // namespace fendle
