/*
 * Shows one tutorial step over the game: a dimming veil with holes, a text box, and, as the step
 * asks, a moving hand, an arrow and a skip button. `makeBubbles` first turns the step's holes into
 * stage rectangles inside `initObj`, and the later builders cut, place and aim by them. A rigged
 * hand also plays through the step's board cells by raising select events, and gives way while the
 * player draws an outline. If the player stays idle, a timer can replace the overlay with the
 * how-to-play clip and bring it back afterwards. Closing is only requested, through
 * `CLOSE_TUTORIAL`.
 */
#include "fendle/view/panels/TutorialPanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "core/managers/AnimationsManager.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/ScreensManager.h"
#include "core/ui/Button.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/DisplayUtil.h"
#include "engine/base/Bitmap.h"
#include "engine/scene/MovieClip.h"
#include "engine/scene/RigView.h"
#include "engine/scene/Stage.h"
#include "engine/scene/TextField.h"
#include "engine/scene/TouchEvent.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/events/BoardEvent.h"
#include "fendle/events/SelectionEvent.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/game/Game.h"
#include "fendle/view/panels/HowToPlayAnim.h"
#include "fendle/view/screens/GameScreen.h"

namespace fendle {
namespace {

using engine::Point;
using engine::Rectangle;
using engine::Value;

constexpr std::string_view BRANCH = "TutorialPanel";
constexpr std::string_view BACK = "panels/goalAlertBack";
constexpr std::string_view CLOSE_HINT = "panels/closeTutorial";
constexpr std::string_view ARROW = "panels/tutorialArrow";
constexpr std::string_view SKIP_BUTTON = "panels/skipTutorialButton";
constexpr std::string_view SKIP_LABEL = "button_skipTutorial";
constexpr double DEGREE = std::numbers::pi / 180;
/// The hand is drawn for cells of 70 units; the mobile board's cells are of 90.
constexpr double MOBILE_HAND_SCALE = 90.0 / 70.0;

Rectangle rectangleOf(const Value& bubble) {
    return {bubble["x"].asNumber(), bubble["y"].asNumber(), bubble["width"].asNumber(),
            bubble["height"].asNumber()};
}

bool isSimpleClick(const Value& step) {
    return step["type"].asText() == TutorialsModel::SIMPLE_CLICK_TUTORIAL;
}

/// How much of the pixel whose centre is at (px, py) a hole covers, from 0 to 1, with one
/// pixel of soft edge.
double coverage(const Value& bubble, double px, double py) {
    const Rectangle box = rectangleOf(bubble);
    const double halfW = box.width / 2;
    const double halfH = box.height / 2;
    // Distances are taken from the hole's centre without sign, so one quarter of the shape stands
    // for all four.
    const double dx = std::abs(px - (box.x + halfW));
    const double dy = std::abs(py - (box.y + halfH));
    double distance = 0;
    const std::string type = bubble["type"].asText();
    if (type == TutorialsModel::TUTORIAL_BUBBLE_ELLIPSE) {
        if (halfW <= 0 || halfH <= 0) {
            return 0;
        }
        // `k` is 1 on the ellipse's edge, below 1 inside and above 1 outside. Multiplied by the
        // shorter half axis it gives a distance in pixels that is approximate away from the edge,
        // which is enough for an edge one pixel wide.
        const double k = std::hypot(dx / halfW, dy / halfH);
        distance = (k - 1) * std::min(halfW, halfH);
    } else {
        double radius = 0;
        if (type == TutorialsModel::TUTORIAL_BUBBLE_ROUND_RECT) {
            radius = bubble.has("rectRadius") ? bubble["rectRadius"].asNumber()
                                              : TutorialPanel::DEFAULT_RECT_RADIUS;
            // A radius above half the shorter side would push the corner centres past the middle
            // of the box. A plain rectangle keeps the radius of 0.
            radius = std::clamp(radius, 0.0, std::min(halfW, halfH));
        }
        const double qx = dx - (halfW - radius);
        const double qy = dy - (halfH - radius);
        // Signed distance to a rounded box, negative inside. With a half width of 50 and a radius
        // of 10, a point on the middle of the right edge has `qx` 10 and `qy` negative, so 10 + 0
        // - 10 gives 0.
        distance = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) +
                   std::min(std::max(qx, qy), 0.0) - radius;
    }
    // A pixel centred on the edge is half covered; from half a pixel inside it is covered wholly,
    // and from half a pixel outside not at all.
    return std::clamp(0.5 - distance, 0.0, 1.0);
}

} // namespace

// The veil ---------------------------------------------------------------------------------------

TutorialScreen::TutorialScreen(engine::Texture texture) : Image(std::move(texture)) {}

// The point and the holes are both in stage units. Only an ellipse is tested by its true shape;
// the cut-off corners of a rounded rectangle count as inside. With no list set, the veil has no
// way through.
bool TutorialScreen::isInBubble(Point point) const {
    if (!bubbles.isList()) {
        return false;
    }
    for (const Value& bubble : bubbles.items()) {
        const Rectangle box = rectangleOf(bubble);
        if (!box.contains(point)) {
            continue;
        }
        if (bubble["type"].asText() != TutorialsModel::TUTORIAL_BUBBLE_ELLIPSE) {
            return true;
        }
        const double rx = box.width / 2;
        const double ry = box.height / 2;
        const double dx = point.x - (box.x + rx);
        const double dy = point.y - (box.y + ry);
        if (rx > 0 && ry > 0 && (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1) {
            return true;
        }
    }
    return false;
}

// Giving no hit inside a hole lets the touch reach what lies under the veil. The local point is
// turned into a stage point first, as the holes are kept in stage units.
engine::DisplayObject* TutorialScreen::hitTest(Point local) {
    engine::DisplayObject* hit = Image::hitTest(local);
    if (hit && isInBubble(localToGlobal(local))) {
        return nullptr;
    }
    return hit;
}

// Building ---------------------------------------------------------------------------------------

bool TutorialPanel::isInBubble(Point point) const {
    return _screen && _screen->isInBubble(point);
}

// `makeHand` creates a rig or a clip, never both; null means the step has no hand.
engine::DisplayObject* TutorialPanel::hand() const {
    if (_rig) {
        return _rig.get();
    }
    return _clip.get();
}

void TutorialPanel::createChildren() {
    // Only the director opens the overlay, always with a step; anything else has nothing to show.
    if (!initObj["text"].isText()) {
        Panel::createChildren();
        close();
        return;
    }
    initObj.set("icon", Value(std::string(MASCOT)));
    // The holes must be resolved first, because the veil, the text box, the hand and the arrow all
    // use them. The rest of the order is also the order of drawing, with the veil at the bottom.
    makeBubbles();
    makeDimming();
    makeTextBox();
    makeHand();
    makeArrow();
    makeSkipButton();
    // Only a rigged hand waits for `HAND_DELAY` and reacts to the player's outline; a clip is
    // visible and playing from the start.
    if (_rig) {
        _listensToOutline = true;
        listen(Context::dispatcher(), SelectionEvent::DRAW_OUTLINE,
               [this](const SelectionEvent& event) { onDrawOutline(event); });
        _delayedShow = engine::Clock::current().after(HAND_DELAY, {this, [this] { showHand(); }});
    }
    const std::string id = initObj["id"].asText();
    // These two steps start the idle timer as soon as they open. For other steps with a rig it
    // starts when an outline is dropped, in `onDrawOutline`.
    if (id == "level1_1_match" || id == "level1_2_match") {
        armHowToPlay();
    }
    Panel::createChildren();
}

void TutorialPanel::makeBubbles() {
    // A step may let touches through holes of its own and light none.
    if (!initObj["bubbles"].isList() && !initObj["touchBubbles"].isList()) {
        return;
    }
    TutorialsModel& director = Context::tutorialsModel();
    const std::string shape = initObj["bubblesType"].asText();
    // Replaces the list in the start object with its processed form. Both names hold a list
    // afterwards, even when the step gave only one, so later code also checks the size.
    auto resolve = [&](std::string_view name) {
        Value resolved = Value::list();
        for (const Value& bubble : initObj[name].items()) {
            resolved.push(director.processBubble(bubble, shape));
        }
        initObj.set(name, resolved);
    };
    resolve("bubbles");
    resolve("touchBubbles");
    if (initObj["boardBubble"].asBool()) {
        // The board may have moved since it was laid out; its cells are taken where it stands.
        if (auto* screen = dynamic_cast<GameScreen*>(
                Context::screensManager().getScreen(GameApp::GAME_SCREEN).get())) {
            if (Game* game = screen->game()) {
                game->tellBoardPlace();
            }
        }
        // Kept before the holes become stage rectangles: the demonstration needs the board's own
        // columns and rows, which the next step replaces.
        _demoCells = initObj["bubbles"].clone();
        auto toStage = [&](std::string_view name) {
            Value inStage = Value::list();
            for (const Value& bubble : initObj[name].items()) {
                inStage.push(director.transformBoardBubble(bubble));
            }
            initObj.set(name, inStage);
        };
        toStage("bubbles");
        toStage("touchBubbles");
    } else if (Context::isMobile()) {
        director.offsetBubble(initObj);
    }
}

void TutorialPanel::makeDimming() {
    const engine::Stage& stage = Context::stage();
    // Rounded up so that the bitmap covers a fractional stage, and never below one pixel.
    const int width = std::max(1, static_cast<int>(std::ceil(stage.stageWidth())));
    const int height = std::max(1, static_cast<int>(std::ceil(stage.stageHeight())));
    // An invisible bubble makes the veil fully transparent, but it is still added and still
    // answers touches.
    const double alpha =
        initObj["invisibleBubble"].asBool()
            ? 0
            : std::clamp(
                  core::LayoutManager::ask(std::string(BRANCH) + ".overlay.alpha").asNumber(), 0.0,
                  1.0);
    engine::Bitmap veil(width, height);
    // The veil's alpha as a byte: an alpha of 0.6 gives 153.
    const double level = std::round(alpha * 255);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            veil.at(x, y)[3] = static_cast<std::uint8_t>(level);
        }
    }
    // The holes are cut once, here; the veil is not drawn again while the step shows.
    const Value& holes = initObj["bubbles"];
    if (level > 0 && holes.isList()) {
        for (const Value& hole : holes.items()) {
            // Only the pixels around the hole are visited, with one pixel more on each side for
            // the soft edge, and kept within the bitmap.
            const Rectangle box = rectangleOf(hole);
            const int left = std::max(0, static_cast<int>(std::floor(box.x)) - 1);
            const int top = std::max(0, static_cast<int>(std::floor(box.y)) - 1);
            const int right = std::min(width, static_cast<int>(std::ceil(box.x + box.width)) + 1);
            const int bottom =
                std::min(height, static_cast<int>(std::ceil(box.y + box.height)) + 1);
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    std::uint8_t& pixel = veil.at(x, y)[3];
                    // Taken at the pixel's centre. At level 153, a pixel half covered by the hole
                    // keeps 76.5, stored as 77.
                    const double kept = level * (1 - coverage(hole, x + 0.5, y + 0.5));
                    // The lower value wins, so where two holes overlap, the soft edge of the
                    // second cannot darken what the first has cleared.
                    pixel = std::min(pixel, static_cast<std::uint8_t>(std::lround(kept)));
                }
            }
        }
    }
    _screen = engine::make<TutorialScreen>(engine::Texture::fromBitmap(std::move(veil)));
    // Brings the rounded-up bitmap back to the exact size of the stage.
    _screen->setWidth(stage.stageWidth());
    _screen->setHeight(stage.stageHeight());
    // A simple click step gets no way through the veil: its touches are meant to close the step,
    // not to reach the board.
    if (!isSimpleClick(initObj) && initObj["touchBubbles"].isList()) {
        _screen->bubbles = initObj["touchBubbles"];
    }
    core::DisplayUtil::addTouchAction(
        _screen.get(),
        core::TouchActions{
            .onRelease =
                [] { Context::dispatcher()->dispatch(BoardEvent::BLOCKER_TOUCH, BoardEvent{}); }},
        false);
    addChild(_screen);
}

void TutorialPanel::makeTextBox() {
    const std::string branch = PanelParts::branch(BRANCH);
    const Value& given = initObj["panel"];
    // Cloned because the defaults are written into the box below, and the step's own data must
    // stay as it is.
    Value box = given.isNull() || given.isUndefined()
                    ? Value::object()
                    : Context::tutorialsModel().processPanel(given).clone();
    if (!box.isObject()) {
        box = Value::object();
    }
    const Value support = core::LayoutManager::ask(branch + ".support");
    // The layout fills in each member that the step leaves out or gives as 0. A step with only a
    // width keeps it and takes its height from the layout.
    for (const auto& [key, value] : support.members()) {
        if (!box.has(key) || box[key].asNumber() == 0) {
            box.set(key, value);
        }
    }
    _box = engine::make<engine::Sprite>();
    auto back = engine::make<engine::Image>(Context::assetsManager().getTexture(BACK));
    back->setWidth(box["width"].asNumber());
    back->setHeight(box["height"].asNumber());
    _box->addChild(back);

    const std::string key = initObj["text"].asText();
    const std::string mobileKey = key + "_mobile";
    // The mobile wording is used only where the language has one; otherwise the common text stands
    // in.
    const std::string shown = Context::isMobile() && Context::langManager().hasText(mobileKey)
                                  ? PanelParts::lang(mobileKey)
                                  : PanelParts::lang(key);
    const core::TextStyle style = core::LayoutManager::askStyle(Value(branch + ".txtTutorial"));
    auto text = core::DisplayUtil::createTextFieldFromStyle(style);
    const Value textPlace = core::LayoutManager::ask(branch + ".txtTutorial");
    const double padLeft = textPlace["x"].asNumber();
    const double padTop = textPlace["y"].asNumber();
    const double padRight = textPlace["paddingRight"].asNumber();
    // The text keeps inside the back, whatever its size, and the back grows to hold it.
    text->setAutoScale(false);
    text->setWordWrap(true);
    text->setWidth(std::max(1.0, back->width() - padLeft - padRight));
    // The width is fixed before the text is set, so the field wraps at that width and grows in
    // height alone.
    text->setAutoSize(engine::AutoSize::VERTICAL);
    text->setText(shown);
    text->setX(padLeft);
    // A text of 120 with a top padding of 15 needs 150: a box of 130 grows to 150 and the text
    // stands at 15, while a box of 200 stays and the text is centred at 40.
    back->setHeight(std::max(text->height() + 2 * padTop, box["height"].asNumber()));
    text->setY((back->height() - text->height()) / 2);
    _box->addChild(text);

    auto mascot = engine::make<engine::Image>(Context::assetsManager().getTexture(MASCOT));
    if (const auto place = core::LayoutManager::askRectangle(Value(branch + ".character"))) {
        core::AlignUtil::fit(*place, mascot.get());
    }
    mascot->setTouchable(false);
    _box->addChild(mascot);

    if (isSimpleClick(initObj)) {
        // Listens on the whole panel, so a touch that begins on the veil closes the step just as
        // one on the box does.
        listen(this, engine::TouchEvent::TOUCH, [this](const engine::TouchEvent& event) {
            if (event.getTouch(this, engine::TouchPhase::Began)) {
                raiseClose();
            }
        });
        std::vector<engine::Texture> frames = Context::assetsManager().getTextures(CLOSE_HINT);
        if (!Context::isMobile() && !frames.empty()) {
            _closeHint = engine::make<engine::MovieClip>(std::move(frames), DEFAULT_CLOSE_ICON_FPS);
            _closeHint->setLoop(true);
            const Point offset =
                core::LayoutManager::askPoint(Value(branch + ".closeTutorial.offset"))
                    .value_or(Point{});
            _closeHint->setPivotX(_closeHint->width() / 2);
            // Uses the back's final height, so it has to come after the text has been measured.
            _closeHint->setPosition(back->width() / 2 + offset.x, back->height() + offset.y);
            _closeHint->setTouchable(false);
            // Put at index 0, the hint lies behind the back and shows only where it reaches beyond
            // it.
            _box->addChildAt(_closeHint.get(), 0);
            _closeHint->play();
        }
    }
    addChild(_box);
    // Placed only when all the parts are in, because the box's full size decides where it fits.
    placeTextBox(box);
}

// Tries three places in turn: the one given, around the holes, the middle of the stage. The first
// needs both coordinates, so an x of 0 with a y of 50 falls through to the next. In the middle, a
// box of 300 on a stage of 800 stands at 250 plus the offset.
void TutorialPanel::placeTextBox(Value& box) {
    const engine::Stage& stage = Context::stage();
    // A place that the box does not give counts as none, as a place of 0 does.
    const double x = box["x"].isNumber() ? box["x"].asNumber() : 0;
    const double y = box["y"].isNumber() ? box["y"].asNumber() : 0;
    const Point offsets =
        core::DisplayUtil::toPoint(box["offsets"]).value_or(DEFAULT_PANEL_OFFSETS);
    if (x != 0 && y != 0) {
        _box->setPosition(x, y);
    } else if (initObj["bubbles"].isList() && initObj["bubbles"].size() > 0) {
        core::AlignUtil::placeAround(bubblesBounds(), _box.get(), offsets);
    } else {
        _box->setPosition((stage.stageWidth() - _box->width()) / 2 + offsets.x,
                          (stage.stageHeight() - _box->height()) / 2 + offsets.y);
    }
}

Rectangle TutorialPanel::bubblesBounds() const {
    return Context::tutorialsModel().getBubblesBoundingBox(initObj["bubbles"]);
}

// Looks for a rig named after the texture with "Anim" added, and falls back to a clip of the
// texture's frames. With neither, the step simply has no hand.
void TutorialPanel::makeHand() {
    const Value& animation = initObj["animation"];
    if (!animation.isObject()) {
        return;
    }
    const std::string texture = animation["texture"].asText();
    core::AnimationsManager& animations = Context::animationsManager();
    engine::DisplayObject* hand = nullptr;
    const std::string rigName = texture + "Anim";
    if (!texture.empty() && animations.hasArmature(rigName)) {
        _rig = animations.createArmature(rigName, Context::isMobile() ? "game" : "common");
    }
    if (_rig) {
        // Hidden until `showHand` starts it; the loop event then repeats the demonstration in step
        // with the hand's movement.
        _rig->setVisible(false);
        listen(_rig.get(), engine::RigView::LOOP, [this] { demonstrate(); });
        hand = _rig.get();
    } else {
        std::vector<engine::Texture> frames = Context::assetsManager().getTextures(texture);
        if (texture.empty() || frames.empty()) {
            return;
        }
        const double fps =
            animation["fps"].asNumber() > 0 ? animation["fps"].asNumber() : DEFAULT_ANIMATIONS_FPS;
        _clip = engine::make<engine::MovieClip>(std::move(frames), fps);
        _clip->setLoop(true);
        // The clip turns and stands about its middle, so the pivot is set before the rotation and
        // the place.
        _clip->setPivotX(_clip->width() / 2);
        _clip->setPivotY(_clip->height() / 2);
        _clip->gotoAndPlay(0);
        hand = _clip.get();
    }
    // The step gives degrees and the display object takes radians: 90 becomes about 1.571.
    hand->setRotation(animation["rotation"].asNumber() * DEGREE);
    hand->setTouchable(false);
    if (Context::isMobile()) {
        // Follows the board's size on screen: at a board scale of 0.5 the hand gets 0.5 * 90 / 70,
        // about 0.643.
        const double scale = Context::gameModel().boardScale() * MOBILE_HAND_SCALE;
        hand->setScaleX(scale);
        hand->setScaleY(scale);
    }
    if (initObj["bubbles"].isList() && initObj["bubbles"].size() > 0) {
        const Rectangle box = bubblesBounds();
        // With holes, the hand's pivot goes to the top left corner of the area they cover, and the
        // animation's own x and y are not used.
        hand->setPosition(box.x, box.y);
    } else {
        const double scale = Context::gameModel().boardScale();
        hand->setPosition(animation["x"].asNumber() * scale, animation["y"].asNumber() * scale);
    }
    addChild(hand);
}

void TutorialPanel::makeArrow() {
    const Value& given = initObj["arrow"];
    if (given.isNull() || given.isUndefined()) {
        return;
    }
    TutorialsModel& director = Context::tutorialsModel();
    Value arrow = director.processArrow(given, initObj["bubbles"]);
    // An arrow given by direction is worked out from the area of the holes; one without a
    // direction keeps the place and rotation that `processArrow` gave it.
    if (arrow.isObject() && arrow.has("direction")) {
        arrow = director.determineArrowByDirection(arrow, bubblesBounds());
    }
    initObj.set("arrow", arrow);
    const engine::Texture texture = Context::assetsManager().getTexture(ARROW);
    if (!texture) {
        return;
    }
    _arrow = core::DisplayUtil::showArrow(texture, {arrow["x"].asNumber(), arrow["y"].asNumber()},
                                          arrow["rotation"].asNumber());
    _arrow->setTouchable(false);
    addChild(_arrow);
}

void TutorialPanel::makeSkipButton() {
    if (!initObj["skipButton"].asBool()) {
        return;
    }
    const std::string path = PanelParts::branch(BRANCH) + ".skipButton";
    _skip = PanelParts::button(*this, SKIP_BUTTON, path, PanelParts::lang(SKIP_LABEL),
                               {this, [this](const Value&) { raiseClose(); }});
    const Point offset =
        core::LayoutManager::askPoint(Value(path + ".buttonOffset")).value_or(Point{});
    const engine::Stage& stage = Context::stage();
    // Measured from the bottom right corner, replacing the place the button was built with: on a
    // stage of 800 by 600 an offset of -120, -60 puts it at 680, 540.
    _skip->setPosition(stage.stageWidth() + offset.x, stage.stageHeight() + offset.y);
}

// Only announces the wish to close. The skip button and the simple click both come through here,
// and neither closes the panel itself.
void TutorialPanel::raiseClose() {
    Context::dispatcher()->dispatch(TutorialEvent::CLOSE_TUTORIAL, TutorialEvent{});
}

// The hand and its demonstration -----------------------------------------------------------------

void TutorialPanel::showHand() {
    if (_rig) {
        _rig->play("start", true);
        demonstrate();
    }
    if (engine::DisplayObject* shown = hand()) {
        shown->setVisible(true);
    }
}

void TutorialPanel::hideHand() {
    dropDemonstration();
    if (_rig) {
        _rig->stop();
    }
    if (engine::DisplayObject* hidden = hand()) {
        hidden->setVisible(false);
    }
}

// The pending calls are cancelled first; otherwise one could select a cell again after it was
// cleared. Every cell is then unselected, including those whose turn had not come.
void TutorialPanel::dropDemonstration() {
    for (engine::Scheduled& call : _demoCalls) {
        call.cancel();
    }
    _demoCalls.clear();
    if (_demoCells.isList()) {
        for (const Value& cell : _demoCells.items()) {
            selectCell(cell, false);
        }
    }
}

// Starts from a clean board each time, then selects the cells one after another: the first after
// `DEMO_FIRST_FRAME` frames, the third two steps of `DEMO_FRAME_STEP` later. Steps that are not on
// the board have no cells and do nothing.
void TutorialPanel::demonstrate() {
    if (!_demoCells.isList() || _demoCells.size() == 0) {
        return;
    }
    dropDemonstration();
    engine::Clock& clock = engine::Clock::current();
    int index = 0;
    for (const Value& cell : _demoCells.items()) {
        _demoCalls.push_back(clock.afterFrames(DEMO_FIRST_FRAME + DEMO_FRAME_STEP * index,
                                               {this, [this, cell] { selectCell(cell, true); }}));
        ++index;
    }
}

void TutorialPanel::selectCell(const Value& cell, bool selected) {
    TutorialEvent event;
    // A board cell keeps its column in x and its row in y.
    event.row = cell["y"].asInt();
    event.column = cell["x"].asInt();
    event.isGemSelected = selected;
    Context::dispatcher()->dispatch(TutorialEvent::SELECT_GEM_TUTORIAL, event);
}

// An outline with points means the player is drawing, so the hand leaves and both timers stop. An
// empty one means the player has let go, and both waits start afresh. Cancelling first leaves one
// pending show at most, however many events arrive.
void TutorialPanel::onDrawOutline(const SelectionEvent& event) {
    _delayedShow.cancel();
    clearHowToPlay();
    if (!event.points.empty()) {
        hideHand();
        return;
    }
    _delayedShow = engine::Clock::current().after(HAND_AGAIN_DELAY, {this, [this] { showHand(); }});
    armHowToPlay();
}

// The how-to-play clip ---------------------------------------------------------------------------

void TutorialPanel::armHowToPlay() {
    // Clearing before scheduling keeps a single timer, so each call restarts the wait instead of
    // adding a second clip.
    clearHowToPlay();
    const double interval = Context::config()["HOW_TO_PLAY_INTERVAL"].asNumber();
    // An interval of 0, or none, means the clip never comes by itself.
    if (!(interval > 0)) {
        return;
    }
    _howToPlay = engine::Clock::current().after(interval, {this, [this] { onHowToPlay(); }});
}

void TutorialPanel::clearHowToPlay() {
    _howToPlay.cancel();
}

void TutorialPanel::onHowToPlay() {
    clearHowToPlay();
    // When the clip cannot be shown now, another full interval is waited before the next try.
    if (!HowToPlayAnim::isAvailable()) {
        armHowToPlay();
        return;
    }
    // The hand is stopped before the panel is hidden, which also unselects the demonstrated cells,
    // so none stays lit under the clip.
    hideHand();
    setVisible(false);
    HowToPlayAnim::show({this, [this] { resume(); }});
}

// Runs when the clip reports back. The hand returns at once, without the opening delay, and the
// idle wait starts over.
void TutorialPanel::resume() {
    setVisible(true);
    showHand();
    armHowToPlay();
}

void TutorialPanel::onDispose() {
    clearHowToPlay();
    _delayedShow.cancel();
    // Cancelled here directly and not through `dropDemonstration`, so no select events go out
    // while the panel is being taken down.
    for (engine::Scheduled& call : _demoCalls) {
        call.cancel();
    }
    _demoCalls.clear();
    // A panel opened without a text has built none of its parts, hence the checks here and below.
    // The loop listener is removed while the rig still exists, before the animations manager
    // disposes of it.
    if (_rig) {
        _rig->stop();
        unlisten(_rig.get(), engine::RigView::LOOP);
        Context::animationsManager().disposeArmature(_rig.get());
        _rig = nullptr;
    }
    if (_listensToOutline) {
        unlisten(Context::dispatcher(), SelectionEvent::DRAW_OUTLINE);
        _listensToOutline = false;
    }
    if (_clip) {
        _clip->stop();
    }
    if (_closeHint) {
        _closeHint->stop();
    }
    if (_screen) {
        core::DisplayUtil::clearTouchActions(_screen.get());
    }
    unlisten(this, engine::TouchEvent::TOUCH);
    Panel::onDispose();
}

} // namespace fendle
