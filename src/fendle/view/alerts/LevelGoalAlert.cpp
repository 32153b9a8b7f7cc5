/*
 * Shows the goal banner at the start of a level and runs it on timers, with no button of its own.
 * The opener's callback travels as a number in the start parameters and is taken back when the
 * banner builds its children. From then on three clock calls drive it: the landing sway, the
 * mascot's jump away and the closing, which hands the callback on. The mascot lives in the alert's
 * parent and not in the alert, so it has to be disposed of separately.
 */
#include "fendle/view/alerts/LevelGoalAlert.h"

#include <numbers>
#include <utility>

#include "core/managers/AnimationsManager.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/motion/Timeline.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Image.h"
#include "engine/scene/RigView.h"
#include "engine/scene/TextField.h"
#include "engine/time/Clock.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/view/alerts/AlertCallbacks.h"
#include "fendle/view/components/GoalText.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::DisplayObject;
using engine::Tween;
using engine::Value;

// Rotations are set in radians; a lean of -2.2 degrees comes to about -0.038.
constexpr double DEGREE = std::numbers::pi / 180;
constexpr std::string_view MASCOT_RIG = "glorpJump";
/// The bone that carries the mascot's own rig, which blinks as it lands.
constexpr std::string_view MASCOT_BONE = "glorp";
constexpr std::string_view MASCOT_ATLAS = "gameAnim";
// Measured on the web stage; makeMascot shifts the y for mobile.
constexpr engine::Point MASCOT_PLACE{-50, -40};
/// Under the landing the banner leans, springs back a little past level, and settles.
constexpr double LEAN = -2.2 * DEGREE;
constexpr double SPRING = 0.3 * DEGREE;
constexpr double CLOSING_TURN = -12.2 * DEGREE;

// The length is in frames, to match the frame-based timeline that land builds from these tweens.
std::shared_ptr<Tween> turn(DisplayObject& target, int frames, double value) {
    auto tween = Tween::toInFrames(&target, frames);
    tween->property(&DisplayObject::rotation, &DisplayObject::setRotation, value);
    return tween;
}

} // namespace

void LevelGoalAlert::open(int levelNo, engine::Callback<> onClose) {
    OpenAlertEvent event;
    event.initObj =
        Value::object({{"levelNo", levelNo}, {"onClose", AlertCallbacks::put(std::move(onClose))}});
    Context::dispatcher()->dispatch(OpenAlertEvent::LEVEL_GOAL_ALERT, event);
}

// Empty until the title field has been made.
std::string LevelGoalAlert::titleText() const {
    return txtTitle ? txtTitle->text() : "";
}

void LevelGoalAlert::takeCallback() {
    _onGone = AlertCallbacks::take(initObj["onClose"].asInt());
}

void LevelGoalAlert::createChildren() {
    _levelNo = initObj["levelNo"].asInt();
    takeCallback();
    const std::string branch = PanelParts::branch("LevelGoalAlert");
    support = PanelParts::image(*this, "panels/goalAlertBack", branch + ".support");
    PanelParts::image(*this, "panels/lightSpot", branch + ".lightSpot");
    const std::string mode = Context::levelsModel().getModeTexture(_levelNo);
    // A mode without a loaded texture leaves the banner with its text only.
    if (Context::assetsManager().hasTexture(mode)) {
        auto icon = engine::make<engine::Image>(Context::assetsManager().getTexture(mode));
        if (const auto place = core::LayoutManager::askRectangle(Value(branch + ".iconImage"))) {
            core::AlignUtil::fit(*place, icon.get());
        }
        addChild(icon);
    }
    title = GoalText::of(_levelNo);
    titleStyle = core::LayoutManager::askStyle(Value(branch + ".titleStyle"));
    Alert::createChildren();
    makeMascot();
    engine::Clock& clock = engine::Clock::current();
    // Counted in seconds from the creation of the children: landing at 0.6, jump away at 2,
    // closing at 2.5. The jump up therefore has half a second before the banner starts to go.
    clock.after(LANDING, {this, [this] { land(); }});
    clock.after(JUMP_AWAY, {this, [this] { jumpAway(); }});
    clock.after(DELAY, {this, [this] { close(std::move(_onGone)); }});
}

void LevelGoalAlert::makeMascot() {
    core::AnimationsManager& animations = Context::animationsManager();
    // The mascot is optional. Without its rig, its atlases or a parent to stand in, the banner
    // runs without it, so later steps check for null.
    if (!animations.hasArmature(MASCOT_RIG) ||
        !animations.hasTextureAtlases(Context::setupMap().gameAnimAtlases()) ||
        parent() == nullptr) {
        return;
    }
    _mascot = animations.createArmature(MASCOT_RIG, MASCOT_ATLAS);
    if (!_mascot) {
        return;
    }
    // On mobile the place moves down by half of the extra stage height: a stage 200 taller than
    // the web one gives 100 - 40 = 60.
    const double y =
        Context::isMobile()
            ? (core::AlignUtil::STAGE_HEIGHT - SetupMap::STAGE_HEIGHT_WEB) / 2.0 + MASCOT_PLACE.y
            : MASCOT_PLACE.y;
    _mascot->setPosition(MASCOT_PLACE.x, y);
    _mascot->setTouchable(false);
    // As a sibling of the banner, the mascot does not turn with it when it sways.
    parent()->addChild(_mascot);
    _mascot->play("jumpDown", false);
}

void LevelGoalAlert::land() {
    // The turn has to go round the middle of the banner, not its corner.
    PanelParts::pivotToCentre(*this);
    auto sway = engine::Timeline::make(this, engine::TimeUnit::Frames);
    // Ten frames in all: five to lean, three to spring past level and two to settle at 0.
    sway->append(turn(*this, 5, LEAN)).append(turn(*this, 3, SPRING)).append(turn(*this, 2, 0));
    _sway = sway;
    if (_mascot) {
        if (engine::RigPlayer* glorp = _mascot->player().childOnBone(MASCOT_BONE)) {
            glorp->play("blink", false);
        }
    }
}

void LevelGoalAlert::jumpAway() {
    if (_mascot) {
        _mascot->stop();
        _mascot->play("jumpUp", false);
    }
}

void LevelGoalAlert::onClose() {
    // The sway and the closing turn both set the rotation, so the first must stop before the
    // second starts.
    if (_sway) {
        _sway->kill();
    }
    // A pivot still at 0, 0 means the banner closes before its landing, so it is centred now. A
    // pivot already set is left alone.
    if (pivotX() == 0 && pivotY() == 0) {
        PanelParts::pivotToCentre(*this);
    }
    // Lasts as long as the pop-up transition, so the banner turns while it is moved away.
    Tween::to(this, core::PopUpManager::TRANSITION_DURATION)
        ->property(&DisplayObject::rotation, &DisplayObject::setRotation, CLOSING_TURN);
}

void LevelGoalAlert::onDispose() {
    if (_sway) {
        _sway->kill();
        _sway = nullptr;
    }
    if (_mascot) {
        // The mascot belongs to the parent's display list and would otherwise outlast the banner.
        Context::animationsManager().disposeArmature(_mascot.get());
        _mascot = nullptr;
    }
    Alert::onDispose();
}

} // namespace fendle
