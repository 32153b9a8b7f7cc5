#pragma once

#include <string>
#include <string_view>

#include "core/ui/Button.h"
#include "core/ui/Panel.h"
#include "engine/base/Callback.h"

namespace fendle {

/// Sells one package of a booster for coins, when the player picks a booster of which they own
/// none. Its start parameters name the booster and carry its opener's callback by number.
///
/// The callback runs once, as the panel closes, whether or not the player bought: the opener
/// reads the stock to tell the two apart. Too few coins leave the panel open under the
/// no-currency alert, which the booster model opens.
class PurchasePanel : public core::Panel {
public:
    static constexpr std::string_view ID = "purchasePanel";

    PurchasePanel();

    const std::string& helper() const { return _helper; }
    core::Button* buyButton() const { return _buyButton.get(); }
    core::Button* closeButtonView() const { return _closeButton.get(); }

protected:
    void createChildren() override;
    void onClose() override;

private:
    void makeBooster(const std::string& branch);
    void makeBuyButton(const std::string& branch, int cost);
    void makeDecorations(const std::string& branch);
    void onBuy();

    std::string _helper;
    int _callbackId = 0;
    /// The opener's callback, when it was handed over as a function.
    engine::Callback<> _callback;
    engine::Ref<core::Button> _buyButton;
    engine::Ref<core::Button> _closeButton;
};

} // namespace fendle
