/*
 * Shows how a level ended and offers the next step. createChildren reads the result from initObj
 * once, and layOut builds all the content from it. When the stage changes shape, onResize throws
 * the content away and calls layOut again, so whatever must outlast a turn of the device lives in
 * _result, _won and _offset. Children are added from back to front. The particle bursts are also
 * held in _bursts, to be disposed of before the content is rebuilt or the panel goes.
 */
#include "fendle/view/panels/LevelEndPanel.h"

#include <algorithm>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/StringUtil.h"
#include "engine/motion/Tween.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/TextField.h"
#include "fendle/Context.h"
#include "fendle/config/ParticlesMap.h"
#include "fendle/events/MapEvent.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/panels/Goals.h"
#include "fendle/view/panels/HighScores.h"

namespace fendle {
namespace {

using engine::DisplayObject;
using engine::Value;

/// The funnel follows the first levels of a new player.
constexpr int LAST_FUNNEL_LEVEL = 30;
// Opening the panel is reported up to this level, closing it up to the one above.
constexpr int LAST_OPEN_FUNNEL_LEVEL = 2;
constexpr int STAR_COUNT = 3;

// Does nothing when there is no calls map, so callers need not check.
void funnel(const std::string& step) {
    if (Context::hasCallsMap()) {
        Context::callsMap().funnel(step);
    }
}

} // namespace

Goals* LevelEndPanel::goals() const {
    return _goals.get();
}

// Needs the content to be laid out: the text does not exist before layOut.
std::string LevelEndPanel::titleText() const {
    return _txtTitle->text();
}

std::string LevelEndPanel::scoreText() const {
    return _txtScore->text();
}

void LevelEndPanel::createChildren() {
    // Must come before layOut, whose parts all read _result and _won.
    _result = LevelResult::from(initObj);
    _won = _result.ending == GameModel::END_SUCCESS;
    layOut();
    // Level 2 sends "endPanelOpen2"; level 3 sends nothing. This stands outside layOut, so a new
    // layout does not report a second opening.
    if (_result.levelNo <= LAST_OPEN_FUNNEL_LEVEL) {
        funnel("endPanelOpen" + std::to_string(_result.levelNo));
    }
    Panel::createChildren();
}

void LevelEndPanel::onResize() {
    // Resizes that keep the shape leave the content alone, so the stars do not pop in again.
    if (!_shape.changed()) {
        return;
    }
    // Laid out anew for the stage's new shape.
    disposeBursts();
    // popStar and makeStars append to their lists, so both lists must be empty before the new
    // layout.
    _fullStars.clear();
    removeChildren(0, -1, true);
    layOut();
}

void LevelEndPanel::layOut() {
    _shape.note();
    const std::string branch = PanelParts::branch("LevelEndPanel");
    const int offset = PanelParts::stageOffsetY();
    // Takes out the offset of the last layout before adding the new one, so offsets do not pile
    // up. With y at 100 and offsets of 0, then 40, then 10, y becomes 140 and then 110.
    setY(y() - _offset + offset);
    _offset = offset;
    makeBackAndScores(branch, offset);
    makeTitle(branch);
    makeStars();
    makeScoreAndPrize(branch);
    _goals = engine::make<Goals>(_result);
    core::LayoutManager::position(_goals.get(), Value(branch + ".goals"));
    addChild(_goals);
    makeActionButton(branch);
    auto decor = PanelParts::image(*this, "panels/gingermanDecor", branch + ".decor1");
    if (Context::isMobile()) {
        decor->setY(PanelParts::fromStageBottom(
            core::LayoutManager::ask(branch + ".decor1.y").asNumber(), offset));
    }
    // The decoration is added last and lies over the rest, so it must not take touches meant for
    // what is under it.
    decor->setTouchable(false);
}

void LevelEndPanel::makeBackAndScores(const std::string& branch, int offset) {
    PanelParts::image(*this, "panels/panelBackWithSideBar", branch + ".support")
        ->setTouchable(false);
    _highScores = engine::make<HighScores>(_result.levelNo);
    core::LayoutManager::position(_highScores.get(), Value(branch + ".highScores"));
    // On mobile the strip starts at the panel's left edge, and its y is worked out from the
    // stage's bottom with the panel's own offset. This replaces the position set from the layout
    // just above.
    if (Context::isMobile()) {
        _highScores->setX(0);
        _highScores->setY(PanelParts::fromStageBottom(
            core::LayoutManager::ask(branch + ".highScores.y").asNumber(), offset));
    }
    // Lets the connect button inside the list close this whole panel.
    _highScores->setCloser({this, [this] { close(); }});
    addChild(_highScores);
}

void LevelEndPanel::makeTitle(const std::string& branch) {
    PanelParts::image(*this, "panels/panelHeader", branch + ".header");
    _txtTitle = PanelParts::text(
        *this, branch + ".txtLevel",
        PanelParts::lang(_won ? "panel_levelComplete_level" : "panel_levelFailed_level",
                         _result.levelNo));
    _closeButton =
        PanelParts::closeButton(*this, branch + ".closeButton", {this, [this] { close(); }});
    PanelParts::image(*this, _won ? "panels/levelCompletePicture" : "panels/levelFailedPicture",
                      branch + ".picture");
    if (ENABLE_COINS_FOR_STARS) {
        PanelParts::image(*this, "panels/ribbon", branch + ".ribbon");
    }
}

void LevelEndPanel::makeStars() {
    // The star places are the level-start panel's.
    const std::string places = PanelParts::branch("LevelStartPanel") + ".star";
    // The better of the saved and the present result, capped at the three places. Saved 2 and now
    // 3 shows 3; saved 3 and now 1 also shows 3, so a failed try can still show stars.
    const int shown = std::min(
        STAR_COUNT, std::max(Context::userModel().getLevelStars(_result.levelNo), _result.stars));
    // The empty stars stay beneath the full ones. They also give popStar the places for its
    // bursts, so there must be one for each star shown.
    const std::vector<engine::Ref<engine::Image>> empty = PanelParts::stars(*this, places, 0);
    for (int index = 0; index < shown; ++index) {
        // Layout names count from 1: index 0 uses ".star1".
        auto star = PanelParts::image(*this, "fullLevelStar", places + std::to_string(index + 1));
        _fullStars.push_back(star);
        popStar(*star, *empty[static_cast<std::size_t>(index)], index);
    }
}

// Makes the star grow from nothing about its centre, with a burst of particles behind its start.
// The stars follow one another: with the present constants, indexes 0, 1 and 2 start after 0.5,
// 1.0 and 1.5 seconds, each as the one before ends.
void LevelEndPanel::popStar(engine::Image& star, const engine::Image& place, int index) {
    PanelParts::pivotToCentre(star);
    // The layout's scale is the target of the tween, so it is read before the star is set to zero.
    const double scaleX = star.scaleX();
    const double scaleY = star.scaleY();
    star.setScale(0);
    const double delay = FIRST_STAR_DELAY + STAR_STEP * index;
    auto burst = engine::make<engine::ParticleSystem>(
        ParticlesMap::endLevelStarPex(),
        Context::assetsManager().getTexture("particles/endLevelStar"));
    burst->setTouchable(false);
    // Measured on the empty star, because the full one has no size at this point. The bounds are
    // in the panel's coordinates, as the burst is the panel's child.
    const engine::Rectangle bounds = place.getBounds(this);
    burst->setEmitterPosition({static_cast<double>(engine::toInt(bounds.x + bounds.width / 2)),
                               static_cast<double>(engine::toInt(bounds.y + bounds.height / 2))});
    addChild(burst);
    _bursts.push_back(burst);
    engine::ParticleSystem* emitter = burst.get();
    // BackOut carries the star a little past its full size before it settles. The burst waits for
    // the tween's start, so the delay holds for both.
    engine::Tween::to(&star, STAR_POP_SECONDS)
        ->property(&DisplayObject::scaleX, &DisplayObject::setScaleX, scaleX)
        .property(&DisplayObject::scaleY, &DisplayObject::setScaleY, scaleY)
        .ease(engine::Ease::BackOut)
        .delay(delay)
        .onStart([emitter] { emitter->start(BURST_SECONDS); });
}

void LevelEndPanel::makeScoreAndPrize(const std::string& branch) {
    _txtScore =
        PanelParts::text(*this, branch + ".txtScore",
                         PanelParts::lang("panel_levelComplete_levelScore",
                                          core::StringUtil::addDigitSeparators(_result.score)));
    // The prize and its currency symbol appear only with the same switch as the ribbon in
    // makeTitle.
    if (!ENABLE_COINS_FOR_STARS) {
        return;
    }
    PanelParts::text(*this, branch + ".txtCurrencyWon", std::to_string(_result.prize));
    if (UserModel::STARS_CURRECY == "coins") {
        PanelParts::image(*this, "bars/coin", branch + ".coinSymbol");
    } else {
        PanelParts::image(*this, "bars/cash", branch + ".cashSymbol");
    }
}

// A failure leaves the defaults, try again. A win offers sharing when Facebook is connected, and
// otherwise a plain continue that only closes. The skin depends on the platform alone, not on the
// label.
void LevelEndPanel::makeActionButton(const std::string& branch) {
    const std::string_view skin = Context::isMobile() ? "panels/playButton" : "panels/shareButton";
    std::string label = "button_tryAgain";
    core::Button::Action action = {this, [this] { onTryAgain(); }};
    if (_won && Context::isFBConnected()) {
        label = "button_share";
        action = {this, [this] { onShare(); }};
    } else if (_won) {
        label = "button_continue";
        action = {this, [this] { close(); }};
    }
    _actionButton = PanelParts::button(*this, skin, branch + ".continueButton",
                                       PanelParts::lang(label), std::move(action));
}

void LevelEndPanel::onShare() {
    // Stops a second press from sharing twice. The panel closes whether or not anything could be
    // sent.
    _actionButton->setIsEnabled(false);
    if (_won && Context::hasCallsMap()) {
        Context::callsMap().shareLevelComplete(_result.levelNo, _result.score, _result.stars);
    }
    close();
}

void LevelEndPanel::onTryAgain() {
    close();
    engine::EventDispatcher* game = Context::dispatcher();
    // Another try needs at least one full life; without one the player gets the alert instead of
    // the level-start panel.
    if (Context::livesModel().fullLives() > 0) {
        _actionButton->setIsEnabled(false);
        // Sent before the panel is asked for, so that the clearing comes ahead of the new request.
        game->dispatch(MapEvent::CLEAR_PENDING_EVENTS, MapEvent{});
        OpenPanelEvent again;
        again.initObj = _result.levelNo;
        // The mobile layout fills the stage, so only the web version is centred.
        again.centerOnScreen = !Context::isMobile();
        game->dispatch(OpenPanelEvent::LEVEL_START_PANEL, again);
    } else {
        game->dispatch(OpenAlertEvent::NO_LIVES_ALERT, OpenAlertEvent{});
    }
}

void LevelEndPanel::onClose() {
    _closeButton->setIsEnabled(false);
    // Reports levels 1 to 30: level 30 sends "closePanel30", level 31 nothing.
    if (_result.levelNo >= 1 && _result.levelNo <= LAST_FUNNEL_LEVEL) {
        funnel("closePanel" + std::to_string(_result.levelNo));
    }
}

// Clearing the list drops the references too, so a later call finds nothing to dispose of twice.
void LevelEndPanel::disposeBursts() {
    for (const auto& burst : _bursts) {
        burst->dispose();
    }
    _bursts.clear();
}

void LevelEndPanel::onDispose() {
    // The bursts go first, while the panel's own content is still in place.
    disposeBursts();
    Panel::onDispose();
}

} // namespace fendle
