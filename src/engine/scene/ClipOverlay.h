#pragma once

#include "engine/scene/ClipView.h"
#include "engine/scene/DisplayObjectContainer.h"

namespace engine {

class Stage;

/// The layer of full-frame clips (the level intro, the level end, the finale, how-to-play): it
/// shows them above everything else on its stage, each scaled to fit the stage and centred.
///
/// Showing a clip brings the overlay to the top of the stage again, so that nothing added since
/// covers it. A clip that is hidden is taken off, not disposed of: its owner keeps it.
class ClipOverlay : public DisplayObjectContainer {
public:
    explicit ClipOverlay(Stage& stage);

    void show(ClipView* clip);
    void hide(ClipView* clip);
    bool isShowing(const ClipView* clip) const { return clip != nullptr && clip->parent() == this; }

protected:
    void onCreate() override;

private:
    void fit(ClipView& clip) const;
    void fitAll();

    Stage& _stage;
};

} // namespace engine
