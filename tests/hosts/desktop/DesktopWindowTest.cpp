/*
 * Hands made-up SDL events straight to `DesktopWindow::handle` and compares what the recording app
 * received with what was expected. The fixture opens a window of 200 by 100 on SDL's offscreen
 * driver, and each test first checks that this worked. The mouse arrives as pointer 0 and fingers
 * as pointers from 1 up, while the effect of a window event is read from the return value.
 */
#include <SDL.h>
#include <gmock/gmock.h>

#include "hosts/RecordingApp.h"
#include "hosts/desktop/DesktopWindow.h"

namespace hosts {
namespace {

using Phase = engine::PointerInput::Phase;
using testing::ElementsAre;
using testing::Pair;

struct ADesktopWindow : testing::Test {
    ADesktopWindow() {
        // SDL picks its video driver while the subsystem starts, so the hint has to come first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        opened = window.open("test", {200, 100});
    }

    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        // `SDL_Event` is a union, so the position must go into the member that belongs to the
        // type. The button mask of a motion stays zero, which leaves the window to tell a drag
        // from a hover by the button events before it.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        return event;
    }

    // SDL gives finger positions as fractions of the window, from 0 to 1, not in pixels.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    std::vector<std::pair<int, Phase>> pointers() const {
        std::vector<std::pair<int, Phase>> seen;
        for (const auto& input : app.pointers) {
            seen.emplace_back(input.id, input.phase);
        }
        return seen;
    }

    DesktopWindow window;
    engine::Status opened;
    RecordingApp app;
};

TEST_F(ADesktopWindow, MakesTheMousePointerZeroWithHover) {
    ASSERT_TRUE(opened) << opened.failure().message;
    for (const SDL_Event& event : {mouse(SDL_MOUSEMOTION, 5, 5), mouse(SDL_MOUSEBUTTONDOWN, 6, 6),
                                   mouse(SDL_MOUSEMOTION, 7, 8), mouse(SDL_MOUSEBUTTONUP, 9, 9),
                                   mouse(SDL_MOUSEMOTION, 1, 1)}) {
        window.handle(event, app);
    }
    EXPECT_THAT(pointers(),
                ElementsAre(Pair(0, Phase::Hover), Pair(0, Phase::Began), Pair(0, Phase::Moved),
                            Pair(0, Phase::Ended), Pair(0, Phase::Hover)));
    EXPECT_EQ(app.pointers[2].position, (engine::Point{7, 8}));
}

TEST_F(ADesktopWindow, NumbersFingersFromOneAndGivesFreedNumbersAgain) {
    ASSERT_TRUE(opened);
    // The ids fall while the fingers arrive, so numbers taken from the size of an id instead of
    // the order of arrival would show.
    const SDL_FingerID first = 9001;
    const SDL_FingerID second = 42;
    const SDL_FingerID third = 7;
    for (const SDL_Event& event :
         {finger(SDL_FINGERDOWN, first, 0.5f, 0.5f), finger(SDL_FINGERDOWN, second, 0.25f, 0.5f),
          finger(SDL_FINGERUP, first, 0.5f, 0.5f), finger(SDL_FINGERDOWN, third, 0, 0),
          finger(SDL_FINGERMOTION, second, 0.5f, 1), finger(SDL_FINGERUP, 555, 0, 0)}) {
        window.handle(event, app);
    }
    // 9001 becomes 1 and 42 becomes 2. Lifting 9001 frees 1, which goes to finger 7, while 42
    // keeps its 2. Finger 555 never went down, so its lifting gives nothing: six events, five
    // inputs.
    EXPECT_THAT(pointers(),
                ElementsAre(Pair(1, Phase::Began), Pair(2, Phase::Began), Pair(1, Phase::Ended),
                            Pair(1, Phase::Began), Pair(2, Phase::Moved)));
    // Half of 200 is 100, and the whole of 100 is 100.
    EXPECT_EQ(app.pointers[4].position, (engine::Point{100, 100}));
}

TEST_F(ADesktopWindow, PassesKeysTextAndTellsWhatChanged) {
    ASSERT_TRUE(opened);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    window.handle(key, app);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Two letters but four bytes in UTF-8, so text cut or read byte by byte would not compare
    // equal below.
    SDL_strlcpy(text.text.text, "ğü", sizeof(text.text.text));
    window.handle(text, app);
    EXPECT_EQ(app.keys.at(0).key, engine::KeyInput::Key::Backspace);
    EXPECT_EQ(app.typed, "ğü");

    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // Losing the focus is a change of its own, apart from `Hidden`, so a caller can keep a visible
    // window running.
    const std::pair<Uint8, DesktopWindow::Change> changes[] = {
        {SDL_WINDOWEVENT_SIZE_CHANGED, DesktopWindow::Change::Resized},
        {SDL_WINDOWEVENT_MINIMIZED, DesktopWindow::Change::Hidden},
        {SDL_WINDOWEVENT_RESTORED, DesktopWindow::Change::Shown},
        {SDL_WINDOWEVENT_FOCUS_LOST, DesktopWindow::Change::Deactivated},
        {SDL_WINDOWEVENT_CLOSE, DesktopWindow::Change::Closed},
    };
    for (const auto& [code, change] : changes) {
        event.window.event = code;
        EXPECT_EQ(window.handle(event, app), change) << int(code);
    }
}

} // namespace
} // namespace hosts
