/*
 * Puts a placeholder picture in place first and then requests the friend's photo into the same
 * image. Both entry points run the caller's placing function before the load, because the
 * placeholder's size is the one the photo takes over.
 */
#include "fendle/view/components/FriendPhoto.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "fendle/Context.h"

namespace fendle {
namespace {

constexpr std::string_view PLACEHOLDER = "anonymous";

} // namespace

engine::Ref<engine::Image> FriendPhoto::add(engine::DisplayObjectContainer& parent,
                                            const Place& place, const std::string& address,
                                            engine::Callback<const engine::Texture&> done) {
    auto picture = engine::make<engine::Image>(Context::assetsManager().getTexture(PLACEHOLDER));
    place(*picture);
    parent.addChild(picture);
    Context::assetsManager().loadPhoto(address, picture.get(), std::move(done));
    return picture;
}

void FriendPhoto::show(engine::Image& picture, const Place& place, const std::string& address) {
    picture.setTexture(Context::assetsManager().getTexture(PLACEHOLDER));
    picture.readjustSize();
    // A reused picture still carries the scale of its last fit, so size and scale are reset before
    // the new placing measures it.
    picture.setScale(1);
    place(picture);
    Context::assetsManager().loadPhoto(address, &picture);
}

FriendPhoto::Place FriendPhoto::into(const std::string& rectanglePath, engine::Point origin) {
    return [rectanglePath, origin](engine::Image& picture) {
        auto place = core::LayoutManager::askRectangle(engine::Value(rectanglePath));
        if (!place) {
            // Without a layout rectangle the picture keeps its own size and position.
            return;
        }
        // A rectangle at x 50 for a group whose origin is x 20 becomes 30 inside the group.
        place->x -= origin.x;
        place->y -= origin.y;
        const std::string factorPath = rectanglePath + ".fit";
        const double factor = core::LayoutManager::has(factorPath)
                                  ? core::LayoutManager::ask(factorPath).asNumber()
                                  : 1;
        core::AlignUtil::fit(*place, &picture, true, factor);
    };
}

} // namespace fendle
