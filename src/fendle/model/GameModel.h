#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Actor.h"
#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/data/Value.h"
#include "engine/scene/ClipView.h"
#include "fendle/model/LevelResult.h"
#include "fendle/model/vos/ComboVO.h"
#include "fendle/model/vos/TaskVO.h"

namespace fendle {

struct ScoreEvent;

/// Runs the level in play: it starts it, turns the board's score events into points and into
/// progress towards the goal of the level's mode, tells the board whether the goal is met, and
/// ends the level with its result, its statistics and the events that the map is to release.
///
/// There is one for the life of the program. Score events count only while a level is started
/// and in play; pausing and resuming do nothing while no level is started. Between two levels
/// the counters keep their last values.
class GameModel : public engine::Actor {
public:
    static constexpr std::string_view SCORE_MODE = "score";
    static constexpr std::string_view JELLY_MODE = "jelly";
    static constexpr std::string_view TIME_MODE = "time";
    static constexpr std::string_view COLLECT_MODE = "collect";
    static constexpr std::string_view TASKS_MODE = "tasks";
    static constexpr std::string_view BOSS_MODE = "boss";
    static constexpr std::string_view COMBOS_MODE = "combos";
    static constexpr std::string_view CAPTURED_MODE = "captured";

    static constexpr std::string_view END_SUCCESS = "endSuccess";
    static constexpr std::string_view END_MOVESOUT = "endMovesOut";
    static constexpr std::string_view END_NOMOVES = "endNoMoves";
    static constexpr std::string_view END_BLOW = "endBlow";
    static constexpr std::string_view END_GINGERBREAD = "endGingerbread";
    static constexpr std::string_view END_EXIT = "endExit";
    static constexpr std::string_view END_TIMEOUT = "endTimeOut";

    /// The kinds of share that a won level may offer, as the share panel knows them.
    static constexpr std::string_view SHARE_BOSS_BEATEN = "bossBeaten";
    static constexpr std::string_view SHARE_ZONE_UNLOCKED = "zoneUnlocked";
    static constexpr std::string_view SHARE_BOOSTER_UNLOCKED = "boosterUnlocked";

    /// The game data's SCORING section: points by score-event type, "match" a list of points by
    /// a piece's place in its chain, and the board's own "bonusGemCounters".
    static inline engine::Value SCORING = nullptr;
    /// Whether the screen after a level is the cross-promotion screen rather than the map, and
    /// whether the send-lives panel is to follow a level; the views that know set them.
    static inline std::function<bool()> shouldDisplayPromotion = [] { return false; };
    static inline std::function<bool()> shouldDisplaySendLives = [] { return false; };

    /// How long the level-end clip may run, and how long its last frame stays, in seconds.
    static constexpr double LEVEL_END_GUARD = 3.5 + 0.5 + 0.5;
    static constexpr double FINALE_GUARD = 1.5 + 0.5 + 0.5;
    static constexpr double CLIP_LINGER = 0.5;
    static constexpr engine::Point OUT_OF_MOVES_OFFSET{0, -30};

    /// A cell of the board, row 0 on top.
    struct BoardCell {
        int row = 0;
        int column = 0;
    };

    /// Sets the board at (0, 0) with scale 1 and listens to the board's score events.
    GameModel();
    GameModel(const GameModel&) = delete;
    GameModel& operator=(const GameModel&) = delete;
    ~GameModel() override;

    // Level play.

    /// Starts level `level` with the chosen pre-level boosters, spending a life; ignored while a
    /// level is started.
    void startGame(int level, std::vector<std::string> boosters);
    /// While a level is started, asks the board to pause, locked or not.
    void pauseGame(bool lockBoard = true);
    /// While a level is started, clears a pending ending and asks the board to go on.
    void resumeGame();
    /// With no moves left, ends a won level on the next tick or offers more moves once.
    void performGameEnding();
    /// Whether the level's goal is met; a strict check also needs the first star.
    bool checkTaskDone(bool strict = true) const;
    /// The stars that the score reaches at the current level, 0 to 3.
    int computeStars() const;

    // Level end.

    /// Ends the level in play for one of the end reasons; ignored while no level is started.
    void endGame(std::string_view ending);
    /// Plays the closing finale over the scene, then calls back; without the clip, at once.
    void showFinalAnimation(engine::Callback<> callback = nullptr);
    /// The result of the last level ended.
    const LevelResult& levelResult() const { return _levelResult; }

    // State of the level in play.

    bool started() const { return _started; }
    bool playing() const { return _playing; }
    void setPlaying(bool playing) { _playing = playing; }
    const std::string& mode() const { return _mode; }
    int score() const { return _score; }
    int movesLeft() const { return _movesLeft; }
    /// Stores the moves, never below 0, and announces them; in the time mode they stay 0.
    void setMovesLeft(int moves);
    int timeLeft() const { return _timeLeft; }
    /// In the time mode stores the time; at 0 pauses and asks the board to check the ending.
    void setTimeLeft(int seconds);
    /// The moves given at the start to a player who keeps failing the level.
    int extraMoves() const { return _extraMoves; }

    int jellyLeft() const { return _jellyLeft; }
    int bossesLeft() const { return _bossesLeft; }
    int capturedLeft() const { return _capturedLeft; }
    int capturedMatchesLeft() const { return _capturedMatchesLeft; }
    /// The collectables still to bring down, by kind.
    const std::vector<int>& collectables() const { return _collectables; }
    int collectablesLeft() const;
    const std::vector<TaskVO>& tasks() const { return _tasks; }
    const std::vector<ComboVO>& combos() const { return _combos; }
    /// The first combo with nothing achieved, or null.
    const ComboVO* currentCombo() const;
    /// The combo after the current one, or null.
    const ComboVO* nextCombo() const;
    bool achievedAllCombos() const;

    int badlyHurtBosses() const { return _badlyHurtBosses; }
    void setBadlyHurtBosses(int bosses) { _badlyHurtBosses = bosses; }
    /// The in-game booster armed on the board; empty for none.
    const std::string& activeHelper() const { return _activeHelper; }
    void setActiveHelper(std::string helper) { _activeHelper = std::move(helper); }
    bool canUseDetonator() const { return _canUseDetonator; }
    /// Announces a change.
    void setCanUseDetonator(bool usable);
    engine::Point boardPos() const { return _boardPos; }
    void setBoardPos(engine::Point position) { _boardPos = position; }
    double boardScale() const { return _boardScale; }
    void setBoardScale(double scale) { _boardScale = scale; }
    const std::vector<std::string>& helpersUsed() const { return _helpersUsed; }
    int gameSessionsCounter() const { return _gameSessionsCounter; }
    void setGameSessionsCounter(int sessions) { _gameSessionsCounter = sessions; }
    /// Pieces that the board removed outright.
    int destroyedGems() const { return _destroyedGems; }
    void setDestroyedGems(int gems) { _destroyedGems = gems; }
    /// The cells that the pre-level boosters changed in this level.
    std::vector<BoardCell>& boostedGems() { return _boostedGems; }

private:
    // Play.
    void listenToScoreEvents();
    void onScoreEvent(const ScoreEvent& event);
    void addPoints(const ScoreEvent& event);
    int pointsOf(const ScoreEvent& event) const;
    void countGoal(const ScoreEvent& event);
    void countTasks(const ScoreEvent& event);
    void countCombos(const ScoreEvent& event);
    int extraMovesFor(int level) const;
    void resetCounters(int level);
    void reportStart(int level);
    bool starsAllow(bool strict) const;

    // Ending.
    struct Ending;
    bool nearlyWon(int playedScore) const;
    void reportEnd(const std::string& ending, int stars, int playedScore);
    void reportFunnelEnd(const std::string& ending, int level);
    void prepareEndEvents(const std::string& ending, int stars);
    void sendEndEvents();
    engine::Value pendingEventsFor(const LevelResult& result) const;
    void addSocialPanels(engine::Value& events, const LevelResult& result) const;
    void addShares(engine::Value& events, const LevelResult& result) const;

    // Clips.
    void playLevelEnd(const std::string& ending);
    void finishLevelEnd();
    void finishFinale();
    bool showClip(std::string_view name, std::string_view sound, double guard,
                  void (GameModel::*finish)());
    void placeClip();
    void removeClip();

    bool _started = false;
    bool _playing = false;
    bool _endingPending = false;
    std::string _mode;
    int _score = 0;
    int _movesLeft = 0;
    int _timeLeft = 0;
    int _extraMoves = 0;
    int _jellyLeft = 0;
    int _bossesLeft = 0;
    int _capturedLeft = 0;
    int _capturedMatchesLeft = 0;
    std::vector<int> _collectables;
    std::vector<TaskVO> _tasks;
    std::vector<ComboVO> _combos;
    int _badlyHurtBosses = 0;
    std::string _activeHelper;
    bool _canUseDetonator = false;
    engine::Point _boardPos;
    double _boardScale = 1;
    std::vector<std::string> _helpersUsed;
    int _gameSessionsCounter = 0;
    int _destroyedGems = 0;
    std::vector<BoardCell> _boostedGems;

    LevelResult _levelResult;
    /// The events sent once the level-end clip is over: the end of the game, then the screen.
    std::vector<std::function<void()>> _endEvents;
    engine::Callback<> _finaleCallback;
    engine::Scope _clipWaits;
    engine::Ref<engine::ClipView> _clip;
    bool _holdsBackdrop = false;
};

} // namespace fendle
