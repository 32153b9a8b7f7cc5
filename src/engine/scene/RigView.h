#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "engine/motion/RigClock.h"
#include "engine/motion/RigPlayer.h"
#include "engine/scene/DisplayObject.h"
#include "engine/scene/Texture.h"

namespace engine {

/// What a rig view tells of its animation.
struct RigViewEvent : Event {
    /// The event's name, or the animation's for a loop or a completion.
    std::string_view name;
    /// How deep in nested rigs a named event came from; 0 for the rig itself.
    int depth = 0;
};

/// Shows the pose of a rig, nested rigs included, with the textures of an atlas.
///
/// The view owns its player and moves it on the shared rig clock for as long as the view lives,
/// so it stands still while the scene is stopped. Each texture is centred on its attachment's
/// origin. A texture that the lookup does not find leaves its slot empty. The view sends `LOOP`
/// each time its animation starts over, `COMPLETE` once at the end of one that does not loop,
/// and `EVENT` for the named events of the animation and of its nested rigs.
class RigView : public DisplayObject {
public:
    static constexpr EventType<RigViewEvent> LOOP{"loopComplete"};
    static constexpr EventType<RigViewEvent> COMPLETE{"complete"};
    static constexpr EventType<RigViewEvent> EVENT{"rigEvent"};

    /// Finds a texture by its folder-qualified name; no texture when there is none.
    using TextureLookup = std::function<Texture(std::string_view)>;

    RigView(std::unique_ptr<RigPlayer> player, TextureLookup textures, RigClock& clock);

    /// Starts an animation from its beginning; false, changing nothing, for a name the rig lacks.
    bool play(std::string_view animation, bool loops = true);
    void stop() { _player->stop(); }
    bool isPlaying() const { return _player->isPlaying(); }
    std::string_view animationName() const { return _player->animationName(); }

    RigPlayer& player() { return *_player; }
    const RigData& rig() const { return _player->rig(); }

    void render(Painter& painter) const override;

protected:
    Rectangle localBounds() const override;
    void onCreate() override;
    void onDispose() override;

private:
    void tell(const RigEvent& event);
    const Texture& textureOf(const AttachmentData& attachment) const;
    template <class Visit>
    void eachDrawn(Visit visit) const;

    /// Declared before the player, which may rest on what the lookup holds, so that it goes last.
    TextureLookup _textures;
    /// Kept until the view's memory goes, since a handler of its events may dispose of the view
    /// while the player is still raising them.
    std::unique_ptr<RigPlayer> _player;
    RigClock& _clock;
    Lifetime _clockLifetime;
    mutable std::map<const AttachmentData*, Texture> _found;
};

} // namespace engine
