/*
 * Stores players, their credentials and the gifts between them as SQL rows, and turns rows into
 * `Account` values. Such a value is a snapshot: a change reaches the table only through the
 * methods that write, and a snapshot taken earlier keeps its old digests. Plain passwords and
 * tokens leave through `create` and `issuePassword`, while the tables hold digests for the checks
 * to compare with. Records are replaced whole, so reading, changing and saving one must not
 * interleave with another writer. No transaction is opened here, so a caller that needs several
 * statements to succeed or fail together wraps them in `Database::transaction`.
 */
#include "server/Accounts.h"

#include <algorithm>

#include "engine/data/Json.h"
#include "server/PlayerRecord.h"
#include "server/SecureRandom.h"

namespace server {
namespace {

using engine::Value;

constexpr std::size_t ID_BYTES = 12;
constexpr std::size_t PASSWORD_BYTES = 16;
constexpr std::size_t TOKEN_BYTES = 24;
constexpr std::size_t GUEST_NAME_DIGITS = 8;
// The order of the two values counts: `takeGift` sorts by state downwards to find read gifts
// first, so READ must stay the greater.
constexpr int UNREAD = 0;
constexpr int READ = 1;
constexpr const char* SAMPLE_NAMES[] = {"Ada", "Bruno", "Chiara", "Dmitri", "Eun-ji"};
constexpr int SAMPLE_LEVEL_SCORE = 1500;
/// Gifts that nobody took in this time are dropped, as those sent to the sample friends are.
constexpr double GIFT_LIFETIME_MS = 30.0 * 86400 * 1000;

// `accountOf` reads these columns by position, 0 to 7, so a change to the list must be made there
// too. The space at the end parts it from the WHERE that callers append.
constexpr const char* SELECT_ACCOUNT =
    "SELECT id, kind, username, photo, password, token, locale, record FROM players ";

// A record that cannot be read as JSON, or is not an object, becomes an empty object, so one
// damaged row does not stop a whole list from loading.
Account accountOf(const SqlRow& row) {
    auto record = engine::Json::read(row.text(7));
    return {.id = row.text(0),
            .kind = static_cast<Account::Kind>(row.integer(1)),
            .username = row.text(2),
            .photo = row.text(3),
            .passwordDigest = row.text(4),
            .tokenDigest = row.text(5),
            .locale = row.text(6),
            .record = record && record->isObject() ? *record : Value::object()};
}

// Splits a column of digests at its spaces. For "ab cd" the first end is 2, giving "ab"; from 3 no
// space is found, so the end is the size, 5, giving "cd", and the start of 6 ends the loop.
// Doubled spaces add nothing, and an empty column gives an empty list, which no password matches.
std::vector<std::string> digestsOf(const std::string& column) {
    std::vector<std::string> digests;
    std::size_t start = 0;
    while (start < column.size()) {
        const std::size_t end = std::min(column.find(' ', start), column.size());
        if (end > start) {
            digests.push_back(column.substr(start, end - start));
        }
        start = end + 1;
    }
    return digests;
}

// A failure is thrown while the statement's parameters are still being built, so nothing has been
// written by that statement.
std::string jsonOf(const Value& value) {
    auto text = engine::Json::write(value);
    if (!text) {
        throw DatabaseError("a record cannot be written: " + text.failure().message);
    }
    return *text;
}

/// Made-up progress for a sample friend, so that the map and the score lists show them.
Value sampleRecord(double now, int levels) {
    Value record = PlayerRecord::fresh(now);
    Value user = record["user"];
    // Each level adds one score and one star count, so the two lists grow together and share their
    // index.
    for (int level = 0; level < levels; ++level) {
        Value scores = user["highScores"];
        scores.push(SAMPLE_LEVEL_SCORE + static_cast<int>(SecureRandom::below(SAMPLE_LEVEL_SCORE)));
        Value stars = user["levelStars"];
        stars.push(1 + static_cast<int>(SecureRandom::below(PlayerRecord::MAX_STARS)));
    }
    return record;
}

} // namespace

// The id is the primary key, so at most one row comes back; an unknown id gives an empty result.
std::optional<Account> Accounts::find(const std::string& id) {
    std::optional<Account> found;
    _database.each(std::string(SELECT_ACCOUNT) + "WHERE id = ?", {id},
                   [&found](const SqlRow& row) { found = accountOf(row); });
    return found;
}

std::optional<Account> Accounts::findByToken(const std::string& token) {
    std::optional<Account> found;
    if (token.empty() || token == "null") {
        return found;
    }
    // The token is found by its digest, which works only while the same token gives the same
    // digest. Guests and sample friends are kept out by the kind.
    _database.each(std::string(SELECT_ACCOUNT) + "WHERE token = ? AND kind = 1",
                   {_secrets.digest(token)},
                   [&found](const SqlRow& row) { found = accountOf(row); });
    return found;
}

// Both output texts are overwritten, and the token is left empty for a guest. A guest's `username`
// argument is ignored: an id beginning with 3f9a01bc gives the name "guest_3f9a01bc".
Account Accounts::create(Account::Kind kind, const std::string& username, double now,
                         std::string& password, std::string& token) {
    Account account{.id = SecureRandom::hex(ID_BYTES), .kind = kind, .locale = "en"};
    account.username = kind == Account::Kind::Guest
                           ? GUEST_PREFIX + account.id.substr(0, GUEST_NAME_DIGITS)
                           : username;
    password = SecureRandom::hex(PASSWORD_BYTES);
    account.passwordDigest = _secrets.digest(password);
    token.clear();
    if (kind == Account::Kind::SignedIn) {
        token = SecureRandom::hex(TOKEN_BYTES);
        account.tokenDigest = _secrets.digest(token);
    }
    account.record = PlayerRecord::fresh(now);
    _database.run(
        "INSERT INTO players(id, kind, username, photo, password, token, locale, record, created)"
        " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {account.id, static_cast<std::int64_t>(kind), account.username, account.photo,
         account.passwordDigest, account.tokenDigest, account.locale, jsonOf(account.record), now});
    return account;
}

// Puts the new digest in front and carries over at most `keep` - 1 earlier ones. With `keep` 3 and
// "c b a" stored, a new d takes c and b, then the count reaches 3 and the loop stops, leaving "d c
// b". With `keep` 0 or 1 only the new digest remains. For an unknown id no row changes, though a
// password is still returned.
std::string Accounts::issuePassword(const std::string& id, std::size_t keep) {
    std::string password = SecureRandom::hex(PASSWORD_BYTES);
    // The digests, newest first, are kept in one column, parted by spaces.
    std::string digests = _secrets.digest(password);
    if (keep > 1) {
        const auto kept = _database.text("SELECT password FROM players WHERE id = ?", {id});
        std::size_t count = 1;
        for (const std::string& digest : digestsOf(kept.value_or(""))) {
            if (count++ == keep) {
                break;
            }
            digests += " " + digest;
        }
    }
    _database.run("UPDATE players SET password = ? WHERE id = ?", {digests, id});
    return password;
}

// Compares with the digests in the given snapshot, not with the table, so an account read before
// `issuePassword` does not know the new password. Sample friends cannot sign in with a password.
bool Accounts::checkPassword(const Account& account, const std::string& password) const {
    if (account.kind == Account::Kind::Sample || password.empty()) {
        return false;
    }
    bool matched = false;
    for (const std::string& digest : digestsOf(account.passwordDigest)) {
        // `matches` stands to the left of the "or", so it runs for each digest even after a hit,
        // and the time taken does not show which one fitted.
        matched = _secrets.matches(password, digest) || matched;
    }
    return matched;
}

bool Accounts::checkToken(const Account& account, const std::string& token) const {
    return account.kind == Account::Kind::SignedIn && !token.empty() && token != "null" &&
           _secrets.matches(token, account.tokenDigest);
}

// Replaces the whole record, so the last writer wins. An unknown id changes nothing and raises no
// error.
void Accounts::saveRecord(const std::string& id, const Value& record) {
    _database.run("UPDATE players SET record = ? WHERE id = ?", {jsonOf(record), id});
}

void Accounts::setLocale(const std::string& id, const std::string& locale) {
    _database.run("UPDATE players SET locale = ? WHERE id = ?", {locale, id});
}

// The two accounts must be different, because the guest's row is deleted after the target has been
// saved. `into.record` is updated in memory as well, so the caller can go on using it.
void Accounts::merge(const Account& guest, Account& into, double now) {
    PlayerRecord record(into.record, _rules, now);
    record.mergeFrom(PlayerRecord(guest.record, _rules, now));
    into.record = record.state();
    saveRecord(into.id, into.record);
    // The player goes on in the language they last played in.
    setLocale(into.id, guest.locale);
    // Gifts still waiting for the guest are dropped, not passed on to the other account.
    _database.run("DELETE FROM requests WHERE recipient = ?", {guest.id});
    _database.run("DELETE FROM players WHERE id = ?", {guest.id});
    // The whole column of digests is copied, so each guest password that still worked at the merge
    // also works for `wasMerged`. The guest's id is the key, so a repeated merge replaces the
    // earlier row.
    _database.run(
        "INSERT OR REPLACE INTO merged_guests(guest, password, target, merged) "
        "VALUES(?, ?, ?, ?)",
        {guest.id, guest.passwordDigest, into.id, now});
}

bool Accounts::wasMerged(const std::string& guestId, const std::string& password,
                         const std::string& into) {
    if (password.empty()) {
        return false;
    }
    bool matched = false;
    // Both ids must fit: a guest merged into another account counts as not merged into this one.
    _database.each("SELECT password FROM merged_guests WHERE guest = ? AND target = ?",
                   {guestId, into}, [&](const SqlRow& row) {
                       for (const std::string& digest : digestsOf(row.text(0))) {
                           matched = _secrets.matches(password, digest) || matched;
                       }
                   });
    return matched;
}

// The numbers 1 and 2 in the queries are `Account::Kind` values. A record without the scores or
// the attempts gives NULL in the comparison, which does not count as true, so such a player is
// left out. SQLite's JSON functions fail on malformed text, so the column has to hold valid JSON.
// Accounts made at the same moment are ordered by rowid.
std::vector<Account> Accounts::friendsOf(const Account& account) {
    std::vector<Account> friends;
    if (account.kind != Account::Kind::SignedIn) {
        return friends;
    }
    const auto add = [&friends](const SqlRow& row) { friends.push_back(accountOf(row)); };
    // Every visit of the page without its cookie makes a signed-in account: only those that
    // have played a level count as friends, so that the list is not filled with empty ones.
    _database.each(std::string(SELECT_ACCOUNT) +
                       "WHERE kind = 1 AND id <> ? AND (json_array_length(record, "
                       "'$.user.highScores') > 0 OR json_extract(record, "
                       "'$.user.failedAttempts') > 0) ORDER BY created DESC, rowid DESC LIMIT ?",
                   {account.id, static_cast<std::int64_t>(MAX_FRIENDS)}, add);
    // The sample friends are always there, however many players the server has.
    _database.each(std::string(SELECT_ACCOUNT) + "WHERE kind = 2 ORDER BY rowid", {}, add);
    return friends;
}

// Wider than `friendsOf`: another signed-in player counts even without a level played or beyond
// the first 100.
bool Accounts::areFriends(const Account& account, const std::string& otherId) {
    if (account.kind != Account::Kind::SignedIn || otherId == account.id) {
        return false;
    }
    return _database.text("SELECT id FROM players WHERE id = ? AND kind IN (1, 2)", {otherId})
        .has_value();
}

void Accounts::addSampleFriends(double now) {
    // One sample friend is enough to skip the rest, so later changes to the names do not reach a
    // database that already has some.
    if (_database.text("SELECT id FROM players WHERE kind = 2 LIMIT 1")) {
        return;
    }
    int levels = 1;
    for (const char* name : SAMPLE_NAMES) {
        const std::string id = SecureRandom::hex(ID_BYTES);
        // Password and token are not given, so they take the empty default of the table. The level
        // counts run 1, 3, 5, 7, 9 along the names.
        _database.run(
            "INSERT INTO players(id, kind, username, record, created)"
            " VALUES(?, 2, ?, ?, ?)",
            {id, std::string(name) + " (sample)", jsonOf(sampleRecord(now, levels)), now});
        levels += 2;
    }
}

void Accounts::sendGift(const Account& from, const std::string& toId, const std::string& gift,
                        double now) {
    _database.run(
        "INSERT INTO requests(id, sender, recipient, gift, quantity, state, created)"
        " VALUES(?, ?, ?, ?, 1, ?, ?)",
        {SecureRandom::hex(ID_BYTES), from.id, toId, gift, static_cast<std::int64_t>(UNREAD), now});
    // The clean-up covers every recipient, not just this one, and runs with each gift sent. `now`
    // is in milliseconds, like the lifetime.
    _database.run("DELETE FROM requests WHERE created < ?", {now - GIFT_LIFETIME_MS});
}

// Lists unread gifts, oldest first. The inner joins supply the names and leave out a gift whose
// sender or recipient no longer has a row.
std::vector<GiftRequest> Accounts::pendingGifts(const std::string& recipientId) {
    std::vector<GiftRequest> gifts;
    _database.each(
        "SELECT r.id, r.sender, s.username, r.recipient, t.username, r.gift, r.quantity"
        " FROM requests r JOIN players s ON s.id = r.sender JOIN players t ON t.id = r.recipient"
        " WHERE r.recipient = ? AND r.state = ? ORDER BY r.created",
        {recipientId, static_cast<std::int64_t>(UNREAD)}, [&gifts](const SqlRow& row) {
            gifts.push_back({.id = row.text(0),
                             .senderId = row.text(1),
                             .senderName = row.text(2),
                             .recipientId = row.text(3),
                             .recipientName = row.text(4),
                             .gift = row.text(5),
                             .quantity = static_cast<int>(row.integer(6))});
        });
    return gifts;
}

// A read gift no longer shows in `pendingGifts`, but its row stays, so `takeGift` can still find
// it.
void Accounts::markRead(const std::vector<std::string>& requestIds) {
    for (const std::string& id : requestIds) {
        _database.run("UPDATE requests SET state = ? WHERE id = ?",
                      {static_cast<std::int64_t>(READ), id});
    }
}

// Among gifts in the same state the oldest goes first, and an unread one is taken when none has
// been read. The row is deleted, so a gift can be taken once.
bool Accounts::takeGift(const std::string& recipientId, const std::string& gift) {
    // A gift that the game has read goes first: it is the one the player just accepted.
    const auto id = _database.text(
        "SELECT id FROM requests WHERE recipient = ? AND gift = ? ORDER BY state DESC, created"
        " LIMIT 1",
        {recipientId, gift});
    if (!id) {
        return false;
    }
    _database.run("DELETE FROM requests WHERE id = ?", {*id});
    return true;
}

void Accounts::report(const std::string& kind, const std::string& body, double now) {
    _database.run("INSERT INTO reports(kind, body, created) VALUES(?, ?, ?)", {kind, body, now});
    // The limit spans all kinds together. With a newest id of 20005 the rows up to 5 go, leaving
    // 20000; until the id passes 20000 nothing is deleted.
    _database.run("DELETE FROM reports WHERE id <= (SELECT MAX(id) FROM reports) - ?",
                  {static_cast<std::int64_t>(MAX_REPORTS)});
}

int Accounts::reportCount(const std::string& kind) {
    return std::stoi(
        _database.text("SELECT COUNT(*) FROM reports WHERE kind = ?", {kind}).value_or("0"));
}

} // namespace server
