/*
 * Runs a curtain of two cloud banks through closing, waiting and opening, with the caller's work
 * held until the banks meet. Showing builds fresh banks and listens to the left one alone, as both
 * play the same animation; its end runs the callback and then, a moment later, starts the loader.
 * Hiding swaps that listener for one that waits for the opening, after which all rigs are released
 * and the flags cleared. Those two flags decide whether a show or a hide is heeded.
 */
#include "fendle/view/components/LoadingIndicator.h"

#include <string>
#include <utility>
#include <vector>

#include "core/managers/AnimationsManager.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LayersManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/TimerUtil.h"
#include "engine/base/Numbers.h"
#include "fendle/Context.h"

namespace fendle {

namespace {

constexpr double MIRRORED = -1;

/// The banks' height on mobile: the art stands centred on the stage.
double cloudsY() {
    if (!Context::isMobile()) {
        return 0;
    }
    // A stage 1600 high gives (1600 - 1366) * 0.5 = 117; one of 1200 gives -83, so the art runs
    // over equally at top and bottom.
    return engine::toInt((core::AlignUtil::STAGE_HEIGHT - LoadingIndicator::CLOUDS_HEIGHT) * 0.5);
}

} // namespace

void LoadingIndicator::show(engine::Callback<> callback) {
    if (_shown || _hideInProgress) {
        callback();
        return;
    }
    _callback = std::move(callback);
    _created = true;
    if (!canShow()) {
        // Without the art the work runs at once and the curtain stays unshown, so a later hide has
        // nothing to do.
        onCloudsClosed();
        return;
    }
    _leftClouds = buildClouds(0, 1);
    // The right bank is the same art flipped about its origin, so it starts at the stage's right
    // edge and reaches inward.
    _rightClouds = buildClouds(core::AlignUtil::STAGE_WIDTH, MIRRORED);
    listen(_leftClouds.get(), engine::RigView::COMPLETE, [this] { onCloudsClosed(); });
    Context::layersManager().addChild(this, core::LayersManager::TOP_LAYER);
    if (Context::isMobile()) {
        onResize();
    }
    _shown = true;
}

bool LoadingIndicator::canShow() const {
    return Context::assetsManager().hasAtlases(std::vector<std::string>{std::string(ATLAS)}) &&
           Context::animationsManager().hasArmature(CLOUDS_ANIMATION);
}

engine::Ref<engine::RigView> LoadingIndicator::buildClouds(double x, double scaleX) {
    engine::Ref<engine::RigView> clouds =
        Context::animationsManager().createArmature(CLOUDS_ANIMATION, ATLAS);
    clouds->setPosition(x, 0);
    clouds->setScaleX(scaleX);
    addChild(clouds.get());
    clouds->play(CLOSE_ANIMATION, false);
    return clouds;
}

void LoadingIndicator::onCloudsClosed() {
    if (_leftClouds) {
        // The same event also ends the opening animation, so this listener must go before the
        // clouds are played again.
        unlisten(_leftClouds.get(), engine::RigView::COMPLETE);
    }
    // The member is emptied before the call, so the work runs once, and a hide or show made from
    // inside it finds no old callback.
    std::exchange(_callback, nullptr)();
    core::TimerUtil::callLater({this, [this] { showLoader(); }});
}

void LoadingIndicator::showLoader() {
    // The work may have asked to hide before this delayed call came; a loader must not appear over
    // parting clouds.
    if (_hideInProgress) {
        return;
    }
    core::AnimationsManager& animations = Context::animationsManager();
    // An existing loader is only played again, not built twice.
    if (!_indicator && canShow() && animations.hasArmature(LOADER_ANIMATION)) {
        _indicator = animations.createArmature(LOADER_ANIMATION, ATLAS);
        _indicator->setPosition(engine::toInt(core::AlignUtil::STAGE_WIDTH * 0.5),
                                engine::toInt(core::AlignUtil::STAGE_HEIGHT * 0.5));
        addChild(_indicator.get());
    }
    if (_indicator) {
        _indicator->play(LOADER_LOOP, true);
    }
}

void LoadingIndicator::hide() {
    if (!_shown || _hideInProgress) {
        return;
    }
    _hideInProgress = true;
    // The loader goes first, so that it does not hang over the stage while the clouds part.
    releaseLoader();
    if (_rightClouds) {
        _rightClouds->stop();
        _rightClouds->play(OPEN_ANIMATION, false);
    }
    if (!_leftClouds) {
        removeMe();
        return;
    }
    _leftClouds->stop();
    // Clouds that had not finished closing drop the work that waited for them.
    unlisten(_leftClouds.get(), engine::RigView::COMPLETE);
    _callback = nullptr;
    listen(_leftClouds.get(), engine::RigView::COMPLETE, [this] { onCloudsOpened(); });
    _leftClouds->play(OPEN_ANIMATION, false);
}

void LoadingIndicator::onCloudsOpened() {
    unlisten(_leftClouds.get(), engine::RigView::COMPLETE);
    // Put off until later, so that the bank is not disposed of while it is still telling its own
    // event.
    core::TimerUtil::callLater({this, [this] { removeMe(); }});
}

void LoadingIndicator::removeMe() {
    releaseClouds(_leftClouds);
    releaseClouds(_rightClouds);
    removeFromParent();
    // The flags fall only after the rigs are gone; until then a new show just runs its callback.
    _hideInProgress = false;
    _shown = false;
}

void LoadingIndicator::releaseClouds(engine::Ref<engine::RigView>& clouds) {
    if (!clouds) {
        return;
    }
    // Serves the banks and the loader alike. The local reference keeps the rig alive through the
    // steps below, after the member has given it up.
    engine::Ref<engine::RigView> released = std::move(clouds);
    released->stop();
    released->removeFromParent();
    // The manager that made the rig also disposes of it, but at shutdown the context may already
    // be gone, and then the rig is disposed of directly.
    if (Context::hasInstance()) {
        Context::animationsManager().disposeArmature(released.get());
    } else {
        released->dispose();
    }
}

void LoadingIndicator::releaseLoader() {
    releaseClouds(_indicator);
}

void LoadingIndicator::onResize() {
    for (engine::RigView* clouds : {_leftClouds.get(), _rightClouds.get()}) {
        if (clouds != nullptr) {
            clouds->setY(cloudsY());
        }
    }
}

void LoadingIndicator::onDispose() {
    if (_leftClouds) {
        // Disposal may come in the middle of closing or opening, so the listener is dropped before
        // the rigs, and the pending work never runs.
        unlisten(_leftClouds.get(), engine::RigView::COMPLETE);
    }
    releaseLoader();
    releaseClouds(_leftClouds);
    releaseClouds(_rightClouds);
    _callback = nullptr;
    Sprite::onDispose();
}

} // namespace fendle
