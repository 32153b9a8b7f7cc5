#include <numbers>

#include <gmock/gmock.h>

#include "ModelsFixture.h"
#include "core/events/ScreenEvent.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "core/ui/Screen.h"
#include "core/utils/AlignUtil.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/model/ViewLinks.h"

namespace fendle {
namespace {

using engine::Value;
using testing::ElementsAre;

// The first two steps share a trigger, once with the number 5 and once with the text "5". Two
// others wait for the closing of an earlier step by its id. Step 9 has the same trigger as step 2
// but must stay hidden on the map.
constexpr std::string_view STEPS = R"([
    {"id": "level5_1_first", "type": "simpleClick", "trigger": ["gameStarted", 5],
     "bubble": [1, 2, 3, 4], "params": {"bonusCandidates": []}},
    {"id": "level5_2_second", "type": "forcedClick", "trigger": ["gameStarted", "5"],
     "bubbles": [[0, 0, 1, 1], "boardCorner"], "touchBubble": [9, 9, 1, 1],
     "bubblesType": "ellipse", "bubblesOffset": {"x": 10, "y": 20}, "requiredMatches": 4},
    {"id": "level5_3_after", "trigger": ["tutorialClosed", "level5_2_second"]},
    {"id": "level2_1_advance", "trigger": ["returnToMap", 2]},
    {"id": "level9_1_hidden", "trigger": ["returnToMap", 9]},
    {"id": "level7_1_bonusTile", "trigger": ["levelStartPanel", 7],
     "params": {"bonusCandidates": [{"type": "rowBomb", "slot": [2, 3]}]}},
    {"id": "level7_3_added", "trigger": ["tutorialClosed", "level7_1_bonusTile"]}])";

struct TutorialsModelTest : ModelsFixture {
    TutorialsModelTest() {
        // Has to precede loadTutorials: while the switch is off, loading reads no steps at all.
        TutorialsModel::TUTORIALS_ENABLED = true;
        // A plain panel is enough: the pop-up manager can count it, and no real view is needed.
        ViewLinks::tutorialPanel = [] {
            return engine::Ref<core::Panel>(engine::make<core::Panel>());
        };
        // Keeps each change, so a test sees the order of locking and freeing the map, not just the
        // last state.
        ViewLinks::setMapDraggable = [this](bool draggable) { mapDraggable.push_back(draggable); };
        ViewLinks::clearSelectedBoosters = [this] { ++selectionsCleared; };
        start([this](Context::Container& container) {
            container.add<core::LangManager>(std::make_shared<core::LangManager>());
            container.add<core::ScreensManager>(std::make_shared<core::ScreensManager>(root.get()));
            container.add<core::PopUpManager>(std::make_shared<core::PopUpManager>(root.get()));
            container.add<ModelCalls>(calls);
            container.add<UserModel>(std::make_shared<UserModel>());
            container.add<HelpersModel>(std::make_shared<HelpersModel>());
            container.add<LivesModel>(std::make_shared<LivesModel>());
            container.add<LevelsModel>(std::make_shared<LevelsModel>());
            container.add<GameModel>(std::make_shared<GameModel>());
            container.add<TutorialsModel>(std::make_shared<TutorialsModel>());
        });
        Context::screensManager().registerScreen("gameScreen", engine::make<core::Screen>());
        Context::screensManager().registerScreen("mapScreen", engine::make<core::Screen>());
        // The tests start inside the game, where the "gameStarted" steps may show; a test of the
        // map pushes the other screen.
        showScreen("gameScreen");
        // The booster normally costs 50, which makes the free lesson and its end visible in the
        // price.
        Context::helpersModel().loadHelpers(json(R"([
            ["bonusTile", "preLevel", 50, "coins", true, 7, {}, null, 1]])"));
        // Hears the triggers sent by a test as well as the "tutorialClosed" ones that the model
        // sends.
        root->addEventListener(
            TutorialEvent::TRIGGER_TUTORIAL, engine::Owner::forever(),
            [this](const TutorialEvent& event) {
                triggers.push_back(event.trigger + " " + event.triggerValue.asText());
            });
        tutorials().loadTutorials(json(STEPS));
    }
    ~TutorialsModelTest() override {
        TutorialsModel::TUTORIALS_ENABLED = false;
        // A finished lesson removes its level from this static list, so the list is written out in
        // full again.
        TutorialsModel::BOOSTER_TUTORIALS = {7, 14, 17, 24, 28, 36, 47};
        ViewLinks::tutorialPanel = nullptr;
        // The links set above hold `this`. They are replaced so that no later call reaches a
        // fixture that is gone.
        ViewLinks::setMapDraggable = [](bool) {};
        ViewLinks::clearSelectedBoosters = [] {};
    }

    TutorialsModel& tutorials() { return Context::tutorialsModel(); }
    void showScreen(const std::string& name) { Context::screensManager().push(name); }
    void trigger(std::string_view name, Value value) {
        root->dispatch(TutorialEvent::TRIGGER_TUTORIAL,
                       {.trigger = std::string(name), .triggerValue = std::move(value)});
    }
    // Without an id it closes whatever step is showing; with one it closes only that step.
    void close(std::string id = {}) {
        root->dispatch(TutorialEvent::CLOSE_TUTORIAL, {.tutorialId = std::move(id)});
    }
    // An empty text means that no step is showing, which spares the tests a check for null.
    std::string shown() const {
        const TutorialVO* step = Context::tutorialsModel().currentTutorial();
        return step ? step->id : "";
    }
    int bonusTileCost() const { return Context::helpersModel().getHelper("bonusTile")->cost; }

    std::shared_ptr<RecordingCalls> calls = std::make_shared<RecordingCalls>();
    std::vector<bool> mapDraggable;
    int selectionsCleared = 0;
    std::vector<std::string> triggers;
};

TEST_F(TutorialsModelTest, ReadsEachStepWithItsDefaults) {
    const std::vector<TutorialVO>& steps = tutorials().tutorials();
    ASSERT_EQ(steps.size(), 7u);
    const TutorialVO& first = steps[0];
    // A step without a text gets "tutorial_" and its id.
    EXPECT_EQ(first.text, "tutorial_level5_1_first");
    EXPECT_EQ(first.trigger, "gameStarted");
    EXPECT_EQ(first.triggerValue, Value(5));
    // A single "bubble" is wrapped into a list of one, so later code deals with lists only;
    // "touchBubble" is treated likewise.
    EXPECT_EQ(first.bubbles, json("[[1, 2, 3, 4]]"));
    EXPECT_EQ(first.bubblesType, "roundRect");
    // Without touch holes of its own a step lets touches through its lit holes, the same ones.
    EXPECT_EQ(first.touchBubbles[0].identity(), first.bubbles[0].identity());
    EXPECT_FALSE(first.viewed);

    const TutorialVO& second = steps[1];
    EXPECT_EQ(second.bubblesType, "ellipse");
    EXPECT_EQ(second.touchBubbles, json("[[9, 9, 1, 1]]"));
    EXPECT_EQ(second.bubblesOffset.y, 20);
    EXPECT_EQ(second.requiredMatches, 4);
    EXPECT_EQ(steps[2].bubblesType, "") << "no holes, no shape";

    TutorialsModel::TUTORIALS_ENABLED = false;
    // A fresh model, because the fixture's own has already read the steps.
    TutorialsModel unread;
    unread.loadTutorials(json(STEPS));
    EXPECT_TRUE(unread.tutorials().empty());
}

TEST_F(TutorialsModelTest, ShowsOneStepAtATimeEachOnceAndChainsThemThroughTheirClosing) {
    trigger("gameStarted", 5);
    EXPECT_EQ(shown(), "level5_1_first");
    EXPECT_EQ(Context::popUpManager().panelsNo(), 1);

    // The second step matches too, but waits while the first shows.
    trigger("gameStarted", "5");
    EXPECT_EQ(shown(), "level5_1_first");
    EXPECT_FALSE(tutorials().tutorials()[1].viewed);

    close("level5_2_second");
    EXPECT_EQ(shown(), "level5_1_first") << "a close for another step";
    close();
    EXPECT_EQ(shown(), "");
    // The trigger that showed nothing is recorded too, since the listener hears events and not
    // steps. The close for another step left no "tutorialClosed".
    EXPECT_THAT(triggers,
                ElementsAre("gameStarted 5", "gameStarted 5", "tutorialClosed level5_1_first"));

    // A number and a text holding it are the same value.
    trigger("gameStarted", "5");
    // Both steps match this trigger; the first has been viewed, so the second gets its turn.
    EXPECT_EQ(shown(), "level5_2_second");
    EXPECT_TRUE(tutorials().isTutorialDisplayed("level5_2_second"));
    EXPECT_FALSE(tutorials().isTutorialDisplayed("level5_1_first"));
    close("level5_2_second");
    // No trigger from the test is needed: closing the second step sends "tutorialClosed
    // level5_2_second", for which this one waits.
    EXPECT_EQ(shown(), "level5_3_after") << "follows its closing at once";
    close();

    trigger("gameStarted", 5);
    EXPECT_EQ(shown(), "") << "every step shows once a run";
    // Panels need some time to leave, so they are counted after the host has run.
    host.run(1);
    EXPECT_EQ(Context::popUpManager().panelsNo(), 0);
}

TEST_F(TutorialsModelTest, OutsideTheGameShowsOnlyTheStepsOfTheMapAndTheLevelStart) {
    showScreen("mapScreen");
    // The trigger matches level9_1_hidden, yet on the map the step stays away, unlike
    // level2_1_advance with the same trigger.
    trigger("returnToMap", 9);
    EXPECT_EQ(shown(), "");
    trigger("returnToMap", 2);
    EXPECT_EQ(shown(), "level2_1_advance");
    EXPECT_THAT(mapDraggable, ElementsAre(false));
    // The label joins the two numbers of the id: "level2_1_advance" is reported as "tutorial21".
    EXPECT_THAT(calls->funnels, ElementsAre("tutorial21"));
    close();
    EXPECT_THAT(mapDraggable, ElementsAre(false, true));
    EXPECT_EQ(triggers.back(), "tutorialClosed level2_1_advance");
}

TEST_F(TutorialsModelTest, ABoosterIsFreeDuringItsLessonAndTheLessonEndsOnce) {
    ASSERT_TRUE(TutorialsModel::isBoosterTutorial(7));
    trigger("levelStartPanel", 7);
    EXPECT_EQ(shown(), "level7_1_bonusTile");
    // The price drops from 50 to 0 when the step shows, and the step's "params" are handed to the
    // boosters.
    EXPECT_EQ(bonusTileCost(), 0);
    EXPECT_EQ(Context::helpersModel().boostersTutorialParams()["bonusCandidates"][0]["type"],
              Value("rowBomb"));

    close();
    // The first closing only leads on to the second step of the lesson; the price and the list are
    // checked after the last one.
    EXPECT_EQ(shown(), "level7_3_added");
    close();
    EXPECT_EQ(bonusTileCost(), 50);
    EXPECT_TRUE(Context::helpersModel().boostersTutorialParams().isNull());
    // Two steps were closed, but the selection was cleared once, at the end of the lesson.
    EXPECT_EQ(selectionsCleared, 1);
    EXPECT_FALSE(TutorialsModel::isBoosterTutorial(7));
    // Only level 7 is taken out; the others keep their order.
    EXPECT_THAT(TutorialsModel::BOOSTER_TUTORIALS, ElementsAre(14, 17, 24, 28, 36, 47));
}

TEST_F(TutorialsModelTest, OnMobileATurnShowsTheStepAgainWithoutItsStartingWork) {
    Context::registerEnvironment(Context::MOBILE_ENVIRONMENT);
    // Made after the switch to mobile, whereas the fixture's model was built before it.
    TutorialsModel turning;
    turning.loadTutorials(json(STEPS));
    // Index 5 is level7_1_bonusTile, whose starting work makes the booster free.
    turning.showTutorial(turning.tutorials()[5]);
    // Puts the price back to 50 by hand. If the starting work ran again, it would drop to 0, and
    // the last check would notice.
    Context::helpersModel().restoreNormalCost("bonusTile");

    root->dispatch(core::ScreenEvent::RESIZE);
    EXPECT_FALSE(turning.isTutorialDisplayed());
    // A close that arrives while the step is hidden must not stop it from coming back.
    root->dispatch(TutorialEvent::CLOSE_TUTORIAL, {});
    // The step returns after a short delay, not within the resize event.
    host.run(0.2);
    EXPECT_TRUE(turning.isTutorialDisplayed("level7_1_bonusTile"));
    EXPECT_EQ(bonusTileCost(), 50) << "the lesson's start ran once";
}

TEST_F(TutorialsModelTest, ResolvesHolesTextBoxesAndArrows) {
    core::LayoutManager::LAYOUT_DATA = json(R"({"TutorialObjects": {
        "boardCorner": {"type": "rect", "x": 5, "y": 6, "width": 7, "height": 8},
        "arrowUp": {"direction": "up", "offsets": {"x": 0, "y": -5}}}})");
    // Four numbers are read as x, y, width and height, and the hole takes the type passed in.
    EXPECT_EQ(tutorials().processBubble(json("[1, 2, 3, 4]"), "ellipse"),
              json(R"({"x": 1, "y": 2, "width": 3, "height": 4, "type": "ellipse"})"));
    Value named = tutorials().processBubble("boardCorner", "ellipse");
    // The type in the layout wins over the one passed in.
    EXPECT_EQ(named["type"], Value("rect"));
    // Changes the result to show that the layout behind the name stays at 5. Otherwise each use of
    // a named hole could shift it for the next.
    named.set("x", 0);
    EXPECT_EQ(core::LayoutManager::ask("TutorialObjects.boardCorner.x"), Value(5)) << "a copy";
    EXPECT_EQ(tutorials().processPanel(json("[1, 2, 3, 4]")),
              json(R"({"x": 1, "y": 2, "width": 3, "height": 4})"));

    // The holes reach from 0 to 15 across and from 10 to 30 down, which gives x 0, y 10, width 15
    // and height 20.
    EXPECT_EQ(tutorials().getBubblesBoundingBox(json(R"([{"x": 10, "y": 10, "width": 5,
        "height": 5}, {"x": 0, "y": 20, "width": 2, "height": 10}])")),
              (engine::Rectangle{0, 10, 15, 20}));
    EXPECT_TRUE(tutorials().getBubblesBoundingBox(Value::list()).isEmpty());

    const Value holes = json(R"([{"x": 10, "y": 10, "width": 20, "height": 40}])");
    // The hole spans 10 to 30 across and starts at 10 down. An upward arrow sits at the middle of
    // the top edge, (20, 10), and its offset of -5 lifts it to y 5.
    const Value up = tutorials().processArrow("arrowUp", holes);
    EXPECT_EQ(up["x"], Value(20));
    EXPECT_EQ(up["y"], Value(5));
    EXPECT_EQ(up["rotation"], Value(0));
    const engine::Rectangle box{10, 10, 20, 40};
    struct Case {
        const char* direction;
        double x, y, rotation;
    };
    // Each arrow lands on the middle of the edge it names: the box's centre is (20, 30), its edges
    // lie at 10 and 30 across and at 10 and 50 down. Rotation is in radians, with 0 for the top
    // edge and a half turn for the bottom.
    for (const Case& arrow :
         {Case{"left", 10, 30, -std::numbers::pi / 2}, Case{"right", 30, 30, std::numbers::pi / 2},
          Case{"top", 20, 10, 0}, Case{"bottom", 20, 50, std::numbers::pi}}) {
        const Value placed = tutorials().determineArrowByDirection(
            Value::object({{"direction", arrow.direction}}), box);
        EXPECT_EQ(placed["x"].asNumber(), arrow.x) << arrow.direction;
        EXPECT_EQ(placed["y"].asNumber(), arrow.y) << arrow.direction;
        EXPECT_EQ(placed["rotation"].asNumber(), arrow.rotation) << arrow.direction;
    }
    // Three numbers give x, y and rotation directly, and the holes play no part.
    EXPECT_EQ(tutorials().processArrow(json("[1, 2, 3]"), holes),
              json(R"({"x": 1, "y": 2, "rotation": 3})"));
    // The layout is static. The checks above are EXPECTs, which do not end the test when they
    // fail, so this reset is still reached.
    core::LayoutManager::LAYOUT_DATA = Value();
}

TEST_F(TutorialsModelTest, PutsHolesInBoardCellsOntoTheStage) {
    Context::gameModel().setBoardScale(0.5);
    Context::gameModel().setBoardPos({100, 50});
    ViewLinks::gemSlotSize = [] { return engine::Point{70, 70}; };
    // A cell of 70 at scale 0.5 takes 35 on the stage. The hole starts at 100 + 1 * 35 = 135 and
    // 50 + 2 * 35 = 120, and measures 3 * 35 = 105 by 35.
    EXPECT_EQ(
        tutorials().transformBoardBubble(json(R"({"x": 1, "y": 2, "width": 3, "height": 1})")),
        json(R"({"x": 135, "y": 120, "width": 105, "height": 35})"));
    // A hole at x 11 counts as stage coordinates already and comes back unchanged.
    const Value stageHole = json(R"({"x": 11, "y": 2, "width": 3, "height": 1})");
    EXPECT_EQ(tutorials().transformBoardBubble(stageHole), stageHole);
    // A missing hole stays null instead of becoming a rectangle.
    EXPECT_TRUE(tutorials().transformBoardBubble(nullptr).isNull());
}

TEST_F(TutorialsModelTest, MovesHolesWithTheirOriginAndFromTheFarEdges) {
    auto origin = engine::make<engine::Sprite>();
    origin->setX(100);
    origin->setY(200);
    // Only the horizontal scale is doubled, so a mix-up of the two axes would show in the results.
    origin->setScaleX(2);
    tutorials().registerOrigin("map", origin.get());
    Value step = json(R"({"bubbleOrigin": "map", "bubblesOffset": {"x": 10, "y": 20},
        "bubblesScale": 0.5, "bubbles": [{"x": 10, "y": 10, "width": 20, "height": 20}],
        "touchBubbles": [{"x": 0, "y": 0, "width": 4, "height": 4}]})");
    // Both lists may hold the same hole: it moves once.
    Value touchHoles = step["touchBubbles"];
    touchHoles.push(step["bubbles"][0]);
    tutorials().offsetBubble(step);
    // The origin's scale applies to the offset, and together with bubblesScale to the hole.
    // Across: 100 + 10 * 2 + 10 * 2 * 0.5 = 130; down: 200 + 20 + 10 * 0.5 = 225. The size becomes
    // 20 * 1 by 20 * 0.5. A second move through the touch list would push the hole further.
    EXPECT_EQ(step["bubbles"][0], json(R"({"x": 130, "y": 225, "width": 20, "height": 10})"));
    EXPECT_EQ(step["touchBubbles"][0], json(R"({"x": 120, "y": 220, "width": 4, "height": 2})"));

    // The stage is 100 wider than the layout was drawn for and equally high.
    core::LayoutManager::DEFAULT_LAYOUT_SIZE = engine::Point{1024, 768};
    core::AlignUtil::STAGE_WIDTH = 1124;
    core::AlignUtil::STAGE_HEIGHT = 768;
    Value edge = json(R"({"stickToOppositeEdge": [true, false],
        "bubbles": [{"x": 1000, "y": 700, "width": 10, "height": 10}]})");
    tutorials().offsetBubble(edge);
    // Sticking to the far edge horizontally adds the 100 extra: 1000 becomes 1100. Vertically the
    // hole is not tied to the far edge and stays at 700.
    EXPECT_EQ(edge["bubbles"][0]["x"], Value(1100));
    EXPECT_EQ(edge["bubbles"][0]["y"], Value(700));
    // The sizes are static too and go back, so that later tests do not lay out on this wider
    // stage.
    core::LayoutManager::DEFAULT_LAYOUT_SIZE.reset();
    core::AlignUtil::STAGE_WIDTH = 760;
    core::AlignUtil::STAGE_HEIGHT = 700;
}

} // namespace
} // namespace fendle
