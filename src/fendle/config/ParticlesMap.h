#pragma once

#include <string_view>

#include "engine/motion/ParticleDefinition.h"

namespace fendle {

/// The catalogue of the game's particle effects: each definition is packaged with the program,
/// read once when first asked for, and never changes.
///
/// A definition names no texture of its own that its users rely on: each user names its own,
/// from the loaded atlases, and makes its effects untouchable.
class ParticlesMap {
public:
    ParticlesMap() = delete;

    static const engine::ParticleDefinition& currentLevelMarkerPex();
    static const engine::ParticleDefinition& mouseOverPex();
    static const engine::ParticleDefinition& burstPex();
    static const engine::ParticleDefinition& endLevelStarPex();
    static const engine::ParticleDefinition& scoreThreshold();
    static const engine::ParticleDefinition& collectTrail();
    static const engine::ParticleDefinition& taskCompleted();
    static const engine::ParticleDefinition& taskContribution();
    static const engine::ParticleDefinition& hintedGem();
    /// The dust of a removed piece of colour 1 to 6; none for any other colour.
    static const engine::ParticleDefinition* removingDust(int color);
    static const engine::ParticleDefinition& nextLevelStar();
    static const engine::ParticleDefinition& nextLevelUnlocked();
    static const engine::ParticleDefinition& hitBoss();
    static const engine::ParticleDefinition& showLine();

    /// Every definition by its name, as "burstPex" or "removingDust3"; none for another name.
    static const engine::ParticleDefinition* byName(std::string_view name);
};

} // namespace fendle
