/*
 * Answers questions about the loaded levels without changing them. Most lookups go through
 * levelOrEmpty, which stands in an empty level for an unknown number, so they need no null checks
 * of their own. Lock questions compare each lock's value with the player's, read afresh from the
 * user model on each call. gameAtlasNames gathers texture atlases from the mode, colours,
 * settings, boosters and finally the layout's cells, and gameAtlases turns those names into
 * entries.
 */
#include <algorithm>

#include "core/Framework.h"
#include "engine/base/Numbers.h"
#include "fendle/Context.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/UserModel.h"

namespace fendle {

namespace {

constexpr double WHOLE_SCORE = 100;
constexpr std::string_view TASKS_MODE = "tasks";
constexpr std::string_view COLLECT_TEXT_ID = "cupcakes";
constexpr std::string_view MODE_PREFIX = "mode";

/// On the web the first piece atlas holds the colours up to this one, the second the others.
constexpr int FIRST_ATLAS_COLORS = 4;

/// The atlas of the art of a kind of cell, in the order in which a cell is given one.
struct CellAtlas {
    // A plain function pointer; the lambdas in the table capture nothing and so convert to it.
    bool (*holds)(const SlotVO&);
    std::string_view atlas;
};

const std::string_view RAINBOW_ATLAS_ON_MOBILE = "game1";
const std::string_view RAINBOW_ATLAS_ON_WEB = "game8";

std::string_view rainbowAtlas() {
    return core::Framework::isMobile ? RAINBOW_ATLAS_ON_MOBILE : RAINBOW_ATLAS_ON_WEB;
}

/// The one atlas that a cell's piece needs, or none.
std::string_view pieceAtlasOf(const SlotVO& cell) {
    // The order is the rule, since the first match wins: a cell with both CAROUSEL and GHOST gets
    // "game20" alone. The empty name of RAINBOW marks an atlas that depends on the platform; it is
    // looked up at each call, as this table is built just once.
    static const CellAtlas atlases[] = {
        {[](const SlotVO& c) { return c.has(Serializer::CAROUSEL); }, "game20"},
        {[](const SlotVO& c) { return c.has(Serializer::GHOST); }, "game17"},
        {[](const SlotVO& c) { return c.has(Serializer::BOMBER); }, "game16"},
        {[](const SlotVO& c) { return c.has(Serializer::MOVES_BOMB); }, "game15"},
        {[](const SlotVO& c) { return c.has(Serializer::BLOCKER); }, "game14"},
        {[](const SlotVO& c) { return c.has(Serializer::GINGERBREAD); }, "game13"},
        {[](const SlotVO& c) { return c.isMuffin(); }, "game12"},
        {[](const SlotVO& c) { return c.isStone() || c.has(Serializer::STONE_GENERATOR); },
         "game11"},
        {[](const SlotVO& c) { return c.isChocolate(); }, "game10"},
        {[](const SlotVO& c) { return c.has(Serializer::MAGICIAN); }, "game9"},
        {[](const SlotVO& c) { return c.has(Serializer::RAINBOW); }, ""},
        {[](const SlotVO& c) { return c.has(Serializer::BURNER); }, "game7"},
        {[](const SlotVO& c) { return c.isBoss(); }, "game22"},
    };
    for (const CellAtlas& kind : atlases) {
        if (kind.holds(cell)) {
            return kind.atlas.empty() ? rainbowAtlas() : kind.atlas;
        }
    }
    // No match gives an empty name, which addOnce ignores, so callers pass it on unchecked.
    return {};
}

std::string_view modeAtlasOf(std::string_view mode) {
    if (mode == "jelly") {
        return "game18";
    }
    if (mode == "collect") {
        return "game19";
    }
    if (mode == "boss") {
        return "game22";
    }
    return {};
}

/// Appends the name unless it is there already, so the first need sets the order.
void addOnce(std::vector<std::string>& names, std::string_view name) {
    // An empty name means that no atlas is needed. The search is linear, and the order of the list
    // is part of the result.
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
        names.emplace_back(name);
    }
}

void addCellAtlases(std::vector<std::string>& names, const Layout& layout) {
    for (const auto& row : layout) {
        for (const SlotVO& cell : row) {
            if (!cell.exists()) {
                continue;
            }
            addOnce(names, pieceAtlasOf(cell));
            // Ice and capture are tested apart from the piece, as they can come on top of it: an
            // iced, captured GHOST cell adds "game17", "game23" and "game21".
            if (cell.has(Serializer::ICED)) {
                addOnce(names, "game23");
            }
            if (cell.isCaptured()) {
                addOnce(names, "game21");
            }
        }
    }
}

} // namespace

const LevelVO* LevelsModel::getLevel(int number) const {
    // The negative test must come first, because the cast would turn -1 into a huge index. Number
    // 0 lies inside the list but its slot is empty, so it also gives null.
    if (number < 0 || static_cast<std::size_t>(number) >= _levels.size() || !_levels[number]) {
        return nullptr;
    }
    return &*_levels[number];
}

const LevelVO& LevelsModel::levelOrEmpty(int number) const {
    // Static, so the reference returned stays valid after the call; all unknown numbers share this
    // one empty level.
    static const LevelVO none;
    const LevelVO* level = getLevel(number);
    return level != nullptr ? *level : none;
}

std::string LevelsModel::getMode(int number) const {
    return levelOrEmpty(number).mode;
}

int LevelsModel::getLevelThreshold(int star, int number) const {
    const LevelVO& level = levelOrEmpty(number);
    // Stops star 0 before the subtraction below, which would otherwise give an index of -1 that
    // wraps to a huge one and answers with the full score.
    if (star < 1) {
        return 0;
    }
    const auto index = static_cast<std::size_t>(star - 1);
    // Stars beyond the list need the full score. With a score of 5000 and percentages 30, 60, 100,
    // star 2 needs 60 * 5000 / 100 = 3000 and star 4 needs 5000.
    const double percent = index < level.stars.size() ? level.stars[index] : WHOLE_SCORE;
    return engine::toInt(percent * level.score / WHOLE_SCORE);
}

std::string LevelsModel::getModeTextId(int number) const {
    const LevelVO& level = levelOrEmpty(number);
    // One collecting task is enough to choose this text, whatever the other tasks are; a tasks
    // level without one falls through to its mode's name.
    if (level.mode == TASKS_MODE) {
        for (const TaskVO& task : level.tasks) {
            if (task.taskType == TaskVO::COLLECT_TASK) {
                return std::string(COLLECT_TEXT_ID);
            }
        }
    }
    return level.mode;
}

std::string LevelsModel::getModeTexture(int number) const {
    const LevelVO* level = getLevel(number);
    if (level == nullptr) {
        return "";
    }
    if (level->mode != TASKS_MODE) {
        return std::string(MODE_PREFIX) + level->mode;
    }
    // The gingerbread picture wins over the muffin, which wins over the colours.
    std::string_view picture;
    // Runs through all the tasks, since a later one may outrank the picture found so far: a colour
    // task followed by a collecting one ends as "muffin". If no task has one of these types, the
    // result is "" and not the bare prefix.
    for (const TaskVO& task : level->tasks) {
        if (task.taskType == TaskVO::GINGERBREAD_TASK) {
            picture = "gingerman";
        } else if (task.taskType == TaskVO::COLLECT_TASK && picture != "gingerman") {
            picture = "muffin";
        } else if (task.taskType == TaskVO::COLOR_TASK && picture.empty()) {
            picture = "colors";
        }
    }
    return picture.empty() ? "" : std::string(MODE_PREFIX) + std::string(picture);
}

// The test is passed as a pointer to a member of SlotVO, so the jelly, captured and boss counts
// share one loop. An unknown level counts 0.
int LevelsModel::countCells(int number, bool (SlotVO::*holds)() const) const {
    int count = 0;
    for (const auto& row : levelOrEmpty(number).layout) {
        count += static_cast<int>(std::count_if(
            row.begin(), row.end(), [holds](const SlotVO& cell) { return (cell.*holds)(); }));
    }
    return count;
}

int LevelsModel::getJellyNo(int number) const {
    return countCells(number, &SlotVO::isJelly);
}

int LevelsModel::getCapturedNo(int number) const {
    return countCells(number, &SlotVO::isCaptured);
}

int LevelsModel::getCapturedMatchesNo(int number) const {
    int matches = 0;
    for (const auto& row : levelOrEmpty(number).layout) {
        for (const SlotVO& cell : row) {
            // Adds up matches and not cells: captured cells needing 2 and 3 matches give 5, where
            // getCapturedNo gives 2.
            matches += cell.isCaptured() ? cell.matches : 0;
        }
    }
    return matches;
}

int LevelsModel::getBossesNo(int number) const {
    return countCells(number, &SlotVO::isBoss);
}

int LevelsModel::playerValue() const {
    return Context::userModel().value();
}

bool LevelsModel::isAllowedLevel(int number) const {
    if (getLevel(number) == nullptr) {
        return false;
    }
    const int owned = playerValue();
    // A lock blocks its own level and those after it. With a lock of value 3 at level 20 and a
    // player value of 2, level 19 is allowed and 20 is not; a value equal to the lock's opens it.
    return std::none_of(_locks.begin(), _locks.end(), [&](const LockVO& lock) {
        return lock.levelNo <= number && lock.value > owned;
    });
}

const LockVO* LevelsModel::getNextLock() const {
    const int owned = playerValue();
    // Takes the first match in the order of the data, not the lowest value. The pointer refers
    // into _locks and ends with the next successful loadLocks.
    auto next = std::find_if(_locks.begin(), _locks.end(),
                             [owned](const LockVO& lock) { return lock.value > owned; });
    return next != _locks.end() ? &*next : nullptr;
}

const ChestVO* LevelsModel::getChest(int chestNo) const {
    auto chest = std::find_if(_chests.begin(), _chests.end(),
                              [chestNo](const ChestVO& each) { return each.chestNo == chestNo; });
    return chest != _chests.end() ? &*chest : nullptr;
}

std::vector<engine::Point> LevelsModel::getLevelsPos(const std::vector<int>& numbers) const {
    std::vector<engine::Point> places;
    places.reserve(numbers.size());
    for (const int number : numbers) {
        // One place is added per number, so the result lines up with the numbers by index.
        places.push_back(levelOrEmpty(number).pos());
    }
    return places;
}

std::vector<std::string> LevelsModel::gameAtlasNames(
    int number, const std::vector<std::string>& boosters) const {
    const LevelVO& level = levelOrEmpty(number);
    std::vector<std::string> names;
    addOnce(names, "game");
    addOnce(names, modeAtlasOf(level.mode));
    for (const int color : level.colors) {
        addOnce(names,
                color <= FIRST_ATLAS_COLORS || core::Framework::isMobile ? "game1" : "game2");
    }
    // These settings can call for a piece that no cell of the layout holds, so reading the cells
    // alone would miss its atlas. A rate of 0 or less adds nothing.
    const std::pair<int, std::string_view> fallingPieces[] = {
        {level.bombRate, "game15"},        {level.blockersRate, "game14"},
        {level.gingerbreadsMax, "game13"}, {level.muffinRate, "game12"},
        {level.stoneMakerRate, "game11"},
    };
    for (const auto& [rate, atlas] : fallingPieces) {
        if (rate > 0) {
            addOnce(names, atlas);
        }
    }
    if (std::find(boosters.begin(), boosters.end(), "rainbowTile") != boosters.end()) {
        addOnce(names, rainbowAtlas());
    }
    // Comes last, so names already needed by the mode or settings keep their earlier place; a boss
    // level, for example, has "game22" from its mode before its boss cells ask for it.
    addCellAtlases(names, level.layout);
    return names;
}

std::vector<core::AtlasEntry> LevelsModel::gameAtlases(
    int number, const std::vector<std::string>& boosters) const {
    const std::vector<std::string> names = gameAtlasNames(number, boosters);
    // An unset std::function tests as false, and calling it would throw, hence the entries made by
    // hand below.
    if (PREPARE_ATLASES) {
        return PREPARE_ATLASES(names);
    }
    std::vector<core::AtlasEntry> entries;
    entries.reserve(names.size());
    for (const std::string& name : names) {
        entries.push_back({.name = name, .texture = {}, .xml = {}});
    }
    return entries;
}

} // namespace fendle
