#include <filesystem>

#include <SDL.h>
#include <gmock/gmock.h>

#include "engine/time/Clock.h"
#include "hosts/RecordingApp.h"
#include "hosts/desktop/DesktopHost.h"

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
        DesktopOptions options;
        options.frames = 2;
        DesktopHost host(options, folder, folder);
        ASSERT_TRUE(host.open());
        for (const Uint8 change :
             {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST,
              SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
            SDL_Event event = windowEvent(change);
            SDL_PushEvent(&event);
        }
        EXPECT_EQ(host.run(app), 0);
    }
    EXPECT_THAT(app.activations, ElementsAre(false, true));
    EXPECT_EQ(app.frames, 2);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace hosts
