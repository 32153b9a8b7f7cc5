/*
 * Lays staggered rows of cloud images over an area and hides those that meet a band around given
 * points. The cover is flattened between changes: updateClouds unflattens it, alters the clouds
 * and flattens it again, which for a fade happens only after a delay.
 */
#include "fendle/view/components/Clouds.h"

#include <cmath>

#include "core/managers/AssetsManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/MathUtil.h"
#include "engine/base/Random.h"
#include "engine/motion/Tween.h"
#include "fendle/Context.h"

namespace fendle {
namespace {

constexpr std::string_view CLOUD_TEXTURE = "clouds-_cloud";
/// A cleared band is this many radii wide, and one high.
constexpr double BAND_WIDTH = 8;

// The comparisons are strict, so rectangles that merely share an edge do not intersect.
bool intersects(const engine::Rectangle& a, const engine::Rectangle& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

} // namespace

Clouds::Clouds(std::optional<engine::Rectangle> area)
    : _area(area ? *area : core::AlignUtil::stageRect()) {}

void Clouds::onCreate() {
    Sprite::onCreate();
    setTouchable(false);
    const engine::Texture texture = Context::assetsManager().getTexture(CLOUD_TEXTURE);
    if (!texture) {
        return;
    }
    // Steps shorter than the texture make neighbours overlap. A 200 by 100 texture gives steps of
    // 180 and 67, so an 800 by 600 area gets ceil(4.44) = 5 columns and ceil(8.96) - 1 = 8 rows.
    const int rowStep = static_cast<int>(texture.height() * ROW_STEP);
    const int columnStep = static_cast<int>(texture.width() * COLUMN_STEP);
    const int rows = static_cast<int>(std::ceil(_area.height / rowStep)) - 1;
    const int columns = static_cast<int>(std::ceil(_area.width / columnStep));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto cloud = engine::make<engine::Image>(texture);
            // With the pivot in the middle, scaling and mirroring leave the cloud centred on its
            // grid point.
            cloud->setPivot(texture.width() / 2, texture.height() / 2);
            // What is only seen draws from the show's own sequence.
            const double scale = 1 + MAX_EXTRA_SCALE * engine::Random::nextForShow();
            const bool mirrored = engine::Random::nextForShow() < 0.5;
            cloud->setScaleX(mirrored ? -scale : scale);
            cloud->setScaleY(scale);
            // Odd rows shift by half a column: with a step of 180, row 0 starts at 0 and row 1 at
            // 90.
            cloud->setPosition(_area.x + static_cast<int>((0.5 * (row % 2) + column) * columnStep),
                               _area.y + static_cast<int>((0.5 + row) * rowStep));
            addChild(cloud.get());
            _clouds.push_back(cloud);
        }
    }
    flatten();
}

void Clouds::updateClouds(const std::vector<engine::Point>& positions, int radius, bool fade) {
    // A radius of 0 stands for the default. With 50, the point (300, 200) clears x 100 to 500 and
    // y 175 to 225.
    const double clearance = radius == 0 ? CLEARANCE_RADIUS : radius;
    unflatten();
    for (const engine::Point& position : positions) {
        const engine::Rectangle band{position.x - BAND_WIDTH / 2 * clearance,
                                     position.y - clearance / 2, BAND_WIDTH * clearance, clearance};
        for (const engine::Ref<engine::Image>& cloud : _clouds) {
            if (!cloud->visible() || !intersects(cloud->getBounds(this), band)) {
                continue;
            }
            if (fade) {
                engine::Tween::to(cloud.get(), FADE_TIME)
                    ->property(&DisplayObject::alpha, &DisplayObject::setAlpha, 0);
            } else {
                cloud->setVisible(false);
            }
        }
    }
    if (!fade) {
        flatten();
        return;
    }
    // The delay outlasts the fade, 1.6 against 1.5 seconds, so the clouds faded by this call have
    // reached alpha 0. Others keep their alpha and stay visible.
    after(HIDE_DELAY, [this] {
        for (const engine::Ref<engine::Image>& cloud : _clouds) {
            if (cloud->alpha() == 0) {
                cloud->setVisible(false);
            }
        }
        flatten();
    });
}

int Clouds::visibleClouds() const {
    int count = 0;
    for (const engine::Ref<engine::Image>& cloud : _clouds) {
        // A cloud that has faded out but is not hidden yet no longer counts, while one still
        // fading does.
        count += cloud->visible() && cloud->alpha() > 0 ? 1 : 0;
    }
    return count;
}

} // namespace fendle
