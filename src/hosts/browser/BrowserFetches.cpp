/*
 * Starts fetches in the page's script and hands each outcome back to whoever asked, matched by a
 * number. The caller and its callback are filed under a fresh id before the script is called; the
 * script later reports through browser_fetch_done, which reaches the map by way of the single live
 * instance. An entry leaves the map when its fetch ends or when a sweep finds its caller gone,
 * whichever comes first.
 */
#include "hosts/browser/BrowserFetches.h"

#include <string>

#include <emscripten/emscripten.h>

#include "engine/base/Numbers.h"

extern "C" {
void browser_fetch_start(int id, const char* method, const char* url, const char* headers,
                         const std::uint8_t* body, int bodyLength, double timeoutMs);
void browser_fetch_cancel(int id);

EMSCRIPTEN_KEEPALIVE void browser_fetch_done(int id, int kind, int status, const char* headers,
                                             const std::uint8_t* body, int length) {
    // The number is cast straight to the enum, so the script and FetchOutcome::Kind must agree on
    // the values. The body is copied here.
    hosts::BrowserFetches::finish(id, {.kind = static_cast<hosts::FetchOutcome::Kind>(kind),
                                       .status = status,
                                       .headers = headers,
                                       .body = engine::Bytes(body, body + length)});
}
}

namespace hosts {
namespace {

constexpr double MILLISECONDS_PER_SECOND = 1000;

std::string headerLines(const engine::HttpHeaders& headers) {
    std::string lines;
    for (const auto& [name, value] : headers) {
        lines.append(name).append(": ").append(value).append("\n");
    }
    return lines;
}

} // namespace

BrowserFetches::BrowserFetches() {
    _instance = this;
}

BrowserFetches::~BrowserFetches() {
    _instance = nullptr;
}

void BrowserFetches::start(const engine::HttpRequest& request, engine::Lifetime caller,
                           Finish finish) {
    sweep();
    const int id = _nextId++;
    _running[id] = {std::move(caller), std::move(finish)};
    // The header text is a temporary and the other pointers belong to the request, so the script
    // must take what it needs before this call returns.
    browser_fetch_start(id, request.method.c_str(), request.url.c_str(),
                        headerLines(request.headers).c_str(), request.body.data(),
                        static_cast<int>(request.body.size()),
                        request.timeout * MILLISECONDS_PER_SECOND);
}

void BrowserFetches::sweep() {
    std::erase_if(_running, [](const auto& entry) {
        if (entry.second.caller.isAlive()) {
            return false;
        }
        browser_fetch_cancel(entry.first);
        return true;
    });
}

void BrowserFetches::finish(int id, FetchOutcome outcome) {
    // A fetch can end after the object is gone.
    if (!_instance) {
        return;
    }
    const auto found = _instance->_running.find(id);
    if (found == _instance->_running.end()) {
        return;
    }
    // Taken out of the map before the callback runs, because the callback may start another
    // request, which sweeps and adds to the same map.
    const Running running = std::move(found->second);
    _instance->_running.erase(found);
    if (running.caller.isAlive()) {
        running.finish(std::move(outcome));
    }
}

} // namespace hosts
