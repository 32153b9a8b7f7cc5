// 100 players send batches at once to a server on loopback; the figure is batches a second.

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include "engine/data/Amf0.h"
#include "engine/data/FormEncoding.h"
#include "engine/data/Json.h"
#include "engine/data/Md5.h"
#include "server/GameServer.h"
#include "server/Secrets.h"
#include "server/SecureRandom.h"

namespace {

using engine::Value;

// One iteration sends 100 * 50 = 5000 batches.
constexpr int PLAYERS = 100;
constexpr int BATCHES_PER_PLAYER = 50;

// The helper "smash" is listed here because the batches name it when they use up a booster.
constexpr const char* GAME_DATA = R"({
  "CONFIG": {"FREE_LIFE_TIME": 1800, "MAX_LIVES_SLOTS": 5, "STARS_PRIZE": [10, 20, 30]},
  "LEVELS": [[1], [2], [3]],
  "HELPERS": [["smash", "inGame", 30, "coins", true, 5, {"coolDown": 3600}, null, 3]]
})";

struct Player {
    std::string id;
    std::string password;
};

/// The server, its players and the bytes each one sends, made once for every run.
class LocalServer {
public:
    // The order matters: the game data must be on disk before the server opens, and the server
    // must run before the guests are requested over HTTP. The random part of the folder's name
    // keeps two benchmark processes apart.
    LocalServer()
        : _folder(std::filesystem::temp_directory_path() /
                  ("server-benchmark-" + server::SecureRandom::hex(8))) {
        std::filesystem::create_directories(_folder);
        std::ofstream(_folder / "gameData.json") << GAME_DATA;
        auto opened = server::GameServer::open({.dataFolder = _folder,
                                                .gameDataFile = _folder / "gameData.json",
                                                .log = [](const std::string&) {}});
        _server = std::move(opened).value();
        _thread = std::thread([this] { _server->run(); });
        // The secret comes from the folder that the server was opened with; its MD5 goes along
        // with each request for a guest.
        const std::string secret = server::Secrets::load(_folder)->mobile();
        httplib::Client client(_server->address());
        for (int i = 0; i < PLAYERS; ++i) {
            const auto answer = client.Post(
                "/api/initMobiGuest",
                engine::FormEncoding::encode(
                    Value::object({{"userId", ""}, {"hash", engine::Md5::hex(secret)}})),
                "application/x-www-form-urlencoded");
            const Value body = *engine::Json::read(answer->body);
            // The bytes are built here once, so the timed loop measures sending and answering, not
            // the encoding of requests.
            _batches.push_back(batchOf({body["userId"].asText(), body["servicesHash"].asText()}));
        }
    }

    // The thread sits in `run`, so the server is told to stop before the join, which would
    // otherwise wait forever. The folder goes once that thread has ended.
    ~LocalServer() {
        _server->stop();
        _thread.join();
        std::filesystem::remove_all(_folder);
    }

    std::string address() const { return _server->address(); }
    // The list does not change after the constructor, so the player threads read it without a
    // lock.
    const std::string& batch(int player) const { return _batches[player]; }

private:
    /// A batch as the game sends it after a level: the result, a life back and a booster used.
    static std::string batchOf(const Player& player) {
        const auto call = [](const char* service, const char* method, Value params) {
            return Value::object({{"service", service},
                                  {"method", method},
                                  {"params", std::move(params)},
                                  {"pendingAnswer", true}});
        };
        const Value items = Value::list({
            call("UserService", "saveUserData", Value::list({1, 1200, 2})),
            call("LivesService", "addLife", Value::list()),
            call("HelpersService", "removeHelper", Value::list({"smash"})),
        });
        engine::RemotingPacket packet;
        packet.headers.push_back(
            {"userData", false,
             Value::object(
                 {{"userId", player.id}, {"password", player.password}, {"isGuest", true}})});
        // The message has a single argument, the whole list of calls, hence the list within a
        // list. A successful answer to "/1" is addressed to "/1/onResult", the text that the
        // benchmark looks for.
        packet.messages.push_back({"CallsService.processCalls", "/1", Value::list({items})});
        const auto bytes = engine::Amf0::writePacket(packet);
        return {bytes->begin(), bytes->end()};
    }

    std::filesystem::path _folder;
    std::unique_ptr<server::GameServer> _server;
    std::thread _thread;
    std::vector<std::string> _batches;
};

void HundredPlayersSendBatches(benchmark::State& state) {
    // The library may call this function several times while it settles on an iteration count. The
    // static server is started by the first call and torn down when the program exits.
    static LocalServer server;
    std::int64_t errors = 0;
    for (auto _ : state) {
        std::vector<std::thread> players;
        players.reserve(PLAYERS);
        // Each thread counts in its own element, so no lock is needed, and the counts are read
        // only after the joins.
        std::vector<int> failed(PLAYERS, 0);
        for (int player = 0; player < PLAYERS; ++player) {
            // The player number is captured by value because the loop changes it while threads
            // run; the static server needs no capture.
            players.emplace_back([&failed, player] {
                // One client for each player keeps its connection through the 50 batches, so
                // connecting is timed but spread over them.
                httplib::Client client(server.address());
                client.set_keep_alive(true);
                // As the game's own HTTP client does.
                client.set_tcp_nodelay(true);
                for (int i = 0; i < BATCHES_PER_PLAYER; ++i) {
                    const auto answer =
                        client.Post("/api", server.batch(player), "application/x-amf");
                    // A remoting call can fail inside an answer with status 200, so the body must
                    // also hold the success address.
                    if (!answer || answer->status != 200 ||
                        answer->body.find("/1/onResult") == std::string::npos) {
                        ++failed[player];
                    }
                }
            });
        }
        for (std::thread& player : players) {
            player.join();
        }
        for (const int count : failed) {
            errors += count;
        }
    }
    // Three iterations, for instance, count as 15000 items, from which the library derives batches
    // a second.
    state.SetItemsProcessed(state.iterations() * PLAYERS * BATCHES_PER_PLAYER);
    state.counters["errors"] = static_cast<double>(errors);
    // Failed batches may come back sooner than real ones, so a run with even one of them is marked
    // as an error.
    if (errors > 0) {
        state.SkipWithError("some batches were not answered");
    }
}
// The measuring thread mostly waits in `join`. Its own processor time would be tiny and the rate
// far too high, so the clock on the wall is used.
BENCHMARK(HundredPlayersSendBatches)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
