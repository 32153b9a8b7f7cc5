#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Console.h"
#include "engine/data/Amf0.h"
#include "hosts/desktop/CurlHttp.h"
#include "hosts/desktop/LoopbackServer.h"
#include "hosts/headless/HeadlessHost.h"

namespace core {

/// The headless host with real HTTP. Virtual time stands still while a request is on the wire,
/// so that the delays between requests are exact.
class NetworkHost : public hosts::HeadlessHost {
public:
    engine::Http& http() override { return _recording; }

    /// Polls the network and steps virtual time until the condition holds; false when the
    /// virtual seconds pass first, or five real seconds.
    bool settle(const std::function<bool()>& condition, double seconds = 10) {
        const auto realEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        const std::int64_t end =
            engine::Clock::current().now() + static_cast<std::int64_t>(seconds * 1000);
        while (!condition()) {
            if (_curl.pendingCount() > 0) {
                _curl.poll();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (std::chrono::steady_clock::now() > realEnd) {
                    return false;
                }
            } else if (engine::Clock::current().now() >= end) {
                return false;
            } else {
                step();
            }
        }
        return true;
    }
    /// Lets the seconds pass, answering what comes.
    void pass(double seconds) {
        settle([] { return false; }, seconds);
    }

    /// The virtual time of each request, in milliseconds.
    std::vector<std::int64_t> sendTimes;
    std::vector<std::string> lines;

private:
    class Recording : public engine::Http {
    public:
        Recording(NetworkHost& host) : _host(host) {}
        void send(engine::HttpRequest request,
                  engine::Callback<const engine::Result<engine::HttpResponse>&> done) override {
            _host.sendTimes.push_back(engine::Clock::current().now());
            _host._curl.send(std::move(request), std::move(done));
        }

    private:
        NetworkHost& _host;
    };

    hosts::CurlHttp _curl;
    Recording _recording{*this};
    engine::Console _console{[this](std::string_view line) { lines.emplace_back(line); }};
};

/// A remoting gateway on 127.0.0.1 that keeps every request and answers as the test says.
class FakeGateway {
public:
    struct Exchange {
        std::string head;
        engine::Bytes body;
        engine::RemotingPacket packet;
        /// How many requests came before this one.
        std::size_t index = 0;

        const engine::Value& header() const { return packet.headers.at(0).value; }
        const engine::RemotingMessage& message() const { return packet.messages.at(0); }
    };
    /// The whole HTTP answer to one request.
    using Reply = std::function<std::string(const Exchange&)>;

    FakeGateway()
        : _server(
              [this](const hosts::LoopbackServer::Request& request) { return serve(request); }) {}

    std::string url() const { return _server.url("/gateway"); }
    void setReply(Reply reply) {
        std::lock_guard lock(_mutex);
        _reply = std::move(reply);
    }
    std::vector<Exchange> exchanges() const {
        std::lock_guard lock(_mutex);
        return _exchanges;
    }
    std::size_t count() const { return exchanges().size(); }

    /// An answer of the gateway: the body as the call's result, or as its fault.
    static std::string answer(const Exchange& to, const engine::Value& body, bool isFault = false) {
        engine::RemotingPacket packet;
        packet.messages.push_back(
            {to.message().responseUri + (isFault ? "/onStatus" : "/onResult"), "null", body});
        return hosts::LoopbackServer::answer(200,
                                             engine::textOf(*engine::Amf0::writePacket(packet)));
    }
    static std::string failure() { return hosts::LoopbackServer::answer(500, "down"); }

private:
    std::string serve(const hosts::LoopbackServer::Request& request) {
        Exchange exchange{.head = request.head, .body = engine::bytesOf(request.body)};
        auto packet = engine::Amf0::readPacket(exchange.body);
        if (packet) {
            exchange.packet = std::move(*packet);
        }
        // The reply runs under the lock, so it learns its place from the exchange.
        std::lock_guard lock(_mutex);
        exchange.index = _exchanges.size();
        _exchanges.push_back(exchange);
        if (exchange.packet.messages.empty()) {
            return hosts::LoopbackServer::answer(400,
                                                 packet ? "no message" : packet.failure().message);
        }
        return _reply ? _reply(exchange) : answer(exchange, engine::Value::object({{"ok", true}}));
    }

    mutable std::mutex _mutex;
    Reply _reply;
    std::vector<Exchange> _exchanges;
    hosts::LoopbackServer _server;
};

} // namespace core
