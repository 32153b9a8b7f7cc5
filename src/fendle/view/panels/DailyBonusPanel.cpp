/*
 * Runs the daily bonus from the spin to the credit. The slots announce the start and the end of a
 * spin; the end starts a chain of delayed steps that show the prize, the return bonus and the
 * friends bonus in turn, each adding to the total, and the last step credits the sum and frees the
 * buttons. The amounts come from DailyBonusModel at each step, so the model has to keep them
 * unchanged until the chain is over. The rows of days and friends are built once, when the
 * children are made.
 */
#include "fendle/view/panels/DailyBonusPanel.h"

#include <algorithm>
#include <cmath>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/SoundsManager.h"
#include "core/managers/TextStyle.h"
#include "core/ui/Group.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/ArrayUtil.h"
#include "core/utils/MathUtil.h"
#include "engine/base/Numbers.h"
#include "engine/motion/Tween.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/SlotsEvent.h"
#include "fendle/model/DailyBonusModel.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/FriendPhoto.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/panels/DealsPanel.h"

namespace fendle {
namespace {

using engine::Value;

// Places today in the fourth box or later once enough days have passed, as firstDayShown subtracts
// this from the day count.
constexpr int DAYS_BEFORE_TODAY = 4;
constexpr int LAST_FIRST_DAY = 2;
// Friends shown when there are more than the row can hold; the box left over carries the count of
// the others.
constexpr int SHOWN_FRIENDS = 4;
constexpr double ROUND_ANGLE = 360;
/// How far the flight bows out, as a share of its length.
constexpr double BEND = 0.3;

bool prizesInCash() {
    return DailyBonusModel::PRIZES_CURRENCY == UserModel::CASH_CURRENCY;
}

std::string_view prizeTexture() {
    return prizesInCash() ? "bars/cash" : "panels/coin";
}

// A missing or non-numeric layout entry gives the fallback, which lets a layout leave out optional
// numbers such as the friends' gap and fit.
double layoutNumber(const std::string& path, double fallback = 0) {
    const Value value = core::LayoutManager::ask(path);
    return value.isNumber() ? value.asNumber() : fallback;
}

/// The object's position in the coordinates of another.
engine::Point placeIn(const engine::DisplayObject& object, const engine::DisplayObject& space) {
    // An object's x and y are measured in its parent, so the conversion starts from the parent and
    // not from the object itself.
    return core::AlignUtil::localToLocal(object.parent(), &space, {object.x(), object.y()});
}

core::Button::Effect desaturated() {
    return core::Button::Effect{.saturation = -1};
}

} // namespace

// The result is the number of days skipped, so the first box shows the day after it. Up to 4 days
// in a row give 0 and boxes 1 to 5; 5 days give 1 and boxes 2 to 6; from 6 days on the result
// stays 2 and the boxes show 3 to 7.
int DailyBonusPanel::firstDayShown(int returnDays) {
    return std::clamp(returnDays - DAYS_BEFORE_TODAY, 0, LAST_FIRST_DAY);
}

DailyBonusPanel::DailyBonusPanel() {
    lockBackground = true;
    centerOnScreen = true;
}

void DailyBonusPanel::createChildren() {
    // The branch comes first, because the make methods below build their layout paths from it.
    _branch = PanelParts::branch("DailyBonusPanel");
    _shownAutomatically = initObj["shownAutomatically"].asBool();
    PanelParts::image(*this, "panels/panelBackWithSideBar", _branch + ".support");
    PanelParts::image(*this, "panels/panelHeader", _branch + ".header");
    PanelParts::text(*this, _branch + ".txtTitle", PanelParts::lang("panel_dailyBonus_title"));
    _closeButton =
        PanelParts::closeButton(*this, _branch + ".closeButton", {this, [this] { close(); }});
    _payTable = engine::make<PayTable>();
    core::LayoutManager::apply(_payTable.get(), Value(_branch + ".payTable"));
    addChild(_payTable.get());
    _slots = engine::make<Slots>();
    core::LayoutManager::apply(_slots.get(), Value(_branch + ".slots"));
    addChild(_slots.get());
    listen(_slots.get(), SlotsEvent::SPIN_STARTED, [this] { onSpinStarted(); });
    listen(_slots.get(), SlotsEvent::SPIN_ENDED, [this] { onSpinEnded(); });
    makeCounters();
    makeDays();
    makeFriends();
    makeButtons();
    Panel::createChildren();
    // The mascot comes once the panel has begun to open, so that it leans out over the edge.
    auto decor = PanelParts::image(*this, "panels/gingermanDecor", _branch + ".decor1");
    decor->setTouchable(false);
}

// Each counter drives a text field made just before it, so the fields have to exist first. They
// show a dash until a spin gives them a number.
void DailyBonusPanel::makeCounters() {
    PanelParts::image(*this, "panels/totalBonusSupport", _branch + ".totalBonusSupport");
    PanelParts::text(*this, _branch + ".lblTotalBonus",
                     PanelParts::lang("panel_dailyBonus_totalBonus"));
    _totalCoin = currencyPicture("totalBonus");
    _txtTotalBonus = PanelParts::text(*this, _branch + ".txtTotalBonus", "-");
    PanelParts::text(*this, _branch + ".lblReturnBonus",
                     PanelParts::lang("panel_dailyBonus_returnBonus"));
    _returnCoin = currencyPicture("returnBonus");
    _txtReturnBonus = PanelParts::text(*this, _branch + ".txtReturnBonus", "-");
    PanelParts::text(*this, _branch + ".lblFriendsBonus",
                     PanelParts::lang("panel_dailyBonus_friendsBonus"));
    _friendsCoin = currencyPicture("friendsBonus");
    _txtFriendsBonus = PanelParts::text(*this, _branch + ".txtFriendsBonus", "-");
    _totalCounter = counter(_txtTotalBonus.get());
    // Only the total has a counting sound, since it counts at the same time as the other two.
    _totalCounter->setSound("coinsCount", &Context::soundsManager());
    _returnCounter = counter(_txtReturnBonus.get());
    _friendsCounter = counter(_txtFriendsBonus.get());
}

engine::Ref<engine::Image> DailyBonusPanel::currencyPicture(const std::string& stem) {
    // The layout has a separate entry for each currency: the stem "totalBonus" leads to
    // "totalBonusCash" or "totalBonusCoin".
    return PanelParts::image(*this, prizeTexture(),
                             _branch + "." + stem + (prizesInCash() ? "Cash" : "Coin"));
}

engine::Ref<core::TweenedTextField> DailyBonusPanel::counter(engine::TextField* field) {
    return engine::make<core::TweenedTextField>(
        field, core::TweenedTextField::VARIABLE_DELAY, COUNT_TIME_PER_UNIT, nullptr,
        [] { Context::soundsManager().playSound("coinsStop"); });
}

void DailyBonusPanel::makeDays() {
    const std::string path = _branch + ".daysGroup";
    auto group = engine::make<core::Group>(core::Group::HORIZONTAL_LAYOUT);
    core::LayoutManager::apply(group.get(), Value(path));
    const int returnDays = Context::dailyBonusModel().returnDays();
    const int startDay = firstDayShown(returnDays);
    for (int box = 0; box < RETURN_DAYS_SLOTS; ++box) {
        // Boxes count from 0 and days from 1: with 5 days in a row the first box is day 2, and the
        // fourth, day 5, gets the active picture.
        const int day = startDay + box + 1;
        auto item = engine::make<engine::Sprite>();
        const bool today = day == returnDays;
        item->addChild(engine::make<engine::Image>(
                           Context::assetsManager().getTexture(today ? "panels/dayBonusItemActive"
                                                                     : "panels/dayBonusItem"))
                           .get());
        auto label =
            PanelParts::text(*item, _branch + ".txtDay", PanelParts::lang("panel_dailyBonus_day"));
        auto number = PanelParts::text(*item, _branch + ".txtDayNo", std::to_string(day));
        // The layout places these texts in the panel's coordinates, while they live inside a box.
        // Taking off the group's position gives one offset that serves every box.
        for (engine::TextField* text : {label.get(), number.get()}) {
            text->setPosition(text->x() - group->x(), text->y() - group->y());
        }
        group->addChild(item.get());
    }
    // The boxes are spread out only after the last one is in; until then they have no places of
    // their own.
    group->layOut();
    addChild(group.get());
    _daysGroup = group;
}

void DailyBonusPanel::makeFriends() {
    _txtOtherFriends = PanelParts::text(*this, _branch + ".txtOtherFriends", "");
    _txtOtherFriends->setVisible(false);
    const std::string path = _branch + ".friendsGroup";
    auto group =
        engine::make<core::Group>(core::Group::HORIZONTAL_LAYOUT, layoutNumber(path + ".gap"));
    core::LayoutManager::apply(group.get(), Value(path));
    std::vector<FriendVO> friends = Context::friendsModel().gameFriends();
    // Shuffles the panel's own copy from the end, swapping each place with one at or before it, so
    // a different handful of friends can appear each time. A list of none or one skips the loop.
    for (std::size_t index = friends.size(); index > 1; --index) {
        const auto other =
            static_cast<std::size_t>(core::MathUtil::randomInt(0, static_cast<int>(index) - 1));
        std::swap(friends[index - 1], friends[other]);
    }
    // Five friends fill the row exactly. With 12, four are shown and the text counts the other 8;
    // that number has to be taken before the list is cut.
    const bool more = friends.size() > static_cast<std::size_t>(FRIENDS_SLOTS);
    if (more) {
        _txtOtherFriends->setText(PanelParts::lang(
            "panel_dailyBonus_otherFriends", static_cast<int>(friends.size()) - SHOWN_FRIENDS));
        _txtOtherFriends->setVisible(true);
        friends.resize(SHOWN_FRIENDS);
    }
    const double factor = layoutNumber(path + ".fit", 1);
    const engine::Point offset =
        core::LayoutManager::askPoint(Value(path + ".offsets")).value_or(engine::Point{});
    core::AssetsManager& assets = Context::assetsManager();
    for (const FriendVO& friendVO : friends) {
        auto box = engine::make<engine::Sprite>();
        auto support = engine::make<engine::Image>(assets.getTexture("panels/friendBonusItem"));
        box->addChild(support.get());
        FriendPhoto::add(
            *box,
            [&](engine::Image& photo) {
                core::AlignUtil::fit(support, &photo, true, factor, false, offset);
            },
            Context::isFBConnected() ? friendVO.photoPath : std::string());
        group->addChild(box.get());
    }
    if (more) {
        // The fifth box stays without a photo and serves as the backing for the count of the other
        // friends.
        group->addChild(
            engine::make<engine::Image>(assets.getTexture("panels/friendBonusItem")).get());
    }
    group->layOut();
    addChild(group.get());
    // The text was put on the panel before the group, so it is added again to lie above the blank
    // box.
    if (more) {
        addChild(_txtOtherFriends.get());
    }
    _friendsGroup = group;
}

void DailyBonusPanel::makeButtons() {
    _shareButton = PanelParts::button(*this, "panels/shareButton", _branch + ".shareButton",
                                      PanelParts::lang("button_shareAndGo"),
                                      {this, [this] {
                                           // Disabled at once, so that a second press during
                                           // closing does nothing.
                                           _shareButton->setIsEnabled(false);
                                           close();
                                       }});
    for (core::Button* button : {_shareButton.get(), _closeButton.get()}) {
        button->setEffect(core::Button::DISABLED_STATE, desaturated());
    }
    // Sharing opens up only after a spin has paid out, whereas the close button works before the
    // first spin too.
    _shareButton->setIsEnabled(false);
}

void DailyBonusPanel::setButtonsEnabled(bool enabled) {
    _closeButton->setIsEnabled(enabled);
    _shareButton->setIsEnabled(enabled);
}

// Both ways out are shut until completeBonuses, so the player cannot leave through them with a
// bonus not yet credited. The counters are cleared because a further spin may follow in the same
// panel.
void DailyBonusPanel::onSpinStarted() {
    setButtonsEnabled(false);
    for (core::TweenedTextField* count :
         {_totalCounter.get(), _returnCounter.get(), _friendsCounter.get()}) {
        count->clear();
    }
}

// Starts the chain of three waits of BONUS_STEP_TIME each, so the buttons come back three seconds
// after the reels stop. The coins fly from whatever the pay table highlights for the prize.
void DailyBonusPanel::onSpinEnded() {
    const int prize = Context::dailyBonusModel().spinBonus();
    _totalCounter->setText(prize);
    flyPrize(_payTable->highlight(prize), _totalCoin.get(), prize);
    engine::Tween::delayedCall(this, BONUS_STEP_TIME, [this] { awardReturnBonus(); });
}

void DailyBonusPanel::awardReturnBonus() {
    const DailyBonusModel& model = Context::dailyBonusModel();
    _returnCounter->setText(model.returnBonus());
    // The total is set to the sum so far and not to the step's share: with a prize of 50, a return
    // bonus of 20 and a friends bonus of 5 it goes to 50, 70 and 75.
    _totalCounter->setText(model.spinBonus() + model.returnBonus());
    flyPrize(_returnCoin.get(), _totalCoin.get(), model.returnBonus());
    engine::Tween::delayedCall(this, BONUS_STEP_TIME, [this] { awardFriendsBonus(); });
}

void DailyBonusPanel::awardFriendsBonus() {
    const DailyBonusModel& model = Context::dailyBonusModel();
    _friendsCounter->setText(model.friendsBonus());
    _totalCounter->setText(model.spinBonus() + model.returnBonus() + model.friendsBonus());
    flyPrize(_friendsCoin.get(), _totalCoin.get(), model.friendsBonus());
    engine::Tween::delayedCall(this, BONUS_STEP_TIME, [this] { completeBonuses(); });
}

// The only place where a spin's sum reaches the player's shown account. It has to run once per
// spin, since a second run would add the same amounts again.
void DailyBonusPanel::completeBonuses() {
    setButtonsEnabled(true);
    _slots->enableSpinAgain();
    const DailyBonusModel& model = Context::dailyBonusModel();
    // The server booked these amounts with the spin; the account only hears of them here.
    Context::userModel().alterCurrency(
        model.spinBonus() + model.returnBonus() + model.friendsBonus(),
        DailyBonusModel::PRIZES_CURRENCY);
}

void DailyBonusPanel::flyPrize(engine::DisplayObject* source, engine::DisplayObject* target,
                               int number) {
    // A bonus of 3 sends three coins and one of 250 sends ten. A zero bonus or a missing end of
    // the flight sends none, while the counters still show the amount.
    const int coins = std::min(number, MAX_FLYING_COINS);
    if (source == nullptr || target == nullptr || coins <= 0) {
        return;
    }
    const engine::Point start = placeIn(*source, *this);
    // The target's own x and y are used as they are, which holds only for a direct child of the
    // panel, as the total's coin is.
    const engine::Point end{target->x(), target->y()};
    const double distance = std::hypot(end.x - start.x, end.y - start.y);
    // One random direction is drawn for the whole flight, so its coins follow each other along the
    // same arc. From (0, 0) to (100, 0) the control point lies 30 away from the middle (50, 0), on
    // any side.
    const double angle = core::MathUtil::randomInt(0, static_cast<int>(ROUND_ANGLE));
    const engine::Point bend = core::MathUtil::toCartesian({distance * BEND, angle});
    const engine::Point control{(start.x + end.x) / 2 + bend.x, (start.y + end.y) / 2 + bend.y};
    for (int coin = 0; coin < coins; ++coin) {
        auto piece =
            engine::make<engine::Image>(Context::assetsManager().getTexture(prizeTexture()));
        piece->setScale(source->scaleX());
        piece->setRotation(source->rotation());
        piece->setPosition(start.x, start.y);
        addChild(piece.get());
        // The display list keeps the coin alive after the loop's reference is gone, so the landing
        // callback needs no more than a plain pointer, and it takes the coin off the panel.
        engine::Image* flying = piece.get();
        // Each coin leaves 0.03 s after the one before: the tenth starts at 0.27 s and lands at
        // 0.57 s, before the next bonus step begins at 1 s.
        core::AlignUtil::flyPath(flying, end, target->scaleX(),
                                 [flying] { flying->removeFromParent(true); }, COIN_FLIGHT_TIME,
                                 coin * COIN_FLIGHT_STEP, {control});
    }
}

void DailyBonusPanel::onClose() {
    setButtonsEnabled(false);
    Context::dispatcher()->dispatch(SlotsEvent::DAILY_BONUS_CLOSED, {});
    // The deal follows only a panel that opened by itself, and only if no deals panel has done so
    // in this run; DealsPanel sets that mark when it receives the parameter passed here.
    if (SetupMap::DEAL_ALLOWED && SetupMap::SHOW_DEAL_POPUP && _shownAutomatically &&
        !DealsPanel::shownAutomatically) {
        Context::dispatcher()->dispatch(OpenPanelEvent::DEALS_PANEL,
                                        {.initObj = Value::object({{"shownAutomatically", true}})});
    }
}

void DailyBonusPanel::onDispose() {
    // The counters write into text fields of this panel, so they are stopped before the base class
    // takes the panel down. They are null if the children were never made.
    for (const auto& count : {_totalCounter, _returnCounter, _friendsCounter}) {
        if (count) {
            count->dispose();
        }
    }
    Panel::onDispose();
}

} // namespace fendle
