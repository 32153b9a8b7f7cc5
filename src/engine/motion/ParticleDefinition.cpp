/*
 * Turns the XML text of a particle effect into a `ParticleDefinition`. `read` parses a private
 * copy of the text and hands the root element to `readRoot`, which fills the definition through
 * `readMotion` and `readLooks` and then checks it. The small readers accept a null node, so a
 * missing element reads like one without attributes and leaves the fallbacks in place. Any value
 * that cannot be used throws `BadDefinition`, which `read` turns into an empty result and an error
 * text.
 */
#include "engine/motion/ParticleDefinition.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "engine/base/Numbers.h"

namespace engine {
namespace {

using Node = rapidxml::xml_node<char>;

// The names are matched exactly, case included. The size is written out, so it has to grow with
// each pair added.
constexpr std::array<std::pair<std::string_view, BlendFactor>, 10> BLEND_FACTORS{{
    {"zero", BlendFactor::Zero},
    {"one", BlendFactor::One},
    {"sourceColor", BlendFactor::SourceColor},
    {"oneMinusSourceColor", BlendFactor::OneMinusSourceColor},
    {"sourceAlpha", BlendFactor::SourceAlpha},
    {"oneMinusSourceAlpha", BlendFactor::OneMinusSourceAlpha},
    {"destinationColor", BlendFactor::DestinationColor},
    {"oneMinusDestinationColor", BlendFactor::OneMinusDestinationColor},
    {"destinationAlpha", BlendFactor::DestinationAlpha},
    {"oneMinusDestinationAlpha", BlendFactor::OneMinusDestinationAlpha},
}};

// Carries a message from any depth of the readers up to `read`, which catches it apart from the
// parser's own errors.
struct BadDefinition : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The view points into the buffer that `read` owns, so whatever outlives the parse must be copied
// out of it, as `readRoot` does with the texture name.
std::string_view text(const rapidxml::xml_base<char>* item) {
    return {item->value(), item->value_size()};
}

/// An attribute as a number; a missing attribute keeps the fallback.
double number(const Node* node, const char* name, double fallback = 0) {
    // A null node is let through here so that callers can pass the result of `first_node`
    // unchecked.
    const auto* attribute = node ? node->first_attribute(name) : nullptr;
    if (!attribute) {
        return fallback;
    }
    const double value = textToNumber(text(attribute));
    // NaN is how a text that does not convert shows itself. It is stopped here because the
    // comparisons in `readRoot` are false for NaN and would let it pass.
    if (std::isnan(value)) {
        throw BadDefinition(std::string("not a number: ") + node->name() + " " + name);
    }
    return value;
}

Varied varied(const Node* node, const char* value = "value", const char* variance = "variance") {
    return {number(node, value), number(node, variance)};
}

// A channel left out reads as 0, alpha included, so a colour without an alpha is fully
// transparent.
Rgba color(const Node* node) {
    return {number(node, "red"), number(node, "green"), number(node, "blue"),
            number(node, "alpha")};
}

BlendFactor blendFactor(const Node* node, const char* name, BlendFactor fallback) {
    const auto* attribute = node ? node->first_attribute(name) : nullptr;
    if (!attribute) {
        return fallback;
    }
    for (const auto& [factorName, factor] : BLEND_FACTORS) {
        if (factorName == text(attribute)) {
            return factor;
        }
    }
    // An attribute that is present but unknown is an error; the fallback serves only for a missing
    // one.
    throw BadDefinition("unknown blend factor: " + std::string(text(attribute)));
}

EmitterType emitterType(const Node& root) {
    const auto* attribute = root.first_attribute("type");
    // An effect that states no type is a gravity emitter.
    const std::string_view type = attribute ? text(attribute) : "gravity";
    if (type == "gravity" || type == "radial") {
        return type == "gravity" ? EmitterType::Gravity : EmitterType::Radial;
    }
    throw BadDefinition("unknown emitter type: " + std::string(type));
}

// The fields of both emitter types are read whatever the type is; those whose elements are absent
// become 0.
void readMotion(const Node& root, ParticleDefinition& definition) {
    const Node* position = root.first_node("position");
    definition.positionVarianceX = number(position, "varianceX");
    definition.positionVarianceY = number(position, "varianceY");
    definition.angle = varied(root.first_node("angle"));
    definition.speed = varied(root.first_node("speed"));
    const Node* gravity = root.first_node("gravity");
    definition.gravityX = number(gravity, "x");
    definition.gravityY = number(gravity, "y");
    const Node* acceleration = root.first_node("acceleration");
    // These are attributes of the acceleration element, unrelated to the element named radial that
    // is read below.
    definition.radialAcceleration = varied(acceleration, "radial", "radialVariance");
    definition.tangentialAcceleration = varied(acceleration, "tangential", "tangentialVariance");
    const Node* radial = root.first_node("radial");
    definition.maxRadius = varied(radial, "maxRadius", "maxRadiusVariance");
    definition.minRadius = varied(radial, "minRadius", "minRadiusVariance");
    definition.degreesPerSecond = varied(radial, "degreesPerSecond", "degreesPerSecondVariance");
}

void readLooks(const Node& root, ParticleDefinition& definition) {
    definition.lifespan = varied(root.first_node("lifespan"));
    const Node* size = root.first_node("size");
    definition.startSize = varied(size, "start", "startVariance");
    definition.endSize = varied(size, "end", "endVariance");
    const Node* rotation = root.first_node("rotation");
    definition.startRotation = varied(rotation, "start", "startVariance");
    definition.endRotation = varied(rotation, "end", "endVariance");
    definition.startColor = color(root.first_node("startColor"));
    definition.startColorVariance = color(root.first_node("startColorVariance"));
    definition.endColor = color(root.first_node("endColor"));
    definition.endColorVariance = color(root.first_node("endColorVariance"));
    const Node* blend = root.first_node("blend");
    // The definition's present value is passed as the fallback, so a blend that gives one factor
    // keeps the default for the other.
    definition.blendSource = blendFactor(blend, "source", definition.blendSource);
    definition.blendDestination = blendFactor(blend, "destination", definition.blendDestination);
}

ParticleDefinition readRoot(const Node& root) {
    ParticleDefinition definition;
    const auto* texture = root.first_attribute("texture");
    definition.texture = texture ? std::string(text(texture)) : "";
    definition.type = emitterType(root);
    definition.maxParticles = toInt(number(&root, "maxParticles"));
    // Without the attribute this is 0, which the check further down rejects, so the count is in
    // effect required.
    definition.duration = number(&root, "duration", -1);
    readMotion(root, definition);
    readLooks(root, definition);
    // Must come after `readLooks`, which sets the lifespan, and before the division by it below. A
    // missing lifespan reads as 0 and is refused here.
    if (definition.maxParticles <= 0 || definition.lifespan.value <= 0) {
        throw BadDefinition("an effect needs a positive maxParticles and lifespan");
    }
    // A particle that lives for the lifespan has to be replaced once in that time: 100 particles
    // living 8 seconds need 12.5 new ones a second. An emissionRate in the file takes precedence.
    const double steadyRate = definition.maxParticles / definition.lifespan.value;
    definition.emissionRate = number(&root, "emissionRate", steadyRate);
    return definition;
}

} // namespace

std::optional<ParticleDefinition> ParticleDefinition::read(std::string_view xml,
                                                           std::string* error) {
    // The parser works in place, on a copy that ends in a zero.
    std::vector<char> buffer(xml.begin(), xml.end());
    // The buffer is declared ahead of the document because the nodes point into it and it must
    // outlive them. An empty text leaves just this zero, which parses to a document without a root
    // and fails below.
    buffer.push_back('\0');
    try {
        rapidxml::xml_document<char> document;
        // The default flags also write a zero after each name and value, which lets `number` use
        // the node's name as a C string in its message.
        document.parse<rapidxml::parse_default>(buffer.data());
        const Node* root = document.first_node("particles");
        if (!root) {
            throw BadDefinition("the root element is not <particles>");
        }
        // The definition is returned by value and holds its own strings, so nothing in it refers
        // to the buffer or the document.
        return readRoot(*root);
    } catch (const rapidxml::parse_error& failure) {
        if (error) {
            *error = std::string("malformed XML: ") + failure.what();
        }
    } catch (const BadDefinition& failure) {
        if (error) {
            *error = failure.what();
        }
    }
    // Both kinds of failure end here. Exceptions of other types, such as a failed allocation, pass
    // on to the caller.
    return std::nullopt;
}

} // namespace engine
