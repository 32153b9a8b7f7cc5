#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/ui/Button.h"
#include "core/ui/ToolTip.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TouchEvent.h"
#include "fendle/events/OpenPanelEvent.h"

namespace fendle {

/// What the bars of the player's account share: the backing picture, the following of the
/// player's record, the add button with its web tool tip, the request for a shop, and the mobile
/// tap that opens one.
class StatusBarParts {
public:
    /// The add button laid out at the path, added to the bar; without an action it does nothing.
    static engine::Ref<core::Button> addButton(engine::DisplayObjectContainer& bar,
                                               const std::string& path,
                                               std::function<void()> action);
    /// Asks for the shop pop-up with its start parameters.
    static void openShop(OpenPanelEvent::Type shop, engine::Value initObj, bool centerOnScreen);
    /// Gives the target a hover tool tip, where the game has a pop-up manager to show it.
    static void toolTip(engine::DisplayObject* target, core::ToolTip::Text text);
    /// Whether a touch of the event ended on the bar or inside it.
    static bool tapEnded(const engine::TouchEvent& event, const engine::DisplayObject* bar);
    /// The bar's backing picture, added at the bar's origin with no layout place.
    static engine::Ref<engine::Image> backing(engine::DisplayObjectContainer& bar,
                                              std::string_view texture);
    /// Runs `show` at every change of the player's record while `follow` holds; false stops.
    static void followAccount(engine::Sprite& bar, bool follow, std::function<void()> show = {});
    /// Stops the following and takes the bar's children down, as a bar is disposed of.
    static void takeDown(engine::Sprite& bar);
};

} // namespace fendle
