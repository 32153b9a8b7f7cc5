#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/service/RemoteService.h"
#include "engine/base/Actor.h"
#include "engine/data/Value.h"

namespace fendle {

/// The daily slot machine: once a day a free spin whose prize the server draws, further spins
/// for `SPIN_COST`, a bonus for the days in a row on which the player came back and one for the
/// game friends. It also opens the introductory deal by itself, once a run, when it is on offer.
///
/// It opens the daily-bonus panel by itself at most once a run, and only while the map's
/// daily-bonus switch is on. A spin changes nothing until the server has answered it; the
/// server books the prizes with the spin, and the panel shows them and credits them here. The
/// server counts the days and the friends by its own record, so where its answer names the
/// bonuses that it booked, those are the ones shown and credited.
class DailyBonusModel : public engine::Actor {
public:
    /// The rows {prize, combination} that a spin can win.
    static inline engine::Value PAY_TABLE = engine::Value::list();
    /// The bonus of the n-th day in a row at index n - 1.
    static inline std::vector<int> RETURN_DAYS;
    static inline int FRIEND_BONUS = 0;
    static inline int MAX_FRIENDS_BONUS = 0;
    /// The price of a paid spin; 0 when there are none.
    static inline int SPIN_COST = 0;
    static inline std::string PRIZES_CURRENCY = "coins";
    static inline std::string SPIN_COST_CURRENCY = "cash";

    static constexpr std::string_view SERVICE_NAME = "DailyBonusService";
    static constexpr std::string_view SPIN_METHOD = "spin";

    using Handler = engine::Callback<const engine::Value&>;

    /// Takes the game data's daily-bonus section into the settings above.
    static void loadSettings(const engine::Value& section);

    /// Takes the init answer's daily-bonus section; a missing one leaves no free spin.
    void loadDailyBonus(const engine::Value& section);
    /// Asks the server for a spin, free while the free spin lasts. The result handler hears the
    /// answer after the model has taken it; a fault reaches only the fault handler.
    void spinSlots(const Handler& result, const Handler& fault = nullptr);
    /// Opens the daily-bonus panel or the deals panel when one is due.
    void tryDailyBonus();

    bool loaded() const { return _loaded; }
    bool freeSpin() const { return _freeSpin; }
    int returnDays() const { return _returnDays; }
    int spinBonus() const { return _spinBonus; }
    /// From the days in a row and the game friends; after a spin whose answer names them, the
    /// amounts that the server booked with it.
    int returnBonus() const;
    int friendsBonus() const;
    bool shownAutomatically() const { return _shownAutomatically; }
    void setShownAutomatically(bool shown) { _shownAutomatically = shown; }

private:
    bool isDailyBonusDue() const;
    bool isDealDue() const;
    void onSpin(const engine::Value& answer);
    core::RemoteService& service();

    bool _loaded = false;
    bool _freeSpin = false;
    int _returnDays = 0;
    int _spinBonus = 0;
    std::optional<int> _bookedReturnBonus;
    std::optional<int> _bookedFriendsBonus;
    bool _shownAutomatically = false;
    std::unique_ptr<core::RemoteService> _service;
};

} // namespace fendle
