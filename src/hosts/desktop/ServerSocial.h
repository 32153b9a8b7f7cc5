#pragma once

#include <functional>
#include <string>

#include "engine/base/Actor.h"
#include "engine/host/Credentials.h"
#include "engine/host/Social.h"
#include "hosts/common/Listeners.h"
#include "hosts/desktop/ServerLink.h"

namespace hosts {

/// The login service of the desktop program, which stands in for the social network's: a player
/// signs in with the game server, whose other signed-in players are their friends, and the
/// request dialogs send gifts through it. Nothing reaches the real social network.
///
/// The sign-in lasts from run to run: the account's id and token are kept in the protected
/// credentials. Every answer comes later, never inside the call that asked.
class ServerSocial : public engine::Social, protected engine::Actor {
public:
    static constexpr const char* USER_ID_KEY = "social.userId";
    static constexpr const char* TOKEN_KEY = "social.token";
    static constexpr const char* USERNAME_KEY = "social.username";
    /// Present while the player is signed in; a sign-out keeps the account for the next sign-in.
    static constexpr const char* SIGNED_IN_KEY = "social.signedIn";

    /// The name is the one a new account takes; `supported` is false where the device that the
    /// host stands in for has no login service.
    ServerSocial(ServerLink& link, engine::Credentials& credentials, std::string playerName,
                 bool supported = true);

    bool isSupported() const override { return _isSupported; }
    void start(const std::string& applicationId) override;
    bool isSignedIn() const override { return !_token.empty(); }
    std::string accessToken() const override { return _token; }
    void watchSignedIn(engine::Callback<bool> changed) override;
    void signIn(const std::vector<std::string>& permissions,
                engine::Callback<const engine::Status&> done) override;
    void signOut() override;
    /// Granted at once: the server keeps shares as reports and posts nothing.
    void requestPublishPermission(const std::string& permission,
                                  engine::Callback<const engine::Status&> done) override;
    /// {"id", "name", "first_name"} of the signed-in player.
    void requestProfile(engine::Callback<const engine::Result<std::string>&> done) override;
    /// Sends a booster gift to the friends named; lives travel with the game's own calls, and
    /// invitations have nobody to go to.
    void showAppRequest(const engine::AppRequestDialog& dialog) override;
    /// Opens the page's address, the pages' address with the page's id after it, where it is a
    /// web or store address; anything else is refused.
    void showPage(const std::string& pageId) override;

    using Opener = std::function<engine::Status(const std::string&)>;
    /// Where the pages stand and what opens an address; without them no page opens.
    void setPages(std::string pagesAddress, Opener open);

    const std::string& userId() const { return _userId; }

private:
    void onSignedIn(const engine::Result<engine::Value>& answer,
                    const engine::Callback<const engine::Status&>& done);
    void createAccount(const engine::Callback<const engine::Status&>& done);
    void keep(const char* key, const std::string& secret);
    void setSignedIn(bool signedIn);

    ServerLink& _link;
    engine::Credentials& _credentials;
    std::string _playerName;
    std::string _userId;
    std::string _token;
    std::string _username;
    Listeners<bool> _watchers;
    std::string _pagesAddress;
    Opener _open;
    bool _isSupported;
};

} // namespace hosts
