#pragma once

#include <functional>
#include <memory>

#include "engine/base/Actor.h"
#include "engine/base/Callback.h"
#include "engine/scene/ClipView.h"

namespace fendle {

/// The clip that shows how to draw a chain, over the whole game until the player dismisses it.
///
/// It is shown at once when made, from its first frame each time, over the dark backdrop of the
/// pop-ups, and closes on its OK or close button. The object is never in the scene itself: it
/// drives the clip that the assets manager keeps, and whoever shows it keeps it until it closes.
/// It fits itself to the stage again whenever the window changes.
class HowToPlayAnim : public engine::Actor {
public:
    static constexpr std::string_view CLIP_NAME = "HowToPlay";
    static constexpr std::string_view MESSAGE_SLOT = "txtMessage";
    static constexpr std::string_view MESSAGE_TEXT = "how_to_play_label";
    static constexpr std::string_view OK_BUTTON = "okButton";
    static constexpr std::string_view CLOSE_BUTTON = "closeButton";

    /// Whether the clip has been loaded.
    static bool isAvailable();
    /// Shows the lesson that keeps itself until it closes, whoever called it up: a tutorial
    /// step made anew as the window turns finds it still there. When it already shows, it only
    /// takes the new action to run at its close.
    static void show(const engine::Callback<>& onClose);
    /// The lesson that `show` put up, while it shows.
    static HowToPlayAnim* shown();

    explicit HowToPlayAnim(std::function<void()> onClose = nullptr);
    /// Takes the clip down if it still shows; the close callback does not run then.
    ~HowToPlayAnim() override;
    HowToPlayAnim(const HowToPlayAnim&) = delete;
    HowToPlayAnim& operator=(const HowToPlayAnim&) = delete;

    bool isShowing() const { return _clip != nullptr; }
    engine::ClipView* clip() const { return _clip; }

private:
    static std::unique_ptr<HowToPlayAnim>& kept();
    void place();
    void close();
    void takeDown();

    engine::ClipView* _clip = nullptr;
    std::function<void()> _onClose;
};

} // namespace fendle
