#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/managers/AssetsManager.h"
#include "engine/data/Value.h"
#include "engine/motion/RigClock.h"
#include "engine/motion/RigLibrary.h"
#include "engine/scene/RigView.h"

namespace core {

/// The game's skeletal animations: rigs built by name from the registered sets of rig data, drawn
/// with the textures of registered atlases, and all moved on one clock.
///
/// A missing animation is no error: `createArmature` of a rig that no set holds gives none and
/// the view that asked shows nothing. A rig that was built keeps its set and its atlas for as long
/// as it lives, even when they are unregistered meanwhile. Every rig built here is released with
/// `disposeArmature` by its owner; one merely taken off the display goes on moving until then.
class AnimationsManager {
public:
    /// Atlases come from the asset manager, which must outlive this manager.
    explicit AnimationsManager(const AssetsManager& assets);

    /// Registers a set of rigs, an object with a `name`; false, with the reason on the console,
    /// for a set that cannot be read.
    bool addSkeletonData(const engine::Value& data);
    /// Whether a set of the object's `name` is registered.
    bool hadSkeletonData(const engine::Value& data) const;
    void removeSkeletonData(const engine::Value& data);
    /// Names of the registered sets, in the order registered.
    const std::vector<std::string>& skeletonDataNames() const { return _names; }

    /// Registers the loaded atlases of those names with the rigs; one that is not loaded is
    /// passed over.
    void addTextureAtlases(const std::vector<std::string>& names);
    void addTextureAtlases(const std::vector<AtlasEntry>& entries);
    /// The textures stay with the asset manager, which releases them itself.
    void removeTextureAtlases(const std::vector<std::string>& names);
    void removeTextureAtlases(const std::vector<AtlasEntry>& entries);
    bool hasTextureAtlases(const std::vector<std::string>& names) const;
    bool hasTextureAtlases(const std::vector<AtlasEntry>& entries) const;

    /// Whether any registered set holds a rig of that name.
    bool hasArmature(std::string_view rigName) const;
    /// The rig, moving on the shared clock, with its pictures from the registered atlas of that
    /// name; none when no registered set holds it.
    engine::Ref<engine::RigView> createArmature(std::string_view rigName,
                                                std::string_view atlasName);
    /// Takes the rig off the clock and disposes of it.
    void disposeArmature(engine::RigView* rig);

    engine::RigClock& clock() { return _clock; }
    /// Forgets every set and atlas; rigs already built live on.
    void dispose();

private:
    struct Found {
        std::shared_ptr<const engine::RigLibrary> library;
        const engine::RigData* rig;
    };

    Found findRig(std::string_view rigName) const;

    const AssetsManager& _assets;
    engine::RigClock _clock;
    std::map<std::string, std::shared_ptr<const engine::RigLibrary>, std::less<>> _libraries;
    std::vector<std::string> _names;
    std::map<std::string, std::shared_ptr<const engine::TextureAtlas>, std::less<>> _atlases;
};

} // namespace core
