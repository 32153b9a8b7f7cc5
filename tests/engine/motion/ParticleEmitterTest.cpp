/*
 * Reads particle definitions from XML and runs emitters built from them in fixed steps. One
 * definition of sparks serves the reading, limit and repeat tests, while the movement test builds
 * its own with a single particle, so that places can be worked out by hand. A seeded Random stands
 * in scope before each emitter is made, which lets two runs be compared number by number.
 */
#include <gmock/gmock.h>

#include "engine/base/Random.h"
#include "engine/motion/ParticleEmitter.h"

namespace engine {
namespace {

using testing::HasSubstr;

constexpr std::string_view SPARKS = R"(
<particles texture="particles/starParticle" type="gravity" maxParticles="20" duration="1">
  <position varianceX="5" varianceY="5"/>
  <angle value="-90" variance="30"/>
  <speed value="100" variance="20"/>
  <gravity x="0" y="50"/>
  <acceleration radial="10" tangential="-5" tangentialVariance="2"/>
  <lifespan value="0.5" variance="0.1"/>
  <size start="16" startVariance="4" end="2"/>
  <rotation start="0" startVariance="180" end="90"/>
  <startColor red="1" green="0.8" blue="0.2" alpha="1"/>
  <startColorVariance red="0.1"/>
  <endColor red="1" green="0.2" blue="0" alpha="0"/>
  <blend source="one" destination="one"/>
</particles>)";

// A failed read is reported with its reason, and the test then goes on with a default definition
// instead of reaching into an empty optional.
ParticleDefinition sparks() {
    std::string error;
    const auto definition = ParticleDefinition::read(SPARKS, &error);
    EXPECT_TRUE(definition) << error;
    return definition.value_or(ParticleDefinition{});
}

// Puts five numbers per living particle into one flat list, frame after frame. A particle more or
// less changes the length, so comparing two traces compares the counts as well.
std::vector<double> run(ParticleEmitter& emitter, int frames) {
    std::vector<double> trace;
    for (int frame = 0; frame < frames; ++frame) {
        emitter.advance(1.0 / 30);
        for (const ParticleState& particle : emitter.particles()) {
            trace.insert(trace.end(), {particle.position.x, particle.position.y, particle.size,
                                       particle.rotation, particle.color.red});
        }
    }
    return trace;
}

TEST(ParticleDefinitions, AreReadWithTheirDefaults) {
    const ParticleDefinition definition = sparks();
    EXPECT_EQ(definition.texture, "particles/starParticle");
    // The rate checked next follows from this number and the mean lifespan: 20 particles / 0.5 s =
    // 40 a second.
    EXPECT_EQ(definition.maxParticles, 20);
    // Without a rate it emits as fast as its particles die.
    EXPECT_DOUBLE_EQ(definition.emissionRate, 40);
    EXPECT_EQ(definition.angle.value, -90);
    EXPECT_EQ(definition.radialAcceleration.value, 10);
    EXPECT_EQ(definition.tangentialAcceleration.variance, 2);
    EXPECT_EQ(definition.endColor.green, 0.2);
    // The XML gives a variance for red alone; a channel left out counts as 0.
    EXPECT_EQ(definition.startColorVariance.green, 0);
    EXPECT_EQ(definition.blendSource, BlendFactor::One);
    EXPECT_EQ(definition.blendDestination, BlendFactor::One);
}

TEST(ParticleDefinitions, ThatAreBrokenAreRejectedWithAReason) {
    struct Case {
        std::string_view xml;
        std::string_view reason;
    };
    // The reason is a fragment that the message must contain, mostly the name or value at fault,
    // so the wording around it may change freely.
    const Case cases[] = {
        {"<particles maxParticles='5'><lifespan value='1'/>", "malformed"},
        {"<emitter maxParticles='5'/>", "root"},
        {"<particles maxParticles='5'/>", "lifespan"},
        {"<particles maxParticles='many'><lifespan value='1'/></particles>", "maxParticles"},
        {"<particles type='spiral' maxParticles='5'><lifespan value='1'/></particles>", "spiral"},
        {"<particles maxParticles='5'><lifespan value='1'/><blend source='glow'/></particles>",
         "glow"},
        {"", "root"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParticleDefinition::read(c.xml, &error)) << c.xml;
        EXPECT_THAT(error, HasSubstr(std::string(c.reason))) << c.xml;
    }
}

TEST(ParticleEmitters, KeepWithinTheirMaximumAndStopAfterTheirDuration) {
    Random random(7);
    ParticleDefinition definition = sparks();
    // At this rate one frame of 1/30 s asks for about 33 particles, more than the 20 allowed. With
    // five seconds to live none dies during the loop, so the count has to stop at the maximum.
    definition.emissionRate = 1000;
    definition.lifespan = {5, 0};
    ParticleEmitter emitter(definition);
    emitter.start();
    // Taken before the first particle is born: the same address after the loop means that the
    // buffer did not move while it filled.
    const auto* storage = emitter.particles().data();
    for (int frame = 0; frame < 20; ++frame) {
        emitter.advance(1.0 / 30);
        EXPECT_LE(emitter.particles().size(), 20);
    }
    EXPECT_EQ(emitter.particles().size(), 20);
    EXPECT_EQ(emitter.particles().data(), storage);

    // Forty frames make 1.33 s, past the duration of 1 s. Emitting has ended, but the particles
    // live on until the long step below outlasts them.
    run(emitter, 20);
    EXPECT_FALSE(emitter.isEmitting());
    emitter.advance(5);
    EXPECT_FALSE(emitter.isActive());
}

TEST(ParticleEmitters, RepeatASeededRunAndLeaveTheGamesOwnChanceAlone) {
    std::vector<double> first;
    double played = 0;
    {
        // The inner block ends this Random and its emitter before the second run starts from the
        // same seed.
        Random random(42);
        ParticleEmitter emitter(sparks());
        emitter.start();
        first = run(emitter, 30);
        played = Random::next();
    }
    Random random(42);
    ParticleEmitter emitter(sparks());
    emitter.start();
    EXPECT_EQ(run(emitter, 30), first);
    // Two empty traces would be equal too, so the run must have produced something.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(Random::next(), played);
}

TEST(ParticleEmitters, MoveByTheirKindAndEndAtTheirEndLooks) {
    Random random(3);
    ParticleDefinition definition;
    definition.maxParticles = 1;
    definition.emissionRate = 30;
    definition.lifespan = {1, 0};
    definition.startSize = {10, 0};
    definition.endSize = {0, 0};
    definition.speed = {30, 0};
    definition.gravityY = 60;
    definition.startColor = {1, 1, 1, 1};
    definition.endColor = {1, 1, 1, 0};
    {
        ParticleEmitter thrown(definition);
        thrown.start();
        thrown.advance(0.5);
        // The first particle is read right after this, so a wrong count has to end the test here.
        ASSERT_EQ(thrown.particles().size(), 1);
        const ParticleState& particle = thrown.particles()[0];
        // Half way through its life, half its speed's way sideways, falling as gravity pulls.
        EXPECT_DOUBLE_EQ(particle.position.x, 15);
        // One step of 0.5 s brings the falling speed to 60 * 0.5 = 30, and 30 * 0.5 gives 15. The
        // exact curve would give 7.5, so this number belongs to a single step of that length.
        EXPECT_DOUBLE_EQ(particle.position.y, 15);
        EXPECT_DOUBLE_EQ(particle.size, 5);
        EXPECT_DOUBLE_EQ(particle.color.alpha, 0.5);
    }
    definition.type = EmitterType::Radial;
    definition.maxRadius = {40, 0};
    definition.minRadius = {0, 0};
    definition.degreesPerSecond = {180, 0};
    ParticleEmitter circling(definition);
    circling.setEmitterPosition({100, 100});
    circling.start();
    circling.advance(0.5);
    ASSERT_EQ(circling.particles().size(), 1);
    // Half way through its life the radius has shrunk from 40 to 20 and the angle has reached 180
    // * 0.5 = 90 degrees, which puts the particle 20 above the centre at (100, 100). The speed and
    // gravity still set in the definition play no part in this.
    const Point position = circling.particles()[0].position;
    EXPECT_NEAR(position.x, 100, 1e-9);
    EXPECT_NEAR(position.y, 80, 1e-9);
}

} // namespace
} // namespace engine
