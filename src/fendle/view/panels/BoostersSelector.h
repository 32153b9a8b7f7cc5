#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/ui/Button.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/time/Timer.h"

namespace engine {
class Image;
class RigView;
class TextField;
struct TouchEvent;
} // namespace engine

namespace core {
class Group;
}

namespace fendle {

class BoosterToolTip;

/// The row of pre-level booster toggles of the level-start panel.
///
/// It lists the pre-level boosters that the level's mode allows with the player's stock,
/// remembers the player's choice for the rest of the run and makes it again in the next panel
/// while the stock lasts, locks boosters that open on a later level, leads a choice without
/// stock to the purchase panel, shows a card while a booster is pressed or hovered, and lets a
/// glare pass over one booster every few seconds.
class BoostersSelector : public engine::Sprite {
public:
    /// The shown choice is made again in each new row; the build sets it.
    static inline bool AUTO_SELECT_BOOSTERS = false;
    static constexpr int GLARE_MIN_SECONDS = 3;
    static constexpr int GLARE_MAX_SECONDS = 6;

    /// With `keepChoice` the boosters chosen so far are chosen again on any level: the row is
    /// being made anew for a panel that is still open.
    explicit BoostersSelector(int levelNo, bool keepChoice = false);

    /// The remembered choice that the level's mode allows, in the order it was made.
    std::vector<std::string> selectedBoosters() const;
    static void clearSelectedBoosters();
    static const std::vector<std::string>& rememberedBoosters() { return _remembered; }
    /// The purchase panel tells the row that asked for it that it has closed.
    static void purchaseClosed(int callbackId, const std::string& helper);

    int levelNo() const { return _levelNo; }
    const std::vector<engine::Ref<core::Button>>& buttons() const { return _buttons; }
    core::Button* buttonOf(const std::string& helper) const;
    engine::TextField* amountOf(const std::string& helper) const;
    engine::Image* addMarkOf(const std::string& helper) const;
    BoosterToolTip* card() const;

protected:
    void onDispose() override;

private:
    struct Parts {
        engine::Ref<engine::TextField> amount;
        engine::Ref<engine::Image> addMark;
    };

    void build();
    void addButton(const std::string& helper, int minLevel);
    void lock(core::Button& button, int minLevel);
    void refresh(const std::string& helper);
    void chooseRemembered();
    void onTap(core::Button& button);
    void unchoose(core::Button& button);
    void closeBoosterTutorial(const std::string& helper) const;
    void askPurchase(const std::string& helper);
    void onButtonTouch(const engine::TouchEvent& event, core::Button& button);
    void hideCard();
    void glare();

    static inline std::vector<std::string> _remembered;
    static inline std::map<int, BoostersSelector*> _askingPurchase;
    static inline int _lastPurchaseId = 0;

    int _levelNo;
    std::string _mode;
    engine::Ref<core::Group> _group;
    std::vector<engine::Ref<core::Button>> _buttons;
    std::map<std::string, Parts> _parts;
    engine::Ref<BoosterToolTip> _card;
    engine::Ref<engine::RigView> _glare;
    std::vector<core::Button*> _glarePool;
    engine::Timer _glareTimer{this};
    std::vector<int> _purchaseIds;
};

} // namespace fendle
