/*
 * Builds a small tree of text fields that fit, overflow, shrink or are hidden, and checks that
 * textsThatDoNotFit reports just the two visible offenders. All fields share one font, which is
 * registered before any of them is made.
 */
#include <gmock/gmock.h>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/TextField.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TestFonts.h"
#include "playtest/Gallery.h"

namespace playtest {
namespace {

using testing::HasSubstr;

// Adds the field to its parent and also returns it, so that a test can change it further, for
// instance hide it.
engine::Ref<engine::TextField> field(engine::Sprite& parent, double width, double height,
                                     std::string_view text, bool autoScale) {
    auto made = engine::make<engine::TextField>(width, height, text);
    made->setFontName("Merge Pro");
    made->setFontSize(20);
    made->setAutoScale(autoScale);
    parent.addChild(made);
    return made;
}

/// The texts that a player would find cut off or squeezed, and only those that show.
TEST(Gallery, FindsTheTextsThatRunOutOfTheirBoxesOrShrinkTooFar) {
    engine::FontLibrary fonts;
    fonts.add({"Merge Pro"}, engine::FontLibrary::REGULAR, engine::test::roundedFont());
    auto root = engine::make<engine::Sprite>();
    field(*root, 200, 40, "Play", true);
    field(*root, 200, 40, "Play", false);
    field(*root, 60, 24, "Bring all the muffins down!", false);
    field(*root, 120, 30, "Bring all the muffins down to the bottom of the board!", true);
    // Neither a hidden text nor one in a hidden branch is seen.
    field(*root, 60, 24, "Bring all the muffins down!", false)->setVisible(false);
    auto hidden = engine::make<engine::Sprite>();
    // Zero alpha on the parent hides the branch while the field inside still counts itself as
    // visible, so the search has to heed its ancestors.
    hidden->setAlpha(0);
    root->addChild(hidden);
    field(*hidden, 60, 24, "Bring all the muffins down!", false);

    const std::vector<std::string> found = textsThatDoNotFit(*root);
    ASSERT_EQ(found.size(), 2U);
    // Findings come in the order of the tree: the fixed field, named with its font size of 20,
    // precedes the one that scaled itself down.
    EXPECT_THAT(found[0], HasSubstr("\"Bring all the muffins down!\" in a box of 60 by 24, at 20"));
    EXPECT_THAT(found[1], HasSubstr("shrunk to"));
}

} // namespace
} // namespace playtest
