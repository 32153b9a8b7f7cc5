#pragma once

#include <string_view>

#include "core/ui/Alert.h"
#include "core/ui/Button.h"
#include "engine/base/Callback.h"

namespace fendle {

/// Asks the player to confirm a purchase, and runs its opener's callback, handed over by number
/// in the start parameters, when they do. A running level stays paused while it is open.
class ConfirmBuyAlert : public core::Alert {
public:
    static constexpr std::string_view ID = "confirmBuyAlert";

    ConfirmBuyAlert();

    core::Button* purchaseButton() const { return _purchaseButton.get(); }
    core::Button* cancelButton() const { return _cancelButton.get(); }

protected:
    void createChildren() override;
    void onClose() override;

private:
    void onPurchase();

    engine::Callback<> _callback;
    engine::Ref<core::Button> _purchaseButton;
    engine::Ref<core::Button> _cancelButton;
};

} // namespace fendle
