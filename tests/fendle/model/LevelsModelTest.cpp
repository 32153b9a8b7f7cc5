/*
 * Feeds JSON sections of levels, locks, chests and map decorations to a LevelsModel and checks
 * what it keeps, refuses and works out from them. Tests build a ModelContext, load a section
 * through it and then query the model by number. Rows are positional: a level has its number,
 * mode, star percentages, settings, layout, a null here, and its place on the map. Locks are
 * judged against the user model of the same context, so that test loads user data too. The split
 * settings, the mobile flag and PREPARE_ATLASES are static and outlive a context, so the tests
 * that change them put them back.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/Framework.h"
#include "fendle/model/ModelContext.h"

namespace fendle {
namespace {

using engine::Point;
using engine::Value;
using testing::ElementsAre;
using testing::IsEmpty;

// Text that does not parse becomes an empty Value, which loadLevels accepts as a missing section.
// A typo in a test's JSON therefore shows as an empty list, not as a failed load.
Value json(std::string_view text) {
    return ModelContext::json(text);
}

/// A score level of the given number with a plain board of two rows.
std::string plainRow(int number, int moves = 20) {
    // Doubled braces are fmt's escape for the literal braces of the settings object. The last
    // field is a bare number without a comma, "103" for level 3.
    return fmt::format(R"([{}, "score", [50, 75, 90], {{"colors": 4, "score": 1000, "moves": {}}},
                           "o o o,o o o", null, "{}"])",
                       number, moves, 100 + number);
}

/// A catalogue of the levels 1 to `count`.
Value plainLevels(int count) {
    // Numbers run from 1 without a gap, because a gap makes loadLevels refuse the section. Moves
    // differ by row: level 1 gets 21, level 30 gets 50.
    std::string rows = "[";
    for (int number = 1; number <= count; ++number) {
        rows += (number > 1 ? "," : "") + plainRow(number, 20 + number);
    }
    return json(rows + "]");
}

// The rows come in the order 2, 1, so the test shows that a level's place follows its number and
// not its position in the section.
TEST(LevelsModel, ReadsEachRowIntoALevelAtItsNumber) {
    ModelContext context;
    ASSERT_TRUE(context.levels().loadLevels(json(R"([
        [2, "tasks", [40, 70], {"colors": [2, 7, 5], "score": 500, "moves": 18.9, "bombMoves": 5,
                                "tasks": [{"taskType": "colorTask", "target": 3, "amount": 20}],
                                "gingerbreadEntrances": [true, false], "number": 99,
                                "failedAttempts": "3,6", "addMoves": "2,4"},
         "o j,#:2 o", null, "120,45"],
        [1, "combos", [50, 75, 90], {"colors": 6, "combos": [{"color": 2, "amount": 5}],
                                     "gingerbreadEntrances": 1},
         "", null, ""]])")));
    const LevelsModel& levels = context.levels();
    // Two levels give a size of 3, since the list is indexed by level number and slot 0 stays
    // without a level.
    ASSERT_EQ(levels.levels().size(), 3U);
    EXPECT_EQ(levels.getLevel(0), nullptr);
    EXPECT_EQ(levels.getLevel(3), nullptr);

    const LevelVO& tasks = *levels.getLevel(2);
    EXPECT_EQ(tasks.number, 2) << "a number among the settings is not the level's";
    EXPECT_EQ(tasks.mode, "tasks");
    // The 7 in the list is not kept as a colour; the table of the next test shows the rule in more
    // detail.
    EXPECT_THAT(tasks.colors, ElementsAre(2, 5));
    // The row gives two star percentages, and the missing third is filled in as 100.
    EXPECT_THAT(tasks.stars, ElementsAre(40, 70, 100));
    // A fractional count is cut, not rounded: 18.9 becomes 18.
    EXPECT_EQ(tasks.moves, 18);
    EXPECT_EQ(tasks.bombMoves, 5);
    EXPECT_EQ(tasks.bossHits, 0) << "a setting left out reads as 0";
    ASSERT_EQ(tasks.tasks.size(), 1U);
    EXPECT_EQ(tasks.tasks[0].amount, 20);
    // The booleans of the list are read as numbers, true as 1 and false as 0.
    EXPECT_THAT(tasks.gingerbreadEntrances, ElementsAre(1, 0));
    EXPECT_EQ(tasks.failedAttempts, "3,6");
    EXPECT_EQ(tasks.layout.size(), 2U);
    EXPECT_EQ(tasks.map, 1);

    const LevelVO& combos = *levels.getLevel(1);
    EXPECT_THAT(combos.colors, ElementsAre(1, 2, 3, 4, 5, 6));
    ASSERT_EQ(combos.combos.size(), 1U);
    EXPECT_EQ(combos.combos[0].amount, 5);
    EXPECT_THAT(combos.gingerbreadEntrances, IsEmpty()) << "entrances count only as a list";
    EXPECT_THAT(combos.tasks, IsEmpty());
    // An empty layout text is accepted and yields no rows, while a row that lacks the layout
    // element altogether is refused.
    EXPECT_THAT(combos.layout, IsEmpty());
}

TEST(LevelsModel, ReadsColoursAsAListOrACountOfTheFirst) {
    // A number n stands for the colours 1 to n, cut to a whole number and held between 0 and 6:
    // 3.7 gives 1, 2, 3 and 9 gives all six. A list loses a single 7, so [2, 7, 5] becomes 2, 5,
    // but [7, 1, 7] still ends in a 7.
    const struct {
        std::string colors;
        std::vector<int> expected;
    } cases[] = {
        {"4", {1, 2, 3, 4}}, {"[2, 7, 5]", {2, 5}},     {"[7, 1, 7]", {1, 7}}, {"0", {}},
        {"null", {}},        {"9", {1, 2, 3, 4, 5, 6}}, {"3.7", {1, 2, 3}},    {"-2", {}},
    };
    for (const auto& [colors, expected] : cases) {
        ModelContext context;
        ASSERT_TRUE(context.levels().loadLevels(
            json(fmt::format(R"([[1, "score", [50], {{"colors": {}}}, "o", null, ""]])", colors))));
        EXPECT_EQ(context.levels().getLevel(1)->colors, expected) << colors;
    }
}

// All 124 rows are needed although three are checked, because levels must be numbered without
// gaps. On the web level 100 moves from 45 to 3845 and level 123, which has no place of its own,
// lands on 0, 3800. Level 124 is the first one left where its row puts it.
TEST(LevelsModel, StandsTheWebMapsFirstLevelsLower) {
    std::string rows = "[";
    for (int number = 1; number <= 124; ++number) {
        // The spaces around 7 and 8 check that a place is read with its blanks ignored.
        const char* place = number == 100 ? "120,45" : number == 124 ? " 7 , 8 " : "";
        rows += fmt::format(R"({}[{}, "score", [50], {{}}, "o", null, "{}"])",
                            number > 1 ? "," : "", number, place);
    }
    // The same rows are loaded for both environments, so the difference in position comes from the
    // context alone.
    for (const bool mobile : {false, true}) {
        ModelContext context(mobile);
        ASSERT_TRUE(context.levels().loadLevels(json(rows + "]")));
        const double lowering = mobile ? 0 : 3800;
        EXPECT_EQ(context.levels().getLevelsPos({100, 123, 124}),
                  (std::vector<Point>{{120, 45 + lowering}, {0, lowering}, {7, 8}}))
            << (mobile ? "mobile" : "web");
    }
}

TEST(LevelsModel, WorksOutThresholdsAndGoalsOfALevel) {
    ModelContext context;
    ASSERT_TRUE(context.levels().loadLevels(json(R"([
        [1, "score", [50, 75, 90], {"score": 1000}, "o", null, ""],
        [2, "jelly", [40, 70], {"score": 500}, "o", null, ""],
        [3, "tasks", [50], {"tasks": [{"taskType": "gingerbreadTask"}, {"taskType": "colorTask"}]},
         "o", null, ""],
        [4, "tasks", [50], {"tasks": [{"taskType": "colorTask"}, {"taskType": "collectTask"}]},
         "o", null, ""],
        [5, "tasks", [50], {"tasks": [{"taskType": "colorTask"}]}, "o", null, ""],
        [6, "tasks", [50], {}, "o", null, ""],
        [7, "tasks", [50], {"tasks": [{"taskType": "collectTask"}, {"taskType": "gingerbreadTask"},
                                      {"taskType": "collectTask"}]}, "o", null, ""]])")));
    const LevelsModel& levels = context.levels();
    // The first argument is the star and the second the level. Stars 1 to 3 take their percentage
    // of the score, 50% of 1000 being 500, and a fourth asks for the whole score.
    EXPECT_EQ((std::vector<int>{levels.getLevelThreshold(1, 1), levels.getLevelThreshold(2, 1),
                                levels.getLevelThreshold(3, 1), levels.getLevelThreshold(4, 1)}),
              (std::vector<int>{500, 750, 900, 1000}));
    // Level 2 has two percentages of a score of 500: 40% is 200, 70% is 350, and the filled-in
    // 100% gives 500 for the third star.
    EXPECT_EQ((std::vector<int>{levels.getLevelThreshold(1, 2), levels.getLevelThreshold(2, 2),
                                levels.getLevelThreshold(3, 2)}),
              (std::vector<int>{200, 350, 500}));

    // Text and texture follow different rules. A collectTask anywhere turns the text into
    // "cupcakes". For the texture a gingerbreadTask goes before a collectTask, and that before a
    // colorTask, whatever their order in the list. Level 7 has both of the first two and so pairs
    // "cupcakes" with "modegingerman". Level 6 has no tasks and gets no texture.
    const struct {
        int level;
        std::string textId;
        std::string texture;
    } goals[] = {
        {1, "score", "modescore"},        {2, "jelly", "modejelly"},  {3, "tasks", "modegingerman"},
        {4, "cupcakes", "modemuffin"},    {5, "tasks", "modecolors"}, {6, "tasks", ""},
        {7, "cupcakes", "modegingerman"},
    };
    for (const auto& [level, textId, texture] : goals) {
        EXPECT_EQ(levels.getModeTextId(level), textId) << level;
        EXPECT_EQ(levels.getModeTexture(level), texture) << level;
    }
    // A number past the end of the catalogue gives an empty texture name instead of failing.
    EXPECT_EQ(levels.getModeTexture(8), "");
    EXPECT_EQ(levels.getMode(2), "jelly");
}

TEST(LevelsModel, CountsObstaclesOnTheLayout) {
    ModelContext context;
    // This layout differs from the accepted one below only in the missing ":4" after "j#", so the
    // refusal can be put down to the count.
    EXPECT_FALSE(context.levels().loadLevels(
        json(R"([[1, "boss", [50], {}, "J j# A O,*#:2 @:3 O O,jJ - s o", null, ""]])")))
        << "a cage without its count is refused";
    ASSERT_TRUE(context.levels().loadLevels(
        json(R"([[1, "boss", [50], {}, "J j#:4 A O,*#:2 @:3 O O,jJ - s o", null, ""]])")));
    // The three cells are "J", "j#:4" and "jJ"; a cell with both letters counts once.
    EXPECT_EQ(context.levels().getJellyNo(1), 3);
    EXPECT_EQ(context.levels().getCapturedNo(1), 3) << "an iced cage counts as captured";
    // The counts after the colons are added up: 4 for "j#:4", 2 for "*#:2" and 3 for "@:3" make 9.
    EXPECT_EQ(context.levels().getCapturedMatchesNo(1), 9);
    // The "A" has an "O" to its right and two more below, the room that a boss needs for the
    // layout to load.
    EXPECT_EQ(context.levels().getBossesNo(1), 1);
}

TEST(LevelsModel, LocksHoldThePlayerBackUntilTheirValueIsReached) {
    ModelContext context;
    ASSERT_TRUE(context.levels().loadLevels(plainLevels(30)));
    // A lock row holds its number, the level it stands before, the value that opens it, and
    // optionally a position and a map. Lock 1 stops the player at level 21 until a value of 10,
    // lock 2 at level 26 until 40.
    ASSERT_TRUE(context.levels().loadLocks(json(R"([[1, 21, 10, "300,400", 1], [2, 26, 40]])")));
    context.user().loadUserData(json(R"({"value": 5})"));
    const LevelsModel& levels = context.levels();
    EXPECT_TRUE(levels.isAllowedLevel(20));
    EXPECT_FALSE(levels.isAllowedLevel(21));
    EXPECT_FALSE(levels.isAllowedLevel(26));
    EXPECT_FALSE(levels.isAllowedLevel(31)) << "no such level";
    EXPECT_FALSE(levels.isAllowedLevel(0));
    ASSERT_NE(levels.getNextLock(), nullptr);
    EXPECT_EQ(levels.getNextLock()->lockNo, 1);
    EXPECT_EQ(levels.getNextLock()->pos, (Point{300, 400}));
    // The index counts locks from 0, so this is lock 2, whose row ends before the map.
    EXPECT_EQ(levels.locks()[1].map, 0);

    // Exactly 10 opens lock 1, so the limit is inclusive. The locks are not loaded again; the
    // answers follow the user's current value.
    context.user().loadUserData(json(R"({"value": 10})"));
    EXPECT_TRUE(levels.isAllowedLevel(25));
    EXPECT_FALSE(levels.isAllowedLevel(26));
    EXPECT_EQ(levels.getNextLock()->lockNo, 2);
    context.user().loadUserData(json(R"({"value": 40})"));
    EXPECT_TRUE(levels.isAllowedLevel(30));
    EXPECT_EQ(levels.getNextLock(), nullptr);
}

TEST(LevelsModel, FindsChestsByNumberAndMapDecorationsInOrder) {
    ModelContext context;
    ASSERT_TRUE(context.levels().loadChests(
        json(R"([[1, 30, {"coins": 100}, "10,20", 1], [2, 60, {"coins": 50, "cash": 2}]])")));
    // The 7 between the two objects is passed over and the others keep their order, whereas a
    // level row that is no list makes its whole section fail.
    context.levels().loadAnimations(json(R"([{"type": "balloon", "x": 4, "scaleX": 2}, 7,
                                             {"type": "bird", "map": 2}])"));
    const ChestVO* second = context.levels().getChest(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->stars, 60);
    EXPECT_EQ(second->cash, 2);
    EXPECT_EQ(context.levels().getChest(1)->cash, 0);
    EXPECT_EQ(context.levels().getChest(3), nullptr);
    const auto& animations = context.levels().animations();
    ASSERT_EQ(animations.size(), 2U);
    // Properties left out take defaults: y is 0, while scaleY is 1 so that the decoration keeps
    // its height.
    EXPECT_EQ(animations[0].pos(), (Point{4, 0}));
    EXPECT_EQ(animations[0].scaleY, 1);
    EXPECT_EQ(animations[1].map, 2);
}

// Sections load all or nothing. Each bad section meets a catalogue of two good levels, which has
// to be intact afterwards.
TEST(LevelsModel, RefusesASectionItCannotTrustAndKeepsWhatItHad) {
    // The rows are kept as small as possible, so that the reason beside each one is what gets it
    // refused.
    const struct {
        std::string section;
        std::string why;
    } refused[] = {
        {R"([[1, "score", [50], {}, "o o,o", null, ""]])", "a ragged layout"},
        {R"([[1, "score", [50], {}, "o o o o o o o o", null, ""]])", "eight columns"},
        {R"([[1, "boss", [50], {}, "o A,o O", null, ""]])", "a boss without room"},
        {R"([[1, "captured", [50], {}, "#2 o", null, ""]])", "a cage without its count"},
        {R"([[1, "score", [50], null, "o", null, ""]])", "a level without settings"},
        {R"([[1, "score", null, {}, "o", null, ""]])", "a level without stars"},
        {R"([[1, "score", [50], {}]])", "a level without a layout"},
        {R"([[1, "race", [50], {}, "o", null, ""]])", "an unknown mode"},
        {R"([[0, "score", [50], {}, "o", null, ""]])", "level 0"},
        {R"([[1e9, "score", [50], {}, "o", null, ""]])", "a number beyond any catalogue"},
        {R"([["one", "score", [50], {}, "o", null, ""]])", "a number that is none"},
        {R"([[2, "score", [50], {}, "o", null, ""]])", "a gap before level 2"},
        {R"([7])", "a row that is no list"},
        {R"({"1": []})", "a section that is no list"},
    };
    for (const auto& [section, why] : refused) {
        ModelContext context;
        ASSERT_TRUE(context.levels().loadLevels(plainLevels(2)));
        const engine::Status status = context.levels().loadLevels(json(section));
        ASSERT_FALSE(status) << why;
        EXPECT_FALSE(status.failure().message.empty()) << why;
        // The size is still 3: levels 1 and 2 and the empty slot 0.
        EXPECT_EQ(context.levels().levels().size(), 3U) << why;
    }
    ModelContext context;
    EXPECT_FALSE(context.levels().loadChests(json(R"([[1, 30, null]])")));
    // A lock may leave out its position and map, but not the value that opens it.
    EXPECT_FALSE(context.levels().loadLocks(json(R"([[1, 21]])")));
    ASSERT_TRUE(context.levels().loadLevels(plainLevels(2)));
    // An empty Value counts as success, unlike the refused sections, and replaces what was loaded,
    // slot 0 included.
    ASSERT_TRUE(context.levels().loadLevels(Value()));
    EXPECT_THAT(context.levels().levels(), IsEmpty()) << "a missing section empties the list";
}

TEST(LevelsModel, TakesABuyersShareOfMovesOnceARun) {
    ModelContext context;
    ASSERT_TRUE(context.levels().loadLevels(
        json("[" + plainRow(1, 25) + "," + plainRow(2, 25) + "," + plainRow(3, 4) + "]")));
    LevelsModel& levels = context.levels();
    // With the percentage still 0 the call is not recorded as done, so the later call with a
    // percentage can take effect.
    levels.splitMoves();
    EXPECT_FALSE(levels.isMovesSplitDone()) << "no percentage, no split";

    LevelsModel::movesSplitPercent = 10;
    LevelsModel::movesSplitMax = 2;
    // The argument names the level in play, which is left out of the split.
    levels.splitMoves(1);
    EXPECT_TRUE(levels.isMovesSplitDone());
    // 2.5 rounds up to 3 and is held at the maximum; 0.4 rounds to nothing.
    EXPECT_EQ(levels.getLevel(1)->moves, 25) << "the level in play keeps its moves";
    EXPECT_EQ(levels.getLevel(2)->moves, 23);
    EXPECT_EQ(levels.getLevel(3)->moves, 4);
    // No level is left out this time, so level 1 would drop to 23 if the split ran again.
    levels.splitMoves();
    EXPECT_EQ(levels.getLevel(1)->moves, 25) << "a second split in a run does nothing";
    // Other models in the process share these statics, and a percentage left here would let their
    // splits take moves.
    LevelsModel::movesSplitPercent = 0;
    LevelsModel::movesSplitMax = 0;
}

// ElementsAre compares order as well as content, so the order of the atlas names is part of what
// is checked.
TEST(LevelsModel, NamesTheAtlasesThatABoardNeeds) {
    ModelContext context;
    ASSERT_TRUE(context.levels().loadLevels(json(R"([
        [1, "score", [50], {"colors": 6}, "o o,o o", null, ""],
        [2, "jelly", [50], {"colors": 6, "bombRate": 5, "stoneMakerRate": 2},
         "R* W B O,#:2 =s j O", null, ""]])")));
    // The flag is set directly and the context stays the same, so the change of names comes from
    // the flag alone.
    core::Framework::isMobile = true;
    EXPECT_THAT(context.levels().gameAtlasNames(1), ElementsAre("game", "game1"));
    EXPECT_THAT(context.levels().gameAtlasNames(2, {"rainbowTile"}),
                ElementsAre("game", "game18", "game1", "game15", "game11", "game20", "game23",
                            "game21", "game14"));
    core::Framework::isMobile = false;
    // Compared with the mobile list for this level, "game2" comes from running off mobile and
    // "game8" from the rainbowTile passed in.
    EXPECT_THAT(context.levels().gameAtlasNames(1, {"rainbowTile"}),
                ElementsAre("game", "game1", "game2", "game8"));

    // Stands in for the loader that turns names into entries. It keeps their order, so the third
    // entry below belongs to the third name.
    LevelsModel::PREPARE_ATLASES = [](const std::vector<std::string>& names) {
        std::vector<core::AtlasEntry> entries;
        entries.reserve(names.size());
        for (const std::string& name : names) {
            entries.push_back({.name = name, .texture = name + ".png", .xml = name + ".xml"});
        }
        return entries;
    };
    const auto entries = context.levels().gameAtlases(1);
    // Put back before the ASSERT, which would leave the test early and keep the hook set for later
    // tests.
    LevelsModel::PREPARE_ATLASES = nullptr;
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[2].texture, "game2.png");
}

} // namespace
} // namespace fendle
