/*
 * Builds the card shown before a level and turns its Play button into a request for the game
 * screen. createChildren reads the level number from initObj and hands over to layOut, which runs
 * again on each change of the stage's shape. The two endless animations are kept in _loops, since
 * they hold plain pointers to children and have to be killed before those children go. Play
 * gathers the chosen boosters and passes the screen request to close as a callback, while the
 * tutorial trigger waits for the end of the opening transition.
 */
#include "fendle/view/panels/LevelStartPanel.h"

#include <numbers>

#include "core/events/PanelEvent.h"
#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "engine/motion/Timeline.h"
#include "engine/motion/Tween.h"
#include "fendle/Context.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/GoalText.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/panels/BoostersSelector.h"
#include "fendle/view/panels/HighScores.h"

namespace fendle {
namespace {

using engine::DisplayObject;
using engine::Timeline;
using engine::Tween;
using engine::Value;

// Rotations are given to the tweens in radians, so 3.2 degrees becomes about 0.056.
constexpr double DEGREE = std::numbers::pi / 180;

/// The Play button breathes: a squeeze a little wider than it is tall, then back.
constexpr double BREATH_SCALE = 0.98;
// Counted in frames, like the other delays and steps here, because the timelines are made with
// TimeUnit::Frames.
constexpr int BREATH_FIRST_DELAY = 15;

/// The mascot rocks, then squats, then rests.
constexpr double SWAY_RIGHT = 3.2 * DEGREE;
constexpr double SWAY_LEFT = -3.7 * DEGREE;
constexpr double SQUAT_X = 0.95;
constexpr double SQUAT_Y = 0.97;
constexpr int SWAY_STEP = 5;
constexpr int SQUAT_STEP = 7;
constexpr int SWAY_FIRST_DELAY = 20;
constexpr int SWAY_REST = 50;

std::shared_ptr<Tween> tweenScaleX(DisplayObject& target, int frames, double value) {
    auto tween = Tween::toInFrames(&target, frames);
    tween->property(&DisplayObject::scaleX, &DisplayObject::setScaleX, value);
    return tween;
}

std::shared_ptr<Tween> tweenScaleY(DisplayObject& target, int frames, double value) {
    auto tween = Tween::toInFrames(&target, frames);
    tween->property(&DisplayObject::scaleY, &DisplayObject::setScaleY, value);
    return tween;
}

std::shared_ptr<Tween> tweenRotation(DisplayObject& target, int frames, double value) {
    auto tween = Tween::toInFrames(&target, frames);
    tween->property(&DisplayObject::rotation, &DisplayObject::setRotation, value);
    return tween;
}

} // namespace

BoostersSelector* LevelStartPanel::boosters() const {
    return _boosters.get();
}

HighScores* LevelStartPanel::highScores() const {
    return _highScores.get();
}

// The level number has to be read first, as the scores, the stars, the goal and the boosters made
// by layOut depend on it. The listener is added here and not in layOut, so a new layout does not
// add a second one and trigger the tutorial twice.
void LevelStartPanel::createChildren() {
    _levelNo = initObj.asInt();
    layOut(false);
    listen(this, core::PanelEvent::ON_OPEN_TRANSITION_COMPLETE, [this] { onOpened(); });
    Panel::createChildren();
}

void LevelStartPanel::onResize() {
    if (!_shape.changed()) {
        return;
    }
    // Laid out anew for the stage's new shape, with the boosters the player has chosen.
    stopLoops();
    removeChildren(0, -1, true);
    layOut(true);
}

// The order of the make calls is the drawing order, later children lying over earlier ones. It
// serves both the first build, with keepChoice false, and the rebuild after a resize, with
// keepChoice true.
void LevelStartPanel::layOut(bool keepChoice) {
    _shape.note();
    const std::string branch = PanelParts::branch("LevelStartPanel");
    const int offset = PanelParts::stageOffsetY();
    // Takes out the offset applied last time before adding the new one, so repeated layouts do not
    // pile up. With y at 100 and offsets of 40 and then 10, y goes to 140 and then to 140 - 40 +
    // 10 = 110.
    setY(y() - _offset + offset);
    _offset = offset;
    makeBackAndScores(branch, offset);
    makeTitleAndStars(branch);
    _boosters = engine::make<BoostersSelector>(_levelNo, keepChoice);
    core::LayoutManager::position(_boosters.get(), Value(branch + ".boosters"));
    addChild(_boosters);
    makePlayButton(branch);
    makeGoal(branch);
    // The row's cards open over the goal.
    addChild(_boosters);
    makeDecor(branch, offset);
    Context::tutorialsModel().registerOrigin(std::string(TUTORIAL_ORIGIN), this);
}

void LevelStartPanel::makeBackAndScores(const std::string& branch, int offset) {
    PanelParts::image(*this, "panels/panelBackWithSideBar", branch + ".support")
        ->setTouchable(false);
    _highScores = engine::make<HighScores>(_levelNo);
    core::LayoutManager::position(_highScores.get(), Value(branch + ".highScores"));
    // The strip keeps to the stage's bottom on mobile, replacing the place just given by the
    // layout. The offset is passed along because the panel's own y already contains it and this y
    // is relative to the panel.
    if (Context::isMobile()) {
        _highScores->setX(0);
        _highScores->setY(PanelParts::fromStageBottom(
            core::LayoutManager::ask(branch + ".highScores.y").asNumber(), offset));
    }
    _highScores->setCloser({this, [this] { close(); }});
    addChild(_highScores);
}

void LevelStartPanel::makeTitleAndStars(const std::string& branch) {
    PanelParts::image(*this, "panels/panelHeader", branch + ".header");
    PanelParts::text(*this, branch + ".txtLevel",
                     PanelParts::lang("panel_levelStart_level", _levelNo));
    _closeButton =
        PanelParts::closeButton(*this, branch + ".closeButton", {this, [this] { close(); }});
    PanelParts::image(*this, "panels/levelStartPicture", branch + ".picture");
    _stars =
        PanelParts::stars(*this, branch + ".star", Context::userModel().getLevelStars(_levelNo));
}

void LevelStartPanel::makePlayButton(const std::string& branch) {
    _playButton = PanelParts::button(*this, "panels/playButton", branch + ".playButton",
                                     PanelParts::lang("button_play"), {this, [this] { onPlay(); }});
    // The pivot must be central before the animation starts, or the squeeze would pull the button
    // towards its corner.
    PanelParts::pivotToCentre(*_playButton);
    breathe(*_playButton);
}

void LevelStartPanel::makeGoal(const std::string& branch) {
    PanelParts::image(*this, "panels/goalHolder", branch + ".goalSupport");
    PanelParts::image(*this, "panels/goalIconHolder", branch + ".goalIconHolder");
    PanelParts::text(*this, branch + ".txtGoal", GoalText::of(_levelNo));
    const std::string mode = Context::levelsModel().getModeTexture(_levelNo);
    // A mode without a texture of its own simply gets no picture.
    if (Context::assetsManager().hasTexture(mode)) {
        PanelParts::image(*this, mode, branch + ".gameMode");
    }
}

void LevelStartPanel::makeDecor(const std::string& branch, int offset) {
    auto decor = PanelParts::image(*this, "panels/gingermanDecor", branch + ".decor1");
    if (Context::isMobile()) {
        decor->setY(PanelParts::fromStageBottom(
            core::LayoutManager::ask(branch + ".decor1.y").asNumber(), offset));
    }
    decor->setTouchable(false);
    PanelParts::pivotToCentre(*decor);
    sway(*decor);
}

// One round takes 4 + 5 + 7 + 4 = 20 frames: the width shrinks, then the height, then the width
// returns and last the height. The steps follow one another and never overlap.
void LevelStartPanel::breathe(core::Button& button) {
    auto loop = Timeline::make(this, engine::TimeUnit::Frames);
    loop->append(tweenScaleX(button, 4, BREATH_SCALE))
        .append(tweenScaleY(button, 5, BREATH_SCALE))
        .append(tweenScaleX(button, 7, 1))
        .append(tweenScaleY(button, 4, 1));
    loop->delay(BREATH_FIRST_DELAY).repeat(engine::Animation::FOREVER);
    _loops.push_back(loop);
}

// Rocking fills frames 0 to 20 in four steps of 5. The squat runs from 20 to 27 and the rise from
// 27 to 34, followed by 50 frames of rest. The height tweens are inserted at 20 and 27 so that
// they run beside the width tweens; appended, they would come after them. A change to the number
// of rocking steps must be matched in the factor 4.
void LevelStartPanel::sway(DisplayObject& decor) {
    auto loop = Timeline::make(this, engine::TimeUnit::Frames);
    loop->append(tweenRotation(decor, SWAY_STEP, SWAY_RIGHT))
        .append(tweenRotation(decor, SWAY_STEP, 0))
        .append(tweenRotation(decor, SWAY_STEP, SWAY_LEFT))
        .append(tweenRotation(decor, SWAY_STEP, 0))
        .append(tweenScaleX(decor, SQUAT_STEP, SQUAT_X))
        .insert(tweenScaleY(decor, SQUAT_STEP, SQUAT_Y), SWAY_STEP * 4)
        .append(tweenScaleX(decor, SQUAT_STEP, 1))
        .insert(tweenScaleY(decor, SQUAT_STEP, 1), SWAY_STEP * 4 + SQUAT_STEP);
    loop->delay(SWAY_FIRST_DELAY).repeat(engine::Animation::FOREVER, SWAY_REST);
    _loops.push_back(loop);
}

// Only the level that the player is due to play next brings up a lesson. With nextLevel at 12,
// opening level 5 again does nothing unless TUTORIALS_DEBUG is set.
void LevelStartPanel::onOpened() {
    if (_levelNo != Context::userModel().nextLevel() && !TutorialsModel::TUTORIALS_DEBUG) {
        return;
    }
    TutorialEvent event;
    // This is the name under which layOut registered the panel, and it differs from the panel's ID
    // string.
    event.trigger = TUTORIAL_ORIGIN;
    event.triggerValue = _levelNo;
    Context::dispatcher()->dispatch(TutorialEvent::TRIGGER_TUTORIAL, event);
}

void LevelStartPanel::onPlay() {
    const std::vector<std::string> boosters = _boosters->selectedBoosters();
    engine::EventDispatcher* dispatcher = Context::dispatcher();
    if (Context::userModel().coins() < 0) {
        OpenAlertEvent alert;
        alert.initObj = "coins";
        dispatcher->dispatch(OpenAlertEvent::NO_CURRENCY_ALERT, alert);
    } else {
        // Disabled before closing starts, so a second tap cannot ask for the level again.
        _playButton->setIsEnabled(false);
        core::ScreenEvent request;
        request.screenName = "gameScreen";
        Value names = Value::list({});
        for (const std::string& name : boosters) {
            names.push(name);
        }
        request.initObj = Value::object({{"level", _levelNo}, {"boosters", names}});
        // The request and the dispatcher pointer are captured by value, so the callback does not
        // depend on this method's locals. If the panel is already closing, close returns without
        // running it and no screen change is asked for.
        close({this, [dispatcher, request] {
                   dispatcher->dispatch(core::ScreenEvent::CHANGE_SCREEN, request);
               }});
    }
    dispatcher->dispatch(TutorialEvent::CLOSE_TUTORIAL, TutorialEvent{});
}

// The guard comes before the callback, so a repeated close neither runs a callback nor starts the
// transition again.
void LevelStartPanel::close(engine::Callback<> onClosed) {
    if (isClosing() || isDisposed()) {
        return;
    }
    onClosed();
    Panel::close();
}

// Clearing the list makes a second call harmless, as happens when a resize is followed by
// disposal.
void LevelStartPanel::stopLoops() {
    for (const auto& loop : _loops) {
        loop->kill();
    }
    _loops.clear();
}

void LevelStartPanel::onDispose() {
    stopLoops();
    Panel::onDispose();
}

} // namespace fendle
