#pragma once

#include <string>
#include <string_view>

#include "fendle/view/panels/ShopPanel.h"

namespace fendle {

/// The shop of coins, or of cash: one row a package of the catalogue that this platform sells.
/// A booked purchase adds its amount to the balance of its currency and closes the shop.
///
/// Its start parameters name the currency; none means coins, and any other value means cash.
class AddCurrencyPanel : public ShopPanel {
public:
    static constexpr std::string_view ID = "addCurrencyPanel";
    /// Seconds after a buy request at which the close button comes back; 0 for never. The deals
    /// panel follows it too.
    static inline double PAYMENT_TIMEOUT = 3;
    /// The extra gap between the rows of a short list on mobile.
    static constexpr double SHORT_LIST_GAP = 25;
    static constexpr std::size_t SHORT_LIST_ROWS = 6;

    bool isCoins() const;

protected:
    void createChildren() override;
    engine::Ref<ShopItem> makeItem(int row, const ProductVO& product) override;
    void onPaid(const std::string& productId) override;
    double paymentTimeout() const override { return PAYMENT_TIMEOUT; }

private:
    void makeValueMarks();
};

} // namespace fendle
