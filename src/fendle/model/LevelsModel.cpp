/*
 * Turns the rows of the game data into the level catalogue, its locks, chests and map animations.
 * The loaders for levels, locks and chests check and convert into a local list and replace the
 * member only at the end, so a refused row leaves the old list in place. A level row passes
 * through readLevel, which checks its shape before building the record, and checkNumbers then
 * looks for gaps across the whole list. Animations are read more leniently. splitMoves works on
 * the loaded levels and so has to run after loadLevels.
 */
#include "fendle/model/LevelsModel.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "core/utils/StringUtil.h"
#include "engine/base/Numbers.h"

namespace fendle {

namespace {

using engine::Failure;
using engine::Value;

/// The places of a level's values in its row of the game data.
enum LevelColumn : std::size_t { NUMBER, MODE, STARS, PARAMS, LAYOUT, UNUSED, POSITION };
/// The places of a lock's and a chest's values.
enum MapColumn : std::size_t { ID, SECOND, THIRD, MAP_POSITION, MAP_NUMBER };

// The smallest row size accepted, here 5: the columns after LAYOUT, such as the position, may be
// left out.
constexpr std::size_t LEVEL_VALUES = LAYOUT + 1;
// Gives 3, so the place and map number of a lock or chest are optional too.
constexpr std::size_t MAP_VALUES = THIRD + 1;
constexpr double WHOLE_SCORE = 100;
constexpr int ALL_COLORS = 6;
constexpr int BURNED_COLOR = 7;

constexpr std::array<std::string_view, 8> MODES = {"score", "jelly", "time",   "collect",
                                                   "tasks", "boss",  "combos", "captured"};

/// The settings of a level that its params object may give, read by name.
constexpr std::array<std::string_view, 20> PARAMS_READ = {
    "score",           "time",
    "moves",           "collect",
    "collectablesMax", "collectablesRate",
    "blockersRate",    "extraTimeRate",
    "bombMoves",       "bombRate",
    "muffinRate",      "bossHits",
    "gingerbreadsMax", "gingerbreadTurnsDelay",
    "stoneMakerRate",  "stoneMakerMoves",
    "stoneMakerMax",   "failedAttempts",
    "addMoves",        "gingerbreadEntrances"};

/// A number given as a text, 0 where it is none.
double numberIn(std::string_view text) {
    const double number = engine::textToNumber(core::StringUtil::trim(text));
    // NaN is the one number that differs from itself, so a text that is no number ends as 0 and
    // never reaches a map position.
    return number == number ? number : 0;
}

/// A map place written as "x,y"; a missing or empty one is (0, 0).
engine::Point positionOf(const Value& text) {
    const std::string written = text.asText();
    const std::size_t comma = written.find(',');
    // Without a comma the whole text is x and y is 0: "120" gives (120, 0), "120,45" gives (120,
    // 45).
    if (comma == std::string::npos) {
        return {numberIn(written), 0};
    }
    return {numberIn(std::string_view(written).substr(0, comma)),
            numberIn(std::string_view(written).substr(comma + 1))};
}

/// A list of colour numbers, or a count of the first colours; a burned piece's colour is taken
/// out once, since no level deals it.
std::vector<int> colorsOf(const Value& colors) {
    std::vector<int> chosen;
    if (colors.isList()) {
        for (const Value& color : colors.items()) {
            chosen.push_back(color.asInt());
        }
    } else {
        // The cap keeps a count within the colours 1 to 6, so 9 gives six colours, and 0 or less
        // gives none. A list is taken as written, without this cap.
        const int count = std::min(colors.asInt(), ALL_COLORS);
        for (int color = 1; color <= count; ++color) {
            chosen.push_back(color);
        }
    }
    // Matters for the list form only, as a count stops at 6: the list 1, 7, 3 becomes 1, 3.
    if (auto burned = std::find(chosen.begin(), chosen.end(), BURNED_COLOR);
        burned != chosen.end()) {
        chosen.erase(burned);
    }
    return chosen;
}

/// The params' settings that the record takes, and no others.
Value settingsOf(const Value& params) {
    Value settings = Value::object();
    for (const std::string_view key : PARAMS_READ) {
        // A setting that is absent stays absent instead of being written as an empty value.
        if (const Value* given = params.find(key)) {
            settings.set(key, *given);
        }
    }
    // Entrances in another form than a list are dropped, and the level is still accepted without
    // them.
    if (!params["gingerbreadEntrances"].isList()) {
        settings.erase("gingerbreadEntrances");
    }
    return settings;
}

template <class Item>
std::vector<Item> itemsOf(const Value& list) {
    std::vector<Item> items;
    for (const Value& entry : list.items()) {
        items.push_back(Item::from(entry));
    }
    return items;
}

bool isKnownMode(std::string_view mode) {
    return std::find(MODES.begin(), MODES.end(), mode) != MODES.end();
}

Failure refusal(std::size_t row, std::string_view why) {
    // Rows are counted from 0 in the code but from 1 in the message, so index 0 reads as "level
    // row 1".
    return Failure::damaged(fmt::format("level row {}: {}", row + 1, why));
}

engine::Result<LevelVO> readLevel(const Value& row, std::size_t index) {
    if (!row.isList() || row.size() < LEVEL_VALUES) {
        return refusal(index, "a level needs its number, mode, stars, settings and layout");
    }
    const double number = row[NUMBER].asNumber();
    // Written as a negated range so that NaN is refused as well: each comparison with NaN is
    // false, and a plain test for "below 1 or above the maximum" would let it through. The number
    // later serves as an index and sets the list's size.
    if (!(number >= 1 && number <= LevelsModel::MAX_LEVEL)) {
        return refusal(index,
                       fmt::format("no level can have the number \"{}\"", row[NUMBER].asText()));
    }
    const Value& params = row[PARAMS];
    if (!params.isObject() || !row[STARS].isList()) {
        return refusal(index, "a level needs its star percentages and its settings");
    }
    if (!isKnownMode(row[MODE].asText())) {
        return refusal(index, fmt::format("no level plays in the mode \"{}\"", row[MODE].asText()));
    }
    // The layout is the last check, and its own reason is passed on with the row's number in
    // front.
    auto layout = Serializer::deserializeLayout(row[LAYOUT].asText());
    if (!layout) {
        return refusal(index, layout.failure().message);
    }
    // The record starts from the filtered settings. Colours, tasks and combos are not among those
    // keys, so they are converted from params one by one below.
    LevelVO level = LevelVO::from(settingsOf(params));
    level.number = engine::toInt(number);
    level.mode = row[MODE].asText();
    level.colors = colorsOf(params["colors"]);
    engine::fields::assign(level.stars, row[STARS]);
    // Has to follow the assignment, so that the full score stands last: percentages 30 and 60
    // become 30, 60, 100. getLevelThreshold reads this list by star.
    level.stars.push_back(WHOLE_SCORE);
    level.tasks = itemsOf<TaskVO>(params["tasks"]);
    level.combos = itemsOf<ComboVO>(params["combos"]);
    level.layout = std::move(layout).value();
    level.map = 1;
    level.setPos(positionOf(row[POSITION]));
    return level;
}

/// The numbers of a catalogue run from 1 without gaps, since the map walks them all.
engine::Status checkNumbers(const std::vector<std::optional<LevelVO>>& levels) {
    // Starts at 1 because slot 0 is empty by design. Rows numbered 1, 2 and 4 make a list of 5
    // slots, and the empty slot 3 is reported; an empty catalogue passes.
    for (std::size_t number = 1; number < levels.size(); ++number) {
        if (!levels[number]) {
            return Failure::damaged(fmt::format("the levels skip the number {}", number));
        }
    }
    return {};
}

engine::Status checkRows(const Value& rows, std::string_view section) {
    // A section that is undefined or null is accepted and leads to an empty list; another value
    // that is no list is an error.
    if (!rows.isUndefined() && !rows.isNull() && !rows.isList()) {
        return Failure::damaged(fmt::format("the {} are no list", section));
    }
    return {};
}

} // namespace

engine::Status LevelsModel::loadLevels(const Value& rows) {
    if (engine::Status list = checkRows(rows, "levels"); !list) {
        return list;
    }
    std::vector<std::optional<LevelVO>> levels;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        auto level = readLevel(rows[index], index);
        if (!level) {
            return level.failure();
        }
        const auto number = static_cast<std::size_t>(level->number);
        // The index equals the level number, so rows may come in a random order. When two rows
        // share a number, the later one replaces the earlier.
        if (levels.size() <= number) {
            levels.resize(number + 1);
        }
        levels[number] = std::move(level).value();
    }
    if (engine::Status numbers = checkNumbers(levels); !numbers) {
        return numbers;
    }
    // Replaces the old records, so pointers that getLevel gave out before a reload must not be
    // used after it.
    _levels = std::move(levels);
    return {};
}

engine::Status LevelsModel::loadLocks(const Value& rows) {
    if (engine::Status list = checkRows(rows, "locks"); !list) {
        return list;
    }
    std::vector<LockVO> locks;
    for (const Value& row : rows.items()) {
        if (!row.isList() || row.size() < MAP_VALUES) {
            return Failure::damaged("a lock needs its number, its level and its value");
        }
        LockVO& lock = locks.emplace_back();
        lock.lockNo = row[ID].asInt();
        lock.levelNo = row[SECOND].asInt();
        lock.value = row[THIRD].asInt();
        lock.pos = positionOf(row[MAP_POSITION]);
        lock.map = row[MAP_NUMBER].asInt();
    }
    // The locks keep the order of the rows, which getNextLock relies on to pick the first unopened
    // one.
    _locks = std::move(locks);
    return {};
}

engine::Status LevelsModel::loadChests(const Value& rows) {
    if (engine::Status list = checkRows(rows, "chests"); !list) {
        return list;
    }
    std::vector<ChestVO> chests;
    for (const Value& row : rows.items()) {
        // The third value must be an object here, since the coins and cash are read from it by
        // name.
        if (!row.isList() || row.size() < MAP_VALUES || !row[THIRD].isObject()) {
            return Failure::damaged("a chest needs its number, its stars and its prize");
        }
        ChestVO& chest = chests.emplace_back();
        chest.chestNo = row[ID].asInt();
        chest.stars = row[SECOND].asInt();
        chest.coins = row[THIRD]["coins"].asInt();
        chest.cash = row[THIRD]["cash"].asInt();
        chest.pos = positionOf(row[MAP_POSITION]);
        chest.map = row[MAP_NUMBER].asInt();
    }
    _chests = std::move(chests);
    return {};
}

void LevelsModel::loadAnimations(const Value& list) {
    _animations.clear();
    for (const Value& entry : list.items()) {
        // An entry that is no object is skipped, not refused; the old list is already gone by
        // then.
        if (entry.isObject()) {
            _animations.push_back(MapAnimationVO::from(entry));
        }
    }
}

void LevelsModel::splitMoves(int fromLevel) {
    // With a percentage of 0 the flag stays unset, so a call made after the percentage is set
    // still takes effect.
    if (movesSplitPercent == 0 || _movesSplitDone) {
        return;
    }
    for (std::optional<LevelVO>& level : _levels) {
        if (level && level->number > fromLevel) {
            // With 30 moves, 20 percent and a maximum of 5, the share is 6 but only 5 are taken,
            // leaving 25.
            const int share = engine::roundToInt(level->moves * movesSplitPercent / WHOLE_SCORE);
            level->moves -= std::min(movesSplitMax, share);
        }
    }
    // The cut changes the stored moves themselves, so a second pass would take a share of the
    // already lowered number.
    _movesSplitDone = true;
}

} // namespace fendle
