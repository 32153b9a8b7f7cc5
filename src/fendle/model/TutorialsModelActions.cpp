/*
 * Finds a step's id in a constant table and carries out the side effects that its row asks for.
 * showTutorial() calls runStartActions() before the overlay is built; hideTutorial() calls
 * runEndActions() once the slot is free and before it raises the close trigger. What one row sets
 * up is often undone by the row of a later step, so the rows of a lesson have to be changed
 * together. A step without a row passes through with no effect.
 */
#include <algorithm>
#include <string_view>

#include "core/managers/PopUpManager.h"
#include "fendle/Context.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/ModelCalls.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/ViewLinks.h"

// The work that particular steps bring when they show and when they close.

namespace fendle {

namespace {

// An empty text, 0 or false asks for nothing, so a row names only the fields it uses. Designated
// initializers must follow the order in which the fields are declared, so moving a field here
// means reordering the rows.
struct StepActions {
    // Must be unique in the table, because the search stops at the first row with the id.
    std::string_view id;
    /// The funnel step posted at the start.
    std::string_view funnel;
    /// A booster that costs nothing from the start of its lesson...
    std::string_view freeBooster;
    /// ...and has its price again at the end.
    std::string_view paidBooster;
    /// The level whose booster lesson ends with the step.
    int lessonLevel = 0;
    /// At the start, the step's parameters become the lesson's booster parameters.
    bool setsParams = false;
    /// At the start, every pop-up closes and the map holds still.
    bool holdsMap = false;
    // At the end.
    bool clearsParams = false;
    // The player's chosen boosters are dropped through the view's hook.
    bool clearsSelection = false;
    // Counterpart of holdsMap: "level2_1_advance" sets both, so the map can be dragged again when
    // that same step closes.
    bool releasesMap = false;
};

// Lesson 7 shows the pairing: "level7_1_bonusTile" makes the booster free and sets the parameters;
// "level7_3_added" restores the price, clears parameters and selection, and ends the lesson.
// "level24_2_detonator" does both halves itself, so its booster is free only while that one step
// shows.
constexpr StepActions STEP_ACTIONS[] = {
    {.id = "level1_1_match", .funnel = "tutorial11"},
    {.id = "level1_2_match", .funnel = "tutorial12"},
    {.id = "level1_3_task", .funnel = "tutorial13"},
    {.id = "level2_1_advance", .funnel = "tutorial21", .holdsMap = true, .releasesMap = true},
    {.id = "level3_1_match", .funnel = "tutorial31", .setsParams = true},
    {.id = "level3_2_use", .funnel = "tutorial32", .clearsParams = true},
    {.id = "level3_2_useRight", .funnel = "tutorial32", .clearsParams = true},
    {.id = "level7_1_bonusTile", .freeBooster = "bonusTile", .setsParams = true},
    {.id = "level7_3_added",
     .paidBooster = "bonusTile",
     .lessonLevel = 7,
     .clearsParams = true,
     .clearsSelection = true},
    {.id = "level14_1_hammer", .freeBooster = "smash"},
    {.id = "level14_2_use", .paidBooster = "smash", .lessonLevel = 14},
    {.id = "level17_1_extraMoves", .freeBooster = "movesBonus"},
    {.id = "level17_3_added",
     .paidBooster = "movesBonus",
     .lessonLevel = 17,
     .clearsSelection = true},
    {.id = "level24_2_detonator",
     .freeBooster = "detonator",
     .paidBooster = "detonator",
     .lessonLevel = 24},
    {.id = "level28_1_wand", .freeBooster = "wand"},
    {.id = "level28_2_use", .paidBooster = "wand", .lessonLevel = 28},
    {.id = "level36_2_switch", .freeBooster = "switch"},
    {.id = "level36_3_use", .paidBooster = "switch", .lessonLevel = 36},
    {.id = "level47_1_rainbowTile", .freeBooster = "rainbowTile"},
    {.id = "level47_2_play",
     .paidBooster = "rainbowTile",
     .lessonLevel = 47,
     .clearsSelection = true},
    {.id = "level141_2_hit", .setsParams = true},
    {.id = "level141_3_explanation", .clearsParams = true},
};

// The result points into the constant table, so nobody owns or frees it; null means that the step
// has no row.
const StepActions* actionsOf(std::string_view id) {
    const auto* found = std::find_if(std::begin(STEP_ACTIONS), std::end(STEP_ACTIONS),
                                     [id](const StepActions& actions) { return actions.id == id; });
    return found != std::end(STEP_ACTIONS) ? found : nullptr;
}

} // namespace

void TutorialsModel::runStartActions(const TutorialVO& step) {
    const StepActions* actions = actionsOf(step.id);
    if (actions == nullptr) {
        return;
    }
    if (!actions->funnel.empty()) {
        // The container may hold no ModelCalls; then the funnel step is skipped and the other
        // actions still run.
        if (auto* calls = Context::container().get<ModelCalls>()) {
            calls->funnel(std::string(actions->funnel));
        }
    }
    if (actions->holdsMap) {
        // This has to run before present() creates the tutorial's overlay, which would otherwise
        // be among the panels closed here.
        Context::popUpManager().closeAllPanels();
        ViewLinks::setMapDraggable(false);
    }
    HelpersModel& helpers = Context::helpersModel();
    if (!actions->freeBooster.empty()) {
        helpers.makeZeroCost(actions->freeBooster);
    }
    if (actions->setsParams) {
        helpers.setBoostersTutorialParams(step.params);
    }
}

// Takes the id rather than the step, since _current is already empty when hideTutorial() calls it.
void TutorialsModel::runEndActions(const std::string& id) {
    const StepActions* actions = actionsOf(id);
    if (actions == nullptr) {
        return;
    }
    HelpersModel& helpers = Context::helpersModel();
    if (!actions->paidBooster.empty()) {
        helpers.restoreNormalCost(actions->paidBooster);
    }
    if (actions->clearsParams) {
        helpers.setBoostersTutorialParams(nullptr);
    }
    if (actions->clearsSelection) {
        ViewLinks::clearSelectedBoosters();
    }
    if (actions->lessonLevel != 0) {
        // From here on isBoosterTutorial() gives false for the level: after "level14_2_use", 14 is
        // gone from the list. Erasing a level that is already gone changes nothing.
        std::erase(BOOSTER_TUTORIALS, actions->lessonLevel);
    }
    if (actions->releasesMap) {
        ViewLinks::setMapDraggable(true);
    }
}

} // namespace fendle
