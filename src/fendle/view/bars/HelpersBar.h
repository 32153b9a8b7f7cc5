#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/ui/Button.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/MovieClip.h"
#include "engine/scene/TextField.h"
#include "engine/time/Timer.h"
#include "fendle/view/components/HelperToolTip.h"

namespace fendle {

struct HelperVO;

/// The in-level boosters: one button per booster the level's mode allows, with its icon, the
/// number owned or an add badge, and a locked look until the player reaches its level. A tap
/// uses an owned booster or leads to buying one; the bar drives the boosters' model and never
/// arms the board itself.
///
/// A press (mobile) or hover (web) shows the booster's card until the pointer lets go or leaves;
/// on mobile only a press shorter than the card's delay counts as a tap.
///
/// Once the level's ending has begun every button stays off until the next level, the
/// detonator's too, whatever the board says of its bombs meanwhile.
class HelpersBar : public engine::Sprite {
public:
    static inline bool ENABLE_HELPER_LABELS = false;
    static inline int MIN_ANIM_DELAY = 15;
    static inline int MAX_ANIM_DELAY = 30;
    static constexpr std::string_view SELECT_SOUND = "boosterSelect";
    static constexpr std::string_view DETONATOR = "detonator";

    /// Builds the buttons for the level in play.
    void updateHelpers();

    core::Button* button(const std::string& name) const;
    /// The names of the buttons, in their order.
    const std::vector<std::string>& names() const { return _names; }
    engine::TextField* amountText(const std::string& name) const;
    engine::Image* addBadge(const std::string& name) const;
    /// The booster card, once a press or hover has made it; on the bar while it shows.
    HelperToolTip* toolTip() const { return _toolTip.get(); }
    /// The tap on a booster's button.
    void onHelper(const std::string& name);
    /// What the purchase panel calls when it closes, bought or not.
    void onPurchase(const std::string& name);

protected:
    void onCreate() override;
    void onDispose() override;

private:
    struct Icon {
        engine::Ref<engine::MovieClip> clip;
        std::unique_ptr<engine::Timer> replay;
    };

    void clear();
    void addButton(const HelperVO& helper, int index, const std::string& root);
    engine::Ref<engine::MovieClip> createHelperIcon(const std::string& name,
                                                    const std::string& root);
    void animateHelperIcon(Icon& icon);
    void updateHelperView(const HelperVO& helper);
    void onDetonatorChange();
    void onEndGame();
    void onHelperTouch(const engine::TouchEvent& event, core::Button& button);
    void showToolTip(const core::Button& button);
    void clearToolTip();
    bool isLocked(const HelperVO& helper) const;

    std::map<std::string, engine::Ref<core::Button>> _helpers;
    std::vector<std::string> _names;
    std::vector<Icon> _icons;
    std::map<std::string, engine::Ref<engine::TextField>> _amounts;
    std::map<std::string, engine::Ref<engine::Image>> _amountHolders;
    std::map<std::string, engine::Ref<engine::Image>> _addButtons;
    engine::Ref<HelperToolTip> _toolTip;
    std::int64_t _touchStartTime = 0;
    bool _ending = false;
};

} // namespace fendle
