/*
 * Plays one intro clip from start to end and makes sure its caller hears back even if the clip is
 * missing or never finishes. Creation arms a frame timer, finds the clip, picks the intro's frame
 * and starts the character; the timer and the character's end both lead to the same completion.
 * Completion calls back, then disposes of the object, which hands the shared clip back unhooked.
 */
#include "fendle/view/components/LevelIntroAnim.h"

#include <utility>

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LayersManager.h"
#include "core/utils/AlignUtil.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"

namespace fendle {

LevelIntroAnim::LevelIntroAnim(int introNo, int totalFrames, std::function<void()> callback)
    : _callback(std::move(callback)), _introNo(introNo), _totalFrames(totalFrames) {}

void LevelIntroAnim::onCreate() {
    Sprite::onCreate();
    // In case the clip never tells its end.
    afterFrames(_totalFrames + 1, [this] { complete(); });
    engine::ClipView* clip = nullptr;
    if (Context::hasInstance() && Context::container().has<core::AssetsManager>()) {
        clip = Context::assetsManager().getVectorClip(CLIP_NAME);
    }
    if (clip == nullptr || !Context::container().has<core::LayersManager>()) {
        // This may already have disposed of the object, so nothing after it may touch a member.
        complete();
        return;
    }
    _animation = clip;
    // Each frame of the clip holds one intro.
    clip->gotoAndStop(_introNo);
    _character = clip->player().child(CHARACTER);
    if (_character != nullptr) {
        _character->gotoAndPlay(0);
        _character->setOnEnd([this] {
            _character->stop();
            complete();
        });
    }
    Context::layersManager().addChild(clip, core::LayersManager::TOP_LAYER);
    fit();
    if (Context::isMobile()) {
        listen(Context::dispatcher(), core::ScreenEvent::RESIZE, [this] { fit(); });
    }
}

void LevelIntroAnim::fit() {
    // Scale and position start afresh each time, so a second resize does not build on the first.
    engine::ClipView* clip = _animation.get();
    if (clip == nullptr) {
        return;
    }
    // The clip is drawn for the web's stage; on mobile that design stands in the middle of the
    // stage, whatever its shape.
    clip->setScale(1);
    clip->setPosition(0, 0);
    if (Context::isMobile()) {
        clip->setPosition(
            static_cast<int>((core::AlignUtil::STAGE_WIDTH - clip->clipWidth()) / 2),
            static_cast<int>((core::AlignUtil::STAGE_HEIGHT - SetupMap::STAGE_HEIGHT_WEB) / 2));
    }
}

void LevelIntroAnim::complete() {
    if (_completed) {
        return;
    }
    // Set before the callback runs, so that the timer, the character's end or the callback itself
    // cannot complete the intro a second time.
    _completed = true;
    // The callback may destroy this object, for instance by tearing down its screen; the token
    // tells afterwards whether there is still something to dispose of.
    const engine::Lifetime alive = lifetime();
    if (std::function<void()> callback = std::exchange(_callback, nullptr)) {
        callback();
    }
    if (alive.isAlive()) {
        dispose();
    }
}

void LevelIntroAnim::takeDown() {
    if (_character != nullptr) {
        // The handler holds a bare pointer to this object, and the clip outlives it, so it must be
        // unhooked before the clip goes back.
        _character->setOnEnd(nullptr);
        _character = nullptr;
    }
    if (engine::ClipView* clip = _animation.get()) {
        clip->stop();
        // The assets manager keeps the clip for the next level.
        clip->removeFromParent();
    }
    _animation = nullptr;
}

void LevelIntroAnim::onDispose() {
    takeDown();
    _callback = nullptr;
    Sprite::onDispose();
}

} // namespace fendle
