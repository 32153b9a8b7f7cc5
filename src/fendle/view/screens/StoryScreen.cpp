/*
 * Tells the story page by page, with setCurrentPage as the one place where picture, text and
 * buttons change. Showing checks the art first, and a finished load calls show again. On the web a
 * turn sets the page at once, while on mobile slide moves the container out, changes the page and
 * brings it back. onResize works out _containerPos, the place of rest from which swipes are
 * measured and to which slides return. _moving blocks touches and further turns during a slide,
 * and _swiping blocks the buttons during a drag.
 */
#include "fendle/view/screens/StoryScreen.h"

#include <cmath>

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/TextStyle.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/DisplayUtil.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/TouchEvent.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/LoadController.h"
#include "fendle/controller/MobileLoadController.h"
#include "fendle/events/UserEvent.h"
#include "fendle/view/alerts/ServerErrorAlert.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::Value;

/// Behind the page: the board's dark purple, so that the picture stands out.
constexpr engine::Color BACKDROP_TOP = 0x4b3482;
constexpr engine::Color BACKDROP_BOTTOM = 0x241542;

GameApp* gameApp() {
    return dynamic_cast<GameApp*>(&Context::root());
}

double stageWidth() {
    return core::AlignUtil::STAGE_WIDTH;
}

double stageHeight() {
    return core::AlignUtil::STAGE_HEIGHT;
}

void toMap() {
    core::ScreenEvent event;
    event.screenName = std::string(GameApp::MAP_SCREEN);
    Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
}

// Page 2 gives "storyScreen2". createChildren counts the pages by the same prefix, so names and
// count belong together.
std::string pageName(int page) {
    return std::string(StoryScreen::PAGE_PREFIX) + std::to_string(page);
}

} // namespace

void StoryScreen::show(const Value& startParameters) {
    Screen::show(startParameters);
    if (!hasArt()) {
        loadArt();
        return;
    }
    if (GameApp* app = gameApp()) {
        app->hideLoading();
    }
    // Children and listeners are made as a pair, and disposeChildren undoes them as a pair; a
    // showing that finds them in place only goes back to page 1.
    if (!created) {
        createChildren();
        addListeners();
    }
    setCurrentPage(1);
}

// An empty result means that the art is complete. hasArt uses it as the test on mobile, and
// loadArt uses it as the list of what to queue.
std::vector<std::string> StoryScreen::missingPages() const {
    std::vector<std::string> missing;
    for (const std::string& page : Context::setupMap().storyPages()) {
        if (!Context::assetsManager().hasTexture(page)) {
            missing.push_back(page);
        }
    }
    return missing;
}

bool StoryScreen::hasArt() const {
    if (Context::isMobile()) {
        return missingPages().empty();
    }
    return Context::assetsManager().hasAtlases(Context::setupMap().storyAtlases());
}

void StoryScreen::loadArt() {
    if (Context::isMobile()) {
        // The pages come with the app, so a load that left one missing is tried again, without
        // a limit, after the pause that the loading chain keeps between reads of a packaged file.
        const double pause = _art.attempts() > 0 ? MobileLoadController::LOCAL_FILE_RETRY_PAUSE : 0;
        _art.load(
            [this](core::AssetsManager& assets) {
                // The list is made when the load starts, after the pause, and not when it is asked
                // for, so only pages still missing by then are queued.
                for (const std::string& page : missingPages()) {
                    assets.enqueueTexture(Context::setupMap().getStoryPage(page));
                }
            },
            pause);
        return;
    }
    // An atlas that cannot be fetched would keep the curtain closed for good; after a few loads
    // the player is told and goes back to the map.
    if (_art.attempts() >= MAX_LOADING_ATTEMPTS) {
        // The curtain stands above the pop-ups: left up, it would hide the alert.
        if (GameApp* app = gameApp()) {
            app->hideLoading();
        }
        // The count stays at its limit here. Leaving for the map hides the screen, and hide sets
        // it back to 0, so a later showing may load again.
        ServerErrorAlert::open(ServerErrorAlert::SIMPLE_ERROR, ASSETS_ERROR,
                               {this, [] { toMap(); }});
        return;
    }
    _art.load([](core::AssetsManager& assets) {
        assets.enqueueAtlases(Context::setupMap().storyAtlases());
    });
}

void StoryScreen::createChildren() {
    // The number of pages is counted once from the loaded textures, so the art has to be complete
    // before this runs. With four pages, the next button disappears on page 4.
    _totalPages = static_cast<int>(Context::assetsManager().getTextures(PAGE_PREFIX).size());
    // The quad is made in the top colour, and two of its vertices then get the bottom colour,
    // which makes a gradient. Its size of 1 by 1 lasts until onResize stretches it over the stage.
    _backdrop = engine::make<engine::Quad>(1, 1, BACKDROP_TOP);
    _backdrop->setVertexColor(2, BACKDROP_BOTTOM);
    _backdrop->setVertexColor(3, BACKDROP_BOTTOM);
    addChild(_backdrop);
    _storyContainer = engine::make<engine::Sprite>();
    addChild(_storyContainer);
    _txtStory = core::DisplayUtil::createTextFieldFromStyle(
        core::LayoutManager::askStyle(Value(branch() + ".story1.label")));
    _txtStory->setTouchable(false);
    // The text begins inside the container, but onResize moves it out to the screen itself.
    _storyContainer->addChild(_txtStory);
    const core::AssetsManager& assets = Context::assetsManager();
    _nextButton = core::Button::createButton(assets.getTexture("scrollButton"),
                                             {this, [this](const Value&) { onNext(); }});
    addChild(_nextButton);
    _previousButton = core::Button::createButton(assets.getTexture("scrollButton"),
                                                 {this, [this](const Value&) { onPrevious(); }});
    addChild(_previousButton);
    _closeButton = core::Button::createButton(assets.getTexture("exitStoryButton"),
                                              {this, [this](const Value&) { onClose(); }});
    addChild(_closeButton);
    if (Context::isMobile()) {
        onResize();
    }
    created = true;
}

// A change of language sets the same page again, which renews the text and its layout. Swipes and
// stage resizes are followed on mobile only.
void StoryScreen::addListeners() {
    listen(Context::dispatcher(), UserEvent::LOCALE_CHANGE,
           [this] { setCurrentPage(_currentPage); });
    if (Context::isMobile()) {
        listen(Context::dispatcher(), core::ScreenEvent::RESIZE, [this] { onResize(); });
        listen(_storyContainer.get(), engine::TouchEvent::TOUCH,
               [this](const engine::TouchEvent& event) { onTouch(event); });
    }
}

std::string StoryScreen::branch() const {
    return PanelParts::branch("StoryScreen");
}

// Needs the children, and does not check the page number: onNext and onPrevious keep it between 1
// and _totalPages. A page without a texture leaves the picture as it was and changes only the text
// and the buttons.
void StoryScreen::setCurrentPage(int page) {
    _currentPage = page;
    const core::AssetsManager& assets = Context::assetsManager();
    if (assets.hasTexture(pageName(page))) {
        const engine::Texture picture = assets.getTexture(pageName(page));
        if (_storyImage) {
            _storyImage->setTexture(picture);
            // The picture's size decides the container's, and onResize centres the page by it, so
            // it has to follow the new texture.
            _storyImage->readjustSize();
        } else {
            _storyImage = engine::make<engine::Image>(picture);
            // The text may still be in the container at this point, so the picture goes in at
            // index 0, beneath it.
            _storyContainer->addChildAt(_storyImage.get(), 0);
        }
    }
    _txtStory->setText(PanelParts::lang("story_" + std::to_string(page)));
    _nextButton->setVisible(page < _totalPages);
    _previousButton->setVisible(page > 1);
    onResize();
}

void StoryScreen::onResize() {
    const std::string root = branch();
    const engine::Point design = core::LayoutManager::getDefaultLayoutSize(Context::isLandscape());
    _backdrop->setSize(stageWidth(), stageHeight());
    // The text leaves the container before the container is measured, so the page is centred by
    // its picture alone. It is added to the screen further down and therefore stays in place while
    // the picture slides.
    _txtStory->removeFromParent();
    _storyContainer->setPosition(std::trunc((stageWidth() - _storyContainer->width()) / 2),
                                 std::trunc((stageHeight() - _storyContainer->height()) / 2));
    _containerPos = _storyContainer->x();
    // The place of rest may have changed, so a drag under way is dropped; it takes a new touch to
    // start another.
    _swiping = false;
    const std::string label = root + ".story" + std::to_string(_currentPage) + ".label";
    core::LayoutManager::askStyle(Value(label)).applyStyle(*_txtStory);
    _txtStory->setX(
        std::trunc(_containerPos + (_storyContainer->width() - _txtStory->width()) / 2));
    // Keeps the text's distance from the bottom edge as in the design: with a design height of 768
    // and a y of 700, it is 68, which on a stage 800 high gives 732.
    _txtStory->setY(stageHeight() - (design.y - core::LayoutManager::ask(label + ".y").asNumber()));
    addChild(_txtStory);
    core::LayoutManager::apply(_nextButton.get(), Value(root + ".nextButton"));
    _nextButton->setY(std::trunc((stageHeight() - _nextButton->height()) / 2));
    if (Context::isLandscape()) {
        // Keeps the distance from the right edge: a design width of 1024 and an x of 960 leave 64,
        // so on a stage 1136 wide the button goes to 1072. In portrait the x set by apply stays.
        _nextButton->setX(stageWidth() - design.x +
                          core::LayoutManager::ask(root + ".nextButton.x").asNumber());
    }
    core::LayoutManager::apply(_previousButton.get(), Value(root + ".previousButton"));
    _previousButton->setY(std::trunc((stageHeight() - _previousButton->height()) / 2));
    core::LayoutManager::apply(_closeButton.get(), Value(root + ".closeButton"));
    _closeButton->setX(stageWidth() - design.x +
                       core::LayoutManager::ask(root + ".closeButton.x").asNumber());
}

// Does nothing on the last page. On mobile, a tap during a slide or a drag is dropped, not kept
// for later.
void StoryScreen::onNext() {
    if (_currentPage >= _totalPages) {
        return;
    }
    if (!Context::isMobile()) {
        setCurrentPage(_currentPage + 1);
    } else if (!_moving && !_swiping) {
        slide(1);
    }
}

void StoryScreen::onPrevious() {
    if (_currentPage <= 1) {
        return;
    }
    if (!Context::isMobile()) {
        setCurrentPage(_currentPage - 1);
    } else if (!_moving && !_swiping) {
        slide(-1);
    }
}

// Turns one page, forward for 1 and back for -1. With a stage of 1000 and a page of 800, a step
// forward leaves towards -800, comes in at 1800 and rests at 100. The page is away at 0.2 seconds,
// changes at 0.22, starts back at 0.24 and rests at about 0.44.
void StoryScreen::slide(int step) {
    _moving = true;
    engine::Sprite* container = _storyContainer.get();
    const double width = container->width();
    const double away = step > 0 ? -width : stageWidth() + width;
    const double enter = step > 0 ? stageWidth() + width : -width;
    // Ends a slideBack that may still be running, which would otherwise pull the container the
    // other way.
    engine::Tweener::current().stopTweensOf(container);
    engine::Tween::to(container, SLIDE_TIME)
        ->property(&engine::DisplayObject::x, &engine::DisplayObject::setX, away);
    // The container owns the steps, so that they end with it when the screen is taken down.
    engine::Tween::delayedCall(container, PAGE_CHANGE_TIME, [this, container, step, enter] {
        // setCurrentPage puts the container at its place of rest through onResize, so the jump to
        // the entry side has to come after it.
        setCurrentPage(_currentPage + step);
        container->setX(enter);
    });
    engine::Tween::delayedCall(container, RETURN_TIME, [this, container] {
        // _containerPos is read only now, after the page change, so the container comes to rest
        // where the new picture is centred.
        engine::Tween::to(container, SLIDE_TIME)
            ->property(&engine::DisplayObject::x, &engine::DisplayObject::setX, _containerPos)
            .onComplete([this] { _moving = false; });
    });
}

// Returns the page after a drag that turned nothing. It leaves _moving false, so a button may
// start a slide on the way back, and that slide stops this tween.
void StoryScreen::slideBack() {
    engine::Tweener::current().stopTweensOf(_storyContainer.get());
    engine::Tween::to(_storyContainer.get(), SLIDE_TIME)
        ->property(&engine::DisplayObject::x, &engine::DisplayObject::setX, _containerPos);
}

// Follows one drag from Began to Ended. Once a swipe has turned the page, _swiping is false, so
// the rest of that touch is ignored, even when the finger is still down after the slide.
void StoryScreen::onTouch(const engine::TouchEvent& event) {
    if (!_storyImage || _moving) {
        return;
    }
    const engine::Touch* touch = event.getTouch(_storyContainer.get());
    if (!touch) {
        return;
    }
    if (touch->phase == engine::TouchPhase::Began) {
        _swiping = true;
    } else if (touch->phase == engine::TouchPhase::Moved && _swiping) {
        onSwipe(*touch);
    } else if (touch->phase == engine::TouchPhase::Ended && _swiping) {
        _swiping = false;
        slideBack();
    }
}

void StoryScreen::onSwipe(const engine::Touch& touch) {
    // Whole units only: a move of -0.6 becomes 0 and leaves the page where it is.
    const double movement = std::trunc(touch.globalPosition.x - touch.previousGlobalPosition.x);
    if (movement != 0) {
        _storyContainer->setX(_storyContainer->x() + movement);
    }
    const double offset = _storyContainer->x() - _containerPos;
    // From a rest at 100, the page turns once x falls below 0; at exactly 0 the offset is -100 and
    // the drag goes on. If the next button is hidden, as on the last page, the page slides back
    // instead.
    if (offset < -SWIPE_DISTANCE) {
        _swiping = false;
        _nextButton->visible() ? slide(1) : slideBack();
    } else if (offset > SWIPE_DISTANCE) {
        _swiping = false;
        _previousButton->visible() ? slide(-1) : slideBack();
    }
}

void StoryScreen::onClose() {
    toMap();
}

void StoryScreen::hide() {
    Screen::hide();
    _art.reset();
    if (LoadController::LOADING_POLICY != LoadController::LOAD_AND_UNLOAD) {
        return;
    }
    // The children go before the textures that their picture draws. disposeChildren also clears
    // created, so the next showing builds everything again.
    disposeChildren();
    for (const std::string& page : Context::setupMap().storyPages()) {
        Context::assetsManager().removeTexture(page);
    }
}

void StoryScreen::disposeChildren() {
    // Both hide and onDispose come here; the second call finds created false and has nothing left
    // to do.
    if (!created) {
        return;
    }
    unlisten(Context::dispatcher(), UserEvent::LOCALE_CHANGE);
    unlisten(Context::dispatcher(), core::ScreenEvent::RESIZE);
    // The steps of a slide use the children, so they are stopped while the container still exists.
    engine::Tweener::current().stopTweensOf(_storyContainer.get());
    removeChildren(0, -1, true);
    _backdrop = nullptr;
    _storyContainer = nullptr;
    _storyImage = nullptr;
    _txtStory = nullptr;
    _nextButton = nullptr;
    _previousButton = nullptr;
    _closeButton = nullptr;
    _swiping = false;
    // A stopped slide never reaches the step that clears this flag, and left true it would block
    // every turn in the next showing.
    _moving = false;
    created = false;
}

void StoryScreen::onDispose() {
    disposeChildren();
    Screen::onDispose();
}

} // namespace fendle
