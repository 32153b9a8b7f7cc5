#pragma once

#include <string_view>
#include <vector>

#include "core/ui/Button.h"
#include "core/ui/Panel.h"
#include "engine/base/Geometry.h"
#include "engine/data/Value.h"
#include "engine/scene/Image.h"
#include "engine/time/Clock.h"

namespace engine {
class MovieClip;
class RigView;
} // namespace engine

namespace fendle {

struct SelectionEvent;

/// The dark veil of a tutorial step, over the whole stage. A touch inside one of its touch holes
/// is not its own, and goes to whatever lies below; any other touch is.
class TutorialScreen : public engine::Image {
public:
    explicit TutorialScreen(engine::Texture texture);

    /// The holes through which touches pass, in stage units; null lets none through.
    engine::Value bubbles;

    /// The stage point lies in a touch hole: anywhere in its rectangle, or, for an ellipse, in
    /// the ellipse inscribed in it.
    bool isInBubble(engine::Point point) const;

    engine::DisplayObject* hitTest(engine::Point local) override;
};

/// One guided step over the game: the stage darkened but for its holes, a text box with the
/// mascot beside them, and, as the step asks, a pointing arrow, a hand that draws the chain to
/// make, and a skip button. A "simpleClick" step closes at the first touch and lets none through;
/// any other lets touches reach the game only through its touch holes.
///
/// The tutorial director makes it with a copy of the step and closes it; the overlay only raises
/// "closeTutorial" when the player is done with a step that it can tell is done.
class TutorialPanel : public core::Panel {
public:
    static constexpr std::string_view ID = "tutorialPanel";
    static constexpr double DEFAULT_RECT_RADIUS = 8;
    static constexpr engine::Point DEFAULT_PANEL_OFFSETS{10, 10};
    static constexpr double DEFAULT_ANIMATIONS_FPS = 20;
    static constexpr double DEFAULT_CLOSE_ICON_FPS = 2;
    static constexpr std::string_view MASCOT = "panels/blueGlorpDecor";
    /// Seconds before the hand first shows, and before it shows again after a chain.
    static constexpr double HAND_DELAY = 1;
    static constexpr double HAND_AGAIN_DELAY = 0.5;
    /// The hand's demonstration selects cell i after FIRST + STEP × i frames.
    static constexpr int DEMO_FIRST_FRAME = 24;
    static constexpr int DEMO_FRAME_STEP = 11;

    /// The stage point lies in a touch hole of the step.
    bool isInBubble(engine::Point point) const;

    TutorialScreen* disablerScreen() const { return _screen.get(); }
    engine::DisplayObjectContainer* textBox() const { return _box.get(); }
    engine::DisplayObject* arrow() const { return _arrow.get(); }
    core::Button* skipButton() const { return _skip.get(); }
    /// The hand of the step, skeletal or drawn frame by frame, or none.
    engine::DisplayObject* hand() const;
    /// The how-to-play timer is armed.
    bool howToPlayArmed() const { return _howToPlay.isPending(); }

protected:
    void createChildren() override;
    void onDispose() override;

private:
    void makeDimming();
    void makeBubbles();
    void makeTextBox();
    void placeTextBox(engine::Value& box);
    void makeHand();
    void makeArrow();
    void makeSkipButton();
    engine::Rectangle bubblesBounds() const;

    void showHand();
    void hideHand();
    void demonstrate();
    void dropDemonstration();
    void selectCell(const engine::Value& cell, bool selected);
    void onDrawOutline(const SelectionEvent& event);
    void armHowToPlay();
    void clearHowToPlay();
    void onHowToPlay();
    void resume();
    void raiseClose();

    engine::Ref<TutorialScreen> _screen;
    engine::Ref<engine::Sprite> _box;
    engine::Ref<engine::RigView> _rig;
    engine::Ref<engine::MovieClip> _clip;
    engine::Ref<engine::MovieClip> _closeHint;
    engine::Ref<engine::Image> _arrow;
    engine::Ref<core::Button> _skip;
    /// The board cells of the step's holes, kept before they became stage units.
    engine::Value _demoCells;
    std::vector<engine::Scheduled> _demoCalls;
    engine::Scheduled _delayedShow;
    engine::Scheduled _howToPlay;
    bool _listensToOutline = false;
};

} // namespace fendle
