#include <algorithm>

#include <gtest/gtest.h>

#include "Level.h"
#include "core/managers/LayersManager.h"
#include "core/managers/PopUpManager.h"
#include "engine/host/Bytes.h"
#include "fendle/events/GameEvent.h"
#include "fendle/model/PlayContext.h"

namespace fendle {
namespace {

/// A level of the catalogue in play, with its board: a chain of three meets the score goal.
struct PlayedLevel {
    /// With `finale`, the level's closing animation is a clip that plays for a second.
    explicit PlayedLevel(int moves, std::string_view layout, bool finale = false)
        : play(false, finale ? withClipLayers : Context::InstanceMap{}) {
        if (finale) {
            loadFinale();
        }
        const std::string levels = R"([[1, "score", [50, 75, 90], {"score": 100, "moves": )" +
                                   std::to_string(moves) + R"(}, "o o", null, ""]])";
        EXPECT_TRUE(play.levels().loadLevels(PlayContext::json(levels)));
        play.user().loadUserData(PlayContext::json("{}"));
        play.lives().loadLives(engine::Value());
        GameModel::SCORING = PlayContext::json(R"({"match": [20, 20, 20]})");
        play.game().startGame(1, {});
        play.game().setPlaying(true);
        play.root->addEventListener(GameEvent::END_GAME, engine::Owner::forever(),
                                    [this] { ended = true; });
        level.emplace(layout, *play.levels().getLevel(1));
    }

    /// Runs until the level has ended, at most the seconds given.
    bool runToEnd(double seconds) {
        for (double passed = 0; passed < seconds && !ended; passed += 0.1) {
            level->run(0.1);
        }
        return ended;
    }

    /// The times of the moves turned into bombs, grouped into batches.
    std::vector<int> batches() const {
        std::vector<int> sizes;
        long last = -10000;
        for (const std::string& line : level->log()) {
            if (!line.ends_with(" movesToStripe")) {
                continue;
            }
            const long at = std::stol(line);
            if (at - last > 500) {
                sizes.push_back(0);
            }
            ++sizes.back();
            last = at;
        }
        return sizes;
    }

    static void withClipLayers(Context::Container& container) {
        auto& layers = container.add<core::LayersManager>(
            std::make_shared<core::LayersManager>(&Context::root()));
        container.add<core::PopUpManager>(std::make_shared<core::PopUpManager>(&layers));
    }

    void loadFinale() {
        constexpr std::string_view PATH = "/assets/clips/GrandFinale.json";
        constexpr std::string_view CLIP =
            R"({"main": "GrandFinale", "clips": {"GrandFinale": {"frames": 30, "loops": false,)"
            R"( "layers": []}}})";
        play.host.memoryFiles().addAsset("." + std::string(PATH), engine::bytesOf(CLIP));
        Context::assetsManager().loadVectorClip(
            "GrandFinale", std::string(PATH), nullptr,
            {&owner, [](const engine::Failure& failure) { ADD_FAILURE() << failure.message; }});
        play.host.run(0.1);
        ASSERT_NE(Context::assetsManager().getVectorClip("GrandFinale"), nullptr);
    }

    engine::Scope owner;
    PlayContext play;
    std::optional<Level> level;
    bool ended = false;
};

TEST(Ending, TheMovesLeftTurnIntoBombsInBatchesBeforeTheLevelEnds) {
    const std::vector<std::pair<int, std::vector<int>>> cases{
        {11, {4, 3, 3}}, {10, {4, 5}}, {8, {4, 3}}, {7, {3, 3}}, {6, {5}}};
    for (const auto& [moves, expected] : cases) {
        PlayedLevel played(moves, "1 1 1 2 3 4 5, 2 3 4 5 6 2 3, 3 4 5 6 2 3 4, 4 5 6 2 3 4 5");
        played.level->playChain({{0, 0}, {0, 1}, {0, 2}});
        ASSERT_TRUE(played.runToEnd(120)) << moves << " moves";
        EXPECT_EQ(played.batches(), expected) << moves - 1 << " moves left";
        EXPECT_EQ(played.play.game().movesLeft(), 0);
        EXPECT_EQ(played.play.game().levelResult().ending, GameModel::END_SUCCESS);
    }
}

TEST(Ending, ABombThatTheEndingCannotFireIsPassedOver) {
    // A caged bomb takes no hit from a blast without a cause, and an iced one only thaws.
    PlayedLevel played(2, "1 1 1 _#2:9 |*3, 2 3 4 5 6, 3 4 5 6 2");
    played.level->playChain({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_TRUE(played.runToEnd(60));
    EXPECT_EQ(played.play.game().levelResult().ending, GameModel::END_SUCCESS);
}

TEST(Ending, AWinningMoveNeverLosesForWantOfANextMove) {
    // Under the stones nothing refills: after the chain no coloured piece is left, so no move
    // either, and the goal is met all the same.
    PlayedLevel played(3, "s s s, 1 1 1");
    played.level->playChain({{1, 0}, {1, 1}, {1, 2}});
    ASSERT_TRUE(played.runToEnd(30));
    EXPECT_EQ(played.play.game().levelResult().ending, GameModel::END_SUCCESS);
    for (const std::string& line : played.level->log()) {
        EXPECT_FALSE(line.ends_with("noPossibleMovesAlert")) << line;
    }
}

TEST(Boosters, TheDetonatorIsOfferedOnlyWhileABombStands) {
    PlayedLevel played(10, "1 2 3_, 4 5 6, 1 1 1");
    played.play.game().setCanUseDetonator(true);
    // The hammer knocks the only bomb off: at the next rest the detonator is no longer offered.
    played.level->board().setMode(Board::SMASH_MODE);
    played.level->press({0, 2});
    ASSERT_TRUE(played.level->settle(10));
    EXPECT_FALSE(played.play.game().canUseDetonator());
    // A caged bomb, which the detonator's blast does not fire, offers nothing; an iced one, which
    // it thaws, does.
    for (const auto& [bomb, offered] : {std::pair{"3_#:2", false}, std::pair{"3_*", true}}) {
        PlayedLevel caged(10, std::string("1 2 ") + bomb + ", 4 5 6, 1 1 1");
        Context::dispatcher()->dispatch(GameEvent::GAME_STARTED);
        EXPECT_EQ(caged.play.game().canUseDetonator(), offered) << bomb;
    }
}

TEST(Boosters, TheDetonatorIsNotOfferedWhileAMoveMayTakeTheLastBomb) {
    PlayedLevel played(10, "1 1 1_, 2 3 4, 3 4 5, 4 5 6");
    // No chain meets the goal here.
    GameModel::SCORING = PlayContext::json(R"({"match": [0, 0, 0]})");
    played.play.game().setCanUseDetonator(true);
    // The chain takes the only bomb: pressed now, the detonator would find nothing.
    played.level->playChain({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_FALSE(played.play.game().canUseDetonator());
    ASSERT_TRUE(played.level->settle(10));
    EXPECT_FALSE(played.play.game().canUseDetonator());
    // A bomb that stands at the rest offers it again.
    PlayedLevel kept(10, "1 1 1 2_, 2 3 4 5, 3 4 5 6, 4 5 6 2");
    GameModel::SCORING = PlayContext::json(R"({"match": [0, 0, 0]})");
    kept.level->playChain({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_FALSE(kept.play.game().canUseDetonator());
    ASSERT_TRUE(kept.level->settle(10));
    EXPECT_TRUE(kept.play.game().canUseDetonator());
}

TEST(Ending, MovesBoughtAtTheAlertOpenTheBoardAndTheHintWaitsForThePlayerAgain) {
    PlayedLevel played(1, "1 1 1 2, 2 3 4 5, 3 4 5 6, 4 5 6 2");
    played.play.setConfig(R"({"STARS_PRIZE": [10, 25, 50], "HINT_INTERVAL": 5})");
    GameModel::SCORING = PlayContext::json(R"({"match": [1, 1, 1]})");
    played.level->playChain({{0, 0}, {0, 1}, {0, 2}});
    played.level->run(5);
    Board& board = played.level->board();
    ASSERT_TRUE(board.paused());
    // The alert's rescue, as the level view passes it on: the moves, the check of the ending,
    // and the resumption.
    played.play.game().setMovesLeft(5);
    board.checkGameEnding();
    board.resume();
    played.level->run(1);
    EXPECT_FALSE(board.paused());
    const auto shown = [&board] {
        return std::any_of(board.hintedGems().begin(), board.hintedGems().end(),
                           [](const engine::Ref<Gem>& gem) { return gem->hinted() != 0; });
    };
    EXPECT_FALSE(shown());
    played.level->run(5);
    EXPECT_TRUE(shown());
}

TEST(Ending, APauseInTheEndOfATurnOrInTheEndingNeitherSkipsNorAbortsThem) {
    // Paused while the end of the turn runs, the turn waits to close; paused in the middle of
    // the ending, the ending goes on. Either way the resumption ends the level won, with every
    // move turned into a bomb.
    for (const double pauseAt : {0.6, 3.0}) {
        PlayedLevel played(6, "1 1 1 2 3 4 5, 2 3 4 5 6 2 3, 3 4 5 6 2 3 4, 4 5 6 2 3 4 5");
        Board& board = played.level->board();
        played.level->playChain({{0, 0}, {0, 1}, {0, 2}});
        played.level->run(pauseAt);
        board.pause();
        const bool inTurn = !board.endingInitiated();
        played.level->run(5);
        if (inTurn) {
            EXPECT_FALSE(board.endingInitiated()) << "the turn closed in the pause";
        }
        board.resume();
        ASSERT_TRUE(played.runToEnd(120)) << pauseAt;
        EXPECT_EQ(played.play.game().levelResult().ending, GameModel::END_SUCCESS) << pauseAt;
        EXPECT_EQ(played.play.game().movesLeft(), 0) << pauseAt;
        EXPECT_EQ(played.batches(), (std::vector<int>{5})) << pauseAt;
    }
}

TEST(Ending, ARestWhileTheClosingAnimationPlaysStartsNoStepOfTheEnding) {
    // A pause and its resumption while the closing animation plays: the first batch waits for
    // the animation (a clip of a second) and then flies for a second, and the batches of the six
    // moves left come one after the other.
    PlayedLevel played(7, "1 1 1 2 3 4 5, 2 3 4 5 6 2 3, 3 4 5 6 2 3 4, 4 5 6 2 3 4 5", true);
    Board& board = played.level->board();
    played.level->playChain({{0, 0}, {0, 1}, {0, 2}});
    for (int frame = 0; frame < 300 && !board.endingInitiated(); ++frame) {
        played.level->run(0.033);
    }
    ASSERT_TRUE(board.endingInitiated());
    const std::int64_t started = played.level->now();
    played.level->run(0.2);
    board.pause();
    board.resume();
    ASSERT_TRUE(played.runToEnd(120));
    EXPECT_EQ(played.play.game().levelResult().ending, GameModel::END_SUCCESS);
    EXPECT_EQ(played.batches(), (std::vector<int>{3, 3}));
    const auto first =
        std::find_if(played.level->log().begin(), played.level->log().end(),
                     [](const std::string& line) { return line.ends_with(" movesToStripe"); });
    ASSERT_NE(first, played.level->log().end());
    constexpr std::int64_t CLIP_AND_FLIGHT = 2000;
    EXPECT_GE(std::stol(*first) - started, CLIP_AND_FLIGHT) << *first;
}

} // namespace
} // namespace fendle
