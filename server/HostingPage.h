#pragma once

#include <optional>
#include <string>

#include "engine/data/Value.h"
#include "server/GameService.h"

namespace server {

/// The page that hosts the web game. It gives a new visitor an account, knows them again by a
/// cookie that only the page's requests carry, and writes the game's launch parameters into the
/// page itself, never into its address. Its script is the page's side of the game's page
/// functions: the social ones stand in for the real dialogs and go through this server.
class HostingPage {
public:
    static constexpr const char* COOKIE = "vovuzazuz_player";
    static constexpr const char* SCRIPT_PATH = "/hosting.js";

    struct Visit {
        std::string page;
        std::string cookie;
    };

    HostingPage(GameService& service, DealSwitches deal) : _service(service), _deal(deal) {}

    /// The game's page for the visitor whose cookie header this is, or for a new one. The
    /// revision goes with every address of the game's files, so that they are cached until the
    /// site changes.
    Visit visit(const std::string& page, const std::string& cookieHeader, const std::string& base,
                long revision);
    /// The form of a signed request for the visitor of that cookie, when it is valid: their id,
    /// token and the digest, so that the page's script needs no secret.
    std::optional<engine::Value> signedForm(const std::string& cookieHeader);

    static const char* script();

private:
    std::optional<Account> visitor(const std::string& cookieHeader, std::string& token);
    engine::Value launchParameters(const Account& account, const std::string& token,
                                   const std::string& password, const std::string& base,
                                   long revision) const;

    GameService& _service;
    DealSwitches _deal;
};

} // namespace server
