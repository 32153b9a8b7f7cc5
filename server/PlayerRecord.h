#pragma once

#include <string>

#include "engine/data/Value.h"
#include "server/GameRules.h"

namespace server {

/// The progress of one player as the server keeps it, and the rules by which the game's calls
/// change it: the same rules the game's models apply to their local copy, so that the answer of
/// "initGame" gives the player back what they had.
///
/// Each change answers whether it made sense; a change that did not leaves the record as it was.
/// Times are milliseconds since 1970, given by the caller.
class PlayerRecord {
public:
    static constexpr int STARTING_COINS = 100;
    static constexpr int STARTING_LIVES = 5;
    static constexpr int MAX_STARS = 3;
    /// The record's member that counts the coins each level's stars have paid.
    static constexpr const char* STARS_PAID = "starsPaid";

    /// A new player's record.
    static engine::Value fresh(double now);

    PlayerRecord(engine::Value state, const GameRules& rules, double now);
    const engine::Value& state() const { return _state; }

    // The player's account and currencies.
    bool saveUserData(int level, int score, int stars);
    bool removeCurrency(const std::string& currency, int amount);
    bool addCurrency(const std::string& currency, int amount);
    /// Pays a chest once, and only when the stars won on all levels reach the chest's count.
    bool openChest(int chestNo);
    bool buyValue(int amount);
    bool rateGame(const std::string& platform);
    /// Pays the active-play award when a full meter's time has passed since the last one.
    bool awardActiveTime();

    // Lives.
    bool removeLife();
    bool addLife();
    bool grantLivesPackage(const std::string& package);

    // Boosters.
    int boosterAmount(const std::string& name) const;
    bool addBoosters(const std::string& name, int amount);
    bool removeBooster(const std::string& name);
    bool addPermanentBooster(const std::string& name);

    bool awardTrophy(int trophyId);

    /// Takes a guest's progress into this record, keeping the best of each: scores, stars, the
    /// unlock value, life slots, unlimited time, chests, ratings and trophies; the balances of
    /// both, less what both were paid for the same thing (the starting coins, a chest, a rating,
    /// a star), so that nothing is paid twice; the boosters of both.
    void mergeFrom(const PlayerRecord& guest);

    // Lives sent to friends.
    bool canSendLifeTo(const std::string& friendId) const;
    void markLifeSent(const std::string& friendId);
    /// Seconds before a life may go to that friend again; 0 when it may go now.
    int sendLifeCooldown(const std::string& friendId) const;

    // The daily bonus.
    /// Counts a visit towards the days in a row.
    void visit();
    /// What one spin booked: the prize drawn and the two bonuses paid with it.
    struct DailySpin {
        int prize = 0;
        int returnBonus = 0;
        int friendsBonus = 0;
    };
    /// Draws a prize and books it with the return and friends bonuses; false when a free spin is
    /// asked for and none is left, or a paid one cannot be paid.
    bool spin(bool paid, int friendCount, DailySpin& booked);

    /// The sections of the "initGame" answer that come from this record alone.
    engine::Value userData(const std::string& userId, const std::string& username,
                           const std::string& photo) const;
    engine::Value helpers() const;
    engine::Value lives() const;
    engine::Value dailyBonus() const;
    engine::Value profile() const;

    int highestCompletedLevel() const;
    int totalStars() const;

private:
    /// What both records were paid in that currency for the same things.
    int paidToBoth(const PlayerRecord& other, const std::string& currency) const;
    void mergeUser(const PlayerRecord& guest);
    void keepStarsPaid(const PlayerRecord& guest);
    void mergeLives(const PlayerRecord& guest);
    void mergeBoosters(const PlayerRecord& guest);
    engine::Value user() const { return _state["user"]; }
    /// The coins that the stars of the level (from 0) have paid, by the record's own count, or
    /// the least that they can have paid.
    int starsPaid(std::size_t level) const;
    int nextLevel() const;
    /// Brings the lives up to now: the ones that grew back since they were last counted.
    void growLives();
    double unlimitedSecondsLeft() const;
    void setLives(double count);
    long today() const;

    engine::Value _state;
    const GameRules& _rules;
    double _now;
};

} // namespace server
