/*
 * Looks up the pieces' pictures, clips, rigs and sounds by name in the managers held by the
 * context. The managers are asked for anew at each call, so nothing is kept between calls. Without
 * a context or a manager, lookups give an empty or null result and sounds are skipped, which lets
 * pieces run without art.
 */
#include "fendle/view/game/gems/GemArt.h"

#include "core/managers/AnimationsManager.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/SoundsManager.h"
#include "fendle/Context.h"

namespace fendle {

namespace {

core::AssetsManager* assets() {
    return Context::hasInstance() ? Context::container().get<core::AssetsManager>() : nullptr;
}

core::AnimationsManager* animations() {
    return Context::hasInstance() ? Context::container().get<core::AnimationsManager>() : nullptr;
}

} // namespace

std::vector<engine::Texture> GemArt::frames(std::string_view name) {
    // The underscore closes the name: "bomb-glow" asks for "gems/bomb-glow_", which a longer name
    // such as "bomb-glow2_1" does not start with.
    return texturesStartingWith("gems/" + std::string(name) + "_");
}

std::vector<engine::Texture> GemArt::texturesStartingWith(std::string_view prefix) {
    const core::AssetsManager* manager = assets();
    return manager != nullptr ? manager->getTextures(prefix) : std::vector<engine::Texture>{};
}

engine::Texture GemArt::texture(std::string_view name) {
    const core::AssetsManager* manager = assets();
    return manager != nullptr ? manager->getTexture(name) : engine::Texture{};
}

engine::Ref<engine::MovieClip> GemArt::clip(std::string_view name, double framesPerSecond) {
    return clipOf(frames(name), framesPerSecond);
}

engine::Ref<engine::MovieClip> GemArt::clipOf(std::vector<engine::Texture> frames,
                                              double framesPerSecond) {
    // No frames means null rather than an empty clip, and callers test for it to try other art or
    // leave the effect out.
    if (frames.empty()) {
        return nullptr;
    }
    auto made = engine::make<engine::MovieClip>(std::move(frames), framesPerSecond);
    // Clips are handed out stopped and set to play once; a caller that wants a loop, as the
    // underlays do, sets it and calls play().
    made->setLoop(false);
    made->stop();
    return made;
}

bool GemArt::hasRig(std::string_view name) {
    const core::AnimationsManager* manager = animations();
    return manager != nullptr && manager->hasArmature(name);
}

engine::Ref<engine::RigView> GemArt::createRig(std::string_view name, std::string_view atlas) {
    core::AnimationsManager* manager = animations();
    return manager != nullptr ? manager->createArmature(name, atlas) : nullptr;
}

void GemArt::disposeRig(engine::RigView* rig) {
    core::AnimationsManager* manager = animations();
    if (rig == nullptr) {
        return;
    }
    // A rig goes back through the manager that makes them, and is disposed of directly when there
    // is no manager to ask.
    if (manager != nullptr) {
        manager->disposeArmature(rig);
    } else {
        rig->dispose();
    }
}

void GemArt::playSound(std::string_view name) {
    if (!Context::hasInstance()) {
        return;
    }
    if (core::SoundsManager* sounds = Context::container().get<core::SoundsManager>()) {
        sounds->playSound(name);
    }
}

} // namespace fendle
