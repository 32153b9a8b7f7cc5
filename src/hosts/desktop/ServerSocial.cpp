/*
 * Gives the player an account on the game server and uses it for the profile, gifts and pages. The
 * credentials keep the user id, token and name apart from a flag that says whether the player is
 * signed in, so signing out does not lose the account. Signing in offers the kept account or asks
 * for a new one, and both ways end in onSignedIn, which stores the account, tells the watchers and
 * then answers the caller.
 */
#include "hosts/desktop/ServerSocial.h"

#include "engine/base/Console.h"
#include "engine/data/FormEncoding.h"
#include "engine/data/Json.h"
#include "hosts/common/Addresses.h"
#include "hosts/common/Later.h"

namespace hosts {
namespace {

using engine::Failure;
using engine::Value;

constexpr const char* LIFE_GIFT = "life";
constexpr int FORBIDDEN = 403;

engine::Status notSignedIn() {
    return Failure{.kind = Failure::Kind::Refused, .message = "not signed in"};
}

/// The id as one segment of an address's path.
std::string pathComponent(const std::string& text) {
    // A form writes a space as "+", which a path would keep; every "+" of the text is escaped.
    std::string encoded = engine::FormEncoding::encodeComponent(text);
    // The text "a b" is encoded as "a+b" and leaves here as "a%20b", while "a+b" leaves as
    // "a%2Bb".
    std::string component;
    for (const char c : encoded) {
        component += c == '+' ? std::string("%20") : std::string(1, c);
    }
    return component;
}

} // namespace

ServerSocial::ServerSocial(ServerLink& link, engine::Credentials& credentials,
                           std::string playerName, bool supported)
    : _link(link),
      _credentials(credentials),
      _playerName(std::move(playerName)),
      _isSupported(supported) {
    // The id and name are restored even when the player is signed out, but the token only when the
    // flag is there. The flag's presence counts, not its text.
    _userId = _credentials.read(USER_ID_KEY).value_or("");
    _username = _credentials.read(USERNAME_KEY).value_or("");
    if (_credentials.read(SIGNED_IN_KEY)) {
        _token = _credentials.read(TOKEN_KEY).value_or("");
    }
}

void ServerSocial::start(const std::string&) {}

void ServerSocial::watchSignedIn(engine::Callback<bool> changed) {
    _watchers.add(std::move(changed));
}

// A failure to store is only logged: the player stays signed in for this run, but the next one may
// not find the account.
void ServerSocial::keep(const char* key, const std::string& secret) {
    if (const auto kept = _credentials.store(key, secret); !kept) {
        engine::Console::log("The sign-in cannot be kept: " + kept.failure().message);
    }
}

// Signing out erases the flag and the token in memory, but leaves the stored id and token for a
// later signIn. The watchers are told last, when the new state is already in place.
void ServerSocial::setSignedIn(bool signedIn) {
    if (signedIn) {
        keep(SIGNED_IN_KEY, "true");
    } else {
        _token.clear();
        _credentials.erase(SIGNED_IN_KEY);
    }
    _watchers.notify(signedIn);
}

void ServerSocial::signIn(const std::vector<std::string>&,
                          engine::Callback<const engine::Status&> done) {
    if (!_isSupported) {
        later(std::move(done), engine::Status(Failure{.kind = Failure::Kind::Unsupported,
                                                      .message = "no login service"}));
        return;
    }
    // The token comes from the credentials, not from the member, which signing out has cleared.
    const auto token = _credentials.read(TOKEN_KEY);
    if (_userId.empty() || !token) {
        createAccount(done);
        return;
    }
    _link.post("/signIn", Value::object({{"userId", _userId}, {"token", *token}}),
               {this, [this, done](const engine::Result<Value>& answer) {
                    // Only this refusal leads to a new account. Other failures, such as a timeout,
                    // go to the caller, so a lost connection does not cost the player the old
                    // account.
                    if (!answer && answer.failure().status == FORBIDDEN) {
                        // The server no longer knows the account: the player starts afresh.
                        createAccount(done);
                        return;
                    }
                    onSignedIn(answer, done);
                }});
}

void ServerSocial::createAccount(const engine::Callback<const engine::Status&>& done) {
    _link.post(
        "/signIn", Value::object({{"username", _playerName}}),
        {this, [this, done](const engine::Result<Value>& answer) { onSignedIn(answer, done); }});
}

void ServerSocial::onSignedIn(const engine::Result<Value>& answer,
                              const engine::Callback<const engine::Status&>& done) {
    // Nothing is overwritten until the answer has both an id and a token, so a failed sign-in
    // leaves the earlier account as it was.
    if (!answer || (*answer)["userId"].asText().empty() || (*answer)["token"].asText().empty()) {
        done(answer ? engine::Status(Failure::damaged("the sign-in answer names no account"))
                    : engine::Status(answer.failure()));
        return;
    }
    _userId = (*answer)["userId"].asText();
    _token = (*answer)["token"].asText();
    _username = (*answer)["username"].asText();
    keep(USER_ID_KEY, _userId);
    keep(TOKEN_KEY, _token);
    keep(USERNAME_KEY, _username);
    // The flag is stored after the account, so that a first sign-in cut off halfway does not leave
    // a flag without a token.
    setSignedIn(true);
    done(engine::Status());
}

// Without the check, signing out twice would notify the watchers twice.
void ServerSocial::signOut() {
    if (isSignedIn()) {
        setSignedIn(false);
    }
}

// The server is not asked: being signed in is all the permission needed.
void ServerSocial::requestPublishPermission(const std::string&,
                                            engine::Callback<const engine::Status&> done) {
    later(std::move(done), isSignedIn() ? engine::Status() : notSignedIn());
}

void ServerSocial::requestProfile(engine::Callback<const engine::Result<std::string>&> done) {
    if (!isSignedIn()) {
        later(std::move(done), engine::Result<std::string>(notSignedIn().failure()));
        return;
    }
    // The profile is built from the kept account without a request, and the one username serves as
    // both full and first name.
    const auto profile = engine::Json::write(
        Value::object({{"id", _userId}, {"name", _username}, {"first_name", _username}}));
    later(std::move(done), engine::Result<std::string>(*profile));
}

// The gift's name is nested in the dialog's JSON: {"data": {"gift": "rose"}} gives "rose".
// Unreadable data, a life or an empty list of recipients sends nothing, and the caller is not
// told.
void ServerSocial::showAppRequest(const engine::AppRequestDialog& dialog) {
    const auto data = engine::Json::read(dialog.data);
    const std::string gift = data ? (*data)["data"]["gift"].asText() : std::string();
    if (!isSignedIn() || gift.empty() || gift == LIFE_GIFT || dialog.recipients.empty()) {
        return;
    }
    _link.post("/sendGifts",
               Value::object({{"userId", _userId},
                              {"token", _token},
                              {"hash", _link.signature(_userId, _token)},
                              {"gift", gift},
                              {"to", dialog.recipients}}),
               {this, [gift](const engine::Result<Value>& answer) {
                    if (!answer) {
                        engine::Console::log("The gift " + gift +
                                             " was not sent: " + answer.failure().message);
                    }
                }});
}

// Until this has been called with an address and an opener, showPage only logs.
void ServerSocial::setPages(std::string pagesAddress, Opener open) {
    _pagesAddress = std::move(pagesAddress);
    _open = std::move(open);
}

void ServerSocial::showPage(const std::string& pageId) {
    const std::string address = _pagesAddress + pathComponent(pageId);
    // The whole address is checked, not just the page id, before it goes to the opener. An empty
    // base is refused separately, since the id alone names no page.
    if (_pagesAddress.empty() || !_open || !isWebOrStoreAddress(address)) {
        engine::Console::log("The page " + pageId + " has no web address to open");
        return;
    }
    if (const engine::Status opened = _open(address); !opened) {
        engine::Console::log("The page " + pageId + " does not open: " + opened.failure().message);
    }
}

} // namespace hosts
