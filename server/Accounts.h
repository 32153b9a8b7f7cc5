#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/Value.h"
#include "server/Database.h"
#include "server/GameRules.h"
#include "server/Secrets.h"

namespace server {

/// A player of this server: a guest, a signed-in player (the stand-in for a social account), or
/// one of the sample friends that give the friend views something to show.
struct Account {
    enum class Kind { Guest = 0, SignedIn = 1, Sample = 2 };

    std::string id;
    Kind kind = Kind::Guest;
    std::string username;
    std::string photo;
    std::string passwordDigest;
    std::string tokenDigest;
    std::string locale;
    engine::Value record;
};

/// A gift on its way from one player to another, as the game reads an app request.
struct GiftRequest {
    std::string id;
    std::string senderId;
    std::string senderName;
    std::string recipientId;
    std::string recipientName;
    std::string gift;
    int quantity = 1;
};

/// The players, their credentials and the gifts between them, in the database. Ids, passwords
/// and tokens are drawn from the system's random source, and only their keyed digests are kept.
/// Callers hold the server's lock around every use.
class Accounts {
public:
    static constexpr const char* GUEST_PREFIX = "guest_";
    static constexpr int MAX_FRIENDS = 100;
    static constexpr int MAX_REPORTS = 20000;

    Accounts(Database& database, const Secrets& secrets, const GameRules& rules)
        : _database(database), _secrets(secrets), _rules(rules) {}

    const GameRules& rules() const { return _rules; }

    std::optional<Account> find(const std::string& id);
    /// The signed-in player whose access token this is.
    std::optional<Account> findByToken(const std::string& token);
    /// A new account; `password` (and for a signed-in player `token`) receive the texts that the
    /// player is given and the server never keeps.
    Account create(Account::Kind kind, const std::string& username, double now,
                   std::string& password, std::string& token);
    /// Draws a new password for the account and keeps its digest. The old one stops working,
    /// unless `keep` is more than 1: then the latest `keep` passwords all work, so that a game
    /// still open with an earlier one goes on saving.
    std::string issuePassword(const std::string& id, std::size_t keep = 1);

    bool checkPassword(const Account& account, const std::string& password) const;
    bool checkToken(const Account& account, const std::string& token) const;

    void saveRecord(const std::string& id, const engine::Value& record);
    void setLocale(const std::string& id, const std::string& locale);
    /// Moves a guest's progress into another account, by the rules of `PlayerRecord::mergeFrom`,
    /// and removes the guest. The guest's password is kept with the account it went into, so
    /// that a game that never heard the answer can ask again.
    void merge(const Account& guest, Account& into, double now);
    /// Whether the guest has already been merged into `into`, asked with one of its passwords.
    bool wasMerged(const std::string& guestId, const std::string& password,
                   const std::string& into);

    /// The other signed-in players who have played a level, most recent first and at most
    /// `MAX_FRIENDS`, then every sample friend. A guest has none.
    std::vector<Account> friendsOf(const Account& account);
    bool areFriends(const Account& account, const std::string& otherId);
    /// Adds a few sample friends, with made-up progress, when there are none yet.
    void addSampleFriends(double now);

    void sendGift(const Account& from, const std::string& toId, const std::string& gift,
                  double now);
    std::vector<GiftRequest> pendingGifts(const std::string& recipientId);
    /// Marks requests as read by the game, which takes their gift with its next batch.
    void markRead(const std::vector<std::string>& requestIds);
    /// Takes one gift of that name sent to the player; false when there is none.
    bool takeGift(const std::string& recipientId, const std::string& gift);

    /// Keeps a statistics record, funnel step or log line, dropping the oldest beyond a limit.
    void report(const std::string& kind, const std::string& body, double now);
    int reportCount(const std::string& kind);

private:
    Database& _database;
    const Secrets& _secrets;
    const GameRules& _rules;
};

} // namespace server
