/*
 * Draws the coin balance and, when the game data sets an award for active time, a meter with a
 * countdown beside it. onCreate builds the parts first, then attaches the listeners and draws the
 * balance, because the handlers write straight into those parts. Account changes redraw the
 * balance, ticks redraw the meter and the countdown, and an award sends a coin flying across the
 * bar. onDispose undoes this in the opposite order, with listeners and flights stopped before the
 * children go.
 */
#include "fendle/view/bars/CoinsBar.h"

#include <algorithm>
#include <utility>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/SoundsManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/StringUtil.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/ColorMatrixFilter.h"
#include "engine/scene/Stage.h"
#include "engine/scene/StageEvent.h"
#include "fendle/Context.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/bars/StatusBarParts.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view ACTIVE_TIME_AWARD = "ACTIVE_TIME_AWARD";
constexpr std::string_view ACTIVE_TIME_DURATION = "ACTIVE_TIME_DURATION";
constexpr int SECONDS_A_MINUTE = 60;

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

std::string activeTimeLeftText() {
    return core::StringUtil::mmssFormatTime(Context::userModel().activeTimeLeft());
}

} // namespace

// An award that is missing, not a number or zero turns the feature off. onCreate and
// setupListeners both ask here, so the tick and award listeners are attached under the same
// condition as the meter they draw on.
bool CoinsBar::awardsActiveTime() {
    const Value award = Context::config()[ACTIVE_TIME_AWARD];
    return award.isNumber() && award.asNumber() != 0;
}

// The length is in seconds: the tool tip divides it by SECONDS_A_MINUTE, so 600 is told as 10
// minutes.
int CoinsBar::activeTimeDuration() {
    return Context::config()[ACTIVE_TIME_DURATION].asInt();
}

void CoinsBar::onCreate() {
    Sprite::onCreate();
    _coinsBar = PanelParts::image(*this, "bars/coinsBar", "CoinsBar.coinsBar");
    _txtCoins = PanelParts::text(*this, "CoinsBar.txtCoins", "0");
    const bool web = !Context::isMobile();
    // On mobile the button gets an empty action, because the touch listener added in
    // setupListeners opens the shop for a tap on the whole bar, button included.
    _addCoinsButton = StatusBarParts::addButton(
        *this, "CoinsBar.addCoinsButton", web ? [this] { openShop(); } : std::function<void()>());
    StatusBarParts::toolTip(_addCoinsButton.get(), PanelParts::lang("tooltip_addCoins"));
    if (awardsActiveTime()) {
        createFreeCoin();
    }
    setupListeners();
    showCoins();
}

void CoinsBar::createFreeCoin() {
    _freeCoinBar = engine::make<core::LinearProgress>(texture("bars/freeCoinBar"),
                                                      texture("bars/freeCoinMeter"));
    core::LayoutManager::apply(_freeCoinBar.get(), Value("CoinsBar.freeCoinBar"));
    addChild(_freeCoinBar);
    const Value award = Context::config()[ACTIVE_TIME_AWARD];
    StatusBarParts::toolTip(_freeCoinBar.get(),
                            PanelParts::lang("tooltip_freeCoinsTimer", award.asInt(),
                                             activeTimeDuration() / SECONDS_A_MINUTE));
    _txtFreeCoinTimer = PanelParts::text(*this, "CoinsBar.txtFreeCoinTimer", "00:00");
    // Draws the present state at once, so the "00:00" placeholder does not stand until the first
    // tick.
    onActiveTimeTick();
}

void CoinsBar::setupListeners(bool add) {
    engine::EventDispatcher* dispatcher = Context::dispatcher();
    if (dispatcher == nullptr) {
        return;
    }
    if (!add) {
        unlisten(dispatcher, UserEvent::USER_DATA_CHANGE);
        unlisten(dispatcher, UserEvent::ACTIVE_TIME_TICK);
        unlisten(dispatcher, UserEvent::ACTIVE_TIME_AWARD);
        if (engine::Stage* stage = Context::root().stage()) {
            unlisten(stage, engine::StageEvent::RESIZE);
        }
        unlisten(this, engine::TouchEvent::TOUCH);
        return;
    }
    listen(dispatcher, UserEvent::USER_DATA_CHANGE, [this] { showCoins(); });
    if (awardsActiveTime()) {
        listen(dispatcher, UserEvent::ACTIVE_TIME_TICK, [this] { onActiveTimeTick(); });
        listen(dispatcher, UserEvent::ACTIVE_TIME_AWARD, [this] { onActiveTimeAward(); });
        // Entering or leaving full screen resizes the stage; the countdown is drawn anew.
        engine::Stage* stage = Context::root().stage();
        if (!Context::isMobile() && stage != nullptr) {
            listen(stage, engine::StageEvent::RESIZE, [this] { onFullScreen(); });
        }
    }
    if (Context::isMobile()) {
        listen(this, engine::TouchEvent::TOUCH, [this](const engine::TouchEvent& event) {
            // The button's enabled state rules the whole bar: while it is disabled, a tap beside
            // it opens nothing either.
            if (StatusBarParts::tapEnded(event, this) && _addCoinsButton->isEnabled()) {
                openShop();
            }
        });
    }
}

void CoinsBar::showCoins() {
    _txtCoins->setText(core::StringUtil::addDigitSeparators(Context::userModel().coins()));
}

void CoinsBar::onActiveTimeTick() {
    const UserModel& user = Context::userModel();
    const int duration = activeTimeDuration();
    // The meter shows the time already played: with a duration of 600 and 450 seconds left it
    // stands at 150 / 600 = 0.25. A duration of zero gives an empty meter instead of a division by
    // zero, and the clamp below holds a time left that is longer than the duration at 0.
    const double progress =
        duration > 0 ? static_cast<double>(duration - user.activeTimeLeft()) / duration : 0;
    _freeCoinBar->setInitialValue(std::clamp(progress, 0.0, 1.0));
    _txtFreeCoinTimer->setText(activeTimeLeftText());
    if (user.activeTimeRunning()) {
        _freeCoinBar->meter()->setFilter(nullptr);
        _txtFreeCoinTimer->setAlpha(1);
    } else {
        // While the clock stands still, the meter is grey and the countdown faint; the next tick
        // with a running clock takes both off again.
        auto grey = std::make_shared<engine::ColorMatrixFilter>();
        grey->greyscale();
        _freeCoinBar->meter()->setFilter(grey);
        _txtFreeCoinTimer->setAlpha(STOPPED_TIMER_ALPHA);
    }
}

void CoinsBar::onActiveTimeAward() {
    engine::Ref<engine::Image> coin = PanelParts::image(*this, "bars/coin", "CoinsBar.freeCoin");
    // The coin starts at its own layout place and flies to the place of the coin symbol, or to the
    // bar's origin if the layout has no such point.
    const engine::Point target =
        core::LayoutManager::askPoint(Value("CoinsBar.coinsSymbol")).value_or(engine::Point{});
    Context::soundsManager().playSound(FREE_COIN_SOUND);
    // The local reference ends with this method, and from then on the bar's child list keeps the
    // coin alive. The callback holds only a plain pointer to it, which is why onDispose must kill
    // the flights before it removes the children.
    engine::Image* flying = coin.get();
    auto flight = core::AlignUtil::flyPath(flying, target, 1, [this, flying] {
        // Finished tweens are cleared out whenever a coin lands, so the list does not grow with
        // every award.
        std::erase_if(_flights, [](const auto& tween) { return !tween || tween->isCompleted(); });
        flying->removeFromParent(true);
    });
    _flights.push_back(std::move(flight));
}

void CoinsBar::onFullScreen() {
    if (_txtFreeCoinTimer) {
        _txtFreeCoinTimer->removeFromParent(true);
    }
    _txtFreeCoinTimer = PanelParts::text(*this, "CoinsBar.txtFreeCoinTimer", activeTimeLeftText());
    // The field is a new one, so the look of a stopped clock has to be set again here; otherwise
    // it would show at full strength until the next tick.
    _txtFreeCoinTimer->setAlpha(Context::userModel().activeTimeRunning() ? 1 : STOPPED_TIMER_ALPHA);
}

void CoinsBar::openShop() {
    StatusBarParts::openShop(OpenPanelEvent::ADD_CURRENCY_PANEL,
                             Value(std::string(UserModel::COINS_CURRENCY)), !Context::isMobile());
}

void CoinsBar::onDispose() {
    // Listeners and flights end first, so no event or landing coin can reach a child that is
    // already disposed of.
    setupListeners(false);
    for (const auto& flight : _flights) {
        if (flight) {
            flight->kill();
        }
    }
    _flights.clear();
    removeChildren(0, -1, true);
    _coinsBar = nullptr;
    _txtCoins = nullptr;
    _addCoinsButton = nullptr;
    _freeCoinBar = nullptr;
    _txtFreeCoinTimer = nullptr;
    Sprite::onDispose();
}

} // namespace fendle
