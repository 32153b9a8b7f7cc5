#pragma once

#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/host/Result.h"

namespace engine {

/// What the request dialog of the login service asks the player to send to friends.
struct AppRequestDialog {
    std::string message;
    std::string title;
    /// Free text that travels with the request.
    std::string data;
    /// Ids joined by commas; empty lets the player choose.
    std::string recipients;
    /// For gifts: the kind of action and the object sent.
    std::string actionType;
    std::string objectId;
};

/// The device's login service of the social network, and its dialogs.
///
/// Where the device has none, `isSupported` is false and every request fails as `Unsupported`.
class Social {
public:
    virtual ~Social() = default;

    virtual bool isSupported() const = 0;
    virtual void start(const std::string& applicationId) = 0;

    virtual bool isSignedIn() const = 0;
    /// Empty while signed out.
    virtual std::string accessToken() const = 0;
    /// Hears every change of the signed-in state, also those the service makes on its own.
    virtual void watchSignedIn(Callback<bool> changed) = 0;

    virtual void signIn(const std::vector<std::string>& permissions,
                        Callback<const Status&> done) = 0;
    virtual void signOut() = 0;
    virtual void requestPublishPermission(const std::string& permission,
                                          Callback<const Status&> done) = 0;

    /// The player's own profile, as the service's JSON text.
    virtual void requestProfile(Callback<const Result<std::string>&> done) = 0;
    virtual void showAppRequest(const AppRequestDialog& dialog) = 0;
    virtual void showPage(const std::string& pageId) = 0;
};

} // namespace engine
