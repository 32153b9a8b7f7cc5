#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/Panel.h"
#include "engine/base/Actor.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/data/Value.h"
#include "fendle/model/vos/TutorialVO.h"

namespace engine {
class DisplayObject;
}

namespace fendle {

struct TutorialEvent;

/// The tutorial director: it reads the guided steps of the game data, shows the first unviewed
/// step whose moment has come as an overlay while the level waits, closes it on request, and
/// runs the work that particular steps bring: funnel steps, a free booster during its lesson,
/// the lesson's bonus cells, and a map that holds still.
///
/// What it promises: at most one step shows at a time; a step shows at most once a run; a step
/// that comes while another shows stays unviewed for a later moment; closing a step raises
/// "triggerTutorial" with "tutorialClosed" and its id, so that a step may follow it at once.
/// The overlay has its own copy of the step, so nothing it does reaches the stored one.
class TutorialsModel : public engine::Actor {
public:
    /// The build sets it; while it is off no step is read and none shows.
    static inline bool TUTORIALS_ENABLED = false;
    /// Every sender raises its trigger on any level, not only on the player's next one.
    static inline bool TUTORIALS_DEBUG = false;
    /// The levels whose booster lesson has not ended in this run.
    static inline std::vector<int> BOOSTER_TUTORIALS = {7, 14, 17, 24, 28, 36, 47};

    static constexpr std::string_view SIMPLE_CLICK_TUTORIAL = "simpleClick";
    static constexpr std::string_view FORCED_CLICK_TUTORIAL = "forcedClick";

    static constexpr std::string_view TUTORIAL_TRIGGER_LEVEL_START_PANEL = "levelStartPanel";
    static constexpr std::string_view TUTORIAL_TRIGGER_GAME_STARTED = "gameStarted";
    static constexpr std::string_view TUTORIAL_TRIGGER_STABLE_BOARD = "stableBoard";
    static constexpr std::string_view TUTORIAL_TRIGGER_TURN_ENDED = "turnEnded";
    static constexpr std::string_view TUTORIAL_TRIGGER_MAKE_BOMB = "makeBomb";
    static constexpr std::string_view TUTORIAL_TRIGGER_RETURN_TO_MAP = "returnToMap";
    static constexpr std::string_view TUTORIAL_TRIGGER_TUTORIAL_CLOSED = "tutorialClosed";

    static constexpr std::string_view TUTORIAL_BUBBLE_ELLIPSE = "ellipse";
    static constexpr std::string_view TUTORIAL_BUBBLE_RECT = "rect";
    static constexpr std::string_view TUTORIAL_BUBBLE_ROUND_RECT = "roundRect";

    /// The prefix of a step's text key.
    static constexpr std::string_view TEXT_PREFIX = "tutorial_";
    /// Where holes, text boxes and arrows named by a text stand in the layout tree.
    static constexpr std::string_view OBJECTS_PATH = "TutorialObjects";
    static constexpr std::string_view OPEN_SOUND = "tutorialPanel";
    /// Seconds after a resize before the step shows again.
    static constexpr double RESHOW_DELAY = 0.1;
    /// Holes with a coordinate above this are in stage units even on a step in board cells.
    static constexpr double MAX_BOARD_CELLS = 10;

    /// Reads the steps, and from then on hears the triggers and the close requests.
    void loadTutorials(const engine::Value& steps);
    const std::vector<TutorialVO>& tutorials() const { return _steps; }

    /// Keeps the object as the origin of the holes that name it, replacing an earlier one.
    void registerOrigin(const std::string& name, engine::DisplayObject* origin);

    /// A step shows, and it is the one with the id when one is given.
    bool isTutorialDisplayed(std::string_view id = {}) const;
    /// None while no step shows.
    const TutorialVO* currentTutorial() const;
    /// The level's booster lesson has not ended in this run.
    static bool isBoosterTutorial(int level);
    /// Whether the stage point lies in a touch hole of the overlay; false without one.
    bool isLocationPermitted(double x, double y) const;

    /// Shows the step, one of `tutorials()`, unless one shows already.
    void showTutorial(const TutorialVO& step, bool withSound = true);
    /// Closes the step that shows.
    void hideTutorial();

    // The geometry of the overlay, which asks for it while it builds.

    /// A layout name gives a copy of its node, [x, y, width, height] a hole of the shape, and an
    /// object stays as it is.
    engine::Value processBubble(const engine::Value& bubble, std::string_view shape) const;
    /// A hole in board cells, in stage units.
    engine::Value transformBoardBubble(const engine::Value& bubble) const;
    /// Moves the step's holes, on mobile, with its origin, scale, offset and far edges.
    void offsetBubble(engine::Value& step) const;
    engine::Value processPanel(const engine::Value& panel) const;
    engine::Rectangle getBubblesBoundingBox(const engine::Value& bubbles) const;
    engine::Value processArrow(const engine::Value& arrow, const engine::Value& bubbles) const;
    engine::Value determineArrowByDirection(const engine::Value& arrow,
                                            const engine::Rectangle& box) const;

private:
    void onTrigger(const TutorialEvent& event);
    void onClose(const TutorialEvent& event);
    void onResize();
    bool passesScreenCondition(const TutorialVO& step) const;
    void present(std::size_t index, bool withSound);
    void runStartActions(const TutorialVO& step);
    void runEndActions(const std::string& id);
    static engine::Value copyOfLayoutNode(const engine::Value& name);

    std::vector<TutorialVO> _steps;
    /// The index of the step that shows.
    std::optional<std::size_t> _current;
    engine::Ref<core::Panel> _overlay;
    std::map<std::string, engine::Weak<engine::DisplayObject>, std::less<>> _origins;
    bool _isListening = false;
};

} // namespace fendle
