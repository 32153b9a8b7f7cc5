/*
 * Drives a PopUpManager through the PopUps fixture and checks which pop-ups it lists, how the
 * panels layer is stacked, and when the shared backdrop is claimed and released. A test opens
 * panels with open(), moves time on with runFor(), then reads positions, counts and the notes
 * list, which records callbacks in the order they ran. With a transition set, closing takes time,
 * so what is expected right after close() differs from what is expected after runFor(). The sound
 * tests at the end work through static settings that have to be reset after each test.
 */
#include <stdexcept>

#include "core/Framework.h"
#include "core/events/ScreenEvent.h"
#include "core/managers/PopUpFixture.h"
#include "core/managers/SoundPlayer.h"

namespace core {
namespace {

using engine::Ref;
using testing::ElementsAre;

engine::Point placeOf(const engine::DisplayObject* object) {
    return {object->x(), object->y()};
}

PanelOptions sliding(const TransitionState& state) {
    return {.transition = PanelTransition::both(state)};
}

TEST_F(PopUps, ShareOneBackdropThatStaysUnderTheTopmostClaimingPopUp) {
    const auto first = open({}, {.name = "first"});
    EXPECT_THAT(panelsLayerOrder(), ElementsAre("backdrop", "first"));
    // Something else in the layer, such as a chain message, does not bury the first pop-up.
    auto message = engine::make<engine::Quad>(10, 10);
    message->setName("message");
    panelsLayer()->addChild(message);
    const auto second = open({}, {.name = "second"});
    EXPECT_THAT(panelsLayerOrder(), ElementsAre("first", "message", "backdrop", "second"));
    EXPECT_EQ(popUps.lockingPanelsNo(), 2);

    // The backdrop goes back to the pop-up that still claims it, directly under "first". Left
    // higher up, it would cover the message and "first" as well.
    second->close();
    EXPECT_THAT(panelsLayerOrder(), ElementsAre("backdrop", "first", "message"));
    EXPECT_EQ(popUps.lockingPanelsNo(), 1);
    first->close();
    EXPECT_THAT(panelsLayerOrder(), ElementsAre("message"));
    EXPECT_EQ(popUps.lockingPanelsNo(), 0);
    EXPECT_EQ(popUps.panelsNo(), 0);
}

TEST_F(PopUps, KeepTheBackdropUnderTheUpperPopUpWhenTheLowerOneCloses) {
    const auto first = open(sliding(PopUpManager::PANEL_FADE), {.name = "first"});
    const auto second = open(sliding(PopUpManager::PANEL_FADE), {.name = "second"});
    first->close();
    // No time has passed, so "first" is still fading out in the layer, but it no longer draws the
    // backdrop down to itself.
    EXPECT_THAT(panelsLayerOrder(), ElementsAre("first", "backdrop", "second"));
    runFor(400);
    EXPECT_THAT(panelsLayerOrder(), ElementsAre("backdrop", "second"));
}

TEST_F(PopUps, CountClaimsOnTheBackdropFromOutside) {
    // A release without a claim must leave the count at 0. If it fell to -1, the two claims below
    // would make 1, and the first release after them would already take the backdrop away.
    popUps.removeBackgroundScreen();
    EXPECT_EQ(popUps.lockingPanelsNo(), 0);
    popUps.addBackgroundScreen();
    popUps.addBackgroundScreen();
    const auto* backdrop = popUps.backgroundScreen();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->bounds().size(), (engine::Point{760, 650}));
    EXPECT_DOUBLE_EQ(backdrop->alpha(), PopUpManager::BACKGROUND_SCREEN_ALPHA);
    popUps.removeBackgroundScreen();
    EXPECT_EQ(backdrop->parent(), panelsLayer());
    popUps.removeBackgroundScreen();
    popUps.removeBackgroundScreen();
    EXPECT_EQ(backdrop->parent(), nullptr);
    EXPECT_EQ(popUps.lockingPanelsNo(), 0);
    popUps.addBackgroundScreen();
    EXPECT_EQ(popUps.backgroundScreen(), backdrop);
}

TEST_F(PopUps, SlideInFromTheBottomAndPlayTheOpeningBackwardsToClose) {
    const auto panel = open(sliding(PopUpManager::PANEL_SLIDE_BOTTOM));
    noteTransitions(panel);
    EXPECT_EQ(panel->y(), 750);
    EXPECT_EQ(panel->alpha(), 0);
    runFor(300);
    // The panel is 200 by 100 on a stage of 760 by 650, so its centred place is (760 - 200) / 2 =
    // 280 and (650 - 100) / 2 = 275.
    EXPECT_EQ(placeOf(panel), (engine::Point{280, 275}));
    EXPECT_EQ(panel->alpha(), 1);
    EXPECT_THAT(notes, ElementsAre("opened"));

    panel->close({&scope, [this] { notes.push_back("closed"); }});
    // The first two closing notes are written before close() returns. The callback given to
    // close() comes last, once the panel has slid out.
    EXPECT_THAT(notes, ElementsAre("opened", "onClose", "closing"));
    runFor(150);
    EXPECT_GT(panel->y(), 275);
    EXPECT_LT(panel->y(), 750);
    EXPECT_FALSE(panel->isDisposed());
    runFor(200);
    EXPECT_TRUE(panel->isDisposed());
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_THAT(notes, ElementsAre("opened", "onClose", "closing", "closed"));
}

TEST_F(PopUps, ShowTheOpenPositionBeforePlayingBackAnOpeningThatIsCutShort) {
    const auto panel = open(sliding(PopUpManager::PANEL_SLIDE_BOTTOM));
    noteTransitions(panel);
    runFor(100);
    panel->close();
    // The closing is the opening played back from its end, so the panel first jumps to its open
    // place instead of starting from wherever the slide had got to.
    EXPECT_EQ(panel->y(), 275);
    // The closing takes its full length although the opening ran for just 100 ms: the panel is
    // still there after 270 ms and gone after 330 ms.
    runFor(270);
    EXPECT_FALSE(panel->isDisposed());
    runFor(60);
    EXPECT_TRUE(panel->isDisposed());
    EXPECT_THAT(notes, ElementsAre("onClose", "closing"));
}

TEST_F(PopUps, ComeInFromTheLeftAndGoOutToTheRight) {
    const auto panel =
        open({.transition = {PopUpManager::PANEL_SLIDE_LEFT, PopUpManager::PANEL_SLIDE_RIGHT}});
    noteTransitions(panel);
    EXPECT_EQ(panel->x(), -760);
    runFor(300);
    EXPECT_EQ(panel->x(), 280);
    // With two different states the closing is a movement of its own: x grows from 280 instead of
    // going back towards -760.
    panel->close();
    runFor(150);
    EXPECT_GT(panel->x(), 280);
    runFor(200);
    EXPECT_TRUE(panel->isDisposed());
    EXPECT_THAT(notes, ElementsAre("opened", "onClose", "closing"));
}

TEST_F(PopUps, NeverFinishOpeningOnceTheyAreClosing) {
    const auto panel =
        open({.transition = {PopUpManager::PANEL_SLIDE_LEFT, PopUpManager::PANEL_SLIDE_RIGHT}});
    noteTransitions(panel);
    runFor(100);
    panel->close();
    runFor(500);
    EXPECT_TRUE(panel->isDisposed());
    EXPECT_THAT(notes, ElementsAre("onClose", "closing"));
}

TEST_F(PopUps, ComeAsTheBuildWants) {
    const auto across = open({.transition = PopUpManager::panelTransition()});
    EXPECT_EQ(across->x(), -760);
    // The flag is static and takes effect when panelTransition() is called. It is put back at
    // once, so the alert below is seen to come from the bottom without it.
    Framework::isMobile = true;
    const auto upward = open({.transition = PopUpManager::panelTransition()});
    Framework::isMobile = false;
    EXPECT_EQ(upward->y(), 750);
    EXPECT_EQ(upward->x(), 280);
    const auto alert = open({.transition = PopUpManager::alertTransition()});
    EXPECT_EQ(alert->y(), 750);
}

TEST_F(PopUps, ShowAndVanishAtOnceWithoutATransition) {
    const auto panel = open();
    noteTransitions(panel);
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(panel->alpha(), 1);
    // Without a transition there is nothing to wait for: the panel is disposed of and the callback
    // has run when close() returns, and no "closing" is noted.
    panel->close({&scope, [this] { notes.push_back("closed"); }});
    EXPECT_TRUE(panel->isDisposed());
    EXPECT_THAT(notes, ElementsAre("onClose", "closed"));
}

TEST_F(PopUps, TakeNoTapsAndNoSecondCloseOnceTheyAreClosing) {
    // An end button on the pop-up, and a rescue button on the pop-up that the end opens.
    const auto panel = open(sliding(PopUpManager::PANEL_SLIDE_BOTTOM));
    runFor(300);
    int taps = 0;
    scope.listen(panel->content(), engine::TouchEvent::TOUCH, [&](const engine::TouchEvent& event) {
        if (event.getTouch(panel->content(), engine::TouchPhase::Ended)) {
            ++taps;
            panel->close({&scope, [this] { notes.push_back("closed once"); }});
        }
    });
    // A tap needs both phases, as the listener counts the Ended one. The point is the middle of
    // the open panel: 280 + 100 = 380 and 275 + 50 = 325.
    const auto tap = [&] {
        for (const auto phase :
             {engine::PointerInput::Phase::Began, engine::PointerInput::Phase::Ended}) {
            stage->pointer({.phase = phase, .position = {380, 325}});
        }
    };
    tap();
    runFor(100);
    // The panel is still sliding out here. This tap, the second close() and closePanel() must
    // change nothing: one tap counted, one callback run, one claim released.
    tap();
    panel->close({&scope, [this] { notes.push_back("closed twice"); }});
    popUps.closePanel(panel);
    runFor(300);
    EXPECT_EQ(taps, 1);
    EXPECT_THAT(notes, ElementsAre("onClose", "closed once"));
    EXPECT_EQ(popUps.lockingPanelsNo(), 0);
}

TEST_F(PopUps, NeverListAPopUpThatClosesWhileItIsBuilt) {
    const auto kept = open({}, {.name = "kept"});
    // This panel closes itself while it is being built. It is still returned, already disposed of
    // in spite of its transition, and must not be listed or claim the backdrop afterwards.
    const auto panel =
        open(sliding(PopUpManager::PANEL_SLIDE_BOTTOM), {.closesWhileBuilding = true});
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isDisposed());
    EXPECT_EQ(popUps.panelsNo(), 1);
    EXPECT_EQ(popUps.lockingPanelsNo(), 1);
    EXPECT_THAT(panelsLayerOrder(), ElementsAre("backdrop", "kept"));
    EXPECT_THAT(notes, ElementsAre("onClose", "closed"));
}

TEST_F(PopUps, OpenOnlyOnceTheContentIsReady) {
    const auto panel = open({}, {.waitsForContent = true});
    // A pop-up is listed from its creation but claims the backdrop when it is shown, so the two
    // counts differ while the content is awaited.
    EXPECT_EQ(popUps.panelsNo(), 1);
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(popUps.lockingPanelsNo(), 0);
    panel->finishBuilding();
    EXPECT_TRUE(panel->ready());
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(popUps.lockingPanelsNo(), 1);

    const auto held = open({.autoOpen = false});
    EXPECT_FALSE(held->visible());
    popUps.openPanel(held);
    EXPECT_TRUE(held->visible());
}

TEST_F(PopUps, PlaceThemselvesByCentringOrByTheirOffsets) {
    // Offsets are added to the centred place: 280 + 10 = 290 and 275 - 20 = 255. With centring off
    // they are the place itself, or 0, 0 when none are given.
    const struct {
        PanelOptions options;
        engine::Point expected;
    } cases[] = {
        {{}, {280, 275}},
        {{.offsets = engine::Point{10, -20}}, {290, 255}},
        {{.offsets = engine::Point{10, -20}, .centerOnScreen = false}, {10, -20}},
        {{.centerOnScreen = false}, {0, 0}},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(placeOf(open(example.options)), example.expected);
    }
    // One larger than the stage is shrunk into it.
    const auto large = open({.centerOnScreen = false});
    large->content()->setSize(1520, 650);
    popUps.openPanel(large);
    EXPECT_EQ(placeOf(large), (engine::Point{0, 0}));
    // The resize applies the changed setting. The content is 1520 wide, so the scale is 760 / 1520
    // = 0.5. Its height becomes 325, and (650 - 325) / 2 = 162.5 is rounded to 163.
    large->centerOnScreen = true;
    stage->dispatch(ScreenEvent::RESIZE);
    EXPECT_EQ(large->scaleX(), 0.5);
    EXPECT_EQ(placeOf(large), (engine::Point{0, 163}));
}

TEST_F(PopUps, FollowAResizeOfTheStage) {
    const auto panel = open();
    int resized = 0;
    struct Counting : Panel {
        // Points to the test's own counter and has to be set before the first onResize(), which
        // writes through it.
        int* count = nullptr;
        void onResize() override { ++*count; }
    };
    const auto counting = popUps.createPanel([&] {
        auto made = engine::make<Counting>();
        made->count = &resized;
        return engine::Ref<Panel>(made);
    });
    // The new size must be in place before the event goes out. The panel of 200 by 100 then moves
    // to (1024 - 200) / 2 = 412 and (768 - 100) / 2 = 334.
    AlignUtil::STAGE_WIDTH = 1024;
    AlignUtil::STAGE_HEIGHT = 768;
    stage->dispatch(ScreenEvent::RESIZE);
    EXPECT_EQ(placeOf(panel), (engine::Point{412, 334}));
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(popUps.backgroundScreen()->bounds().size(), (engine::Point{1024, 768}));
    // The presets stay those of the stage that the manager was made for.
    EXPECT_EQ(PopUpManager::PANEL_SLIDE_BOTTOM.y, 750);
}

TEST_F(PopUps, CloseAllAtOnceWithoutTheirOwnClosing) {
    for (const char* name : {"a", "b", "c"}) {
        open({}, {.name = name});
    }
    popUps.closeAllPanels();
    EXPECT_EQ(popUps.panelsNo(), 0);
    EXPECT_EQ(popUps.lockingPanelsNo(), 0);
    EXPECT_TRUE(panelsLayerOrder().empty());
    EXPECT_TRUE(notes.empty());
}

TEST_F(PopUps, ForgetAPopUpThatIsRemovedDirectly) {
    const auto panel = open(sliding(PopUpManager::PANEL_FADE));
    EXPECT_EQ(popUps.getPanel<NotedPanel>(), panel);
    // This way out skips the fade: with no time passing, the panel is disposed of and its claim is
    // gone.
    popUps.removePanel(panel);
    EXPECT_EQ(popUps.panelsNo(), 0);
    EXPECT_EQ(popUps.getPanel<NotedPanel>(), nullptr);
    EXPECT_TRUE(panel->isDisposed());
    EXPECT_EQ(popUps.lockingPanelsNo(), 0);
}

TEST_F(PopUps, HideInsteadOfRemovingWhenAsked) {
    const auto panel = open(sliding(PopUpManager::PANEL_FADE));
    runFor(300);
    // With false the panel fades out and is hidden but stays listed, so the same object can be
    // opened again. As a closing pop-up takes no taps, reopening must also make it touchable.
    popUps.closePanel(panel, false);
    EXPECT_EQ(popUps.panelsNo(), 1);
    runFor(350);
    EXPECT_FALSE(panel->visible());
    EXPECT_FALSE(panel->isDisposed());
    popUps.openPanel(panel);
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(panel->touchable());
}

TEST_F(PopUps, MakeNothingWithoutAPopUpClass) {
    EXPECT_EQ(popUps.createPanel(nullptr), nullptr);
    EXPECT_EQ(popUps.createPanel([] { return Ref<Panel>(); }), nullptr);
    EXPECT_EQ(panelsLayer()->numChildren(), 0);
    EXPECT_THROW(PopUpManager(static_cast<LayersManager*>(nullptr)), std::invalid_argument);
}

TEST_F(PopUps, CountPopUpsThatWantNoBackdrop) {
    const auto overlay = open(
        {.transition = PanelTransition::both(PopUpManager::PANEL_FADE), .lockBackground = false});
    EXPECT_EQ(popUps.panelsNo(), 1);
    EXPECT_EQ(popUps.lockingPanelsNo(), 0);
    EXPECT_THAT(panelsLayerOrder(), ElementsAre("panel"));
    // The panel leaves the list as soon as close() is called, not when a fade has ended.
    overlay->close();
    EXPECT_EQ(popUps.panelsNo(), 0);
}

TEST_F(PopUps, ShowInTheParentTheyAreGiven) {
    auto parent = engine::make<engine::Sprite>();
    layers.addChild(parent, LayersManager::TOP_LAYER);
    const auto panel = open({.parent = parent});
    EXPECT_EQ(panel->parent(), parent);
    EXPECT_EQ(popUps.panelsNo(), 1);
}

/// Notes the sounds that the pop-ups play.
class NotedSounds : public SoundPlayer {
public:
    // Volumes are written in whole tenths, with the rest cut off: 0.5 becomes "@5".
    void play(std::string_view name, double volume) override {
        played.push_back(std::string(name) + "@" + std::to_string(static_cast<int>(volume * 10)));
    }
    std::vector<std::string> played;
};

// Statics outlive a test, so the destructor puts them back. Its body runs before the sounds member
// is destroyed, so SOUNDS_MANAGER is not left pointing to a dead player.
struct PopUpSounds : PopUps {
    PopUpSounds() {
        PopUpManager::SOUNDS_MANAGER = &sounds;
        PopUpManager::PANEL_OPEN_SOUND = "openPanel";
        PopUpManager::PANEL_CLOSE_SOUND = "closePanel";
        PopUpManager::SOUND_VOLUME = 0.5;
    }
    ~PopUpSounds() override {
        PopUpManager::SOUNDS_MANAGER = nullptr;
        PopUpManager::PANEL_OPEN_SOUND.clear();
        PopUpManager::PANEL_CLOSE_SOUND.clear();
        PopUpManager::SOUND_VOLUME = 0;
    }

    NotedSounds sounds;
};

TEST_F(PopUpSounds, PlayTheDefaultsOrTheirOwnAccordingToTheirTransition) {
    // A pop-up's own sound replaces the default, and an empty name means silence, which is why the
    // second case expects a single sound. Without a transition nothing is played.
    const struct {
        PanelTransition transition;
        std::optional<PanelSounds> own;
        std::vector<std::string> expected;
    } cases[] = {
        {PanelTransition::both(PopUpManager::PANEL_FADE), {}, {"openPanel@5", "closePanel@5"}},
        {PanelTransition::both(PopUpManager::PANEL_FADE),
         PanelSounds{"tutorialPanel", ""},
         {"tutorialPanel@5"}},
        // A closing of its own plays the default closing sound, whatever the pop-up brings.
        {{PopUpManager::PANEL_SLIDE_LEFT, PopUpManager::PANEL_SLIDE_RIGHT},
         PanelSounds{"whoosh", "thud"},
         {"whoosh@5", "closePanel@5"}},
        {{}, {}, {}},
    };
    for (const auto& example : cases) {
        sounds.played.clear();
        const auto panel = open({.transition = example.transition, .sounds = example.own});
        runFor(400);
        panel->close();
        runFor(400);
        EXPECT_EQ(sounds.played, example.expected);
    }
}

} // namespace
} // namespace core
