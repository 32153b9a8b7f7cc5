/*
 * Plays mouse and finger input to buttons on a small stage and checks their state, look, sound and
 * the number of times they act. The driver sends presses, moves and releases to the stage, and the
 * button turns them into states, an action and a TRIGGERED event, which the fixture counts apart.
 * Most tests place the button at (50, 50), so it covers 50 to 110 across and 50 to 80 down. The
 * default sound player and the rounding setting are static, so the fixture sets them for each
 * test.
 */
#include <gmock/gmock.h>

#include "core/managers/SoundPlayer.h"
#include "core/ui/Button.h"
#include "core/utils/AlignUtil.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/ColorMatrixFilter.h"
#include "engine/scene/ScrollContainer.h"
#include "engine/scene/SliceImage.h"
#include "engine/scene/Stage.h"
#include "engine/scene/StageDriver.h"

namespace core {
namespace {

using engine::Point;

engine::Texture blank(int width, int height) {
    return engine::Texture::fromBitmap(engine::Bitmap(width, height));
}

// Stands in for the sound player and notes each sound as its name and volume, such as "buttonSound
// 1".
struct Clicks : SoundPlayer {
    void play(std::string_view id, double volume) override {
        played.push_back(std::string(id) + " " + engine::numberToText(volume));
    }
    std::vector<std::string> played;
};

/// A button of 60 by 30 at (50, 50) of a stage of 200 by 200, counting its actions, triggers
/// and clicks.
struct Pressing : testing::Test {
    Pressing() {
        Button::DEFAULT_SOUNDS_MANAGER = &clicks;
        // Other tests round placed coordinates, as the game does; these place by halves.
        AlignUtil::ROUND_COORDINATES = false;
    }
    // The static pointer leads to a member of this fixture, so it is cleared before that member is
    // destroyed.
    ~Pressing() override { Button::DEFAULT_SOUNDS_MANAGER = nullptr; }

    engine::Ref<Button> place(engine::Ref<Button> button) {
        button->setPosition(50, 50);
        stage->addChild(button);
        // The event is counted apart from the action, so a test can see that one press brings
        // both.
        scope.listen(button.get(), engine::Event::TRIGGERED, [this] { ++triggers; });
        return button;
    }
    engine::Ref<Button> plain() {
        return place(Button::createButton(blank(60, 30), {&scope, [this] { ++actions; }}));
    }
    engine::Ref<Button> toggle() {
        return place(Button::createToggleButton(blank(60, 30), blank(60, 30),
                                                {&scope, [this] { ++actions; }}));
    }
    /// The brightness that the inner container's filter adds, 0 without one.
    static double brightnessOf(const Button& button) {
        // A button without a filter yields a null pointer here, which the cast passes on as null.
        const auto filter =
            std::dynamic_pointer_cast<engine::ColorMatrixFilter>(button.container()->filter());
        // The fifth entry of a colour matrix is the constant added to red, which stands here for
        // the brightness of all channels.
        return filter ? filter->matrix()[4] : 0;
    }

    engine::Clock clock;
    engine::Tweener tweener;
    engine::Scope scope;
    Clicks clicks;
    // Declared before the driver, which is built from the stage.
    engine::Ref<engine::Stage> stage = engine::make<engine::Stage>(200, 200);
    engine::test::StageDriver hand{*stage};
    int actions = 0;
    int triggers = 0;
};

TEST_F(Pressing, ActsOnAPressCompletedOnIt) {
    constexpr int MOUSE = 0;
    auto button = plain();
    hand.hover({60, 60});
    EXPECT_EQ(button->currentState(), Button::OVER_STATE);
    hand.press({60, 60}, MOUSE);
    EXPECT_EQ(button->currentState(), Button::DOWN_STATE);
    // The release is at another point than the press but still on the button, so it counts, and
    // the mouse remains over it.
    hand.release({70, 60}, MOUSE);
    EXPECT_EQ(button->currentState(), Button::OVER_STATE);
    // A finger leaves nothing over the button once lifted.
    hand.tap({60, 60});
    EXPECT_EQ(button->currentState(), Button::UP_STATE);
    EXPECT_EQ(button->container()->y(), 0);
    // One from the mouse and one from the finger.
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(triggers, 2);
    EXPECT_THAT(clicks.played, testing::ElementsAre("buttonSound 1", "buttonSound 1"));
}

TEST_F(Pressing, CancelsAPressThatWandersTooFarUnlessToldToKeepIt) {
    for (const bool keep : {false, true}) {
        actions = 0;
        auto button = plain();
        button->setKeepDownOnRollOut(keep);
        hand.press({60, 60});
        // The button's right edge is at 50 + 60 = 110, and the reach is measured from there.
        hand.move({110 + Button::MAX_DRAG_DIST - 1, 60}); // Still within reach.
        EXPECT_EQ(button->currentState(), Button::DOWN_STATE);
        // Now the pointer is 60 past the edge, which is out of reach. Coming back does not revive
        // the press: the release on the button acts only if the press was kept.
        hand.move({110 + 60, 60});
        hand.move({60, 60});
        hand.release({60, 60});
        EXPECT_EQ(actions, keep ? 1 : 0) << keep;
        // Disposes of this round's button, so that the next one is alone at the same place.
        button->removeFromParent(true);
    }
}

TEST_F(Pressing, ReleasedOffTheButtonGoesBackUp) {
    auto button = plain();
    hand.press({60, 60});
    // 20 past the right edge: no longer over the button, so the look after the release is up and
    // not over.
    hand.move({130, 60});
    hand.release({130, 60});
    EXPECT_EQ(button->currentState(), Button::UP_STATE);
    EXPECT_EQ(actions, 1); // Within reach, so the press still counts.
}

TEST_F(Pressing, ClicksOncePerPressOfAPlainButtonButForEveryFingerOfAToggle) {
    plain();
    hand.press({60, 60}, 1);
    hand.press({70, 60}, 2);
    // The second finger lands on a button that is already down, so it makes no sound.
    EXPECT_EQ(clicks.played.size(), 1u);
    hand.release({60, 60}, 1);
    hand.release({70, 60}, 2);
    // Clears the stage and disposes of the plain button, which would otherwise lie under the
    // toggle.
    stage->removeChildren(0, -1, true);
    clicks.played.clear();
    toggle();
    hand.press({60, 60}, 1);
    hand.press({70, 60}, 2);
    EXPECT_EQ(clicks.played.size(), 2u);
}

TEST_F(Pressing, FlipsAToggleBeforeItsActionRuns) {
    std::vector<bool> seen;
    int changes = 0;
    auto button = toggle();
    // Replaces the action given by toggle with one that notes the selection as it finds it. True
    // after the first tap shows that the flip came before the action.
    button->setAction({&scope, [&] { seen.push_back(button->isSelected()); }});
    scope.listen(button.get(), engine::Event::CHANGE, [&] { ++changes; });
    hand.tap({60, 60});
    EXPECT_EQ(button->currentState(), Button::SELECTED_UP_STATE);
    hand.hover({60, 60});
    EXPECT_EQ(button->currentState(), Button::SELECTED_OVER_STATE);
    // The second tap takes the selection off again, so the states return to the plain set.
    hand.tap({60, 60});
    EXPECT_THAT(seen, testing::ElementsAre(true, false));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(button->currentState(), Button::UP_STATE);
}

TEST_F(Pressing, MovesAndBrightensItsContentUnderTheStandardEffects) {
    constexpr int MOUSE = 0;
    auto button = plain();
    hand.hover({60, 60});
    hand.press({60, 60}, MOUSE);
    // The down look moves the content by 1 and adds 0.1 to its brightness.
    EXPECT_EQ(button->container()->y(), 1);
    EXPECT_FLOAT_EQ(brightnessOf(*button), 0.1F);
    hand.release({60, 60}, MOUSE);
    // Over sets no position: the content stays down until the pointer leaves.
    EXPECT_EQ(button->container()->y(), 1);
    EXPECT_FLOAT_EQ(brightnessOf(*button), 0.1F);
    // Leaving brings the up look, which sets the position back and takes the filter away.
    hand.hover({150, 150});
    EXPECT_EQ(button->container()->y(), 0);
    EXPECT_EQ(button->container()->filter(), nullptr);

    hand.press({60, 60}, MOUSE);
    hand.move({140, 60}, MOUSE);
    // A release away from the button has to undo the down look as well, with no hover afterwards
    // to do it.
    hand.release({140, 60}, MOUSE);
    EXPECT_EQ(button->container()->y(), 0);
    EXPECT_EQ(button->container()->filter(), nullptr);
}

TEST_F(Pressing, IgnoresPressesWhileDisabledButLetsTheRawHandlerSeeThem) {
    auto button = place(
        Button::createStatesButton({blank(60, 30), blank(61, 30), blank(62, 30), blank(63, 30)},
                                   {&scope, [this] { ++actions; }}));
    int raw = 0;
    button->setRawTouch({&scope, [&] { ++raw; }});
    button->setIsEnabled(false);
    EXPECT_EQ(button->currentState(), Button::DISABLED_STATE);
    EXPECT_EQ(button->width(), 63);
    EXPECT_FALSE(button->useHandCursor());
    hand.tap({60, 60});
    EXPECT_EQ(actions, 0);
    // The raw handler ran once for the press and once for the release, though the button itself
    // ignored both.
    EXPECT_EQ(raw, 2);
    EXPECT_EQ(button->currentState(), Button::DISABLED_STATE);
    button->setIsEnabled(true);
    hand.press({60, 60});
    EXPECT_EQ(button->width(), 62);
    // Disabled during the press: the release does nothing.
    button->setIsEnabled(false);
    hand.release({60, 60});
    EXPECT_EQ(actions, 0);
}

TEST_F(Pressing, SelectsADisabledToggleInItsSelectedUpLook) {
    auto button = toggle();
    button->setIsEnabled(false);
    button->setIsSelected(true);
    // Selecting overrides the disabled look, although the button was disabled first and has not
    // been enabled since.
    EXPECT_EQ(button->currentState(), Button::SELECTED_UP_STATE);
    auto notToggle = plain();
    // Only a toggle can be selected; a plain button ignores the request.
    notToggle->setIsSelected(true);
    EXPECT_FALSE(notToggle->isSelected());
}

TEST_F(Pressing, PulsesOnlyWhileUp) {
    auto button = plain();
    button->highlight(3);
    hand.seconds(0.2);
    // At 0.2 seconds the pulse is already brighter than the 0.1 of the over look, so the two can
    // be told apart.
    EXPECT_GT(brightnessOf(*button), 0.15);
    hand.hover({60, 60}); // Over shows its own brightness, which the pulse leaves alone.
    hand.seconds(0.2);
    EXPECT_FLOAT_EQ(brightnessOf(*button), 0.1F);
    hand.hover({150, 150});
    // Now 0.9 seconds in. The pulse is seen again once the button is back up, since the pointer
    // passing over did not end it.
    hand.seconds(0.5);
    EXPECT_GT(brightnessOf(*button), 0);
    // The waits add up to 1.25 seconds, just past the end. The time spent under the pointer counts
    // too, and neither a filter nor a tween is left behind.
    hand.seconds(0.35); // 1.2 seconds in all.
    EXPECT_EQ(button->container()->filter(), nullptr);
    EXPECT_FALSE(engine::Tweener::current().isTweening(button));
}

TEST_F(Pressing, DoesNotActWhenAListAroundItScrolls) {
    auto list = engine::make<engine::ScrollContainer>(100, 100);
    auto button = Button::createButton(blank(60, 30), {&scope, [this] { ++actions; }});
    list->content()->addChild(button);
    // Makes the content taller than the 100 of the list, so that there is something to scroll.
    list->content()->addChild(engine::make<engine::Quad>(10, 400));
    stage->addChild(list);
    hand.press({20, 20});
    // Pulls 20 upwards in 4 steps. The list takes the gesture over, so the button drops its press
    // and the release does nothing.
    hand.drag({20, 20}, {20, 0}, 4);
    EXPECT_EQ(button->currentState(), Button::UP_STATE); // No pressed look while it scrolls.
    hand.release({20, 0});
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(button->currentState(), Button::UP_STATE);
}

TEST_F(Pressing, MakesALabelFieldOnlyForALabelAndSizesItToTheSkin) {
    auto bare = plain();
    // Without a label there is no text field, so callers must be ready for null.
    EXPECT_EQ(bare->labelField(), nullptr);
    auto labelled =
        Button::createButton(blank(120, 40), nullptr, "Play",
                             engine::Value::object({{"size", 20}, {"color", 0xFFFFFF}}));
    ASSERT_NE(labelled->labelField(), nullptr);
    // The field takes the size of the skin, not of the word.
    EXPECT_EQ(labelled->labelField()->boxSize(), (Point{120, 40}));
    EXPECT_EQ(labelled->labelField()->fontSize(), 20);
    EXPECT_TRUE(labelled->labelField()->bold()); // From the default style beneath.
    labelled->setIsEnabled(false);
    // The label survives the change to the disabled look.
    EXPECT_EQ(labelled->labelField()->text(), "Play");
}

TEST_F(Pressing, StretchesANineSliceSkinAndKeepsTheLabelOnTop) {
    auto button = Button::createButton(blank(30, 30), nullptr, "Wide");
    // The skin is 30 by 30, so insets of 10 leave a middle of 10 to stretch while the corners keep
    // their size.
    button->resize(150, 40, {10, 10, 10, 10});
    EXPECT_NE(dynamic_cast<engine::SliceImage*>(button->container()->getChildAt(0)), nullptr);
    EXPECT_EQ(button->width(), 150);
    // The last child is drawn on top, so the label must come after the new skin or be hidden by
    // it.
    EXPECT_EQ(button->container()->getChildAt(button->container()->numChildren() - 1),
              button->labelField());
}

TEST_F(Pressing, PlacesIconsInItsContainer) {
    auto button = plain();
    engine::Image* star = Button::addIcon(*button, blank(10, 10));
    EXPECT_EQ(star->parent(), button->container());
    // By default the icon sits at the left and in the middle of the height: (30 - 10) / 2 = 10.
    EXPECT_EQ(star->bounds(), (engine::Rectangle{0, 10, 10, 10}));
    engine::Image* big =
        Button::addIcon(*button, blank(90, 90), "alignCenter-alignMiddle", std::nullopt, 0.5);
    // The icon is fitted to the button's height of 30 before the scale of 0.5 makes it 15.
    // Centred, that gives (60 - 15) / 2 = 22.5 and (30 - 15) / 2 = 7.5, which need the rounding
    // turned off.
    EXPECT_EQ(big->bounds(), (engine::Rectangle{22.5, 7.5, 15, 15}));
    // With no alignment the given point is used as it stands.
    engine::Image* free = Button::addIcon(*button, blank(5, 5), "alignNone", Point{3, 4});
    EXPECT_EQ(free->x(), 3);
    EXPECT_EQ(free->y(), 4);
}

} // namespace
} // namespace core
