/*
 * Looks packaged particle effects up by name, by accessor and by dust number, and compares the
 * pointers to show that these ways lead to the same definitions.
 */
#include <gtest/gtest.h>

#include "fendle/config/ParticlesMap.h"

namespace fendle {
namespace {

TEST(ParticlesMap, ReadsEveryPackagedEffect) {
    for (const char* name :
         {"currentLevelMarkerPex", "mouseOverPex", "burstPex", "endLevelStarPex", "scoreThreshold",
          "collectTrail", "taskCompleted", "taskContribution", "hintedGem", "removingDust1",
          "removingDust2", "removingDust3", "removingDust4", "removingDust5", "removingDust6",
          "nextLevelStar", "nextLevelUnlocked", "hitBoss", "showLine"}) {
        const engine::ParticleDefinition* effect = ParticlesMap::byName(name);
        // A null stops the test here, before the lines below read through the pointer.
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_GT(effect->maxParticles, 0) << name;
        // With a start of 0, rfind can match at the very beginning alone, so this is a prefix
        // check.
        EXPECT_EQ(effect->texture.rfind("particles/", 0), 0U) << name;
    }
    EXPECT_EQ(ParticlesMap::byName("sparkles"), nullptr);
    EXPECT_EQ(&ParticlesMap::burstPex(), ParticlesMap::byName("burstPex"));
    EXPECT_EQ(ParticlesMap::showLine().texture, "particles/showLine");
}

TEST(ParticlesMap, GivesRemovalDustOnlyToTheSixPieceColours) {
    // 0 and 7 lie just outside the range 1 to 6.
    EXPECT_EQ(ParticlesMap::removingDust(0), nullptr);
    EXPECT_EQ(ParticlesMap::removingDust(7), nullptr);
    EXPECT_EQ(ParticlesMap::removingDust(3), ParticlesMap::byName("removingDust3"));
    EXPECT_NE(ParticlesMap::removingDust(1), ParticlesMap::removingDust(6));
}

} // namespace
} // namespace fendle
