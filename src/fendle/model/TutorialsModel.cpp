/*
 * Turns the game data's steps into stored records and takes one at a time from trigger to close. A
 * trigger event picks the first unviewed step that matches; showTutorial() claims _current, runs
 * the start actions and lets present() build the overlay and pause the game. hideTutorial() frees
 * _current, resumes the game, runs the end actions and dispatches a new trigger that can bring the
 * next step. The step that shows is held as an index into _steps, so its meaning depends on that
 * list staying as it is.
 */
#include "fendle/model/TutorialsModel.h"

#include <algorithm>

#include "core/events/ScreenEvent.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "fendle/Context.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/ViewLinks.h"

namespace fendle {

namespace {

constexpr std::string_view GAME_SCREEN = "gameScreen";

/// The steps that may also show outside the game screen: on the map and in the level-start panel.
constexpr std::string_view STEPS_OUTSIDE_GAME[] = {
    "level2_1_advance",     "level2_2_play",  "level7_1_bonusTile",    "level7_2_play",
    "level17_1_extraMoves", "level17_2_play", "level47_1_rainbowTile", "level47_2_play",
};

// The list is new but its items are not: copying a Value that holds an object shares that object,
// so a hole changed through one list is changed in the other.
engine::Value shallowCopy(const engine::Value& list) {
    engine::Value copy = engine::Value::list();
    for (const engine::Value& item : list.items()) {
        copy.push(item);
    }
    return copy;
}

/// A list as it stands, or a list of the one item, or none.
engine::Value listOf(const engine::Value& many, const engine::Value& one) {
    if (many.isList()) {
        return shallowCopy(many);
    }
    if (!one.isUndefined() && !one.isNull()) {
        return engine::Value::list({one});
    }
    return nullptr;
}

/// A number and a text that holds the same number are the same value; texts compare exactly.
bool sameTriggerValue(const engine::Value& a, const engine::Value& b) {
    if (a.isText() && b.isText()) {
        return a.asText() == b.asText();
    }
    // At least one side is a number here, so 7 matches the text "7". An empty text matches no
    // number, whatever asNumber() makes of it, and NaN on either side also fails.
    if (a.isNumber() || b.isNumber()) {
        const double left = a.asNumber();
        const double right = b.asNumber();
        const bool readable =
            !(a.isText() && a.asText().empty()) && !(b.isText() && b.asText().empty());
        return readable && left == right;
    }
    return a == b;
}

/// A step as the game data gives it, with the defaults of what it leaves out.
TutorialVO stepOf(const engine::Value& data) {
    TutorialVO step;
    step.id = data["id"].asText();
    step.type = data["type"].asText();
    step.text = std::string(TutorialsModel::TEXT_PREFIX) + step.id;
    // The trigger is a pair of name and value: ["gameStarted", 7] waits for "gameStarted" raised
    // with 7.
    step.trigger = data["trigger"][0].asText();
    step.triggerValue = data["trigger"][1];
    step.panel = data["panel"];
    step.bubbles = listOf(data["bubbles"], data["bubble"]);
    // A type in the data wins; without one, a step with holes gets round rectangles and a step
    // without holes gets an empty type.
    step.bubblesType = data.has("bubblesType") ? data["bubblesType"].asText()
                       : step.bubbles.size() > 0
                           ? std::string(TutorialsModel::TUTORIAL_BUBBLE_ROUND_RECT)
                           : std::string();
    step.touchBubbles = listOf(data["touchBubbles"], data["touchBubble"]);
    // A step that names no touch holes takes touches in its visible holes. An empty touch list in
    // the data is a list, not null, so it stays empty and is not filled from the bubbles.
    if (step.touchBubbles.isNull() && step.bubbles.isList()) {
        step.touchBubbles = shallowCopy(step.bubbles);
    }
    // NaN marks a scale that was left out; the geometry code counts it as 1.
    step.bubblesScale =
        data.has("bubblesScale") ? data["bubblesScale"].asNumber() : engine::NOT_A_NUMBER;
    step.bubbleOrigin = data["bubbleOrigin"].asText();
    step.boardBubble = data["boardBubble"].asBool();
    step.invisibleBubble = data["invisibleBubble"].asBool();
    step.stickToOppositeEdge = data["stickToOppositeEdge"];
    step.arrow = data["arrow"];
    step.skipButton = data["skipButton"].asBool();
    step.params = data["params"];
    step.requiredMatches = data["requiredMatches"].asInt();
    if (const engine::Value* offset = data.find("bubblesOffset")) {
        step.bubblesOffset = {(*offset)["x"].asNumber(), (*offset)["y"].asNumber()};
    }
    const engine::Value& animation = data["animation"];
    // A text names a layout node, which is looked up once, at load; anything else is taken as the
    // animation itself.
    step.animation = animation.isText() ? core::LayoutManager::ask(animation.asText()) : animation;
    return step;
}

} // namespace

void TutorialsModel::loadTutorials(const engine::Value& steps) {
    if (!TUTORIALS_ENABLED) {
        return;
    }
    // The steps may be loaded more than once, but the listeners must be added once, or a single
    // trigger would be handled several times.
    if (!_isListening) {
        _isListening = true;
        engine::EventDispatcher* dispatcher = Context::dispatcher();
        listen(dispatcher, TutorialEvent::TRIGGER_TUTORIAL,
               [this](const TutorialEvent& event) { onTrigger(event); });
        listen(dispatcher, TutorialEvent::CLOSE_TUTORIAL,
               [this](const TutorialEvent& event) { onClose(event); });
        if (Context::isMobile()) {
            listen(dispatcher, core::ScreenEvent::RESIZE, [this] { onResize(); });
        }
    }
    _steps.clear();
    // The index belongs to the old list; kept across the reload, it could name another step or
    // point past the end.
    _current.reset();
    for (const engine::Value& data : steps.items()) {
        _steps.push_back(stepOf(data));
    }
}

void TutorialsModel::registerOrigin(const std::string& name, engine::DisplayObject* origin) {
    _origins[name] = origin;
}

bool TutorialsModel::isTutorialDisplayed(std::string_view id) const {
    const TutorialVO* shown = currentTutorial();
    return shown != nullptr && (id.empty() || shown->id == id);
}

const TutorialVO* TutorialsModel::currentTutorial() const {
    // The pointer leads into _steps, so it must not be kept across loadTutorials(), which clears
    // that list.
    return _current ? &_steps[*_current] : nullptr;
}

bool TutorialsModel::isBoosterTutorial(int level) {
    return std::find(BOOSTER_TUTORIALS.begin(), BOOSTER_TUTORIALS.end(), level) !=
           BOOSTER_TUTORIALS.end();
}

bool TutorialsModel::isLocationPermitted(double x, double y) const {
    return _overlay && ViewLinks::isInTouchBubble && ViewLinks::isInTouchBubble(*_overlay, {x, y});
}

void TutorialsModel::onTrigger(const TutorialEvent& event) {
    for (TutorialVO& step : _steps) {
        // List order is priority. A step that fails the screen condition is passed over, so a
        // later one with the same trigger may show instead. The search ends at the first match
        // even if showTutorial() refuses it because another step shows.
        if (!step.viewed && step.trigger == event.trigger &&
            sameTriggerValue(step.triggerValue, event.triggerValue) &&
            passesScreenCondition(step)) {
            showTutorial(step);
            return;
        }
    }
}

bool TutorialsModel::passesScreenCondition(const TutorialVO& step) const {
    if (Context::screensManager().currentScreenName() == GAME_SCREEN) {
        return true;
    }
    return std::find(std::begin(STEPS_OUTSIDE_GAME), std::end(STEPS_OUTSIDE_GAME), step.id) !=
           std::end(STEPS_OUTSIDE_GAME);
}

void TutorialsModel::showTutorial(const TutorialVO& step, bool withSound) {
    // The step is found by its address, not its id, so a copy of a step shows nothing; the caller
    // must pass an element of _steps.
    auto listed = std::find_if(_steps.begin(), _steps.end(),
                               [&step](const TutorialVO& each) { return &each == &step; });
    if (_current || listed == _steps.end()) {
        return;
    }
    const auto index = static_cast<std::size_t>(listed - _steps.begin());
    // The slot is taken before the start actions run, so a trigger raised during them cannot show
    // a second step.
    _current = index;
    runStartActions(step);
    present(index, withSound);
}

// Shared by the first showing and the return after a resize. The start actions stay in
// showTutorial(), so a resize does not post the funnel step or set the booster cost again.
void TutorialsModel::present(std::size_t index, bool withSound) {
    _current = index;
    TutorialVO& step = _steps[index];
    if (ViewLinks::tutorialPanel) {
        core::PanelOptions options;
        options.transition = core::PanelTransition::both(core::PopUpManager::PANEL_FADE);
        // The overlay may change its copy as it likes; the stored step stays as read.
        options.initObj = step.toObject().clone();
        options.centerOnScreen = false;
        options.lockBackground = false;
        options.sounds = core::PanelSounds{withSound ? std::string(OPEN_SOUND) : std::string(), ""};
        _overlay = Context::popUpManager().createPanel(ViewLinks::tutorialPanel, options);
    }
    step.viewed = true;
    Context::gameModel().pauseGame(false);
}

void TutorialsModel::onClose(const TutorialEvent& event) {
    // An empty id closes whichever step shows; a request that names another step is ignored.
    if (_current && (event.tutorialId.empty() || event.tutorialId == _steps[*_current].id)) {
        hideTutorial();
    }
}

void TutorialsModel::hideTutorial() {
    if (!_current) {
        return;
    }
    if (_overlay) {
        Context::popUpManager().closePanel(_overlay.get());
        _overlay = nullptr;
    }
    // The id is copied because the index is dropped on the next line, while the end actions and
    // the trigger still need it.
    const std::string id = _steps[*_current].id;
    // All of this must come before the dispatch: showTutorial() refuses a step while _current is
    // set, and resuming the game or running the end actions later could undo the pause and the
    // start actions of the step that follows.
    _current.reset();
    Context::gameModel().resumeGame();
    runEndActions(id);
    Context::dispatcher()->dispatch(
        TutorialEvent::TRIGGER_TUTORIAL,
        {.trigger = std::string(TUTORIAL_TRIGGER_TUTORIAL_CLOSED), .triggerValue = id});
}

void TutorialsModel::onResize() {
    if (!_current) {
        return;
    }
    // A resize only rebuilds the overlay: the game is not resumed, and no end action or close
    // trigger runs.
    const std::size_t shown = *_current;
    if (_overlay) {
        Context::popUpManager().removePanel(_overlay.get());
        _overlay = nullptr;
    }
    _current.reset();
    after(RESHOW_DELAY, [this, shown] {
        // During the delay _current is empty, so another trigger may have taken the slot, and that
        // step then stays. The bounds test covers a reload that left fewer steps.
        if (!_current && shown < _steps.size()) {
            present(shown, false);
        }
    });
}

engine::Value TutorialsModel::copyOfLayoutNode(const engine::Value& name) {
    std::string prefix(OBJECTS_PATH);
    if (!Context::isLandscape()) {
        prefix += core::LayoutManager::PORTRAIT_SUFFIX;
    }
    prefix += ".";
    // In landscape the name "hole1" is asked for as "TutorialObjects.hole1"; in portrait the
    // suffix stands before the dot. The clone is needed because offsetBubble() moves holes in
    // place and would otherwise shift the layout tree itself.
    return core::LayoutManager::ask(prefix + name.asText()).clone();
}

} // namespace fendle
