#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Matrix.h"
#include "engine/motion/ClipLibrary.h"

namespace engine {

/// One layer as it shows at the present frame: placed by `world` in the clip's stage, with an
/// opacity and a tint. A text layer carries the text it shows. `depth` counts the clips that it is
/// nested in.
struct ClipItem {
    const ClipLayer* layer = nullptr;
    Matrix world;
    double alpha = 1;
    double tint[3] = {1, 1, 1};
    std::string_view text;
    int depth = 0;
};

/// Plays a clip frame by frame, with the layers that it nests playing their own clips, and gives
/// what each frame shows.
///
/// Playing moves one frame at each frame time and stops at a stop frame; at the last frame it
/// reports its end and starts over when the clip loops, or stops. The game fills the named text
/// slots, which nested clips share, and asks which named button lies under a point. The library
/// must outlive the player.
class ClipPlayer {
public:
    ClipPlayer(const ClipLibrary& library, const ClipData& clip);
    ~ClipPlayer();
    ClipPlayer(const ClipPlayer&) = delete;
    ClipPlayer& operator=(const ClipPlayer&) = delete;

    void play() { _playing = true; }
    void stop() { _playing = false; }
    bool isPlaying() const { return _playing; }
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    /// Gives false, and changes nothing, for a label that the clip does not have.
    bool gotoAndStop(std::string_view label);
    bool gotoAndPlay(std::string_view label);

    int currentFrame() const { return _frame; }
    int frameCount() const { return _clip.frameCount; }
    const ClipData& clip() const { return _clip; }

    /// Moves on by some seconds at the clip's frame rate, nested clips with it.
    void advance(double seconds);
    /// Moves on by one frame.
    void nextFrame();
    /// Called each time playing reaches the last frame.
    void setOnEnd(std::function<void()> onEnd) { _onEnd = std::move(onEnd); }

    void setText(std::string_view slot, std::string text);
    std::string_view text(std::string_view slot) const;
    /// The player of a clip layer, to drive it on its own, or null: of the layers of that name,
    /// the one that the present frame shows, else the first.
    ClipPlayer* child(std::string_view layerName);

    /// What the present frame shows, from the back to the front.
    std::vector<ClipItem> items() const;
    /// The name of the frontmost button shown under a point of the stage.
    std::optional<std::string_view> buttonAt(Point point) const;

private:
    ClipPlayer(const ClipLibrary& library, const ClipData& clip,
               std::map<std::string, std::string, std::less<>>* texts);

    void createChildren();
    bool shows(const ClipLayer& layer) const;
    double valueOf(const ClipLayer& layer, ClipProperty property) const;
    void collect(std::vector<ClipItem>& items, const Matrix& placement, double alpha,
                 int depth) const;

    const ClipLibrary& _library;
    const ClipData& _clip;
    std::map<std::string, std::string, std::less<>> _ownTexts;
    std::map<std::string, std::string, std::less<>>* _texts;
    std::map<std::size_t, std::unique_ptr<ClipPlayer>> _children; ///< By layer index.
    int _frame = 0;
    bool _playing = true;
    double _sinceFrame = 0;
    std::function<void()> _onEnd;
};

} // namespace engine
