#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "engine/base/Result.h"

namespace fendle {

/// What the player's sign-in on mobile asks of the mobile endpoints and of the loading chain.
/// The user model reaches it through the context's container, so that a test gives its own.
class SignInServices {
public:
    /// Seconds that a sign-in the player asked for may take before it counts as failed.
    static inline double LOGIN_TIMEOUT = 60;

    virtual ~SignInServices() = default;

    /// Asks the game server to merge the guest's progress into the active account; gives the
    /// answer's text, or the failure of the request.
    virtual void mergeGuestToFb(const std::string& guestId,
                                engine::Callback<const engine::Result<std::string>&> done) = 0;
    /// Runs the mobile init for the active account, which reloads the player's data.
    virtual void loadInitEndpoint() = 0;
    /// Forgets that the social data was read, so that it is read again after a sign-in.
    virtual void clearFBData() = 0;
    /// Keeps whether feed posts may be published.
    virtual void setHasPublishPermission(bool granted) = 0;
    /// Sends the feed post that waits for the permission.
    virtual void executePendingOGCalls() = 0;
};

} // namespace fendle
