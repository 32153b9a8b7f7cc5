#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "Require.h"
#include "engine/data/Amf0.h"
#include "engine/data/FormEncoding.h"
#include "engine/data/Json.h"
#include "server/Accounts.h"
#include "server/Database.h"
#include "server/Endpoints.h"
#include "server/GameRules.h"
#include "server/GameService.h"
#include "server/Gateway.h"
#include "server/Secrets.h"

using namespace engine;

namespace {

constexpr const char* GAME_DATA = R"({
  "CONFIG": {"FREE_LIFE_TIME": 100, "MAX_LIVES_SLOTS": 7, "MAX_GIFT_AMOUNT": 5,
             "SEND_LIFE_COOLDOWN": 24, "STARS_PRIZE": [10, 20, 30], "CURRENCY_VALUE": 2,
             "RATE_PANEL_BONUS": 25, "ACTIVE_TIME_AWARD": 15, "ACTIVE_TIME_DURATION": 600},
  "LEVELS": [[1], [2], [3], [4], [5], [6], [7], [8], [9], [10]],
  "HELPERS": [["smash", "inGame", 30, "coins", true, 5, {"coolDown": 3600}, null, 3],
              ["life", "gift", 0, "coins", true, 1, {}, null, 1]],
  "CHESTS": [[1, 3, {"coins": 40, "cash": 2}, [0, 0], 1]],
  "LOCKS": [[1, 8, 10, [0, 0], 1]],
  "PRODUCTS": {"coins": [{"id": "coins1", "price": "0.99", "award": 100}]},
  "DAILY_BONUS": {"payTable": [{"prize": 50, "combination": [1, 1, 1]}],
                  "returnDays": [5, 10, 20], "friendBonus": 1, "maxFriendsBonus": 3,
                  "spinCost": 20}
})";

/// One server in memory, with one guest whose password every signed packet carries.
struct Server {
    Server() {
        std::string folder = (std::filesystem::temp_directory_path() / "fuzz-requests-XXXXXX");
        require(::mkdtemp(folder.data()) != nullptr, "a folder for the server's keys");
        auto secrets = server::Secrets::load(folder);
        require(secrets.isOk(), "the server's keys");
        std::filesystem::remove_all(folder);
        auto database = server::Database::open(":memory:");
        require(database.isOk(), "a database in memory");
        service = std::make_unique<server::GameService>(
            std::move(*database), std::move(*secrets),
            server::GameRules::from(*Json::read(GAME_DATA)), [this] { return now += 1000; },
            [](const std::string&) {});
        service->transaction([this](server::Accounts& accounts) {
            std::string token;
            account =
                accounts.create(server::Account::Kind::Guest, "guest_fuzz", now, password, token)
                    .id;
        });
        gateway = std::make_unique<server::Gateway>(*service);
        endpoints = std::make_unique<server::Endpoints>(*service, 1, server::DealSwitches{});
    }

    double now = 1.7e12;
    std::string account;
    std::string password;
    std::unique_ptr<server::GameService> service;
    std::unique_ptr<server::Gateway> gateway;
    std::unique_ptr<server::Endpoints> endpoints;
};

Server& theServer() {
    static Server server;
    return server;
}

/// The packet with the guest's header in place of any other, so that its calls are run.
std::string signedPacket(RemotingPacket packet, const Server& server) {
    std::erase_if(packet.headers, [](const RemotingHeader& header) {
        return header.name == server::Gateway::HEADER_NAME;
    });
    packet.headers.push_back(
        {server::Gateway::HEADER_NAME, false,
         Value::object(
             {{"userId", server.account}, {"password", server.password}, {"isGuest", true}})});
    const auto written = Amf0::writePacket(packet);
    return written ? std::string(written->begin(), written->end()) : std::string();
}

} // namespace

// A request of any bytes gets an answer and leaves the server serving: a remoting packet, as it
// came and signed with a real account's password so that its calls run, or a form posted to an
// endpoint (the first line is the path).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Server& server = theServer();
    if (size == 0) {
        return 0;
    }
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        const std::string answer = server.gateway->answer(body);
        const auto packet = Amf0::readPacket(
            std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
        require(packet.isOk() == !answer.empty(), "every remoting packet is answered");
        if (packet) {
            const std::string request = signedPacket(*packet, server);
            if (!request.empty()) {
                require(!server.gateway->answer(request).empty(),
                        "every signed packet is answered");
            }
            for (const RemotingHeader& header : packet->headers) {
                dismantle(header.value);
            }
            for (const RemotingMessage& message : packet->messages) {
                dismantle(message.body);
            }
        }
    } else {
        const std::size_t end = body.find('\n');
        const std::string path = body.substr(0, end);
        const std::string form = end == std::string::npos ? std::string() : body.substr(end + 1);
        const server::EndpointAnswer answer =
            server.endpoints->answer(path, FormEncoding::decode(form), "http://127.0.0.1:8040");
        require(answer.status >= 200 && answer.status < 600, "every post has a status");
    }
    // Whatever came before, the guest's own data can still be read.
    const Value game = server.service->initGame(server.account);
    require(game.isObject(), "the server still serves the player");
    return 0;
}
