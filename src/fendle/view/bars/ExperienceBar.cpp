/*
 * Draws the experience level, the points and a meter, and draws them again through the callback
 * given to StatusBarParts::followAccount. Both the meter and the tool tip rest on levelStart,
 * which reads the point at which a level begins from the game data's table and answers with
 * nothing for a level outside it.
 */
#include "fendle/view/bars/ExperienceBar.h"

#include <algorithm>
#include <string>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "fendle/Context.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/bars/StatusBarParts.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::Value;

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

} // namespace

std::optional<double> ExperienceBar::levelStart(int level) {
    const Value& levels = UserModel::EXPERIENCE_LEVELS;
    // The test for a level below 1 stands before the cast, so a negative level cannot turn into a
    // huge unsigned index.
    if (!levels.isList() || level < 1 || static_cast<std::size_t>(level) > levels.size()) {
        return std::nullopt;
    }
    // Level 1 is row 0, and a row's first entry is its start. With rows that start at 0, 100 and
    // 250, level 2 gives 100 and level 4 gives nothing.
    const Value& row = levels[static_cast<std::size_t>(level - 1)];
    if (!row.isList() || row.size() == 0 || !row[std::size_t{0}].isNumber()) {
        return std::nullopt;
    }
    return row[std::size_t{0}].asNumber();
}

void ExperienceBar::onCreate() {
    Sprite::onCreate();
    _xpBar = StatusBarParts::backing(*this, "bars/experienceBar");
    const engine::Point meterOffset =
        core::LayoutManager::askPoint(Value("ExperienceBar.xpProgress.meterPos"))
            .value_or(engine::Point{});
    _xpProgress = engine::make<core::LinearProgress>(texture("bars/experienceProgress"),
                                                     texture("bars/experienceMeter"), meterOffset);
    core::LayoutManager::apply(_xpProgress.get(), Value("ExperienceBar.xpProgress"));
    addChild(_xpProgress);
    // The tip is given a function rather than a finished text, so the points can be worked out
    // when the tip is needed.
    StatusBarParts::toolTip(_xpProgress.get(), [this] {
        return PanelParts::lang("tooltip_xpPoints", pointsToNextLevel());
    });
    _xpStar = PanelParts::image(*this, "bars/experienceLevel", "ExperienceBar.xpStar");
    _txtLevel = PanelParts::text(*this, "ExperienceBar.txtLevel", "0");
    _txtPoints = PanelParts::text(*this, "ExperienceBar.txtPoints", "0");
    setupListeners();
    showExperience();
}

void ExperienceBar::setupListeners(bool add) {
    StatusBarParts::followAccount(*this, add, [this] { showExperience(); });
}

int ExperienceBar::pointsToNextLevel() const {
    const UserModel& user = Context::userModel();
    // At the last level of the table there is nothing more to earn.
    const std::optional<double> next = levelStart(user.xpLevel() + 1);
    // With the next level at 250 and 180 points, 70 are missing. Points that already exceed the
    // next start give 0, not a negative number.
    return next ? std::max(0, static_cast<int>(*next) - user.points()) : 0;
}

void ExperienceBar::showExperience() {
    const UserModel& user = Context::userModel();
    const int level = user.xpLevel();
    const int points = user.points();
    _txtLevel->setText(std::to_string(level));
    _txtPoints->setText(std::to_string(points));
    const std::optional<double> start = levelStart(level);
    // On mobile only the two numbers above are drawn, and a level that the table does not hold has
    // no start to measure from.
    if (Context::isMobile() || !start || *start == 0) {
        return;
    }
    // With a start of 100, a next start of 250 and 160 points, the meter stands at 60 / 150 = 0.4.
    // Requiring the next start to be greater also keeps the divisor above zero.
    const std::optional<double> next = levelStart(level + 1);
    // The last level of the table shows its meter full.
    _xpProgress->setValue(next && *next > *start ? (points - *start) / (*next - *start) : 1);
}

void ExperienceBar::onDispose() {
    StatusBarParts::takeDown(*this);
    _xpBar = nullptr;
    _xpProgress = nullptr;
    _xpStar = nullptr;
    _txtLevel = nullptr;
    _txtPoints = nullptr;
    Sprite::onDispose();
}

} // namespace fendle
