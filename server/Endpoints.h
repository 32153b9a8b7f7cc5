#pragma once

#include <string>

#include "engine/data/Value.h"
#include "server/GameService.h"

namespace server {

/// What an endpoint answers: a status and a text, mostly JSON.
struct EndpointAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

/// The plain HTTP endpoints under the API path, each a form post: the social data, gifts and
/// shares, the language, the two mobile inits and the guest merge, statistics, funnel steps, logs
/// and the promotion lists; and the stand-ins for the login service and the store.
///
/// Each checks the digest, token or password that its form carries and acts only for that
/// player. A request that fails a check, or is malformed, is answered with status 400 or 403 and
/// a JSON {status: "error", code, description}, and changes nothing.
class Endpoints {
public:
    /// The longest text accepted in one form field other than the statistics data.
    static constexpr std::size_t MAX_FIELD = 4096;

    Endpoints(GameService& service, int dataRevision, DealSwitches deal)
        : _service(service), _dataRevision(dataRevision), _deal(deal) {}

    /// Answers a post to the path below the API path ("/getFBData"); the form is decoded, and
    /// `baseAddress` is how the client reaches this server, such as "http://127.0.0.1:8040".
    EndpointAnswer answer(const std::string& path, const engine::Value& form,
                          const std::string& baseAddress);

private:
    EndpointAnswer getFbData(const engine::Value& form);
    EndpointAnswer deleteRequests(const engine::Value& form);
    EndpointAnswer changeLocale(const engine::Value& form);
    EndpointAnswer share(const std::string& action, const engine::Value& form);
    EndpointAnswer initMobi(const engine::Value& form, const std::string& base);
    EndpointAnswer initMobiGuest(const engine::Value& form, const std::string& base);
    EndpointAnswer mergeGuest(const engine::Value& form);
    EndpointAnswer signIn(const engine::Value& form);
    EndpointAnswer sendGifts(const engine::Value& form);
    EndpointAnswer bookProduct(const engine::Value& form);
    EndpointAnswer statistics(const std::string& kind, const engine::Value& form);
    EndpointAnswer streamRecords(const engine::Value& form, bool credentials);
    EndpointAnswer funnel(const std::string& path);

    /// The settings of an init answer, for a client that reaches the server at `base`.
    engine::Value initSettings(const Account& account, const std::string& base) const;
    /// The account whose id, token and request digest the form carries, when all three hold.
    std::optional<Account> signedInBy(const engine::Value& form, bool webSecretToo);

    GameService& _service;
    int _dataRevision;
    DealSwitches _deal;
};

} // namespace server
