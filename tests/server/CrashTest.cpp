// A server killed at any moment of a stream of batches keeps every batch that it answered, and
// none half applied.

#include <chrono>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ServerFixture.h"
#include "engine/data/Value.h"
#include "server/Secrets.h"

namespace server::testing {
namespace {

using engine::Value;
using namespace std::chrono_literals;

constexpr int ROUNDS = 12;
// With the 10 ms pause after each failed try, this gives a starting server about five seconds.
constexpr int READY_ATTEMPTS = 500;

// The port in the address stays 0, which makes the system pick a free one on the loopback
// interface; getsockname then reads which. The socket is closed again so that the server itself
// can bind the number. A failed bind gives 0.
int freePort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return 0;
    }
    socklen_t size = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(socket);
    return ntohs(address.sin_port);
}

/// The server program in a child process of its own.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& data, const std::filesystem::path& gameData,
                  int port) {
        // The text is made before the fork, so the child has nothing left to do but start the
        // program. If execl returns, it has failed, and _exit ends the child without running the
        // exit handlers it copied from the test.
        const std::string portText = std::to_string(port);
        _pid = ::fork();
        if (_pid == 0) {
            ::execl(PROGRAM, PROGRAM, "--port", portText.c_str(), "--data-dir", data.c_str(),
                    "--game-data", gameData.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~ServerProcess() { kill(); }

    // SIGKILL cannot be caught, so the server gets no chance to finish or flush anything. Waiting
    // for the child ensures that it is gone before the next round opens the same data folder.
    // Setting _pid to 0 makes the destructor's second call do nothing, and the test for > 0 keeps
    // the -1 of a failed fork from signalling other processes.
    void kill() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
            _pid = 0;
        }
    }

private:
    pid_t _pid = 0;
};

bool waitUntilReady(GameClient& client) {
    for (int attempt = 0; attempt < READY_ATTEMPTS; ++attempt) {
        // A response with any status counts as ready; the loop goes on only while there is none.
        if (auto response = client.http().Get("/api/promotions"); response) {
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

/// Batch n wins trophy n and buys a package of three boosters, which must come together.
Value batchNumber(int n) {
    return Value::list({item("ProfileService", "awardTrophy", Value::list({n})),
                        item("HelpersService", "addHelpers", Value::list({"smash", 3}))});
}

TEST(Crash, KillingTheServerLosesNoAnsweredBatch) {
    TemporaryFolder folder;
    const auto gameData = writeGameData(folder.path());
    const auto data = folder.path() / "data";
    std::mt19937 chance(std::random_device{}());
    Player player;
    // Both the number of batches known to be stored and the number of the next batch, since
    // trophies count from 0.
    int answered = 0;

    for (int round = 0; round < ROUNDS; ++round) {
        const int port = freePort();
        ServerProcess process(data, gameData, port);
        GameClient client("http://127.0.0.1:" + std::to_string(port));
        client.http().set_connection_timeout(1, 0);
        ASSERT_TRUE(waitUntilReady(client));
        // The guest is made once. Later rounds must find the same player in the data that the
        // killed server left.
        if (round == 0) {
            player = client.guest(Secrets::load(data)->mobile());
        }
        const Value state = client.initGame(player);
        const Value trophies = state["profile"]["trophies"];
        // Every answered batch is there, and perhaps the one that was under way: whole.
        ASSERT_GE(static_cast<int>(trophies.size()), answered);
        // One more is allowed because the server may have stored a batch and died before its
        // answer arrived: after 40 answers, 40 or 41 trophies are right.
        ASSERT_LE(static_cast<int>(trophies.size()), answered + 1);
        for (std::size_t i = 0; i < trophies.size(); ++i) {
            EXPECT_EQ(trophies[i].asInt(), static_cast<int>(i));
        }
        // The boosters check for half a batch: 41 trophies need exactly 123 boosters.
        EXPECT_EQ(state["helpers"][0]["amount"].asInt(), 3 * static_cast<int>(trophies.size()));
        // Starts again from what was stored. Sending a stored batch once more would skip its
        // trophy but could still add three boosters, and the two counts would drift apart.
        answered = static_cast<int>(trophies.size());

        // The delay is drawn before the thread starts, so the random generator stays with the main
        // thread.
        std::thread killer([&process, delay = std::uniform_int_distribution(20, 200)(chance)] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            process.kill();
        });
        while (true) {
            auto answer = client.tryCall(
                Value::object(
                    {{"userId", player.id}, {"password", player.password}, {"isGuest", true}}),
                "CallsService.processCalls", Value::list({batchNumber(answered)}));
            if (!answer || answer->isFault || !answer->body["applied"].isNumber()) {
                break;
            }
            ++answered;
        }
        // The thread holds a reference to process, so it must end before process is destroyed at
        // the end of the round.
        killer.join();
    }
    // Makes sure that the kills hit a running stream: on average, more than one batch per round
    // has to get through.
    EXPECT_GT(answered, ROUNDS);
}

} // namespace
} // namespace server::testing
