#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "core/ui/Button.h"
#include "core/ui/Screen.h"
#include "core/ui/TouchSheet.h"
#include "engine/motion/Tween.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/time/Clock.h"
#include "fendle/view/components/DealsNotification.h"
#include "fendle/view/components/GiftsNotification.h"
#include "fendle/view/components/Map.h"

namespace fendle {

/// The hub between levels: the world map in a drag sheet that fills the stage, the status bars
/// and the settings bar, a column of feature buttons with their badges and, on mobile, the
/// buttons of the network and the Facebook login.
///
/// Each showing hands the events that a finished level left to the map, which releases them,
/// and opens at most one panel by itself. On the web it is built once a run and then only
/// updated; under the policy that releases art it is built anew at every showing.
class MapScreen : public core::Screen {
public:
    static inline bool ENABLE_COINS = true;
    static inline bool ENABLE_CASH = true;
    static inline bool ENABLE_EXPERIENCE = false;
    static inline bool ENABLE_TOTAL_SCORE = false;
    static inline bool ENABLE_GIFTS = true;
    static inline bool ENABLE_STORY = true;
    static inline bool ENABLE_DEAL = true;
    static inline bool ENABLE_MORE_GAMES = true;
    /// The daily-bonus button, and the daily bonus's opening by itself.
    static inline bool ENABLE_DAILY_BONUS = false;

    /// Makers of the bars that the screen places; a bar without a maker is not made.
    using BarMaker = std::function<engine::Ref<engine::DisplayObject>()>;
    struct BarMakers {
        BarMaker coins;
        BarMaker cash;
        BarMaker lives;
        BarMaker experience;
        BarMaker totalScore;
        BarMaker settings;
    };
    static inline BarMakers BARS;

    /// The step between two buttons of the column.
    static constexpr double MOBILE_BUTTONS_STEP = 130;
    static constexpr double WEB_BUTTONS_STEP = 80;
    /// How far a hidden button starts from its place when it slides in, and the slide's time.
    static constexpr double SLIDE_DISTANCE = 200;
    static constexpr double SLIDE_TIME = 0.5;
    static constexpr double GIFTS_DELAY = 1;
    static constexpr double STORY_DELAY = 1.2;
    static constexpr double DAILY_BONUS_BUTTON_DELAY = 1.4;
    static constexpr double DEAL_DELAY = 1.6;
    static constexpr double MORE_GAMES_DELAY = 1.8;
    static constexpr double DAILY_BONUS_DELAY = 0.1;
    static constexpr double STAR_BURST_TIME = 4;
    static constexpr int SHORTEST_BURST_PAUSE = 12;
    static constexpr int LONGEST_BURST_PAUSE = 16;
    static constexpr double STAR_BURST_SCALE = 1.5;
    static constexpr double WHEEL_STEP = 200;
    static constexpr double BANNER_DROP = 100;
    static constexpr double BANNER_SLIDE_TIME = 0.6;
    static constexpr int WELCOME_LEVELS = 3;

    MapScreen();
    ~MapScreen() override;

    void show(const engine::Value& startParameters = {}) override;
    void hide() override;
    /// Places and shows the side buttons and the more-games button, and the mobile buttons'
    /// visibility.
    void updateButtons();

    core::TouchSheet* mapTouchSheet() const { return _mapTouchSheet.get(); }
    Map* map() const { return _map.get(); }
    bool isCreated() const { return created; }
    core::Button* giftsButton() const { return _giftsButton.get(); }
    core::Button* storyButton() const { return _storyButton.get(); }
    core::Button* dealButton() const { return _dealButton.get(); }
    core::Button* dailyBonusButton() const { return _dailyBonusButton.get(); }
    core::Button* moreGamesButton() const { return _moreGamesButton.get(); }
    core::Button* offlineButton() const { return _offlineButton.get(); }
    core::Button* fbButton() const { return _fbButton.get(); }
    core::Button* fbEarnButton() const { return _fbEarnButton.get(); }
    engine::ParticleSystem* starBurst() const { return _starBurst.get(); }
    core::Button* appStoreBanner() const { return _appStoreBanner.get(); }
    core::Button* googlePlayBanner() const { return _googlePlayBanner.get(); }

protected:
    void onDispose() override;

private:
    void createChildren();
    void createBars();
    void createSideButtons();
    void createDailyBonusButton();
    void onDailyBonus();
    engine::Ref<core::Button> makeSideButton(std::string_view texture, std::string_view label,
                                             std::string_view layout,
                                             const std::function<void()>& action);
    void createMobileButtons();
    void setupListeners();
    void onResize();
    void placeFromLayout();
    /// Tells the deals panel where the deal button stands.
    void markDealStart() const;
    void onUserEvent();
    void onLocaleChange();
    void openAutomaticPanel();
    void slideIn(core::Button& button, double x, double y, double delay, double from);
    void setDealStartPos();

    void onGifts();
    void onStory();
    void onDeal();
    void onMoreGames();
    void onFacebook();
    bool refuseOffline();

    void startStarBurstCycle();
    void runStarBurst(engine::DisplayObject& button, std::optional<double> seconds);
    void removeStarBurst();
    void watchHover(core::Button& button, const std::function<void()>& action);

    void testBanners();
    void showBanners();
    void hideBanners();
    void highlightBanners();
    engine::Ref<core::Button> makeBanner(std::string_view texture, std::string_view address,
                                         std::string_view layout);

    void onWheel(double notches);
    void disposeChildren();

    engine::Ref<Map> _map;
    engine::Ref<core::TouchSheet> _mapTouchSheet;
    std::vector<std::pair<std::string, engine::Ref<engine::DisplayObject>>> _bars;
    engine::Ref<engine::DisplayObject> _settingsBar;
    engine::Ref<core::Button> _giftsButton;
    engine::Ref<core::Button> _storyButton;
    engine::Ref<core::Button> _dealButton;
    engine::Ref<core::Button> _dailyBonusButton;
    engine::Ref<GiftsNotification> _dailyBonusNotification;
    engine::Ref<core::Button> _moreGamesButton;
    engine::Ref<core::Button> _offlineButton;
    engine::Ref<core::Button> _fbButton;
    engine::Ref<core::Button> _fbEarnButton;
    engine::Ref<GiftsNotification> _giftsNotification;
    engine::Ref<DealsNotification> _dealsNotification;
    engine::Ref<engine::ParticleSystem> _starBurst;
    engine::Ref<core::Button> _appStoreBanner;
    engine::Ref<core::Button> _googlePlayBanner;
    std::vector<engine::Weak<core::Button>> _activeButtons;
    /// The slide of each side button, kept so that a turn of the screen can end one still
    /// waiting for its delay.
    std::map<const core::Button*, std::shared_ptr<engine::Tween>> _slides;
    engine::Scheduled _burstTimer;
    bool _welcomePanelDisplayed = false;
    bool _fistSendLivesDisplayed = false;
};

} // namespace fendle
