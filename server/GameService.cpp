/*
 * Carries the players' calls from the gateway to their stored records. Each call goes through
 * `changeRecord`, which finds the account, wraps its state in a PlayerRecord, lets the call's
 * lambda work on it and saves the result, all inside `transaction`. That takes the one mutex
 * first, so changes run one after another. The mutex is not recursive: work done inside a change
 * must use the Accounts it is handed and never call `transaction` or `signedInBy`.
 */
#include "server/GameService.h"

#include "engine/base/Numbers.h"
#include "server/QueuedCalls.h"

namespace server {
namespace {

using engine::Value;

/// More items than any game could queue, also after months offline; a longer batch is refused
/// whole, and a refused queue would be sent again, and refused, at every retry.
constexpr std::size_t MAX_BATCH_ITEMS = 20000;
/// The longest line written to the log; a client's text beyond it is left out.
constexpr std::size_t MAX_LOG_LINE = 1000;
constexpr unsigned char DELETE = 0x7f;
/// The control characters U+0080 to U+009F, as UTF-8: a lead byte and a range of second bytes.
constexpr unsigned char C1_LEAD = 0xc2;
constexpr unsigned char C1_FIRST = 0x80;
constexpr unsigned char C1_LAST = 0x9f;

// The upper four bits pick the first digit and the lower four the second, so 0x1b with the prefix
// "\x" gives "\x1b".
std::string hexEscape(const char* prefix, unsigned char byte) {
    constexpr const char* DIGITS = "0123456789abcdef";
    return std::string(prefix) + DIGITS[byte >> 4] + DIGITS[byte & 0xf];
}

std::string escaped(unsigned char c) {
    switch (c) {
    // Doubling the backslash keeps a client's own two characters "\n" distinct from an escaped
    // line break.
    case '\\':
        return "\\\\";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        // Bytes from 0x80 up pass unchanged, which keeps letters written in UTF-8 readable.
        return c < ' ' || c == DELETE ? hexEscape("\\x", c) : std::string(1, static_cast<char>(c));
    }
}

} // namespace

// Members are initialised in the order the class declares them. `_accounts` is built from the
// members, as the parameters are already moved from, so it must stay declared after `_database`,
// `_secrets` and `_rules`.
GameService::GameService(std::unique_ptr<Database> database, Secrets secrets, GameRules rules,
                         WallClock clock, ServerLog log)
    : _database(std::move(database)),
      _secrets(std::move(secrets)),
      _rules(std::move(rules)),
      _accounts(*_database, _secrets, _rules),
      _clock(std::move(clock)),
      _log(std::move(log)) {}

void GameService::transaction(const std::function<void(Accounts&)>& work) {
    const std::lock_guard guard(_lock);
    // The guard is taken outside the transaction, so the commit or the rollback is done before
    // another thread gets in.
    _database->transaction([&] { work(_accounts); });
}

std::string GameService::printable(std::string_view text) {
    std::string line;
    // The limit is tested on the escaped text before each character, so an escape is never cut in
    // half: a line of 999 characters may still grow by six to 1005.
    for (std::size_t i = 0; i < text.size() && line.size() < MAX_LOG_LINE; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c == C1_LEAD && next >= C1_FIRST && next <= C1_LAST) {
            line += hexEscape("\\u00", next);
            ++i;
        } else {
            line += escaped(c);
        }
    }
    if (line.size() >= MAX_LOG_LINE) {
        line += "...";
    }
    return line;
}

Value GameService::error(const std::string& code, const std::string& description) {
    return Value::object({{"status", "error"}, {"code", code}, {"description", description}});
}

std::optional<Account> GameService::signedInBy(const Value& userData) {
    const std::string id = userData["userId"].asText();
    const std::string password = userData["password"].asText();
    if (!userData["userId"].isText() || !userData["password"].isText() || id.empty()) {
        return std::nullopt;
    }
    std::optional<Account> account;
    {
        // A single read needs no transaction of its own.
        const std::lock_guard guard(_lock);
        account = _accounts.find(id);
    }
    // The account is a copy by now, so the password is checked without holding up other requests.
    // An unknown id and a wrong password give the same empty result.
    if (!account || !_accounts.checkPassword(*account, password)) {
        return std::nullopt;
    }
    return account;
}

// The answer is filled inside the transaction but returned only after it has ended. The record is
// saved whatever the change returns, even an error such as "noSpin"; only an exception undoes what
// the change did.
Value GameService::changeRecord(
    const std::string& playerId,
    const std::function<Value(Account&, PlayerRecord&, Accounts&)>& change) {
    Value answer;
    transaction([&](Accounts& accounts) {
        auto account = accounts.find(playerId);
        if (!account) {
            answer = error("unknownPlayer", "there is no such player");
            return;
        }
        PlayerRecord record(account->record, _rules, now());
        answer = change(*account, record, accounts);
        accounts.saveRecord(account->id, record.state());
    });
    return answer;
}

Value GameService::friendsOf(Account& account, PlayerRecord& record, Accounts& accounts) {
    Value list = Value::list();
    for (const Account& other : accounts.friendsOf(account)) {
        // A friend's record is only read here and never saved.
        const PlayerRecord theirs(other.record, _rules, now());
        Value entry = theirs.userData(other.id, other.username, other.photo);
        // Only three fields of the friend's user data are passed on, so the rest of it does not
        // reach the player. The cooldown comes from the player's own record, which is the one that
        // tracks lives sent to this friend.
        Value friendEntry = Value::object({{"userId", other.id},
                                           {"username", other.username},
                                           {"photoPath", other.photo},
                                           {"xpLevel", entry["xpLevel"]},
                                           {"highScores", entry["highScores"]},
                                           {"levelStars", entry["levelStars"]},
                                           {"sendLifeCooldown", record.sendLifeCooldown(other.id)},
                                           {"isSample", other.kind == Account::Kind::Sample}});
        list.push(friendEntry);
    }
    return list;
}

Value GameService::initGame(const std::string& playerId) {
    return changeRecord(
        playerId, [this](Account& account, PlayerRecord& record, Accounts& accounts) {
            // The visit is booked before the values are read, so the answer shows the state after
            // it.
            record.visit();
            return Value::object(
                {{"userData", record.userData(account.id, account.username, account.photo)},
                 {"friends", friendsOf(account, record, accounts)},
                 {"helpers", record.helpers()},
                 {"lives", record.lives()},
                 {"dailyBonus", record.dailyBonus()},
                 {"profile", record.profile()}});
        });
}

Value GameService::processCalls(const std::string& playerId, const Value& calls) {
    // The size is checked before the lock is taken: 20000 calls pass, 20001 are refused and no
    // record is read.
    if (!calls.isList() || calls.size() > MAX_BATCH_ITEMS) {
        return error("badBatch", "the batch is not a list of at most 20000 calls");
    }
    return changeRecord(playerId, [&](Account& account, PlayerRecord& record, Accounts& accounts) {
        // The clock is read once for the context, so all calls of a batch are given the same time.
        CallContext context{account, record, accounts, now()};
        int applied = 0;
        int skipped = 0;
        for (const Value& item : calls.items()) {
            const std::string service = item["service"].asText();
            const std::string method = item["method"].asText();
            std::string refusal = item.isObject()
                                      ? QueuedCalls::apply(context, service, method, item["params"])
                                      : "it is not a call";
            // An empty refusal means that the call was applied. A refused one is logged and
            // counted but does not end the batch: of three calls with the second refused, the
            // third still runs, and the answer says 2 applied and 1 skipped.
            if (refusal.empty()) {
                ++applied;
            } else {
                ++skipped;
                std::string line = "skipped ";
                line += service;
                line += ".";
                line += method;
                line += " of player ";
                line += account.id;
                line += ": ";
                line += refusal;
                log(line);
            }
        }
        return Value::object({{"status", "ok"}, {"applied", applied}, {"skipped", skipped}});
    });
}

Value GameService::awardActiveTimeBonus(const std::string& playerId) {
    return changeRecord(playerId, [](Account&, PlayerRecord& record, Accounts&) {
        return Value(record.awardActiveTime());
    });
}

Value GameService::getLives(const std::string& playerId) {
    // Asking for the lives is also a change of the record, which is saved after the answer is
    // made.
    return changeRecord(playerId,
                        [](Account&, PlayerRecord& record, Accounts&) { return record.lives(); });
}

Value GameService::spin(const std::string& playerId, bool paid) {
    return changeRecord(playerId, [&](Account& account, PlayerRecord& record, Accounts& accounts) {
        PlayerRecord::DailySpin booked;
        const int friendCount = static_cast<int>(accounts.friendsOf(account).size());
        // `booked` is filled by the spin and read only when it succeeds.
        if (!record.spin(paid, friendCount, booked)) {
            return error("noSpin", paid ? "the spin cannot be paid" : "no free spin is left");
        }
        return Value::object({{"prize", engine::numberToText(booked.prize)},
                              {"returnBonus", booked.returnBonus},
                              {"friendsBonus", booked.friendsBonus}});
    });
}

} // namespace server
