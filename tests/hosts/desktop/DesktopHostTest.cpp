/*
 * Checks how the desktop host turns window events into activations of the app, and which addresses
 * it hands to the system's opener. The first test queues SDL events, runs the loop for two frames
 * and reads the result from a recording app. The second sets two address variables in the
 * environment, builds a host for each case and collects the addresses instead of opening them.
 */
#include <filesystem>

#include <SDL.h>
#include <gmock/gmock.h>

#include "engine/time/Clock.h"
#include "hosts/RecordingApp.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/desktop/LocalServer.h"

namespace hosts {
namespace {

using testing::ElementsAre;

SDL_Event windowEvent(Uint8 change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    return event;
}

TEST(ADesktopHost, SendsTheAppToTheBackgroundOnlyWhileItsWindowIsHidden) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const std::string folder = "/tmp/vovuzazuz-host-test";
    std::filesystem::create_directories(folder);
    engine::Clock clock;
    RecordingApp app;
    {
        // The inner block ends the host's life before SDL's video is shut down and the folder is
        // removed.
        DesktopOptions options;
        // The limit is what makes `run` return; no event in the queue closes the window.
        options.frames = 2;
        DesktopHost host(options, folder, folder);
        ASSERT_TRUE(host.open());
        for (const Uint8 change :
             {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST,
              SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
            SDL_Event event = windowEvent(change);
            // SDL copies the event into its queue, so the local variable may go away before `run`
            // reads it.
            SDL_PushEvent(&event);
        }
        EXPECT_EQ(host.run(app), 0);
    }
    // Of the six events only two count: minimizing gives false and restoring gives true. The focus
    // changes around them add nothing.
    EXPECT_THAT(app.activations, ElementsAre(false, true));
    EXPECT_EQ(app.frames, 2);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::filesystem::remove_all(folder);
}

TEST(ADesktopHost, OpensTheRatingPageAndTheGamesPageThroughTheSystemsOpener) {
    const std::string folder = "/tmp/vovuzazuz-host-opener-test";
    std::filesystem::create_directories(folder);
    engine::Clock clock;
    DesktopOptions options;
    // With a server named here, `LocalServer` starts none of its own.
    options.server = "http://127.0.0.1:9/api";
    auto server = LocalServer::open(options, folder, folder);
    ASSERT_TRUE(server);
    struct Case {
        const char* what;
        const char* rating;
        const char* pages;
        std::vector<std::string> opened;
    };
    // The `market:` and `https:` addresses get through, and the page's name is added with its
    // space as `%20`. The `mailto:` and `javascript:` addresses are set too, but must not reach
    // the opener.
    const Case cases[] = {
        {"a store and a web address",
         "market://details?id=vovuz",
         "https://pages.example/",
         {"market://details?id=vovuz", "https://pages.example/vovuz%20azuz"}},
        {"no settings", "", "", {}},
        {"a mail address and a script", "mailto:help@example.com", "javascript:alert(1)//", {}},
    };
    for (const Case& each : cases) {
        // The final 1 overwrites the value left by the case before.
        setenv(DesktopHost::RATING_ADDRESS_VARIABLE, each.rating, 1);
        setenv(DesktopHost::PAGES_ADDRESS_VARIABLE, each.pages, 1);
        std::vector<std::string> opened;
        DesktopHost host(options, folder, folder, [&opened](const std::string& address) {
            opened.push_back(address);
            return true;
        });
        host.useServer(**server);
        // Without a rating page the device has no rating prompt, and the game offers none.
        EXPECT_EQ(host.device().supports(engine::Device::Service::Rating), !each.opened.empty())
            << each.what;
        // Called even where the service is not supported, since the call must then open nothing.
        // The rating comes before the page, as the expected list is compared in order.
        host.device().showRatingPrompt();
        host.social().showPage("vovuz azuz");
        EXPECT_EQ(opened, each.opened) << each.what;
    }
    unsetenv(DesktopHost::RATING_ADDRESS_VARIABLE);
    unsetenv(DesktopHost::PAGES_ADDRESS_VARIABLE);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace hosts
