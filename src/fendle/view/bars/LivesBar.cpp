/*
 * Builds two child sprites, one for counted lives and one for unlimited lives, and keeps just one
 * of them on the bar. A change event picks the sprite and writes the count, then runs the tick
 * handler, which rewrites the shown time on later ticks as well. Both handlers read the lives
 * model afresh, so the bar holds no count or clock of its own. Construction builds both sprites
 * before it listens, because the handlers write straight into their text fields.
 */
#include "fendle/view/bars/LivesBar.h"

#include "core/utils/StringUtil.h"
#include "fendle/Context.h"
#include "fendle/events/LifeEvent.h"
#include "fendle/model/LivesModel.h"
#include "fendle/view/bars/StatusBarParts.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {

void LivesBar::onCreate() {
    Sprite::onCreate();
    createNormalState();
    createInfiniteState();
    setupListeners();
    // Called directly so that the right state and values show at once, without waiting for the
    // first event.
    onLivesChange();
}

void LivesBar::createNormalState() {
    _normalState = engine::make<engine::Sprite>();
    engine::Sprite& state = *_normalState;
    _livesBar = PanelParts::image(state, "bars/livesBar", "LivesBar.livesBar");
    _txtLives = PanelParts::text(state, "LivesBar.txtLives", "0");
    _txtTimeLeft = PanelParts::text(state, "LivesBar.txtTimeLeft", std::string(FULL_LIVES_TIME));
    _lblNextLife =
        PanelParts::text(state, "LivesBar.lblNextLife", PanelParts::lang("nextLife_label"));
    const bool web = !Context::isMobile();
    // On mobile the button gets an empty action, because the touch listener over the whole bar
    // opens the shop there.
    _addLivesButton = StatusBarParts::addButton(
        state, "LivesBar.addLivesButton", web ? [this] { openShop(); } : std::function<void()>());
    StatusBarParts::toolTip(_addLivesButton.get(), PanelParts::lang("tooltip_addLives"));
}

void LivesBar::createInfiniteState() {
    _infiniteState = engine::make<engine::Sprite>();
    engine::Sprite& state = *_infiniteState;
    _infiniteLivesBar = PanelParts::image(state, "bars/livesBar", "LivesBar.livesBar");
    _infiniteLivesSymbol =
        PanelParts::image(state, "bars/infiniteLives", "LivesBar.infiniteLivesSymbol");
    _txtInfiniteLivesTimeLeft = PanelParts::text(state, "LivesBar.txtInfiniteLivesTimeLeft", "");
    _lblInfiniteLives = PanelParts::text(state, "LivesBar.lblInfiniteLives",
                                         PanelParts::lang("unlimitedLives_label"));
}

void LivesBar::setupListeners(bool add) {
    engine::EventDispatcher* dispatcher = Context::dispatcher();
    if (dispatcher == nullptr) {
        return;
    }
    if (!add) {
        unlisten(dispatcher, LifeEvent::LIVES_CHANGE);
        unlisten(dispatcher, LifeEvent::LIVES_TICK);
        unlisten(this, engine::TouchEvent::TOUCH);
        return;
    }
    listen(dispatcher, LifeEvent::LIVES_CHANGE, [this] { onLivesChange(); });
    listen(dispatcher, LifeEvent::LIVES_TICK, [this] { onLivesTick(); });
    if (Context::isMobile()) {
        listen(this, engine::TouchEvent::TOUCH, [this](const engine::TouchEvent& event) {
            // Disabling the add button also turns off the tap on the rest of the bar.
            if (StatusBarParts::tapEnded(event, this) && _addLivesButton->isEnabled()) {
                openShop();
            }
        });
    }
}

// The count is written only in the normal state; when unlimited lives end, the next change event
// brings the number up to date as it switches back.
void LivesBar::onLivesChange() {
    const LivesModel& lives = Context::livesModel();
    if (lives.hasUnlimitedLives()) {
        setState(INFINITE_LIVES_STATE);
    } else {
        setState(NORMAL_STATE);
        _txtLives->setText(std::to_string(lives.fullLives()));
    }
    onLivesTick();
}

void LivesBar::onLivesTick() {
    const LivesModel& lives = Context::livesModel();
    // Unlimited lives are tested first, so they win over a full count and the dashes never replace
    // their remaining time.
    if (lives.hasUnlimitedLives()) {
        _txtInfiniteLivesTimeLeft->setText(lives.timeLeftForUnlimitedLives());
    } else if (lives.hasMaximumLives()) {
        _txtTimeLeft->setText(FULL_LIVES_TIME);
    } else {
        _txtTimeLeft->setText(core::StringUtil::mmssFormatTime(lives.timeToNextLife()));
    }
}

// The state starts as an empty string, so the first call always attaches a sprite. Later calls
// with the same state return early and leave the display list alone.
void LivesBar::setState(std::string_view state) {
    if (_state == state) {
        return;
    }
    _state = std::string(state);
    _normalState->removeFromParent();
    _infiniteState->removeFromParent();
    // The shown state goes under the other children, so that a caller's additions stay on top.
    addChildAt(state == NORMAL_STATE ? _normalState.get() : _infiniteState.get(), 0);
}

void LivesBar::openShop() {
    StatusBarParts::openShop(OpenPanelEvent::ADD_LIVES_PANEL, engine::Value(),
                             !Context::isMobile());
}

void LivesBar::onDispose() {
    setupListeners(false);
    removeChildren(0, -1, true);
    // At most one state is a child of the bar, so removing the children cannot reach the other;
    // each is therefore disposed of by hand before its reference is dropped.
    _normalState->dispose();
    _infiniteState->dispose();
    _normalState = nullptr;
    _livesBar = nullptr;
    _txtLives = nullptr;
    _txtTimeLeft = nullptr;
    _lblNextLife = nullptr;
    _addLivesButton = nullptr;
    _infiniteState = nullptr;
    _infiniteLivesBar = nullptr;
    _infiniteLivesSymbol = nullptr;
    _txtInfiniteLivesTimeLeft = nullptr;
    _lblInfiniteLives = nullptr;
    Sprite::onDispose();
}

} // namespace fendle
