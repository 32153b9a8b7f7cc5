/*
 * Holds a piece's rules of matching and moving, and builds the parts it is drawn from. Type,
 * colour, state and dimming together name the skin, so a change to one of them that alters the
 * name has to go through buildSkin(), which drops the old skin, looks up the new one and puts the
 * top parts back above it. onCreate() must run before the piece is used, since the type is empty
 * until then. Overlay, counter and underlays are separate children that outlive a change of skin.
 */
#include "fendle/view/game/gems/Gem.h"

#include <algorithm>
#include <cmath>

#include "core/managers/LayoutManager.h"
#include "core/utils/DisplayUtil.h"
#include "engine/base/Console.h"
#include "fendle/Context.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr engine::Point PLAIN_IDLE_RANGE{8, 15};
constexpr engine::Point OTHER_IDLE_RANGE{16, 24};
constexpr engine::Point ICE_OFFSET{9, 13};
constexpr engine::Point CAGE_OFFSET{1, 19};
constexpr engine::Point COUNTER_OFFSET{0, -7};
constexpr std::string_view IDLE_MARK = "-idle";
constexpr std::string_view ICE_SOUND = "ice";

} // namespace

// The colour is clamped to 0..7, so 9 becomes 7 and -3 becomes 0. The type is kept aside in
// _initialType, because setType() is virtual and needs the whole object.
Gem::Gem(int color, Board* container, int row, int column, std::string_view type, bool extraTime)
    : _color(std::clamp(color, NO_COLOR, BURNED_COLOR)),
      _column(column),
      _row(row),
      _container(container),
      _initialType(type),
      _extraTime(extraTime) {}

void Gem::onCreate() {
    // A negative value means that the subclass chose no range in its constructor.
    if (_idleDelay.x < 0) {
        _idleDelay = _initialType == NORMAL_TYPE ? PLAIN_IDLE_RANGE : OTHER_IDLE_RANGE;
    }
    // Must come before setType(), as centreInSlot() places the skin by this rectangle.
    _gemRect = {0, 0, GEM_SLOT_SIZE.x, GEM_SLOT_SIZE.y};
    setTouchable(true);
    setUseHandCursor(true);
    updatePositionInstantly();
    createChildren();
    setType(_initialType);
}

bool Gem::isExplosiveType(std::string_view type) {
    return std::find(EXPLOSIVE_TYPES.begin(), EXPLOSIVE_TYPES.end(), type) != EXPLOSIVE_TYPES.end();
}

// Neighbours include the diagonal ones: from (2,3) the cell (3,4) is near enough and (2,5) is not.
// A rainbow matches a piece with a colour or another rainbow. Two pieces without colour do not
// match merely because both hold 0.
bool Gem::isMatched(const Gem* other) const {
    if (other == nullptr || std::abs(other->_row - _row) > 1 ||
        std::abs(other->_column - _column) > 1) {
        return false;
    }
    const bool rainbow = _type == RAINBOW_TYPE;
    const bool otherRainbow = other->_type == RAINBOW_TYPE;
    return (_color == other->_color && _color != NO_COLOR) ||
           (rainbow && other->_color != NO_COLOR) || (_color != NO_COLOR && otherRainbow) ||
           (rainbow && otherRainbow);
}

bool Gem::isMovable() const {
    return _type == NORMAL_TYPE || _type == RAINBOW_TYPE || isExplosive();
}

bool Gem::isBlocking() const {
    return isCaptured() && !_floating;
}

bool Gem::isSwappable() const {
    // The base rule is named outright, so a subclass's own isMovable() has no say here. A
    // Collectable can thus fall, being movable, and still not be swapped, as its type is not among
    // those of the base rule.
    return !isBlocking() && Gem::isMovable();
}

bool Gem::isRotatable() const {
    return Gem::isMovable();
}

void Gem::setType(std::string_view type) {
    _type = type;
    buildSkin();
}

// Types in the list need an exact match and take no colour. A plain piece of colour 3 gives
// "gem3-sleep", or "captured3-dim" when captured and dimmed. A type that fits no case is its own
// stem.
std::string Gem::getAssetName() const {
    static constexpr std::array<std::string_view, 13> IDLING{
        "blocker1", "blocker2", "chocolateGen", "muffin1", "muffin2", "muffinsGen", "carusel",
        "burner",   "bomber",   "stone1",       "stone2",  "stone3",  "monster"};
    const std::string colour = std::to_string(_color);
    if (std::find(IDLING.begin(), IDLING.end(), _type) != IDLING.end()) {
        return _type + std::string(IDLE_MARK);
    }
    if (_type == "movesBomb" || _type == "gingerman" || _type == "pancakeMaker") {
        return _type + colour + std::string(IDLE_MARK);
    }
    if (_type == "collectable1") {
        return "coffee" + std::string(IDLE_MARK);
    }
    if (_type == RAINBOW_TYPE) {
        return "rainbow-sleep";
    }
    if (_type == NORMAL_TYPE || isExplosive() || _type == "magician") {
        return (isCaptured() ? "captured" : "gem") + colour + (_dimmed ? "-dim" : "-sleep");
    }
    return _type;
}

// Tries a rig, then a clip, then a single picture, and takes the first that exists. With none of
// them the piece stays without a skin and a line is logged.
void Gem::buildSkin() {
    const std::string stem = getAssetName();
    disposeGem();
    if (GemArt::hasRig(stem + "Idle")) {
        _gemRig = GemArt::createRig(stem + "Idle");
        if (_gemRig != nullptr) {
            _gemRig->play("idle");
            _gemRig->stop();
            _gem = _gemRig;
        }
    }
    if (_gem == nullptr) {
        _gem = GemArt::clip(stem, _gemFPS);
    }
    if (_gem == nullptr) {
        if (engine::Texture texture = GemArt::texture("gems/" + stem)) {
            _gem = engine::make<engine::Image>(texture);
        }
    }
    if (_gem == nullptr) {
        engine::Console::log("no skin for the piece " + stem);
    } else {
        addChild(_gem.get());
        centreInSlot(*_gem, _gemOffset);
        // The search starts at index 1, so a stem needs something before the mark. "stone1-idle"
        // starts idling here, while "gem3-sleep" does not.
        if (stem.find(IDLE_MARK, 1) != std::string::npos) {
            idle();
        }
    }
    if (isExplosive()) {
        showUnderlays(_type);
    }
    // The skin was just added as the last child and would cover the glasses, the overlay and the
    // counter.
    raiseTopParts();
}

void Gem::centreInSlot(engine::DisplayObject& part, engine::Point offset) const {
    // The bounds are taken in the part's own space, so its present position does not count. With
    // bounds from -5 and 50 wide, the pivot is at 20; in a cell 70 wide with an offset of 9, that
    // point lands at 44.
    const engine::Rectangle own = part.getBounds(&part);
    part.setPivot(own.x + own.width / 2, own.y + own.height / 2);
    part.setPosition(_gemRect.width / 2 + offset.x, _gemRect.height / 2 + offset.y);
}

void Gem::replaceSkin(engine::Ref<engine::DisplayObject> skin) {
    disposeGem();
    _gem = std::move(skin);
    if (_gem != nullptr) {
        addChild(_gem.get());
        centreInSlot(*_gem, _gemOffset);
    }
}

void Gem::disposeGem() {
    if (Context::hasInstance() && Context::dispatcher() != nullptr) {
        unlisten(Context::dispatcher(), BoardEvent::POINTER_MOVED);
    }
    if (_gem != nullptr) {
        _gem->removeFromParent(true);
        _gem = nullptr;
    }
    // A rig is held by both _gem and _gemRig, so both references must be let go before a new skin
    // is chosen.
    if (_gemRig != nullptr) {
        GemArt::disposeRig(_gemRig.get());
        _gemRig = nullptr;
    }
}

// Each part is moved to the last index in turn, so the later ones end above the earlier. Parts
// that are unset or not children of this piece are passed over.
void Gem::raiseTopParts() {
    for (engine::DisplayObject* part :
         {static_cast<engine::DisplayObject*>(_glasses.get()),
          static_cast<engine::DisplayObject*>(_overlay.get()),
          static_cast<engine::DisplayObject*>(_matchesLeftTF.get())}) {
        if (part != nullptr && part->parent() == this) {
            setChildIndex(part, numChildren() - 1);
        }
    }
}

// An empty type gives the glow alone, which is how a bonus candidate is marked. Each clip goes in
// at index 0, so the glow, added last, lies beneath the arrows, and all of them beneath the skin.
void Gem::showUnderlays(std::string_view type) {
    removeUnderlays();
    if (!type.empty()) {
        _underlay2 = GemArt::clip("bomb-arrows", _gemFPS);
        if (_underlay2 != nullptr) {
            static constexpr double RIGHT_ANGLE = 90;
            // Zero leaves the arrows as drawn, for a column bomb and for a cross bomb's first
            // line. A row bomb turns them 90 degrees, a left diagonal 135 and a right diagonal 45.
            double degrees = 0;
            if (type == ROW_BOMB_TYPE) {
                degrees = RIGHT_ANGLE;
            } else if (type == LEFT_DIAGONAL_BOMB_TYPE) {
                degrees = RIGHT_ANGLE + RIGHT_ANGLE / 2;
            } else if (type == RIGHT_DIAGONAL_BOMB_TYPE) {
                degrees = RIGHT_ANGLE / 2;
            }
            _underlay2->setLoop(true);
            addChildAt(_underlay2.get(), 0);
            centreInSlot(*_underlay2, {});
            _underlay2->setRotation(degrees * M_PI / 180);
            _underlay2->play();
        }
        // A cross bomb shows the arrows of both its lines, so that it reads apart from a line bomb.
        if (_underlay2 != nullptr && type == CROSS_BOMB_TYPE) {
            _underlay3 = GemArt::clip("bomb-arrows", _gemFPS);
            _underlay3->setLoop(true);
            addChildAt(_underlay3.get(), 0);
            centreInSlot(*_underlay3, {});
            _underlay3->setRotation(M_PI / 2);
            _underlay3->play();
        }
    }
    _underlay1 = GemArt::clip("bomb-glow", _gemFPS);
    if (_underlay1 != nullptr) {
        _underlay1->setLoop(true);
        addChildAt(_underlay1.get(), 0);
        centreInSlot(*_underlay1, {});
        _underlay1->play();
    }
    updatePositionInstantly();
}

void Gem::removeUnderlays() {
    for (engine::Ref<engine::MovieClip>* underlay : {&_underlay1, &_underlay2, &_underlay3}) {
        if (*underlay != nullptr) {
            (*underlay)->removeFromParent(true);
            *underlay = nullptr;
        }
    }
}

void Gem::updatePositionInstantly() {
    // Column 3 and row 2 with cells of 70 give the point (210, 140).
    setPosition(_column * GEM_SLOT_SIZE.x, _row * GEM_SLOT_SIZE.y);
    if (_container != nullptr) {
        _container->addChild(this);
    }
}

void Gem::setState(std::string_view state) {
    if (state == _state) {
        return;
    }
    const std::string old = _state;
    // Must be set before the branches below: both buildSkin() and setAltMatchesLeft() ask
    // isCaptured(), which reads it.
    _state = state;
    std::vector<engine::Texture> overlayFrames;
    if (state == ICED_STATE) {
        overlayFrames = GemArt::frames("iced-splash");
        _overlayOffset = ICE_OFFSET;
    } else if (state == CAPTURED_STATE) {
        buildSkin();
        setAltMatchesLeft(_matchesLeft);
        // A floating captured piece gets the captured skin and the counter but no cage.
        if (!_floating) {
            overlayFrames = GemArt::texturesStartingWith("gems/captured");
            _overlayOffset = CAGE_OFFSET;
        }
    }
    if (!state.empty()) {
        if (!overlayFrames.empty()) {
            if (_overlay != nullptr) {
                _overlay->removeFromParent(true);
            }
            _overlay = GemArt::clipOf(std::move(overlayFrames), _gemFPS);
            addChild(_overlay.get());
            centreInSlot(*_overlay, _overlayOffset);
        }
        raiseTopParts();
        return;
    }
    if (old == ICED_STATE) {
        if (_overlay != nullptr) {
            // The ice overlay is the splash clip held still, and melting plays it. It is moved out
            // of the member first, so that a new state can set an overlay of its own meanwhile.
            const engine::Ref<engine::MovieClip> melting = std::move(_overlay);
            _overlay = nullptr;
            playOnce(melting, _overlayOffset);
        }
        GemArt::playSound(ICE_SOUND);
    }
    if (_matchesLeftTF != nullptr) {
        _matchesLeftTF->removeFromParent(true);
        _matchesLeftTF = nullptr;
    }
}

void Gem::setColor(int color) {
    _color = color;
    buildSkin();
}

void Gem::setMatchesLeft(int matches) {
    _matchesLeft = std::max(0, matches);
    // Comes before the state is cleared, because an uncaptured piece ignores the count. At 0 the
    // counter is written first and then taken away by setState().
    setAltMatchesLeft(_matchesLeft);
    if (_matchesLeft == 0) {
        setState("");
    }
}

void Gem::setAltMatchesLeft(int matches) {
    if (!isCaptured() && _type != "pancakeMaker") {
        return;
    }
    _altMatchesLeft = std::max(0, matches);
    makeCounterLabel();
    if (_matchesLeftTF != nullptr) {
        _matchesLeftTF->setText(std::to_string(_altMatchesLeft));
    }
}

// The label is made once, at the first count, and reused until the state is cleared. Colours 1 to
// 6 have their own style and others borrow style 1, so a burned piece, 7, asks for "txtCaptured1".
// Without a layout entry the count is kept but not shown.
void Gem::makeCounterLabel() {
    if (_matchesLeftTF != nullptr || !Context::hasInstance()) {
        return;
    }
    const int styleColor = _color >= 1 && _color <= BURNED_COLOR - 1 ? _color : 1;
    const engine::Value entry =
        core::LayoutManager::ask("GameScreen.txtCaptured" + std::to_string(styleColor));
    if (entry.isNull()) {
        return;
    }
    _matchesLeftTF =
        core::DisplayUtil::createTextFieldFromStyle(core::LayoutManager::askStyle(entry));
    addChild(_matchesLeftTF.get());
    centreInSlot(*_matchesLeftTF, COUNTER_OFFSET);
}

void Gem::setExploding(bool exploding) {
    _exploding = exploding;
    if (!exploding) {
        _exploded = false;
    }
}

void Gem::setDimmed(bool dimmed) {
    // Pieces whose skin does not follow the dimming leave the flag as it was too, so dimmed()
    // stays false for them.
    if (dimmed == _dimmed || _gem == nullptr || _color == NO_COLOR || _type == RAINBOW_TYPE ||
        _type == "gingerman") {
        return;
    }
    _dimmed = dimmed;
    buildSkin();
}

void Gem::setBonusCandidate(std::string_view type) {
    if (type == _bonusCandidate) {
        return;
    }
    _bonusCandidate = type;
    if (!type.empty()) {
        // The plain glow replaces a bomb's arrows for as long as the piece is a candidate;
        // clearing the candidate brings them back.
        showUnderlays("");
    } else if (isExplosive()) {
        showUnderlays(_type);
    } else {
        removeUnderlays();
    }
}

std::string Gem::uniqueId() const {
    // The column comes first: row 2, column 5 gives "5:2". The id follows the cell, so it changes
    // when the piece moves.
    return std::to_string(_column) + ":" + std::to_string(_row);
}

engine::Point Gem::pos() const {
    if (_gem == nullptr) {
        // A piece with no art is where its cell's middle is.
        return localToGlobal({GEM_SLOT_SIZE.x / 2, GEM_SLOT_SIZE.y / 2});
    }
    // centreInSlot() put the pivot at the skin's middle, so this is the middle on the stage.
    return _gem->localToGlobal({_gem->pivotX(), _gem->pivotY()});
}

void Gem::sendOnContainer(const engine::EventType<BoardEvent>& type) {
    if (_container != nullptr) {
        _container->dispatch(type, {.gem = this});
    }
}

} // namespace fendle
