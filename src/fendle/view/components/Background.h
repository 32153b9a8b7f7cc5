#pragma once

#include <string>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"

namespace fendle {

/// The picture behind a level, chosen by the level's number and centred on the stage.
class Background : public engine::Sprite {
public:
    /// The picture number of a level: 1 + the index of the first of the game data's ascending
    /// last levels that is not below it, or 1 when none is.
    static int getBackgroundForLevel(int level);
    /// The texture of that picture.
    static std::string textureName(int level);

    engine::Image* image() const { return _background.get(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void showLevel(int level);
    void centre();

    engine::Ref<engine::Image> _background;
};

} // namespace fendle
