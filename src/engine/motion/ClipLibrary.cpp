#include "engine/motion/ClipLibrary.h"

#include <algorithm>
#include <set>

#include "engine/motion/JsonFields.h"

namespace engine {
namespace {

using Json = JsonFields::Json;
using Bad = JsonFields::Bad;

constexpr double DEFAULT_FRAME_RATE = 30;
constexpr double RADIANS_PER_DEGREE = PI / 180;
constexpr std::size_t COLOR_DIGITS = 6;
constexpr double CHANNEL_TOP = 255;

constexpr std::array<std::pair<std::string_view, ClipLayerKind>, 5> KINDS{{
    {"shape", ClipLayerKind::Shape},
    {"image", ClipLayerKind::Image},
    {"text", ClipLayerKind::Text},
    {"button", ClipLayerKind::Button},
    {"clip", ClipLayerKind::Clip},
}};

/// The keys of the numbers, with the factor from the data's unit to ours.
struct NumberField {
    const char* name;
    ClipProperty property;
    double factor;
};

constexpr std::array<NumberField, 6> NUMBER_FIELDS{{
    {"x", ClipProperty::X, 1},
    {"y", ClipProperty::Y, 1},
    {"scaleX", ClipProperty::ScaleX, 1},
    {"scaleY", ClipProperty::ScaleY, 1},
    {"rotation", ClipProperty::Rotation, RADIANS_PER_DEGREE},
    {"alpha", ClipProperty::Alpha, 1},
}};

std::size_t slot(ClipProperty property) {
    return static_cast<std::size_t>(property);
}

/// A colour written "#rrggbb".
std::optional<Color> colorOf(const Json& object, const char* key) {
    const std::string text = JsonFields::text(object, key);
    if (text.empty()) {
        return std::nullopt;
    }
    const bool wellFormed =
        text.size() == COLOR_DIGITS + 1 && text[0] == '#' &&
        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!wellFormed) {
        throw Bad("\"" + text + "\" is not a colour");
    }
    return static_cast<Color>(std::stoul(text.substr(1), nullptr, 16));
}

std::array<double, 3> channelsOf(Color color) {
    return {((color >> 16) & 0xff) / CHANNEL_TOP, ((color >> 8) & 0xff) / CHANNEL_TOP,
            (color & 0xff) / CHANNEL_TOP};
}

class ClipReader : JsonFields {
public:
    static ClipData readClip(const std::string& name, const Json& source) {
        ClipData clip{name, number(source, "width"), number(source, "height"),
                      frameRate(source, DEFAULT_FRAME_RATE)};
        clip.loops = flag(source, "loops", true);
        for (const Json& layer : list(source, "layers")) {
            clip.layers.push_back(readLayer(layer));
        }
        for (const auto& [label, frame] : table(source, "labels").items()) {
            clip.labels[label] = frameNumber(frame);
        }
        for (const Json& frame : list(source, "stops")) {
            clip.stops.push_back(frameNumber(frame));
        }
        clip.frameCount = frameNumber(source, "frames", lastFrame(clip) + 1);
        if (clip.frameCount <= 0) {
            throw Bad("clip \"" + name + "\" needs a positive frame count");
        }
        return clip;
    }

private:
    /// Clips count their time in frames.
    static constexpr double FRAMES_PER_FRAME = 1;

    static ClipLayerKind kindOf(const std::string& kind) {
        for (const auto& [name, value] : KINDS) {
            if (name == kind) {
                return value;
            }
        }
        throw Bad("unknown kind of layer \"" + kind + "\"");
    }

    static ClipLayer readLayer(const Json& source) {
        ClipLayer layer{text(source, "name"), kindOf(text(source, "kind"))};
        layer.firstFrame = frameNumber(source, "from", 0);
        layer.lastFrame = frameNumber(source, "to", -1);
        readLooks(source, layer);
        for (const NumberField& field : NUMBER_FIELDS) {
            layer.rest[slot(field.property)] =
                number(source, field.name, layer.rest[slot(field.property)] / field.factor) *
                field.factor;
        }
        if (const auto tint = colorOf(source, "tint")) {
            const auto channels = channelsOf(*tint);
            std::copy(channels.begin(), channels.end(),
                      layer.rest.begin() + slot(ClipProperty::Red));
        }
        for (const Json& key : list(source, "keys")) {
            readKey(key, layer);
        }
        for (auto& keys : layer.keys) {
            sortByTime(keys);
        }
        return layer;
    }

    static void readLooks(const Json& source, ClipLayer& layer) {
        layer.width = number(source, "width");
        layer.height = number(source, "height");
        layer.color = colorOf(source, "color").value_or(0);
        layer.ellipse = text(source, "shape") == "ellipse";
        layer.texture = text(source, "texture");
        layer.text = text(source, "text");
        layer.textSlot = text(source, "slot");
        layer.font = text(source, "font");
        layer.fontSize = number(source, "size");
        layer.align = text(source, "align");
        layer.clip = text(source, "clip");
        layer.playing = flag(source, "playing", true);
        if (layer.kind == ClipLayerKind::Clip && layer.clip.empty()) {
            throw Bad("clip layer \"" + layer.name + "\" names no clip");
        }
    }

    static void readKey(const Json& source, ClipLayer& layer) {
        NumberKey key = keyAt(source, FRAMES_PER_FRAME);
        for (const NumberField& field : NUMBER_FIELDS) {
            addNumberKey(source, key, field.name, layer.keys[slot(field.property)], field.factor);
        }
        if (const auto tint = colorOf(source, "tint")) {
            const auto channels = channelsOf(*tint);
            for (std::size_t channel = 0; channel < channels.size(); ++channel) {
                key.value = channels[channel];
                layer.keys[slot(ClipProperty::Red) + channel].push_back(key);
            }
        }
    }

    static int lastFrame(const ClipData& clip) {
        double last = 0;
        for (const ClipLayer& layer : clip.layers) {
            last = std::max({last, static_cast<double>(layer.lastFrame),
                             static_cast<double>(layer.firstFrame)});
            for (const auto& keys : layer.keys) {
                last = keys.empty() ? last : std::max(last, keys.back().time);
            }
        }
        for (const auto& [label, frame] : clip.labels) {
            last = std::max(last, static_cast<double>(frame));
        }
        for (const int frame : clip.stops) {
            last = std::max(last, static_cast<double>(frame));
        }
        return static_cast<int>(last);
    }
};

/// Every clip that a layer plays must exist, and no clip may play itself, however deep.
void checkNesting(const ClipLibrary& library, const ClipData& clip, std::set<std::string>& path) {
    if (!path.insert(clip.name).second) {
        throw Bad("clip \"" + clip.name + "\" plays itself");
    }
    for (const ClipLayer& layer : clip.layers) {
        if (layer.kind == ClipLayerKind::Clip) {
            const ClipData* nested = library.clip(layer.clip);
            if (!nested) {
                throw Bad("no clip \"" + layer.clip + "\"");
            }
            checkNesting(library, *nested, path);
        }
    }
    path.erase(clip.name);
}

} // namespace

std::optional<int> ClipData::labelFrame(std::string_view label) const {
    const auto found = labels.find(label);
    return found != labels.end() ? std::optional(found->second) : std::nullopt;
}

bool ClipData::stopsAt(int frame) const {
    return std::find(stops.begin(), stops.end(), frame) != stops.end();
}

const ClipData* ClipLibrary::clip(std::string_view name) const {
    const auto found = clips.find(name);
    return found != clips.end() ? &found->second : nullptr;
}

std::optional<ClipLibrary> ClipLibrary::read(std::string_view json, std::string* error) {
    try {
        const Json document = JsonFields::parseObject(json);
        ClipLibrary library;
        library.main = JsonFields::text(document, "main");
        for (const auto& [name, source] : JsonFields::table(document, "clips").items()) {
            library.clips[name] = ClipReader::readClip(name, source);
        }
        if (!library.mainClip()) {
            throw Bad("no main clip \"" + library.main + "\"");
        }
        for (const auto& [name, clip] : library.clips) {
            std::set<std::string> path;
            checkNesting(library, clip, path);
        }
        return library;
    } catch (const Bad& failure) {
        if (error) {
            *error = failure.what();
        }
    } catch (const Json::exception& failure) {
        if (error) {
            *error = failure.what();
        }
    }
    return std::nullopt;
}

} // namespace engine
