#pragma once

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"

namespace fendle {

/// On mobile, the plate with the number of the level in play.
class CurrentLevelBar : public engine::Sprite {
public:
    engine::TextField* txtLevel() const { return _txtLevel.get(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    engine::Ref<engine::Image> _support;
    engine::Ref<engine::Image> _levelSupport;
    engine::Ref<engine::TextField> _lblLevel;
    engine::Ref<engine::TextField> _txtLevel;
};

} // namespace fendle
