/*
 * Shows the animated lesson in each layout, closes it by a tap inside its clip and shows it again,
 * checking the clip's frame, the close callback and the pop-up backdrop along the way.
 */
#include <memory>

#include <gmock/gmock.h>

#include "core/managers/AssetsManager.h"
#include "core/managers/PopUpManager.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/view/PictureRoom.h"
#include "fendle/view/panels/HowToPlayAnim.h"

namespace fendle {
namespace {

// A backdrop without a parent counts as hidden, so both checks are needed: its existence alone
// would not tell that a lesson is open.
bool backdropShows() {
    const engine::DisplayObject* backdrop = Context::popUpManager().backgroundScreen();
    return backdrop != nullptr && backdrop->parent() != nullptr;
}

/// The lesson of the chain in each layout, halfway through, and its closing by its OK button: a
/// person compares these pictures with the look of the game.
TEST(HowToPlayPicture, ShowsTheLessonFromItsStartUntilItsButtonIsPressed) {
    for (const playtest::Layout layout : EVERY_LAYOUT) {
        SCOPED_TRACE(playtest::layoutName(layout));
        PictureRoom game(layout);
        ASSERT_TRUE(game.started) << game.room.failure();
        const core::VectorClipEntry entry = Context::setupMap().tutorialAnimation();
        Context::assetsManager().loadVectorClip(entry.name, entry.path);
        ASSERT_TRUE(game.room.runUntil([] { return HowToPlayAnim::isAvailable(); }));

        int closed = 0;
        auto lesson = std::make_unique<HowToPlayAnim>([&closed] { ++closed; });
        ASSERT_TRUE(lesson->isShowing());
        EXPECT_TRUE(backdropShows());
        EXPECT_FALSE(lesson->clip()->text(HowToPlayAnim::MESSAGE_SLOT).empty());
        game.room.run(1.2);
        game.keep("howToPlay");
        const int reached = lesson->clip()->currentFrame();
        // Well past the start, so that frame 0 in the second showing proves a restart.
        EXPECT_GT(reached, 20);

        // The button's place is given in the clip's own coordinates; converting it lets one pair
        // of numbers serve every layout.
        const engine::Point ok = lesson->clip()->localToGlobal({380, 392});
        game.room.host().tap(ok);
        game.room.run(0.2);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(lesson->isShowing());
        EXPECT_FALSE(backdropShows());

        // A second showing starts the lesson over.
        lesson = std::make_unique<HowToPlayAnim>();
        EXPECT_EQ(lesson->clip()->currentFrame(), 0);
        EXPECT_TRUE(lesson->clip()->isPlaying());
        // Destroying a lesson without a press must clear the backdrop too.
        lesson = nullptr;
        EXPECT_FALSE(backdropShows());
        EXPECT_EQ(closed, 1);
    }
}

} // namespace
} // namespace fendle
