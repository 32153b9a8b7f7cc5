/*
 * Runs a small particle effect read from XML and checks its drawing, timing and completion, then
 * the choice of blend mode apart from the rest. The fixture puts the effect at (50, 40) on a stage
 * whose device records draw calls. Tests start it, step the clock by 100 ms at a time and then
 * count particles or read the calls of one drawn frame.
 */
#include <gmock/gmock.h>

#include "engine/base/Random.h"
#include "engine/render/RecordingDevice.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SceneApp.h"

namespace engine {
namespace {

/// Ten particles at once that live half a second and stand still, 8 units wide.
constexpr std::string_view SPARKS = R"(<particles maxParticles="10" emissionRate="100">
  <lifespan value="0.5"/>
  <size start="8" end="8"/>
  <startColor red="1" green="0.5" blue="0" alpha="1"/>
  <endColor red="1" green="0.5" blue="0" alpha="1"/>
  <blend source="sourceAlpha" destination="one"/>
</particles>)";

struct ParticleSystemTest : testing::Test {
    ParticleSystemTest() {
        auto recording = std::make_unique<RecordingDevice>();
        device = recording.get();
        app = std::make_unique<SceneApp>(std::move(recording), 100, 100);
        app->resize({100, 100}, 1);
        sparks = make<ParticleSystem>(*ParticleDefinition::read(SPARKS), spark);
        sparks->setPosition(50, 40);
        sparks->addEventListener(Event::COMPLETE, &observer, [this] { ++completions; });
        app->stage().addChild(sparks);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.advanceTo(clock.now() + 100);
            clock.runFrame();
        }
    }

    std::vector<RecordingDevice::Call>& draw() {
        // Older calls are dropped, so an empty result means that this frame drew nothing.
        device->calls.clear();
        app->frame();
        return device->calls;
    }

    Random random{7};
    Clock clock;
    Owner observer;
    RecordingDevice* device;
    std::unique_ptr<SceneApp> app;
    Texture spark = Texture::fromBitmap(Bitmap(4, 2));
    Ref<ParticleSystem> sparks;
    int completions = 0;
};

TEST_F(ParticleSystemTest, DrawsEveryParticleInOneCallWithTheEffectsBlend) {
    sparks->start();
    // At 100 a second, 0.2 seconds would bring about 20 particles, but the limit of 10 holds. None
    // has reached its half second yet.
    frames(2);
    ASSERT_EQ(sparks->numParticles(), 10U);
    const auto& calls = draw();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].blend, BlendMode::Add);
    EXPECT_EQ(calls[0].picture, spark.picture().get());
    ASSERT_EQ(calls[0].vertices.size(), 40U);
    // Each quad keeps the texture's shape, 8 by 4, around its particle at the system's origin.
    const Vertex& topLeft = calls[0].vertices[0];
    const Vertex& bottomRight = calls[0].vertices[3];
    // Half of 8 by 4 is taken off and added to (50, 40), which gives 46 to 54 across and 38 to 42
    // down.
    EXPECT_FLOAT_EQ(topLeft.x, 46);
    EXPECT_FLOAT_EQ(topLeft.y, 38);
    EXPECT_FLOAT_EQ(bottomRight.x, 54);
    EXPECT_FLOAT_EQ(bottomRight.y, 42);
    // Start and end colours are the same, so a particle's age does not matter. The green of 0.5
    // becomes 128.
    EXPECT_THAT(topLeft.color, testing::ElementsAre(255, 128, 0, 255));
}

TEST_F(ParticleSystemTest, StandsStillWhileTheSceneIsStoppedAndCompletesOnceWhenAllAreGone) {
    // Emits for 0.2 seconds only, after which the effect ends once its last particle has died.
    sparks->start(0.2);
    frames(1);
    const std::size_t out = sparks->numParticles();
    // Without a particle out, the standstill checked below would prove nothing.
    ASSERT_GT(out, 0U);
    clock.setAnimating(false);
    // A full second is twice a particle's life, so all would be gone if time still reached them.
    frames(10);
    EXPECT_EQ(sparks->numParticles(), out);
    EXPECT_EQ(completions, 0);

    clock.setAnimating(true);
    // The 0.1 seconds of emission left and the 0.5 seconds of life after it fit well within this
    // second.
    frames(10);
    EXPECT_EQ(sparks->numParticles(), 0U);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(draw().empty());
}

TEST_F(ParticleSystemTest, StoppingWithClearingEndsAtOnce) {
    // Started without a duration, so it is the stop that ends it.
    sparks->start();
    frames(1);
    // Clearing removes the living particles and completes within the call, with no further frame
    // needed. The later frames must not report it again.
    sparks->stop(true);
    EXPECT_EQ(sparks->numParticles(), 0U);
    EXPECT_EQ(completions, 1);
    frames(5);
    EXPECT_EQ(completions, 1);
}

TEST(ParticleBlend, FactorsForStraightColoursPickTheModeForPremultipliedOnes) {
    using F = BlendFactor;
    struct Case {
        F source;
        F destination;
        BlendMode mode;
    };
    // As a source, SourceAlpha and One give the same mode, because premultiplied colours already
    // contain their alpha. The last pair matches no mode and falls back to Normal.
    const Case cases[] = {
        {F::SourceAlpha, F::OneMinusSourceAlpha, BlendMode::Normal},
        {F::One, F::OneMinusSourceAlpha, BlendMode::Normal},
        {F::SourceAlpha, F::One, BlendMode::Add},
        {F::One, F::One, BlendMode::Add},
        {F::DestinationColor, F::OneMinusSourceAlpha, BlendMode::Multiply},
        {F::One, F::OneMinusSourceColor, BlendMode::Screen},
        {F::Zero, F::OneMinusSourceAlpha, BlendMode::Erase},
        {F::One, F::Zero, BlendMode::None},
        {F::DestinationAlpha, F::SourceColor, BlendMode::Normal},
    };
    for (const Case& test : cases) {
        // Both factors are printed as numbers, so a failure tells which pair it was.
        EXPECT_EQ(ParticleSystem::blendModeOf(test.source, test.destination), test.mode)
            << static_cast<int>(test.source) << " " << static_cast<int>(test.destination);
    }
}

} // namespace
} // namespace engine
