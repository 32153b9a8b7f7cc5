#pragma once

#include <string_view>

#include "engine/base/Callback.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/RigView.h"

namespace fendle {

/// The curtain that hides a change of screen or a wait for art: two banks of clouds close over
/// the stage from the left and from the right, the caller's work runs once they have closed, a
/// small loader turns in the middle until someone asks the curtain to open, and then the clouds
/// part and the curtain takes itself away.
///
/// What it promises:
/// - A `show` while the curtain is closing, closed or opening, or while its art is not loaded,
///   runs its callback at once; callers allow both.
/// - A `hide` before the clouds have closed drops the pending callback, which never runs.
/// - A `hide` while hidden or opening changes nothing.
class LoadingIndicator : public engine::Sprite {
public:
    static constexpr std::string_view CLOUDS_ANIMATION = "cloudsAnim";
    static constexpr std::string_view CLOSE_ANIMATION = "close";
    static constexpr std::string_view OPEN_ANIMATION = "open";
    static constexpr std::string_view LOADER_ANIMATION = "loadingAnim";
    static constexpr std::string_view LOADER_LOOP = "loading";
    static constexpr std::string_view ATLAS = "common";
    /// The cloud art's height: on mobile the banks stand centred on the stage.
    static constexpr double CLOUDS_HEIGHT = 1366;

    void show(engine::Callback<> callback = nullptr);
    void hide();

    bool isShown() const { return _shown; }
    bool isHiding() const { return _hideInProgress; }
    engine::RigView* leftClouds() const { return _leftClouds.get(); }
    engine::RigView* rightClouds() const { return _rightClouds.get(); }
    engine::RigView* indicator() const { return _indicator.get(); }

protected:
    void onDispose() override;

private:
    bool canShow() const;
    engine::Ref<engine::RigView> buildClouds(double x, double scaleX);
    void onCloudsClosed();
    void showLoader();
    void onCloudsOpened();
    void removeMe();
    void releaseClouds(engine::Ref<engine::RigView>& clouds);
    void releaseLoader();
    void onResize();

    engine::Ref<engine::RigView> _leftClouds;
    engine::Ref<engine::RigView> _rightClouds;
    engine::Ref<engine::RigView> _indicator;
    bool _created = false;
    bool _shown = false;
    bool _hideInProgress = false;
    engine::Callback<> _callback;
};

} // namespace fendle
