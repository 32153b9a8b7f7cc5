#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/ui/ToolTip.h"
#include "engine/motion/Timeline.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "fendle/events/GameEvent.h"
#include "fendle/events/HelperEvent.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/events/SelectionEvent.h"
#include "fendle/view/components/LevelIntroAnim.h"
#include "fendle/view/game/BlastArea.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/Frame.h"
#include "fendle/view/game/JellyLayer.h"

namespace fendle {

/// The view of the level in play: it builds a board for every level the game model starts,
/// passes the model's pauses, resumptions, ending checks and boosters on to it, and disposes of
/// it when the level ends. Between levels it holds no board. Over the board it shows the points
/// won, the combo tip of the chain being drawn, and the board's entrance with the level's intro.
class Game : public engine::Sprite {
public:
    /// One tween of an intro, in display frames.
    struct IntroTween {
        int frames = 0;
        std::optional<double> alpha;
        std::optional<double> scaleX;
        std::optional<double> scaleY;
        std::optional<double> rotation;
        /// To the resting place, or moved from it.
        std::optional<double> xFromRest;
        std::optional<double> yFromRest;
        /// Ends by standing the container on its bottom edge, for the squash that follows.
        bool toBottom = false;
    };
    /// How an intro brings the board in: its start, its wait, its clip's length and its tweens.
    struct Intro {
        int number = 0;
        int delay = 0;
        int clipFrames = 0;
        std::vector<IntroTween> tweens;
    };
    /// The intro of that number, or none for a number without one.
    static std::optional<Intro> introOf(int number);
    /// Whether the level that starts plays an intro, by the LEVEL_INTRO settings.
    static bool introWanted(const engine::Value& settings, int maxCompletedLevel, int gameSessions,
                            bool firstRun);
    /// The tip's run of a chain for the goal: the first run of the goal's colour that is the
    /// last run or at least the goal's amount long; none without one.
    static std::optional<ColorRun> comboTipRun(const std::vector<ColorRun>& runs, int color,
                                               int amount);

    Game();

    /// The board of the level in play, or null between levels.
    Board* board() const { return _board.get(); }
    /// The jelly of a jelly level, or null.
    JellyLayer* jellyLayer() const { return dynamic_cast<JellyLayer*>(_jellyLayer.get()); }
    /// The layer over the board that holds the blast areas of the chain being drawn.
    engine::Sprite* blastLayer() const { return _blastLayer.get(); }
    const std::vector<engine::Ref<BlastArea>>& blastAreas() const { return _blastAreas; }

    void onStartGame(const GameEvent& event);
    void onEndGame();
    /// Shows the board for the level's start, brings it in with the level's intro when one is
    /// due, and calls back once the intro is over, with the board in its place.
    void playIntro(const std::function<void()>& callback);
    /// The container of the board and its layers, which the intro moves.
    engine::Sprite* boardContainer() const { return _container.get(); }
    /// The combo tip shown, or null.
    core::ToolTip* comboTooltip() const { return _comboTooltip.get(); }
    /// Tells the game model where the board stands on the stage and at what scale.
    void tellBoardPlace();
    /// Fits the board into the layout's board space of the stage's present shape and tells the
    /// game model where it stands; during the intro only the place where it comes to rest moves.
    void fit();

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void setupListeners();
    void onPauseGame(const GameEvent& event);
    void onResumeGame(const GameEvent& event);
    void onEndPending();
    void onCheckEndingAndReshuffle();
    void onExecuteHelper(const HelperEvent& event);
    void addBlastLayer();
    void onShowBlastArea(const SelectionEvent& event);
    void hideBlastAreas();
    void onScoreUpdate(const ScoreEvent& event);
    void onUpdateComboTooltip(const SelectionEvent& event);
    void removeComboTooltip();
    void startIntro(const Intro& intro, const std::function<void()>& done);
    void setIntroStart(int number, engine::Point size);
    std::shared_ptr<engine::Tween> introTween(const IntroTween& step);
    /// Stands the container on its bottom edge, so that squashing it keeps that edge down.
    void pivotToBottom();
    /// Ends the intro's tweens and puts the container back where the fit left it.
    void finishIntro();

    engine::Ref<engine::Sprite> _container;
    engine::Ref<engine::Sprite> _frame;
    engine::Ref<engine::Sprite> _jellyLayer;
    engine::Ref<engine::Sprite> _exitColumns;
    engine::Ref<Board> _board;
    /// Made at the first level and kept for the next ones.
    engine::Ref<engine::Sprite> _blastLayer;
    std::vector<engine::Ref<BlastArea>> _blastAreas;
    engine::Ref<core::ToolTip> _comboTooltip;
    std::shared_ptr<engine::Timeline> _tml;
    engine::Ref<LevelIntroAnim> _intro;
    /// Where the container rests while the intro moves it, with its pivot at its centre.
    engine::Point _rest;
    engine::Point _restCorner;
    engine::Point _restScale{1, 1};
    bool _introRunning = false;
};

} // namespace fendle
