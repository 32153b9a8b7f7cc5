#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ui/Button.h"
#include "core/ui/Group.h"
#include "core/ui/Panel.h"
#include "engine/time/Timer.h"
#include "fendle/events/ProductEvent.h"
#include "fendle/model/vos/ProductVO.h"
#include "fendle/view/components/ShopItem.h"

namespace fendle {

/// What the coin and lives shops share: the card with its title, one row a product, and the road
/// of a purchase.
///
/// A row's buy button asks for its product; offline the shop says so and buys nothing, else it
/// hands the purchase to the products model and, until the outcome comes, keeps every button off.
/// The model announces a success only once the game server has booked what was bought: the shop
/// then credits it once and closes. A failure gives the buttons back and credits nothing. A
/// success that the shop did not ask for is not its own and changes nothing. While it is open a
/// running level is paused.
class ShopPanel : public core::Panel {
public:
    const std::vector<engine::Ref<ShopItem>>& items() const { return _items; }
    core::Button* closeButtonView() const { return _closeButton.get(); }
    /// A purchase has been asked for and its outcome has not come.
    bool isWaiting() const { return !_requested.empty(); }

    void init() override;

protected:
    struct Look {
        std::string_view className;
        std::string_view titleKey;
    };
    ShopPanel();

    /// Builds the card, the title, the close button and one row a product, as the layout of the
    /// class places them; `extraGap` widens the rows' gap.
    void buildShop(const Look& look, const std::vector<ProductVO>& products, double extraGap = 0);
    /// Puts the rows on the card, above what stands there already.
    void addRows();
    /// Opens the panel and pauses a running level.
    void finishBuilding();
    std::string path(std::string_view member) const;

    virtual engine::Ref<ShopItem> makeItem(int row, const ProductVO& product) = 0;
    /// The payment was booked for the product asked for; the shop credits it and closes.
    virtual void onPaid(const std::string& productId) = 0;
    /// Seconds after a buy request at which the close button comes back; 0 for never.
    virtual double paymentTimeout() const = 0;

    /// Resumes the level, then closes.
    virtual void closeShop();
    void setButtonsEnabled(bool enabled);

private:
    void setupListeners();
    void onBuyRequest(const ProductEvent& event);
    void onPaymentSuccess(const ProductEvent& event);
    void onPaymentFailed();
    void onProductsLoaded();

    std::string _branch;
    engine::Ref<core::Button> _closeButton;
    engine::Ref<core::Group> _packages;
    std::vector<engine::Ref<ShopItem>> _items;
    /// The product whose purchase is under way.
    std::string _requested;
    /// Its booking has been announced.
    bool _paid = false;
    engine::Timer _timeout{this};
};

} // namespace fendle
