#include <cstdio>
#include <string>

#include <gmock/gmock.h>

#include "core/ui/TouchSheet.h"
#include "fendle/view/PictureRoom.h"
#include "fendle/view/components/Clouds.h"
#include "fendle/view/components/Map.h"
#include "fendle/view/components/MapLevel.h"
#include "fendle/view/screens/MapScreen.h"

namespace fendle {
namespace {

/// The whole map of each layout, from the castle at the top down to the meadow, one picture a
/// screenful, with every level shown and the clouds taken away: a person looks at each section,
/// its seams and its buttons.
TEST(MapPicture, ShowsTheWholeMapWithEveryLevel) {
    const std::string displayMode = Map::DISPLAY_MODE;
    Map::DISPLAY_MODE = std::string(Map::SHOW_ALL);
    for (const playtest::Layout layout : EVERY_LAYOUT) {
        PictureRoom game(layout);
        ASSERT_TRUE(game.started) << playtest::layoutName(layout);
        auto* screen = game.room.find<MapScreen>();
        ASSERT_TRUE(screen != nullptr && screen->map() != nullptr);
        Map& map = *screen->map();
        for (int level = 1; level <= 200; ++level) {
            ASSERT_NE(map.levelButton(level), nullptr) << level;
            EXPECT_TRUE(map.levelButton(level)->visible()) << level;
        }
        if (map.clouds() != nullptr) {
            map.clouds()->setVisible(false);
        }
        core::TouchSheet& sheet = *screen->mapTouchSheet();
        constexpr double FAR = 1e6;
        sheet.scroll({0, FAR});
        game.room.run(0.5);
        const double step = game.room.picture().height * 0.8;
        int frames = 0;
        for (double before = map.y() + 1; map.y() != before && frames < 40; ++frames) {
            char name[32];
            std::snprintf(name, sizeof name, "wholeMap-%02d", frames);
            ASSERT_TRUE(game.keep(name));
            before = map.y();
            sheet.scroll({0, -step});
            game.room.run(0.2);
        }
        EXPECT_GT(frames, 5) << "the map scrolls through its ten sections";
    }
    Map::DISPLAY_MODE = displayMode;
}

} // namespace
} // namespace fendle
