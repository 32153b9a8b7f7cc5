/*
 * Posts form fields to the game server and hands back the parsed JSON answer or the request's
 * failure. Posting adds no signature; a caller that needs one gets it from signature and puts it
 * among the fields.
 */
#include "hosts/desktop/ServerLink.h"

#include "engine/data/FormEncoding.h"
#include "engine/data/Json.h"
#include "engine/data/Md5.h"

namespace hosts {

ServerLink::ServerLink(engine::Http& http, std::string apiAddress, std::string secret)
    : _http(http), _apiAddress(std::move(apiAddress)), _secret(std::move(secret)) {}

// The parts are joined without separators, and their order matters: user "12", token "ab" and
// secret "s" give the digest of "12abs".
std::string ServerLink::signature(const std::string& userId, const std::string& token) const {
    return engine::Md5::hex(userId + token + _secret);
}

void ServerLink::post(const std::string& path, const engine::Value& fields,
                      engine::Callback<const engine::Result<engine::Value>&> done) {
    engine::HttpRequest request{.method = "POST",
                                .url = _apiAddress + path,
                                .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                                .body = engine::bytesOf(engine::FormEncoding::encode(fields)),
                                .timeout = TIMEOUT};
    // The handler takes over the callback, since the answer can come after this call has returned.
    auto answer = [done = std::move(done)](const engine::Result<engine::HttpResponse>& response) {
        if (!response) {
            done(engine::Result<engine::Value>(response.failure()));
            return;
        }
        done(engine::Json::read(engine::textOf(response->body)));
    };
    _http.send(std::move(request), {this, std::move(answer)});
}

} // namespace hosts
