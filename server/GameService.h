#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/Value.h"
#include "server/Accounts.h"
#include "server/Database.h"
#include "server/GameRules.h"
#include "server/PlayerRecord.h"
#include "server/Secrets.h"

namespace server {

/// Milliseconds since 1970; the tests move it on by hand.
using WallClock = std::function<double()>;
/// Where the server writes its lines for the person who runs it. Never given a password or token.
using ServerLog = std::function<void(const std::string&)>;

/// The switches of the introductory deal, which the inits and the hosting page pass on to the
/// game: whether the deal is offered (to players who have not paid) and whether its pop-up shows.
struct DealSwitches {
    bool introPackageOn = false;
    bool isBonus = false;
};

/// The game's side of everything that the server answers: who a request comes from, and what
/// each call and endpoint does to the players' state. It takes one lock for each request, and
/// each request that changes anything is one transaction, committed before its answer is made.
class GameService {
public:
    GameService(std::unique_ptr<Database> database, Secrets secrets, GameRules rules,
                WallClock clock, ServerLog log);

    const Secrets& secrets() const { return _secrets; }
    const GameRules& rules() const { return _rules; }
    double now() const { return _clock(); }
    /// Writes a line to the server's log, made printable first: it may hold what a client sent.
    void log(const std::string& line) const { _log(printable(line)); }
    /// The text with its control characters escaped and its backslashes doubled, so that a client
    /// cannot forge or garble a line of the log; cut short when it is very long.
    static std::string printable(std::string_view text);

    /// Runs the work under the lock, as one transaction. A database failure rolls all of it back
    /// and is passed on.
    void transaction(const std::function<void(Accounts&)>& work);

    /// The account that the remoting header names, when its password is right.
    std::optional<Account> signedInBy(const engine::Value& userData);

    // The gateway's calls, for a player whose password was checked.
    engine::Value initGame(const std::string& playerId);
    engine::Value processCalls(const std::string& playerId, const engine::Value& calls);
    engine::Value awardActiveTimeBonus(const std::string& playerId);
    engine::Value getLives(const std::string& playerId);
    engine::Value spin(const std::string& playerId, bool paid);

    static engine::Value error(const std::string& code, const std::string& description);

private:
    /// Runs a change of one player's record and stores the record after it.
    engine::Value changeRecord(
        const std::string& playerId,
        const std::function<engine::Value(Account&, PlayerRecord&, Accounts&)>& change);
    engine::Value friendsOf(Account& account, PlayerRecord& record, Accounts& accounts);

    std::mutex _lock;
    std::unique_ptr<Database> _database;
    Secrets _secrets;
    GameRules _rules;
    Accounts _accounts;
    WallClock _clock;
    ServerLog _log;
};

} // namespace server
