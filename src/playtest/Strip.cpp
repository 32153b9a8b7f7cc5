/*
 * Shows one vector clip over an opened level and writes chosen frames of it as a single PNG sheet.
 * writeStrip drives a Showroom of its own in a fixed order: start the game, open a level, load the
 * clips, lay the clip over the backdrop, then set it to each chosen frame and take a picture. Only
 * when all the pictures are taken is the sheet sized, and paste shrinks each into its place. Each
 * failure puts a line on `progress` and returns false.
 */
#include "playtest/Strip.h"

#include <algorithm>
#include <vector>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayersManager.h"
#include "core/managers/PopUpManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/scene/ClipView.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"

namespace playtest {

namespace {

using fendle::Context;

/// How much smaller than the stage each frame of the strip is.
constexpr int SHRINK = 3;
/// The gap between frames, in the strip's pixels.
constexpr int GAP = 4;
/// The stage that the full-frame clips are drawn for.
constexpr engine::Point CLIP_STAGE{760, 650};

/// Averages each SHRINK by SHRINK block of the picture into one pixel of the strip.
void paste(const engine::Bitmap& frame, engine::Bitmap& strip, int left, int top) {
    // Whole blocks only, which keeps the reads below inside the frame: a width of 760 gives 253
    // pixels, and the last source column is left out.
    const int width = frame.width / SHRINK;
    const int height = frame.height / SHRINK;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sums[engine::Bitmap::BYTES_PER_PIXEL] = {};
            for (int dy = 0; dy < SHRINK; ++dy) {
                for (int dx = 0; dx < SHRINK; ++dx) {
                    const std::uint8_t* pixel = frame.at(x * SHRINK + dx, y * SHRINK + dy);
                    for (int channel = 0; channel < engine::Bitmap::BYTES_PER_PIXEL; ++channel) {
                        sums[channel] += pixel[channel];
                    }
                }
            }
            std::uint8_t* out = strip.at(left + x, top + y);
            for (int channel = 0; channel < engine::Bitmap::BYTES_PER_PIXEL; ++channel) {
                out[channel] = static_cast<std::uint8_t>(sums[channel] / (SHRINK * SHRINK));
            }
        }
    }
}

} // namespace

bool writeStrip(const StripOptions& options, std::ostream& progress) {
    Showroom room(Showroom::Options{.layout = options.layout, .assets = options.assets});
    if (!room.start()) {
        progress << "the game did not start: " << room.failure() << "\n";
        return false;
    }
    if (!room.openLevel(Showroom::LEVELS_DONE + 1)) {
        progress << "the level did not open\n";
        return false;
    }
    room.closePopUps();
    Context::assetsManager().loadVectorClips(Context::setupMap().nativeAnimations());
    Context::assetsManager().loadVectorClips(
        {Context::setupMap().tutorialAnimation(), Context::setupMap().levelIntroAnimation()});
    engine::ClipView* clip = nullptr;
    // The condition keeps its last answer in `clip`, so a null after the wait means that the time
    // ran out.
    room.runUntil([&] {
        clip = Context::assetsManager().getVectorClip(options.clip);
        return clip != nullptr;
    });
    if (clip == nullptr) {
        progress << "no clip \"" << options.clip << "\"\n";
        return false;
    }
    Context::popUpManager().addBackgroundScreen();
    Context::layersManager().addChild(clip, core::LayersManager::TOP_LAYER);
    const engine::Rectangle stage = core::AlignUtil::stageRect();
    // The smaller ratio lets the whole clip fit, and the spare room is halved on both sides: a
    // stage of 1520 by 650 gives ratios 2 and 1, so scale 1, with the clip 380 in from the left.
    const double scale = std::min(stage.width / CLIP_STAGE.x, stage.height / CLIP_STAGE.y);
    clip->setScale(scale);
    clip->setPosition(stage.x + (stage.width - CLIP_STAGE.x * scale) / 2,
                      stage.y + (stage.height - CLIP_STAGE.y * scale) / 2);

    // The backdrop fades in, as under a pop-up.
    constexpr double BACKDROP_FADES = 0.5;
    room.run(BACKDROP_FADES);
    clip->gotoAndStop(0);

    std::vector<int> frames;
    const int last = clip->frameCount() - 1;
    // The last frame is left to the push after the loop, so it comes exactly once: 20 frames at
    // every 6th give 0, 6, 12, 18 and 19. A step below 1 would never end the loop, hence the max.
    for (int frame = 0; frame < last; frame += std::max(1, options.every)) {
        frames.push_back(frame);
    }
    frames.push_back(last);
    progress << options.clip << ": " << clip->frameCount() << " frames, "
             << clip->frameCount() / clip->player().clip().frameRate << " s\n";

    std::vector<engine::Bitmap> pictures;
    for (const int frame : frames) {
        clip->gotoAndStop(frame);
        pictures.push_back(room.picture());
    }
    const int width = pictures.front().width / SHRINK;
    const int height = pictures.front().height / SHRINK;
    // No more columns than frames, so a short clip leaves no empty columns; the rows round up, so
    // 5 frames in 3 columns take 2 rows.
    const int columns =
        std::min<int>(std::max(1, options.columns), static_cast<int>(frames.size()));
    const int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
    // Each cell brings the gap on its left and above it; the extra GAP closes the right and bottom
    // edges.
    engine::Bitmap strip(columns * (width + GAP) + GAP, rows * (height + GAP) + GAP);
    std::fill(strip.pixels.begin(), strip.pixels.end(), std::uint8_t{255});
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        const int column = static_cast<int>(index) % columns;
        const int row = static_cast<int>(index) / columns;
        paste(pictures[index], strip, GAP + column * (width + GAP), GAP + row * (height + GAP));
    }
    clip->removeFromParent();
    Context::popUpManager().removeBackgroundScreen();
    if (!Showroom::writePng(strip, options.output)) {
        progress << "cannot write " << options.output << "\n";
        return false;
    }
    return true;
}

} // namespace playtest
