#pragma once

#include <string_view>

#include "core/ui/Alert.h"
#include "core/ui/Button.h"

namespace fendle {

/// What the two alerts that lead to a shop share: the card with its decoration, the icon, the
/// message, the button that opens the shop and the close button in the card's corner.
class ShopAlert : public core::Alert {
public:
    core::Button* addButton() const { return _addButton.get(); }
    core::Button* closeButtonView() const { return closeButton.get(); }

protected:
    struct Look {
        std::string_view className;
        std::string_view icon;
        std::string_view message;
        std::string_view addMember;
        std::string_view addLabel;
    };
    explicit ShopAlert(Look look);

    void createChildren() override;
    /// The add button was pressed: the alert is closing, and the shop is to be opened.
    virtual void openShop() = 0;
    /// The close button was pressed.
    virtual void onCancel() = 0;

private:
    void onAdd();

    Look _look;
    engine::Ref<core::Button> _addButton;
};

/// Tells the player that they lack currency and leads to the shop of the currency that its start
/// parameters name; its own words and icon speak of coins. A running level stays paused while
/// it is open.
class NoCurrencyAlert : public ShopAlert {
public:
    static constexpr std::string_view ID = "noCurrencyAlert";
    NoCurrencyAlert();

protected:
    void createChildren() override;
    void openShop() override;
    void onCancel() override;
    void onClose() override;
};

/// Tells the player that they have no life left and leads to the lives shop; closed, it offers
/// the promoted game when a lives promotion is held.
class NoLivesAlert : public ShopAlert {
public:
    static constexpr std::string_view ID = "noLivesAlert";
    NoLivesAlert();

protected:
    void openShop() override;
    void onCancel() override;
};

} // namespace fendle
