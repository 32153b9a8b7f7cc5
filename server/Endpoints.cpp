/*
 * Turns a decoded form post into a status and a JSON body. answer picks a handler by path; the
 * handler checks its fields and whatever proof the form carries, then reads or changes accounts
 * inside _service.transaction. Since that work is a lambda without a result, outcomes leave it
 * through captured locals such as refused, merged or answer, and the reply is sent after the
 * transaction has ended. Accounts made or renewed by the sign-in and init handlers hand out the
 * passwords that the guest merge, the language change and the store later check.
 */
#include "server/Endpoints.h"

#include <algorithm>
#include <string_view>

#include "engine/data/Json.h"
#include "engine/data/Md5.h"
#include "server/PlayerRecord.h"
#include "server/SamplePictures.h"

namespace server {
namespace {

using engine::Value;

constexpr int BAD_REQUEST = 400;
constexpr int FORBIDDEN = 403;
constexpr int NOT_FOUND = 404;
// Travels as mergeStatus inside a body whose HTTP status is 200; it is not used as an HTTP status
// itself.
constexpr int MERGED = 700;
/// The lives that come with the introductory deal.
constexpr const char* DEAL_LIVES_PACKAGE = "day";
constexpr std::size_t MAX_REQUEST_IDS = 100;
constexpr std::size_t MAX_RECIPIENTS = 50;
constexpr std::string_view LIFE_GIFT = "life";
constexpr std::size_t MAX_LOCALE = 8;
constexpr const char* SHARE_PREFIX = "/service_og_post.php/";
constexpr const char* SHARE_ACTIONS[] = {"complete_level", "surpass_profile", "unlock_booster",
                                         "unlock_zone",    "defeat_boss",     "win_bonus",
                                         "post_highscore"};
// The part that must follow the step in a funnel path, compared exactly, case included.
constexpr const char* GAME_NAME = "vovuzazuz";
/// A guest's password is its only proof: the one before the latest goes on working, so that a
/// game that never got the answer with the latest is not locked out.
constexpr std::size_t GUEST_PASSWORDS = 2;

EndpointAnswer json(const Value& value, int status = 200) {
    return {.status = status, .body = engine::Json::write(value).value()};
}

EndpointAnswer refusal(int status, const std::string& code, const std::string& description) {
    return json(GameService::error(code, description), status);
}

EndpointAnswer accepted() {
    return json(Value::object({{"status", "ok"}}));
}

/// A form field as text, when it is present and not too long.
std::optional<std::string> field(const Value& form, const char* name,
                                 std::size_t limit = Endpoints::MAX_FIELD) {
    // An absent field and one that is too long look the same to the caller: both give nullopt. An
    // empty field counts as present and gives "". The limit is in bytes and inclusive, so 4096
    // bytes pass by default and 4097 do not.
    const Value* value = form.find(name);
    if (value == nullptr || value->asText().size() > limit) {
        return std::nullopt;
    }
    return value->asText();
}

// Accepts 1 to 8 bytes of ASCII letters, '_' and '-': "en_US" passes, while "", "en1" and a
// nine-letter code fail. The ranges are spelled out, so the result does not depend on the C
// locale.
bool isLocale(const std::string& code) {
    return !code.empty() && code.size() <= MAX_LOCALE &&
           std::all_of(code.begin(), code.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
           });
}

// Splits at commas and drops empty pieces; spaces and duplicates stay. For "a,,b" the pieces start
// at 0, 2 and 3: the first gives "a", the second is empty and skipped, the third gives "b", and
// start becomes 5, past the size of 4, which ends the loop.
std::vector<std::string> splitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further comma find gives npos, which min turns into the end of the text, so
        // the last id needs no comma after it.
        const std::size_t end = std::min(text.find(',', start), text.size());
        if (end > start) {
            ids.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return ids;
}

Value giftRequest(const GiftRequest& gift) {
    return Value::object(
        {{"id", gift.id},
         {"from", Value::object({{"id", gift.senderId}, {"name", gift.senderName}})},
         {"to", Value::object({{"id", gift.recipientId}, {"name", gift.recipientName}})},
         {"data", Value::object({{"gift", gift.gift}, {"qty", gift.quantity}})}});
}

/// The cross-promotion list: sample games only, so that the promotion views have banners to show.
Value samplePromotions(const std::string& base) {
    Value games = Value::object();
    Value order = Value::list();
    // The same key goes into the order list and names the entry in games, so each name in
    // gamesOrder can be looked up in gamesList.
    for (const char* key : {"sampleGameOne", "sampleGameTwo", "sampleGameThree"}) {
        order.push(key);
        games.set(key, Value::object({{"gameName", std::string(key) + " (sample game)"},
                                      {"picMed", base + SamplePictures::pathOf(key)},
                                      {"iosUrl", "https://example.com/sample-games/ios"},
                                      {"googleUrl", "https://example.com/sample-games/android"},
                                      {"isSample", true}}));
    }
    return Value::object({{"gamesOrder", order}, {"gamesList", games}, {"isSample", true}});
}

Value sampleLivesPromotion(const std::string& base) {
    return Value::object({{"img_url", base + SamplePictures::pathOf("sampleGameOne")},
                          {"game_name", "sampleGameOne"},
                          {"url", "https://example.com/sample-games/web"},
                          {"isSample", true}});
}

} // namespace

// Paths are compared whole and case matters, except for shares and funnel steps, which carry data
// after a fixed prefix. A path that matches nothing falls through to the 404 at the end. A new
// handler has to be added here to be reachable.
EndpointAnswer Endpoints::answer(const std::string& path, const Value& form,
                                 const std::string& baseAddress) {
    if (path == "/getFBData") {
        return getFbData(form);
    }
    if (path == "/deleteApprequests") {
        return deleteRequests(form);
    }
    if (path == "/changeLocale") {
        return changeLocale(form);
    }
    if (path.starts_with(SHARE_PREFIX)) {
        // Only what follows the prefix is passed on: "/service_og_post.php/win_bonus" gives the
        // action "win_bonus".
        return share(path.substr(std::string_view(SHARE_PREFIX).size()), form);
    }
    if (path == "/initMobi") {
        return initMobi(form, baseAddress);
    }
    if (path == "/initMobiGuest") {
        return initMobiGuest(form, baseAddress);
    }
    if (path == "/mergeGuestToFb") {
        return mergeGuest(form);
    }
    if (path == "/signIn") {
        return signIn(form);
    }
    if (path == "/sendGifts") {
        return sendGifts(form);
    }
    if (path == "/bookProduct") {
        return bookProduct(form);
    }
    if (path == "/stats" || path == "/log" || path == "/promoStats") {
        // Dropping the leading slash makes the path the kind of the report, so "/promoStats" is
        // stored under "promoStats".
        return statistics(path.substr(1), form);
    }
    if (path == "/streamRelay" || path == "/streamCredentials") {
        return streamRecords(form, path == "/streamCredentials");
    }
    if (path.starts_with("/funnel/")) {
        return funnel(path);
    }
    if (path == "/promotions") {
        return json(samplePromotions(baseAddress));
    }
    if (path == "/livesPromotion") {
        return json(sampleLivesPromotion(baseAddress));
    }
    return refusal(NOT_FOUND, "noSuchEndpoint", "there is no endpoint " + path);
}

// Two separate proofs must hold. The request digest, MD5 over userId, token and a secret in that
// order, shows that the sender knows the secret; the stored token digest then shows that the token
// belongs to this account. Guests are turned down even with a right digest. The lookup opens a
// transaction of its own, which is why callers run this before they open theirs.
std::optional<Account> Endpoints::signedInBy(const Value& form, bool webSecretToo) {
    const auto userId = field(form, "userId");
    const auto token = field(form, "token");
    const auto hash = field(form, "hash");
    if (!userId || !token || !hash) {
        return std::nullopt;
    }
    const std::string signedText = *userId + *token;
    const bool signedRight =
        sameText(engine::Md5::hex(signedText + _service.secrets().mobile()), *hash) ||
        (webSecretToo && sameText(engine::Md5::hex(signedText + _service.secrets().web()), *hash));
    if (!signedRight) {
        return std::nullopt;
    }
    std::optional<Account> account;
    _service.transaction([&](Accounts& accounts) { account = accounts.find(*userId); });
    if (!account || account->kind != Account::Kind::SignedIn ||
        !sameText(_service.secrets().digest(*token), account->tokenDigest)) {
        return std::nullopt;
    }
    return account;
}

EndpointAnswer Endpoints::getFbData(const Value& form) {
    const auto account = signedInBy(form, true);
    if (!account) {
        return refusal(FORBIDDEN, "unauthorized", "the id, token or digest is wrong");
    }
    Value requests = Value::list();
    // The gifts are only listed here. Marking them read is left to deleteRequests, for the ids
    // posted to it.
    _service.transaction([&](Accounts& accounts) {
        for (const GiftRequest& gift : accounts.pendingGifts(account->id)) {
            requests.push(giftRequest(gift));
        }
    });
    return json(Value::object({{"userQuery", Value::object({{"inviteFriends", Value::list()}})},
                               {"appQuery", Value::object({{"appRequests", requests}})}}));
}

EndpointAnswer Endpoints::deleteRequests(const Value& form) {
    const auto text = field(form, "requestIdsJSON");
    // A missing field becomes a plain Value, which is no list, so it ends in the same refusal as
    // broken JSON. A list of 100 ids still passes and one of 101 is refused whole.
    auto ids = text ? engine::Json::read(*text) : engine::Result<Value>(Value());
    if (!ids || !ids->isList() || ids->size() > MAX_REQUEST_IDS) {
        return refusal(BAD_REQUEST, "badRequest", "requestIdsJSON is not a short list of ids");
    }
    std::vector<std::string> list;
    for (const Value& id : ids->items()) {
        list.push_back(id.asText());
    }
    // Request ids are drawn at random and known only to their recipient.
    _service.transaction([&](Accounts& accounts) { accounts.markRead(list); });
    return accepted();
}

EndpointAnswer Endpoints::changeLocale(const Value& form) {
    const auto uid = field(form, "uid");
    const auto code = field(form, "lang_code");
    if (!uid || !code || !isLocale(*code)) {
        return refusal(BAD_REQUEST, "badRequest", "uid and a language code are needed");
    }
    // Only the player may change their language: by the signed token, or by the password.
    const auto signedIn = signedInBy(form, true);
    const auto password = field(form, "servicesHash");
    bool changed = false;
    _service.transaction([&](Accounts& accounts) {
        const auto account = accounts.find(*uid);
        // uid names the account to change, while the signed form proves userId. Comparing the two
        // keeps a valid sign-in of one player from changing the language of another.
        const bool proven = account && ((signedIn && signedIn->id == account->id) ||
                                        (password && accounts.checkPassword(*account, *password)));
        if (proven) {
            accounts.setLocale(account->id, *code);
            changed = true;
        }
    });
    if (!changed) {
        return refusal(FORBIDDEN, "unauthorized", "only the player may change their language");
    }
    return accepted();
}

EndpointAnswer Endpoints::share(const std::string& action, const Value& form) {
    // Only the listed actions get through, so the text stored in a share report comes from a fixed
    // set and not from the path.
    const bool known = std::find(std::begin(SHARE_ACTIONS), std::end(SHARE_ACTIONS), action) !=
                       std::end(SHARE_ACTIONS);
    const auto token = field(form, "token");
    if (!known || !token) {
        return refusal(BAD_REQUEST, "badRequest", "no such share, or no token");
    }
    bool found = false;
    _service.transaction([&](Accounts& accounts) {
        // The token alone finds the account, without an id or digest. The report then holds the
        // action and the time, not the player.
        found = accounts.findByToken(*token).has_value();
        if (found) {
            accounts.report("share", action, _service.now());
        }
    });
    if (!found) {
        return refusal(FORBIDDEN, "unauthorized", "the token is wrong");
    }
    return accepted();
}

Value Endpoints::initSettings(const Account& account, const std::string& base) const {
    const std::string api = base + "/api";
    return Value::object({{"locale", account.locale},
                          {"gameServers", Value::list({api})},
                          {"isBuyer", account.record["buyer"].asBool()},
                          {"introPackageOn", _deal.introPackageOn},
                          {"isBonus", _deal.isBonus},
                          {"xpromoUrl", api + "/promotions"},
                          {"livesXpromoUrl", api + "/livesPromotion"},
                          {"awsInitEndpoint", api + "/streamCredentials"},
                          {"awsRelayEndpoint", api + "/streamRelay"},
                          {"isBrowserAWSCompat", false},
                          {"mobileStatsEndpoint", api + "/stats"},
                          {"xPromoStatEp", api + "/promoStats"},
                          {"loggingEndpoint", api + "/log"},
                          {"sendLife", true},
                          {"dataRev", _dataRevision},
                          {"assetPath", base}});
}

EndpointAnswer Endpoints::initMobi(const Value& form, const std::string& base) {
    const auto userId = field(form, "userId");
    const auto token = field(form, "token");
    const auto hash = field(form, "hash");
    // The digest is checked before any account is read. It proves knowledge of the secret only;
    // whether the token fits the account is asked separately below, and decides just about the
    // password.
    if (!userId || !token || !hash ||
        !sameText(engine::Md5::hex(*userId + *token + _service.secrets().mobile()), *hash)) {
        return refusal(FORBIDDEN, "unauthorized", "the digest is wrong");
    }
    Value answer;
    _service.transaction([&](Accounts& accounts) {
        const auto account = accounts.find(*userId);
        // An unknown id is still given settings, with the locale "en" and no servicesHash, so init
        // does not fail for a player this server has no account for.
        answer = initSettings(account ? *account : Account{.locale = "en"}, base);
        // Only a valid token earns a password; without one the game keeps the one it holds.
        if (account && accounts.checkToken(*account, *token)) {
            answer.set("servicesHash", accounts.issuePassword(account->id));
        }
    });
    return json(answer);
}

EndpointAnswer Endpoints::initMobiGuest(const Value& form, const std::string& base) {
    const auto userId = field(form, "userId");
    const auto hash = field(form, "hash");
    // The digest covers the mobile secret alone, without an id or token. userId has to be in the
    // form but may be empty, which asks for a new guest.
    if (!userId || !hash || !sameText(engine::Md5::hex(_service.secrets().mobile()), *hash)) {
        return refusal(FORBIDDEN, "unauthorized", "the digest is wrong");
    }
    std::optional<EndpointAnswer> refused;
    Value answer;
    _service.transaction([&](Accounts& accounts) {
        // An empty id and an id that is not found both lead to a new account. The game must
        // therefore take its userId from the answer, as it can differ from the one it sent.
        auto account = userId->empty() ? std::nullopt : accounts.find(*userId);
        if (account && account->kind != Account::Kind::Guest) {
            // The return leaves only the lambda, so the refusal is stored outside it and picked up
            // after the transaction.
            refused = refusal(FORBIDDEN, "notAGuest", "the guest init serves guest accounts only");
            return;
        }
        std::string password;
        if (account) {
            // The guest's id is no secret: only the password that the game holds for it proves
            // that the request comes from the guest's own game.
            if (!accounts.checkPassword(*account, field(form, "servicesHash").value_or(""))) {
                refused = refusal(FORBIDDEN, "unauthorized", "the guest's password is wrong");
                return;
            }
            password = accounts.issuePassword(account->id, GUEST_PASSWORDS);
        } else {
            // create fills in both the password and the token. A guest answer carries the password
            // only, so this token is dropped.
            std::string token;
            account = accounts.create(Account::Kind::Guest, "", _service.now(), password, token);
        }
        answer = initSettings(*account, base);
        answer.set("userId", account->id);
        answer.set("servicesHash", password);
    });
    return refused ? *refused : json(answer);
}

EndpointAnswer Endpoints::mergeGuest(const Value& form) {
    const auto guestId = field(form, "guestId");
    const auto guestPassword = field(form, "guestServicesHash");
    // Done first and outside the transaction below, as it opens its own. The account to merge into
    // must be a signed-in one.
    const auto account = signedInBy(form, false);
    // A refusal is an answer, not a failed request: the game tells a merge that surely did not
    // happen from one whose answer was lost, which it asks again.
    if (!account || !guestId || !guestPassword) {
        return json(Value::object({{"mergeStatus", FORBIDDEN}}));
    }
    bool merged = false;
    _service.transaction([&](Accounts& accounts) {
        const auto guest = accounts.find(*guestId);
        // The account is read again here, so that a batch answered meanwhile is not undone.
        auto target = accounts.find(account->id);
        // The guest's own password is needed besides the player's sign-in, so knowing a guest id
        // is not enough to take over its progress. The kind check keeps a signed-in account from
        // being merged away as if it were a guest.
        if (guest && target && guest->kind == Account::Kind::Guest &&
            accounts.checkPassword(*guest, *guestPassword)) {
            accounts.merge(*guest, *target, _service.now());
            merged = true;
        } else if (!guest && target) {
            // A merge asked again by a game that lost the answer: it is done, and is not done
            // twice.
            merged = accounts.wasMerged(*guestId, *guestPassword, target->id);
        }
    });
    if (!merged) {
        // Covers a guest that is there but fails the kind or password check as well as one that is
        // gone without a matching earlier merge; the game sees one number for both.
        return json(Value::object({{"mergeStatus", NOT_FOUND}}));
    }
    return json(Value::object({{"mergeStatus", MERGED}}));
}

EndpointAnswer Endpoints::signIn(const Value& form) {
    const auto userId = field(form, "userId");
    const auto token = field(form, "token");
    // A name over the limit counts as missing, so like an empty one it becomes "Player" for a new
    // account rather than a refusal.
    const auto username = field(form, "username", MAX_FIELD).value_or("");
    Value answer;
    std::optional<EndpointAnswer> refused;
    _service.transaction([&](Accounts& accounts) {
        // With both fields this confirms an existing sign-in and creates nothing. If either is
        // absent or too long, the code below makes a new account, so a game that wants to keep its
        // player has to send both.
        if (userId && token) {
            const auto account = accounts.find(*userId);
            if (!account || !accounts.checkToken(*account, *token)) {
                // An unknown id and a wrong token get the same words, so the answer does not tell
                // which ids exist.
                refused = refusal(FORBIDDEN, "unauthorized", "the id or token is wrong");
                return;
            }
            // The game keeps the password it holds: the init after a sign-in gives a new one.
            answer = Value::object(
                {{"userId", account->id}, {"token", *token}, {"username", account->username}});
            return;
        }
        std::string password;
        std::string newToken;
        const std::string name = username.empty() ? std::string("Player") : username;
        const Account account =
            accounts.create(Account::Kind::SignedIn, name, _service.now(), password, newToken);
        answer = Value::object({{"userId", account.id},
                                {"token", newToken},
                                {"username", account.username},
                                {"servicesHash", password}});
    });
    return refused ? *refused : json(answer);
}

EndpointAnswer Endpoints::sendGifts(const Value& form) {
    const auto account = signedInBy(form, true);
    const auto gift = field(form, "gift");
    const auto to = field(form, "to");
    if (!account) {
        return refusal(FORBIDDEN, "unauthorized", "the id, token or digest is wrong");
    }
    // A missing gift name gives a null booster, which the check below refuses together with
    // boosters that may not be given.
    const Booster* booster = gift ? _service.rules().booster(*gift) : nullptr;
    const auto recipients = to ? splitIds(*to) : std::vector<std::string>();
    // Lives travel with the game's own queued call, even where the catalogue lists the life as a
    // gift; this carries the boosters that may be given.
    if (booster == nullptr || booster->name == LIFE_GIFT || !booster->allowAsGift || !to ||
        recipients.size() > MAX_RECIPIENTS) {
        return refusal(BAD_REQUEST, "badRequest",
                       "no booster that may be given, or no list of at most 50 recipients");
    }
    int sent = 0;
    _service.transaction([&](Accounts& accounts) {
        for (const std::string& recipient : recipients) {
            // Ids that are not friends are skipped without an error, so sent can be lower than the
            // number of ids: two friends and a stranger give 2. An id listed twice is handled
            // twice.
            if (accounts.areFriends(*account, recipient)) {
                accounts.sendGift(*account, recipient, *gift, _service.now());
                ++sent;
            }
        }
    });
    return json(Value::object({{"status", "ok"}, {"sent", sent}}));
}

EndpointAnswer Endpoints::bookProduct(const Value& form) {
    const auto userId = field(form, "userId");
    const auto password = field(form, "servicesHash");
    const auto productId = field(form, "productId");
    // A missing productId yields an undefined product, so it is refused by the same test as the
    // other missing fields.
    const Value product = productId ? _service.rules().product(*productId) : Value();
    if (!userId || !password || product.isUndefined()) {
        return refusal(BAD_REQUEST, "badRequest", "a player, a password and a product are needed");
    }
    std::optional<EndpointAnswer> refused;
    _service.transaction([&](Accounts& accounts) {
        auto account = accounts.find(*userId);
        if (!account || !accounts.checkPassword(*account, *password)) {
            refused = refusal(FORBIDDEN, "unauthorized", "the account or its password is wrong");
            return;
        }
        // The grants below work on this record; the account is written only by saveRecord at the
        // end. Reading, granting and saving stay in one transaction so that no other change to the
        // account falls between them.
        PlayerRecord record(account->record, _service.rules(), _service.now());
        const std::string type = product["type"].asText();
        bool granted = false;
        if (type == "lives") {
            granted = record.grantLivesPackage(product["award"].asText());
        } else if (type == "special_offers") {
            // The deal gives its coins and a day of unlimited lives together.
            granted = record.addCurrency("coins", product["award"].asInt()) &&
                      record.grantLivesPackage(DEAL_LIVES_PACKAGE);
        } else {
            // Any type other than "lives", "special_offers" and "cash" is credited as coins, so a
            // new kind of product needs a branch of its own above.
            granted =
                record.addCurrency(type == "cash" ? "cash" : "coins", product["award"].asInt());
        }
        if (!granted) {
            refused = refusal(BAD_REQUEST, "badProduct", "the product grants nothing");
            return;
        }
        Value state = record.state();
        // Set on the state that is about to be saved, after the grant, so a refused product does
        // not make the player a buyer.
        state.set("buyer", true);
        accounts.saveRecord(account->id, state);
    });
    if (refused) {
        return *refused;
    }
    return json(Value::object({{"status", "ok"}, {"productId", *productId}}));
}

EndpointAnswer Endpoints::statistics(const std::string& kind, const Value& form) {
    // Credentials that come with the records are checked by the caller and never kept.
    Value kept = form.clone();
    for (const char* secret : {"token", "hash", "password", "servicesHash"}) {
        kept.erase(secret);
    }
    const auto written = engine::Json::write(kept);
    // If the form cannot be written as JSON, the report is still stored, with an empty object as
    // its body.
    const std::string body = written ? *written : std::string("{}");
    if (kind == "stats") {
        // npos lifts the usual 4096-byte limit for this field. The field is itself JSON text, an
        // object with a list under "data": {"data":[]} passes, a bare [] does not. The other kinds
        // are stored without this check.
        const auto data = field(form, "data", std::string::npos);
        const auto parsed = data ? engine::Json::read(*data) : engine::Result<Value>(Value());
        if (!parsed || !(*parsed)["data"].isList()) {
            return refusal(BAD_REQUEST, "badRequest", "data must hold {data: [...]}");
        }
    }
    _service.transaction([&](Accounts& accounts) { accounts.report(kind, body, _service.now()); });
    return accepted();
}

EndpointAnswer Endpoints::streamRecords(const Value& form, bool credentials) {
    const auto userId = field(form, "userId");
    const auto token = field(form, "token");
    const auto hash = field(form, "hash");
    // The token comes before the id here, the reverse of the order in signedInBy and initMobi, so
    // a digest made for those does not fit.
    if (!userId || !token || !hash || !sameText(engine::Md5::hex(*token + *userId), *hash)) {
        return refusal(FORBIDDEN, "unauthorized", "the digest is wrong");
    }
    if (credentials) {
        // No stream of its own: without credentials the game sends its records to the relay.
        return json(Value::object());
    }
    // The kind "stream" skips the data check that "stats" goes through, and the token and hash are
    // removed there before the records are stored.
    return statistics("stream", form);
}

EndpointAnswer Endpoints::funnel(const std::string& path) {
    const std::string step = path.substr(std::string_view("/funnel/").size());
    // Splits at the first slash: "/funnel/start/vovuzazuz" leaves "start/vovuzazuz", with the
    // slash at 5, and reports "start". A further slash would land in the name and fail the
    // comparison.
    const auto slash = step.find('/');
    // The test for npos has to stand first: npos + 1 wraps to 0, and the whole step would then be
    // compared with the name.
    if (slash == std::string::npos || step.substr(slash + 1) != GAME_NAME ||
        step.size() > MAX_FIELD) {
        return refusal(BAD_REQUEST, "badRequest", "a funnel step and the game's name are needed");
    }
    _service.transaction([&](Accounts& accounts) {
        accounts.report("funnel", step.substr(0, slash), _service.now());
    });
    return accepted();
}

} // namespace server
