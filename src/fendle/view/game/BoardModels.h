#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/data/Value.h"
#include "fendle/model/vos/LevelVO.h"

namespace fendle {

class Board;
class GameModel;

/// The board's one road to the play of the level: the game model when one is registered, and
/// when none is (a board played on its own, as tools and tests do), the level's own data with
/// nothing to report to.
class BoardModels {
public:
    BoardModels() = delete;

    /// Null while no game model is registered.
    static GameModel* gameModel();
    /// The collectables still to bring down in the level.
    static int collectablesLeft(const LevelVO& level);
    static void clearActiveHelper();
    /// The configuration's lowest level whose chains earn bonus bombs.
    static int minLevelForBonusGems();
    /// The places in a chain, from 1, that earn a bonus bomb.
    static std::vector<int> bonusGemCounters();
    /// A whole number of the configuration, 0 when it is absent.
    static int configValue(std::string_view name);
    static void spendMove();
    /// The chain length that makes a move: the tutorial's on show, or the shortest chain.
    static int requiredChainLength(int shortest);
    static void setCanUseDetonator(bool usable);
    /// With no move left, lets the model end a won level or offer more moves; true when it
    /// did, and the board is to wait.
    static bool endWithoutMoves();
    /// The game model's play, or for a board on its own, the board's.
    static bool levelInPlay(const Board& board);
    /// Pauses the level with the board locked.
    static void pauseGame();
    /// A number of the configuration, 0 when it is absent.
    static double configNumber(std::string_view name);
    /// Whether a tutorial step is on show.
    static bool tutorialShown();
    /// Whether a level is under way in the game model; never for a board on its own.
    static bool levelStarted();
    /// The goal met, without asking for a star.
    static bool goalMet();
    static bool timeMode();
    static int movesLeft();
    static void setMovesLeft(int moves);
    /// Ends the level as the model judges it: won, or out of moves.
    static void performGameEnding();
    /// The closing animation of a won level; the callback comes once it is over.
    static void showFinalAnimation(const engine::Callback<>& callback);
    /// Stops play and opens the alert that no move is possible.
    static void noPossibleMoves();
    static void recordMovesLeftAtEnding(int moves);
    static void funnel(const std::string& step);
    /// While one of the first level's two chain tutorials is on show, the step of the tutorial
    /// ("1" or "2") that its funnel steps carry; otherwise empty.
    static std::string matchTutorialStep();
    /// The bomb type that a booster tutorial has a chain's bonus bomb take, or "" for none.
    static std::string tutorialBonusType();
    /// The cells that a booster tutorial has the burners aim at, or nothing.
    static engine::Value tutorialBurntCandidates();
    /// Whether the player has completed no level yet.
    static bool noLevelCompleted();
    /// Raised only on the player's next level.
    static void triggerTutorial(std::string_view trigger, engine::Value value);
};

} // namespace fendle
