// The server inside the desktop program comes back at the port of its last run while it can.

#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "server/EmbeddedServer.h"

namespace server::testing {
namespace {

TEST(EmbeddedServer, ComesBackAtItsLastPortUnlessItIsTaken) {
    TemporaryFolder folder;
    const EmbeddedServer::Options options{.dataFolder = folder.path() / "server",
                                          .gameDataFile = writeGameData(folder.path())};
    int first = 0;
    {
        auto server = EmbeddedServer::start(options);
        ASSERT_TRUE(server) << server.failure().message;
        first = (*server)->port();
        GameClient client((*server)->address());
        const Player player = client.signIn("Nell");
        // The sample friends are there for the friend views.
        EXPECT_EQ(client.initGame(player)["friends"].size(), 5u);
    }
    {
        auto again = EmbeddedServer::start(options);
        ASSERT_TRUE(again);
        EXPECT_EQ((*again)->port(), first);
        EXPECT_EQ((*again)->apiAddress(), "http://127.0.0.1:" + std::to_string(first) + "/api");

        // While it holds the port, a second server over another folder takes another one.
        std::filesystem::create_directories(folder.path() / "other");
        std::filesystem::copy_file(folder.path() / "server" / EmbeddedServer::PORT_FILE,
                                   folder.path() / "other" / EmbeddedServer::PORT_FILE);
        auto other = EmbeddedServer::start(
            {.dataFolder = folder.path() / "other", .gameDataFile = options.gameDataFile});
        ASSERT_TRUE(other);
        EXPECT_NE((*other)->port(), first);
    }
}

} // namespace
} // namespace server::testing
