/*
 * Runs a real game server inside the test process and talks to it over HTTP as the game does. The
 * fixture opens the server on a temporary folder, runs it on a thread of its own and connects a
 * client to its address. Remoting calls all pass through tryCall, which packs them as AMF0, while
 * post sends forms and reads JSON. The folder outlives a restart, so stored data is found again.
 * The server's thread shares the clock and the log lines with the test, the latter under a lock.
 */
#include "ServerFixture.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/data/Amf0.h"
#include "engine/data/FormEncoding.h"
#include "engine/data/Json.h"
#include "engine/data/Md5.h"
#include "server/Secrets.h"
#include "server/SecureRandom.h"

namespace server::testing {

using engine::Value;

namespace {

// In milliseconds. The server's clock gives this time until the fixture's _now is changed, so it
// does not advance by itself.
constexpr double START_TIME = 1.7e12;

// The star prizes here add up: one star and then two more pay 10 + 20, the same 30 as three stars
// at once. PlayerRecordTest uses prizes that do not.
constexpr const char* GAME_DATA = R"({
  "CONFIG": {"FREE_LIFE_TIME": 100, "MAX_LIVES_SLOTS": 7, "MAX_GIFT_AMOUNT": 5,
             "SEND_LIFE_COOLDOWN": 24, "STARS_PRIZE": [10, 20, 30], "CURRENCY_VALUE": 2,
             "RATE_PANEL_BONUS": 25, "ACTIVE_TIME_AWARD": 15, "ACTIVE_TIME_DURATION": 600},
  "LEVELS": [[1], [2], [3], [4], [5], [6], [7], [8], [9], [10]],
  "HELPERS": [["smash", "inGame", 30, "coins", true, 5, {"coolDown": 3600}, null, 3],
              ["lucky", "permanent", 500, "coins", false, 1, {}, null, 1],
              ["life", "gift", 0, "coins", true, 1, {}, null, 1]],
  "CHESTS": [[1, 3, {"coins": 40, "cash": 2}, [0, 0], 1]],
  "LOCKS": [[1, 8, 10, [0, 0], 1]],
  "PRODUCTS": {"coins": [{"id": "coins1", "price": "0.99", "award": 100}],
               "lives": [{"id": "week", "price": "4.99", "award": "week"},
                         {"id": "slot", "price": "0.99", "award": "slot"}],
               "special_offers": [{"id": "deal", "price": "1.99", "award": 600}]},
  "DAILY_BONUS": {"payTable": [{"prize": 50, "combination": [1, 1, 1]}],
                  "returnDays": [5, 10, 20], "friendBonus": 1, "maxFriendsBonus": 3,
                  "spinCost": 20}
})";

} // namespace

// The file is closed, and so complete, before its path is handed back to be opened by the server.
std::filesystem::path writeGameData(const std::filesystem::path& folder) {
    auto file = folder / "gameData.json";
    std::ofstream(file) << GAME_DATA;
    return file;
}

// The random part of the name keeps tests that run at the same time out of each other's folders.
TemporaryFolder::TemporaryFolder()
    : _path(std::filesystem::temp_directory_path() / ("server-test-" + SecureRandom::hex(8))) {
    std::filesystem::create_directories(_path);
}

// The overload with an error code reports failure without throwing, which a destructor must not
// do. A folder that cannot be removed is left behind.
TemporaryFolder::~TemporaryFolder() {
    std::error_code error;
    std::filesystem::remove_all(_path, error);
}

GameClient::GameClient(const std::string& address) : _http(address) {
    _http.set_read_timeout(30, 0);
}

// The path is relative to /api. An answer that is not JSON keeps its status and gets an undefined
// body, while no answer at all fails the test and returns an empty PostAnswer.
PostAnswer GameClient::post(const std::string& path, const Value& form) {
    auto response = _http.Post(("/api" + path).c_str(), engine::FormEncoding::encode(form),
                               "application/x-www-form-urlencoded");
    if (!response) {
        ADD_FAILURE() << "no answer to " << path;
        return {};
    }
    auto body = engine::Json::read(response->body);
    return {response->status, body ? *body : Value()};
}

// For tests that expect an answer: a missing one is recorded as a failure, and an empty CallAnswer
// lets the test go on.
CallAnswer GameClient::call(const Value& userData, const std::string& target,
                            const Value& arguments) {
    auto answer = tryCall(userData, target, arguments);
    if (!answer) {
        ADD_FAILURE() << "no answer to " << target;
        return {};
    }
    return *answer;
}

// Returns nothing when the request fails, the status is not 200, or the reply is unreadable or
// holds other than one message. A fault sent by the server still counts as an answer.
std::optional<CallAnswer> GameClient::tryCall(const Value& userData, const std::string& target,
                                              const Value& arguments) {
    engine::RemotingPacket packet;
    // Undefined user data sends no header at all, which is how a call without an account is made.
    if (!userData.isUndefined()) {
        packet.headers.push_back({"userData", false, userData});
    }
    packet.messages.push_back({target, "/1", arguments});
    const auto bytes = engine::Amf0::writePacket(packet);
    auto response =
        _http.Post("/api", std::string(bytes->begin(), bytes->end()), "application/x-amf");
    if (!response || response->status != 200) {
        return std::nullopt;
    }
    // The span only views the response's body, so the response must live until the packet has been
    // read.
    const auto* data = reinterpret_cast<const std::uint8_t*>(response->body.data());
    auto reply = engine::Amf0::readPacket(std::span(data, response->body.size()));
    if (!reply || reply->messages.size() != 1) {
        return std::nullopt;
    }
    // The request named "/1" as its reply address, and the server appends "/onStatus" to it for a
    // fault.
    return CallAnswer{reply->messages[0].targetUri == "/1/onStatus", reply->messages[0].body};
}

// A player without a token is announced as a guest.
CallAnswer GameClient::call(const Player& player, const std::string& target,
                            const Value& arguments) {
    const Value userData = Value::object(
        {{"userId", player.id}, {"password", player.password}, {"isGuest", player.token.empty()}});
    return call(userData, target, arguments);
}

Value GameClient::batch(const Player& player, const Value& items) {
    // The items go as one argument, itself a list, so two items are sent as [[a, b]].
    const CallAnswer answer = call(player, "CallsService.processCalls", Value::list({items}));
    EXPECT_FALSE(answer.isFault) << engine::Json::write(answer.body).value();
    return answer.body;
}

Value GameClient::initGame(const Player& player) {
    const CallAnswer answer = call(player, "InitService.initGame");
    EXPECT_FALSE(answer.isFault);
    return answer.body;
}

// An empty userId asks the server for a new account. The empty token in the result makes later
// calls mark this player as a guest.
Player GameClient::guest(const std::string& mobileSecret) {
    const PostAnswer answer =
        post("/initMobiGuest", Value::object({{"userId", ""},
                                              {"platform", "android"},
                                              {"ver", "v1.0"},
                                              {"mac", ""},
                                              {"hash", engine::Md5::hex(mobileSecret)}}));
    EXPECT_EQ(answer.status, 200);
    return {answer.body["userId"].asText(), answer.body["servicesHash"].asText(), ""};
}

Player GameClient::signIn(const std::string& name) {
    const PostAnswer answer = post("/signIn", Value::object({{"username", name}}));
    EXPECT_EQ(answer.status, 200);
    return {answer.body["userId"].asText(), answer.body["servicesHash"].asText(),
            answer.body["token"].asText()};
}

Value item(const std::string& service, const std::string& method, Value params) {
    return Value::object({{"service", service},
                          {"method", method},
                          {"params", std::move(params)},
                          {"pendingAnswer", true}});
}

// The game data may be written into _folder, so that member must be constructed before
// _gameDataFile. The server opens last, since its clock reads _now.
ServerFixture::ServerFixture(const std::filesystem::path& gameDataFile, ServerSetup setup)
    : _gameDataFile(gameDataFile.empty() ? writeGameData(_folder.path()) : gameDataFile),
      _setup(setup),
      _now(START_TIME) {
    open();
}

// Folder, game data and clock stay as they are, but open makes a new client, so a reference to the
// old one must not be used afterwards.
void ServerFixture::restart() {
    stop();
    open();
}

void ServerFixture::open() {
    auto server = GameServer::open({.dataFolder = _folder.path(),
                                    .gameDataFile = _gameDataFile,
                                    .siteFolder = _folder.path() / "site",
                                    .sampleFriends = _setup.sampleFriends,
                                    .deal = _setup.deal,
                                    .clock = [this] { return _now.load(); },
                                    .log =
                                        [this](const std::string& line) {
                                            // The server may log from its own thread while the
                                            // test reads the lines.
                                            const std::lock_guard guard(_logLock);
                                            _logLines.push_back(line);
                                        }});
    if (!server) {
        ADD_FAILURE() << server.failure().message;
        return;
    }
    _server = std::move(*server);
    // run occupies its thread until stop is called.
    _thread = std::thread([this] { _server->run(); });
    _client = std::make_unique<GameClient>(_server->address());
}

ServerFixture::~ServerFixture() {
    stop();
}

// The thread uses the server, so it is told to stop and joined before the server is destroyed. A
// second call finds no server and does nothing, as does one after a failed open.
void ServerFixture::stop() {
    if (_server) {
        _server->stop();
        _thread.join();
        _server.reset();
    }
}

std::vector<std::string> ServerFixture::logLines() {
    const std::lock_guard guard(_logLock);
    return _logLines;
}

// Loads from the server's own folder, where the secrets it drew are kept, so the test signs with
// the same one.
std::string ServerFixture::mobileSecret() const {
    return Secrets::load(_folder.path())->mobile();
}

std::string ServerFixture::webSecret() const {
    return Secrets::load(_folder.path())->web();
}

} // namespace server::testing
