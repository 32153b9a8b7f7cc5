#pragma once

#include <string>
#include <string_view>

#include "core/ui/Button.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"
#include "fendle/model/vos/ProductVO.h"

namespace fendle {

/// The price of a product as a shop shows it: the price text and, for a product sold below its
/// old price, the saving, the old price and the line that crosses it out. Each part is null when
/// it is not shown.
struct PriceTag {
    engine::Ref<engine::TextField> txtCost;
    engine::Ref<engine::TextField> txtBonus;
    engine::Ref<engine::TextField> txtOldCost;
    engine::Ref<engine::Image> crossLine;
};

/// What the shops share: a card that keeps its crust at any size, a picture fitted into a layout
/// rectangle, a symbol carried by a button, the price tag and the amounts of a package.
///
/// Paths are whole layout paths ("CurrencyItem.icon"), as `PanelParts` takes them.
class ShopParts {
public:
    ShopParts() = delete;

    /// The card of the texture at the path, cut into nine by "PATH.grid" when the layout gives
    /// one, so that it can take any size; a plain picture otherwise.
    static engine::Ref<engine::DisplayObject> card(engine::DisplayObjectContainer& parent,
                                                   std::string_view texture,
                                                   const std::string& path);
    /// The picture fitted into the layout rectangle at the path, keeping its proportions and
    /// centred in it; only ever shrunk unless `grow` is set.
    static engine::Ref<engine::Image> fitted(engine::DisplayObjectContainer& parent,
                                             std::string_view texture, const std::string& path,
                                             bool grow = false);
    /// Moves a part placed in the button's parent onto the button, where it keeps its place on
    /// the screen and sinks with the button as it is pressed.
    static void rideOn(core::Button& button, engine::DisplayObject& part);

    /// Whether the product is sold below an old price.
    static bool hasCutOff(const ProductVO& product);
    /// How much cheaper than its old price the product is, in whole percent, halves up.
    static int savingPercent(const ProductVO& product);
    /// The amount that a currency package gives, as a whole number.
    static int awardAmount(const ProductVO& product);

    /// The price at "STEM.txtCost"; with `withCutOff` and a product sold below its old price,
    /// also the old price at "STEM.txtOldCost" and its line fitted into "STEM.crossLine", and,
    /// when `savingKey` is given, that text with the saving at "STEM.txtBonus".
    static PriceTag priceTag(engine::DisplayObjectContainer& parent, const std::string& stem,
                             const ProductVO& product, bool withCutOff,
                             std::string_view savingKey = {});

    /// Resumes the level that a shop or its alert paused, unless an alert of the level itself
    /// is still open under it: that alert keeps the level paused until it goes.
    static void resumeLevel();

    /// Records a purchase for the statistics, with the currency it gave when there is one, and
    /// sends them.
    static void reportPurchase(std::string_view packageType, const std::string& productId,
                               const engine::Value& award = nullptr);
};

} // namespace fendle
