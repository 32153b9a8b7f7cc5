/*
 * Runs a three-reel slot machine and draws the pay table that goes with it. A tap on the spin
 * button checks the connection and the balance, then asks `DailyBonusModel` for a draw; the prize
 * the model holds afterwards is looked up in `PAY_TABLE`, and the symbols of that row go to the
 * reels. A reel moves from `spin` to `runEffect` to `land` as each tween completes, and the last
 * reel carries the callback that raises `SPIN_ENDED`. The button stays off after a spin until
 * `enableSpinAgain` is called, and a failed draw closes the panel around the machine.
 */
#include "fendle/view/panels/Slots.h"

#include <utility>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/SoundsManager.h"
#include "core/ui/Panel.h"
#include "core/utils/AlignUtil.h"
#include "engine/base/Numbers.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Tweener.h"
#include "fendle/Context.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/SlotsEvent.h"
#include "fendle/model/DailyBonusModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/alerts/ServerErrorAlert.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::DisplayObject;
using engine::Value;

constexpr std::string_view SPIN_SOUND = "slotSpin";
constexpr double FADE_TIME = 0.3;
/// The spin effect's frame leaves the reel's top edge uncovered.
constexpr double EFFECT_TOP_MARGIN = 2;

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

std::string symbolTexture(int symbol) {
    return "slots/symbol" + std::to_string(symbol);
}

// An entry that is not a number counts as 0: a group then gets no gap, and `PayTableItem` leaves
// its symbols at their own size.
double layoutNumber(const std::string& path) {
    const Value value = core::LayoutManager::ask(path);
    return value.isNumber() ? value.asNumber() : 0;
}

void serverError(std::string_view error) {
    ServerErrorAlert::open(ServerErrorAlert::SIMPLE_ERROR, error);
}

// Any currency other than `CASH_CURRENCY` is read as coins.
int balanceOf(std::string_view currency) {
    const UserModel& user = Context::userModel();
    return currency == UserModel::CASH_CURRENCY ? user.cash() : user.coins();
}

bool prizesInCash() {
    return DailyBonusModel::PRIZES_CURRENCY == UserModel::CASH_CURRENCY;
}

} // namespace

// The reel.

void SlotsReel::onCreate() {
    Sprite::onCreate();
    _support = engine::make<engine::Image>(texture("slots/reelSupport"));
    addChild(_support.get());
    _symbol = engine::make<engine::Image>(texture(symbolTexture(_shownSymbol)));
    addChild(_symbol.get());
    showSymbol(_shownSymbol);
    _effectFrame = engine::make<engine::Sprite>();
    // The strip moves inside a clipped frame, so only the part over the reel is seen. The frame is
    // added last and so lies above the symbol.
    _effectFrame->setClipRect(engine::Rectangle{0, EFFECT_TOP_MARGIN, _support->width(),
                                                _support->height() - EFFECT_TOP_MARGIN});
    _effect = engine::make<engine::Image>(texture("slots/spinEffect"));
    _effect->setVisible(false);
    _effectFrame->addChild(_effect.get());
    addChild(_effectFrame.get());
}

// Needs `_support` and `_symbol` in place. The scale returns to 1 before the size is read again,
// so the fit of the previous symbol does not carry over into the new one. The fit also sets the
// resting place that `land` reads back.
void SlotsReel::showSymbol(int symbol) {
    _shownSymbol = symbol;
    _symbol->setTexture(texture(symbolTexture(symbol)));
    _symbol->setScale(1);
    _symbol->readjustSize();
    core::AlignUtil::fit(_support, _symbol.get(), true, SYMBOL_FIT);
}

// Only the old symbol's drop is started here; `symbol` is kept in `_result` until `land`. By the
// place from the left the reels leave after 0.5, 0.8 and 1.1 seconds, and `spinning()` is already
// true during that wait.
void SlotsReel::spin(int symbol, std::function<void()> onStopped) {
    _result = symbol;
    _onStopped = std::move(onStopped);
    _spinning = true;
    engine::Tween::to(_symbol.get(), DROP_TIME)
        ->property(&DisplayObject::y, &DisplayObject::setY, _support->height() - _symbol->height())
        .ease(engine::Ease::BackIn)
        .delay(START_DELAY + DELAY_STEP * _index)
        .onComplete([this] { runEffect(); });
}

void SlotsReel::runEffect() {
    _symbol->setVisible(false);
    // Puts the foot of the strip at the foot of the reel. A strip of 300 on a reel of 100 starts
    // at -200, and the tween to 0 slides it downwards.
    const double bottom = _support->height() - _effect->height();
    _effect->setPosition(engine::roundHalfUp((_support->width() - _effect->width()) / 2), bottom);
    _effect->setVisible(true);
    core::SoundsManager& sounds = Context::soundsManager();
    sounds.playSound("slotStart");
    _spinVoice = sounds.playSound(SPIN_SOUND, 0, 0, SPIN_SOUND_LOOPS);
    engine::Tween::to(_effect.get(), PASS_TIME)
        ->property(&DisplayObject::y, &DisplayObject::setY, 0)
        .repeat(PASSES - 1 + PASSES_STEP * _index)
        .onComplete([this] { land(); });
}

void SlotsReel::land() {
    _effect->setVisible(false);
    showSymbol(_result);
    // `showSymbol` has just placed the symbol at rest; that place is kept as the tween's goal
    // before the symbol is lifted out of sight above the reel.
    const double place = _symbol->y();
    _symbol->setY(-_symbol->height());
    _symbol->setVisible(true);
    engine::Tween::to(_symbol.get(), LAND_TIME)
        ->property(&DisplayObject::y, &DisplayObject::setY, place)
        .ease(engine::Ease::BackOut);
    // The reel counts as stopped when the symbol starts to fall in, so the callback runs
    // `LAND_TIME` before the symbol is at rest.
    _spinning = false;
    stopSpinSound();
    Context::soundsManager().playSound("slotStop");
    // The callback is moved out and the member emptied before the call, so a callback that spins
    // this reel again can store a new one without losing it. Setting null is needed because a
    // moved-from `std::function` has no specified content.
    if (auto stopped = std::move(_onStopped)) {
        _onStopped = nullptr;
        stopped();
    }
}

void SlotsReel::abandon() {
    if (!_spinning) {
        return;
    }
    _spinning = false;
    stopSpinSound();
}

// The id is set to 0 as the voice is stopped, which keeps `spinVoice()` at 0 for a reel that
// stands still.
void SlotsReel::stopSpinSound() {
    Context::soundsManager().stopVoice(std::exchange(_spinVoice, 0));
}

// The machine.

void Slots::onCreate() {
    Sprite::onCreate();
    _branch = PanelParts::branch("Slots");
    PanelParts::image(*this, "slots/slotsSupport", _branch + ".support");
    const std::string groupPath = _branch + ".reelsGroup";
    auto group =
        engine::make<core::Group>(core::Group::HORIZONTAL_LAYOUT, layoutNumber(groupPath + ".gap"));
    core::LayoutManager::apply(group.get(), Value(groupPath));
    for (int index = 0; index < REELS_NO; ++index) {
        auto reel = engine::make<SlotsReel>(index);
        group->addChild(reel.get());
        _reels.push_back(reel);
    }
    // Laid out once all the reels are in, since their places follow from their sizes and the gap.
    group->layOut();
    addChild(group.get());
    _spinButton =
        PanelParts::button(*this, "panels/spinButton", _branch + ".spinButton",
                           PanelParts::lang("button_freeSpin"), {this, [this] { onSpin(); }});
    enableSpinAgain();
}

void Slots::enableSpinAgain() {
    // The fade begun by `onSpin` may still be running; left alone, it would go on pulling the
    // alpha back to 0 after the next line.
    engine::Tweener::current().stopTweensOf(_spinButton.get());
    _spinButton->setAlpha(1);
    core::LayoutManager::apply(_spinButton.get(), Value(_branch + ".spinButton"));
    _spinButton->setIsEnabled(true);
    const DailyBonusModel& model = Context::dailyBonusModel();
    _spinButton->setLabel(
        PanelParts::lang(model.freeSpin() ? "button_freeSpin" : "button_paidSpin"));
    // With no free spin and a cost of 0 there is nothing to offer, so the button goes. A cost
    // other than 0 keeps it in view even when the balance is too low; `onSpin` deals with that at
    // the tap.
    _spinButton->setVisible(model.freeSpin() || DailyBonusModel::SPIN_COST != 0);
}

Value Slots::getCombination(int prize) {
    for (const Value& row : DailyBonusModel::PAY_TABLE.items()) {
        if (row["prize"].asInt() == prize) {
            return row["combination"];
        }
    }
    return nullptr;
}

void Slots::onSpin() {
    if (!Context::isOnline()) {
        serverError("alert_serverError_offline");
        return;
    }
    DailyBonusModel& model = Context::dailyBonusModel();
    const std::string& currency = DailyBonusModel::SPIN_COST_CURRENCY;
    // A free spin skips the balance check, and a balance equal to the cost is enough.
    if (!model.freeSpin() && balanceOf(currency) < DailyBonusModel::SPIN_COST) {
        Context::dispatcher()->dispatch(OpenAlertEvent::NO_CURRENCY_ALERT,
                                        {.initObj = Value(currency)});
        return;
    }
    // Disabled before the request goes out, so a second tap cannot ask for another draw while this
    // one is pending.
    _spinButton->setIsEnabled(false);
    engine::Tween::to(_spinButton.get(), FADE_TIME)
        ->property(&DisplayObject::alpha, &DisplayObject::setAlpha, 0);
    model.spinSlots({this, [this](const Value& answer) { onSpinResult(answer); }},
                    {this, [this](const Value&) { onSpinError(); }});
    dispatch(SlotsEvent::SPIN_STARTED);
}

// The answer itself is not read: the prize comes from the model's `spinBonus()`, which must be up
// to date by the time this runs.
void Slots::onSpinResult(const Value&) {
    const Value combination = getCombination(Context::dailyBonusModel().spinBonus());
    // A prize without a row gives null, and a row shorter than the reels would be read past its
    // end below; both are treated as a failed draw.
    if (!combination.isList() || combination.size() < REELS_NO) {
        onSpinError();
        return;
    }
    for (int index = 0; index < REELS_NO; ++index) {
        const auto place = static_cast<std::size_t>(index);
        _reels[place]->spin(
            combination[place].asInt(),
            index == REELS_NO - 1 ? std::function<void()>([this] { onSpinComplete(); }) : nullptr);
    }
}

// Shows the alert, then climbs the parents to the nearest panel and closes that one only. Outside
// a panel the alert is all that happens.
void Slots::onSpinError() {
    serverError("alert_serverError_dailyBonus");
    for (DisplayObject* above = parent(); above != nullptr; above = above->parent()) {
        if (auto* panel = dynamic_cast<core::Panel*>(above)) {
            panel->close();
            return;
        }
    }
}

void Slots::onSpinComplete() {
    dispatch(SlotsEvent::SPIN_ENDED);
}

// A reel's looping sound does not end with its picture, so the reels still turning are silenced
// before the base class takes the machine down.
void Slots::onDispose() {
    for (const engine::Ref<SlotsReel>& reel : _reels) {
        reel->abandon();
    }
    Sprite::onDispose();
}

// The pay table.

void PayTableItem::onCreate() {
    Sprite::onCreate();
    const std::string branch = PanelParts::branch("PayTableItem");
    _support = PanelParts::image(*this, "panels/payTableItem", branch + ".support");
    PanelParts::text(*this, branch + ".txtPrize", std::to_string(prize()));
    _currencyIcon = prizesInCash() ? PanelParts::image(*this, "bars/cash", branch + ".cash")
                                   : PanelParts::image(*this, "panels/coin", branch + ".coin");
    const std::string groupPath = branch + ".symbolsGroup";
    auto group =
        engine::make<core::Group>(core::Group::HORIZONTAL_LAYOUT, layoutNumber(groupPath + ".gap"),
                                  core::AlignUtil::ALIGN_MIDDLE);
    core::LayoutManager::apply(group.get(), Value(groupPath));
    const double height = layoutNumber(groupPath + ".height");
    for (const Value& symbol : _row["combination"].items()) {
        auto picture = engine::make<engine::Image>(texture(symbolTexture(symbol.asInt())));
        // Brings the symbols to one height, keeping their proportions: a picture 80 high in a row
        // of 40 gets a scale of 0.5. The check on the picture's height avoids a division by 0.
        if (height > 0 && picture->height() > 0) {
            picture->setScale(height / picture->height());
        }
        group->addChild(picture.get());
    }
    group->layOut();
    addChild(group.get());
}

void PayTableItem::highlight() {
    _highlighted = true;
    _support->setTexture(texture("panels/payTableHighlight"));
}

void PayTable::onCreate() {
    Sprite::onCreate();
    const std::string path = PanelParts::branch("PayTable") + ".itemsGroup";
    auto group =
        engine::make<core::Group>(core::Group::VERTICAL_LAYOUT, layoutNumber(path + ".gap"));
    core::LayoutManager::apply(group.get(), Value(path));
    for (const Value& row : DailyBonusModel::PAY_TABLE.items()) {
        auto item = engine::make<PayTableItem>(row);
        group->addChild(item.get());
        _items.push_back(item);
    }
    group->layOut();
    addChild(group.get());
}

// The picture returned still belongs to its row, so the caller must not keep it longer than the
// table.
engine::Image* PayTable::highlight(int prize) {
    for (const engine::Ref<PayTableItem>& item : _items) {
        if (item->prize() == prize) {
            item->highlight();
            return item->currencyIcon();
        }
    }
    return nullptr;
}

} // namespace fendle
