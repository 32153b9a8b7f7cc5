/*
 * Builds the alerts that interrupt a running level and carries out what their buttons decide. Most
 * of them are nothing but a Look handed to the shared base, whose createChildren turns that record
 * into art, texts and buttons placed by layout paths. A rescue spends the booster first and only
 * then closes, with the resume of the level attached to the closing; an ending closes and ends the
 * level in the same press. ExitGameAlert takes no Look and builds a similar card itself, with a
 * resume and an exit button.
 */
#include "fendle/view/alerts/InLevelAlert.h"

#include <utility>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "engine/scene/Image.h"
#include "fendle/Context.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/bars/CoinsBar.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::Value;

// Both names are shared by the in-level alerts and the exit alert, so a change here shows on every
// card in these alerts.
constexpr std::string_view BACK = "panels/alertBack";
constexpr std::string_view DECOR = "panels/exitGameDecor";

// The callback is bound to the game model and not to the alert, because it is meant to run when
// the alert that passed it to close has gone.
engine::Callback<> resumeGame() {
    GameModel& game = Context::gameModel();
    return {&game, [&game] { game.resumeGame(); }};
}

} // namespace

InLevelAlert::InLevelAlert(Look look) : _look(look) {
    lockBackground = true;
    centerOnScreen = true;
}

// The member "icon" becomes the branch followed by ".icon". The branch is empty until
// createChildren sets it, so a path asked for earlier would begin with a bare dot.
std::string InLevelAlert::path(std::string_view member) const {
    return _branch + "." + std::string(member);
}

engine::Ref<core::Button> InLevelAlert::makeButton(std::string_view skin, std::string_view member,
                                                   std::string_view label,
                                                   core::Button::Action action) {
    // An empty label gives a button without text instead of a lookup of an empty key; three of the
    // end buttons rely on this.
    return PanelParts::button(*this, skin, path(member),
                              label.empty() ? std::string() : PanelParts::lang(label),
                              std::move(action));
}

void InLevelAlert::createChildren() {
    // This has to come first, since each path below is built from the branch.
    _branch = PanelParts::branch(_look.className);
    support = PanelParts::image(*this, BACK, path("support"));
    header = PanelParts::image(*this, DECOR, path("header"));
    if (_look.highlighter) {
        PanelParts::image(*this, "panels/highlighter", path("highlighter"));
    }
    message = PanelParts::lang(_look.message);
    messageStyle = core::LayoutManager::askStyle(Value(path("messageStyle")));
    // The alert for no possible moves names no icon, so neither a texture nor a place is asked
    // for.
    if (!_look.icon.empty()) {
        icon = Context::assetsManager().getTexture(_look.icon);
        iconPosition = core::LayoutManager::askPoint(Value(path("icon")));
    }
    // Without a rescue the rescue button stays null, and so does what rescueButton returns.
    if (_look.rescue) {
        makeRescue(*_look.rescue);
    }
    _endButton =
        makeButton(_look.endSkin, "endGameButton", _look.endLabel, {this, [this] { onEnd(); }});
    if (_look.coinsBar && Context::isMobile()) {
        auto coins = engine::make<CoinsBar>();
        core::LayoutManager::position(coins.get(), Value(path("coinsBar")));
        addChild(coins);
    }
    // The base comes last, when the support, header, message and icon fields have been filled in.
    Alert::createChildren();
}

void InLevelAlert::makeRescue(const Rescue& rescue) {
    // The action holds its own copy of the rescue, so a press does not depend on the reference
    // passed in here.
    _rescueButton = makeButton("panels/playOnButton", rescue.member, rescue.label,
                               {this, [this, rescue] { onRescue(rescue); }});
    // The price is placed relative to the button, so the button must exist and have its position
    // by now.
    showPrice(rescue);
}

void InLevelAlert::showPrice(const Rescue& rescue) {
    const HelperVO* helper = Context::helpersModel().getHelper(rescue.helper);
    // The cash symbol needs both conditions: the booster is the extra moves one and cash is the
    // currency of the locks. Any other rescue shows a coin.
    const bool cash =
        rescue.helper == HelpersModel::EXTRA_MOVES && UserModel::LOCKS_CURRENCY == "cash";
    auto symbol = PanelParts::image(*this, cash ? "bars/cash" : "panels/coin",
                                    path(cash ? "cashSymbol" : "coinSymbol"));
    // A booster that the model does not know is shown with a cost of 0.
    auto price =
        PanelParts::text(*this, path("txtCost"), std::to_string(helper ? helper->cost : 0));
    // Both are laid out on the alert and ride on the button, so that they sink as it is pressed.
    for (engine::DisplayObject* part : {static_cast<engine::DisplayObject*>(symbol.get()),
                                        static_cast<engine::DisplayObject*>(price.get())}) {
        // Turns alert coordinates into button coordinates: a price laid out at x 130 with the
        // button at x 100 gets x 30.
        part->setPosition(part->x() - _rescueButton->x(), part->y() - _rescueButton->y());
        _rescueButton->container()->addChild(part);
    }
}

void InLevelAlert::onRescue(const Rescue& rescue) {
    // When the booster cannot be used nothing changes: the alert stays open and the button can be
    // pressed again.
    if (!Context::helpersModel().useHelper(rescue.helper)) {
        return;
    }
    // Disabled before closing, so that a second press during the slide cannot spend another
    // booster.
    _rescueButton->setIsEnabled(false);
    // The resume waits for the alert to be gone, while the event below is sent within this press.
    close(resumeGame());
    Context::dispatcher()->dispatch(rescue.event, GameEvent{});
}

void InLevelAlert::onEnd() {
    _endButton->setIsEnabled(false);
    // No resume is passed here, because the level is ended and not continued.
    close();
    Context::gameModel().endGame(_look.ending);
}

// Rescue is filled by position: booster, label key, layout member, event. The first three have the
// same type, so swapping them would still compile.
OutOfMovesAlert::OutOfMovesAlert()
    : InLevelAlert({.className = "OutOfMovesAlert",
                    .icon = "icons/addMoves",
                    .message = "alert_outOfMoves_body",
                    .rescue = Rescue{HelpersModel::EXTRA_MOVES, "button_buyMoves", "buyMovesButton",
                                     GameEvent::END_PENDING},
                    .ending = GameModel::END_MOVESOUT,
                    .highlighter = true,
                    .coinsBar = true}) {}

// Highlighter and coins bar keep their default of false, and the rescue asks for a check of the
// ending and a reshuffle.
MovesBlowAlert::MovesBlowAlert()
    : InLevelAlert({.className = "MovesBlowAlert",
                    .icon = "icons/movesBomb",
                    .message = "alert_movesBlow_body",
                    .rescue = Rescue{HelpersModel::NEUTRALIZE_BOMB, "button_neutralize",
                                     "neutralizeButton", GameEvent::CHECK_ENDING_AND_RESHUFFLE},
                    .ending = GameModel::END_BLOW}) {}

GingerbreadAlert::GingerbreadAlert()
    : InLevelAlert({.className = "GingerbreadAlert",
                    .icon = "icons/gingerbread",
                    .message = "alert_gingerbread_body",
                    .rescue = Rescue{HelpersModel::NEUTRALIZE_GINGERBREAD, "button_neutralize",
                                     "neutralizeButton", GameEvent::CHECK_ENDING_AND_RESHUFFLE},
                    .ending = GameModel::END_GINGERBREAD}) {}

// With no rescue the end button is the only one, so it gets its own skin and a label in place of
// the plain close button.
NoPossibleMovesAlert::NoPossibleMovesAlert()
    : InLevelAlert({.className = "NoPossibleMovesAlert",
                    .message = "alert_noPossibleMoves_body",
                    .ending = GameModel::END_NOMOVES,
                    .endSkin = "panels/cancelButton",
                    .endLabel = "button_endGame"}) {}

ExitGameAlert::ExitGameAlert() {
    lockBackground = true;
    centerOnScreen = true;
}

void ExitGameAlert::createChildren() {
    const std::string branch = PanelParts::branch("ExitGameAlert");
    support = PanelParts::image(*this, BACK, branch + ".support");
    // The decoration takes no touches, so it cannot swallow a press meant for something it
    // overlaps.
    PanelParts::image(*this, DECOR, branch + ".decor1")->setTouchable(false);
    title = PanelParts::lang("alert_exit_title");
    titleStyle = core::LayoutManager::askStyle(Value(branch + ".titleStyle"));
    message = PanelParts::lang("alert_exit_body");
    messageStyle = core::LayoutManager::askStyle(Value(branch + ".messageStyle"));
    // Resuming changes nothing in the level itself; the game model is told to go on through the
    // closing callback.
    _resumeButton = PanelParts::button(*this, "panels/resumeButton", branch + ".resumeButton",
                                       PanelParts::lang("button_return"),
                                       {this, [this] { close(resumeGame()); }});
    _exitButton = PanelParts::button(*this, "panels/endGameButton", branch + ".exitButton",
                                     PanelParts::lang("button_exit"),
                                     {this, [this] {
                                          // The button goes off first, so a second press cannot
                                          // end the level twice.
                                          _exitButton->setIsEnabled(false);
                                          close();
                                          Context::gameModel().endGame(GameModel::END_EXIT);
                                      }});
    Alert::createChildren();
}

} // namespace fendle
