#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/TouchEvent.h"
#include "engine/time/Timer.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/model/vos/LevelVO.h"
#include "fendle/view/game/BoardEffects.h"
#include "fendle/view/game/SelectionOutline.h"
#include "fendle/view/game/gems/Gem.h"

namespace fendle {

/// The pieces of a board, [row][column]; a cell without a piece holds null.
using GemsMatrix = std::vector<std::vector<engine::Ref<Gem>>>;
using GemList = std::vector<engine::Ref<Gem>>;

class SelectionController;

/// A cell of a removal list and the milliseconds after which its piece is hit.
struct RemovalEntry {
    int row = 0;
    int column = 0;
    int delay = 0;
};
using RemovalList = std::vector<RemovalEntry>;

/// A cell of the last chain, with the bomb that the end of the turn is to make there.
struct BonusCandidate {
    int row = 0;
    int column = 0;
    std::string type;
};

/// The play field of one level: its pieces on a grid of at most 9 rows by 7 columns, row 0 on top.
///
/// The board keeps two matrices of pieces: `allGemsMatrix`, the piece that occupies or moves to
/// each cell, and `settledGemsMatrix`, the piece resting there. It is at rest when they agree. It
/// also keeps one list per kind of active piece, which holds a piece exactly while it stands on
/// the board. Pieces tell it when they settle and when they pop; it then lets the pieces above
/// fall, refills the columns from the top, and once everything rests, announces "stableBoard" to
/// itself, which closes the turn.
///
/// Every touch over it goes to the board itself, never to a piece. Every delayed step tests that
/// the board still holds its level, so nothing acts after its disposal.
class Board : public engine::Sprite {
public:
    static inline double INITIAL_DELAY = 0;
    static inline double CHECK_FOR_POPS_DELAY = 0.2;
    static inline double DROP_DELAY = 0.3;
    static inline double LONG_DROP_DELAY = 0.5;
    static inline double FILL_DELAY = 0.03;
    static inline double GEMS_FILL_UP_DELAY = 0.035;
    static inline double REMOVE_ITEM_DELAY = 0.07;
    static inline double MOVES_TO_STRIPES_DELAY = 0.3;
    static inline double MOVES_BLOW_ALERT_DELAY = 1.5;
    static inline double STRIPED_BLOW_DELAY = 0.035;
    static inline double CC_BLOW_DELAY_EXPLODE = 0.2;

    static constexpr std::string_view NORMAL_MODE = "normal";
    static constexpr std::string_view SMASH_MODE = "smash";
    static constexpr std::string_view SWITCH_MODE = "switch";
    static constexpr std::string_view WAND_MODE = "wand";

    static constexpr int SELECTION_MODE_MOVED = 0;
    static constexpr int SELECTION_MODE_HOVER = 1;

    /// Builds the board of the level, locked and not yet playing.
    explicit Board(const LevelVO& level);
    ~Board() override;

    /// The board itself for a point inside its bounds, so that no piece is ever a touch target.
    engine::DisplayObject* hitTest(engine::Point local) override;

    const LevelVO& levelVO() const { return _levelVO; }
    /// Empty once the board has been disposed of.
    const Layout& levelData() const { return _levelData; }
    GemsMatrix& allGemsMatrix() { return _allGemsMatrix; }
    GemsMatrix& settledGemsMatrix() { return _settledGemsMatrix; }
    /// The piece at the cell of the matrix, or null for a cell outside it.
    static Gem* at(const GemsMatrix& matrix, int row, int column);
    /// Writes the piece, or null, into the cell of the matrix, growing its row as needed.
    static void place(GemsMatrix& matrix, int row, int column, engine::Ref<Gem> gem);
    /// Whether the cell belongs to the board's shape.
    bool existsAt(int row, int column) const;
    int rows() const { return static_cast<int>(_levelData.size()); }
    /// The number of columns: the length of row 0.
    int columns() const;

    const std::string& mode() const { return _mode; }
    void setMode(std::string_view mode);
    bool locked() const { return _locked; }
    /// Whether a pause of the game holds the board: touches are ignored and no turn closes.
    bool paused() const { return _paused; }
    /// The game paused with the board locked.
    void pause();
    /// Undoes only the pause: a turn that was waiting for it then closes. With `drop` the
    /// pieces fall first.
    void resume(bool drop = false);
    void setLocked(bool locked) { _locked = locked; }
    bool playing() const { return _playing; }
    void setPlaying(bool playing) { _playing = playing; }
    bool moving() const { return _moving; }
    void setMoving(bool moving) { _moving = moving; }
    bool endingInitiated() const { return _endingInitiated; }
    void setEndingInitiated(bool initiated) { _endingInitiated = initiated; }
    bool helperUsed() const { return _helperUsed; }
    void setHelperUsed(bool used) { _helperUsed = used; }
    bool turnEnded() const { return _turnEnded; }
    void setTurnEnded(bool ended) { _turnEnded = ended; }

    const GemList& carousels() const { return _carousels; }
    const GemList& burners() const { return _burners; }
    const GemList& bombers() const { return _bombers; }
    const GemList& floatingGems() const { return _floatingGems; }
    const GemList& muffinGens() const { return _muffinGens; }
    const GemList& gingerbreads() const { return _gingerbreads; }
    const GemList& ghosts() const { return _ghosts; }
    const GemList& magicians() const { return _magicians; }
    const GemList& movesBombs() const { return _movesBombs; }
    const GemList& stoneMakers() const { return _stoneMakers; }
    void addGingerbread(engine::Ref<Gem> gingerbread) {
        _gingerbreads.push_back(std::move(gingerbread));
    }
    /// A colour of the level, drawn with equal chances.
    int drawColor() const;
    /// Forgets the rest of the end of the turn.
    void dropEndTurnTasks() { _endTurnTasks.clear(); }
    /// Pauses the game on an alert of the end of the turn.
    void pauseForAlert();
    /// Takes the piece out of whichever list of active pieces holds it.
    void forgetActive(const Gem* gem);
    const GemList& removingGems() const { return _removingGems; }
    /// Whether the piece's removal has begun and its pop is awaited.
    bool isRemoving(const Gem* gem) const;
    const std::vector<std::string>& collectablesPool() const { return _collectablesPool; }

    // Gravity, refill and stability.
    /// Lets the pieces fall and schedules the refill of every column.
    void dropGems();
    /// The first row of the column that belongs to the shape, or -1.
    int getEntryRow(int column) const;
    /// The matrices agree, no drop or refill is pending, and a move or booster is open.
    bool checkBoardStable() const;
    bool isDropPending() const { return _dropTimer.isRunning(); }
    /// Whether the board is still to judge itself at rest.
    bool isCheckPending() const { return _checkTimer.isRunning(); }
    /// Hits and blasts that are scheduled and have not yet run.
    int pendingSteps() const { return _pendingSteps; }
    int fillPending() const { return _fillPending; }
    /// Re-arms the drop, as the pieces' pops do.
    void scheduleDrop(double seconds);
    /// Re-arms the check, as the pieces' settles do.
    void scheduleCheck(double seconds);
    /// The collectables of that sort on the board, or of every sort for -1.
    int countCollectables(int sort = -1) const;
    void highlightCollectables();

    // Chains.
    SelectionController& selectionCtr() { return *_selectionCtr; }
    /// The line of the chain being drawn, under the pieces.
    SelectionOutline& outline() { return *_outline; }
    /// The board's one-shot effects, drawn inside it.
    BoardEffects& effects() { return *_effects; }
    int selectionMode() const { return _selectionMode; }
    /// The release over the piece, or over no piece: in play a chain long enough makes the move,
    /// with the swap armed it picks the piece.
    void onGemUp(Gem* gem = nullptr);
    /// Spends a move and removes the chain's pieces one after another.
    void removeSelectedGems();
    /// Hits the pieces of the cells, each after its delay, for the cause given.
    void removeGems(const RemovalList& cells, std::string_view scoreType = {});
    const std::vector<BonusCandidate>& bonusCandidates() const { return _bonusCandidates; }
    void setBonusCandidates(std::vector<BonusCandidate> candidates) {
        _bonusCandidates = std::move(candidates);
    }

    /// Whether no bomb rests on the board; each one found is raised above the other pieces.
    bool noExplosivesLeft();
    /// Offers the detonator while a bomb rests on the board that its blast fires.
    void offerDetonator();

    // Boosters, hints, the rescue and the ending.
    /// Exchanges the two pieces, at one cell per `secondsPerCell` (the move time when 0); false,
    /// and nothing moves, when either piece is moving or gone.
    bool swapGems(Gem* first, Gem* second, double secondsPerCell = 0);
    /// Fires every settled bomb, 1 s after its look starts; nothing without a bomb.
    void explodeBombs();
    /// With no chain on the board, recolours pieces into one, or ends the level when too few
    /// coloured pieces are left.
    void checkReshuffle(bool initial = false);
    /// Starts the hint timer again.
    void startHint();
    void hideHint();
    /// Whether a chain of three exists; with `checkOnly` false it is also shown.
    bool hint(bool checkOnly = true);
    const GemList& hintedGems() const { return _hintedGems; }
    /// A chain grown from the given one, depth first, to `minLength` pieces where it can.
    GemList buildGemsSet(const GemList& chain, int minLength, bool anyColour = false) const;
    /// The settled pieces that have a colour or are rainbows.
    int matchingGemsLeft() const;
    /// Turns a batch of the moves left into line bombs.
    void convertMovesToStripes();
    bool finalAnimationShowed() const { return _finalAnimationShowed; }
    Gem* selectedGem() const { return _selectedGem.get(); }

    /// Runs the step after the delay, counting it as pending until then, so that the board does
    /// not come to rest before it. The board looks at itself again once the last such step is
    /// done and no pop is awaited, since nothing else may follow it.
    template <class Step>
    void afterPending(double seconds, Step step) {
        ++_pendingSteps;
        after(seconds, [this, step = std::move(step)]() mutable {
            --_pendingSteps;
            step();
            if (_pendingSteps == 0 && !_awaitingFallback && _removingGems.empty() && !_disposed &&
                !_checkTimer.isRunning()) {
                scheduleCheck(CHECK_FOR_POPS_DELAY);
            }
        });
    }

    // The end of a turn.
    void addEndTurnTask(std::function<void()> task);
    /// Runs the next task of the end of the turn; each task calls it when it is done.
    void nextEndTurnTask();
    /// Judges the level at a board at rest: a met goal starts or goes on with the ending, no
    /// move left ends the level; true when the board is to wait for that.
    bool checkGameEnding();
    /// Up to `count` plain settled pieces without a state, drawn at random.
    GemList getBoostersCandidates(int count, bool excludeBurned = false, bool settledOnly = true,
                                  const GemList& exclude = {}) const;
    void transformGem(Gem* gem, std::string_view type);
    int countChocolates() const;

    // Damage.
    /// The damage rule of one piece; true when a piece of a chain's kind left the board.
    bool destroyGem(Gem* gem, std::string_view cause = {}, int cageDamage = 0);
    /// Takes any piece off the board at once, whatever its level.
    void obliterateGem(Gem* gem, std::string_view cause = {});
    /// The lines of the bomb types from the cell.
    void stripedBlow(int row, int column, const std::vector<std::string>& types, int color);
    /// The pieces up, down, left and right of the piece, leaving out those on the excluded cells.
    GemList getNeighbors(const Gem& gem, const RemovalList& exclude = {},
                         bool settledOnly = true) const;

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void generateGems();
    void applyLayout();
    engine::Ref<Gem> makePiece(const SlotVO& slot, int row, int column, int color);
    engine::Ref<Gem> makeGemCell(const SlotVO& slot, int row, int column, int color);
    void placeBoss(const engine::Ref<Gem>& boss, int row, int column);
    void createCollectablesPool();
    std::string takeCollectable();
    void setupListeners();
    void forget(const Gem* gem);

    // Gravity.
    void onGemSettled(Gem& gem);
    void onGemPopped(Gem& gem);
    void onBossPopped(Gem& gem);
    void onGemExploded();
    bool slideOutCollectables();
    bool dropAll();
    int dropGem(Gem& gem, double delay, bool slideOut);
    bool nextInLine(int row, int column) const;
    bool freeTile(int row, int column, bool diagonal, bool slideOut) const;
    bool nothingFallsInto(int row, int column) const;
    void fillGems(int column);
    engine::Ref<Gem> makeRefillPiece(int row, int column);
    void checkForPops();
    bool letCollectablesOut();

    // Chain input.
    void onTouchGem(const engine::TouchEvent& event);
    void onGemDown(Gem& gem);
    void onGemMove(Gem& gem);
    void onGemOver(Gem& gem);
    void extendOrCut(Gem& gem);
    void onTouchBlocker();
    void onSelectGemForTutorial(const TutorialEvent& event);
    static bool startsChain(const Gem& gem);

    // Commit and damage.
    void pendingDestroyGem(const RemovalList& cells, std::size_t index, const std::string& cause,
                           int cageDamage, const engine::Ref<Gem>& queued);
    void hitNeighbours(Gem& gem, const RemovalList& exclude);
    void removePiece(Gem& gem);
    bool breakCage(Gem& gem, int cageDamage);
    void hitAdjacent(const Gem& gem, const RemovalList& exclude, std::string_view cause);
    void hitAdjacentMuffin(Gem& neighbour, std::string_view cause);
    void forgetGingerbread(const Gem& gem);
    void score(const ScoreEvent::Type& type, ScoreEvent event) const;
    /// Whatever was queued to pop and will not, leaves the queue.
    void releaseSurvivor(const engine::Ref<Gem>& queued);

    // Boosters.
    void onBoosterUp(Gem* gem);
    void smashGem(Gem& gem);
    void finishSmash(Gem* gem);
    void flyOff(Gem& gem);
    void useWand(Gem& gem);
    void wandHits(int color);
    void helperDone(std::string_view helper);
    /// Bombs that a blast with no cause fires: settled, not removed and without a state.
    GemList fireableBombs() const;
    void makeCombination();
    GemList moveStarts() const;
    void explodeBombsAtEnding();
    void convertToStripe(const engine::Ref<Gem>& candidate, double delay, bool last);
    /// The mark that flies from the moves counter to the piece that is to become a bomb; none
    /// without its art or a level view.
    engine::Ref<engine::MovieClip> flyStripeGhost(const Gem& candidate);
    void explodeNext(const std::shared_ptr<GemList>& targets);

    // The end of a turn.
    void onStableBoard();
    void finishTier(double longest);
    void runTier1();
    void runTier2();
    void endTurn();
    bool checkMovesBombs();
    /// At rest with input open after a late change: the ending, then the no-move check.
    void checkAtRest();
    void createBonuses();
    void removeBonusGhosts();
    void transformBonuses();
    double expandChocolate(RemovalList& exclude);
    void addChocolate(Gem& target);

    LevelVO _levelVO;
    Layout _levelData;
    GemsMatrix _settledGemsMatrix;
    GemsMatrix _allGemsMatrix;
    std::vector<std::string> _collectablesPool;
    bool _moving = false;
    bool _helperUsed = false;
    bool _locked = false;
    bool _playing = false;
    std::string _mode{NORMAL_MODE};
    bool _endingInitiated = false;
    bool _turnEnded = false;
    bool _paused = false;
    /// A move that removes nothing waits for its own call to the stable board.
    bool _awaitingFallback = false;
    bool _finalAnimationShowed = false;
    int _fillPending = 0;
    int _pendingSteps = 0;
    engine::Timer _dropTimer{this};
    engine::Timer _checkTimer{this};
    engine::Timer _hintTimer{this};
    engine::Ref<Gem> _selectedGem;
    GemList _hintedGems;
    int _selectionMode = SELECTION_MODE_MOVED;
    GemList _removingGems;
    int _gingerbreadTurnsDelay = 0;
    engine::Ref<engine::Image> _cursor;
    std::unique_ptr<SelectionController> _selectionCtr;
    engine::Ref<SelectionOutline> _outline;
    std::unique_ptr<BoardEffects> _effects;
    /// The marks of the bonus bombs that the chain leaves, until the end of the turn makes them.
    std::vector<engine::Ref<engine::Sprite>> _bonusGhosts;
    std::vector<BonusCandidate> _bonusCandidates;
    std::vector<std::function<void()>> _endTurnTasks;
    bool _disposed = false;

public:
    bool hasBoss = false;
    bool hasChocolate = false;
    bool hasStones = false;
    bool hasBlockers = false;
    bool hasMuffin = false;
    bool moveDestroyedChocolate = false;
    int gingerbreadTurnsDelay() const { return _gingerbreadTurnsDelay; }
    void setGingerbreadTurnsDelay(int turns) { _gingerbreadTurnsDelay = turns; }

private:
    GemList _carousels;
    GemList _burners;
    GemList _bombers;
    GemList _floatingGems;
    GemList _muffinGens;
    GemList _gingerbreads;
    GemList _ghosts;
    GemList _magicians;
    GemList _movesBombs;
    GemList _stoneMakers;
};

} // namespace fendle
