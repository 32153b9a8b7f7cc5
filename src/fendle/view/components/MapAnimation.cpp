/*
 * Plays one map decoration from its row's settings, driven by the rig's LOOP event and a frame
 * timer. onCreate fetches and places the rig; startPause and onLoop then hand over to each other
 * until onDispose cancels the timer and returns the rig.
 */
#include "fendle/view/components/MapAnimation.h"

#include <utility>

#include "core/managers/AnimationsManager.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/MathUtil.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"

namespace fendle {
namespace {

/// A pause lasts from one to three seconds' worth of frames.
constexpr int SHORTEST_PAUSE = 1;
constexpr int LONGEST_PAUSE = 3;

} // namespace

MapAnimation::MapAnimation(MapAnimationVO vo) : _vo(std::move(vo)) {}

void MapAnimation::onCreate() {
    Sprite::onCreate();
    core::AnimationsManager& animations = Context::animationsManager();
    // Without the armature or its atlases the sprite stays empty, so _rig may be null for its
    // whole life.
    if (!animations.hasArmature(_vo.type) ||
        !Context::assetsManager().hasAtlases(Context::setupMap().mapAnimAtlases())) {
        return;
    }
    _rig = animations.createArmature(_vo.type, ATLAS);
    if (!_rig) {
        return;
    }
    addChild(_rig.get());
    place();
    listen(_rig.get(), engine::RigView::LOOP, [this] { onLoop(); });
    if (_vo.loopsWithInterval == 0) {
        _rig->play(ANIMATION, true);
    } else {
        // Starts with a pause, so decorations with intervals do not all begin moving together.
        startPause();
    }
}

void MapAnimation::place() {
    const engine::Value node = engine::Value::object({
        {"x", _vo.x},
        {"y", _vo.y},
        {"width", _vo.width},
        {"height", _vo.height},
        {"scaleX", _vo.scaleX},
        {"scaleY", _vo.scaleY},
        {"alpha", _vo.alpha},
        {"rotation", _vo.rotation},
    });
    core::LayoutManager::apply(_rig.get(), node);
    // Added after the layout is applied, since that sets the position they shift.
    _rig->setPosition(_rig->x() + _vo.offsets.x, _rig->y() + _vo.offsets.y);
}

void MapAnimation::startPause() {
    _rig->stop();
    // At 24 frames a second this gives 24 to 72 frames.
    const int frames = core::MathUtil::randomInt(SHORTEST_PAUSE * FPS, LONGEST_PAUSE * FPS);
    _pause = afterFrames(frames, [this] {
        _loopsLeft = _vo.loopsWithInterval;
        _rig->play(ANIMATION, true);
    });
}

void MapAnimation::onLoop() {
    if (_vo.loopsWithInterval == 0) {
        return;
    }
    // With three loops per run the count goes 2, 1, 0, and the third loop's end starts the pause.
    if (--_loopsLeft <= 0) {
        startPause();
    }
}

void MapAnimation::onDispose() {
    // Cancelled first, because its callback uses _rig unchecked.
    _pause.cancel();
    if (_rig) {
        unlisten(_rig.get(), engine::RigView::LOOP);
        Context::animationsManager().disposeArmature(_rig.get());
        _rig = nullptr;
    }
    Sprite::onDispose();
}

} // namespace fendle
