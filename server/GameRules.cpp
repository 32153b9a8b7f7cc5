/*
 * Turns the game data's JSON into the tuning values that the rest of the server asks for. `load`
 * reads and parses the file and hands the object to `from`, which replaces the empty default of a
 * section only when the data holds the right kind of value for it. Boosters and locks are copied
 * into plain structs once, while the config, chests and products stay as JSON values that are
 * looked up at each call. No method changes the rules once `from` has returned them.
 */
#include "server/GameRules.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/data/Json.h"

namespace server {
namespace {

using engine::Value;

constexpr double DEFAULT_FREE_LIFE_SECONDS = 1800;
constexpr int DEFAULT_LIFE_SLOTS = 5;
constexpr int SECONDS_PER_HOUR = 3600;
constexpr std::size_t BOOSTER_ROW_SIZE = 9;
/// A lock row holds its number, its level and its value before its place on the map.
constexpr std::size_t LOCK_ROW_SIZE = 3;
constexpr const char* PRODUCT_LISTS[] = {"coins", "cash", "lives", "special_offers"};

std::vector<Booster> readBoosters(const Value& rows) {
    std::vector<Booster> boosters;
    for (const Value& row : rows.items()) {
        // The highest index read below is 8, so a row with fewer than nine entries is left out as
        // a whole; the rows after it still load.
        if (!row.isList() || row.size() < BOOSTER_ROW_SIZE) {
            continue;
        }
        // The gift flag must be a real boolean: a number or a text at index 4 leaves the booster
        // without gifts.
        boosters.push_back({.name = row[0].asText(),
                            .type = row[1].asText(),
                            .inPackage = row[8].asInt(),
                            .coolDown = row[6]["coolDown"].asInt(),
                            .allowAsGift = row[4].isBool() && row[4].asBool()});
    }
    return boosters;
}

std::vector<Lock> readLocks(const Value& rows) {
    std::vector<Lock> locks;
    for (const Value& row : rows.items()) {
        // A row [7, 40, 12] gives level 40 and value 12; its number at index 0 is not kept.
        if (row.isList() && row.size() >= LOCK_ROW_SIZE) {
            locks.push_back({.level = row[1].asInt(), .value = row[2].asInt()});
        }
    }
    return locks;
}

} // namespace

engine::Result<GameRules> GameRules::load(const std::filesystem::path& gameDataFile) {
    std::ifstream in(gameDataFile, std::ios::binary);
    if (!in) {
        return engine::Failure{.kind = engine::Failure::Kind::Missing,
                               .message = "no game data at " + gameDataFile.string()};
    }
    std::stringstream text;
    text << in.rdbuf();
    auto data = engine::Json::read(text.str());
    // Text that parses but is not an object, such as a list, counts as damaged too.
    if (!data || !data->isObject()) {
        return engine::Failure::damaged("the game data cannot be read: " + gameDataFile.string());
    }
    return from(*data);
}

GameRules GameRules::from(const Value& gameData) {
    GameRules rules;
    if (gameData["CONFIG"].isObject()) {
        rules._config = gameData["CONFIG"];
    }
    if (gameData["CHESTS"].isList()) {
        rules._chests = gameData["CHESTS"];
    }
    if (gameData["PRODUCTS"].isObject()) {
        rules._products = gameData["PRODUCTS"];
    }
    if (gameData["DAILY_BONUS"].isObject()) {
        rules._dailyBonus = gameData["DAILY_BONUS"];
    }
    rules._boosters = readBoosters(gameData["HELPERS"]);
    rules._locks = readLocks(gameData["LOCKS"]);
    // The levels are numbered from 1 to this count, so with 0 `isAllowedLevel` refuses every
    // level.
    rules._levelCount = static_cast<int>(gameData["LEVELS"].size());
    return rules;
}

// A lock closes its own level and all above it, so every lock at or below the level must be met.
// With a lock of level 20 and value 3, an unlock value of 2 still allows level 19 but refuses 20
// and 21; a value of 3 opens both.
bool GameRules::isAllowedLevel(int level, int unlockValue) const {
    return level >= 1 && level <= _levelCount &&
           std::none_of(_locks.begin(), _locks.end(), [&](const Lock& lock) {
               return lock.level <= level && lock.value > unlockValue;
           });
}

int GameRules::starsPrize(int newStars) const {
    if (newStars < 1 || newStars > 3) {
        return 0;
    }
    // The prizes are listed from index 0, so two new stars read entry 1. Without the check above,
    // 0 stars would wrap to a huge unsigned index.
    return _config["STARS_PRIZE"][static_cast<std::size_t>(newStars - 1)].asInt();
}

double GameRules::freeLifeSeconds() const {
    const double seconds = _config["FREE_LIFE_TIME"].asNumber();
    return seconds > 0 ? seconds : DEFAULT_FREE_LIFE_SECONDS;
}

int GameRules::maxLifeSlots() const {
    const int slots = _config["MAX_LIVES_SLOTS"].asInt();
    return slots > 0 ? slots : DEFAULT_LIFE_SLOTS;
}

int GameRules::maxGiftAmount() const {
    return _config["MAX_GIFT_AMOUNT"].asInt();
}

double GameRules::sendLifeCooldownSeconds() const {
    // The config gives this time in hours: 1.5 becomes 5400 seconds.
    return _config["SEND_LIFE_COOLDOWN"].asNumber() * SECONDS_PER_HOUR;
}

// The pointer leads into this object's own list, so it must not be used after the rules are gone.
// It is null for an unknown name.
const Booster* GameRules::booster(const std::string& name) const {
    for (const Booster& booster : _boosters) {
        if (booster.name == name) {
            return &booster;
        }
    }
    return nullptr;
}

Value GameRules::chest(int chestNo) const {
    for (const Value& row : _chests.items()) {
        if (row[0].isNumber() && row[0].asInt() == chestNo) {
            return row;
        }
    }
    return {};
}

Value GameRules::product(const std::string& id) const {
    // The lists are searched in their declared order and the first match wins: an id found in both
    // "coins" and "cash" comes back as "coins".
    for (const char* list : PRODUCT_LISTS) {
        for (const Value& row : _products[list].items()) {
            if (row["id"].asText() == id) {
                // The type is written to a clone, which keeps the catalogue's own row as it was
                // loaded.
                Value found = row.clone();
                found.set("type", list);
                return found;
            }
        }
    }
    return {};
}

} // namespace server
