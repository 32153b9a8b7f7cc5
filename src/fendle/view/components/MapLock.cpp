/*
 * Shows a zone lock's padlock and caption and switches the jiggle, press action and tooltip on and
 * off together. Changes pass through setActive, which keeps one jiggle timeline in _jiggle;
 * activate starts it, and deactivate ends it and puts the padlock back in its laid-out place.
 */
#include "fendle/view/components/MapLock.h"

#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/utils/DisplayUtil.h"
#include "engine/motion/Timeline.h"
#include "fendle/Context.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view LOCK_TEXTURE = "lock";
constexpr std::string_view LOCK_PATH = "MapLock.lock";

} // namespace

MapLock::MapLock(const LockVO& lockVO) : _lockVO(lockVO) {}

void MapLock::onCreate() {
    Sprite::onCreate();
    _lock = PanelParts::image(*this, LOCK_TEXTURE, std::string(LOCK_PATH));
    _txtUnlock = PanelParts::text(*this, "MapLock.txtUnlock", PanelParts::lang("map_unlock"));
    setPosition(_lockVO.pos.x, _lockVO.pos.y);
}

void MapLock::setActive(bool active) {
    // A new lock stands visible until the map first tells; activating twice jiggles once.
    if (active && _active) {
        // Deactivation is not cut short: _active starts false, so the first setActive(false) has
        // to get through to hide the sprite.
        return;
    }
    _active = active;
    if (active) {
        activate();
    } else {
        deactivate();
    }
}

void MapLock::activate() {
    setVisible(true);
    _jiggle = core::DisplayUtil::jiggle(_lock.get());
    core::DisplayUtil::addTouchAction(_lock.get(), core::TouchActions{.onPress = [this] {
                                          Context::dispatcher()->dispatch(
                                              OpenPanelEvent::UNLOCK_PANEL,
                                              {.initObj = _lockVO.toObject()});
                                      }});
    Context::popUpManager().assignToolTip(PanelParts::lang("tooltip_unlock"), this);
}

void MapLock::deactivate() {
    setVisible(false);
    // Repeated deactivation finds no timeline here.
    if (_jiggle) {
        _jiggle->kill();
        _jiggle = nullptr;
    }
    core::DisplayUtil::clearTouchActions(_lock.get());
    Context::popUpManager().clearToolTip(this);
    // Comes after the kill, so the jiggle can't move the padlock once it is back in place.
    placeLock();
}

void MapLock::placeLock() {
    // Reset first, so that the layout's values are the ones that remain.
    core::DisplayUtil::reset(_lock.get());
    core::LayoutManager::apply(_lock.get(), Value(std::string(LOCK_PATH)));
}

void MapLock::onDispose() {
    if (_jiggle) {
        _jiggle->kill();
    }
    Context::popUpManager().clearToolTip(this);
    Sprite::onDispose();
}

} // namespace fendle
