/*
 * Exercises the level view's effects: the intro that brings the board in, the points that pop up
 * and the tip beside a chain. Rules that need no scene, such as when an intro plays or which run a
 * tip shows, are tested through Game's static functions. The rest goes through LevelView, which
 * starts a small level on a stage; a test then calls playIntro or dispatches an event on the root,
 * steps the clock and reads the display objects. Layout data is static and shared, so LevelView
 * empties it when it goes.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayersManager.h"
#include "core/managers/LayoutManager.h"
#include "engine/base/Random.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/Stage.h"
#include "engine/scene/TextField.h"
#include "engine/time/Clock.h"
#include "fendle/model/PlayContext.h"
#include "fendle/view/game/Game.h"

namespace fendle {
namespace {

using engine::Value;

// The intro tests count in these frames, so one step of the clock stands for one frame of the
// intro.
constexpr std::int64_t FRAME_MS = 33;

/// The level view of a level of twelve pieces in play, with the layers over it and the intro
/// settings given, under virtual time.
struct LevelView {
    explicit LevelView(std::string_view intro = "", std::string_view mode = "score") {
        play.setConfig(intro.empty() ? std::string("{}")
                                     : fmt::format(R"({{"LEVEL_INTRO": {}}})", intro));
        // Doubled braces are literal ones for fmt; the single pair in the second field takes the
        // mode. The goal of four pieces of colour 2 is what the combo tip counts against. The
        // layout has three rows of four.
        const std::string levels = fmt::format(
            R"([[1, "{}", [50, 75, 90], {{"score": 1000, "moves": 10, "combos": [{{"color": 2, "amount": 4}}]}},)"
            R"( "1 1 1 2,3 4 5 6,2 2 3 3", null, ""]])",
            mode);
        EXPECT_TRUE(play.levels().loadLevels(PlayContext::json(levels)));
        play.user().loadUserData(PlayContext::json("{}"));
        play.lives().loadLives(engine::Value());
        stage->addChild(play.root.get());
        play.root->addChild(game.get());
        // Starting the level comes last, once levels, user and lives are loaded and the game
        // stands on the stage.
        play.game().startGame(1, {});
    }
    ~LevelView() {
        // The game leaves the stage while the context and the clock are still there.
        game->removeFromParent(true);
        core::LayoutManager::LAYOUT_DATA = Value();
    }

    void run(double seconds) {
        const std::int64_t end = clock.now() + static_cast<std::int64_t>(seconds * 1000);
        while (clock.now() < end) {
            clock.advanceTo(std::min(end, clock.now() + FRAME_MS));
            clock.runFrame();
        }
    }
    // Should the way through seconds lose a millisecond, the last step is shorter but the number
    // of frames stays the same.
    void frames(int count) { run(static_cast<double>(count * FRAME_MS) / 1000); }

    /// Loads the intro clip: frame n holds a character of `characters[n - 1]` frames, or none
    /// for 0.
    void loadIntroClip(const std::vector<int>& characters) {
        // With {0, 0, 110} the main clip gets four frames and one layer, which shows clip C3 of
        // 110 frames in frame 3 alone. With {0} it has two frames and no layer.
        std::string layers;
        std::string clips;
        for (std::size_t index = 0; index < characters.size(); ++index) {
            if (characters[index] == 0) {
                continue;
            }
            const std::size_t frame = index + 1;
            layers += fmt::format(R"({}{{"name": "character", "kind": "clip", "clip": "C{}",)"
                                  R"( "from": {}, "to": {}}})",
                                  layers.empty() ? "" : ", ", frame, frame, frame);
            // The comma always leads, because the LevelIntro entry stands before these in the
            // finished text.
            clips += fmt::format(R"(, "C{}": {{"frames": {}, "loops": false, "layers": []}})",
                                 frame, characters[index]);
        }
        const std::string clip = fmt::format(
            R"({{"main": "LevelIntro", "clips": {{"LevelIntro": {{"frames": {}, "loops": false,)"
            R"( "layers": [{}]}}{}}}}})",
            characters.size() + 1, layers, clips);
        play.host.memoryFiles().addAsset("./assets/LevelIntro.json", engine::bytesOf(clip));
        Context::assetsManager().loadVectorClip(
            "LevelIntro", "/assets/LevelIntro.json", nullptr,
            {&owner, [](const engine::Failure& failure) { ADD_FAILURE() << failure.message; }});
        // The clip is not ready when loadVectorClip returns. The host and then the view's clock
        // get 0.1 s each before it is asked for.
        play.host.run(0.1);
        run(0.1);
        ASSERT_NE(Context::assetsManager().getVectorClip("LevelIntro"), nullptr);
    }

    engine::DisplayObjectContainer* topLayer() {
        return Context::layersManager().getLayer(core::LayersManager::TOP_LAYER);
    }
    // Collects text fields that are direct children of the game; those nested deeper, inside other
    // containers, are not found.
    std::vector<engine::TextField*> popUps() {
        std::vector<engine::TextField*> found;
        for (int index = 0; index < game->numChildren(); ++index) {
            if (auto* text = dynamic_cast<engine::TextField*>(game->getChildAt(index))) {
                found.push_back(text);
            }
        }
        return found;
    }

    // Declared first, so that the context with its layers exists before the game is made and is
    // destroyed after it. The layers manager is added while the container is being filled, since
    // it needs the context's root.
    PlayContext play{false, [](Context::Container& container) {
                         container.add<core::LayersManager>(
                             std::make_shared<core::LayersManager>(&Context::root()));
                     }};
    engine::Clock clock;
    engine::Tweener tweener;
    engine::Random random{1};
    engine::Ref<engine::Stage> stage = engine::make<engine::Stage>(1000, 1000);
    engine::Ref<Game> game = engine::make<Game>();
    engine::Scope owner;
};

// With a range of [1, 5], 3 and 5 completed levels play the intro, 0 and 6 do not. Outside the
// range a showAfterGames of 3 plays it at sessions 3 and 6, not at 4 and not at 0, although 0 is a
// multiple too. When firstRun is false, EARLY plays even at 9 completed levels, while empty
// settings do not.
TEST(LevelIntro, PlaysByTheSettingsOfProgressAndOfLevelsPlayed) {
    struct Case {
        std::string_view settings;
        int completed;
        int sessions;
        bool firstRun;
        bool plays;
    };
    constexpr std::string_view EARLY = R"({"showEveryGame": [1, 5], "showAfterGames": 0})";
    constexpr std::string_view EVERY_THIRD = R"({"showEveryGame": [1, 5], "showAfterGames": 3})";
    for (const Case& each : {
             Case{EARLY, 3, 7, true, true},
             Case{EARLY, 5, 2, true, true},
             Case{EARLY, 6, 2, true, false},
             Case{EARLY, 0, 1, true, false},
             Case{EARLY, 9, 1, false, true},
             Case{EVERY_THIRD, 9, 3, true, true},
             Case{EVERY_THIRD, 9, 6, true, true},
             Case{EVERY_THIRD, 9, 4, true, false},
             Case{EVERY_THIRD, 9, 0, true, false},
             Case{"{}", 9, 2, false, false},
         }) {
        EXPECT_EQ(Game::introWanted(PlayContext::json(each.settings), each.completed, each.sessions,
                                    each.firstRun),
                  each.plays)
            << each.settings << " " << each.completed << " " << each.sessions;
    }
}

TEST(LevelIntro, EveryIntroBringsTheBoardInAfterItsWaitAndOnlyNumbersWithARowPlay) {
    for (const int number : {1, 2, 3, 4, 5, 6, 8, 9, 10}) {
        const std::optional<Game::Intro> intro = Game::introOf(number);
        ASSERT_TRUE(intro) << number;
        EXPECT_GT(intro->clipFrames, intro->delay) << number;
        // The wait and the board's movements run one after another, so their frames add up.
        int frames = intro->delay;
        for (const Game::IntroTween& tween : intro->tweens) {
            frames += tween.frames;
        }
        // The board has landed before the clip ends.
        EXPECT_LE(frames, intro->clipFrames) << number;
    }
    // Numbers without an intro give an empty optional, both in a gap of the sequence and past its
    // end.
    EXPECT_FALSE(Game::introOf(7));
    EXPECT_FALSE(Game::introOf(11));
}

// The first settings are empty; the second allow an intro, but its clip was never loaded. In both
// cases the callback comes once, inside playIntro itself, before a frame has passed, and the board
// keeps its place, pivot and full opacity.
TEST(LevelIntro, WithoutItsSettingsOrItsClipTheBoardShowsAtOnceInItsPlace) {
    for (const std::string_view settings :
         {std::string_view(),
          std::string_view(R"({"showEveryGame": [0, 5], "allowedAnim": [3]})")}) {
        LevelView view(settings);
        const engine::Point place{view.game->boardContainer()->x(),
                                  view.game->boardContainer()->y()};
        int calls = 0;
        view.game->playIntro([&calls] { ++calls; });
        EXPECT_EQ(calls, 1) << settings;
        engine::Sprite* box = view.game->boardContainer();
        EXPECT_TRUE(box->visible());
        EXPECT_EQ(box->x(), place.x);
        EXPECT_EQ(box->y(), place.y);
        EXPECT_EQ(box->alpha(), 1);
        EXPECT_EQ(box->pivotX(), 0);
    }
}

TEST(LevelIntro, TheBoardDropsInOnItsFramesAndIsBackAtRestWhenTheCharacterEnds) {
    LevelView view(R"({"showEveryGame": [0, 5], "allowedAnim": [3]})");
    view.loadIntroClip({0, 0, 110});
    engine::Sprite* box = view.game->boardContainer();
    // The resting place is read before the intro moves the board, to compare with at the end.
    const engine::Point place{box->x(), box->y()};
    int calls = 0;
    view.game->playIntro([&calls] { ++calls; });
    ASSERT_EQ(calls, 0);
    ASSERT_EQ(view.topLayer()->numChildren(), 1);
    // Intro 3 waits 53 frames above the stage, then falls in 32 frames.
    view.frames(50);
    EXPECT_EQ(box->alpha(), 0);
    // Its bottom edge stands at the top of the stage.
    EXPECT_LE(box->y() + box->height() / 2, 0);
    // 90 frames in all: the fall ended at 53 + 32 = 85, but the character of 110 frames is still
    // playing, so nobody has been called back.
    view.frames(40);
    EXPECT_EQ(box->alpha(), 1);
    EXPECT_GT(box->y(), 0);
    EXPECT_EQ(calls, 0);
    // 115 frames pass the character's 110. The clip leaves the top layer, the callback comes, and
    // pivot and position are both restored; one without the other would leave the board displaced.
    view.frames(25);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(view.topLayer()->numChildren(), 0);
    EXPECT_EQ(box->pivotX(), 0);
    EXPECT_EQ(box->pivotY(), 0);
    EXPECT_EQ(box->x(), place.x);
    EXPECT_EQ(box->y(), place.y);
    EXPECT_EQ(box->scaleY(), 1);
    // More frames must not bring a second call.
    view.frames(60);
    EXPECT_EQ(calls, 1);
}

TEST(LevelIntro, AnIntroWithoutItsCharacterEndsOneFrameAfterItsLength) {
    LevelView view(R"({"showEveryGame": [0, 5], "allowedAnim": [1]})");
    // Frame 1 holds no character whose end could be awaited, so the intro's own length in frames
    // decides: no call after 125 frames, one by 127.
    view.loadIntroClip({0});
    int calls = 0;
    view.game->playIntro([&calls] { ++calls; });
    view.frames(125);
    EXPECT_EQ(calls, 0);
    view.frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(view.game->boardContainer()->alpha(), 1);
}

TEST(LevelIntro, TheLevelsEndCutsTheIntroShortAndCallsNobodyBack) {
    LevelView view(R"({"showEveryGame": [0, 5], "allowedAnim": [2]})");
    view.loadIntroClip({0, 135});
    int calls = 0;
    view.game->playIntro([&calls] { ++calls; });
    // 98 frames fall inside the character's 135, so the intro is cut while it plays.
    view.frames(98);
    view.game->onEndGame();
    EXPECT_EQ(view.topLayer()->numChildren(), 0);
    EXPECT_EQ(view.game->boardContainer()->rotation(), 0);
    EXPECT_EQ(view.game->boardContainer()->pivotX(), 0);
    // This makes 158 frames, past the point where the character would have ended. A callback still
    // pending would be heard by now.
    view.frames(60);
    EXPECT_EQ(calls, 0);
}

/// The layout of the points that pop up.
void layOutScores() {
    // The lists are read differently: piece colours count from 1, so colour 3 takes the third
    // entry, 3, while collectables count from 0, so collectable 2 takes the last entry, 11.
    core::LayoutManager::LAYOUT_DATA = PlayContext::json(R"({
        "GameScreen": {"txtScore": {"font": "Merge Pro Bold", "size": 20, "color": 16777215,
                                    "width": 80, "height": 30}},
        "Colors": {"txtScoreColors": [1, 2, 3, 4, 5, 6, 7], "txtScoreJellyColor": 8,
                   "txtScoreBossColor": 9, "txtScoreColectableColors": [0, 10, 11]}})");
}

TEST(ScorePopUp, ShowsThePointsInTheColourOfWhatWonThem) {
    struct Case {
        std::string_view what;
        ScoreEvent event;
        std::uint32_t color;
        double size;
        double lasts;
    };
    const engine::Point at{300, 200};
    // What won the points goes before the piece's colour: the collectable has colour 4 and the
    // boss colour 2, yet they show 11 and 9. Colour -1 takes the jelly colour, and colour 0 keeps
    // the text field's own. A boss also doubles the size, from 20 to 40, and stays 1.4 s instead
    // of 1.
    for (const Case& each : {
             Case{"a piece of colour 3", {.pos = at, .score = 20, .color = 3}, 3, 20, 1},
             Case{"jelly", {.pos = at, .score = 40, .color = -1}, 8, 20, 1},
             Case{"a collectable",
                  {.pos = at, .score = 50, .collectable = 2, .color = 4},
                  11,
                  20,
                  1},
             Case{"a boss", {.pos = at, .score = 500, .boss = true, .color = 2}, 9, 40, 1.4},
             Case{"colour 0", {.pos = at, .score = 10}, 16777215, 20, 1},
         }) {
        LevelView view;
        layOutScores();
        view.play.root->dispatch(ScoreEvent::SCORE_UPDATE, each.event);
        const std::vector<engine::TextField*> shown = view.popUps();
        ASSERT_EQ(shown.size(), 1U) << each.what;
        // The text goes away by itself, and a weak reference turns null then, where the plain
        // pointer would dangle.
        const engine::Weak<engine::TextField> text(shown.front());
        EXPECT_EQ(text->text(), std::to_string(each.event.score)) << each.what;
        EXPECT_EQ(text->color(), each.color) << each.what;
        EXPECT_EQ(text->format().size, each.size) << each.what;
        EXPECT_EQ(text->x(), at.x);
        EXPECT_EQ(text->y(), at.y);
        view.run(0.35);
        EXPECT_EQ(text->scaleX(), 1);
        EXPECT_LT(text->y(), at.y);
        // Stops 0.1 s before the end and then 0.05 s after it: for 1 s at 0.9 and 1.05, for the
        // boss at 1.3 and 1.45.
        view.run(each.lasts - 0.45);
        ASSERT_NE(text.get(), nullptr) << each.what;
        view.run(0.15);
        EXPECT_EQ(text.get(), nullptr) << each.what;
    }
    LevelView view;
    layOutScores();
    // Points without a position have no place to appear, so none pop up.
    view.play.root->dispatch(ScoreEvent::SCORE_UPDATE, {.score = 20, .color = 1});
    EXPECT_TRUE(view.popUps().empty());
}

TEST(ComboTip, ShowsTheFirstRunOfTheGoalsColourThatIsLongEnoughOrLast) {
    struct Case {
        std::vector<ColorRun> runs;
        std::optional<int> shown;
    };
    // A red goal of four.
    for (const Case& each : {
             Case{{{1, 2}, {4, 1}, {1, 5}}, 5},
             Case{{{1, 2}}, 2},
             Case{{{1, 2}, {4, 3}}, std::nullopt},
             Case{{{1, 4}, {1, 6}}, 4},
             Case{{}, std::nullopt},
         }) {
        const std::optional<ColorRun> run = Game::comboTipRun(each.runs, 1, 4);
        EXPECT_EQ(run ? std::optional<int>(run->quantity) : std::nullopt, each.shown);
    }
}

TEST(ComboTip, StandsBesideTheChainsEndUntilTheNextUpdate) {
    // The mode has to be "combos" for the level to have a current combo, which the tip needs for
    // its total.
    LevelView view("", "combos");
    ASSERT_NE(view.play.game().currentCombo(), nullptr);
    SelectionEvent event;
    event.pos = {70, 75};
    // A run of three in the goal's colour 2, whose amount is 4, gives "3/4".
    event.combos = {{2, 3}};
    view.play.root->dispatch(SelectionEvent::UPDATE_COMBO_TOOLTIP, event);
    core::ToolTip* tip = view.game->comboTooltip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->parent(), view.topLayer());
    EXPECT_EQ(std::get<std::string>(tip->text()), "3/4");
    // The tip lives in the top layer and not on the board, so the chain's end is converted to
    // global coordinates; the tip stands one slot width to its right.
    const engine::Point corner = view.game->board()->localToGlobal({70, 75});
    EXPECT_DOUBLE_EQ(tip->x(), corner.x + Gem::GEM_SLOT_SIZE.x);
    // An update without an event carries no runs, which takes the tip away.
    view.play.root->dispatch(SelectionEvent::UPDATE_COMBO_TOOLTIP);
    EXPECT_EQ(view.game->comboTooltip(), nullptr);
    EXPECT_EQ(view.topLayer()->numChildren(), 0);
}

} // namespace
} // namespace fendle
