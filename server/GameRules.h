#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/data/Value.h"

namespace server {

/// One booster of the game data's catalogue, as far as the server's rules need it.
struct Booster {
    std::string name;
    std::string type;
    int inPackage = 1;
    int coolDown = 0;
    /// Whether friends may send it as a gift.
    bool allowAsGift = false;
};

/// A lock of the world map: the levels from `level` on stay closed until the player's unlock value
/// reaches `value`.
struct Lock {
    int level = 0;
    int value = 0;
};

/// The tuning that the server's rules take from the game data, so that the server and the game
/// agree on prizes, lives, boosters, chests and products. Missing values give rules that grant
/// nothing, never a failure.
class GameRules {
public:
    static engine::Result<GameRules> load(const std::filesystem::path& gameDataFile);
    /// The rules of the given game data object; its sections are read as the game reads them.
    static GameRules from(const engine::Value& gameData);

    int levelCount() const { return _levelCount; }
    /// Whether the level exists and no lock that the unlock value does not reach closes it.
    bool isAllowedLevel(int level, int unlockValue) const;
    /// The coins for newly won stars, 1 to 3; 0 for any other count.
    int starsPrize(int newStars) const;
    int currencyValue() const { return _config["CURRENCY_VALUE"].asInt(); }
    int ratingBonus() const { return _config["RATE_PANEL_BONUS"].asInt(); }
    int activeTimeAward() const { return _config["ACTIVE_TIME_AWARD"].asInt(); }
    int activeTimeSeconds() const { return _config["ACTIVE_TIME_DURATION"].asInt(); }
    /// Seconds for one life to grow back; never 0.
    double freeLifeSeconds() const;
    int maxLifeSlots() const;
    int maxGiftAmount() const;
    /// Seconds between two lives sent to the same friend.
    double sendLifeCooldownSeconds() const;

    const Booster* booster(const std::string& name) const;
    const std::vector<Booster>& boosters() const { return _boosters; }
    /// The chest row [chestNo, stars, prize, position, map] of that number, or undefined.
    engine::Value chest(int chestNo) const;
    /// A product row of the catalogue, with its list's type in "type", or undefined.
    engine::Value product(const std::string& id) const;
    const engine::Value& dailyBonus() const { return _dailyBonus; }

private:
    engine::Value _config = engine::Value::object();
    engine::Value _chests = engine::Value::list();
    engine::Value _products = engine::Value::object();
    engine::Value _dailyBonus = engine::Value::object();
    std::vector<Booster> _boosters;
    std::vector<Lock> _locks;
    int _levelCount = 0;
};

} // namespace server
