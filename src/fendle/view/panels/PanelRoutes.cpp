/*
 * Connects panel and alert classes to the IDs by which they are asked for, and fills in the hooks
 * through which the model and the controllers reach the view. The hooks are static function slots
 * holding small lambdas, so their callers need not include the view classes. All of this is global
 * state set by one call to routePanels, which has to run before a panel is requested by ID or a
 * hook is used.
 */
#include "fendle/view/panels/PanelRoutes.h"

#include "fendle/controller/EventsMap.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/ViewLinks.h"
#include "fendle/view/alerts/ConfirmBuyAlert.h"
#include "fendle/view/alerts/InLevelAlert.h"
#include "fendle/view/alerts/LevelGoalAlert.h"
#include "fendle/view/alerts/ShopAlerts.h"
#include "fendle/view/alerts/SystemAlerts.h"
#include "fendle/view/game/gems/Gem.h"
#include "fendle/view/panels/AddCurrencyPanel.h"
#include "fendle/view/panels/AddLivesPanel.h"
#include "fendle/view/panels/BoostersSelector.h"
#include "fendle/view/panels/CrossPromotionPanel.h"
#include "fendle/view/panels/DailyBonusPanel.h"
#include "fendle/view/panels/DealsPanel.h"
#include "fendle/view/panels/GiftsPanel.h"
#include "fendle/view/panels/InviteFriendsPanel.h"
#include "fendle/view/panels/LevelEndPanel.h"
#include "fendle/view/panels/LevelStartPanel.h"
#include "fendle/view/panels/LocalesPanel.h"
#include "fendle/view/panels/LoginPanels.h"
#include "fendle/view/panels/PermanentHelperPanel.h"
#include "fendle/view/panels/PurchasePanel.h"
#include "fendle/view/panels/SendLivesPanel.h"
#include "fendle/view/panels/SocialPrompts.h"
#include "fendle/view/panels/TutorialPanel.h"
#include "fendle/view/panels/UnlockPanel.h"
#include "fendle/view/screens/MapScreen.h"

namespace fendle {

namespace {

// Kept apart only for length; routePanels calls it in the middle of its own list.
void routeSocialPanels() {
    // A finished level offers the send-lives panel by the panel's own rule.
    GameModel::shouldDisplaySendLives = [] { return SendLivesPanel::shouldDisplay(); };
    // The class and the ID are given separately, and the compiler does not check that they belong
    // together. A line copied for a new panel needs both names changed, or one panel's ID would
    // open another.
    EventsMap::route<InviteFriendsPanel>(InviteFriendsPanel::ID);
    EventsMap::route<SendLivesPanel>(SendLivesPanel::ID);
    EventsMap::route<GiftsPanel>(GiftsPanel::ID);
    EventsMap::route<SharePanel>(SharePanel::ID);
    EventsMap::route<PassedFriendPanel>(PassedFriendPanel::ID);
    EventsMap::route<RatePanel>(RatePanel::ID);
    EventsMap::route<LikePanel>(LikePanel::ID);
    EventsMap::route<WelcomePanel>(WelcomePanel::ID);
    EventsMap::route<ConnectingPanel>(ConnectingPanel::ID);
    EventsMap::route<PermissionsPanel>(PermissionsPanel::ID);
}

} // namespace

// A new panel or alert needs its line here, or in routeSocialPanels, to be reachable by its ID.
void routePanels() {
    // The tutorial director empties the remembered boosters when a booster tutorial ends.
    ViewLinks::clearSelectedBoosters = [] { BoostersSelector::clearSelectedBoosters(); };
    // The tutorial director makes its overlay and asks it about its holes.
    ViewLinks::tutorialPanel = [] {
        // Each call makes a fresh overlay and returns it as a plain core::Panel, so the caller
        // does not depend on the concrete type.
        return engine::Ref<core::Panel>(engine::make<TutorialPanel>());
    };
    // The overlay arrives as a core::Panel and is cast back to find its bubble. The cast is made
    // on a pointer, so any other kind of panel gives null and the answer is false instead of an
    // exception.
    ViewLinks::isInTouchBubble = [](core::Panel& overlay, engine::Point point) {
        const auto* tutorial = dynamic_cast<const TutorialPanel*>(&overlay);
        return tutorial != nullptr && tutorial->isInBubble(point);
    };
    // This and the two hooks after it read their value at the time of the call. That matters for a
    // flag that changes during a run, such as shownAutomatically, where a copy taken here would go
    // stale.
    ViewLinks::gemSlotSize = [] { return Gem::GEM_SLOT_SIZE; };
    // The deal opens by itself at most once a run.
    ViewLinks::wasDealShownAutomatically = [] { return DealsPanel::shownAutomatically; };
    ViewLinks::isDailyBonusEnabled = [] { return MapScreen::ENABLE_DAILY_BONUS; };
    // The tutorial overlay can be had in two ways: by its ID through this route, and directly
    // through the tutorialPanel hook above.
    EventsMap::route<TutorialPanel>(TutorialPanel::ID);
    EventsMap::route<LevelStartPanel>(LevelStartPanel::ID);
    EventsMap::route<LevelGoalAlert>(LevelGoalAlert::ID);
    EventsMap::route<LevelEndPanel>(LevelEndPanel::ID);
    EventsMap::route<LocalesPanel>(LocalesPanel::ID);
    EventsMap::route<OutOfMovesAlert>(OutOfMovesAlert::ID);
    EventsMap::route<MovesBlowAlert>(MovesBlowAlert::ID);
    EventsMap::route<GingerbreadAlert>(GingerbreadAlert::ID);
    EventsMap::route<NoPossibleMovesAlert>(NoPossibleMovesAlert::ID);
    EventsMap::route<ExitGameAlert>(ExitGameAlert::ID);
    EventsMap::route<OfflineAlert>(OfflineAlert::ID);
    EventsMap::route<UpdateAppAlert>(UpdateAppAlert::ID);
    EventsMap::route<AwardCoinAlert>(AwardCoinAlert::ID);
    EventsMap::route<AddCurrencyPanel>(AddCurrencyPanel::ID);
    EventsMap::route<AddLivesPanel>(AddLivesPanel::ID);
    EventsMap::route<DealsPanel>(DealsPanel::ID);
    EventsMap::route<PurchasePanel>(PurchasePanel::ID);
    EventsMap::route<PermanentHelperPanel>(PermanentHelperPanel::ID);
    EventsMap::route<NoCurrencyAlert>(NoCurrencyAlert::ID);
    EventsMap::route<NoLivesAlert>(NoLivesAlert::ID);
    EventsMap::route<ConfirmBuyAlert>(ConfirmBuyAlert::ID);
    routeSocialPanels();
    EventsMap::route<UnlockPanel>(UnlockPanel::ID);
    EventsMap::route<DailyBonusPanel>(DailyBonusPanel::ID);
    EventsMap::route<CrossPromotionPanel>(CrossPromotionPanel::ID);
}

} // namespace fendle
