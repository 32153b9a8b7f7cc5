#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/motion/ClipPlayer.h"
#include "engine/scene/DisplayObject.h"
#include "engine/scene/Texture.h"
#include "engine/time/Clock.h"

namespace engine {

/// Makes the display objects that show the text layers of clips, and fills them. Clips show them
/// in plain text fields unless the game gives a maker of its own; with none, they show nothing.
class ClipTextMaker {
public:
    virtual ~ClipTextMaker() = default;
    /// An object that shows text in the layer's box, font, size, colour and alignment; its
    /// origin is the box's top left corner.
    virtual Ref<DisplayObject> makeText(const ClipLayer& layer) = 0;
    virtual void setText(DisplayObject& text, std::string_view content) = 0;
};

/// Shows a full-frame clip: its shapes, images and texts as the present frame places them, and
/// its nested clips, playing on the clock's animation frames.
///
/// An image is centred on its layer's origin; shapes, text boxes and buttons hang down and to
/// the right of it. Each time playing reaches the clip's last frame the view sends
/// `Event::COMPLETE`. Touches reach the view only on its buttons: a touch that begins and ends
/// on the same button runs what the game wired to that name. The library must outlive the
/// view; the asset manager keeps it.
class ClipView : public DisplayObject {
public:
    using TextureLookup = std::function<Texture(std::string_view)>;

    ClipView(std::shared_ptr<const ClipLibrary> library, const ClipData& clip,
             TextureLookup textures);

    void play() { _player.play(); }
    void stop() { _player.stop(); }
    /// Stops the clip and every clip nested in it, at any depth.
    void stopAll();
    bool isPlaying() const { return _player.isPlaying(); }
    void gotoAndPlay(int frame) { _player.gotoAndPlay(frame); }
    void gotoAndStop(int frame) { _player.gotoAndStop(frame); }
    bool gotoAndPlay(std::string_view label) { return _player.gotoAndPlay(label); }
    bool gotoAndStop(std::string_view label) { return _player.gotoAndStop(label); }
    int currentFrame() const { return _player.currentFrame(); }
    int frameCount() const { return _player.frameCount(); }

    /// Fills a text slot, in this clip and in every clip nested in it.
    void setText(std::string_view slot, std::string text) {
        _player.setText(slot, std::move(text));
    }
    std::string_view text(std::string_view slot) const { return _player.text(slot); }
    /// Null shows no text at all.
    void setTextMaker(std::shared_ptr<ClipTextMaker> maker);

    /// Runs the action when the named button is pressed and released; a new one replaces it.
    void onButton(std::string_view name, Callback<> action);
    /// The name of the frontmost button under a point of the view, or none.
    std::optional<std::string_view> buttonAt(Point local) const { return _player.buttonAt(local); }

    ClipPlayer& player() { return _player; }
    const ClipLibrary& library() const { return *_library; }
    /// The clip's stage size.
    double clipWidth() const { return _player.clip().width; }
    double clipHeight() const { return _player.clip().height; }

    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) const override;

protected:
    Rectangle localBounds() const override;
    void onCreate() override;
    void onDispose() override;

private:
    using TextKey = std::pair<const ClipLayer*, int>;

    void onTouch(const struct TouchEvent& event);
    void drawItem(Painter& painter, const ClipItem& item, int occurrence) const;
    void drawImage(Painter& painter, const ClipItem& item) const;
    void drawShape(Painter& painter, const ClipItem& item) const;
    void drawText(Painter& painter, const ClipItem& item, int occurrence) const;
    const Texture& textureOf(const ClipLayer& layer) const;

    std::shared_ptr<const ClipLibrary> _library;
    ClipPlayer _player;
    TextureLookup _textures;
    std::shared_ptr<ClipTextMaker> _textMaker;
    std::map<std::string, Callback<>, std::less<>> _buttons;
    std::optional<std::string> _pressed;
    Scheduled _ticking;
    mutable std::map<const ClipLayer*, Texture> _found;
    mutable std::map<TextKey, Ref<DisplayObject>> _texts;
};

} // namespace engine
