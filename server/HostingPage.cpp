/*
 * Prepares the page of the web game for one visitor. The cookie is split into id and token and
 * checked against the accounts; a visitor it does not identify gets a new account, and either way
 * a password is issued for this page. The launch parameters are then written into the page as a
 * global object, followed by the script that fills in that object's functions. The cookie is the
 * only link between one visit and the next, so its written form and the way it is read must change
 * together.
 */
#include "server/HostingPage.h"

#include "engine/data/Json.h"
#include "engine/data/Md5.h"

namespace server {
namespace {

using engine::Value;

constexpr int COOKIE_DAYS = 365;
/// How many of a visitor's latest pages may save at once.
constexpr std::size_t PAGE_PASSWORDS = 4;
constexpr int SECONDS_PER_DAY = 86400;
// Left without the closing bracket so that a tag with attributes is found too. The search minds
// case.
constexpr const char* SCRIPT_TAG = "<script";

/// The value of one cookie of a Cookie header.
std::string cookieValue(const std::string& header, const std::string& name) {
    // Walks the pairs between semicolons. In "a=1; b=2" the first pair ends at 3, the next search
    // starts at 4, and the blank there is skipped before "b=2" is cut out. The name is compared
    // together with its "=", so a longer name that begins the same does not match. A cookie that
    // is absent gives an empty text.
    std::size_t start = 0;
    while (start < header.size()) {
        while (start < header.size() && header[start] == ' ') {
            ++start;
        }
        const std::size_t end = std::min(header.find(';', start), header.size());
        const std::string pair = header.substr(start, end - start);
        if (pair.starts_with(name + "=")) {
            return pair.substr(name.size() + 1);
        }
        start = end + 1;
    }
    return {};
}

/// JSON that can stand inside a script element.
std::string scriptJson(const Value& value) {
    std::string text = engine::Json::write(value).value();
    std::string safe;
    for (const char c : text) {
        if (c == '<') {
            safe += "\\u003c";
        } else {
            safe += c;
        }
    }
    return safe;
}

// Runs as soon as it loads and at once adds to the bridge's functions, so the bridge object must
// exist before it. Answers to the game are put off with a timer of 0, so the callback comes after
// the game's own call has returned. A failed post is dropped silently, and addresses other than
// http, https and mailto are not opened.
constexpr const char* SCRIPT =
    R"(// The hosting page's side of the game's page functions. There is no social network behind it:
// friends are the other players of this server, and gifts go through it.
(function () {
  'use strict';
  // The page may put a new bridge object in place after this script, keeping its parameters and
  // functions: the bridge is therefore looked up at each use rather than held.
  function bridge() { return window.vovuzazuz; }
  var granted = ['public_profile', 'user_friends', 'publish_actions'];

  function answer(name) {
    var values = Array.prototype.slice.call(arguments, 1);
    setTimeout(function () {
      var current = bridge();
      if (current && current.callback) current.callback.apply(null, [name].concat(values));
    }, 0);
  }

  function post(path, fields) {
    var body = new URLSearchParams(fields).toString();
    return fetch(bridge().parameters.apiPath + path, {
      method: 'POST',
      credentials: 'same-origin',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
      body: body,
    }).catch(function () {});
  }

  Object.assign(bridge().functions, {
    getGrantedPermissions: function () { answer('permissionsCallback', granted.join(',')); },
    requestMissingPermissions: function (name) {
      if (granted.indexOf(name) < 0) granted.push(name);
      answer('permissionsCallback', granted.join(','));
    },
    Vek_invite_js: function () {},
    // Lives travel with the game's own calls; boosters go to the friends through the server.
    Vek_send_gifts_js: function (gift, ids) {
      if (gift !== 'life' && ids && ids.length) post('/sendGifts', { gift: gift, to: ids.join(',') });
    },
    Vek_go_to: function (address) {
      if (/^(https?:|mailto:)/.test(String(address))) window.open(address, '_blank', 'noopener');
    },
    isUserFan: function () { answer('likeCallback', localStorage.getItem('vovuzazuz.liked') === 'true'); },
    likeMe: function () {
      try { localStorage.setItem('vovuzazuz.liked', 'true'); } catch (e) {}
      answer('likeCallback', true);
    },
    postToAWSKinesis: function () { answer('awsStatsCallback', true); },
  });
})();
)";

} // namespace

const char* HostingPage::script() {
    return SCRIPT;
}

// The cookie reads "id.token" and is split at its first dot, so an id must not contain one. The
// token is filled in even when the check then fails; callers must go by the returned account, not
// by the token. An absent cookie has no dot and ends here as no visitor.
std::optional<Account> HostingPage::visitor(const std::string& cookieHeader, std::string& token) {
    const std::string cookie = cookieValue(cookieHeader, COOKIE);
    const std::size_t dot = cookie.find('.');
    if (dot == std::string::npos) {
        return std::nullopt;
    }
    token = cookie.substr(dot + 1);
    std::optional<Account> account;
    const std::string id = cookie.substr(0, dot);
    // Finding the account and checking its token happen in one transaction, so both look at the
    // same state.
    _service.transaction([&](Accounts& accounts) {
        account = accounts.find(id);
        if (account && !accounts.checkToken(*account, token)) {
            account.reset();
        }
    });
    return account;
}

std::optional<Value> HostingPage::signedForm(const std::string& cookieHeader) {
    std::string token;
    const auto account = visitor(cookieHeader, token);
    if (!account) {
        return std::nullopt;
    }
    // The digest covers id, token and web secret joined in this order with nothing between them;
    // another order gives another digest.
    return Value::object(
        {{"userId", account->id},
         {"token", token},
         {"hash", engine::Md5::hex(account->id + token + _service.secrets().web())}});
}

// Flags are passed as the texts "true" and "false". In JavaScript the text "false" counts as true,
// so a reader has to compare the text. One revision serves data, graphics and sounds alike, and a
// first run means that no level has any stars yet.
Value HostingPage::launchParameters(const Account& account, const std::string& token,
                                    const std::string& password, const std::string& base,
                                    long siteRevision) const {
    const std::string api = base + "/api";
    const std::string revision = std::to_string(siteRevision);
    const PlayerRecord record(account.record, _service.rules(), _service.now());
    const bool buyer = account.record["buyer"].asBool();
    return Value::object({{"apiPath", api},
                          {"gameServer", api},
                          {"assetPath", base},
                          {"dataRev", revision},
                          {"graphicsRev", revision},
                          {"soundsRev", revision},
                          {"fbid", account.id},
                          {"accessToken", token},
                          {"servicesHash", password},
                          {"locale", account.locale},
                          {"firstRun", record.highestCompletedLevel() == 0 ? "true" : "false"},
                          {"selectAllFriends", "true"},
                          {"statsEndpoint", api + "/stats"},
                          {"awsInitEndpoint", api + "/streamCredentials"},
                          {"awsRelayEndpoint", api + "/streamRelay"},
                          {"isBrowserAWSCompat", "false"},
                          {"funnelEndpoint", api + "/funnel"},
                          {"loggingEndpoint", api + "/log"},
                          {"xPromoAPI", api + "/livesPromotion"},
                          {"xPromoStatEp", api + "/promoStats"},
                          {"isBuyer", buyer ? "true" : "false"},
                          {"introPackageOn", _deal.introPackageOn ? "true" : "false"},
                          {"isBonus", _deal.isBonus ? "true" : "false"}});
}

HostingPage::Visit HostingPage::visit(const std::string& page, const std::string& cookieHeader,
                                      const std::string& base, long revision) {
    std::string token;
    auto account = visitor(cookieHeader, token);
    std::string password;
    // From here on there is an account, a password and a token in both cases: a known visitor
    // keeps the token from the cookie, while a new account brings its own password and token.
    _service.transaction([&](Accounts& accounts) {
        if (account) {
            // A game still open in another tab keeps its password and goes on saving.
            password = accounts.issuePassword(account->id, PAGE_PASSWORDS);
        } else {
            account =
                accounts.create(Account::Kind::SignedIn, "Player", _service.now(), password, token);
        }
    });
    // The web build signs its requests with the web secret, which comes with its page.
    Value bridge =
        Value::object({{"parameters", launchParameters(*account, token, password, base, revision)},
                       {"settings", Value::object({{"secretKey", _service.secrets().web()}})},
                       {"functions", Value::object()}});
    // The order matters: the inline script creates the bridge that the second script extends as it
    // loads.
    const std::string written = "<script>window.vovuzazuz = " + scriptJson(bridge) +
                                ";</script>\n  <script src=\"" + SCRIPT_PATH + "\"></script>\n  ";
    std::string result = page;
    const std::size_t at = result.find(SCRIPT_TAG);
    // Placed before the page's first script, so that the page's own scripts find the bridge ready.
    // A page without a script gets the text at its end.
    result.insert(at == std::string::npos ? result.size() : at, written);
    // Written again at each visit, which restarts its life of 365 * 86400 = 31536000 seconds.
    // HttpOnly keeps it from the page's scripts, which is why the signed form is built on the
    // server. The id, dot and token must stay in the form that visitor splits.
    const std::string cookie = std::string(COOKIE) + "=" + account->id + "." + token +
                               "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" +
                               std::to_string(COOKIE_DAYS * SECONDS_PER_DAY);
    return {result, cookie};
}

} // namespace server
