#pragma once

#include <functional>
#include <vector>

#include "core/ui/Button.h"
#include "core/ui/Group.h"
#include "engine/data/Value.h"
#include "engine/host/Audio.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"

namespace fendle {

/// One reel of the slot machine: a symbol in its frame that spins away and stops on the symbol
/// asked for. Each reel keeps its own timing, by its place from the left.
class SlotsReel : public engine::Sprite {
public:
    static constexpr double START_DELAY = 0.5;
    static constexpr double DELAY_STEP = 0.3;
    static constexpr double DROP_TIME = 0.1;
    static constexpr double PASS_TIME = 0.3;
    static constexpr int PASSES = 8;
    static constexpr int PASSES_STEP = 3;
    static constexpr double LAND_TIME = 0.2;
    static constexpr double SYMBOL_FIT = 0.85;
    static constexpr int SPIN_SOUND_LOOPS = 100;

    explicit SlotsReel(int index) : _index(index) {}

    /// Spins and stops on symbol `symbol`; then runs the callback.
    void spin(int symbol, std::function<void()> onStopped = nullptr);
    int shownSymbol() const { return _shownSymbol; }
    bool spinning() const { return _spinning; }
    /// The voice of this reel's spin sound while it turns; 0 otherwise.
    engine::VoiceId spinVoice() const { return _spinVoice; }
    /// Stops the spin's sound when the reel goes while it spins.
    void abandon();

protected:
    void onCreate() override;

private:
    void showSymbol(int symbol);
    void runEffect();
    void land();
    void stopSpinSound();

    int _index;
    int _shownSymbol = 5;
    int _result = 0;
    bool _spinning = false;
    /// Each reel turns with a sound of its own, which stops with it.
    engine::VoiceId _spinVoice = 0;
    std::function<void()> _onStopped;
    engine::Ref<engine::Image> _support;
    engine::Ref<engine::Image> _symbol;
    engine::Ref<engine::Sprite> _effectFrame;
    engine::Ref<engine::Image> _effect;
};

/// Three reels and the spin button. A spin is the server's draw; the reels then stop on the pay
/// table's combination of the prize drawn. It raises `SlotsEvent::SPIN_STARTED` and
/// `SPIN_ENDED` on itself.
class Slots : public engine::Sprite {
public:
    static constexpr int REELS_NO = 3;

    /// Readies the spin button: enabled, opaque, labelled for a free or a paid spin, and hidden
    /// when there is neither.
    void enableSpinAgain();
    /// The first row of the pay table with the prize; null when none.
    static engine::Value getCombination(int prize);

    core::Button* spinButton() const { return _spinButton.get(); }
    const std::vector<engine::Ref<SlotsReel>>& reels() const { return _reels; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void onSpin();
    void onSpinResult(const engine::Value& answer);
    void onSpinError();
    void onSpinComplete();

    std::string _branch;
    engine::Ref<core::Button> _spinButton;
    std::vector<engine::Ref<SlotsReel>> _reels;
};

/// One row of the pay table: a prize and its combination of three symbols.
class PayTableItem : public engine::Sprite {
public:
    explicit PayTableItem(const engine::Value& row) : _row(row) {}

    /// Shows the row highlighted, for good.
    void highlight();
    int prize() const { return _row["prize"].asInt(); }
    engine::Image* currencyIcon() const { return _currencyIcon.get(); }
    bool highlighted() const { return _highlighted; }

protected:
    void onCreate() override;

private:
    engine::Value _row;
    bool _highlighted = false;
    engine::Ref<engine::Image> _support;
    engine::Ref<engine::Image> _currencyIcon;
};

/// Every prize of the slot machine with its combination, one row each in the table's order.
class PayTable : public engine::Sprite {
public:
    /// Highlights the first row of the prize and gives its currency picture; null when no row
    /// has the prize.
    engine::Image* highlight(int prize);
    const std::vector<engine::Ref<PayTableItem>>& items() const { return _items; }

protected:
    void onCreate() override;

private:
    std::vector<engine::Ref<PayTableItem>> _items;
};

} // namespace fendle
