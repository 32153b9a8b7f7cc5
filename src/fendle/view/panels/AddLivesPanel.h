#pragma once

#include <string>
#include <string_view>

#include "fendle/view/panels/ShopPanel.h"

namespace fendle {

/// The shop of lives: one row a lives package of the catalogue that this platform sells. What a
/// package gives is booked by the game server, so a booked purchase reads the lives again from
/// the server before the shop closes.
///
/// Left without a whole life while a lives promotion is held, it offers the promoted game: the
/// promotion screen on mobile, the cross-promotion panel on the web.
class AddLivesPanel : public ShopPanel {
public:
    static constexpr std::string_view ID = "addLivesPanel";
    /// Seconds after a buy request at which the close button comes back; 0 for never.
    static inline double PAYMENT_TIMEOUT = 0;

    /// Offers the promoted game when the player has no whole life and a lives promotion is held.
    static void offerPromotionWithoutLives();
    /// Offers the promoted game when a lives promotion is held.
    static void offerPromotion();

protected:
    void createChildren() override;
    engine::Ref<ShopItem> makeItem(int row, const ProductVO& product) override;
    void onPaid(const std::string& productId) override;
    double paymentTimeout() const override { return PAYMENT_TIMEOUT; }
    void closeShop() override;

private:
    void checkStore();
};

} // namespace fendle
