#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/ClipView.h"
#include "engine/scene/DisplayObjectContainer.h"

namespace fendle {

/// The level's intro: one frame of the full-frame clip "LevelIntro", shown over the whole scene,
/// whose "character" plays through once. It calls back exactly once, when the character's
/// animation ends or one frame after the intro's length, whichever comes first, and at once
/// without its clip; then it takes the clip down and disposes of itself.
///
/// It is never part of the scene itself: the clip stands in the top layer.
class LevelIntroAnim : public engine::Sprite {
public:
    static constexpr std::string_view CLIP_NAME = "LevelIntro";
    static constexpr std::string_view CHARACTER = "character";

    LevelIntroAnim(int introNo, int totalFrames, std::function<void()> callback = nullptr);

    /// The clip shown, or null once the intro is over or without its clip.
    engine::ClipView* animation() const { return _animation.get(); }
    int introNo() const { return _introNo; }
    bool completed() const { return _completed; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void fit();
    void complete();
    void takeDown();

    engine::Weak<engine::ClipView> _animation;
    engine::ClipPlayer* _character = nullptr;
    std::function<void()> _callback;
    int _introNo;
    int _totalFrames;
    bool _completed = false;
};

} // namespace fendle
