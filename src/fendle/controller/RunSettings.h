#pragma once

#include <string>

#include "engine/data/Value.h"

namespace fendle {

/// The run's settings and lists that the loading chain takes from the page, the init answer or
/// the promotion servers, for the views that read them: the promotion screen and the gifts
/// panel.
struct RunSettings {
    RunSettings() = delete;

    /// The address of the games list of the promotion screen (mobile).
    static inline std::string CROSS_PROMOTION_ENDPOINT;
    /// The address of the list of games that give lives.
    static inline std::string LIVES_CROSS_PROMOTION_ENDPOINT;
    /// Whether the player may send lives to friends.
    static inline bool ENABLE_LIFE_GIFT = false;

    /// The lists as they came; undefined until then.
    static inline engine::Value promoData;
    static inline engine::Value livesPromoData;

    static bool hasPromoData() { return !promoData.isUndefined(); }
    static bool hasLivesPromoData() { return !livesPromoData.isUndefined(); }
};

} // namespace fendle
