/*
 * Measures active play as a fraction from 0 to 1 and asks the server for an award when it is full.
 * A repeating timer drives the fraction, while touches mark activity and resume a timer that
 * stopped for idleness. Filling stops the timer until the server's answer or failure empties the
 * meter for a new round. The amount comes from the game's config; the answer only decides whether
 * it is paid.
 */
#include "core/Framework.h"
#include "core/managers/ScreensManager.h"
#include "core/service/AsyncToken.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/TouchEvent.h"
#include "fendle/Context.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/UserModel.h"

namespace fendle {

namespace {

using engine::Value;

constexpr std::string_view START_SCREEN = "startScreen";
constexpr std::string_view MAP_SCREEN = "mapScreen";
/// Sums of ticks fall a little short of a whole; a meter this close is full.
constexpr double TOLERANCE = 1e-9;

/// The seconds of play per award; none, or not a positive number, means the meter never fills.
double duration() {
    const double seconds = Context::config()[UserModel::ACTIVE_TIME_DURATION_KEY].asNumber();
    return seconds > 0 ? seconds : 0;
}

// Seconds of counted play without a touch before the meter pauses; at 0 each tick pauses it.
double idleLimit() {
    return Context::config()[UserModel::ACTIVE_TIME_IDLE_KEY].asNumber();
}

/// Before the screens exist, no screen is current.
std::string currentScreen() {
    if (!Context::container().has<core::ScreensManager>()) {
        return "";
    }
    return Context::screensManager().currentScreenName();
}

} // namespace

void UserModel::startMeter() {
    if (!_meter) {
        _meter.emplace(this);
        listen(Context::dispatcher(), engine::TouchEvent::TOUCH, [this] { onTouch(); });
    }
    restartCoinsTimer();
}

void UserModel::restartCoinsTimer() {
    if (!_meter) {
        return;
    }
    _meter->progress = 0;
    _meter->lastActivity = 0;
    // Where the meter may not run now, a later touch starts it.
    if (mayMeterRun()) {
        resumeMeter();
    }
}

void UserModel::resumeMeter() {
    _meter->timer.repeat(ACTIVE_TIME_TICK, [this] { onMeterTick(); });
}

void UserModel::onMeterTick() {
    ActiveMeter& meter = *_meter;
    const double seconds = duration();
    if (seconds > 0) {
        meter.progress += ACTIVE_TIME_TICK / seconds;
    }
    // With a duration of 300, each tick adds 1/300 and the 300th fills the meter; an idle limit of
    // 60 pauses it once progress is 0.2 past the last touch, as 300 * 0.2 = 60.
    if (seconds > 0 && meter.progress >= 1 - TOLERANCE) {
        meter.progress = 1;
        meter.timer.stop();
        awardActiveTimeBonus(nullptr, {this, [this] { restartCoinsTimer(); }});
    } else if (seconds * (meter.progress - meter.lastActivity) >= idleLimit() - TOLERANCE ||
               !mayMeterRun()) {
        meter.timer.stop();
    }
    if (showsMeter()) {
        Context::dispatcher()->dispatch(UserEvent::ACTIVE_TIME_TICK);
    }
}

void UserModel::onTouch() {
    if (!mayMeterRun()) {
        return;
    }
    // Activity is marked in progress, not clock time, so time spent paused does not count as idle.
    _meter->lastActivity = _meter->progress;
    // A full meter waits for the award's answer.
    if (_meter->progress < 1 && !_meter->timer.isRunning()) {
        resumeMeter();
    }
}

void UserModel::stopActiveTimer() {
    if (!_meter) {
        return;
    }
    _meter->timer.stop();
    if (showsMeter()) {
        Context::dispatcher()->dispatch(UserEvent::ACTIVE_TIME_TICK);
    }
}

int UserModel::activeTimeLeft() const {
    const double progress = _meter ? _meter->progress : 0;
    // A duration of 300 at progress 0.25 gives 225; without a meter the full duration is left.
    return engine::toInt(duration() * (1 - progress) + TOLERANCE);
}

bool UserModel::activeTimeRunning() const {
    return _meter && _meter->timer.isRunning();
}

bool UserModel::mayMeterRun() const {
    return duration() > 0 && currentScreen() != START_SCREEN && core::Framework::isOnline();
}

bool UserModel::showsMeter() const {
    return !Context::isMobile() || currentScreen() == MAP_SCREEN;
}

void UserModel::awardActiveTimeBonus(const AnswerHandler& result, const AnswerHandler& fault) {
    const core::TokenRef token = service().call(std::string(AWARD_METHOD));
    core::AsyncToken::watch(token,
                            {this,
                             [this, result](const Value& answer) {
                                 // Runs first, so that the caller's handler finds the award
                                 // handled and the meter emptied.
                                 onAwardAnswer(answer);
                                 result(answer);
                             }},
                            fault);
}

void UserModel::onAwardAnswer(const Value& answer) {
    if (answer.asBool() && _user) {
        const int award = Context::config()[ACTIVE_TIME_AWARD_KEY].asInt();
        // Goes out before the credit below, so the record passed here does not yet hold the award.
        Context::dispatcher()->dispatch(UserEvent::ACTIVE_TIME_AWARD, {.user = *_user});
        if (nextLevel() <= Context::config()[AWARD_COIN_ALERT_LEVEL_KEY].asInt()) {
            Context::dispatcher()->dispatch(OpenAlertEvent::AWARD_COIN_ALERT, {.initObj = award});
        }
        alterCurrency(award, ACTIVE_TIME_CURRENCY);
    }
    // Also reached when nothing was paid; a full meter would otherwise stay stopped, since touches
    // do not resume it.
    restartCoinsTimer();
}

core::RemoteService& UserModel::service() {
    if (!_service) {
        _service = std::make_unique<core::RemoteService>(std::string(SERVICE_NAME));
    }
    return *_service;
}

} // namespace fendle
