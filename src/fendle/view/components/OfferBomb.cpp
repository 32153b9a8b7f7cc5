/*
 * Runs an offer card from its hidden wait to its fade. Creation builds the children from the
 * "OfferBomb" layout branch and then listens for the moves left and the level's end. The matching
 * move count starts a frame delay, after which the card slides up from where waitBelow put it.
 * Accepting dispatches the bomb's stage position and swaps texts and buttons; sending, the timeout
 * and the level's end all lead to hide. The delays, the timeline and the fade act on the card
 * itself, so disposal stops them before the children go.
 */
#include "fendle/view/components/OfferBomb.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/managers/AnimationsManager.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/DisplayUtil.h"
#include "engine/motion/Tween.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/GameEvent.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/screens/GameScreen.h"

namespace fendle {
namespace {

using engine::DisplayObject;
using engine::Value;

constexpr std::string_view MASCOT_RIG = "_glorpJump/glorp";
constexpr std::string_view MASCOT_ATLAS = "gameAnim";
constexpr std::string_view MASCOT_ANIMATION = "blink";
constexpr double MASCOT_SCALE = 0.55;
/// The bomb sits a little above and left of the centre of its place, on the card's fuse mark.
constexpr engine::Point GLOW_SHIFT{-2, -5};

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

std::string path(std::string_view element) {
    return "OfferBomb." + std::string(element);
}

engine::Ref<engine::TextField> styledText(std::string_view element, const std::string& text) {
    auto field = core::DisplayUtil::createTextFieldFromStyle(
        core::LayoutManager::askStyle(Value(path(element))));
    field->setText(text);
    return field;
}

// One element name serves twice: "sendButton" places the button by "OfferBomb.sendButton" and
// styles its label by "OfferBomb.sendButton.label", so the layout needs both entries.
engine::Ref<core::Button> labelledButton(std::string_view skin, std::string_view element,
                                         std::string_view label, core::Button::Action action) {
    auto button = core::Button::createButton(
        texture(skin), std::move(action), Context::langManager().getLang(label),
        core::LayoutManager::askStyle(Value(path(element) + ".label")));
    core::LayoutManager::apply(button.get(), Value(path(element)));
    return button;
}

// The durations are counted in frames, which matches the frame-based timeline that slideIn appends
// these tweens to.
std::shared_ptr<engine::Tween> moveInFrames(DisplayObject* target, int frames, engine::Point to) {
    auto tween = engine::Tween::toInFrames(target, frames);
    tween->property(&DisplayObject::x, &DisplayObject::setX, to.x)
        .property(&DisplayObject::y, &DisplayObject::setY, to.y);
    return tween;
}

} // namespace

OfferBomb::OfferBomb(FriendVO friendVO, int movesLeftNo)
    : _friendVO(std::move(friendVO)), _movesLeftNo(movesLeftNo) {}

// Children draw in the order they are added, so the card comes first and the mascot last. The
// listeners are set up at the very end, so that their handlers meet a finished card.
void OfferBomb::onCreate() {
    Sprite::onCreate();
    core::AssetsManager& assets = Context::assetsManager();
    createCard();
    const std::vector<engine::Texture> frames = assets.getTextures(GLOW_FRAMES);
    // Without glow frames the card still works, but _glow stays null and onAccept then has no bomb
    // to send.
    if (!frames.empty()) {
        _glow = engine::make<engine::MovieClip>(frames, GLOW_FPS);
        _glow->setLoop(true);
        _glow->gotoAndPlay(0);
        if (const auto place = core::LayoutManager::askRectangle(Value(path("glow")))) {
            // Centres the clip in its layout rectangle, then shifts it: with a place at x 10 that
            // is 100 wide and a clip 60 wide, x becomes 10 + 20 - 2 = 28.
            _glow->setPosition(place->x + (place->width - _glow->width()) / 2 + GLOW_SHIFT.x,
                               place->y + (place->height - _glow->height()) / 2 + GLOW_SHIFT.y);
        }
        addChild(_glow);
    }
    _sendButton = labelledButton("panels/sendGiftButton", "sendButton", "button_sendGift",
                                 {this, [this](const Value&) { onSend(); }});
    // Both buttons exist from the start, and only one of them shows: onAccept swaps them.
    _sendButton->setVisible(false);
    addChild(_sendButton);
    _acceptButton = labelledButton("panels/buyItemButton", "acceptButton", "button_accept",
                                   {this, [this](const Value&) { onAccept(); }});
    addChild(_acceptButton);
    _support = engine::make<engine::Image>(texture("mapFriend"));
    core::LayoutManager::apply(_support.get(), Value(path("support")));
    addChild(_support);
    _picture = engine::make<engine::Image>(texture("anonymous"));
    if (const auto place = core::LayoutManager::askRectangle(Value(path("picture")))) {
        core::AlignUtil::fit(*place, _picture.get());
    }
    addChild(_picture);
    _txtTitle = styledText("txtTitle", _friendVO.username);
    addChild(_txtTitle);
    _txtMessage =
        styledText("txtMessage", Context::langManager().getLang("offer_bomb_accept_message"));
    addChild(_txtMessage);
    createMascot();
    // The anonymous picture set above stays in place when there is no connection or the friend has
    // no photo path.
    if (Context::isFBConnected() && !_friendVO.photoPath.empty()) {
        assets.loadPhoto(_friendVO.photoPath, _picture.get());
    }
    setupListeners();
}

void OfferBomb::createCard() {
    // The cream card under the whole offer keeps its words readable over the sky behind the
    // board; it is cut into nine so that its crust keeps its width at the card's size.
    const std::string grid = path("card.grid");
    if (!core::LayoutManager::has(grid)) {
        return;
    }
    _card = engine::make<engine::SliceImage>(texture("toolTip"),
                                             core::LayoutManager::askRectangle(Value(grid)));
    core::LayoutManager::apply(_card.get(), Value(path("card")));
    _card->setTouchable(false);
    addChild(_card);
}

// The mascot is optional: it needs its rig and the game's animation atlases to be loaded already,
// and _glorp stays null otherwise. That is why onDispose checks it.
void OfferBomb::createMascot() {
    core::AnimationsManager& animations = Context::animationsManager();
    if (!animations.hasArmature(MASCOT_RIG) ||
        !animations.hasTextureAtlases(Context::setupMap().gameAnimAtlases())) {
        return;
    }
    _glorp = animations.createArmature(MASCOT_RIG, MASCOT_ATLAS);
    if (!_glorp) {
        return;
    }
    core::LayoutManager::position(_glorp.get(), Value(path("glorp")));
    _glorp->setScale(MASCOT_SCALE);
    _glorp->setTouchable(false);
    addChild(_glorp);
    _glorp->play(MASCOT_ANIMATION, true);
}

// The two halves must name the same events: one added to the listening half needs its partner in
// the removing half, which onDispose runs.
void OfferBomb::setupListeners(bool add) {
    engine::EventDispatcher* dispatcher = Context::dispatcher();
    if (dispatcher == nullptr) {
        return;
    }
    if (!add) {
        unlisten(dispatcher, ScoreEvent::MOVES_LEFT_CHANGE);
        unlisten(dispatcher, GameEvent::END_GAME_INITIATED);
        unlisten(dispatcher, GameEvent::END_GAME);
        return;
    }
    listen(dispatcher, ScoreEvent::MOVES_LEFT_CHANGE, [this] { onMovesLeftChange(); });
    listen(dispatcher, GameEvent::END_GAME_INITIATED, [this] { hide(); });
    listen(dispatcher, GameEvent::END_GAME, [this] { hide(); });
}

void OfferBomb::onMovesLeftChange() {
    const GameModel& game = Context::gameModel();
    // The count must match exactly: with a number of 10, the event that finds 10 moves left during
    // play starts the wait, while 11 or 9 does nothing.
    if (game.movesLeft() != _movesLeftNo || !game.playing()) {
        return;
    }
    // A second event at the same count starts the wait over instead of leaving two slides pending.
    _slideWait.cancel();
    _slideWait =
        engine::Clock::current().afterFrames(SLIDE_WAIT_FRAMES, {this, [this] { slideIn(); }});
}

// The fixed drop alone may not clear a tall stage, so the card is measured on its parent after the
// first placing and pushed down by what still shows. The order matters, because the bounds depend
// on the position just set.
void OfferBomb::waitBelow(engine::Point place) {
    setVisible(false);
    setPosition(place.x, place.y + WAITING_DROP);
    engine::DisplayObjectContainer* holder = parent();
    if (holder == nullptr) {
        return;
    }
    // Both sides of the comparison are in the parent's coordinates. Without a stage to convert
    // from, the stage height is used as it is.
    const double stageBottom =
        holder->stage() != nullptr
            ? holder->globalToLocal({0, static_cast<double>(core::AlignUtil::STAGE_HEIGHT)}).y
            : core::AlignUtil::STAGE_HEIGHT;
    // The mascot and the glow reach above the card's origin.
    const double top = getBounds(holder).y;
    // If the stage ends at 800 and the card's top is at 759.5, the card moves down by ceil(40.5) =
    // 41, so that rounding never leaves a sliver in view.
    if (top < stageBottom) {
        setY(y() + std::ceil(stageBottom - top));
    }
}

// The target is asked for at the moment of the slide, under the game screen's present layout root.
// If the layout has no such point, the card stays where it is.
void OfferBomb::slideIn() {
    const auto place =
        core::LayoutManager::askPoint(Value(GameScreen::layoutRoot() + ".offerBomb"));
    if (!place) {
        return;
    }
    // A card that is already visible keeps its position and slides on from there.
    if (!visible()) {
        // The stage may have turned since the card was put away: it rises from below this one.
        waitBelow(*place);
        setVisible(true);
    }
    // An earlier slide is stopped first, since two timelines would both write the card's x and y.
    if (_slide) {
        _slide->kill();
    }
    // For a place at y 500 the card rises to 490 in 15 frames and drops back to 500 in 7, which
    // gives the landing a small bounce.
    _slide = engine::Timeline::make(this, engine::TimeUnit::Frames);
    _slide->append(moveInFrames(this, RISE_FRAMES, {place->x, place->y - OVERSHOOT}))
        .append(moveInFrames(this, SETTLE_FRAMES, *place));
}

// The offer's second stage: the bomb leaves the card, and the same two text fields and the other
// button now ask for a gift.
void OfferBomb::onAccept() {
    if (_glow) {
        const engine::Point centre{std::trunc(_glow->x() + _glow->width() / 2),
                                   std::trunc(_glow->y() + _glow->height() / 2)};
        GameEvent event;
        // The centre is in the card's coordinates; it is converted to global ones so that the
        // receiver need not know where the card stands.
        event.pos = localToGlobal(centre);
        _glow->stop();
        _glow->setVisible(false);
        Context::dispatcher()->dispatch(GameEvent::ACCEPT_BOMB, event);
    }
    core::LangManager& lang = Context::langManager();
    _txtTitle->setText(lang.getLang("offer_bomb_send_title"));
    _txtMessage->setText(lang.getLang("offer_bomb_send_message"));
    _acceptButton->setVisible(false);
    _sendButton->setVisible(true);
    const Value timeout = Context::config()["OFFER_BOMB"]["inviteRequestTimeout"];
    // Fractions of a second are dropped, so 12.7 gives 12. A setting that is not a number gives a
    // delay of 0.
    const double seconds = timeout.isNumber() ? std::trunc(timeout.asNumber()) : 0;
    _sendTimeout.cancel();
    _sendTimeout = engine::Clock::current().after(seconds, {this, [this] { hide(); }});
}

void OfferBomb::onSend() {
    // Switched off before the request goes out, so that a second tap cannot invite the same friend
    // again.
    _sendButton->setIsEnabled(false);
    if (Context::hasCallsMap()) {
        Context::callsMap().inviteFriends(std::vector<std::string>{_friendVO.userId});
    }
    hide();
}

// Reached from the send button, the timeout and two end-of-level events, so it may run more than
// once. The button checks allow for a card whose buttons do not exist.
void OfferBomb::hide() {
    _sendTimeout.cancel();
    _slideWait.cancel();
    if (_acceptButton) {
        _acceptButton->setIsEnabled(false);
    }
    if (_sendButton) {
        _sendButton->setIsEnabled(false);
    }
    // _fade is kept until disposal and marks that hiding has begun; without this check a later
    // call would start the fade over.
    if (_fade) {
        return;
    }
    _fade = engine::Tween::to(this, FADE_TIME);
    _fade->property(&DisplayObject::alpha, &DisplayObject::setAlpha, 0.0);
}

// Everything that could call back into the card is stopped first: delays, listeners, slide and
// fade. Only then are the children disposed and the references to them dropped.
void OfferBomb::onDispose() {
    _sendTimeout.cancel();
    _slideWait.cancel();
    setupListeners(false);
    if (_slide) {
        _slide->kill();
        _slide = nullptr;
    }
    if (_fade) {
        _fade->kill();
        _fade = nullptr;
    }
    // The mascot goes back through the animations manager that created it, before the general
    // removal of the children.
    if (_glorp) {
        _glorp->stop();
        Context::animationsManager().disposeArmature(_glorp.get());
        _glorp = nullptr;
    }
    if (_glow) {
        _glow->stop();
    }
    _friendVO = FriendVO{};
    removeChildren(0, -1, true);
    _card = nullptr;
    _support = nullptr;
    _glow = nullptr;
    _txtTitle = nullptr;
    _txtMessage = nullptr;
    _acceptButton = nullptr;
    _sendButton = nullptr;
    _picture = nullptr;
    Sprite::onDispose();
}

} // namespace fendle
