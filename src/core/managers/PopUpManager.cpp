/*
 * Takes pop-ups from their factory to their disposal. `createPanel` attaches a hidden panel and
 * listens to it; its content-ready event can lead to `openPanel`, and its close event leads to
 * `closePanel`. Opening places the panel and then tweens it in; closing ends in `finishClosing`,
 * at once or when a tween completes, which either disposes of the panel or hides it for reuse.
 * Panels that lock the background share one backdrop, and the count of locking panels must change
 * together with each panel's `_holdsBackdrop` flag.
 */
#include "core/managers/PopUpManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/Framework.h"
#include "core/events/PanelEvent.h"
#include "core/events/ScreenEvent.h"
#include "core/managers/LayersManager.h"
#include "core/managers/SoundPlayer.h"
#include "core/utils/AlignUtil.h"
#include "engine/motion/Tween.h"

namespace core {
namespace {

using engine::DisplayObject;

/// How far below the stage a pop-up starts that slides in from the bottom, or ends that slides
/// out to the right, so that no shadow of it shows.
constexpr double SLIDE_MARGIN = 100;

// A member that is not set gets no track, so the tween leaves that property alone: a fade that
// holds only alpha 0 never moves the pop-up.
void addTracks(engine::Tween& tween, const TransitionState& state) {
    if (state.x) {
        tween.property(&DisplayObject::x, &DisplayObject::setX, *state.x);
    }
    if (state.y) {
        tween.property(&DisplayObject::y, &DisplayObject::setY, *state.y);
    }
    if (state.scaleX) {
        tween.property(&DisplayObject::scaleX, &DisplayObject::setScaleX, *state.scaleX);
    }
    if (state.scaleY) {
        tween.property(&DisplayObject::scaleY, &DisplayObject::setScaleY, *state.scaleY);
    }
    if (state.alpha) {
        tween.property(&DisplayObject::alpha, &DisplayObject::setAlpha, *state.alpha);
    }
}

} // namespace

PopUpManager::PopUpManager(LayersManager* layers, int layer, bool listenResize)
    : _layers(layers), _layer(layer) {
    if (!_layers) {
        throw std::invalid_argument("Invalid layers manager parent");
    }
    setPresets();
    if (listenResize) {
        listen(_layers->root(), ScreenEvent::RESIZE, [this] { onResize(); });
    }
}

PopUpManager::PopUpManager(engine::DisplayObjectContainer* container, bool listenResize)
    : _container(container) {
    if (!_container) {
        throw std::invalid_argument("Invalid layers manager parent");
    }
    setPresets();
    // Without a dispatcher at this moment the manager is still usable, but it does not follow
    // resizes.
    if (listenResize && Framework::dispatcher) {
        listen(Framework::dispatcher, ScreenEvent::RESIZE, [this] { onResize(); });
    }
}

PopUpManager::~PopUpManager() = default;

// On a stage 800 by 600 the top and left presets lie at y -600 and x -800, the bottom and right
// ones at y 700 and x 900. The stage size must therefore be known before a manager is made.
void PopUpManager::setPresets() {
    const double width = AlignUtil::STAGE_WIDTH;
    const double height = AlignUtil::STAGE_HEIGHT;
    PANEL_SLIDE_TOP = {.y = -height, .alpha = 0};
    PANEL_SLIDE_BOTTOM = {.y = height + SLIDE_MARGIN, .alpha = 0};
    PANEL_SLIDE_LEFT = {.x = -width, .alpha = 0};
    PANEL_SLIDE_RIGHT = {.x = width + SLIDE_MARGIN, .alpha = 0};
    PANEL_FADE = {.alpha = 0};
}

PanelTransition PopUpManager::panelTransition() {
    if (Framework::isMobile) {
        return PanelTransition::both(PANEL_SLIDE_BOTTOM);
    }
    return {PANEL_SLIDE_LEFT, PANEL_SLIDE_RIGHT};
}

// Gives null when the manager's layer does not exist; callers test for that and then attach
// nothing.
engine::DisplayObjectContainer* PopUpManager::displayRoot() const {
    return _layers ? _layers->getLayer(_layer) : _container;
}

engine::Ref<Panel> PopUpManager::createPanel(const PanelFactory& type, PanelOptions options) {
    engine::Ref<Panel> panel = type ? type() : nullptr;
    if (!panel) {
        return nullptr;
    }
    panel->initObj = std::move(options.initObj);
    panel->offsets = options.offsets;
    panel->centerOnScreen = options.centerOnScreen;
    panel->lockBackground = options.lockBackground;
    panel->sounds = std::move(options.sounds);
    panel->transition = options.transition;
    panel->setVisible(false);
    if (options.parent) {
        options.parent->addChild(panel);
    } else if (auto* root = displayRoot()) {
        root->addChild(panel);
    }
    // Listening comes before `init`, so that a panel whose content is ready, or which asks to
    // close, during `init` is still heard.
    watch(panel, options.autoOpen);
    panel->init();
    // A panel that closed itself during `init` has already been through `unlist`; adding it now
    // would leave a dead entry in the list. The caller still gets the reference.
    if (!panel->isClosing() && !panel->isDisposed()) {
        _panels.push_back(panel);
    }
    return panel;
}

void PopUpManager::watch(Panel* panel, bool autoOpen) {
    // The events bubble, so a pop-up inside this one is told apart by the event's panel.
    if (autoOpen) {
        listen(panel, PanelEvent::ON_CONTENT_READY, [this, panel](const PanelEvent& event) {
            if (event.panel == panel) {
                openPanel(panel);
            }
        });
    }
    listen(panel, PanelEvent::ON_CLOSE, [this, panel](const PanelEvent& event) {
        if (event.panel == panel) {
            closePanel(panel);
        }
    });
}

void PopUpManager::openPanel(Panel* panel) {
    if (!panel || panel->isClosing() || panel->isDisposed()) {
        return;
    }
    // The flag lets a panel that is opened twice count once. The panel is added to its parent
    // again because the backdrop has just gone on top of the display root and would otherwise
    // cover it.
    if (panel->lockBackground && !panel->_holdsBackdrop) {
        panel->_holdsBackdrop = true;
        addBackgroundScreen();
        if (auto* parent = panel->parent()) {
            parent->addChild(panel);
        }
    }
    // A panel that was closed without removal may still carry the end values of its closing tween,
    // such as alpha 0, so they are put back before it is placed and shown.
    panel->setScale(1);
    panel->setAlpha(1);
    panel->setVisible(true);
    place(panel);
    startOpening(panel);
}

// Offsets shift a centred panel but are the position itself for any other: {10, -20} moves a panel
// fitted at (200, 150) to (210, 130), or else puts it at (10, -20). With neither setting the panel
// stays where it is.
void PopUpManager::place(Panel* panel) const {
    if (panel->centerOnScreen) {
        AlignUtil::fit(AlignUtil::stageRect(), panel);
        if (panel->offsets) {
            panel->setPosition(panel->x() + panel->offsets->x, panel->y() + panel->offsets->y);
        }
    } else if (panel->offsets) {
        panel->setPosition(panel->offsets->x, panel->offsets->y);
    }
}

void PopUpManager::startOpening(Panel* panel) {
    panel->openTransition.reset();
    if (!panel->transition.opening) {
        return;
    }
    // The tween runs from the preset to the panel's present values, so `place` must have set the
    // final position already.
    auto tween = engine::Tween::from(panel, TRANSITION_DURATION);
    addTracks(*tween, *panel->transition.opening);
    tween->onComplete([panel] { panel->dispatch(PanelEvent::ON_OPEN_TRANSITION_COMPLETE); });
    panel->openTransition = std::move(tween);
    // The shared sounds stand in only when both names are set, and they are stored on the panel,
    // so closing can use them too.
    if (!panel->sounds && !PANEL_OPEN_SOUND.empty() && !PANEL_CLOSE_SOUND.empty()) {
        panel->sounds = PanelSounds{PANEL_OPEN_SOUND, PANEL_CLOSE_SOUND};
    }
    if (panel->sounds) {
        playSound(panel->sounds->open);
    }
}

void PopUpManager::closePanel(Panel* panel, bool remove) {
    if (!panel || panel->_closing || panel->isDisposed()) {
        return;
    }
    // The list may hold the last other reference, and `unlist` drops it; this one keeps the panel
    // alive until the call ends.
    const engine::Ref<Panel> keep = panel;
    panel->_closing = true;
    panel->setTouchable(false);
    // A panel to be removed leaves the list before its transition runs, so `getPanelNamed` no
    // longer finds it while it slides out. One that is only hidden stays listed.
    if (remove) {
        unlist(panel);
    }
    releaseBackdropOf(panel);
    panel->onClosing();
    startClosing(panel, remove);
}

void PopUpManager::startClosing(Panel* panel, bool remove) {
    const auto finish =
        engine::Callback<>{this, [this, panel, remove] { finishClosing(panel, remove); }};
    const auto opening = panel->openTransition;
    // A pop-up that is closing never finishes opening, whatever becomes of its opening tween.
    if (opening && opening->isAlive()) {
        opening->onComplete(nullptr);
    }
    if (panel->transition.closing) {
        auto tween = engine::Tween::to(panel, TRANSITION_DURATION);
        addTracks(*tween, *panel->transition.closing);
        tween->onComplete(finish);
        panel->closeTransition = std::move(tween);
        panel->dispatch(PanelEvent::ON_CLOSE_TRANSITION_START);
        playSound(PANEL_CLOSE_SOUND);
    } else if (opening && opening->isAlive()) {
        // The opening tween is played backwards when there is no closing transition. It is brought
        // to its end before `finish` is attached; the other way round, completing it could end the
        // closing before the reverse had run.
        opening->finish();
        opening->onComplete(finish);
        opening->reverse();
        panel->dispatch(PanelEvent::ON_CLOSE_TRANSITION_START);
        if (panel->sounds) {
            playSound(panel->sounds->close);
        }
    } else {
        // With neither a closing transition nor a live opening tween, the panel is removed or
        // hidden within this call.
        finishClosing(panel, remove);
    }
}

void PopUpManager::finishClosing(Panel* panel, bool remove) {
    if (remove) {
        removePanel(panel);
        return;
    }
    // Clearing the flag lets `openPanel` accept the panel again, since it turns away one that is
    // closing.
    panel->_closing = false;
    panel->setTouchable(true);
    panel->setVisible(false);
}

void PopUpManager::closeAllPanels() {
    // Closing takes panels out of `_panels`, so the loop runs over a copy, whose references also
    // keep the panels alive.
    const std::vector<engine::Ref<Panel>> listed = _panels;
    for (const auto& panel : listed) {
        closePanel(panel);
    }
}

Panel* PopUpManager::getPanelNamed(std::string_view name) const {
    for (const auto& panel : _panels) {
        if (panel->name() == name) {
            return panel.get();
        }
    }
    return nullptr;
}

void PopUpManager::removePanel(Panel* panel) {
    if (!panel) {
        return;
    }
    const engine::Ref<Panel> keep = panel;
    unlist(panel);
    // A pop-up taken away in the middle of its life gives up its backdrop too.
    releaseBackdropOf(panel);
    panel->removeFromParent();
    panel->dispose();
}

void PopUpManager::unlist(Panel* panel) {
    std::erase_if(_panels, [panel](const engine::Ref<Panel>& listed) { return listed == panel; });
}

// The flag is cleared first and tested each time, so a panel released in `closePanel` is not
// counted down again when `removePanel` follows.
void PopUpManager::releaseBackdropOf(Panel* panel) {
    if (panel->_holdsBackdrop) {
        panel->_holdsBackdrop = false;
        removeBackgroundScreen();
    }
}

void PopUpManager::addBackgroundScreen() {
    if (!_backgroundScreen) {
        _backgroundScreen = engine::make<engine::Quad>(
            AlignUtil::STAGE_WIDTH, AlignUtil::STAGE_HEIGHT, BACKGROUND_SCREEN_COLOR);
        _backgroundScreen->setAlpha(BACKGROUND_SCREEN_ALPHA);
    } else {
        resizeBackgroundScreen();
    }
    ++_lockingPanels;
    if (auto* root = displayRoot()) {
        root->addChild(_backgroundScreen);
    }
}

void PopUpManager::removeBackgroundScreen() {
    _lockingPanels = std::max(_lockingPanels - 1, 0);
    if (!_backgroundScreen) {
        return;
    }
    // With two locking panels, closing one brings the count from 2 to 1 and the backdrop moves
    // under the other; closing that one brings it to 0 and takes the backdrop away. The object is
    // kept for the next use.
    if (_lockingPanels == 0) {
        _backgroundScreen->removeFromParent();
    } else {
        lowerBackdrop();
    }
}

void PopUpManager::lowerBackdrop() {
    auto* root = displayRoot();
    if (!root || _backgroundScreen->parent() != root) {
        return;
    }
    // The search runs from the top down, so the backdrop goes right under the highest panel that
    // still holds it.
    for (int i = root->numChildren() - 1; i >= 0; --i) {
        auto* panel = dynamic_cast<Panel*>(root->getChildAt(i));
        if (panel && panel->_holdsBackdrop) {
            root->removeChild(_backgroundScreen);
            // The index is asked for after the removal, which may have shifted it. From [backdrop,
            // A, B] with B the holder, removal leaves B at 1 and the result is [A, backdrop, B].
            root->addChildAt(_backgroundScreen, root->getChildIndex(panel));
            return;
        }
    }
}

void PopUpManager::resizeBackgroundScreen() {
    if (_backgroundScreen) {
        _backgroundScreen->setSize(AlignUtil::STAGE_WIDTH, AlignUtil::STAGE_HEIGHT);
    }
}

void PopUpManager::onResize() {
    // A panel's own resize handler may close it and so change `_panels`; the copy keeps the loop
    // valid.
    const std::vector<engine::Ref<Panel>> listed = _panels;
    for (const auto& panel : listed) {
        place(panel);
        panel->onResize();
    }
    resizeBackgroundScreen();
}

void PopUpManager::playSound(const std::string& name) const {
    if (SOUNDS_MANAGER && !name.empty()) {
        SOUNDS_MANAGER->play(name, SOUND_VOLUME);
    }
}

} // namespace core
