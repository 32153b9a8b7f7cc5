#pragma once

#include <string_view>

#include "core/ui/Button.h"
#include "core/ui/Panel.h"
#include "fendle/model/vos/HelperVO.h"

namespace fendle {

/// Sells a permanent booster once for good, for its price in its own currency. Its start
/// parameters are the booster's record. Until the player's experience reaches the booster's
/// level the buy button stays locked.
class PermanentHelperPanel : public core::Panel {
public:
    static constexpr std::string_view ID = "permanentHelperPanel";

    PermanentHelperPanel();

    core::Button* buyButton() const { return _buyButton.get(); }

protected:
    void createChildren() override;
    void onDispose() override;

private:
    bool isUnlocked() const;
    void makeHelper(const std::string& branch);
    void makeBuyButton(const std::string& branch);
    void onBuy();

    HelperVO _helper;
    engine::Ref<core::Button> _buyButton;
};

} // namespace fendle
