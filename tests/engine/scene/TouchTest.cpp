/*
 * Checks how a stage turns pointer and wheel input in pixels into touches and events for its
 * display objects. Input goes in at the stage, which finds the target, and listeners write what
 * reaches them to a log whose order is then compared. This covers which object a touch belongs to,
 * how events rise through the parents, and what happens when a handler moves or disposes of the
 * target midway. The cursor, which follows the same pointer, is checked last.
 */
#include <gmock/gmock.h>

#include "engine/scene/Quad.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

using testing::ElementsAre;
using Phase = PointerInput::Phase;

// Gives the words used in the logs; a value outside the enumeration gives an empty string.
const char* nameOf(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Hover:
        return "hover";
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Moved:
        return "moved";
    case TouchPhase::Stationary:
        return "stationary";
    case TouchPhase::Ended:
        return "ended";
    }
    return "";
}

/// Two buttons side by side on a stage of 100 by 100 drawn at twice its size, so that input in
/// pixels is halved. The left one lies at 0..20, the right one at 30..50.
struct Touches : testing::Test {
    Touches() {
        stage->resize({200, 200}, 2);
        panel->addChild(left);
        panel->addChild(right);
        right->setX(30);
        stage->addChild(panel);
        left->setName("left");
        right->setName("right");
    }

    void record(DisplayObject* object) {
        scope.listen(object, TouchEvent::TOUCH, [this, object](const TouchEvent& event) {
            // There is no touch for the object once the pointer has left it and its children,
            // which is logged as "out".
            const Touch* touch = event.getTouch(object);
            // The name is read when the event comes, so a test may set it after calling
            // `record()`.
            log.push_back(object->name() + " " + (touch ? nameOf(touch->phase) : "out"));
        });
    }

    /// Input at a point of the stage.
    void input(Phase phase, double x, double y, int id = 0) {
        // Doubling undoes the stage's density of 2. The tests leave the id at 0 for the mouse and
        // number fingers from 1.
        stage->pointer({.id = id, .phase = phase, .position = {x * 2, y * 2}});
    }

    Clock clock;
    Scope scope;
    Ref<Stage> stage = make<Stage>(100, 100);
    Ref<Sprite> panel = make<Sprite>();
    Ref<Quad> left = make<Quad>(20, 20);
    Ref<Quad> right = make<Quad>(20, 20);
    std::vector<std::string> log;
};

TEST_F(Touches, StayWithTheTargetTheyBeganOn) {
    record(left);
    record(right);
    input(Phase::Began, 5, 5, 1);
    // 35 is over the right button, which still hears nothing: the touch stays with the left one.
    input(Phase::Moved, 35, 5, 1);
    input(Phase::Ended, 36, 6, 1);
    EXPECT_THAT(log, ElementsAre("left began", "left moved", "left ended"));
}

TEST_F(Touches, CarryPositionsInStageCoordinates) {
    Point location;
    Point movement;
    scope.listen(right.get(), TouchEvent::TOUCH, [&](const TouchEvent& event) {
        location = event.getTouch(right)->getLocation(*right);
        movement = event.getTouch(right)->getMovement(*right);
    });
    input(Phase::Began, 31, 2, 1);
    input(Phase::Moved, 34, 6, 1);
    // In the right button's own coordinates 34 - 30 = 4. The movement is the way from (31, 2) to
    // (34, 6).
    EXPECT_EQ(location, (Point{4, 6}));
    EXPECT_EQ(movement, (Point{3, 4}));
}

TEST_F(Touches, FollowAStageSizeThatAResizeSets) {
    std::vector<std::string> sizes;
    scope.listen(stage.get(), StageEvent::RESIZE, [&](const StageEvent& event) {
        sizes.push_back(std::to_string(event.pixels.x) + " at " + std::to_string(event.density));
        // Runs inside `resize()`, and the stage must already use this size when that returns: 400
        // / 4 and 200 / 2 keep it at 100 by 100.
        stage->setStageSize(event.pixels.x / 4, event.pixels.y / 2);
    });
    stage->resize({400, 200}, 3);
    EXPECT_THAT(sizes, ElementsAre("400.000000 at 3.000000"));
    // The factor comes from 400 pixels over 100 units, not from the density of 3.
    EXPECT_EQ(stage->contentScaleFactor(), 4);
    record(right);
    // 140 by 10 pixels is 35 by 5 on a stage of 100 by 100 stretched over 400 by 200.
    stage->pointer({.id = 1, .phase = Phase::Began, .position = {140, 10}});
    EXPECT_THAT(log, ElementsAre("right began"));
}

TEST_F(Touches, TellAHoveredTargetWhenTheMouseLeavesIt) {
    record(left);
    record(right);
    record(panel);
    panel->setName("panel");
    input(Phase::Hover, 5, 5);
    input(Phase::Hover, 6, 5);
    // Gives four entries. The event to the left button also rises to the panel, for which the
    // pointer is still inside, on the right button; then the right one hears its own hover.
    input(Phase::Hover, 35, 5);
    // Over neither button, so this time the panel is left as well.
    input(Phase::Hover, 60, 5);
    input(Phase::Hover, 36, 5);
    input(Phase::Left, 36, 5);
    EXPECT_THAT(log,
                ElementsAre("left hover", "panel hover", "left hover", "panel hover",
                            // Going from one child to another is no leaving of the panel.
                            "left out", "panel hover", "right hover", "panel hover", "right out",
                            "panel out", "right hover", "panel hover", "right out", "panel out"));
}

TEST_F(Touches, ThatEndOffTheirTargetLetTheNextHoverLeaveIt) {
    record(left);
    input(Phase::Hover, 5, 5);
    input(Phase::Began, 5, 5);
    // While pressed, going off the target is a move and not a leaving; "out" waits for the first
    // hover after the release.
    input(Phase::Moved, 60, 5);
    input(Phase::Ended, 60, 5);
    input(Phase::Hover, 61, 5);
    EXPECT_THAT(log,
                ElementsAre("left hover", "left began", "left moved", "left ended", "left out"));
}

TEST_F(Touches, OfTwoFingersAreSeenTogether) {
    std::vector<std::string> seen;
    scope.listen(stage.get(), TouchEvent::TOUCH, [&](const TouchEvent& event) {
        std::string line;
        // The touch that caused the event comes first, then the others as stationary. An ended
        // touch is listed once more and is gone from the next event.
        for (const Touch* touch : event.getTouches(stage)) {
            line += std::to_string(touch->id) + ":" + touch->target->name() + ":" +
                    nameOf(touch->phase) + " ";
        }
        seen.push_back(line);
    });
    input(Phase::Began, 5, 5, 1);
    input(Phase::Began, 35, 5, 2);
    input(Phase::Moved, 40, 5, 1);
    input(Phase::Ended, 35, 5, 2);
    input(Phase::Moved, 41, 5, 1);
    EXPECT_THAT(seen, ElementsAre("1:left:began ", "2:right:began 1:left:stationary ",
                                  "1:left:moved 2:right:stationary ",
                                  "2:right:ended 1:left:stationary ", "1:left:moved "));
}

TEST_F(Touches, KeepTheirPathWhenAHandlerMovesTheTarget) {
    scope.listen(panel.get(), TouchEvent::TOUCH, [&] { log.emplace_back("panel heard"); });
    // Takes the target out of the panel in the middle of its own event. The way up is settled
    // before the handlers run, so the panel still hears this one.
    scope.listen(left.get(), TouchEvent::TOUCH, [&] { left->removeFromParent(); });
    input(Phase::Began, 5, 5, 1);
    input(Phase::Moved, 6, 5, 1);
    input(Phase::Began, 5, 5, 2);
    // The first event still rose to the panel; the second did not, as the left one had gone.
    EXPECT_THAT(log, ElementsAre("panel heard"));
    // With the left button gone, the second finger, the newest touch, lands on the stage itself.
    EXPECT_EQ(stage->touches().back().target, stage);
}

TEST_F(Touches, SurviveATargetDisposedOfByItsOwnHandler) {
    const Weak<Quad> weak = left;
    record(right);
    // Keeps the panel as a plain pointer, read here, because the member is cleared before the
    // input comes.
    scope.listen(left.get(), TouchEvent::TOUCH, [this, parent = panel.get()] {
        log.emplace_back("left disposes of itself");
        parent->dispose();
    });
    // From here on the stage alone keeps the panel, and the panel its buttons, so disposing of it
    // really lets them go.
    left = nullptr;
    panel = nullptr;
    right = nullptr;
    input(Phase::Began, 5, 5, 1);
    input(Phase::Moved, 6, 5, 1);
    input(Phase::Ended, 6, 5, 1);
    // The right button would have been here; it went with the panel and logs nothing.
    input(Phase::Began, 35, 5, 2);
    // Has to run before the weak reference is asked, so that what nobody holds any more is freed.
    Object::freeUnreferenced();
    EXPECT_THAT(log, ElementsAre("left disposes of itself"));
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(stage->numChildren(), 0);
}

TEST_F(Touches, LetTheWheelBubbleFromWhatIsUnderThePointer) {
    std::vector<std::string> heard;
    for (DisplayObject* object : std::initializer_list<DisplayObject*>{right, panel, stage}) {
        scope.listen(object, WheelEvent::WHEEL, [&heard, object](const WheelEvent& event) {
            heard.push_back(object->name() + " " + std::to_string(event.notches) + " at " +
                            std::to_string(event.globalPosition.x));
        });
    }
    panel->setName("panel");
    stage->setName("stage");
    // 70 pixels are 35 units, on the right button, and the turn rises through the panel to the
    // stage. 180 are 90, where there is nothing but the stage.
    stage->wheel({.position = {70, 10}, .notches = -1});
    stage->wheel({.position = {180, 10}, .notches = 2});
    EXPECT_THAT(heard, ElementsAre("right -1.000000 at 35.000000", "panel -1.000000 at 35.000000",
                                   "stage -1.000000 at 35.000000", "stage 2.000000 at 90.000000"));
}

TEST_F(Touches, ShowAHandOverWhatAsksForOne) {
    // Set on the panel, yet it holds for the buttons inside it.
    panel->setUseHandCursor(true);
    EXPECT_EQ(stage->cursor(), Cursor::Arrow);
    input(Phase::Hover, 5, 5);
    EXPECT_EQ(stage->cursor(), Cursor::Hand);
    // A press keeps the hand while it is dragged off its target.
    input(Phase::Began, 5, 5);
    input(Phase::Moved, 60, 5);
    EXPECT_EQ(stage->cursor(), Cursor::Hand);
    // The release ends the hold, and at 60 nothing asks for a hand.
    input(Phase::Ended, 60, 5);
    EXPECT_EQ(stage->cursor(), Cursor::Arrow);
    input(Phase::Hover, 35, 5);
    input(Phase::Left, 35, 5);
    EXPECT_EQ(stage->cursor(), Cursor::Arrow);
}

} // namespace
} // namespace engine
