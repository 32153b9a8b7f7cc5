/*
 * Draws the goal lines of a finished level and pops in their marks. The constructor settles both
 * outcomes first, because each line takes its mark, text colour and sound from them. The score
 * line is built first but its mark pops second: the mode's runs from 0.5 to 1.0, the score's from
 * 1.2 to 1.7.
 */
#include "fendle/view/panels/Goals.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/SoundsManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/StringUtil.h"
#include "engine/motion/Tween.h"
#include "engine/scene/TextField.h"
#include "fendle/Context.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::DisplayObject;
using engine::Value;

constexpr std::string_view DONE_MARK = "panels/goalCompleted";
constexpr std::string_view FAILED_MARK = "panels/goalFailed";
constexpr std::string_view DONE_SOUND = "goalComplete";
constexpr std::string_view FAILED_SOUND = "taskFailed";
constexpr int FIRST_STAR = 1;

engine::Color colorOf(const std::string& branch, bool done) {
    return static_cast<engine::Color>(
        core::LayoutManager::ask(branch + (done ? ".textColors.success" : ".textColors.fail"))
            .asNumber());
}

// Without a rectangle in the layout the icon keeps its own size and place, and the caller still
// adds it.
void fitInto(engine::DisplayObject& icon, const std::string& path) {
    if (const auto place = core::LayoutManager::askRectangle(Value(path))) {
        core::AlignUtil::fit(*place, &icon);
    }
}

} // namespace

Goals::Goals(const LevelResult& result) : _result(result) {
    const bool won = result.ending == GameModel::END_SUCCESS;
    // Winning meets both goals. On a lost level each is judged alone: one star and unfinished
    // tasks give a met score goal and a failed mode goal.
    _scoreDone = won || result.stars > 0;
    _modeDone = won || result.tasksDone;
    const std::string branch = PanelParts::branch("Goals");
    makeScoreLine(branch);
    const std::string mode = Context::levelsModel().getMode(result.levelNo);
    if (mode != "score" && mode != "time") {
        makeModeLine(branch);
    } else {
        // Alone, the score line takes the upper place.
        for (int index = 0; index < numChildren(); ++index) {
            // Only the score line's parts are children at this point, so moving every child moves
            // just that line: a part at y 180 goes to 130.
            DisplayObject* part = getChildAt(index);
            part->setY(part->y() - SCORE_LINE_RISE);
        }
    }
}

void Goals::makeScoreLine(const std::string& branch) {
    PanelParts::image(*this, "panels/goalHolder", branch + ".scoreBox");
    _scoreMark =
        PanelParts::image(*this, _scoreDone ? DONE_MARK : FAILED_MARK, branch + ".scoreStatus");
    auto icon = engine::make<engine::Image>(Context::assetsManager().getTexture("modescore"));
    fitInto(*icon, branch + ".scoreIcon");
    addChild(icon);
    // The first star's score is the goal shown, which matches the rule that a single star meets
    // it.
    const int threshold = Context::levelsModel().getLevelThreshold(FIRST_STAR, _result.levelNo);
    auto text = PanelParts::text(
        *this, branch + ".txtScoreGoal",
        PanelParts::lang("goals_scoreGoal", core::StringUtil::addDigitSeparators(threshold)));
    text->setColor(colorOf(branch, _scoreDone));
    pop(*_scoreMark, SCORE_MARK_DELAY, _scoreDone);
}

void Goals::makeModeLine(const std::string& branch) {
    PanelParts::image(*this, "panels/goalHolder", branch + ".modeBox");
    _modeMark =
        PanelParts::image(*this, _modeDone ? DONE_MARK : FAILED_MARK, branch + ".modeStatus");
    const std::string texture = Context::levelsModel().getModeTexture(_result.levelNo);
    // A mode without a picture loses only its icon; the mark and the text still show.
    if (Context::assetsManager().hasTexture(texture)) {
        auto icon = engine::make<engine::Image>(Context::assetsManager().getTexture(texture));
        fitInto(*icon, branch + ".modeIcon");
        addChild(icon);
    }
    const std::string mode = Context::levelsModel().getMode(_result.levelNo);
    auto text = PanelParts::text(*this, branch + ".txtModeGoal",
                                 PanelParts::lang("goals_modeGoal_" + mode));
    text->setColor(colorOf(branch, _modeDone));
    pop(*_modeMark, MODE_MARK_DELAY, _modeDone);
}

// The pivot is centred first so that the mark grows from its middle. Its scale is read before it
// is set to 0, because the layout may have scaled it: a mark at 0.8 grows back to 0.8, not to 1.
// The sound waits for onStart, so it comes after the delay, together with the mark.
void Goals::pop(engine::Image& mark, double delay, bool done) {
    PanelParts::pivotToCentre(mark);
    const double scaleX = mark.scaleX();
    const double scaleY = mark.scaleY();
    mark.setScale(0);
    engine::Tween::to(&mark, POP_SECONDS)
        ->property(&DisplayObject::scaleX, &DisplayObject::setScaleX, scaleX)
        .property(&DisplayObject::scaleY, &DisplayObject::setScaleY, scaleY)
        .ease(engine::Ease::BackOut)
        .delay(delay)
        .onStart([done] { Context::soundsManager().playSound(done ? DONE_SOUND : FAILED_SOUND); });
}

} // namespace fendle
