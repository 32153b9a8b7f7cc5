/*
 * Builds the score meter from the layout and moves it with the game model's score. onCreate makes
 * the parts and subscribes to score updates; init must come after it, because it empties the meter
 * made there and loads the level's three thresholds into _scores. From then on an update passes
 * through onScoreUpdate, which turns the score into a fill with fillFor and lights the stars newly
 * reached. _currentStars remembers the highest star lit, so a star's sound and burst come once per
 * level.
 */
#include "fendle/view/bars/StarsBar.h"

#include <algorithm>

#include "core/managers/AnimationsManager.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/SoundsManager.h"
#include "core/utils/DisplayUtil.h"
#include "core/utils/StringUtil.h"
#include "fendle/Context.h"
#include "fendle/config/ParticlesMap.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/LevelsModel.h"

namespace fendle {
namespace {

using engine::Value;

/// The meter's ends that its fill does not reach, on either side.
constexpr double METER_INSET = 2;
constexpr engine::Point FILL_OFFSET{2, 1};

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

} // namespace

void StarsBar::onCreate() {
    Sprite::onCreate();
    if (Context::isMobile()) {
        _support = engine::make<engine::Image>(texture("movesBar"));
        core::LayoutManager::apply(_support.get(), Value("StarsBar.support"));
        addChild(_support);
    }
    _progress = engine::make<core::LinearProgress>(texture("bars/movesBar"),
                                                   texture("bars/scoreMeter"), FILL_OFFSET, true);
    core::LayoutManager::position(_progress.get(), Value("StarsBar.bar"));
    addChild(_progress);
    for (int star = 1; star <= 3; ++star) {
        auto marker = engine::make<ScoreThreshold>(star);
        core::LayoutManager::position(marker.get(),
                                      Value("StarsBar.threshold" + std::to_string(star)));
        addChild(marker);
        _thresholds[static_cast<std::size_t>(star - 1)] = marker;
    }
    _lblScore = core::DisplayUtil::createTextFieldFromStyle(
        core::LayoutManager::askStyle(Value("StarsBar.lblScore")));
    _lblScore->setText(Context::langManager().getLang("score_label"));
    addChild(_lblScore);
    _txtScore = core::DisplayUtil::createTextFieldFromStyle(
        core::LayoutManager::askStyle(Value("StarsBar.txtScore")));
    _txtScore->setText("-");
    addChild(_txtScore);
    setTouchable(false);
    listen(Context::dispatcher(), ScoreEvent::SCORE_UPDATE, [this] { onScoreUpdate(); });
}

void StarsBar::init(int level) {
    _progress->setLimits(0, 1);
    _progress->setInitialValue(0);
    _currentStars = 0;
    for (int star = 1; star <= 3; ++star) {
        _scores[static_cast<std::size_t>(star - 1)] =
            Context::levelsModel().getLevelThreshold(star, level);
        threshold(star)->setIsPassed(false);
    }
    _txtScore->setText("0");
}

double StarsBar::markerFraction(int star) const {
    return (threshold(star)->x() - _progress->x() + METER_INSET) /
           (_progress->width() - 2 * METER_INSET);
}

// Joins three straight lines, one per star, so equal scores need not cover equal widths. With
// thresholds 1000, 2000 and 4000 and marker fractions 0.4 and 0.7, a score of 500 gives 0.2, 1500
// gives 0.55 and 3000 gives 0.85.
double StarsBar::fillFor(int score) const {
    const double f1 = markerFraction(1);
    const double f2 = markerFraction(2);
    const auto [t1, t2, t3] = _scores;
    const double s = score;
    if (s <= t1) {
        // A threshold of zero cannot be divided by; the meter then starts at the first star's
        // fraction.
        return t1 > 0 ? f1 * s / t1 : f1;
    }
    if (s <= t2) {
        return f1 + (f2 - f1) * (s - t1) / std::max(1, t2 - t1);
    }
    // Equal second and third thresholds would leave nothing to divide by, hence the least step of
    // 1. A score past the third star is held at 1.
    return std::clamp(f2 + (1 - f2) * (s - t2) / std::max(1, t3 - t2), 0.0, 1.0);
}

void StarsBar::onScoreUpdate() {
    const int score = Context::gameModel().score();
    _txtScore->setText(core::StringUtil::addDigitSeparators(score));
    _progress->setValue(std::clamp(fillFor(score), 0.0, 1.0));
    for (int star = 1; star <= 3; ++star) {
        // Stars are tried in rising order, so a score that jumps over two thresholds lights both
        // in one update. _currentStars does not fall with the score; init resets it.
        if (_currentStars < star && score >= _scores[static_cast<std::size_t>(star - 1)]) {
            threshold(star)->setIsPassed(true);
            _currentStars = star;
            playBurst(*threshold(star));
        }
    }
}

void StarsBar::playBurst(ScoreThreshold& marker) {
    Context::soundsManager().playSound(STAR_SOUND);
    if (!_particles) {
        _particles = engine::make<engine::ParticleSystem>(ParticlesMap::scoreThreshold(),
                                                          texture("particles/scoreThreshold"));
        _particles->setTouchable(false);
        addChild(_particles);
    }
    // One particle system serves the three stars, so it is moved to the star just earned before it
    // starts. Two stars earned in one update leave it at the later one.
    _particles->setEmitterPosition(
        {marker.x() + marker.star()->x(), marker.y() + marker.star()->y()});
    _particles->start(BURST_TIME);
}

void StarsBar::onDispose() {
    if (engine::EventDispatcher* dispatcher = Context::dispatcher()) {
        unlisten(dispatcher, ScoreEvent::SCORE_UPDATE);
    }
    removeChildren(0, -1, true);
    _support = nullptr;
    _progress = nullptr;
    _thresholds = {};
    _lblScore = nullptr;
    _txtScore = nullptr;
    _particles = nullptr;
    Sprite::onDispose();
}

} // namespace fendle
