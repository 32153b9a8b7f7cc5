#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/motion/Tween.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/MovieClip.h"
#include "engine/scene/RigView.h"
#include "engine/scene/TextField.h"
#include "engine/time/Timer.h"
#include "fendle/events/BoardEvent.h"

namespace fendle {

class Board;

/// One piece of the board: a plain coloured piece, a line bomb or a rainbow, and the base of every
/// other kind of piece.
///
/// A piece lives in one board, its container, for its whole life. It draws itself (skin, bomb
/// underlays, ice or cage overlay, counter, selection, hint and idle looks) from art looked up by
/// name, and plays the same whether that art exists or not. It tells its board about itself only
/// through events sent on the board: "gemSettled" when a movement ends, "gemPop" 0.3 s after its
/// removal began, "gemExplode" when it has fired. Everything else the board asks it through its
/// rule predicates. A removed piece ignores further removal, movement, idling and selection.
///
/// Made in two steps: a subclass sets its skin offset and idle range in its constructor, and the
/// piece places itself and builds its skin once it is whole.
class Gem : public engine::Sprite {
public:
    static constexpr std::string_view NORMAL_TYPE = "gem";
    static constexpr std::string_view ROW_BOMB_TYPE = "rowBomb";
    static constexpr std::string_view COLUMN_BOMB_TYPE = "columnBomb";
    static constexpr std::string_view LEFT_DIAGONAL_BOMB_TYPE = "leftDiagonalBomb";
    static constexpr std::string_view RIGHT_DIAGONAL_BOMB_TYPE = "rightDiagonalBomb";
    static constexpr std::string_view CROSS_BOMB_TYPE = "crossBomb";
    static constexpr std::string_view RAINBOW_TYPE = "rainbow";
    static constexpr std::array<std::string_view, 5> EXPLOSIVE_TYPES{
        ROW_BOMB_TYPE, COLUMN_BOMB_TYPE, LEFT_DIAGONAL_BOMB_TYPE, RIGHT_DIAGONAL_BOMB_TYPE,
        CROSS_BOMB_TYPE};

    static constexpr std::string_view ICED_STATE = "iced";
    static constexpr std::string_view CAPTURED_STATE = "captured";

    static constexpr int NO_COLOR = 0;
    static constexpr int BURNED_COLOR = 7;
    static constexpr std::array<std::uint32_t, 7> GEM_COLORS{0xFF0000, 0xFAF046, 0x00FF00, 0x00CCFF,
                                                             0xCC33FF, 0xFF66FF, 0x332222};

    /// The size of a cell; the build sets it before any board exists.
    static inline engine::Point GEM_SLOT_SIZE{70, 70};
    static inline double GEM_MOVE_TIME = 0.12;
    static inline double GEM_POP_TIME = 0.3;
    static inline double GEM_REMOVE_TIME = 0.6;
    static inline double GEM_BURNING_TIME = 1;

    Gem(int color, Board* container, int row = 0, int column = 0,
        std::string_view type = NORMAL_TYPE, bool extraTime = false);

    // The rules of play.
    bool isMatched(const Gem* other) const;
    virtual bool isMovable() const;
    virtual bool isBlocking() const;
    virtual bool isSwappable() const;
    virtual bool isRotatable() const;
    virtual bool isBreakable() const { return true; }
    virtual bool isDestroyable() const { return _state.empty(); }
    bool isExplosive() const { return isExplosiveType(_type); }
    bool isCaptured() const { return _state == CAPTURED_STATE; }
    bool isIced() const { return _state == ICED_STATE; }
    bool isBurned() const { return _color == BURNED_COLOR; }
    bool canBeTranformedToBomb() const { return _state.empty() && _type == NORMAL_TYPE; }
    static bool isExplosiveType(std::string_view type);

    // Movement.
    /// Appends a straight movement to the cell and makes it the piece's cell. False, and no
    /// movement, for the present cell; true and no movement for a row above the board.
    bool addDestination(int row, int column, double delay = 0, bool swap = false,
                        double secondsPerCell = 0);
    /// Appends a straight movement from the piece's cell to that one, keeping its cell.
    void updatePosition(int row, int column, double delay = 0, bool swap = false,
                        double secondsPerCell = 0);
    void fakeSwap(int row, int column);
    /// Takes the piece off the board at once without the looks or reports of a removal: it stops
    /// where it is and never settles, as a piece that is eaten.
    void takeAway();
    bool isMoving() const { return _motion != nullptr; }

    // Removal and effects.
    virtual void remove(bool quiet = false);
    void onExploded();
    void burn();
    void wand();
    void highlight(double scale = 1, bool removeAfterwards = false);

    virtual void idle();

    const std::string& type() const { return _type; }
    virtual void setType(std::string_view type);
    const std::string& state() const { return _state; }
    void setState(std::string_view state);
    int color() const { return _color; }
    void setColor(int color);
    int row() const { return _row; }
    int column() const { return _column; }
    Board* container() const { return _container; }
    bool selected() const { return _selected; }
    virtual void setSelected(bool selected);
    int hinted() const { return _hinted; }
    void setHinted(int hinted);
    bool removed() const { return _removed; }
    bool exploding() const { return _exploding; }
    void setExploding(bool exploding);
    bool exploded() const { return _exploded; }
    engine::DisplayObject* skin() const { return _gem.get(); }
    bool dimmed() const { return _dimmed; }
    void setDimmed(bool dimmed);
    const std::string& bonusCandidate() const { return _bonusCandidate; }
    void setBonusCandidate(std::string_view type);
    int points() const { return _points; }
    void setPoints(int points) { _points = points; }
    std::string uniqueId() const;
    const std::string& altType() const { return _altType; }
    void setAltType(std::string_view type) { _altType = type; }
    int matchesLeft() const { return _matchesLeft; }
    virtual void setMatchesLeft(int matches);
    int altMatchesLeft() const { return _altMatchesLeft; }
    void setAltMatchesLeft(int matches);
    bool floating() const { return _floating; }
    void setFloating(bool floating) { _floating = floating; }
    int altColor() const { return _altColor; }
    void setAltColor(int color) { _altColor = color; }
    bool extraTime() const { return _extraTime; }

    /// The stage point of the skin's centre, where effects start and land; (0, 0) without a skin.
    virtual engine::Point pos() const;

protected:
    void onCreate() override;
    void onDispose() override;

    /// Builds the class's own parts, once, before the first skin.
    virtual void createChildren() {}
    /// The stem of the resting skin's art.
    virtual std::string getAssetName() const;

    void buildSkin();
    void disposeGem();
    void showUnderlays(std::string_view type);
    void removeUnderlays();
    void updatePositionInstantly();
    /// Puts the glasses, the overlay and the counter on top, in that order; a piece with a part
    /// of its own to keep on top adds it last.
    virtual void raiseTopParts();
    /// Centres a part in the cell, shifted by the offset.
    void centreInSlot(engine::DisplayObject& part, engine::Point offset) const;
    /// Plays a clip once on top of the piece and disposes of it at its end; then the callback.
    void playOnce(const engine::Ref<engine::MovieClip>& clip, engine::Point offset,
                  const std::function<void()>& then = nullptr);
    void replaceSkin(engine::Ref<engine::DisplayObject> skin);
    void stopIdle() { _idleTimer.stop(); }
    /// Arms the idle timer for a given wait, after an action of the piece's own.
    void idleAfter(double seconds);
    void resetIdle();
    virtual void onMovementStart(bool swap);
    virtual void onMovementComplete(bool swap);
    void onPopComplete();
    void changeTypePending(const std::string& type);
    void sendOnContainer(const engine::EventType<BoardEvent>& type);
    std::string splashStem() const;

    engine::Ref<engine::DisplayObject> _gem;
    engine::Ref<engine::RigView> _gemRig;
    engine::Ref<engine::TextField> _matchesLeftTF;
    engine::Ref<engine::Image> _glasses;
    engine::Ref<engine::MovieClip> _overlay;
    engine::Ref<engine::MovieClip> _underlay1;
    engine::Ref<engine::MovieClip> _underlay2;
    /// The second line's arrows of a cross bomb.
    engine::Ref<engine::MovieClip> _underlay3;
    engine::Ref<engine::Image> _highlightEffect;
    engine::Rectangle _gemRect;
    double _gemFPS = engine::MovieClip::DEFAULT_FRAME_RATE;
    engine::Point _gemOffset;
    engine::Point _overlayOffset;
    /// The idle timer's range in seconds, shortest and longest; unset until the class or the
    /// piece chooses one.
    engine::Point _idleDelay{-1, -1};
    int _color;
    std::string _type;
    std::string _state;
    int _column;
    int _row;
    Board* _container;
    bool _removed = false;
    bool _selected = false;
    int _hinted = 0;
    bool _exploding = false;
    bool _exploded = false;
    int _matchesLeft = 0;
    int _altMatchesLeft = 0;
    bool _dimmed = false;
    std::string _bonusCandidate;
    int _points = 0;
    bool _floating = false;
    std::string _altType;
    int _altColor = 0;

private:
    /// A sequence of straight steps, each from one cell's corner to the next, at a constant speed.
    /// A timer ends it at the clock's exact time; the frames only show where the piece is.
    struct Motion {
        struct Step {
            engine::Point from;
            engine::Point to;
            double start;
            double duration;
            double turn;
        };
        std::vector<Step> steps;
        double end = 0;
        bool swap = false;
        bool started = false;
    };

    void startLook(std::string_view lookStem);
    void turnToPointer();
    void playIdleLook();
    void armIdle();
    void makeCounterLabel();
    void showGlow();
    void hideGlow();
    void runMotion();
    void endMotion();

    std::string _initialType;
    bool _extraTime;
    /// Whether the idle timer has been armed since its last reset.
    bool _idleArmed = false;
    engine::Timer _idleTimer{this};
    std::unique_ptr<Motion> _motion;
    engine::Timer _motionEnd{this};
    engine::Scheduled _motionFrames;
    std::shared_ptr<engine::Tween> _hintTween;

    /// When any piece last played its landing sound, in milliseconds of the clock.
    static inline std::int64_t lastDropSound = -1000;
    static constexpr std::int64_t DROP_SOUND_GAP = 50;
};

} // namespace fendle
