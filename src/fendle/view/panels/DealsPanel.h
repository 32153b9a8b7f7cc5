#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/ui/Button.h"
#include "core/ui/Panel.h"
#include "engine/base/Geometry.h"
#include "fendle/model/vos/ProductVO.h"
#include "fendle/view/components/ShopParts.h"
#include "fendle/view/components/ShopPurchase.h"

namespace fendle {

/// Sells the introductory deal, the catalogue's first special offer for this platform: coins
/// and a day of unlimited lives. It grows out of the map's deal button and shrinks back into it.
///
/// The purchase goes the shops' road (`ShopPurchase`); once booked, the panel credits the coins,
/// reads the lives back from the server, switches the deal off for the run and tells the map,
/// closing once the lives are in.
class DealsPanel : public core::Panel {
public:
    static constexpr std::string_view ID = "dealsPanel";
    /// The deal button's left edge at its middle, in stage coordinates; set by the map screen.
    static inline std::optional<engine::Point> startPos;
    /// The panel has opened by itself in this run.
    static inline bool shownAutomatically = false;

    DealsPanel();
    void init() override;

    core::Button* buyButton() const { return _buyButton.get(); }
    core::Button* closeButtonView() const { return _closeButton.get(); }
    const std::optional<ProductVO>& offer() const { return _offer; }
    const PriceTag& priceTag() const { return _priceTag; }

protected:
    void createChildren() override;

private:
    std::string path(std::string_view member) const;
    void makeOffer();
    void onBuy();
    void onPaid();
    void setButtonsEnabled(bool enabled);

    std::string _branch;
    std::optional<ProductVO> _offer;
    PriceTag _priceTag;
    engine::Ref<core::Button> _buyButton;
    engine::Ref<core::Button> _closeButton;
    ShopPurchase _purchase;
};

} // namespace fendle
