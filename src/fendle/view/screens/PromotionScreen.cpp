/*
 * Runs the swipeable row of game banners and decides when it takes the map's place. Documents
 * enter through the static register methods and live in RunSettings, so the order of games
 * outlasts a showing: reordering writes it back for the next build to start from. Showing builds
 * the children once, attaches the listeners and then reorders the row, which needs the banners to
 * exist. Banners, keys and the stored order run in parallel, and the current index is zero or
 * negative, so its negation is the position in those vectors. A touch moves the row directly, then
 * ends in setCurrentIndex, which tweens the row to rest. Hiding removes the listeners and, under
 * the unloading policy, the children too.
 */
#include "fendle/view/screens/PromotionScreen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/service/ScriptCaller.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/DisplayUtil.h"
#include "core/utils/StringUtil.h"
#include "engine/base/Random.h"
#include "engine/host/Host.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/TouchEvent.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/LoadController.h"
#include "fendle/controller/RunSettings.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view BRANCH = "PromotionScreen";
constexpr std::string_view PROMO_LEVELS = "PROMO_LEVELS";
constexpr std::string_view SPOTLIGHT = "spotlightGame";
constexpr std::string_view PENDING_EVENTS = "pendingEvents";
/// The background's bands, top to bottom: their share of the stage's height and the colours of
/// their top and bottom edges.
struct Band {
    double share;
    engine::Color top;
    engine::Color bottom;
};
// The shares add up to 1 and each band begins in the colour the one above ends in, so the three
// quads read as one continuous gradient.
constexpr Band BANDS[] = {
    {0.25, 0x000000, 0x35205e}, {0.5, 0x35205e, 0x35205e}, {0.25, 0x35205e, 0x000000}};
constexpr std::string_view WEB_SCHEMES[] = {"https://", "http://"};
constexpr std::string_view STORE_SCHEMES[] = {"itms-apps://", "itms://", "market://", "amzn://"};

// Layout entries of this screen sit under its branch, so "closeButton" becomes
// "PromotionScreen.closeButton".
std::string path(std::string_view element) {
    return std::string(BRANCH) + "." + std::string(element);
}

double layoutNumber(std::string_view element) {
    return core::LayoutManager::ask(path(element)).asNumber();
}

double stageWidth() {
    return core::AlignUtil::STAGE_WIDTH;
}

double stageHeight() {
    return core::AlignUtil::STAGE_HEIGHT;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           core::StringUtil::stringsAreEqual(text.substr(0, prefix.size()), prefix, false);
}

/// The list as it can be shown: the games in order that have their record.
Value checkedList(const Value& list) {
    const Value& games = list["gamesList"];
    Value order = Value::list();
    Value kept = Value::object();
    for (const Value& key : list["gamesOrder"].items()) {
        // Keys that are not text are tested first, because the lookup in gamesList needs a text
        // key.
        if (!key.isText() || !games[key.asText()].isObject()) {
            continue;
        }
        order.push(key);
        kept.set(key.asText(), games[key.asText()]);
    }
    return Value::object({{"gamesOrder", order}, {"gamesList", kept}});
}

/// The store page of the platform the game runs on.
std::string storeAddress(const Value& game) {
    const std::string& platform = SetupMap::PLATFORM;
    if (platform == "Android") {
        return game["googleUrl"].asText();
    }
    if (platform == "Amazon") {
        return game["awsUrl"].isText() ? game["awsUrl"].asText() : std::string();
    }
    return game["iosUrl"].asText();
}

void changeScreen(std::string_view name, Value initObj) {
    core::ScreenEvent event;
    event.screenName = std::string(name);
    event.initObj = std::move(initObj);
    Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
}

} // namespace

void PromotionScreen::registerPromoData(const Value& list) {
    // A document that is not an object leaves the list registered earlier in place.
    if (list.isObject()) {
        RunSettings::promoData = checkedList(list);
    }
}

void PromotionScreen::registerLivesPromoData(const Value& promotion) {
    if (!promotion.isObject()) {
        return;
    }
    RunSettings::livesPromoData = promotion;
    // The picture is requested as soon as the promotion arrives, without waiting for something to
    // show it. An address that is not a web address keeps the promotion but loads nothing.
    const std::string picture = promotion["img_url"].asText();
    if (isWebAddress(picture)) {
        Context::assetsManager().loadPhoto(picture);
    }
}

bool PromotionScreen::hasPromoData() {
    return RunSettings::hasPromoData();
}

bool PromotionScreen::hasLivesPromoData() {
    return RunSettings::hasLivesPromoData();
}

const Value& PromotionScreen::promotionsData() {
    return RunSettings::promoData;
}

const Value& PromotionScreen::livesPromotionsData() {
    return RunSettings::livesPromoData;
}

bool PromotionScreen::isWebAddress(std::string_view address) {
    return std::any_of(std::begin(WEB_SCHEMES), std::end(WEB_SCHEMES),
                       [address](std::string_view scheme) { return startsWith(address, scheme); });
}

bool PromotionScreen::isOpenableAddress(std::string_view address) {
    return isWebAddress(address) ||
           std::any_of(std::begin(STORE_SCHEMES), std::end(STORE_SCHEMES),
                       [address](std::string_view scheme) { return startsWith(address, scheme); });
}

// The cheap conditions come first: the feature switch, the connection, the platform and the list.
// Then the tuning in the config must exist and the player must have completed enough levels.
// Without the tuning this answers false, while reorder still works without it.
bool PromotionScreen::shouldDisplay() {
    if (!ENABLE_CROSS_PROMOTION || !Context::isOnline() || !Context::isMobile() ||
        !hasPromoData()) {
        return false;
    }
    const Value& rule = Context::config()[PROMO_LEVELS];
    if (!rule.isObject() ||
        Context::userModel().maxCompletedLevel() < rule["showAfterLevel"].asInt()) {
        return false;
    }
    const int sessions = Context::gameModel().gameSessionsCounter();
    const int first = rule["showFirstAfter"].asInt();
    const int every = rule["showAfterGames"].asInt();
    // A spacing of 0 shows the screen after the first qualifying level only.
    const bool counted =
        sessions == first || (sessions > first && every > 0 && (sessions - first) % every == 0);
    // The random number is drawn only when the counter qualifies, so the chance thins out the
    // qualifying sessions and adds none.
    return counted && engine::Random::next() <= rule["showChance"].asNumber();
}

// An empty endpoint switches the statistics off. No callbacks are passed, so the screen does not
// react to the outcome of the call.
void PromotionScreen::postStatistics() {
    const std::string& address = CallsMap::CROSS_PROMO_STATS_ENDPOINT;
    if (address.empty()) {
        return;
    }
    core::ScriptCaller::call(address, nullptr, nullptr,
                             Value::object({{"from", std::string(OWN_GAME_CODE)},
                                            {"to", livesPromotionsData()["game_name"].asText()}}));
}

void PromotionScreen::show(const Value& startParameters) {
    Screen::show(startParameters);
    // Children kept from an earlier showing are reused; hide leaves them in place unless the
    // policy unloads art.
    if (!created) {
        createChildren();
    }
    // The listeners follow the children because the touch listener is attached to the banner row,
    // which createChildren makes. The row does not exist when there was no list.
    addListeners();
    reorder();
    if (auto* app = dynamic_cast<GameApp*>(&Context::root())) {
        app->hideLoading();
    }
}

void PromotionScreen::createChildren() {
    // The background is added first so that it lies behind everything added later.
    makeBackground();
    _closeButton =
        PanelParts::closeButton(*this, path("closeButton"), {this, [this] { onClose(); }});
    if (hasPromoData()) {
        makeTitle();
        makeBanners();
    }
    _currentIndex = 0;
    // The bands are still 1 by 1 and the row has no position or origin until this call, so it must
    // come after all the children are made.
    onResize();
    created = true;
}

void PromotionScreen::makeBackground() {
    for (const Band& band : BANDS) {
        // The quad starts in the top colour throughout; vertices 2 and 3, its bottom corners, then
        // take the bottom colour. Its real size comes from onResize.
        auto quad = engine::make<engine::Quad>(1, 1, band.top);
        quad->setVertexColor(2, band.bottom);
        quad->setVertexColor(3, band.bottom);
        addChild(quad);
        _bands.push_back(quad);
    }
}

// Either the heart with its two texts or the single title picture is made, never both. The members
// of the other variant stay null, and onResize tests for that.
void PromotionScreen::makeTitle() {
    if (initObj[SPOTLIGHT].isText()) {
        _heart = PanelParts::image(*this, "promoHeart", path("heart"));
        _txtTitle =
            PanelParts::text(*this, path("txtTitle"), PanelParts::lang("panel_crosspromo_title"));
        _txtSubtitle = PanelParts::text(*this, path("txtSubtitle"),
                                        PanelParts::lang("panel_crosspromo_subtitle"));
        return;
    }
    _title = PanelParts::image(*this, "moreGames", path("title"));
}

void PromotionScreen::makeBanners() {
    _bannersGroup =
        engine::make<core::Group>(core::Group::HORIZONTAL_LAYOUT, layoutNumber("bannersGroup.gap"));
    // The picture's width together with the gap is also the step that positionOf and onResize use,
    // so the row's layout and its resting positions rest on the same two layout numbers.
    _bannersGroup->setStandardWidth(layoutNumber("picture.width"));
    const Value& list = promotionsData();
    for (const Value& key : list["gamesOrder"].items()) {
        auto banner = createBanner(list["gamesList"][key.asText()]);
        // The first banner starts in the centre at full size and the rest at the side scale,
        // matching the index 0 that createChildren sets.
        banner->setScale(_banners.empty() ? 1 : SIDE_SCALE);
        _bannersGroup->addChild(banner.get());
        _banners.push_back(banner);
        _keys.push_back(key.asText());
    }
    addChild(_bannersGroup);
}

// The banner's origin is the horizontal middle of its picture, so scaling it keeps it centred on
// its place in the row. With a picture 400 high, the picture runs from y -360 to 40, the name ends
// at -370 and the spinner turns around -160.
engine::Ref<engine::Sprite> PromotionScreen::createBanner(const Value& game) {
    auto banner = engine::make<engine::Sprite>();
    const double width = layoutNumber("picture.width");
    const double height = layoutNumber("picture.height");
    // An empty texture gives the picture its place and size before the photo arrives, so the name
    // and the spinner can be placed from it at once.
    auto picture = engine::make<engine::Image>(engine::Texture());
    picture->setSize(width, height);
    picture->setPosition(-std::trunc(width / 2), PICTURE_DROP - height);
    banner->addChild(picture);
    auto name = core::DisplayUtil::createTextFieldFromStyle(
        core::LayoutManager::askStyle(Value(path("txtGame"))));
    name->setText(game["gameName"].asText());
    name->setTouchable(false);
    name->setPosition(-std::trunc(name->width() / 2), picture->y() - NAME_GAP - name->height());
    banner->addChild(name);
    auto spinner = engine::make<engine::Image>(Context::assetsManager().getTexture("spinner"));
    core::AlignUtil::pivotCenter(spinner.get(), false);
    spinner->setPosition(0, picture->y() + std::trunc(height / 2));
    spinner->setTouchable(false);
    banner->addChild(spinner);
    engine::Tween::to(spinner.get(), SPIN_TIME)
        ->propertyBy(&engine::DisplayObject::rotation, &engine::DisplayObject::setRotation,
                     2 * std::numbers::pi)
        .repeat(engine::Animation::FOREVER);
    const std::string address = game["picMed"].asText();
    if (isWebAddress(address)) {
        // The address is noted so that disposeChildren can release the texture loaded under it.
        _pictures.push_back(address);
        engine::Image* spinning = spinner.get();
        Context::assetsManager().loadPhoto(address, picture.get(),
                                           {spinning, [spinning](const engine::Texture&) {
                                                // The spin repeats forever, so it has to be stopped
                                                // explicitly; hiding the spinner alone would leave
                                                // its tween running.
                                                engine::Tweener::current().stopTweensOf(spinning);
                                                spinning->setVisible(false);
                                            }});
    }
    return banner;
}

void PromotionScreen::addListeners() {
    listen(Context::dispatcher(), core::ScreenEvent::RESIZE, [this] { onResize(); });
    if (_bannersGroup) {
        listen(_bannersGroup.get(), engine::TouchEvent::TOUCH,
               [this](const engine::TouchEvent& event) { onTouch(event); });
    }
}

// Called at every showing, also when the children are reused. A spotlighted game takes precedence
// over the rotation. Otherwise the order stays as it is only when the session counter equals
// showFirstAfter, so that the first showing starts with the list's own first game.
void PromotionScreen::reorder() {
    if (_banners.empty()) {
        return;
    }
    if (initObj[SPOTLIGHT].isText()) {
        spotlight(initObj[SPOTLIGHT].asText());
        return;
    }
    const Value& rule = Context::config()[PROMO_LEVELS];
    // Without the tuning every showing starts one game further on.
    if (!rule.isObject() ||
        Context::gameModel().gameSessionsCounter() != rule["showFirstAfter"].asInt()) {
        rotate();
    }
}

// Brings one game to the front and keeps the others in their order: a, b, c with c in the
// spotlight becomes c, a, b. A key that is unknown or already first changes nothing.
void PromotionScreen::spotlight(const std::string& key) {
    const auto found = std::find(_keys.begin(), _keys.end(), key);
    if (found == _keys.end() || found == _keys.begin()) {
        return;
    }
    const auto index = found - _keys.begin();
    // This reference keeps the banner alive while it is taken out of the vector and put back, and
    // the index is computed before the erase makes the iterator invalid.
    engine::Ref<engine::Sprite> banner = _banners[static_cast<std::size_t>(index)];
    _banners.front()->setScale(SIDE_SCALE);
    _keys.erase(found);
    _keys.insert(_keys.begin(), key);
    _banners.erase(_banners.begin() + index);
    _banners.insert(_banners.begin(), banner);
    banner->setScale(1);
    _bannersGroup->addChildAt(banner.get(), 0);
    Value order = Value::list();
    for (const std::string& each : _keys) {
        order.push(each);
    }
    // The new order is stored in the run's list, so that a rebuilt screen and the next rotation go
    // on from it.
    RunSettings::promoData.set("gamesOrder", order);
}

// Moves the first game to the end: a, b, c becomes b, c, a, and the next showing turns that into
// c, a, b. With fewer than two banners there is nothing to turn.
void PromotionScreen::rotate() {
    if (_banners.size() < 2) {
        return;
    }
    engine::Ref<engine::Sprite> first = _banners.front();
    _banners.erase(_banners.begin());
    _banners.push_back(first);
    std::rotate(_keys.begin(), _keys.begin() + 1, _keys.end());
    first->setScale(SIDE_SCALE);
    // The banner is already a child of the group; adding it again moves it to the end, in step
    // with the two vectors.
    _bannersGroup->addChild(first.get());
    _banners.front()->setScale(1);
    Value order = Value::list();
    for (const std::string& each : _keys) {
        order.push(each);
    }
    RunSettings::promoData.set("gamesOrder", order);
}

void PromotionScreen::onResize() {
    double top = 0;
    for (std::size_t band = 0; band < _bands.size(); ++band) {
        // Each band starts where the rounded height of the one above ended, so rounding opens no
        // seam. A stage 1000 high gives bands at 0, 250 and 750.
        const double height = std::round(stageHeight() * BANDS[band].share);
        _bands[band]->setSize(stageWidth(), height);
        _bands[band]->setPosition(0, top);
        top += height;
    }
    core::LayoutManager::position(_closeButton.get(), Value(path("closeButton")));
    // Keeps the button's distance from the right edge instead of its x. If the default layout is
    // 800 wide and x is 740, that distance is 60, and on a stage 1000 wide the button stands at
    // 940.
    _closeButton->setX(stageWidth() - (core::LayoutManager::getDefaultLayoutSize().x -
                                       layoutNumber("closeButton.x")));
    for (engine::DisplayObject* centred :
         {static_cast<engine::DisplayObject*>(_title.get()),
          static_cast<engine::DisplayObject*>(_txtTitle.get()),
          static_cast<engine::DisplayObject*>(_txtSubtitle.get())}) {
        if (centred) {
            centred->setX(std::trunc((stageWidth() - centred->width()) / 2));
        }
    }
    if (_heart) {
        core::LayoutManager::position(_heart.get(), Value(path("heart")));
        if (!Context::isLandscape()) {
            _heart->setX(std::trunc((stageWidth() - _heart->width()) / 2));
            // The subtitle is made together with the heart, so it exists whenever the heart does.
            _heart->setY(_txtSubtitle->y() + _txtSubtitle->height() + HEART_GAP);
        }
    }
    if (_bannersGroup) {
        const double step = layoutNumber("picture.width") + layoutNumber("bannersGroup.gap");
        // With a stage 1000 wide, a step of 320 and index -2, the row stands at 500 - 640 = -140.
        // The origin is then -140 + 640 = 500, the row's x for index 0.
        const double rowX = std::trunc(stageWidth() / 2 + _currentIndex * step);
        // A slide under way still aims at a position computed for the old stage size, so it is
        // stopped before the row is placed.
        engine::Tweener::current().stopTweensOf(_bannersGroup.get());
        _bannersGroup->setPosition(rowX, std::trunc(stageHeight() / 2) + ROW_DROP);
        _rowOrigin = rowX - _currentIndex * step;
    }
}

// Indices run from 0 down to minus the number of banners plus one. Each step down moves the row
// one banner to the left, which brings the next banner to the centre. The result depends on the
// origin set by the last onResize.
double PromotionScreen::positionOf(int index) const {
    const double step = layoutNumber("picture.width") + layoutNumber("bannersGroup.gap");
    return index * step + _rowOrigin;
}

void PromotionScreen::onTouch(const engine::TouchEvent& event) {
    const engine::Touch* touch = event.getTouch(_bannersGroup.get());
    if (!touch) {
        return;
    }
    switch (touch->phase) {
    case engine::TouchPhase::Began: {
        _swiping = true;
        _touchStart = touch->globalPosition;
        const std::size_t centre = static_cast<std::size_t>(-_currentIndex);
        // Whether the centred banner was hit is settled at the start of the touch, before any
        // movement can shift the row. onRelease reads it to recognise a tap.
        _touchOnCentre = centre < _banners.size() && touch->concerns(_banners[centre].get());
        break;
    }
    case engine::TouchPhase::Moved:
        // Once a swipe has turned to another banner, the flag is down and the rest of the gesture
        // is ignored, its release included. One gesture therefore moves one banner at most and
        // cannot also count as a tap.
        if (_swiping) {
            onSwipe(*touch);
        }
        break;
    case engine::TouchPhase::Ended:
        if (_swiping) {
            onRelease(*touch);
        }
        break;
    default:
        break;
    }
}

void PromotionScreen::onSwipe(const engine::Touch& touch) {
    const engine::Point from = touch.globalPosition - _touchStart;
    // Small movements leave the row still, so a slightly unsteady finger can still tap. The
    // distance is measured from the start of the touch and in both directions.
    if (std::hypot(from.x, from.y) < SWIPE_THRESHOLD) {
        return;
    }
    const double movement = std::trunc(touch.globalPosition.x - touch.previousGlobalPosition.x);
    // The row follows the finger by the last movement alone, so what was travelled below the
    // threshold is not caught up in a jump.
    _bannersGroup->setX(_bannersGroup->x() + movement);
    const int games = static_cast<int>(_banners.size());
    if (_bannersGroup->x() < positionOf(_currentIndex) - SWIPE_OFFSET) {
        _swiping = false;
        // At either end the index stays as it is and the call just slides the row back. With three
        // games the lowest index is -2: from -1 the row moves on to -2, from -2 it returns.
        setCurrentIndex(_currentIndex > -games + 1 ? _currentIndex - 1 : _currentIndex);
    } else if (_bannersGroup->x() > positionOf(_currentIndex) + SWIPE_OFFSET) {
        _swiping = false;
        setCurrentIndex(_currentIndex < 0 ? _currentIndex + 1 : _currentIndex);
    }
}

void PromotionScreen::onRelease(const engine::Touch& touch) {
    _swiping = false;
    // Passing the unchanged index resizes nothing and only slides the row back to rest after a
    // drag that was too short to turn.
    setCurrentIndex(_currentIndex);
    const engine::Point from = touch.globalPosition - _touchStart;
    if (std::hypot(from.x, from.y) >= SWIPE_THRESHOLD || !_touchOnCentre) {
        return;
    }
    const std::size_t centre = static_cast<std::size_t>(-_currentIndex);
    const std::string& key = _keys[centre];
    openStorePage(promotionsData()["gamesList"][key]);
    // Only a tap on the spotlighted game is reported, since the statistics name the game of the
    // lives promotion. Taps on its neighbours open their pages without a report.
    if (initObj[SPOTLIGHT].isText() && initObj[SPOTLIGHT].asText() == key) {
        postStatistics();
    }
}

void PromotionScreen::openStorePage(const Value& game) const {
    const std::string address = storeAddress(game);
    if (isOpenableAddress(address)) {
        engine::Host::current().device().openAddress(address);
    }
}

// The index must lie between 0 and minus the number of banners plus one, because its negation is
// used directly as a position in the vector. An unchanged index skips the scaling.
void PromotionScreen::setCurrentIndex(int index) {
    if (index != _currentIndex) {
        const auto grow = [](engine::Sprite& banner, double scale) {
            // Stopping the earlier tween lets a banner that is still growing or shrinking turn
            // around from its present scale, without two tweens setting it at once.
            engine::Tweener::current().stopTweensOf(&banner);
            engine::Tween::to(&banner, STEP_TIME)
                ->property(&engine::DisplayObject::scaleX, &engine::DisplayObject::setScaleX, scale)
                .property(&engine::DisplayObject::scaleY, &engine::DisplayObject::setScaleY, scale);
        };
        grow(*_banners[static_cast<std::size_t>(-_currentIndex)], SIDE_SCALE);
        grow(*_banners[static_cast<std::size_t>(-index)], 1);
        _currentIndex = index;
    }
    moveRow();
}

void PromotionScreen::moveRow() {
    engine::Tweener::current().stopTweensOf(_bannersGroup.get());
    engine::Tween::to(_bannersGroup.get(), STEP_TIME)
        ->property(&engine::DisplayObject::x, &engine::DisplayObject::setX,
                   positionOf(_currentIndex));
}

// The events a finished level left are passed on to the map; without them the map gets an empty
// value and not an object with an undefined entry.
void PromotionScreen::onClose() {
    const Value& pending = initObj[PENDING_EVENTS];
    changeScreen(
        GameApp::MAP_SCREEN,
        pending.isUndefined() ? Value() : Value::object({{std::string(PENDING_EVENTS), pending}}));
}

void PromotionScreen::hide() {
    Screen::hide();
    // Each showing adds its listeners again, so they are removed here even when the children stay.
    unlisten(Context::dispatcher(), core::ScreenEvent::RESIZE);
    if (_bannersGroup) {
        unlisten(_bannersGroup.get(), engine::TouchEvent::TOUCH);
    }
    if (LoadController::LOADING_POLICY == LoadController::LOAD_AND_UNLOAD) {
        disposeChildren();
    }
}

// Also runs from onDispose, possibly after hide has already emptied the screen, so it has to work
// with nothing left. The tweens of the row and its banners are stopped first, while the references
// to them still exist.
void PromotionScreen::disposeChildren() {
    if (_bannersGroup) {
        engine::Tweener::current().stopTweensOf(_bannersGroup.get());
        for (const engine::Ref<engine::Sprite>& banner : _banners) {
            engine::Tweener::current().stopTweensOf(banner.get());
        }
    }
    removeChildren(0, -1, true);
    _bands.clear();
    _closeButton = nullptr;
    _title = nullptr;
    _heart = nullptr;
    _txtTitle = nullptr;
    _txtSubtitle = nullptr;
    _bannersGroup = nullptr;
    _banners.clear();
    _keys.clear();
    for (const std::string& picture : _pictures) {
        // The photos are released after the images that show them have been disposed.
        Context::assetsManager().removeTexture(picture);
    }
    _pictures.clear();
    _swiping = false;
    // Makes the next show build the children again.
    created = false;
}

void PromotionScreen::onDispose() {
    disposeChildren();
    Screen::onDispose();
}

} // namespace fendle
