/*
 * Records each request, waits out the scripted delay, then builds the answer from the matching
 * route and the faults in force. Whatever ends without a 2xx status reaches the caller as a
 * failure.
 */
#include "hosts/headless/ScriptedHttp.h"

#include <algorithm>

namespace hosts {

using engine::Failure;
using engine::HttpResponse;
using engine::Result;

namespace {

constexpr int NOT_FOUND = 404;
constexpr int SERVER_ERROR = 500;
constexpr std::uint8_t SCRAMBLE = 0x5a;

bool isSuccess(int status) {
    return status >= 200 && status < 300;
}

void garble(engine::Bytes& body) {
    // An odd length rounds down, so 7 bytes become 3 and a single byte leaves an empty body.
    body.resize(body.size() / 2);
    for (auto& byte : body) {
        byte ^= SCRAMBLE;
    }
}

} // namespace

void ScriptedHttp::route(std::string prefix, Handler handler) {
    _routes.emplace_back(std::move(prefix), std::move(handler));
}

void ScriptedHttp::send(engine::HttpRequest request,
                        engine::Callback<const Result<HttpResponse>&> done) {
    _requests.push_back(request);
    // Decided when the request is sent: with a delay of 10 and a timeout of 5, the failure comes
    // after 5 seconds and no handler runs. A delay equal to the timeout is still answered.
    if (_faults.delay > request.timeout) {
        after(request.timeout, [done, url = request.url] {
            done(Failure{.kind = Failure::Kind::Timeout, .message = url});
        });
        return;
    }
    // The answer is made when it arrives, so that a fault set meanwhile applies to it.
    after(_faults.delay, [this, done, request = std::move(request)] { done(answer(request)); });
}

Result<HttpResponse> ScriptedHttp::answer(const engine::HttpRequest& request) const {
    // Comes before the routes, so handlers see nothing while offline.
    if (_faults.offline) {
        return Failure{.kind = Failure::Kind::Network, .message = "offline"};
    }
    const std::pair<std::string, Handler>* best = nullptr;
    for (const auto& route : _routes) {
        if (request.url.starts_with(route.first) &&
            (!best || route.first.size() > best->first.size())) {
            best = &route;
        }
    }
    HttpResponse response = best ? best->second(request) : HttpResponse{.status = NOT_FOUND};
    // The handler has already run by now, so its side effects happen even though its status is
    // replaced.
    if (_faults.failing) {
        response.status = SERVER_ERROR;
    }
    if (_faults.garbled) {
        garble(response.body);
    }
    if (!isSuccess(response.status)) {
        return Failure{
            .kind = Failure::Kind::Status, .message = request.url, .status = response.status};
    }
    return response;
}

} // namespace hosts
