/*
 * Keeps rig sets and texture atlases by name and joins one of each into a moving rig view on
 * request. Rig data arrives as a value, is written out as JSON text and parsed into a library,
 * while atlases are copied from the asset manager. The sets and the list of their names must
 * change together, because the list sets the search order. An atlas has to be loaded before it is
 * added here, and added before a rig is built that should show its pictures.
 */
#include "core/managers/AnimationsManager.h"

#include <algorithm>

#include "engine/base/Console.h"
#include "engine/data/Json.h"

namespace core {

namespace {

std::vector<std::string> namesOf(const std::vector<AtlasEntry>& entries) {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const AtlasEntry& entry : entries) {
        names.push_back(entry.name);
    }
    return names;
}

} // namespace

AnimationsManager::AnimationsManager(const AssetsManager& assets) : _assets(assets) {}

bool AnimationsManager::addSkeletonData(const engine::Value& data) {
    const auto json = engine::Json::write(data);
    std::string error = json ? std::string() : json.failure().message;
    auto library = json ? engine::RigLibrary::read(json.value(), &error) : std::nullopt;
    if (!library) {
        engine::Console::log("Skeleton data " + data["name"].asText() + " is broken: " + error);
        return false;
    }
    // Copied out before the library is moved from below; the copy serves as the key in both
    // containers.
    const std::string name = library->name;
    _libraries.insert_or_assign(name,
                                std::make_shared<const engine::RigLibrary>(std::move(*library)));
    // A set registered again goes to the end of the search order: after a and b, adding a once
    // more gives b, a. Without the erase its name would be listed twice.
    std::erase(_names, name);
    _names.push_back(name);
    return true;
}

bool AnimationsManager::hadSkeletonData(const engine::Value& data) const {
    const std::string name = data["name"].asText();
    return !name.empty() && _libraries.contains(name);
}

void AnimationsManager::removeSkeletonData(const engine::Value& data) {
    const std::string name = data["name"].asText();
    if (const auto found = _libraries.find(name); found != _libraries.end()) {
        _libraries.erase(found);
    }
    // The name must leave the list along with the set, since findRig dereferences the map entry of
    // each listed name without a check.
    std::erase(_names, name);
}

void AnimationsManager::addTextureAtlases(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (const engine::TextureAtlas* atlas = _assets.getTextureAtlas(name)) {
            // Registers a copy, so an atlas that is later replaced in the asset manager must be
            // added again before new rigs use it.
            _atlases.insert_or_assign(name, std::make_shared<const engine::TextureAtlas>(*atlas));
        }
    }
}

void AnimationsManager::addTextureAtlases(const std::vector<AtlasEntry>& entries) {
    addTextureAtlases(namesOf(entries));
}

void AnimationsManager::removeTextureAtlases(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (const auto found = _atlases.find(name); found != _atlases.end()) {
            _atlases.erase(found);
        }
    }
}

void AnimationsManager::removeTextureAtlases(const std::vector<AtlasEntry>& entries) {
    removeTextureAtlases(namesOf(entries));
}

bool AnimationsManager::hasTextureAtlases(const std::vector<std::string>& names) const {
    // An empty list of names gives true.
    return std::all_of(names.begin(), names.end(),
                       [this](const std::string& name) { return _atlases.contains(name); });
}

bool AnimationsManager::hasTextureAtlases(const std::vector<AtlasEntry>& entries) const {
    return hasTextureAtlases(namesOf(entries));
}

// When two sets hold a rig of the same name, the one earlier in the list wins. The rig pointer
// belongs to the returned library, so the two must be kept together.
AnimationsManager::Found AnimationsManager::findRig(std::string_view rigName) const {
    for (const std::string& name : _names) {
        const auto& library = _libraries.find(name)->second;
        if (const engine::RigData* rig = library->rig(rigName)) {
            return {library, rig};
        }
    }
    return {nullptr, nullptr};
}

bool AnimationsManager::hasArmature(std::string_view rigName) const {
    return findRig(rigName).rig != nullptr;
}

engine::Ref<engine::RigView> AnimationsManager::createArmature(std::string_view rigName,
                                                               std::string_view atlasName) {
    const Found found = findRig(rigName);
    if (found.rig == nullptr) {
        return nullptr;
    }
    const auto atlas = _atlases.find(atlasName);
    std::shared_ptr<const engine::TextureAtlas> textures =
        atlas == _atlases.end() ? nullptr : atlas->second;
    // The lookup holds the set and the atlas, so that they live as long as the rig's view.
    auto lookup = [library = found.library, textures](std::string_view name) {
        // With no registered atlas of that name the rig is still built, but each lookup gives an
        // empty texture.
        return textures ? textures->getTexture(name) : engine::Texture();
    };
    // The player is built from dereferenced pointers that own nothing; the lookup's library
    // capture, though its body never reads it, is what keeps the set alive.
    return engine::make<engine::RigView>(
        std::make_unique<engine::RigPlayer>(*found.library, *found.rig), std::move(lookup), _clock);
}

void AnimationsManager::disposeArmature(engine::RigView* rig) {
    if (rig != nullptr) {
        rig->dispose();
    }
}

void AnimationsManager::dispose() {
    _libraries.clear();
    _names.clear();
    _atlases.clear();
}

} // namespace core
