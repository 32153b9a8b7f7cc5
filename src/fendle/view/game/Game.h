#pragma once

#include <functional>
#include <vector>

#include "engine/scene/DisplayObjectContainer.h"
#include "fendle/events/GameEvent.h"
#include "fendle/events/HelperEvent.h"
#include "fendle/events/SelectionEvent.h"
#include "fendle/view/game/BlastArea.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/Frame.h"
#include "fendle/view/game/JellyLayer.h"

namespace fendle {

/// The view of the level in play: it builds a board for every level the game model starts,
/// passes the model's pauses, resumptions, ending checks and boosters on to it, and disposes of
/// it when the level ends. Between levels it holds no board.
class Game : public engine::Sprite {
public:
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
    /// Shows the board for the level's start and calls back once its intro is over. The intro's
    /// clip is not played: the board shows at once in its place.
    void playIntro(const std::function<void()>& callback);
    /// Tells the game model where the board stands on the stage and at what scale.
    void tellBoardPlace();

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void setupListeners();
    /// Fits the board into the layout's board space and tells the game model where it stands.
    void fit();
    void onPauseGame(const GameEvent& event);
    void onResumeGame(const GameEvent& event);
    void onEndPending();
    void onCheckEndingAndReshuffle();
    void onExecuteHelper(const HelperEvent& event);
    void addBlastLayer();
    void onShowBlastArea(const SelectionEvent& event);
    void hideBlastAreas();

    engine::Ref<engine::Sprite> _container;
    engine::Ref<engine::Sprite> _frame;
    engine::Ref<engine::Sprite> _jellyLayer;
    engine::Ref<engine::Sprite> _exitColumns;
    engine::Ref<Board> _board;
    /// Made at the first level and kept for the next ones.
    engine::Ref<engine::Sprite> _blastLayer;
    std::vector<engine::Ref<BlastArea>> _blastAreas;
};

} // namespace fendle
