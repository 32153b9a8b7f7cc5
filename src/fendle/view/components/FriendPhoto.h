#pragma once

#include <functional>
#include <string>

#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/Texture.h"

namespace fendle {

/// A friend's picture: the placeholder "anonymous" until the photo has come, then the photo at
/// the size that the placeholder was given. An empty address keeps the placeholder.
class FriendPhoto {
public:
    FriendPhoto() = delete;

    /// Sizes and places the placeholder before the photo comes.
    using Place = std::function<void(engine::Image&)>;

    /// The placeholder placed by `place` and added to the parent, with the photo at the address
    /// to come in its place; `done` hears the photo once it is there.
    static engine::Ref<engine::Image> add(engine::DisplayObjectContainer& parent,
                                          const Place& place, const std::string& address,
                                          engine::Callback<const engine::Texture&> done = nullptr);
    /// Shows the placeholder again in the picture, at its own size, placed by `place`, and then
    /// the photo at the address: a picture that serves one friend after another.
    static void show(engine::Image& picture, const Place& place, const std::string& address);

    /// Fitted into the layout rectangle at the path (times the factor "PATH.fit" where the
    /// layout gives one), only ever shrunk, and centred in it. A rectangle given in panel units
    /// for a picture inside a group is moved by the group's `origin`.
    static Place into(const std::string& rectanglePath, engine::Point origin = {});
};

} // namespace fendle
