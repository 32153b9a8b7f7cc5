/*
 * Draws the cash balance over its bar and draws it again through the callback that setupListeners
 * hands to StatusBarParts::followAccount. The add button opens the currency panel with the cash
 * currency as its parameter.
 */
#include "fendle/view/bars/CashBar.h"

#include <string>

#include "fendle/Context.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/bars/StatusBarParts.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {

void CashBar::onCreate() {
    Sprite::onCreate();
    _cashBar = PanelParts::image(*this, "bars/cashBar", "CashBar.cashBar");
    _cashSymbol = PanelParts::image(*this, "bars/cash", "CashBar.cashSymbol");
    _txtCash = PanelParts::text(*this, "CashBar.txtCash", "0");
    _addCashButton = StatusBarParts::addButton(*this, "CashBar.addCashButton", [] {
        StatusBarParts::openShop(OpenPanelEvent::ADD_CURRENCY_PANEL,
                                 engine::Value(std::string(UserModel::CASH_CURRENCY)), true);
    });
    StatusBarParts::toolTip(_addCashButton.get(), PanelParts::lang("tooltip_addCash"));
    setupListeners();
    // The field starts with a placeholder "0", so the balance is drawn once here without waiting
    // for an account event.
    showCash();
}

void CashBar::setupListeners(bool add) {
    StatusBarParts::followAccount(*this, add, [this] { showCash(); });
}

void CashBar::showCash() {
    const int cash = Context::userModel().cash();
    // Zero is not a debt: 0 keeps CASH_COLOR, while -5 is written with its sign in DEBT_COLOR.
    _txtCash->setText(std::to_string(cash));
    _txtCash->setColor(cash >= 0 ? CASH_COLOR : DEBT_COLOR);
}

void CashBar::onDispose() {
    StatusBarParts::takeDown(*this);
    _cashBar = nullptr;
    _cashSymbol = nullptr;
    _txtCash = nullptr;
    _addCashButton = nullptr;
    Sprite::onDispose();
}

} // namespace fendle
