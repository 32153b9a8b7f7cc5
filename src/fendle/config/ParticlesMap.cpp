/*
 * Parses the packaged particle files on the first lookup and answers from that one map afterwards.
 * The lookups meet in `byName`, which gives null for a name it lacks; `removingDust` passes that
 * null on, while the accessors that return references go through `named` and get an empty
 * definition instead. The map does not change once built, so the pointers and references handed
 * out stay valid while the program runs.
 */
#include "fendle/config/ParticlesMap.h"

#include <map>
#include <string>

#include "ParticleFiles.h"
#include "engine/base/Console.h"

namespace fendle {

namespace {

using Definitions = std::map<std::string, engine::ParticleDefinition, std::less<>>;

/// A definition that does not read is left out, and said so once.
const Definitions& definitions() {
    // A function static is initialised once, even if several threads ask first at the same moment,
    // so a bad file is not parsed or logged again.
    static const Definitions read = [] {
        Definitions made;
        for (const auto& [name, xml] : particles::FILES) {
            std::string error;
            if (auto definition = engine::ParticleDefinition::read(xml, &error)) {
                // `emplace` keeps the first definition if a name occurs twice.
                made.emplace(std::string(name), std::move(*definition));
            } else {
                engine::Console::log("The particle effect " + std::string(name) +
                                     " cannot be read: " + error);
            }
        }
        return made;
    }();
    return read;
}

// Callers get a reference and cannot test for absence, so a shared, default-made definition stands
// in for a missing one.
const engine::ParticleDefinition& named(std::string_view name) {
    static const engine::ParticleDefinition none;
    const engine::ParticleDefinition* found = ParticlesMap::byName(name);
    return found != nullptr ? *found : none;
}

} // namespace

const engine::ParticleDefinition* ParticlesMap::byName(std::string_view name) {
    const Definitions& all = definitions();
    // The map's transparent comparator accepts the view itself, without building a string for the
    // search.
    const auto found = all.find(name);
    return found != all.end() ? &found->second : nullptr;
}

const engine::ParticleDefinition* ParticlesMap::removingDust(int color) {
    constexpr int FIRST_COLOR = 1;
    constexpr int LAST_COLOR = 6;
    if (color < FIRST_COLOR || color > LAST_COLOR) {
        return nullptr;
    }
    // Colour 3 asks for "removingDust3". A colour in range still gives null if its file could not
    // be read.
    return byName("removingDust" + std::to_string(color));
}

// Here and in the accessors below the string must match the packaged name exactly, case included:
// a misspelling compiles and yields the empty definition.
const engine::ParticleDefinition& ParticlesMap::currentLevelMarkerPex() {
    return named("currentLevelMarkerPex");
}
const engine::ParticleDefinition& ParticlesMap::mouseOverPex() {
    return named("mouseOverPex");
}
const engine::ParticleDefinition& ParticlesMap::burstPex() {
    return named("burstPex");
}
const engine::ParticleDefinition& ParticlesMap::endLevelStarPex() {
    return named("endLevelStarPex");
}
const engine::ParticleDefinition& ParticlesMap::scoreThreshold() {
    return named("scoreThreshold");
}
const engine::ParticleDefinition& ParticlesMap::collectTrail() {
    return named("collectTrail");
}
const engine::ParticleDefinition& ParticlesMap::taskCompleted() {
    return named("taskCompleted");
}
const engine::ParticleDefinition& ParticlesMap::taskContribution() {
    return named("taskContribution");
}
const engine::ParticleDefinition& ParticlesMap::hintedGem() {
    return named("hintedGem");
}
const engine::ParticleDefinition& ParticlesMap::nextLevelStar() {
    return named("nextLevelStar");
}
const engine::ParticleDefinition& ParticlesMap::nextLevelUnlocked() {
    return named("nextLevelUnlocked");
}
const engine::ParticleDefinition& ParticlesMap::hitBoss() {
    return named("hitBoss");
}
const engine::ParticleDefinition& ParticlesMap::showLine() {
    return named("showLine");
}

} // namespace fendle
