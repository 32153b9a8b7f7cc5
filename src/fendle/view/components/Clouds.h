#pragma once

#include <optional>
#include <vector>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"

namespace fendle {

/// The cloud cover over the parts of the world map that the player has not reached. Clouds are
/// only ever cleared, never brought back, while the cover lives.
class Clouds : public engine::Sprite {
public:
    static inline int CLEARANCE_RADIUS = 50;
    static constexpr double ROW_STEP = 0.67;
    static constexpr double COLUMN_STEP = 0.9;
    static constexpr double MAX_EXTRA_SCALE = 0.3;
    static constexpr double FADE_TIME = 1.5;
    static constexpr double HIDE_DELAY = 1.6;

    /// Covers the area, or the stage when none is given.
    explicit Clouds(std::optional<engine::Rectangle> area = std::nullopt);

    /// Clears the clouds around each point of the cover's own coordinates: a band eight radii
    /// wide and one high.
    void updateClouds(const std::vector<engine::Point>& positions, int radius = 0,
                      bool fade = false);

    const std::vector<engine::Ref<engine::Image>>& clouds() const { return _clouds; }
    int visibleClouds() const;

protected:
    void onCreate() override;

private:
    engine::Rectangle _area;
    std::vector<engine::Ref<engine::Image>> _clouds;
};

} // namespace fendle
