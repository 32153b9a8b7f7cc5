#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/Panel.h"
#include "core/ui/ToolTip.h"
#include "engine/base/Actor.h"
#include "engine/scene/Quad.h"

namespace engine {
class Tween;
struct TouchEvent;
} // namespace engine

namespace core {

class LayersManager;
class SoundPlayer;
struct PanelEvent;

/// How `createPanel` sets up a pop-up.
struct PanelOptions {
    PanelTransition transition;
    engine::Value initObj;
    std::optional<engine::Point> offsets;
    bool centerOnScreen = true;
    bool lockBackground = true;
    /// The container that shows the pop-up; none for the manager's layer.
    engine::DisplayObjectContainer* parent = nullptr;
    /// Opens the pop-up as soon as its content is ready.
    bool autoOpen = true;
    std::optional<PanelSounds> sounds;
};

/// The one place where pop-ups are made, shown, stacked, closed and disposed of, and the owner
/// of the dark backdrop that makes them modal.
///
/// A pop-up is listed from its making until its closing starts, so `panelsNo` tells whether any
/// is up. Every pop-up that wants the backdrop holds one claim on it while it is open; the
/// backdrop stands directly beneath the topmost pop-up that holds one, and goes when the last
/// claim does. A closing pop-up takes no touches, and a second request to close it does nothing.
class PopUpManager : public engine::Actor {
public:
    using PanelFactory = std::function<engine::Ref<Panel>()>;

    /// The sound of an opening and of a closing, unless a pop-up brings its own.
    static inline std::string PANEL_OPEN_SOUND;
    static inline std::string PANEL_CLOSE_SOUND;
    /// Plays the pop-ups' sounds; none is silence.
    static inline SoundPlayer* SOUNDS_MANAGER = nullptr;
    /// Seconds of every opening and closing transition.
    static inline double TRANSITION_DURATION = 0.3;
    static inline engine::Color BACKGROUND_SCREEN_COLOR = 0x000000;
    static inline double BACKGROUND_SCREEN_ALPHA = 0.5;
    /// The volume of the pop-ups' sounds; 0 takes each sound's own.
    static inline double SOUND_VOLUME = 0;

    /// Where pop-ups come from and go to, set from the logical stage when a manager is made.
    static inline TransitionState PANEL_SLIDE_TOP;
    static inline TransitionState PANEL_SLIDE_BOTTOM;
    static inline TransitionState PANEL_SLIDE_LEFT;
    static inline TransitionState PANEL_SLIDE_RIGHT;
    static inline TransitionState PANEL_FADE;

    /// How the build's panels come and go: from the bottom and back on mobile, in from the left
    /// and out to the right on the web.
    static PanelTransition panelTransition();
    /// Alerts slide in from the bottom and back in both builds.
    static PanelTransition alertTransition() { return PanelTransition::both(PANEL_SLIDE_BOTTOM); }

    /// Pop-ups go onto a layer of the layers manager. With `listenResize` the manager places
    /// them again when the application's root raises `ScreenEvent::RESIZE`. Throws
    /// `std::invalid_argument` without layers.
    explicit PopUpManager(LayersManager* layers, int layer = 3, bool listenResize = true);
    /// Pop-ups go onto the container; a resize is heard on the framework's dispatcher.
    explicit PopUpManager(engine::DisplayObjectContainer* container, bool listenResize = false);
    ~PopUpManager() override;

    /// Makes a pop-up, puts it on top of its parent, builds it and lists it. None when the
    /// factory makes nothing. A pop-up that closes while it is being built is not listed.
    engine::Ref<Panel> createPanel(const PanelFactory& type, PanelOptions options = {});
    template <class PanelClass>
    engine::Ref<PanelClass> createPanel(PanelOptions options = {}) {
        const engine::Ref<Panel> made = createPanel(
            [] { return engine::Ref<Panel>(engine::make<PanelClass>()); }, std::move(options));
        return engine::Ref<PanelClass>(static_cast<PanelClass*>(made.get()));
    }

    /// Shows a pop-up that has been made: over the backdrop, placed, with its opening
    /// transition and sound.
    void openPanel(Panel* panel);
    /// Unlists the pop-up, gives up its backdrop and plays its closing; disposes of it at the
    /// end. With `remove` false it stays listed and is only hidden at the end.
    void closePanel(Panel* panel, bool remove = true);
    /// Closes every pop-up listed now, without their own `close`.
    void closeAllPanels();
    /// Unlists the pop-up, takes it off at once and disposes of it.
    void removePanel(Panel* panel);

    /// The first listed pop-up of the class.
    template <class PanelClass>
    PanelClass* getPanel() const {
        for (const auto& panel : _panels) {
            if (auto* found = dynamic_cast<PanelClass*>(panel.get())) {
                return found;
            }
        }
        return nullptr;
    }
    /// The first listed pop-up of the name; the game's router names each after its id.
    Panel* getPanelNamed(std::string_view name) const;
    int panelsNo() const { return static_cast<int>(_panels.size()); }
    int lockingPanelsNo() const { return _lockingPanels; }

    /// Takes a claim on the backdrop and puts it on top of the layer.
    void addBackgroundScreen();
    /// Gives up a claim, never below none; the last one takes the backdrop away.
    void removeBackgroundScreen();
    /// Gives the backdrop, if made, the size of the logical stage.
    void resizeBackgroundScreen();
    engine::Quad* backgroundScreen() const { return _backgroundScreen; }

    /// Gives the target a bubble that shows the text while the pointer hovers it, reusing the
    /// bubble that the target has already. The rest goes to the bubble, or is the placement.
    void assignToolTip(ToolTip::Text text, engine::DisplayObject* target,
                       std::string_view align = {}, std::optional<engine::Point> offset = {},
                       double fixedWidth = 0, const ToolTip::Style& style = {}, double padding = 0,
                       std::optional<ToolTip::Scale9> scale9 = std::nullopt,
                       bool followMouse = true, engine::DisplayObjectContainer* parent = nullptr);
    /// As `assignToolTip`, with any display object as the bubble. It appears beside the pointer
    /// after `ToolTip::TOOLTIP_DELAY`, fading in, follows the pointer inside the stage, and fades
    /// out when the pointer leaves or presses, or the target leaves the stage. A missing
    /// alignment, offset or parent takes the defaults of `ToolTip`.
    void assignCutomToolTip(engine::DisplayObject* tooltip, engine::DisplayObject* target,
                            std::string_view align = {}, std::optional<engine::Point> offset = {},
                            bool followMouse = true,
                            engine::DisplayObjectContainer* parent = nullptr);
    engine::DisplayObject* getToolTip(const engine::DisplayObject* target) const;
    /// Disposes of the target's bubble and forgets it.
    void clearToolTip(const engine::DisplayObject* target);

private:
    struct ToolTipAssignment {
        engine::Weak<engine::DisplayObject> target;
        engine::Ref<engine::DisplayObject> tooltip;
        std::string align;
        engine::Point offset;
        /// Kept as given; the bubble follows the pointer in every case.
        bool followMouse = true;
        engine::Weak<engine::DisplayObjectContainer> parent;
        /// The fade under way, in or out.
        std::shared_ptr<engine::Tween> fade;
        /// Owns the listeners on the target.
        std::unique_ptr<engine::Scope> watch = std::make_unique<engine::Scope>();
    };

    /// The layer or the container that shows pop-ups and the backdrop.
    engine::DisplayObjectContainer* displayRoot() const;
    void setPresets();
    void watch(Panel* panel, bool autoOpen);
    void unlist(Panel* panel);
    void releaseBackdropOf(Panel* panel);
    /// Centred and fitted, or moved to its offsets, or left alone.
    void place(Panel* panel) const;
    void startOpening(Panel* panel);
    void startClosing(Panel* panel, bool remove);
    void finishClosing(Panel* panel, bool remove);
    /// Puts the backdrop right under the topmost pop-up of the layer that holds a claim.
    void lowerBackdrop();
    void playSound(const std::string& name) const;
    void onResize();
    ToolTipAssignment* findToolTip(const engine::DisplayObject* target) const;
    void forgetToolTip(const engine::DisplayObject* target);
    void watchTarget(ToolTipAssignment& assigned);
    void onTargetTouched(ToolTipAssignment& assigned, const engine::TouchEvent& event);
    void placeToolTip(const ToolTipAssignment& assigned, engine::Point pointer) const;
    void hideToolTip(ToolTipAssignment& assigned);

    LayersManager* _layers = nullptr;
    int _layer = 0;
    engine::DisplayObjectContainer* _container = nullptr;
    std::vector<engine::Ref<Panel>> _panels;
    engine::Ref<engine::Quad> _backgroundScreen;
    int _lockingPanels = 0;
    std::vector<std::unique_ptr<ToolTipAssignment>> _toolTips;
};

} // namespace core
