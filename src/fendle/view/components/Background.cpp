/*
 * Picks a picture by level number when START_GAME arrives, then scales and centres it on the
 * stage. One image is kept and given new textures, so there is none before the first level is
 * shown. On mobile a resize runs the same fit again.
 */
#include "fendle/view/components/Background.h"

#include <algorithm>

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/utils/AlignUtil.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/GameEvent.h"

namespace fendle {

int Background::getBackgroundForLevel(int level) {
    return SetupMap::backgroundOfLevel(level);
}

std::string Background::textureName(int level) {
    return "background-" + std::to_string(getBackgroundForLevel(level));
}

void Background::onCreate() {
    Sprite::onCreate();
    listen(Context::dispatcher(), GameEvent::START_GAME,
           [this](const GameEvent& event) { showLevel(event.level); });
    if (Context::isMobile()) {
        listen(Context::dispatcher(), core::ScreenEvent::RESIZE, [this] { centre(); });
    }
}

void Background::showLevel(int level) {
    const engine::Texture texture = Context::assetsManager().getTexture(textureName(level));
    // A missing texture leaves the picture of the earlier level in place, or nothing if there was
    // none.
    if (!texture) {
        return;
    }
    if (_background) {
        _background->setTexture(texture);
        _background->readjustSize();
    } else {
        _background = engine::make<engine::Image>(texture);
        addChild(_background);
    }
    setTouchable(false);
    centre();
}

void Background::centre() {
    const engine::Rectangle stage{0, 0, static_cast<double>(core::AlignUtil::STAGE_WIDTH),
                                  static_cast<double>(core::AlignUtil::STAGE_HEIGHT)};
    if (_background) {
        // A picture drawn for one orientation still fills the stage of the other.
        const engine::Texture& picture = _background->texture();
        // The larger ratio fills both sides: an 800 by 600 stage and a 1000 by 500 picture give
        // max(0.8, 1.2) = 1.2, so the height fits and the width overhangs. A picture larger than
        // the stage is not shrunk, as the scale stays at 1 or more.
        const double cover =
            std::max(stage.width / picture.width(), stage.height / picture.height());
        _background->setScale(std::max(1.0, cover));
    }
    core::AlignUtil::centerMiddle(stage, this);
}

void Background::onDispose() {
    // The dispatcher can be null here, and then there is nothing to unlisten from.
    if (engine::EventDispatcher* dispatcher = Context::dispatcher()) {
        unlisten(dispatcher, GameEvent::START_GAME);
        unlisten(dispatcher, core::ScreenEvent::RESIZE);
    }
    removeChildren(0, -1, true);
    _background = nullptr;
    Sprite::onDispose();
}

} // namespace fendle
