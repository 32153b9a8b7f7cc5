/*
 * Shows one button for each booster offered in the current level's mode, with its icon, its amount
 * and a badge when none is left. updateHelpers throws the old buttons away and builds new ones,
 * and the maps keyed by booster name let later events find a button's parts. A press ends in
 * onHelper, which uses the booster, opens the purchase panel or buys a package; on the web it
 * comes from the button's action, on mobile from a short tap seen by onHelperTouch. The end of a
 * game turns every button off until the next updateHelpers.
 */
#include "fendle/view/bars/HelpersBar.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/SoundsManager.h"
#include "core/utils/DisplayUtil.h"
#include "engine/base/Numbers.h"
#include "engine/base/Random.h"
#include "engine/scene/ColorMatrixFilter.h"
#include "engine/scene/TouchEvent.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/GameEvent.h"
#include "fendle/events/HelperEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/alerts/AlertCallbacks.h"
#include "fendle/view/panels/BoosterToolTip.h"

namespace fendle {
namespace {

using engine::Value;

constexpr double ICON_FPS = 18;
// Size and place of the still icon, used when the animation atlases are not loaded; animated icons
// take theirs from the layout.
constexpr double STILL_ICON_SCALE = 0.68;
constexpr engine::Point STILL_ICON_POSITION{4, 4};
constexpr double WEB_BUTTON_GAP = 3;
/// On mobile the card stands this far above the pressed button, clear of the finger.
constexpr double MOBILE_CARD_RISE = 5;

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

/// The layout name of a booster's icon.
std::string iconKey(const std::string& name) {
    return name == "switch" ? "swap" : name;
}

// Starts from the standard effects and replaces only the disabled one, so the other states look as
// on other buttons.
core::Button::Effects greyedWhenDisabled() {
    core::Button::Effects effects = core::Button::standardEffects();
    core::Button::Effect disabled;
    disabled.saturation = -1;
    effects.disabled = disabled;
    return effects;
}

} // namespace

// No button is built here. Until updateHelpers is called, the maps are empty and the handlers
// below find nothing to change.
void HelpersBar::onCreate() {
    Sprite::onCreate();
    engine::EventDispatcher* dispatcher = Context::dispatcher();
    listen(dispatcher, GameEvent::DETONATOR_AVAILABILITY_CHANGE, [this] { onDetonatorChange(); });
    listen(dispatcher, GameEvent::END_GAME_INITIATED, [this] { onEndGame(); });
    listen(dispatcher, GameEvent::END_GAME, [this] { onEndGame(); });
    listen(dispatcher, HelperEvent::HELPER_DATA_CHANGE, [this](const HelperEvent& event) {
        if (const HelperVO* helper = Context::helpersModel().getHelper(event.helper)) {
            updateHelperView(*helper);
        }
    });
}

void HelpersBar::updateHelpers() {
    clear();
    // The flag must be lowered before onDetonatorChange runs at the end, or the detonator of the
    // new level would stay off.
    _ending = false;
    const std::string root = Context::isLandscape() ? "HelpersBar" : "HelpersBar_Portrait";
    const HelpersModel& helpers = Context::helpersModel();
    const std::string mode = Context::levelsModel().getMode(Context::userModel().currentLevel());
    const std::vector<const HelperVO*> offered =
        helpers.filterHelpersByMode(helpers.inGameHelpers(), mode);
    for (std::size_t index = 0; index < offered.size(); ++index) {
        addButton(*offered[index], static_cast<int>(index), root);
    }
    // addButton enables each button by its level lock alone, so the detonator's stricter rule is
    // applied after all of them are built.
    onDetonatorChange();
}

void HelpersBar::clear() {
    // A card on the bar goes with the buttons; the next press makes a new one.
    if (_toolTip && _toolTip->parent() == this) {
        _toolTip = nullptr;
    }
    // Each entry owns its replay timer, so emptying the list also destroys the timers along with
    // the icons' references.
    _icons.clear();
    _helpers.clear();
    _names.clear();
    _amounts.clear();
    _amountHolders.clear();
    _addButtons.clear();
    removeChildren(0, -1, true);
}

void HelpersBar::addButton(const HelperVO& helper, int index, const std::string& root) {
    // The name is copied because the button's action keeps it long after the helper reference
    // passed in here has ended.
    const std::string name = helper.name;
    auto button =
        core::Button::createButton(texture("bars/helper"), nullptr, {}, {}, greyedWhenDisabled());
    // A mobile button gets no action, since there a long press only shows the card; onHelperTouch
    // tells the two apart.
    if (!Context::isMobile()) {
        button->setAction({this, [this, name] { onHelper(name); }});
    }
    button->setData(Value(name));
    if (ENABLE_HELPER_LABELS) {
        button->setLabel(Context::langManager().getLang("helper_" + name));
        button->setLabelStyle(core::Button::UP_STATE,
                              core::LayoutManager::askStyle(Value(root + ".label")));
    }
    // The bar runs across on mobile and down on the web. On the web the button at index 2 with a
    // height of 50 stands at 2 * (50 + 3) = 106.
    if (Context::isMobile()) {
        const double gap = core::LayoutManager::ask(root + ".helpersGroup.gap").asNumber();
        button->setX(index * (button->width() + gap));
    } else {
        button->setY(index * (button->height() + WEB_BUTTON_GAP));
    }
    engine::Sprite* content = button->container();
    Icon icon{createHelperIcon(name, root), std::make_unique<engine::Timer>(this)};
    content->addChild(icon.clip);
    auto holder = engine::make<engine::Image>(texture("bars/amountHolder"));
    core::LayoutManager::apply(holder.get(), Value(root + ".amountHolder"));
    content->addChild(holder);
    auto amount = core::DisplayUtil::createTextFieldFromStyle(
        core::LayoutManager::askStyle(Value(root + ".txtAmount")));
    content->addChild(amount);
    auto badge = engine::make<engine::Image>(texture("bars/addButton"));
    core::LayoutManager::apply(badge.get(), Value(root + ".addButton"));
    content->addChild(badge);
    addChild(button);
    _helpers[name] = button;
    _names.push_back(name);
    _amounts[name] = amount;
    _amountHolders[name] = holder;
    _addButtons[name] = badge;
    _icons.push_back(std::move(icon));
    // The icon is animated only after it has joined the list, because the replay looks it up
    // there.
    animateHelperIcon(_icons.back());
    // The maps have to be filled by now, as updateHelperView finds the text, the holder and the
    // badge by name.
    updateHelperView(helper);
    const bool locked = isLocked(helper);
    button->setIsEnabled(!locked);
    if (locked && !Context::isMobile()) {
        // A locked booster on the web only says from which level it opens.
        Context::popUpManager().assignToolTip(
            Context::langManager().getLang("tooltip_unlockHelper", helper.minLevel), button.get());
        return;
    }
    // Locked buttons on mobile get this handler too, which is why onHelperTouch asks isEnabled
    // before it uses a booster.
    button->setRawTouch({this, [this](const engine::TouchEvent& event, core::Button& pressed) {
                             onHelperTouch(event, pressed);
                         }});
}

engine::Ref<engine::MovieClip> HelpersBar::createHelperIcon(const std::string& name,
                                                            const std::string& root) {
    const core::AssetsManager& assets = Context::assetsManager();
    const bool animated = assets.hasAtlases(Context::setupMap().gameAnimAtlases());
    // With the animation atlases loaded the frames are asked for with an underscore, as in
    // "helpers/switch_"; if none are found, the plain name is tried.
    std::vector<engine::Texture> frames =
        assets.getTextures("helpers/" + name + (animated ? "_" : ""));
    if (frames.empty()) {
        frames = assets.getTextures("helpers/" + name);
    }
    auto clip = engine::make<engine::MovieClip>(std::move(frames), ICON_FPS);
    clip->setLoop(false);
    clip->gotoAndStop(0);
    clip->setTouchable(false);
    if (animated) {
        // The layout may know the icon by another name than the textures do: "switch" has its
        // frames under its own name but its place under "swap". A missing scale counts as 1.
        const std::string key = root + "." + iconKey(name);
        const Value scale = core::LayoutManager::ask(key + ".scale");
        clip->setScale(scale.isNumber() ? scale.asNumber() : 1);
        clip->setPosition(core::LayoutManager::ask(key + ".x").asNumber(),
                          core::LayoutManager::ask(key + ".y").asNumber());
    } else {
        clip->setScale(STILL_ICON_SCALE);
        clip->setPosition(STILL_ICON_POSITION.x, STILL_ICON_POSITION.y);
    }
    return clip;
}

void HelpersBar::animateHelperIcon(Icon& icon) {
    icon.clip->gotoAndPlay(0);
    // The pause is drawn anew for each replay, so the icons do not move in step; a draw of 0.5
    // gives the middle between the two limits.
    const double pause =
        MIN_ANIM_DELAY + engine::Random::nextForShow() * (MAX_ANIM_DELAY - MIN_ANIM_DELAY);
    engine::MovieClip* clip = icon.clip.get();
    // The callback keeps the clip's address and searches the list for it, because the Icon passed
    // in may have moved when a later button made the vector grow. Each replay calls
    // animateHelperIcon again, which sets the timer for the next one.
    icon.replay->restart(pause, [this, clip] {
        for (Icon& each : _icons) {
            if (each.clip.get() == clip) {
                animateHelperIcon(each);
            }
        }
    });
}

void HelpersBar::updateHelperView(const HelperVO& helper) {
    const auto amount = _amounts.find(helper.name);
    // A change can concern a booster that this level does not offer. Leaving here also ensures
    // that the lookups below find existing entries and do not create empty ones.
    if (amount == _amounts.end()) {
        return;
    }
    amount->second->setText(std::to_string(helper.amount));
    // With an amount of 3 the number and its holder show and the badge is hidden; at 0 only the
    // badge shows, and a press then leads to a purchase.
    amount->second->setVisible(helper.amount > 0);
    _amountHolders[helper.name]->setVisible(helper.amount > 0);
    _addButtons[helper.name]->setVisible(helper.amount == 0);
}

bool HelpersBar::isLocked(const HelperVO& helper) const {
    // The limit itself is open: a booster with a minLevel of 12 is locked while nextLevel is 11
    // and free once it is 12.
    return Context::userModel().nextLevel() < helper.minLevel;
}

void HelpersBar::onDetonatorChange() {
    const auto detonator = _helpers.find(std::string(DETONATOR));
    // The mode of the level may not offer the detonator, and then there is no button to switch.
    if (detonator == _helpers.end()) {
        return;
    }
    const HelperVO* helper = Context::helpersModel().getHelper(DETONATOR);
    // An ending under way keeps every button off, whatever the board reports of its bombs.
    detonator->second->setIsEnabled(!_ending && Context::gameModel().canUseDetonator() &&
                                    helper != nullptr && !isLocked(*helper));
}

void HelpersBar::onEndGame() {
    // The flag outlives this call, so a later change of the detonator's availability cannot switch
    // its button on again. Two events lead here, and a second call changes nothing more.
    _ending = true;
    for (const auto& [name, button] : _helpers) {
        button->setIsEnabled(false);
    }
}

void HelpersBar::onHelperTouch(const engine::TouchEvent& event, core::Button& button) {
    const engine::Clock& clock = engine::Clock::current();
    if (event.getTouch(&button) == nullptr) {
        // The pointer has left the button.
        clearToolTip();
        return;
    }
    if (event.getTouch(&button, engine::TouchPhase::Began) != nullptr ||
        event.getTouch(&button, engine::TouchPhase::Hover) != nullptr) {
        // The press time is noted at the start of a touch so that its end can tell a short tap
        // from a long look at the card.
        _touchStartTime = clock.now();
        showToolTip(button);
        return;
    }
    if (event.getTouch(&button, engine::TouchPhase::Ended) != nullptr) {
        clearToolTip();
        // The delay is scaled by 1000 to match the clock: a delay of 0.5 would make 500, so a
        // touch of 499 is a tap and one of 500 is not. Only mobile acts on it, as the web button
        // has its own action.
        const bool tap = clock.now() - _touchStartTime <
                         static_cast<std::int64_t>(BoosterToolTip::TOOLTIP_DELAY_TIME * 1000);
        if (Context::isMobile() && tap && button.isEnabled()) {
            onHelper(button.data().asText());
        }
    }
}

void HelpersBar::showToolTip(const core::Button& button) {
    // One card serves all buttons and is made at the first press, or again after clear has dropped
    // it.
    if (!_toolTip) {
        _toolTip = engine::make<HelperToolTip>();
    }
    if (_toolTip->parent() != this) {
        addChild(_toolTip);
    }
    // On mobile the card is centred over the button: at x 100, y 200 and a width of 80 the point
    // is 140, 195. On the web it is the button's own corner.
    const engine::Point point =
        Context::isMobile()
            ? engine::Point{static_cast<double>(engine::toInt(button.x() + button.width() / 2)),
                            button.y() - MOBILE_CARD_RISE}
            : engine::Point{button.x(), button.y()};
    _toolTip->update(button.data().asText(), point);
    // Visibility is set after the update, so the tutorial has the last word on whether the card
    // shows.
    _toolTip->setVisible(!HelperToolTip::hiddenByTutorial());
}

void HelpersBar::clearToolTip() {
    if (_toolTip) {
        _toolTip->clear();
    }
}

void HelpersBar::onHelper(const std::string& name) {
    HelpersModel& helpers = Context::helpersModel();
    const HelperVO* helper = helpers.getHelper(name);
    // Choosing the booster that is already active does nothing to it. Otherwise one in stock is
    // used at once, one with a cost opens the purchase panel, and one without a cost is bought as
    // a package and used if that succeeds.
    if (helper != nullptr && name != Context::gameModel().activeHelper()) {
        if (helper->amount > 0) {
            Context::soundsManager().playSound(SELECT_SOUND);
            helpers.useHelper(name);
        } else if (helper->cost > 0) {
            OpenPanelEvent event;
            // The event's parameters are plain values, so the callback is stored in AlertCallbacks
            // and only its number travels with the event.
            const int callback = AlertCallbacks::put({this, [this, name] { onPurchase(name); }});
            event.initObj = Value::object(
                {{"helper", name}, {"callback", callback}, {"params", Value::list({name})}});
            Context::dispatcher()->dispatch(OpenPanelEvent::PURCHASE_PANEL, event);
        } else if (helpers.buyHelperPackage(name)) {
            onPurchase(name);
        }
    }
    // This runs on every path, even when no booster was used, so a press closes the tutorial and
    // the card in any case.
    Context::dispatcher()->dispatch(TutorialEvent::CLOSE_TUTORIAL);
    clearToolTip();
}

void HelpersBar::onPurchase(const std::string& name) {
    const HelperVO* helper = Context::helpersModel().getHelper(name);
    // The booster is looked up afresh and its amount tested again, so that a purchase which left
    // none in stock does not lead to its use.
    if (helper == nullptr || helper->amount <= 0) {
        return;
    }
    Context::soundsManager().playSound(SELECT_SOUND);
    Context::helpersModel().useHelper(name);
}

// Gives null for a booster without a button in this level; amountText and addBadge answer in the
// same way, so callers have to check.
core::Button* HelpersBar::button(const std::string& name) const {
    const auto found = _helpers.find(name);
    return found == _helpers.end() ? nullptr : found->second.get();
}

engine::TextField* HelpersBar::amountText(const std::string& name) const {
    const auto found = _amounts.find(name);
    return found == _amounts.end() ? nullptr : found->second.get();
}

engine::Image* HelpersBar::addBadge(const std::string& name) const {
    const auto found = _addButtons.find(name);
    return found == _addButtons.end() ? nullptr : found->second.get();
}

void HelpersBar::onDispose() {
    if (engine::EventDispatcher* dispatcher = Context::dispatcher()) {
        unlisten(dispatcher, GameEvent::DETONATOR_AVAILABILITY_CHANGE);
        unlisten(dispatcher, GameEvent::END_GAME_INITIATED);
        unlisten(dispatcher, GameEvent::END_GAME);
        unlisten(dispatcher, HelperEvent::HELPER_DATA_CHANGE);
    }
    clear();
    // clear has already dropped a card that was on the bar. One still held here has no place among
    // the bar's children, so removing them did not dispose of it and it must be done by hand.
    if (_toolTip) {
        _toolTip->dispose();
        _toolTip = nullptr;
    }
    Sprite::onDispose();
}

} // namespace fendle
