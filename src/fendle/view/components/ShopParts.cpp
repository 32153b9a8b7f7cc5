/*
 * Builds the pictures and price texts that the shops share, and does two jobs around a purchase:
 * letting the paused level go on and recording the sale. The builders look up their places in the
 * layout by path and add what they make to the given parent, so the order of calls decides what is
 * drawn on top. The price tag draws on the cut-off test, the saving and the fitted picture. No
 * state is kept between calls; services and models are reached through Context.
 */
#include "fendle/view/components/ShopParts.h"

#include <cmath>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayersManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/base/Numbers.h"
#include "engine/scene/SliceImage.h"
#include "fendle/Context.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/alerts/InLevelAlert.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::Value;

constexpr double PERCENT = 100;
constexpr std::string_view CROSS_LINE = "panels/crossLine";
constexpr std::string_view BUYER_STATS = "buyer_stats";
constexpr std::string_view PURCHASE_AWARD = "purchase_award";

} // namespace

engine::Ref<engine::DisplayObject> ShopParts::card(engine::DisplayObjectContainer& parent,
                                                   std::string_view texture,
                                                   const std::string& path) {
    // For a path "X.back" the layout is asked for "X.back.grid"; without that rectangle the card
    // is made by PanelParts::image and is not sliced.
    const auto grid = core::LayoutManager::askRectangle(Value(path + ".grid"));
    if (!grid) {
        return PanelParts::image(parent, texture, path);
    }
    auto back =
        engine::make<engine::SliceImage>(Context::assetsManager().getTexture(texture), grid);
    core::LayoutManager::apply(back.get(), Value(path));
    parent.addChild(back);
    return back;
}

engine::Ref<engine::Image> ShopParts::fitted(engine::DisplayObjectContainer& parent,
                                             std::string_view texture, const std::string& path,
                                             bool grow) {
    auto picture = engine::make<engine::Image>(Context::assetsManager().getTexture(texture));
    // Without a rectangle in the layout the picture is still added, just not fitted.
    if (const auto place = core::LayoutManager::askRectangle(Value(path))) {
        core::AlignUtil::fit(*place, picture.get(), !grow);
    }
    parent.addChild(picture);
    return picture;
}

// The part must still be placed in the coordinates of the button's parent: with the button at
// (100, 50), a part at (120, 60) ends at (20, 10) inside it. A second call for the same part would
// subtract the button's place again.
void ShopParts::rideOn(core::Button& button, engine::DisplayObject& part) {
    part.setPosition(part.x() - button.x(), part.y() - button.y());
    button.container()->addChild(&part);
}

bool ShopParts::hasCutOff(const ProductVO& product) {
    // Either NaN or 0 means that there is no old price. NaN needs its own test, since NaN != 0 is
    // true. The current price is not compared here.
    return !std::isnan(product.cutOffPrice) && product.cutOffPrice != 0;
}

int ShopParts::savingPercent(const ProductVO& product) {
    // A missing or zero price gives 0, which keeps the division below from yielding NaN or
    // infinity.
    if (!hasCutOff(product) || std::isnan(product.price) || product.price == 0) {
        return 0;
    }
    return engine::roundToInt((product.cutOffPrice / product.price - 1) * PERCENT);
}

int ShopParts::awardAmount(const ProductVO& product) {
    return product.award.asInt();
}

void ShopParts::resumeLevel() {
    const engine::DisplayObjectContainer* panels =
        Context::layersManager().getLayer(core::LayersManager::PANELS_LAYER);
    // A missing layer skips the loop, so the level resumes. Children that are not panels cast to
    // null and hold nothing, and an alert that is already closing no longer counts.
    for (int index = 0; panels != nullptr && index < panels->numChildren(); ++index) {
        const auto* popUp = dynamic_cast<const core::Panel*>(panels->getChildAt(index));
        const bool holdsLevel = dynamic_cast<const InLevelAlert*>(popUp) != nullptr ||
                                dynamic_cast<const ExitGameAlert*>(popUp) != nullptr;
        if (holdsLevel && !popUp->isClosing()) {
            return;
        }
    }
    Context::gameModel().resumeGame();
}

PriceTag ShopParts::priceTag(engine::DisplayObjectContainer& parent, const std::string& stem,
                             const ProductVO& product, bool withCutOff,
                             std::string_view savingKey) {
    PriceTag tag;
    tag.txtCost = PanelParts::text(parent, stem + ".txtCost", product.priceDisplay);
    // The three optional parts stay null here. Past this point only the saving depends on the key;
    // the old price and its line are made without it too.
    if (!withCutOff || !hasCutOff(product)) {
        return tag;
    }
    if (!savingKey.empty()) {
        tag.txtBonus = PanelParts::text(parent, stem + ".txtBonus",
                                        PanelParts::lang(savingKey, savingPercent(product)));
    }
    tag.txtOldCost = PanelParts::text(parent, stem + ".txtOldCost", product.cutOffPriceDisplay);
    // Added after the old price so that the line is drawn over it.
    tag.crossLine = fitted(parent, CROSS_LINE, stem + ".crossLine");
    tag.crossLine->setTouchable(false);
    return tag;
}

void ShopParts::reportPurchase(std::string_view packageType, const std::string& productId,
                               const engine::Value& award) {
    if (!Context::hasCallsMap()) {
        return;
    }
    const UserModel& user = Context::userModel();
    CallsMap& calls = Context::callsMap();
    calls.addStatsEvent(
        std::string(BUYER_STATS),
        Value::object({{"uid", user.userId()},
                       {"package_type", packageType},
                       {"package_id", engine::toInt(engine::textToNumber(productId))},
                       {"max_level", user.nextLevel()}}));
    // An award of 0 is still recorded; only null, the default, and undefined leave the second
    // event out. Both events are queued first and go out with the one send below.
    if (!award.isUndefined() && !award.isNull()) {
        calls.addStatsEvent(
            std::string(PURCHASE_AWARD),
            Value::object({{"currencyType", packageType}, {"currencyAward", award}}));
    }
    calls.sendStatsEvents();
}

} // namespace fendle
