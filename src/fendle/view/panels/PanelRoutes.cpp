#include "fendle/view/panels/PanelRoutes.h"

#include "fendle/controller/EventsMap.h"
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
#include "fendle/view/panels/DealsPanel.h"
#include "fendle/view/panels/LevelEndPanel.h"
#include "fendle/view/panels/LevelStartPanel.h"
#include "fendle/view/panels/LocalesPanel.h"
#include "fendle/view/panels/PermanentHelperPanel.h"
#include "fendle/view/panels/PurchasePanel.h"
#include "fendle/view/panels/TutorialPanel.h"

namespace fendle {

void routePanels() {
    // The tutorial director empties the remembered boosters when a booster tutorial ends.
    ViewLinks::clearSelectedBoosters = [] { BoostersSelector::clearSelectedBoosters(); };
    // The tutorial director makes its overlay and asks it about its holes.
    ViewLinks::tutorialPanel = [] {
        return engine::Ref<core::Panel>(engine::make<TutorialPanel>());
    };
    ViewLinks::isInTouchBubble = [](core::Panel& overlay, engine::Point point) {
        const auto* tutorial = dynamic_cast<const TutorialPanel*>(&overlay);
        return tutorial != nullptr && tutorial->isInBubble(point);
    };
    ViewLinks::gemSlotSize = [] { return Gem::GEM_SLOT_SIZE; };
    // The deal opens by itself at most once a run.
    ViewLinks::wasDealShownAutomatically = [] { return DealsPanel::shownAutomatically; };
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
    EventsMap::route<CrossPromotionPanel>(CrossPromotionPanel::ID);
}

} // namespace fendle
