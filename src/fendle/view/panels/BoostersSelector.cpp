/*
 * Shows a row of toggle buttons for the pre-level boosters of a level's mode and keeps the
 * player's choice. A tap goes through onTap() to _remembered, which selectedBoosters() filters by
 * mode. A booster chosen with none in stock is bought, directly or through the purchase panel,
 * whose answer comes back to purchaseClosed() by a number held in _askingPurchase. Changes of
 * stock arrive as HELPER_DATA_CHANGE and go to refresh(), and a timer started by build() moves a
 * glare over the buttons until onDispose() stops it.
 */
#include "fendle/view/panels/BoostersSelector.h"

#include <algorithm>

#include "core/managers/AnimationsManager.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/SoundsManager.h"
#include "core/ui/Group.h"
#include "engine/base/Numbers.h"
#include "engine/base/Random.h"
#include "engine/scene/ColorMatrixFilter.h"
#include "engine/scene/Image.h"
#include "engine/scene/RigView.h"
#include "engine/scene/TextField.h"
#include "engine/scene/TouchEvent.h"
#include "fendle/Context.h"
#include "fendle/events/HelperEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/panels/BoosterToolTip.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view BRANCH = "BoostersSelector";
constexpr std::string_view SELECT_SOUND = "boosterSelect";
constexpr std::string_view GLARE_RIG = "glareAnim";
constexpr double GLARE_OFFSET = 2;
constexpr double CARD_LIFT = 3;

/// The boosters whose tutorial step closes when the player chooses them.
constexpr std::pair<std::string_view, std::string_view> TUTORIAL_STEPS[] = {
    {"bonusTile", "level7_1_bonusTile"},
    {"movesBonus", "level17_1_extraMoves"},
    {"rainbowTile", "level47_1_rainbowTile"},
};

std::string path(std::string_view member) {
    return std::string(BRANCH) + "." + std::string(member);
}

std::string nameOf(const core::Button& button) {
    return button.data().asText();
}

// helper must not refer into names, since std::remove moves elements while it still compares with
// it.
void forget(const std::string& helper, std::vector<std::string>& names) {
    names.erase(std::remove(names.begin(), names.end(), helper), names.end());
}

} // namespace

BoostersSelector::BoostersSelector(int levelNo, bool keepChoice) : _levelNo(levelNo) {
    // The mode must be known before build(), which picks the boosters by it.
    _mode = Context::levelsModel().getMode(levelNo);
    build();
    listen(Context::dispatcher(), HelperEvent::HELPER_DATA_CHANGE,
           [this](const HelperEvent& event) { refresh(event.helper); });
    // This comes after build() because chooseRemembered() needs the buttons. A level with a
    // booster tutorial starts with an empty choice unless keepChoice is set.
    if (keepChoice || (AUTO_SELECT_BOOSTERS && !TutorialsModel::isBoosterTutorial(levelNo))) {
        chooseRemembered();
    } else {
        clearSelectedBoosters();
    }
}

std::vector<std::string> BoostersSelector::selectedBoosters() const {
    return Context::helpersModel().filterByMode(_remembered, _mode);
}

void BoostersSelector::clearSelectedBoosters() {
    _remembered.clear();
}

void BoostersSelector::purchaseClosed(int callbackId, const std::string& helper) {
    const auto asking = _askingPurchase.find(callbackId);
    // The number is unknown once its selector is disposed or its panel has answered, and then
    // nothing is touched.
    if (asking == _askingPurchase.end()) {
        return;
    }
    BoostersSelector* selector = asking->second;
    _askingPurchase.erase(asking);
    core::Button* button = selector->buttonOf(helper);
    // Still none in stock means that nothing was bought, so the choice is withdrawn.
    if (button && button->isSelected() && Context::helpersModel().getAmount(helper) == 0) {
        button->setIsSelected(false);
        selector->unchoose(*button);
    }
}

core::Button* BoostersSelector::buttonOf(const std::string& helper) const {
    for (const auto& button : _buttons) {
        if (nameOf(*button) == helper) {
            return button.get();
        }
    }
    return nullptr;
}

engine::TextField* BoostersSelector::amountOf(const std::string& helper) const {
    const auto parts = _parts.find(helper);
    return parts == _parts.end() ? nullptr : parts->second.amount.get();
}

engine::Image* BoostersSelector::addMarkOf(const std::string& helper) const {
    const auto parts = _parts.find(helper);
    return parts == _parts.end() ? nullptr : parts->second.addMark.get();
}

BoosterToolTip* BoostersSelector::card() const {
    return _card.get();
}

void BoostersSelector::build() {
    const HelpersModel& helpers = Context::helpersModel();
    _group =
        engine::make<core::Group>(core::Group::HORIZONTAL_LAYOUT,
                                  core::LayoutManager::ask(path("boostersGroup.gap")).asNumber());
    core::LayoutManager::position(_group.get(), Value(path("boostersGroup")));
    addChild(_group);
    for (const HelperVO* helper : helpers.filterHelpersByMode(helpers.preLevelHelpers(), _mode)) {
        addButton(helper->name, helper->minLevel);
    }
    // The group is laid out once it holds the buttons, and glare() comes last because it reads
    // their places.
    _group->layOut();
    for (const auto& button : _buttons) {
        refresh(nameOf(*button));
    }
    glare();
}

void BoostersSelector::addButton(const std::string& helper, int minLevel) {
    const core::AssetsManager& assets = Context::assetsManager();
    auto button = core::Button::createToggleButton(assets.getTexture("panels/booster"),
                                                   assets.getTexture("panels/boosterActive"));
    button->setData(helper);
    // The action captures a plain pointer, so the button doesn't hold a reference to itself.
    core::Button* tapped = button.get();
    button->setAction({this, [this, tapped] { onTap(*tapped); }});
    PanelParts::image(*button->container(), "helpers/" + helper, path("icon"));
    Parts parts;
    parts.amount = PanelParts::text(*button->container(), path("txtAmount"), "");
    parts.addMark = PanelParts::image(*button->container(), "bars/addButton", path("addButton"));
    _parts[helper] = parts;
    // With a minLevel of 7, a player whose next level is 6 gets a locked button and one at 7 an
    // open one.
    if (Context::userModel().nextLevel() < minLevel) {
        lock(*button, minLevel);
    } else {
        button->setRawTouch({this, [this](const engine::TouchEvent& event, core::Button& pressed) {
                                 onButtonTouch(event, pressed);
                             }});
    }
    _group->addChild(button.get());
    _buttons.push_back(button);
}

void BoostersSelector::lock(core::Button& button, int minLevel) {
    button.setSkin(core::Button::DISABLED_STATE,
                   Context::assetsManager().getTexture("panels/boosterDisabled"));
    auto grey = std::make_shared<engine::ColorMatrixFilter>();
    grey->adjustSaturation(-1);
    button.setFilter(grey);
    button.setIsEnabled(false);
    // A locked button still explains itself: on mobile by the card from onButtonTouch(), elsewhere
    // by a tooltip of the pop-up manager.
    if (Context::isMobile()) {
        button.setRawTouch({this, [this](const engine::TouchEvent& event, core::Button& pressed) {
                                onButtonTouch(event, pressed);
                            }});
    } else {
        Context::popUpManager().assignToolTip(PanelParts::lang("tooltip_unlockHelper", minLevel),
                                              &button);
    }
}

void BoostersSelector::refresh(const std::string& helper) {
    core::Button* button = buttonOf(helper);
    // The event can name a booster without a button here, such as one of another mode.
    if (button == nullptr) {
        return;
    }
    const int amount = Context::helpersModel().getAmount(helper);
    const Parts& parts = _parts[helper];
    parts.amount->setText(std::to_string(amount));
    parts.amount->setVisible(amount > 0);
    parts.addMark->setVisible(amount == 0);
    // A chosen button hides its amount. With 0 left it can't stay chosen, so the toggle and the
    // remembered name are both cleared.
    if (button->isSelected()) {
        if (amount == 0) {
            button->setIsSelected(false);
            unchoose(*button);
        } else {
            parts.amount->setVisible(false);
        }
    }
}

void BoostersSelector::chooseRemembered() {
    const HelpersModel& helpers = Context::helpersModel();
    // selectedBoosters() returns a new list, so forget() can shorten _remembered inside the loop.
    // Names of other modes are filtered out here and stay remembered.
    for (const std::string& helper : selectedBoosters()) {
        core::Button* button = buttonOf(helper);
        if (button == nullptr) {
            continue;
        }
        if (helpers.getAmount(helper) > 0) {
            button->setIsSelected(true);
            _parts[helper].amount->setVisible(false);
        } else {
            forget(helper, _remembered);
        }
    }
}

void BoostersSelector::onTap(core::Button& button) {
    const std::string helper = nameOf(button);
    HelpersModel& helpers = Context::helpersModel();
    // isSelected() already holds the state after the tap.
    if (button.isSelected()) {
        // The choice is recorded before any purchase, so that refresh() or purchaseClosed() can
        // take it back.
        _remembered.push_back(helper);
        _parts[helper].amount->setVisible(false);
        if (helpers.getAmount(helper) == 0) {
            const HelperVO* record = helpers.getHelper(helper);
            // A booster that costs nothing, or has no record, skips the purchase panel.
            if (record && record->cost != 0) {
                askPurchase(helper);
            } else {
                helpers.buyHelperPackage(helper);
            }
        }
        Context::soundsManager().playSound(SELECT_SOUND);
    } else {
        unchoose(button);
    }
    closeBoosterTutorial(helper);
}

// Leaves the toggle itself alone: refresh() and purchaseClosed() clear it before they call this,
// and in onTap() the tap has done so.
void BoostersSelector::unchoose(core::Button& button) {
    const std::string helper = nameOf(button);
    forget(helper, _remembered);
    _parts[helper].amount->setVisible(Context::helpersModel().getAmount(helper) > 0);
}

void BoostersSelector::closeBoosterTutorial(const std::string& helper) const {
    for (const auto& [name, step] : TUTORIAL_STEPS) {
        if (name == helper) {
            TutorialEvent event;
            event.tutorialId = step;
            Context::dispatcher()->dispatch(TutorialEvent::CLOSE_TUTORIAL, event);
        }
    }
}

void BoostersSelector::askPurchase(const std::string& helper) {
    const int callbackId = ++_lastPurchaseId;
    // The panel gets a number instead of a pointer, so an answer that comes after onDispose()
    // finds no entry. The entry is made before the event goes out.
    _askingPurchase[callbackId] = this;
    _purchaseIds.push_back(callbackId);
    OpenPanelEvent event;
    event.initObj = Value::object(
        {{"helper", helper}, {"callback", callbackId}, {"params", Value::list({helper})}});
    Context::dispatcher()->dispatch(OpenPanelEvent::PURCHASE_PANEL, event);
}

void BoostersSelector::onButtonTouch(const engine::TouchEvent& event, core::Button& button) {
    const engine::Touch* touch = event.getTouch(&button);
    // No touch on the button, or a running tutorial, takes the card away.
    if (touch == nullptr || Context::tutorialsModel().currentTutorial() != nullptr) {
        hideCard();
        return;
    }
    if (touch->phase == engine::TouchPhase::Hover || touch->phase == engine::TouchPhase::Began) {
        if (!_card) {
            _card = engine::make<BoosterToolTip>();
            _card->init();
        }
        // The bounds are taken in this selector's space because the card is its child. A button
        // whose top is at 40 gets the card's bottom at 43, an overlap of 3.
        const engine::Rectangle place = button.getBounds(this);
        _card->update(
            nameOf(button),
            {static_cast<double>(engine::toInt(place.x + place.width / 2)), place.y + CARD_LIFT});
        addChild(_card);
    } else if (touch->phase == engine::TouchPhase::Ended) {
        hideCard();
    }
}

void BoostersSelector::hideCard() {
    if (_card) {
        _card->removeFromParent();
    }
}

void BoostersSelector::glare() {
    // The extra 1 lets the longest wait come up, since the cast drops the fraction: with limits of
    // 4 and 6, a draw of 0.9 gives 4 + int(2.7) = 6.
    const int wait =
        GLARE_MIN_SECONDS + static_cast<int>(engine::Random::nextForShow() *
                                             (GLARE_MAX_SECONDS - GLARE_MIN_SECONDS + 1));
    // The next round is set before the early returns below, so a missing rig or an empty row
    // doesn't end the cycle.
    _glareTimer.restart(wait, [this] { glare(); });
    if (_buttons.empty()) {
        return;
    }
    // The pool is refilled only when empty, so every button is drawn once before one repeats.
    if (_glarePool.empty()) {
        for (const auto& button : _buttons) {
            _glarePool.push_back(button.get());
        }
    }
    // With 4 buttons in the pool a draw of 0.6 gives int(2.4) = 2; the minimum keeps even a draw
    // of 1 inside the pool.
    const std::size_t taken =
        std::min(static_cast<std::size_t>(engine::Random::nextForShow() *
                                          static_cast<double>(_glarePool.size())),
                 _glarePool.size() - 1);
    core::Button* button = _glarePool[taken];
    _glarePool.erase(_glarePool.begin() + static_cast<std::ptrdiff_t>(taken));
    core::AnimationsManager& animations = Context::animationsManager();
    // The rig is created on first use and reused from then on; a failure is tried again in the
    // next round.
    if (!_glare) {
        if (!animations.hasArmature(GLARE_RIG)) {
            return;
        }
        _glare = animations.createArmature(GLARE_RIG, "common");
        if (!_glare) {
            return;
        }
        _glare->setTouchable(false);
        addChild(_glare);
    }
    const engine::Rectangle place = button->getBounds(this);
    _glare->setPosition(place.x + GLARE_OFFSET, place.y + GLARE_OFFSET);
    _glare->play("start", false);
}

void BoostersSelector::onDispose() {
    // The timer's callback uses this object, so it stops first.
    _glareTimer.stop();
    // Forgetting the numbers keeps purchaseClosed() from reaching a selector that is gone.
    for (const int id : _purchaseIds) {
        _askingPurchase.erase(id);
    }
    if (_glare) {
        Context::animationsManager().disposeArmature(_glare.get());
        _glare = nullptr;
    }
    engine::Sprite::onDispose();
}

} // namespace fendle
