#pragma once

#include "core/ui/Button.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"

namespace fendle {

/// Shows the player's cash, red while it is below zero; its add button opens the cash shop.
class CashBar : public engine::Sprite {
public:
    static constexpr engine::Color CASH_COLOR = 0x40210A;
    static constexpr engine::Color DEBT_COLOR = 0xFF0000;

    void setupListeners(bool add = true);

    engine::TextField* txtCash() const { return _txtCash.get(); }
    core::Button* addCashButton() const { return _addCashButton.get(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void showCash();

    engine::Ref<engine::Image> _cashBar;
    engine::Ref<engine::Image> _cashSymbol;
    engine::Ref<engine::TextField> _txtCash;
    engine::Ref<core::Button> _addCashButton;
};

} // namespace fendle
