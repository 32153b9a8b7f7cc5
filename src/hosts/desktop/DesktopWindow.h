#pragma once

#include <map>
#include <string>

#include "engine/base/Result.h"
#include "engine/host/App.h"

struct SDL_Window;
union SDL_Event;
struct SDL_Cursor;

namespace hosts {

/// The program's one window, with an OpenGL ES 2 context, and its input turned into the app's.
///
/// Sizes are in drawable pixels, which on a high-density screen are more than the window's
/// points; the density is pixels to a point. The mouse is pointer 0, each finger one more than
/// its number.
class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Fails when there is no display or no GL ES 2.
    engine::Status open(const std::string& title, engine::Point points);

    engine::Point pixels() const;
    double density() const;
    bool isVisible() const;
    void setFullScreen(bool fullScreen);
    void present();
    /// Shows that pointer over the window, from the system's own set.
    void showCursor(engine::Cursor cursor);

    /// What an event means to the window's owner.
    enum class Change { None, Resized, Shown, Hidden, Activated, Deactivated, Closed };

    /// Hands input to the app and tells what else the event changed.
    Change handle(const SDL_Event& event, engine::App& app);

private:
    Change handleWindowEvent(const SDL_Event& event);
    void handleMouse(const SDL_Event& event, engine::App& app);
    void handleFinger(const SDL_Event& event, engine::App& app);
    int fingerNumber(long long finger, bool isDown);
    void handleKey(const SDL_Event& event, engine::App& app) const;
    engine::Point pixelsOfPoints(int x, int y) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::map<long long, int> _fingers;
    bool _isMouseDown = false;
    engine::Cursor _cursor = engine::Cursor::Arrow;
    SDL_Cursor* _hand = nullptr;
};

} // namespace hosts
