#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/ui/PanelTransition.h"
#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"
#include "engine/data/Value.h"
#include "engine/scene/DisplayObjectContainer.h"

namespace engine {
class Tween;
}

namespace core {

/// The sounds of a pop-up's opening and closing; an empty name is silence.
struct PanelSounds {
    std::string open;
    std::string close;
};

/// The base of every pop-up, panel or alert: the one shape through which the pop-up manager
/// makes, opens, closes and disposes of them.
///
/// The manager sets the public fields, then calls `init`, which raises `ON_CREATE` and builds the
/// content. A subclass builds in `createChildren` and calls the base last; the base raises
/// `ON_CONTENT_READY`, on which the manager opens the pop-up. `close` raises `ON_CLOSE` once: a
/// pop-up that is closing takes no more touches and ignores every later `close`. Disposing of it
/// raises `ON_REMOVE` and then runs the callback given to `close`, exactly once.
class Panel : public engine::Sprite {
public:
    /// Pop-ups that carry a header decoration draw it only while this is set.
    static inline bool PANEL_HEADER = true;

    /// The pop-up's parameters, as its opener passed them.
    engine::Value initObj;
    /// Wants the dark backdrop while it is open.
    bool lockBackground = false;
    /// Centred and fitted on the stage when it opens, and on a resize.
    bool centerOnScreen = false;
    /// Added to the centred position, or the position itself when not centred.
    std::optional<engine::Point> offsets = engine::Point{};
    std::optional<PanelSounds> sounds;
    PanelTransition transition;
    /// Made by the pop-up manager as the pop-up opens and closes.
    std::shared_ptr<engine::Tween> openTransition;
    std::shared_ptr<engine::Tween> closeTransition;

    /// Called once by the pop-up manager, after it has set the fields.
    virtual void init();
    /// Called by the pop-up manager after it has placed the pop-up again on a resize.
    virtual void onResize() {}
    /// Asks for the pop-up to be closed; `onClosed` runs once it has been disposed of. Does
    /// nothing while the pop-up is closing already. A pop-up whose callback must come sooner
    /// overrides it.
    virtual void close(engine::Callback<> onClosed = {});

    /// The content has been built.
    bool ready() const { return _ready; }
    /// It was asked to close, or the manager has begun to close it.
    bool isClosing() const { return _closeAsked || _closing; }

protected:
    /// Builds the content. An override builds its own first, then calls the base, which makes
    /// the pop-up ready; one that calls it later, after a load, opens only then.
    virtual void createChildren();
    /// What a pop-up does as it is asked to close, before the manager hears of it: disable its
    /// buttons, resume the game, tell a model. Runs once, and only for the pop-up's own
    /// `close`.
    virtual void onClose() {}
    /// Runs as the manager begins to close the pop-up, whichever road closed it: the pop-up's
    /// own `close`, or the manager's `closePanel` and `closeAllPanels`.
    virtual void onClosing() {}
    void onDispose() override;

private:
    friend class PopUpManager;

    engine::Callback<> _onClosed;
    bool _ready = false;
    bool _closeAsked = false;
    /// Set by the manager once it has begun the closing.
    bool _closing = false;
    /// The pop-up holds one claim on the manager's backdrop.
    bool _holdsBackdrop = false;
};

} // namespace core
