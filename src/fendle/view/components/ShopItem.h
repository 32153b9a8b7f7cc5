#pragma once

#include <string>
#include <string_view>

#include "core/ui/Button.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "fendle/model/vos/ProductVO.h"
#include "fendle/view/components/ShopParts.h"

namespace fendle {

/// One row of a shop: its back, the package's numbered icon, an arrow, what it gives, its price
/// and a buy button, which raises "requestProductBuy" with the product's id.
///
/// A dimmed row (not `active`) can never be bought: `setBuyEnabled` gives the button back only
/// to a row that is fully shown.
class ShopItem : public engine::Sprite {
public:
    static constexpr double DIMMED_ALPHA = 0.6;

    const ProductVO& product() const { return _product; }
    int row() const { return _row; }
    core::Button* buyButton() const { return _buyButton.get(); }
    const PriceTag& priceTag() const { return _priceTag; }

    /// Shown whole and buyable, or dimmed and not.
    virtual void setActive(bool active);
    void setBuyEnabled(bool enabled);

protected:
    /// `iconStem` is followed by the row number counted from 1.
    ShopItem(std::string_view className, int row, ProductVO product, std::string_view iconStem);

    std::string path(std::string_view member) const;
    /// Builds the back, icon and arrow, then the buy button; a subclass adds its texts between.
    void buildFront();
    void buildBuyButton();

    PriceTag _priceTag;

private:
    void onBuy();

    std::string _branch;
    int _row;
    ProductVO _product;
    std::string _iconStem;
    engine::Ref<core::Button> _buyButton;
};

/// A package of coins, or of cash: the amount with its digit groups and the price, with the
/// saving and the crossed-out old price of a product sold below it.
class CurrencyItem : public ShopItem {
public:
    CurrencyItem(int row, ProductVO product, std::string currency);

    const std::string& currency() const { return _currency; }

private:
    std::string _currency;
};

/// A package of lives: its name and price. A package that cannot help now (a refill while the
/// lives are full, a slot while the slots are at their most) is dimmed.
class LifeItem : public ShopItem {
public:
    LifeItem(int row, ProductVO product);

    void setActive(bool active) override;
};

} // namespace fendle
