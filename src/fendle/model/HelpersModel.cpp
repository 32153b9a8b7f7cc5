/*
 * Holds the booster catalogue in _helpers and answers questions about it. loadHelpers must run
 * before loadUserHelpers, since the player's entries are merged into existing boosters and an
 * empty catalogue makes that call do nothing. The lookups and filters return pointers into
 * _helpers, not copies, so a later loadHelpers leaves them dangling. Their results follow the
 * order of the catalogue or of the list passed in.
 */
#include "fendle/model/HelpersModel.h"

#include <algorithm>

#include "fendle/Context.h"
#include "fendle/events/HelperEvent.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/UserModel.h"

namespace fendle {

namespace {

/// The places of a booster's values in a HELPERS row.
enum RowValue { NAME, TYPE, COST, CURRENCY, ALLOW_AS_GIFT, MIN_LEVEL, PARAMS, MODES, IN_PACKAGE };

HelperVO helperOf(const engine::Value& row) {
    HelperVO helper;
    helper.name = row[NAME].asText();
    helper.type = row[TYPE].asText();
    helper.cost = row[COST].asInt();
    helper.currency = row[CURRENCY].asText();
    helper.allowAsGift = row[ALLOW_AS_GIFT].asBool();
    helper.minLevel = row[MIN_LEVEL].asInt();
    // Anything but an object becomes null here, and modes are treated alike below, so later code
    // needs to test for one form only.
    helper.params = row[PARAMS].isObject() ? row[PARAMS] : engine::Value(nullptr);
    helper.modes = row[MODES].isList() ? row[MODES] : engine::Value(nullptr);
    helper.inPackage = row[IN_PACKAGE].asInt();
    return helper;
}

bool isOfferedIn(const HelperVO& helper, std::string_view mode) {
    // No list of modes means no restriction, whereas an empty list matches no mode at all.
    if (!helper.modes.isList()) {
        return true;
    }
    const auto& modes = helper.modes.items();
    return std::any_of(modes.begin(), modes.end(),
                       [&](const engine::Value& each) { return each.asText() == mode; });
}

} // namespace

HelpersModel::HelpersModel() {
    // Registered once here; the same tick serves all boosters, so loading a new catalogue needs no
    // new timer.
    every(COOLDOWN_TICK, [this] { onCooldownTick(); });
}

HelpersModel::~HelpersModel() = default;

void HelpersModel::loadHelpers(const engine::Value& rows) {
    _helpers.clear();
    if (!rows.isList()) {
        return;
    }
    for (const engine::Value& row : rows.items()) {
        HelperVO helper = helperOf(row);
        // A booster without the parameter reads as 0 and gets no entry, so COOLDOWNS lists only
        // those with a cool-down.
        if (const int coolDown = helper.params["coolDown"].asInt(); coolDown != 0) {
            COOLDOWNS[helper.name] = coolDown;
        }
        // The record is moved away here, so its name and parameters must be read before this line.
        _helpers.push_back(std::move(helper));
    }
}

void HelpersModel::loadUserHelpers(const engine::Value& entries) {
    if (!entries.isList() || _helpers.empty()) {
        return;
    }
    for (const engine::Value& entry : entries.items()) {
        const std::string name = entry["name"].asText();
        for (HelperVO& helper : _helpers) {
            // An entry whose name is not in the catalogue matches nothing and is dropped; the
            // player's data cannot add a booster.
            if (helper.name == name) {
                helper.fromObject(entry);
            }
        }
    }
    // Stored and announced once, after the whole merge, so listeners do not see a half-merged
    // stock.
    storeHelpers();
    Context::dispatcher()->dispatch(HelperEvent::HELPERS_DATA_CHANGE);
}

HelperVO* HelpersModel::getHelper(std::string_view name) {
    // If a name occurs twice, the first record answers, although loadUserHelpers updates both.
    const auto found = std::find_if(_helpers.begin(), _helpers.end(),
                                    [&](const HelperVO& helper) { return helper.name == name; });
    return found == _helpers.end() ? nullptr : &*found;
}

const HelperVO* HelpersModel::getHelper(std::string_view name) const {
    // Reuses the search above; the cast is harmless because the lookup changes nothing and the
    // result is const again.
    return const_cast<HelpersModel*>(this)->getHelper(name);
}

int HelpersModel::getAmount(std::string_view name) const {
    const HelperVO* helper = getHelper(name);
    return helper ? helper->amount : 0;
}

int HelpersModel::getCooldown(std::string_view name) const {
    const HelperVO* helper = getHelper(name);
    return helper ? helper->cooldown : 0;
}

bool HelpersModel::maxReached(std::string_view name) const {
    // A life is full by the lives, whether or not the catalogue lists it as a gift.
    if (name == LIFE_GIFT) {
        const LivesModel& lives = Context::livesModel();
        return lives.fullLives() == lives.lifeSlots() || lives.hasUnlimitedLives();
    }
    const HelperVO* helper = getHelper(name);
    if (helper == nullptr) {
        return false;
    }
    // Reaching the limit is enough: with a limit of 5, a stock of 5 already answers true.
    return helper->amount >= Context::config()["MAX_GIFT_AMOUNT"].asInt();
}

std::vector<const HelperVO*> HelpersModel::preLevelHelpers() const {
    return ofType(PRE_LEVEL_TYPE);
}

std::vector<const HelperVO*> HelpersModel::inGameHelpers() const {
    return ofType(IN_GAME_TYPE);
}

std::vector<const HelperVO*> HelpersModel::permanentHelpers() const {
    return ofType(PERMANENT_TYPE);
}

std::vector<const HelperVO*> HelpersModel::giftHelpers() const {
    std::vector<const HelperVO*> found;
    for (const HelperVO& helper : _helpers) {
        // Being a gift is a flag and not a type, so a booster may appear here and in one of the
        // lists by type.
        if (helper.allowAsGift) {
            found.push_back(&helper);
        }
    }
    return found;
}

std::vector<std::string> HelpersModel::filterByMode(const std::vector<std::string>& names,
                                                    std::string_view mode) const {
    std::vector<std::string> kept;
    for (const std::string& name : names) {
        const HelperVO* helper = getHelper(name);
        // Names that the catalogue lacks are left out, and a name given twice is kept twice.
        if (helper && isOfferedIn(*helper, mode)) {
            kept.push_back(name);
        }
    }
    return kept;
}

std::vector<const HelperVO*> HelpersModel::filterHelpersByMode(
    const std::vector<const HelperVO*>& helpers, std::string_view mode) const {
    std::vector<const HelperVO*> kept;
    for (const HelperVO* helper : helpers) {
        // The name must be in the catalogue, but the modes are read from the record passed in.
        if (helper && getHelper(helper->name) && isOfferedIn(*helper, mode)) {
            kept.push_back(helper);
        }
    }
    return kept;
}

const HelperVO* HelpersModel::getJustUnlockedBooster() const {
    const int nextLevel = Context::userModel().nextLevel();
    for (const HelperVO& helper : _helpers) {
        // The minimum level must equal the next level: with next level 12, a booster from level 12
        // is found and one from level 11 is not. Of several, the first in the catalogue is
        // returned.
        if ((helper.type == PRE_LEVEL_TYPE || helper.type == IN_GAME_TYPE) &&
            helper.minLevel == nextLevel) {
            return &helper;
        }
    }
    return nullptr;
}

std::vector<const HelperVO*> HelpersModel::ofType(std::string_view type) const {
    std::vector<const HelperVO*> found;
    for (const HelperVO& helper : _helpers) {
        if (helper.type == type) {
            found.push_back(&helper);
        }
    }
    return found;
}

} // namespace fendle
