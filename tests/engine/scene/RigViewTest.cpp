/*
 * Checks that a rig view draws the textures of its slots, nested rigs included, and passes on what
 * its animations tell, with recorded draw calls in place of a screen and a clock stepped by hand.
 * A test puts a view on the app's stage through the fixture. It then either draws one frame and
 * reads the vertices, or steps the clock and reads the log that the view's listeners fill.
 */
#include <gmock/gmock.h>

#include "engine/render/RecordingDevice.h"
#include "engine/scene/RigView.h"
#include "engine/scene/SceneApp.h"
#include "engine/scene/TextureAtlas.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// A body with a badge that holds a nested, spinning star; the star's texture is missing on
/// purpose in one test.
constexpr std::string_view FIGURE = R"({
  "name": "figures",
  "rigs": {
    "figure": {
      "bones": [{"name": "root", "x": 20, "y": 30}, {"name": "badge", "parent": "root", "x": 10}],
      "slots": [
        {"name": "body", "bone": "root", "attachment": "body",
         "attachments": {"body": {"texture": "figure/body"}}},
        {"name": "badge", "bone": "badge", "attachment": "star", "alpha": 0.5,
         "attachments": {"star": {"rig": "star", "animation": "spin"}}}
      ],
      "animations": {
        "jump": {"frames": 30, "events": [{"frame": 15, "name": "land"}]}
      }
    },
    "star": {
      "bones": [{"name": "core"}],
      "slots": [{"name": "glow", "bone": "core", "attachment": "glow",
                 "attachments": {"glow": {"texture": "figure/star"}}}],
      "animations": {"spin": {"frames": 12, "events": [{"frame": 6, "name": "twinkle"}]}}
    }
  }
})";

struct RigViewTest : testing::Test {
    RigViewTest() {
        auto recording = std::make_unique<RecordingDevice>();
        // The app takes the device over below; this plain pointer is how `draw()` still reaches
        // the recorded calls, and it holds as long as `app` lives.
        device = recording.get();
        app = std::make_unique<SceneApp>(std::move(recording), 100, 100);
        app->resize({100, 100}, 1);
        atlas.addRegion("figure/body", {0, 0, 8, 4});
        atlas.addRegion("figure/star", {8, 0, 2, 2});
    }

    Ref<RigView> figure(const TextureAtlas& textures) {
        // The texture lookup keeps a reference to `textures`, so the atlas must live as long as
        // the view may ask it for one.
        auto view = make<RigView>(
            std::make_unique<RigPlayer>(library, *library.rig("figure")),
            [&textures](std::string_view name) { return textures.getTexture(name); }, rigs);
        for (const auto* type : {&RigView::LOOP, &RigView::COMPLETE, &RigView::EVENT}) {
            view->addEventListener(*type, &observer, [this, type](const RigViewEvent& event) {
                // "rigEvent twinkle/1" comes from the star, one level down; "rigEvent land/0"
                // comes from the figure itself.
                events.push_back(std::string(type->name) + " " + std::string(event.name) + "/" +
                                 std::to_string(event.depth));
            });
        }
        app->stage().addChild(view);
        return view;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.advanceTo(clock.now() + 100);
            clock.runFrame();
        }
    }

    std::vector<RecordingDevice::Call>& draw() {
        // Calls of earlier frames go first, so the result holds one frame. It refers to the
        // device's own list, which the next `draw()` empties.
        device->calls.clear();
        app->frame();
        return device->calls;
    }

    Clock clock;
    RigClock rigs;
    Owner observer;
    RecordingDevice* device;
    std::unique_ptr<SceneApp> app;
    RigLibrary library = *RigLibrary::read(FIGURE);
    TextureAtlas atlas{Texture::fromBitmap(Bitmap(16, 16)), {}};
    std::vector<std::string> events;
};

TEST_F(RigViewTest, DrawsEachTextureCentredOnItsPlaceNestedRigsIncluded) {
    auto view = figure(atlas);
    view->setPosition(10, 0);
    const auto& calls = draw();
    // Both textures lie in one atlas picture, so the two quads of four corners share a single
    // call.
    ASSERT_EQ(calls.size(), 1U);
    ASSERT_EQ(calls[0].vertices.size(), 8U);
    // The body is 8 by 4 around (20, 30), the star 2 by 2 around (30, 30), the view 10 across.
    EXPECT_FLOAT_EQ(calls[0].vertices[0].x, 26);
    // The body's centre is at 20 + 10 = 30 across, so its left edge is 30 - 4 = 26; the star's is
    // 40 - 1 = 39. The slot's alpha of 0.5 reaches the nested rig as 128 of 255.
    EXPECT_FLOAT_EQ(calls[0].vertices[0].y, 28);
    EXPECT_FLOAT_EQ(calls[0].vertices[4].x, 39);
    EXPECT_FLOAT_EQ(calls[0].vertices[4].y, 29);
    EXPECT_EQ(calls[0].vertices[4].color[3], 128);
    EXPECT_EQ(view->bounds(), (Rectangle{26, 28, 15, 4}));
}

TEST_F(RigViewTest, LeavesASlotWhoseTextureIsMissingEmpty) {
    // Shares the picture of the full atlas but has no region for the star, so the lookup finds
    // nothing for that slot and the body's four corners remain.
    TextureAtlas bodyOnly{atlas.texture(), {}};
    bodyOnly.addRegion("figure/body", {0, 0, 8, 4});
    figure(bodyOnly);
    const auto& calls = draw();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].vertices.size(), 4U);
}

TEST_F(RigViewTest, TellsNamedEventsLoopsAndOneCompletionOnTheRigClock) {
    auto view = figure(atlas);
    ASSERT_TRUE(view->play("jump", false));
    // An unknown animation is refused and leaves "jump" playing, as the "land" below shows.
    EXPECT_FALSE(view->play("fly"));
    frames(6);
    // The lists fit 30 rig frames a second: in 600 ms the star twinkles at 200 and 600 and the
    // figure lands at 500. The star's own loops, 400 ms long, are not told.
    EXPECT_THAT(events, ElementsAre("rigEvent twinkle/1", "rigEvent land/0", "rigEvent twinkle/1"));
    events.clear();
    frames(6);
    EXPECT_THAT(events, ElementsAre("rigEvent twinkle/1", "complete jump/0"));

    events.clear();
    view->play("jump", true);
    // 1100 ms, just past the 1000 ms that one round of "jump" takes.
    frames(11);
    EXPECT_THAT(events, testing::Contains("loopComplete jump/0"));
    EXPECT_THAT(events, testing::Not(testing::Contains("complete jump/0")));
}

TEST_F(RigViewTest, StopsMovingOnceDisposedEvenFromItsOwnHandler) {
    auto view = figure(atlas);
    // The first "twinkle" comes within the three frames below, so the view is disposed of while it
    // is still telling its event.
    view->addEventListener(RigView::EVENT, &observer, [&] { view->dispose(); });
    view->play("jump");
    frames(3);
    EXPECT_TRUE(view->isDisposed());
    // The test's own reference keeps the disposed view, and with it the player, within reach.
    const double time = view->player().time();
    frames(3);
    EXPECT_EQ(view->player().time(), time);
}

} // namespace
} // namespace engine
