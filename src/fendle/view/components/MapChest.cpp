/*
 * Shows a star chest that moves from closed to full to open as the player's data changes, and
 * throws out prize pictures when it is pressed. refresh picks the look from the user model and
 * runs at creation and on each USER_DATA_CHANGE; open asks the model to open the chest and starts
 * the prize flights.
 */
#include "fendle/view/components/MapChest.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/SoundsManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/DisplayUtil.h"
#include "core/utils/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/motion/Timeline.h"
#include "engine/motion/Tween.h"
#include "fendle/Context.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view FREE_COIN_SOUND = "freeCoin";
constexpr int PRIZE_SPREAD_X = 10;
constexpr double PRIZE_SPREAD_Y = 5;
constexpr int DROP_SPREAD_X = 70;
constexpr int DROP_MIN_Y = 40;
constexpr int DROP_MAX_Y = 60;
constexpr double ARC_HEIGHT = 60;

} // namespace

MapChest::MapChest(const ChestVO& chestVO) : _chestVO(chestVO) {}

void MapChest::onCreate() {
    Sprite::onCreate();
    setPosition(_chestVO.pos.x, _chestVO.pos.y);
    _chest = PanelParts::image(*this, "mapChest", "MapChest.chestClosed");
    _txtStars = PanelParts::text(*this, "MapChest.txtStars", "");
    listen(Context::dispatcher(), UserEvent::USER_DATA_CHANGE, [this] { refresh(); });
    refresh();
}

void MapChest::refresh() {
    const UserModel& user = Context::userModel();
    const int stars = user.getTotalStars();
    // Checked before the stars, so a chest opened earlier goes straight to its open look. The
    // state test keeps later data changes from applying that look again.
    if (user.hasOpenedChest(_chestVO.chestNo)) {
        if (_state != OPEN_STATE) {
            showOpen();
        }
    } else if (stars >= _chestVO.stars && _state == CLOSED_STATE) {
        // Runs on leaving CLOSED_STATE, so further stars do not add a second jiggle.
        showFull();
    } else if (_state == CLOSED_STATE) {
        showClosed(stars);
    }
}

void MapChest::showOpen() {
    _state = OPEN_STATE;
    // The jiggle is killed before the reset, or it would go on moving the picture afterwards. It
    // is null when the chest was never shown full.
    if (_jiggle) {
        _jiggle->kill();
        _jiggle = nullptr;
    }
    core::DisplayUtil::reset(_chest.get());
    core::DisplayUtil::clearTouchActions(_chest.get());
    setPicture("mapChestOpen", "MapChest.chestOpen");
    _txtStars->setText(PanelParts::lang("chest_collected"));
    setToolTip(PanelParts::lang("tooltip_chestCollected"));
}

void MapChest::showFull() {
    _state = FULL_STATE;
    setPicture("mapChestFull", "MapChest.chestFull");
    _jiggle = core::DisplayUtil::jiggle(_chest.get());
    core::DisplayUtil::addTouchAction(_chest.get(),
                                      core::TouchActions{.onPress = [this] { open(); }});
    const std::string needed = std::to_string(_chestVO.stars);
    // Shows the goal on both sides even if the player has more: 25 stars for a chest of 20 read
    // "20/20".
    _txtStars->setText(needed + "/" + needed);
    setToolTip(PanelParts::lang("tooltip_openChest"));
}

// Leaves _state as it is, so each data change can update the count: 12 stars of 20 give "12/20"
// and a tooltip for the 8 that remain.
void MapChest::showClosed(int stars) {
    setPicture("mapChest", "MapChest.chestClosed");
    _txtStars->setText(std::to_string(stars) + "/" + std::to_string(_chestVO.stars));
    setToolTip(PanelParts::lang("tooltip_chestStars", _chestVO.stars - stars));
}

void MapChest::setPicture(std::string_view texture, const std::string& path) {
    const engine::Texture picture = Context::assetsManager().getTexture(texture);
    _chest->setTexture(picture);
    // Takes the new texture's size first; the layout comes after it so that its own values win.
    _chest->readjustSize();
    core::LayoutManager::apply(_chest.get(), Value(path));
}

void MapChest::setToolTip(const std::string& text) {
    if (!Context::isMobile()) {
        Context::popUpManager().assignToolTip(text, this);
    }
}

// Gives the chance that a thrown piece shows cash: 90 coins and 10 cash give 0.1, raised to
// MIN_CASH_SHARE if that is larger. A chest without cash gives 0.
double MapChest::cashShare(const ChestVO& chest) {
    const int total = chest.coins + chest.cash;
    if (chest.cash <= 0 || total <= 0) {
        return 0;
    }
    const double share = static_cast<double>(chest.cash) / total;
    return share < MIN_CASH_SHARE ? MIN_CASH_SHARE : share;
}

// Does not change the chest's look itself; refresh does that once the model reports the chest as
// opened.
void MapChest::open() {
    const std::optional<ChestVO> opened = Context::userModel().openChest(_chestVO.chestNo);
    if (!opened) {
        return;
    }
    const double share = cashShare(*opened);
    for (int piece = 0; piece < PRIZE_PIECES; ++piece) {
        // Each piece is drawn on its own, so the pictures hint at the mix and do not count the
        // prize. Without coins all of them show cash.
        throwPrize(opened->coins <= 0 || engine::Random::next() <= share);
    }
}

void MapChest::throwPrize(bool cash) {
    engine::Ref<engine::Image> prize =
        PanelParts::image(*this, cash ? "bars/cash" : "bars/coin", "MapChest.prize");
    const engine::Point place =
        core::LayoutManager::askPoint(Value("MapChest.prize")).value_or(engine::Point{});
    prize->setPosition(place.x + core::MathUtil::randomInt(-PRIZE_SPREAD_X, PRIZE_SPREAD_X),
                       place.y + core::MathUtil::randomNumber(0, PRIZE_SPREAD_Y));
    // Hidden until its flight starts, as the random delay would otherwise leave it resting on the
    // chest.
    prize->setVisible(false);
    const engine::Point from{prize->x(), prize->y()};
    const engine::Point to{from.x + core::MathUtil::randomInt(-DROP_SPREAD_X, DROP_SPREAD_X),
                           from.y + core::MathUtil::randomInt(DROP_MIN_Y, DROP_MAX_Y)};
    // The path bends through a point halfway across and 60 above the start: from (50, 20) to (90,
    // 70) it passes by way of (70, -40).
    const engine::Point middle{(from.x + to.x) / 2, from.y - ARC_HEIGHT};
    engine::Image* piece = prize.get();
    auto flight = core::AlignUtil::flyPath(
        piece, to, piece->scaleX(),
        [piece] {
            // The piece rests where it landed for PRIZE_LINGER_TIME, then is removed and disposed
            // of.
            engine::Tween::delayedCall(piece, PRIZE_LINGER_TIME,
                                       [piece] { piece->removeFromParent(true); });
        },
        PRIZE_FLIGHT_TIME, core::MathUtil::randomNumber(0, PRIZE_MAX_DELAY), {middle});
    flight->onStart([piece] {
        piece->setVisible(true);
        Context::soundsManager().playSound(FREE_COIN_SOUND);
    });
}

void MapChest::onDispose() {
    if (_jiggle) {
        _jiggle->kill();
    }
    // The tooltip is registered under this chest, so it is cleared before the chest goes.
    Context::popUpManager().clearToolTip(this);
    Sprite::onDispose();
}

} // namespace fendle
