#pragma once

#include "engine/data/Value.h"
#include "engine/motion/Easing.h"
#include "engine/scene/DisplayObjectContainer.h"

namespace core {

/// The base of every full-screen view: one show and hide life cycle, driven by the screens
/// manager.
///
/// A screen is made once and keeps its state between showings; what it frees when hidden and
/// builds again when shown is its own business. An override of `show` or `hide` calls the base
/// first; art is released in `onDispose`.
class Screen : public engine::Sprite {
public:
    /// The length of each half of a cross-fade, in seconds.
    static inline double SCREEN_FADE_TIME = 0.3;
    static inline engine::Ease SCREEN_FADE_EASING = engine::Ease::Linear;

    /// Keeps the start parameters in `initObj`.
    virtual void show(const engine::Value& startParameters = {});
    virtual void hide() {}
    /// Asks to be closed: raises `ScreenEvent::POP_SCREEN` on the screen itself.
    virtual void close();

protected:
    /// The start parameters of the latest `show`.
    engine::Value initObj;
    /// Set once the screen has built its children, and cleared when it throws them away, so
    /// that the next `show` builds them again.
    bool created = false;
};

} // namespace core
