#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Actor.h"
#include "engine/data/Value.h"
#include "fendle/model/vos/HelperVO.h"
#include "fendle/model/vos/MessageVO.h"

namespace fendle {

/// The boosters: the catalogue read from the game data merged with the player's stock, their
/// use from the stock or paid per use, the sale of packages, the gifts that friends sent, the
/// cool-downs that hold back further gifts of a booster, and the price overrides and parameters
/// of the booster tutorials.
///
/// Names that the catalogue lacks answer false, 0 or null and change nothing. A purchase that
/// cannot be paid opens the no-currency alert and changes nothing else. The stored stock always
/// holds the normal prices, also while a tutorial makes a booster free.
class HelpersModel : public engine::Actor {
public:
    static constexpr std::string_view PRE_LEVEL_TYPE = "preLevel";
    static constexpr std::string_view IN_GAME_TYPE = "inGame";
    static constexpr std::string_view FIXED_GAME_TYPE = "fixed";
    static constexpr std::string_view PERMANENT_TYPE = "permanent";

    static constexpr std::string_view MOVES_BONUS = "movesBonus";
    static constexpr std::string_view BONUS_TILE = "bonusTile";
    static constexpr std::string_view RAINBOW_TILE = "rainbowTile";
    static constexpr std::string_view SMASH = "smash";
    static constexpr std::string_view SWITCH = "switch";
    static constexpr std::string_view WAND = "wand";
    static constexpr std::string_view DETONATOR = "detonator";
    static constexpr std::string_view EXTRA_MOVES = "extraMoves";
    static constexpr std::string_view NEUTRALIZE_BOMB = "neutralizeBomb";
    static constexpr std::string_view NEUTRALIZE_GINGERBREAD = "neutralizeGingerbread";
    static constexpr std::string_view EXTRA_TIME = "extraTime";
    static constexpr std::string_view LIFE_GIFT = "life";
    static constexpr std::string_view TIME_BONUS = "timeBonus";
    static constexpr std::string_view STRIPES = "stripes";
    static constexpr std::string_view WRAPS = "wraps";
    static constexpr std::string_view COLOR_BOMB = "colorBomb";
    static constexpr std::string_view SHUFFLE = "shuffle";

    static constexpr double COOLDOWN_TICK = 1;
    static constexpr engine::Point NO_CURRENCY_OFFSET{0, 10};

    /// The gift cool-down of each booster in whole seconds, from the catalogue's parameters.
    static inline std::map<std::string, int, std::less<>> COOLDOWNS;

    /// Reported with a purchase in that currency, then cleared; nothing in this build sets them.
    bool buyAfterCoinsPurchase = false;
    bool buyAfterCashPurchase = false;

    /// Starts the cool-down clock, which runs for the life of the model.
    HelpersModel();
    HelpersModel(const HelpersModel&) = delete;
    HelpersModel& operator=(const HelpersModel&) = delete;
    ~HelpersModel() override;

    // Catalogue and stock.

    /// Builds the catalogue from the HELPERS rows of nine values each.
    void loadHelpers(const engine::Value& rows);
    /// Gives the catalogue's boosters every field that the player's entries hold for them.
    void loadUserHelpers(const engine::Value& entries);
    const std::vector<HelperVO>& helpers() const { return _helpers; }
    HelperVO* getHelper(std::string_view name);
    const HelperVO* getHelper(std::string_view name) const;
    int getAmount(std::string_view name) const;
    int getCooldown(std::string_view name) const;
    /// Whether no more gifts of it may be accepted: full or unlimited lives for a life, a stock
    /// of MAX_GIFT_AMOUNT for a booster.
    bool maxReached(std::string_view name) const;
    std::vector<const HelperVO*> preLevelHelpers() const;
    std::vector<const HelperVO*> inGameHelpers() const;
    std::vector<const HelperVO*> permanentHelpers() const;
    std::vector<const HelperVO*> giftHelpers() const;
    /// The names of boosters that exist and are offered in the mode, in their order.
    std::vector<std::string> filterByMode(const std::vector<std::string>& names,
                                          std::string_view mode) const;
    /// The same for booster records.
    std::vector<const HelperVO*> filterHelpersByMode(const std::vector<const HelperVO*>& helpers,
                                                     std::string_view mode) const;
    /// The first pre-level or in-game booster offered from the player's next level on.
    const HelperVO* getJustUnlockedBooster() const;

    /// Uses one from the stock, or pays for one use of a "fixed" booster; then it acts.
    bool useHelper(std::string_view name);
    /// Buys one package.
    bool buyHelperPackage(std::string_view name);
    /// Gives a permanent booster that is not owned yet.
    void addPermanentHelper(std::string_view name);

    /// Makes a booster free for a tutorial, remembering its price.
    void makeZeroCost(std::string_view name);
    void restoreNormalCost(std::string_view name);
    void restoreAllCosts();

    /// Set by the tutorial director during some booster tutorials, otherwise null.
    const engine::Value& boostersTutorialParams() const { return _boostersTutorialParams; }
    void setBoostersTutorialParams(engine::Value params) {
        _boostersTutorialParams = std::move(params);
    }

    // Gifts.

    /// Replaces the gift messages with the given app requests.
    void registerMessages(const engine::Value& requests);
    /// Null before the first registration.
    const std::vector<MessageVO>* messages() const;
    bool hasMessages() const;
    int giftsPendingAccept() const;
    /// Takes the gift of the request into the stock, or into the lives.
    void acceptGift(std::string_view gift, std::string_view requestId);
    /// Answers a gift with the same gift.
    void sendGiftBack(const MessageVO& message);

private:
    std::vector<const HelperVO*> ofType(std::string_view type) const;
    bool pay(const HelperVO& helper);
    void reportPurchase(const HelperVO& helper);
    bool takeBuyerFlag(std::string_view currency);
    void execute(const std::string& name);
    void openNoCurrencyAlert(const std::string& currency);
    void storeHelpers();
    void onCooldownTick();

    std::vector<HelperVO> _helpers;
    std::optional<std::vector<MessageVO>> _messages;
    std::map<std::string, int, std::less<>> _normalCosts;
    engine::Value _boostersTutorialParams = nullptr;
    /// The running time in milliseconds at the last cool-down tick; none before the first.
    std::optional<std::int64_t> _lastTickTime;
};

} // namespace fendle
