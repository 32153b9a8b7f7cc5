/*
 * Builds a goal sentence from the mode's text id, which picks both the language key and the
 * numbers passed along.
 */
#include "fendle/view/components/GoalText.h"

#include "core/utils/StringUtil.h"
#include "fendle/Context.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/vos/LevelVO.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

constexpr int FIRST_STAR = 1;

} // namespace

std::string GoalText::of(int levelNo) {
    const LevelsModel& levels = Context::levelsModel();
    const std::string textId = levels.getModeTextId(levelNo);
    const std::string key = "goal_" + textId;
    const int threshold = levels.getLevelThreshold(FIRST_STAR, levelNo);
    if (textId == "score") {
        // Only the score goal groups its digits; the time goal passes the plain threshold.
        return PanelParts::lang(key, core::StringUtil::addDigitSeparators(threshold));
    }
    if (textId == "time") {
        const LevelVO* level = levels.getLevel(levelNo);
        // An unknown level gives a time of 0.
        return PanelParts::lang(key, threshold, level ? level->time : 0);
    }
    return PanelParts::lang(key);
}

} // namespace fendle
