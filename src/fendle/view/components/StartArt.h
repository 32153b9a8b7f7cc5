#pragma once

#include "engine/scene/DisplayObjectContainer.h"

namespace fendle {

/// The pictures that show before any art has loaded: the web's preloader, the mobile splash and
/// the bars beside the stage in full screen. They are drawn from shapes alone, in the board's
/// colours, so that they need no file.
class StartArt {
public:
    StartArt() = delete;

    static constexpr double PRELOADER_WIDTH = 600;
    static constexpr double PRELOADER_HEIGHT = 400;
    static constexpr double SIDE_BAR_WIDTH = 360;
    static constexpr double SIDE_BAR_HEIGHT = 650;

    /// A panel with a ring of dots that turns from the moment it is made.
    static engine::Ref<engine::DisplayObject> preloading();
    /// A picture of the given size with the same turning ring in its middle.
    static engine::Ref<engine::DisplayObject> splash(double width, double height);
    static engine::Ref<engine::DisplayObject> sideBar();
};

} // namespace fendle
