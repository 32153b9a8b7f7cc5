#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Actor.h"
#include "engine/base/Callback.h"
#include "engine/data/Value.h"
#include "engine/time/Clock.h"

namespace core {
class RemoteService;
}

namespace fendle {

/// The player's lives: a count that grows back by one life every FREE_LIFE_TIME seconds up to
/// the life slots, and a span of unlimited lives. Starting a level spends a life and winning it
/// gives it back; the server hears of both, and on mobile the state is kept in the account's
/// local record and a notification says when the lives will be full again.
///
/// Lives grow only while the clock runs, and the clock runs only while lives are short or
/// unlimited lives count down: time spent at full lives never counts as growth. Elapsed time is
/// never negative, so a record stamped in the future adds nothing.
class LivesModel : public engine::Actor {
public:
    static inline bool ENABLE_LOCAL_NOTIFICATIONS = false;
    static constexpr int FULL_LIVES_NOTIFICATION = 111;

    /// The awards of a lives product.
    static constexpr std::string_view REFILL_PACKAGE = "refill";
    static constexpr std::string_view SLOT_PACKAGE = "slot";
    static constexpr std::string_view DAY_PACKAGE = "day";
    static constexpr std::string_view WEEK_PACKAGE = "week";

    /// What a player has who has no record.
    static constexpr double DEFAULT_LIVES = 4;
    static constexpr int DEFAULT_LIFE_SLOTS = 4;
    static constexpr double TICK_SECONDS = 1;

    /// On mobile registers for notifications where the device allows it and has not yet.
    LivesModel();
    LivesModel(const LivesModel&) = delete;
    LivesModel& operator=(const LivesModel&) = delete;
    ~LivesModel() override;

    /// Takes a lives record {lives, lifeSlots, freeLives, timeStamp}; null for none.
    void loadLives(const engine::Value& record);
    /// Asks the server for the player's lives, loads the answer and passes it on; on a fault
    /// passes the fault on and changes nothing.
    void getLives(const engine::Callback<const engine::Value&>& done);
    /// Spends one whole life; nothing with unlimited lives or less than one life.
    void removeLife();
    /// Gives one life back, never above the slots; nothing with unlimited lives.
    void addLife();
    /// Fills the lives to the slots.
    void refillLives();

    /// Whole lives; 1 while unlimited lives run.
    int fullLives() const;
    /// Whole seconds until the next life grows.
    int timeToNextLife() const;
    int lifeSlots() const { return _lifeSlots; }
    /// The lives with the progress towards the next one as a fraction.
    double lives() const { return _lives; }
    /// Seconds of unlimited lives left.
    int unlimitedTime() const { return _unlimitedTime; }
    bool hasUnlimitedLives() const { return _unlimitedTime > 0; }
    bool hasMaximumLives() const { return fullLives() == _lifeSlots; }
    bool hasMaximumSlots() const;
    /// The unlimited time left as a text: days, else hours, else minutes and seconds.
    std::string timeLeftForUnlimitedLives() const;

private:
    void tick();
    void startClock();
    void stopClock();
    bool clockRuns() const { return _clock.isPending(); }
    void afterChange(std::string_view serverMethod);
    void storeLives();
    void updateNotification();
    static double freeLifeTime();
    core::RemoteService& service();

    double _lives = DEFAULT_LIVES;
    int _lifeSlots = DEFAULT_LIFE_SLOTS;
    int _unlimitedTime = 0;
    /// The running time in milliseconds at the last tick, or at the clock's start.
    std::int64_t _lastTickTime = 0;
    engine::Scheduled _clock;
    std::unique_ptr<core::RemoteService> _service;
};

} // namespace fendle
