/*
 * Turns elapsed time into a fractional count of lives and carries changes of it to listeners, the
 * local record, the server queue and the device's notification. A loaded record is first credited
 * with the time since its stamp; after that a repeating clock calls `tick`, which adds measured
 * growth or counts down the unlimited span. Adding, removing and refilling change the count and
 * then go through `afterChange`, which keeps the order of the follow-up steps in one place. Stored
 * stamps use the wall-clock date, while the time between ticks comes from the running clock.
 */
#include "fendle/model/LivesModel.h"

#include <algorithm>
#include <cmath>

#include "core/managers/LangManager.h"
#include "core/managers/StorageManager.h"
#include "core/service/RemoteService.h"
#include "core/service/ServerCall.h"
#include "core/service/ServerQueue.h"
#include "core/utils/StringUtil.h"
#include "engine/base/Numbers.h"
#include "engine/host/Host.h"
#include "fendle/Context.h"
#include "fendle/events/LifeEvent.h"

namespace fendle {

namespace {

constexpr std::string_view SERVICE_NAME = "LivesService";
constexpr std::string_view RECORD_KEY = "lives";
constexpr int SECONDS_A_HOUR = 3600;
constexpr int SECONDS_A_DAY = 24 * SECONDS_A_HOUR;
constexpr double MILLISECONDS = 1000;

/// The device's notifications on mobile, where the device has them.
engine::Device* notificationDevice() {
    if (!Context::isMobile() || !engine::Host::exists()) {
        return nullptr;
    }
    engine::Device& device = engine::Host::current().device();
    return device.supports(engine::Device::Service::Notifications) ? &device : nullptr;
}

/// The same, where the build also allows the full-lives notification.
engine::Device* notifications() {
    return LivesModel::ENABLE_LOCAL_NOTIFICATIONS ? notificationDevice() : nullptr;
}

// Keeps NaN and infinity out of the lives: with NaN, every comparison against the slots would be
// false and the clock would not start.
double numberOr(const engine::Value& record, std::string_view key, double fallback) {
    const double number = record[key].asNumber();
    return std::isfinite(number) ? number : fallback;
}

void announce(const LifeEvent::Type& type) {
    Context::dispatcher()->dispatch(type);
}

} // namespace

LivesModel::LivesModel() {
    // The build's settings come after the models are made, so the switch cannot hold this back.
    if (engine::Device* device = notificationDevice()) {
        if (!device->isRegisteredForNotifications()) {
            device->registerForNotifications();
        }
    }
}

LivesModel::~LivesModel() = default;

void LivesModel::loadLives(const engine::Value& record) {
    if (!record.isObject()) {
        _lives = DEFAULT_LIVES;
        _lifeSlots = DEFAULT_LIFE_SLOTS;
        _unlimitedTime = 0;
    } else {
        _lives = numberOr(record, "lives", 0);
        _lifeSlots = record["lifeSlots"].asInt();
        _unlimitedTime = record["freeLives"].asInt();
        const double stamp = numberOr(record, "timeStamp", 0);
        // Growth is credited in fractions: at 1800 seconds a life, 1.5 lives stamped an hour ago
        // become 3.5. A stamp of 0 skips both the growth and the cap.
        if (stamp != 0) {
            const double now = engine::Clock::current().date();
            const double elapsed = std::floor(std::max(0.0, now - stamp) / MILLISECONDS);
            if (freeLifeTime() > 0) {
                _lives += elapsed / freeLifeTime();
            }
            _lives = std::min(_lives, static_cast<double>(_lifeSlots));
        }
    }
    if (hasUnlimitedLives() || _lives < _lifeSlots) {
        startClock();
    }
    // Writes a fresh stamp beside the credited count, so that the next load does not credit the
    // same span again.
    storeLives();
    announce(LifeEvent::LIVES_CHANGE);
    updateNotification();
}

void LivesModel::getLives(const engine::Callback<const engine::Value&>& done) {
    core::AsyncToken::watch(service().call("getLives"),
                            {this,
                             [this, done](const engine::Value& answer) {
                                 // Loading comes first, so that the caller's callback already
                                 // finds the new lives in the model.
                                 loadLives(answer);
                                 done(answer);
                             }},
                            {this, [done](const engine::Value& fault) { done(fault); }});
}

void LivesModel::removeLife() {
    if (hasUnlimitedLives() || _lives < 1) {
        return;
    }
    _lives -= 1;
    afterChange(core::QueuedCalls::REMOVE_LIFE.method);
}

void LivesModel::addLife() {
    if (hasUnlimitedLives() || _lives >= _lifeSlots) {
        return;
    }
    // The cap cuts off a partly grown life: 3.6 of 4 slots becomes 4, not 4.6.
    _lives = std::min(_lives + 1, static_cast<double>(_lifeSlots));
    afterChange(core::QueuedCalls::ADD_LIFE.method);
}

void LivesModel::refillLives() {
    if (hasUnlimitedLives() || _lives >= _lifeSlots) {
        return;
    }
    _lives = _lifeSlots;
    // An empty method name keeps `afterChange` from queueing a server call for a refill.
    afterChange({});
}

int LivesModel::fullLives() const {
    return hasUnlimitedLives() ? 1 : static_cast<int>(std::floor(_lives));
}

int LivesModel::timeToNextLife() const {
    // At 1800 seconds a life, 2.25 lives leave 1800 * 0.75 = 1350 seconds. A whole count, full
    // lives included, gives the whole period.
    const double fraction = _lives - std::floor(_lives);
    return engine::toInt(freeLifeTime() * (1 - fraction));
}

bool LivesModel::hasMaximumSlots() const {
    return _lifeSlots == Context::config()["MAX_LIVES_SLOTS"].asInt();
}

std::string LivesModel::timeLeftForUnlimitedLives() const {
    // Both divisions round down and each counts the whole span: 90000 seconds read as 1 day, 7200
    // as 2 hours.
    const int days = _unlimitedTime / SECONDS_A_DAY;
    const int hours = _unlimitedTime / SECONDS_A_HOUR;
    if (days > 0) {
        return Context::langManager().getLang("timeLeft_days", days);
    }
    if (hours > 0) {
        return Context::langManager().getLang("timeLeft_hours", hours);
    }
    return core::StringUtil::mmssFormatTime(_unlimitedTime);
}

void LivesModel::tick() {
    const std::int64_t now = engine::Clock::current().now();
    // A clock that was not running starts now: time spent at full lives grows nothing.
    const double elapsed =
        clockRuns()
            ? static_cast<double>(std::max<std::int64_t>(0, now - _lastTickTime)) / MILLISECONDS
            : 0;
    // Moved on in every branch, also during unlimited lives, so that growth afterwards does not
    // count the unlimited span.
    _lastTickTime = now;
    if (hasUnlimitedLives()) {
        // Counts ticks, not measured time, so it relies on TICK_SECONDS being one second.
        --_unlimitedTime;
        if (_unlimitedTime <= 0) {
            announce(LifeEvent::LIVES_CHANGE);
        }
    } else if (_lives < _lifeSlots) {
        const double before = std::floor(_lives);
        if (freeLifeTime() > 0) {
            _lives += elapsed / freeLifeTime();
        }
        // Only crossing a whole number is a change, as from 2.999 to 3.001; smaller growth shows
        // in LIVES_TICK alone.
        if (std::floor(_lives) > before) {
            announce(LifeEvent::LIVES_CHANGE);
        }
        _lives = std::min(_lives, static_cast<double>(_lifeSlots));
        startClock();
    } else {
        stopClock();
    }
    announce(LifeEvent::LIVES_TICK);
}

void LivesModel::startClock() {
    if (clockRuns()) {
        return;
    }
    _lastTickTime = engine::Clock::current().now();
    _clock = every(TICK_SECONDS, [this] { tick(); });
}

void LivesModel::stopClock() {
    _clock.cancel();
}

void LivesModel::afterChange(std::string_view serverMethod) {
    announce(LifeEvent::LIVES_CHANGE);
    // Starts the clock when a life was spent at full lives and stops it when the slots are full
    // again. It runs before the store and the notification, so that both use the count with the
    // latest growth.
    tick();
    storeLives();
    if (!serverMethod.empty()) {
        Context::serverQueue().enqueueCall(std::string(SERVICE_NAME), std::string(serverMethod));
    }
    updateNotification();
}

void LivesModel::storeLives() {
    if (!Context::isMobile()) {
        return;
    }
    core::StorageManager& store = Context::storageManager();
    store.getUserData().set(
        RECORD_KEY, engine::Value::object({{"lives", _lives},
                                           {"lifeSlots", _lifeSlots},
                                           {"freeLives", _unlimitedTime},
                                           {"timeStamp", engine::Clock::current().date()}}));
    store.flushData();
}

void LivesModel::updateNotification() {
    engine::Device* device = notifications();
    if (device == nullptr) {
        return;
    }
    // Cancelling first leaves no outdated notice behind when the lives are already full or the
    // time has moved.
    device->cancelNotification(FULL_LIVES_NOTIFICATION);
    if (_lives >= _lifeSlots) {
        return;
    }
    const core::LangManager& texts = Context::langManager();
    device->scheduleNotification({
        .id = FULL_LIVES_NOTIFICATION,
        .delay = std::floor((_lifeSlots - _lives) * freeLifeTime()),
        .title = texts.getLang("full_lives_notification_title"),
        .message = texts.getLang("full_lives_notification_message"),
        .action = texts.getLang("full_lives_notification_label"),
    });
}

// Gives 0 for a setting that is not a finite number; code that divides by the result must first
// check that it is above 0, as `loadLives` and `tick` do.
double LivesModel::freeLifeTime() {
    const double seconds = Context::config()["FREE_LIFE_TIME"].asNumber();
    return std::isfinite(seconds) ? seconds : 0;
}

core::RemoteService& LivesModel::service() {
    if (!_service) {
        _service = std::make_unique<core::RemoteService>(std::string(SERVICE_NAME));
    }
    return *_service;
}

} // namespace fendle
