#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/ParticleSystem.h"

namespace fendle {

/// Where one bomb of the chain being drawn would blast: a glowing line of the bomb's colour that
/// stretches out from the bomb's cell along its line, with sparks running both ways along it. It
/// takes no touches. Its look does not depend on how far the line reaches on the board: the area
/// only has to be shown.
class BlastArea : public engine::Sprite {
public:
    static constexpr std::string_view HINT = "effects/bomb-hint";
    static constexpr std::string_view PARTICLES = "particles/showLine";
    /// Frames in which the line grows to its length.
    static constexpr int GROW_FRAMES = 7;
    static constexpr double PARTICLES_SCALE_Y = 3;

    struct Line {
        double rotation;
        /// The line's length, in heights of the hint image.
        double scaleY;
    };
    /// How a line of the type lies; another type stands upright and shorter.
    static Line lineOf(std::string_view type);

    /// Joins the container and shows the line when both the container and the area are given;
    /// otherwise it stays empty and unattached.
    BlastArea(engine::DisplayObjectContainer* container, const engine::Rectangle* area, int row,
              int column, std::string type, int color = 0);

    int row() const { return _row; }
    int column() const { return _column; }
    /// The stretched line, or null when the colour has no hint image.
    engine::Image* effect() const { return _effect.get(); }
    const std::vector<engine::Ref<engine::ParticleSystem>>& particles() const { return _particles; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void build();
    void addParticles(engine::Point centre, double rotation);

    engine::DisplayObjectContainer* _container;
    bool _hasArea;
    int _row;
    int _column;
    int _color;
    std::string _type;
    engine::Ref<engine::Image> _effect;
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;
};

} // namespace fendle
