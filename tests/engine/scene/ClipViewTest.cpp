/*
 * Plays a small clip library read from JSON and checks what a clip view draws, how it keeps time
 * and how it answers touches. The fixture joins a device that records draw calls, a clock that
 * moves when a test steps it and a stage that is handed pointer input directly. A test that looks
 * at drawing or touches must first put the clip on the stage or in an overlay, while the timing
 * tests leave it off, because the clip follows the clock either way. The last test needs no
 * fixture and checks the text maker on a layer built by hand.
 */
#include <gmock/gmock.h>

#include "engine/render/RecordingDevice.h"
#include "engine/scene/ClipOverlay.h"
#include "engine/scene/ClipTextFields.h"
#include "engine/scene/ClipView.h"
#include "engine/scene/Quad.h"
#include "engine/scene/SceneApp.h"
#include "engine/scene/TextField.h"
#include "engine/scene/TextureAtlas.h"

namespace engine {
namespace {

using testing::ElementsAre;
using Phase = PointerInput::Phase;

/// A 200 by 100 clip of 10 frames at 10 a second: a shade, a tinted title, a text slot, a
/// button, a disc and a nested clip that holds another text of the same slot.
constexpr std::string_view INTRO = R"({
  "main": "Intro",
  "clips": {
    "Intro": {
      "width": 200, "height": 100, "frameRate": 10, "frames": 10, "loops": false,
      "layers": [
        {"name": "shade", "kind": "shape", "width": 200, "height": 100, "color": "#204060",
         "alpha": 0.5},
        {"name": "title", "kind": "image", "texture": "intro/title", "x": 100, "y": 20,
         "tint": "#ff8000"},
        {"name": "level", "kind": "text", "text": "Level", "slot": "level", "width": 80,
         "height": 20, "x": 10, "y": 40},
        {"name": "okButton", "kind": "button", "width": 40, "height": 20, "x": 150, "y": 70},
        {"name": "dot", "kind": "shape", "shape": "ellipse", "width": 10, "height": 10,
         "color": "#ffffff"},
        {"name": "badge", "kind": "clip", "clip": "Badge", "x": 50}
      ]
    },
    "Badge": {
      "frames": 4,
      "layers": [{"name": "badgeText", "kind": "text", "text": "-", "slot": "level"}]
    }
  }
})";

/// Makes plain quads for texts and notes what each is told to show.
struct RecordingTexts : ClipTextMaker {
    Ref<DisplayObject> makeText(const ClipLayer& layer) override {
        // The names are kept in the order of making, which shows that a nested clip's text comes
        // through the same maker as its parent's.
        made.push_back(layer.name);
        return make<Quad>(layer.width, layer.height);
    }
    void setText(DisplayObject&, std::string_view content) override { shown.emplace_back(content); }
    std::vector<std::string> made;
    std::vector<std::string> shown;
};

struct ClipViewTest : testing::Test {
    ClipViewTest() {
        auto recording = std::make_unique<RecordingDevice>();
        // The app takes ownership of the device, so this plain pointer holds only as long as the
        // app lives.
        device = recording.get();
        app = std::make_unique<SceneApp>(std::move(recording), 400, 300);
        // The size equals the stage's at a ratio of 1, so recorded vertices can be read as stage
        // coordinates.
        app->resize({400, 300}, 1);
        atlas.addRegion("intro/title", {0, 0, 20, 10});
        clip = make<ClipView>(library, *library->mainClip(),
                              [this](std::string_view name) { return atlas.getTexture(name); });
        clip->addEventListener(Event::COMPLETE, &observer, [this] { ++completions; });
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // A step of 100 ms is one frame of a clip that runs at 10 a second.
            clock.advanceTo(clock.now() + 100);
            clock.runFrame();
        }
    }

    std::vector<RecordingDevice::Call>& draw() {
        // Cleared first, so the result holds the calls of this one frame. It refers to the
        // device's own list, which the next draw overwrites.
        device->calls.clear();
        app->frame();
        return device->calls;
    }

    void touch(Phase phase, double x, double y) {
        // The id is the same for each phase, so a Began, Moved and Ended in a row are one finger.
        app->stage().pointer({.id = 1, .phase = phase, .position = {x, y}});
    }

    // Members are destroyed from last to first, so the clip goes before the atlas that its texture
    // lookup reads, and before the app and the clock.
    Clock clock;
    Owner observer;
    RecordingDevice* device;
    std::unique_ptr<SceneApp> app;
    std::shared_ptr<const ClipLibrary> library =
        std::make_shared<const ClipLibrary>(*ClipLibrary::read(INTRO));
    TextureAtlas atlas{Texture::fromBitmap(Bitmap(32, 32)), {}};
    Ref<ClipView> clip;
    int completions = 0;
};

TEST_F(ClipViewTest, DrawsItsLayersInOrderWithTheirTintsAndFilledTexts) {
    auto texts = std::make_shared<RecordingTexts>();
    clip->setTextMaker(texts);
    // One call fills two texts, since the layer "level" and the "badgeText" of the nested clip
    // both name this slot.
    clip->setText("level", "Level 7");
    app->stage().addChild(clip);
    const auto& calls = draw();

    // Shade and text quads are plain colour, the title and the disc have pictures of their own.
    ASSERT_EQ(calls.size(), 5U);
    // The size check above is an ASSERT because indexing a shorter list would read past its end.
    EXPECT_EQ(calls[0].picture, nullptr);
    EXPECT_EQ(calls[0].vertices[3].x, 200);
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(calls[0].vertices[0].color[3], 128);
    EXPECT_EQ(calls[1].picture, atlas.texture().picture().get());
    // The title is centred on (100, 20) and tinted orange.
    EXPECT_EQ(calls[1].vertices[0].x, 90);
    // The region is 20 by 10, so the left edge is at 100 - 10 = 90 and the top at 20 - 5 = 15.
    EXPECT_EQ(calls[1].vertices[0].y, 15);
    EXPECT_THAT(calls[1].vertices[0].color, ElementsAre(255, 128, 0, 255));
    EXPECT_EQ(calls[2].picture, nullptr);
    // A text is placed by its top left corner, not by its centre as the image is.
    EXPECT_EQ(calls[2].vertices[0].x, 10);
    EXPECT_EQ(calls[2].vertices[0].y, 40);
    EXPECT_NE(calls[3].picture, nullptr);
    EXPECT_THAT(texts->made, ElementsAre("level", "badgeText"));
    EXPECT_THAT(texts->shown, ElementsAre("Level 7", "Level 7"));
}

TEST_F(ClipViewTest, PlaysOnTheAnimationClockAndCompletesAtItsLastFrame) {
    frames(3);
    EXPECT_EQ(clip->currentFrame(), 3);
    // The clock still runs its frames with animation off, but the clip must stand at 3.
    clock.setAnimating(false);
    frames(3);
    EXPECT_EQ(clip->currentFrame(), 3);
    clock.setAnimating(true);
    // Six of these ten steps bring frame 3 to frame 9, the last. The other four must neither wrap
    // round nor complete again, because the clip does not loop.
    frames(10);
    EXPECT_EQ(clip->currentFrame(), 9);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(completions, 1);
}

TEST_F(ClipViewTest, StopAllStopsTheNestedClipsToo) {
    // The child is found by its layer's name, "badge", not by the name of the clip it shows,
    // "Badge".
    ClipPlayer* badge = clip->player().child("badge");
    ASSERT_NE(badge, nullptr);
    clip->stopAll();
    // Two steps would move on either player if it were still running.
    frames(2);
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_EQ(badge->currentFrame(), 0);
    EXPECT_FALSE(badge->isPlaying());
}

TEST_F(ClipViewTest, RunsAWiredButtonOnlyForAPressThatEndsOnIt) {
    auto overlay = make<ClipOverlay>(app->stage());
    overlay->show(clip);
    // The clip is scaled by 2 to fill the 400 by 300 stage, and centred: 0..400 by 50..250.
    EXPECT_EQ(clip->scaleX(), 2);
    EXPECT_EQ(clip->y(), 50);
    int pressed = 0;
    // The button goes by its layer's name. The handler writes to a local, so no press may reach it
    // after the test returns.
    clip->onButton("okButton", {&observer, [&] { ++pressed; }});

    // In the clip this is (160, 80), 10 in and 10 down from the button's corner at (150, 70).
    // Scaled and moved down by 50 it becomes (320, 210) on the stage.
    const Point okButton{2 * 160, 50 + 2 * 80};
    touch(Phase::Began, okButton.x, okButton.y);
    touch(Phase::Ended, okButton.x, okButton.y);
    EXPECT_EQ(pressed, 1);
    touch(Phase::Began, okButton.x, okButton.y);
    // The finger slides to (10, 5) in the clip, far from the button, so lifting it there must not
    // count as a press.
    touch(Phase::Moved, 20, 60);
    touch(Phase::Ended, 20, 60);
    EXPECT_EQ(pressed, 1);
    // The shade covers this point, yet the clip does not take it; it answers for the point on its
    // wired button, and does so itself instead of through a child.
    EXPECT_NE(app->stage().hitTest({20, 60}), clip.get());
    EXPECT_EQ(app->stage().hitTest(okButton), clip.get());

    // Hiding takes the clip out of the overlay without disposing of it, so its holder could show
    // it again.
    overlay->hide(clip);
    EXPECT_FALSE(overlay->isShowing(clip));
    EXPECT_FALSE(clip->isDisposed());
}

TEST_F(ClipViewTest, OverlayStaysAboveWhatWasAddedSince) {
    auto overlay = make<ClipOverlay>(app->stage());
    overlay->show(clip);
    auto later = make<Quad>(10, 10);
    // This lands above the overlay, which has to move back to the top at the next show.
    app->stage().addChild(later);
    // "Badge" holds just a text layer, so this view is given no texture lookup.
    auto other = make<ClipView>(library, *library->clip("Badge"), nullptr);
    overlay->show(other);
    EXPECT_EQ(app->stage().getChildIndex(overlay), app->stage().numChildren() - 1);
    // The second clip joins the first instead of replacing it.
    EXPECT_EQ(overlay->numChildren(), 2);
}

TEST(ClipTextFields, ShowATextLayerInAFieldOfItsBoxFontAndAlignment) {
    Clock clock;
    ClipTextFields maker;
    // An empty alignment is a case of its own and must come out as left.
    const struct {
        std::string_view align;
        HAlign expected;
    } cases[] = {{"center", HAlign::CENTER},
                 {"right", HAlign::RIGHT},
                 {"left", HAlign::LEFT},
                 {"", HAlign::LEFT}};
    for (const auto& test : cases) {
        ClipLayer layer;
        layer.kind = ClipLayerKind::Text;
        layer.width = 300;
        layer.height = 60;
        layer.text = "Level";
        layer.font = "Merge Pro";
        layer.fontSize = 40;
        layer.color = 0xffeecc;
        layer.align = std::string(test.align);
        const Ref<DisplayObject> made = maker.makeText(layer);
        // The maker hands back a plain display object, so the cast proves that it is a text field
        // before the checks use it.
        auto* field = dynamic_cast<TextField*>(made.get());
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->hAlign(), test.expected) << test.align;
        EXPECT_EQ(field->boxSize(), (Point{300, 60}));
        EXPECT_EQ(field->fontName(), "Merge Pro");
        EXPECT_EQ(field->fontSize(), 40);
        EXPECT_EQ(field->color(), 0xffeeccU);
        EXPECT_EQ(field->text(), "Level");
        maker.setText(*field, "Level 12");
        EXPECT_EQ(field->text(), "Level 12");
    }
}

} // namespace
} // namespace engine
