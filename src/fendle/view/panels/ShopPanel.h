#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ui/Button.h"
#include "core/ui/Group.h"
#include "core/ui/Panel.h"
#include "fendle/events/ProductEvent.h"
#include "fendle/model/vos/ProductVO.h"
#include "fendle/view/components/ShopItem.h"
#include "fendle/view/components/ShopPurchase.h"

namespace fendle {

/// What the coin and lives shops share: the card with its title, one row a product, and the road
/// of a purchase.
///
/// A row's buy button asks for its product, and the purchase goes its road (`ShopPurchase`): a
/// booked one the shop credits once and closes. While it is open a running level is paused.
class ShopPanel : public core::Panel {
public:
    const std::vector<engine::Ref<ShopItem>>& items() const { return _items; }
    core::Button* closeButtonView() const { return _closeButton.get(); }
    /// A purchase has been asked for and its outcome has not come.
    bool isWaiting() const { return _purchase.isWaiting(); }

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
    /// The decoration at "decor1" and, on the web, the glorp hanging upside down from "decor2";
    /// neither takes touches.
    void addDecorations(std::string_view decoration, std::string_view glorp);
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
    void onProductsLoaded();

    std::string _branch;
    engine::Ref<core::Button> _closeButton;
    engine::Ref<core::Group> _packages;
    std::vector<engine::Ref<ShopItem>> _items;
    ShopPurchase _purchase;
};

} // namespace fendle
