#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "engine/base/Owner.h"
#include "engine/base/Result.h"
#include "engine/data/Value.h"
#include "engine/host/Http.h"

namespace hosts {

/// How the desktop's device services reach the game server: its API address, the mobile build's
/// application secret that signs their requests, and form posts with JSON answers.
class ServerLink : public engine::Owner {
public:
    static constexpr double TIMEOUT = 10;

    ServerLink(engine::Http& http, std::string apiAddress, std::string secret);

    const std::string& apiAddress() const { return _apiAddress; }
    /// The digest that signs a request of the player: md5(user id + token + secret).
    std::string signature(const std::string& userId, const std::string& token) const;

    /// Posts the fields to the path below the API address. A refusal of the server is a `Status`
    /// failure with its code; an answer that is not JSON is `Damaged`. Nothing is answered once
    /// the link is gone.
    void post(const std::string& path, const engine::Value& fields,
              engine::Callback<const engine::Result<engine::Value>&> done);

private:
    engine::Http& _http;
    std::string _apiAddress;
    std::string _secret;
};

} // namespace hosts
