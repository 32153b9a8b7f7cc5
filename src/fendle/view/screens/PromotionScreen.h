#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ui/Button.h"
#include "core/ui/Group.h"
#include "core/ui/Screen.h"
#include "engine/scene/Image.h"
#include "engine/scene/Quad.h"
#include "engine/scene/TextField.h"
#include "engine/scene/Touch.h"

namespace fendle {

/// The mobile screen that promotes other games: a row of banners from the promotion list that
/// the player swipes through, where a tap on the centred banner opens that game's store page.
/// It comes after some levels in place of the map (and hands the level's pending events on),
/// from the map's more-games button, and for a player out of lives with the promoted game of
/// the lives promotion in the spotlight.
///
/// The class also keeps, for the whole run, the two promotion documents the loading chain
/// fetches: the promotion list and the lives promotion. They are checked as they come: a game
/// without its record is left out, and only web and store addresses are ever loaded or opened.
/// Shown without a list, the screen still has its background and its way back.
class PromotionScreen : public core::Screen {
public:
    static inline bool ENABLE_CROSS_PROMOTION = false;
    static inline double SWIPE_OFFSET = 130;
    static inline double SWIPE_THRESHOLD = 16;
    static constexpr double STEP_TIME = 0.5;
    static constexpr double SIDE_SCALE = 0.8;
    static constexpr double SPIN_TIME = 1;
    /// The row stands this much below the stage's middle.
    static constexpr double ROW_DROP = 30;
    /// A banner's picture ends this far below its origin, and its name this far above it.
    static constexpr double PICTURE_DROP = 40;
    static constexpr double NAME_GAP = 10;
    /// In portrait the heart stands this far below the subtitle.
    static constexpr double HEART_GAP = 20;
    /// The game's own code in the promotion statistics.
    static constexpr std::string_view OWN_GAME_CODE = "gl";

    /// Keeps the list, without the games whose record is missing.
    static void registerPromoData(const engine::Value& list);
    /// Keeps the lives promotion and starts loading its picture.
    static void registerLivesPromoData(const engine::Value& promotion);
    static bool hasPromoData();
    static bool hasLivesPromoData();
    static const engine::Value& promotionsData();
    static const engine::Value& livesPromotionsData();
    /// Whether the screen follows the level just ended, in place of the map.
    static bool shouldDisplay();
    /// Web addresses, the only ones from which a picture is loaded.
    static bool isWebAddress(std::string_view address);
    /// Web pages and the platforms' store pages; nothing else is opened.
    static bool isOpenableAddress(std::string_view address);
    /// Tells the statistics that the player went to the lives promotion's game.
    static void postStatistics();

    void show(const engine::Value& startParameters = {}) override;
    void hide() override;

    int currentIndex() const { return _currentIndex; }
    void setCurrentIndex(int index);
    /// The banners in display order; the keys of the games they stand for.
    const std::vector<engine::Ref<engine::Sprite>>& banners() const { return _banners; }
    const std::vector<std::string>& bannerKeys() const { return _keys; }
    core::Button* closeButton() const { return _closeButton.get(); }
    engine::DisplayObject* bannersGroup() const { return _bannersGroup.get(); }
    /// The row's resting x with the banner of `index` in the centre.
    double positionOf(int index) const;

protected:
    void onDispose() override;

private:
    void createChildren();
    void makeBackground();
    void makeTitle();
    void makeBanners();
    engine::Ref<engine::Sprite> createBanner(const engine::Value& game);
    void addListeners();
    void reorder();
    void spotlight(const std::string& key);
    void rotate();
    void onResize();
    void onTouch(const engine::TouchEvent& event);
    void onSwipe(const engine::Touch& touch);
    void onRelease(const engine::Touch& touch);
    void openStorePage(const engine::Value& game) const;
    void moveRow();
    void onClose();
    void disposeChildren();

    std::vector<engine::Ref<engine::Quad>> _bands;
    engine::Ref<core::Button> _closeButton;
    engine::Ref<engine::Image> _title;
    engine::Ref<engine::Image> _heart;
    engine::Ref<engine::TextField> _txtTitle;
    engine::Ref<engine::TextField> _txtSubtitle;
    engine::Ref<core::Group> _bannersGroup;
    std::vector<engine::Ref<engine::Sprite>> _banners;
    std::vector<std::string> _keys;
    std::vector<std::string> _pictures;
    int _currentIndex = 0;
    double _rowOrigin = 0;
    engine::Point _touchStart;
    bool _touchOnCentre = false;
    bool _swiping = false;
};

} // namespace fendle
