#pragma once

#include <string>
#include <string_view>

#include "core/ui/Button.h"
#include "core/ui/Screen.h"
#include "engine/scene/Image.h"
#include "engine/scene/Quad.h"
#include "engine/scene/TextField.h"
#include "engine/scene/Touch.h"
#include "fendle/view/screens/ScreenArt.h"

namespace fendle {

/// The game's story, told as pages of a picture and a text: next and previous buttons page
/// through it (on mobile also a swipe of the picture, which slides), and the close button goes
/// back to the map. Every showing starts at the first page.
///
/// It loads its pages when they are missing: on the web one atlas, on a device four single
/// pictures, which it releases again when hidden. On the web, after three loads that leave the
/// atlas missing, it gives up with the assets error, which leads back to the map; a device, whose
/// pages come with the app, tries again after a pause for as long as one is missing.
class StoryScreen : public core::Screen {
public:
    static constexpr std::string_view PAGE_PREFIX = "storyScreen";
    static constexpr std::string_view ASSETS_ERROR = "alert_serverError_assets";
    static constexpr int MAX_LOADING_ATTEMPTS = 3;
    /// How far a swipe drags the page before it turns it.
    static constexpr double SWIPE_DISTANCE = 100;
    static constexpr double SLIDE_TIME = 0.2;
    /// When, in a slide, the next page comes in and when it starts back to rest.
    static constexpr double PAGE_CHANGE_TIME = 0.22;
    static constexpr double RETURN_TIME = 0.24;

    void show(const engine::Value& startParameters = {}) override;
    void hide() override;

    int currentPage() const { return _currentPage; }
    void setCurrentPage(int page);
    int totalPages() const { return _totalPages; }
    bool isMoving() const { return _moving; }
    int loadingAttempts() const { return _art.attempts(); }
    core::Button* nextButton() const { return _nextButton.get(); }
    core::Button* previousButton() const { return _previousButton.get(); }
    core::Button* closeButton() const { return _closeButton.get(); }
    engine::DisplayObject* storyContainer() const { return _storyContainer.get(); }
    engine::TextField* txtStory() const { return _txtStory.get(); }
    double containerPos() const { return _containerPos; }

protected:
    void onDispose() override;

private:
    std::vector<std::string> missingPages() const;
    bool hasArt() const;
    void loadArt();
    void createChildren();
    void addListeners();
    std::string branch() const;
    void onResize();
    void onNext();
    void onPrevious();
    void slide(int step);
    void slideBack();
    void onTouch(const engine::TouchEvent& event);
    void onSwipe(const engine::Touch& touch);
    void onClose();
    void disposeChildren();

    ScreenArt _art{*this, [this] { show(initObj); }};
    engine::Ref<engine::Quad> _backdrop;
    engine::Ref<engine::Sprite> _storyContainer;
    engine::Ref<engine::Image> _storyImage;
    engine::Ref<engine::TextField> _txtStory;
    engine::Ref<core::Button> _nextButton;
    engine::Ref<core::Button> _previousButton;
    engine::Ref<core::Button> _closeButton;
    int _currentPage = 1;
    int _totalPages = 0;
    double _containerPos = 0;
    bool _swiping = false;
    bool _moving = false;
};

} // namespace fendle
