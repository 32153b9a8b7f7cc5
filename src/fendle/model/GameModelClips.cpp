/*
 * Shows one full-frame clip at a time over a backdrop, for the finale and for the end of a level.
 * showClip is given the method that must finish the step. That method runs when the clip has
 * completed and lingered, or when the guard time runs out, and the callers run it at once if
 * nothing plays. Both finish methods begin with removeClip, which cancels the waits still open,
 * and then move on to the stored callback or to the prepared end events.
 */
#include <algorithm>

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LayersManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/SoundsManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "fendle/Context.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/ModelCalls.h"
#include "fendle/model/UserModel.h"

namespace fendle {

namespace {

/// The stage that the full-frame clips are drawn for.
constexpr engine::Point CLIP_STAGE{760, 650};
/// The levels whose clips are funnel steps.
constexpr int LAST_FUNNEL_CLIP_LEVEL = 2;

bool isFunnelClipLevel(int level) {
    return level >= 1 && level <= LAST_FUNNEL_CLIP_LEVEL;
}

} // namespace

void GameModel::showFinalAnimation(engine::Callback<> callback) {
    _finaleCallback = std::move(callback);
    if (!showClip("GrandFinale", "grandFinale", FINALE_GUARD, &GameModel::finishFinale)) {
        finishFinale();
        return;
    }
    const int level = Context::userModel().currentLevel();
    if (isFunnelClipLevel(level)) {
        Context::modelCalls().funnel("grandFinale" + std::to_string(level));
    }
}

void GameModel::finishFinale() {
    removeClip();
    const UserModel& user = Context::userModel();
    // Reported only while no completed level is recorded, so a replay of level 1 stays out of the
    // funnel.
    if (user.currentLevel() == 1 && user.maxCompletedLevel() == 0) {
        Context::modelCalls().funnel("grandFinaleComplete1");
    }
    // Forgotten before it runs, so that a second finish calls nothing.
    const engine::Callback<> callback = std::exchange(_finaleCallback, nullptr);
    callback();
}

void GameModel::playLevelEnd(const std::string& ending) {
    const bool won = ending == END_SUCCESS;
    const bool plays = ending != END_EXIT && showClip(won ? "LevelComplete" : "LevelFailed",
                                                      won ? "levelComplete" : "levelFailed",
                                                      LEVEL_END_GUARD, &GameModel::finishLevelEnd);
    if (!plays) {
        finishLevelEnd();
        return;
    }
    const int completed = Context::userModel().maxCompletedLevel();
    if (isFunnelClipLevel(completed)) {
        Context::modelCalls().funnel("levelCompleteAnim" + std::to_string(completed));
    }
}

void GameModel::finishLevelEnd() {
    removeClip();
    sendEndEvents();
}

bool GameModel::showClip(std::string_view name, std::string_view sound, double guard,
                         void (GameModel::*finish)()) {
    removeClip();
    // The guard is set before the clip is looked up, so the finish comes even if COMPLETE never
    // does. When false is returned, the caller's own finish cancels it.
    _clipWaits.after(guard, [this, finish] { (this->*finish)(); });
    engine::ClipView* clip = Context::assetsManager().getVectorClip(name);
    if (clip == nullptr) {
        return false;
    }
    _clip = clip;
    Context::popUpManager().addBackgroundScreen();
    _holdsBackdrop = true;
    Context::layersManager().addChild(clip, core::LayersManager::TOP_LAYER);
    placeClip();
    if (Context::isMobile()) {
        _clipWaits.listen(Context::dispatcher(), core::ScreenEvent::RESIZE,
                          [this] { placeClip(); });
    }
    _clipWaits.listen(clip, engine::Event::COMPLETE, [this, finish] {
        _clip->stop();
        _clipWaits.after(CLIP_LINGER, [this, finish] { (this->*finish)(); });
    });
    // The COMPLETE listener is in place before playing starts. Frame 0 is named because a kept
    // clip may stand at a later frame.
    clip->gotoAndPlay(0);
    Context::soundsManager().playSound(sound);
    return true;
}

void GameModel::placeClip() {
    const engine::Rectangle stage = core::AlignUtil::stageRect();
    // The smaller ratio fits the whole drawing: a stage of 1520 by 650 gives the ratios 2 and 1,
    // so the scale is 1 and (1520 - 760) / 2 = 380 stays free on each side.
    const double scale = std::min(stage.width / CLIP_STAGE.x, stage.height / CLIP_STAGE.y);
    _clip->setScale(scale);
    _clip->setPosition(stage.x + (stage.width - CLIP_STAGE.x * scale) / 2,
                       stage.y + (stage.height - CLIP_STAGE.y * scale) / 2);
}

void GameModel::removeClip() {
    // The waits go first, because their handlers use _clip, which is null after this.
    _clipWaits.cancelAll();
    if (_clip) {
        _clip->stop();
        // The assets manager keeps the clip for its next showing.
        _clip->removeFromParent();
        _clip = nullptr;
    }
    // The flag pairs an added backdrop with one removal, so a call with nothing shown leaves the
    // pop-up manager alone.
    if (std::exchange(_holdsBackdrop, false)) {
        Context::popUpManager().removeBackgroundScreen();
    }
}

} // namespace fendle
