/*
 * Builds a RigLibrary from JSON, turning names into indices, degrees into radians and frame
 * numbers into seconds, so that playing a rig needs none of these steps. read() fills each rig in
 * place through a RigReader and then checks the references between rigs. Any fault found on the
 * way is thrown as an exception and caught in read(), which drops the half-built library. Within a
 * rig the order is fixed: frame rate, bones, slots, animations, since each later part looks things
 * up in the earlier ones.
 */
#include "engine/motion/RigLibrary.h"

#include <algorithm>

#include "engine/base/Geometry.h"
#include "engine/motion/JsonFields.h"

namespace engine {
namespace {

using Json = JsonFields::Json;

constexpr double RADIANS_PER_DEGREE = PI / 180;

using BadRig = JsonFields::Bad;

// Finds the first item of that name, so of two items with the same name the later one cannot be
// reached. An unknown name throws, which means a returned index is within range.
template <class Item>
int indexOf(const std::vector<Item>& items, std::string_view name, std::string_view kind) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) {
            return static_cast<int>(i);
        }
    }
    throw BadRig("no " + std::string(kind) + " \"" + std::string(name) + "\"");
}
/// Reads one rig; the names of nested rigs are checked once the whole set is read.
class RigReader : JsonFields {
public:
    explicit RigReader(RigData& rig) : _rig(rig) {}

    void read(const Json& source) {
        // Must come before the animations, which divide by it to time their keys.
        _rig.frameRate = frameRate(source, RigData::DEFAULT_FRAME_RATE);
        for (const Json& bone : list(source, "bones")) {
            readBone(bone);
        }
        for (const Json& slot : list(source, "slots")) {
            readSlot(slot);
        }
        for (const auto& [name, animation] : table(source, "animations").items()) {
            _rig.animations[name] = readAnimation(animation);
        }
    }

private:
    void readBone(const Json& source) {
        BoneData bone{text(source, "name")};
        const std::string parent = text(source, "parent");
        // The bone itself is not in the list yet, so a parent that is the bone itself or comes
        // later is refused as unknown. This keeps parents ahead of their children and rules out
        // cycles, on which RigPlayer::evaluateBones() relies.
        bone.parent = parent.empty() ? -1 : indexOf(_rig.bones, parent, "bone");
        bone.x = number(source, "x");
        bone.y = number(source, "y");
        bone.rotation = number(source, "rotation") * RADIANS_PER_DEGREE;
        bone.scaleX = number(source, "scaleX", 1);
        bone.scaleY = number(source, "scaleY", 1);
        _rig.bones.push_back(std::move(bone));
    }

    void readSlot(const Json& source) {
        SlotData slot{text(source, "name")};
        // A slot must name a known bone; unlike a parent, the name has no empty case here.
        slot.bone = indexOf(_rig.bones, text(source, "bone"), "bone");
        slot.attachment = text(source, "attachment");
        slot.alpha = number(source, "alpha", 1);
        for (const auto& [name, attachment] : table(source, "attachments").items()) {
            slot.attachments[name] = readAttachment(attachment);
        }
        // Checked only after the attachments are read. An empty name passes, as a slot may show
        // nothing at rest.
        if (!slot.attachment.empty() && !slot.attachments.contains(slot.attachment)) {
            throw BadRig("slot \"" + slot.name + "\" has no attachment \"" + slot.attachment +
                         "\"");
        }
        _rig.slots.push_back(std::move(slot));
    }

    static AttachmentData readAttachment(const Json& source) {
        AttachmentData attachment{text(source, "texture"), text(source, "rig"),
                                  text(source, "animation")};
        attachment.x = number(source, "x");
        attachment.y = number(source, "y");
        attachment.rotation = number(source, "rotation") * RADIANS_PER_DEGREE;
        attachment.scaleX = number(source, "scaleX", 1);
        attachment.scaleY = number(source, "scaleY", 1);
        return attachment;
    }

    RigAnimation readAnimation(const Json& source) const {
        // At 30 frames a second this is 1/30, so an animation of 45 frames lasts 1.5 s.
        const double secondsPerFrame = 1 / _rig.frameRate;
        RigAnimation animation;
        for (const auto& [name, keys] : table(source, "bones").items()) {
            animation.bones[indexOf(_rig.bones, name, "bone")] =
                readBoneTrack(keys, secondsPerFrame);
        }
        for (const auto& [name, keys] : table(source, "slots").items()) {
            animation.slots[indexOf(_rig.slots, name, "slot")] =
                readSlotTrack(keys, secondsPerFrame);
        }
        for (const Json& key : list(source, "drawOrder")) {
            // An order may list only some of the slots; RigPlayer::evaluateDrawOrder() appends the
            // rest.
            std::vector<int> order;
            for (const Json& slot : list(key, "order")) {
                order.push_back(indexOf(_rig.slots, slot.get<std::string>(), "slot"));
            }
            animation.drawOrder.push_back({keyAt(key, secondsPerFrame).time, std::move(order)});
        }
        for (const Json& key : list(source, "events")) {
            animation.events.push_back({keyAt(key, secondsPerFrame).time, text(key, "name")});
        }
        // Sorting must come before lastTime(), which looks only at the last key of each list. The
        // bone and slot tracks are sorted by their own readers.
        sortByTime(animation.drawOrder);
        sortByTime(animation.events);
        // A negative count, such as the -1 given here as the fallback, makes the animation end at
        // its last key. A count of 0 or more decides alone, even if keys lie later; the player
        // does not reach those.
        const int frames = frameNumber(source, "frames", -1);
        animation.duration = frames < 0 ? lastTime(animation) : frames * secondsPerFrame;
        return animation;
    }

    // Looping over a JSON object would quietly go through its values, so anything but an array is
    // refused first. Returns its own argument, to be used straight in a loop.
    static const Json& keyList(const Json& keys) {
        if (!keys.is_array()) {
            throw BadRig("the keys of a bone or slot are not a list");
        }
        return keys;
    }

    // One JSON key can feed several of the five tracks. They are separate lists with the same key
    // time, so each is sorted and later sampled on its own.
    static BoneTrack readBoneTrack(const Json& keys, double secondsPerFrame) {
        BoneTrack track;
        for (const Json& key : keyList(keys)) {
            const NumberKey at = keyAt(key, secondsPerFrame);
            addNumberKey(key, at, "x", track.x);
            addNumberKey(key, at, "y", track.y);
            addNumberKey(key, at, "rotation", track.rotation, RADIANS_PER_DEGREE);
            addNumberKey(key, at, "scaleX", track.scaleX);
            addNumberKey(key, at, "scaleY", track.scaleY);
        }
        for (auto* numbers : {&track.x, &track.y, &track.rotation, &track.scaleX, &track.scaleY}) {
            sortByTime(*numbers);
        }
        return track;
    }

    static SlotTrack readSlotTrack(const Json& keys, double secondsPerFrame) {
        SlotTrack track;
        for (const Json& key : keyList(keys)) {
            const NumberKey at = keyAt(key, secondsPerFrame);
            addNumberKey(key, at, "alpha", track.alpha);
            // Tested for presence because an empty name is a value too: it switches the slot to
            // nothing. A key that sets only alpha must leave the attachment as it is.
            if (key.contains("attachment")) {
                track.attachment.push_back({at.time, text(key, "attachment")});
            }
            if (key.contains("visible")) {
                track.visible.push_back({at.time, flag(key, "visible", true)});
            }
        }
        sortByTime(track.alpha);
        sortByTime(track.attachment);
        sortByTime(track.visible);
        return track;
    }

    static double lastTime(const RigAnimation& animation) {
        // Starting at 0 gives an animation without keys a duration of 0.
        double last = 0;
        // Generic because number keys and the various switch keys are different types that share
        // only their time.
        const auto seeKeys = [&](const auto& keys) {
            if (!keys.empty()) {
                last = std::max(last, keys.back().time);
            }
        };
        for (const auto& [bone, track] : animation.bones) {
            seeKeys(track.x);
            seeKeys(track.y);
            seeKeys(track.rotation);
            seeKeys(track.scaleX);
            seeKeys(track.scaleY);
        }
        for (const auto& [slot, track] : animation.slots) {
            seeKeys(track.alpha);
            seeKeys(track.attachment);
            seeKeys(track.visible);
        }
        seeKeys(animation.drawOrder);
        seeKeys(animation.events);
        return last;
    }

    RigData& _rig;
};

// Runs after all rigs are read, because a rig may hold one that comes later in the document.
// RigPlayer::nestIn() dereferences the rig it looks up without a test and so depends on this
// check.
void checkNestedRigs(const RigLibrary& library) {
    for (const auto& [name, rig] : library.rigs) {
        for (const SlotData& slot : rig.slots) {
            for (const auto& [attachmentName, attachment] : slot.attachments) {
                if (!attachment.rig.empty() && !library.rig(attachment.rig)) {
                    throw BadRig("rig \"" + name + "\" holds an unknown rig \"" + attachment.rig +
                                 "\"");
                }
            }
        }
    }
}

} // namespace

// Gives null for an unknown name. The pointer leads into the map, so it holds only as long as the
// entry does.
const RigAnimation* RigData::animation(std::string_view animationName) const {
    const auto found = animations.find(animationName);
    return found != animations.end() ? &found->second : nullptr;
}

const RigData* RigLibrary::rig(std::string_view rigName) const {
    const auto found = rigs.find(rigName);
    return found != rigs.end() ? &found->second : nullptr;
}

std::optional<RigLibrary> RigLibrary::read(std::string_view json, std::string* error) {
    try {
        const Json document = JsonFields::parseObject(json);
        RigLibrary library{JsonFields::text(document, "name")};
        for (const auto& [name, source] : JsonFields::table(document, "rigs").items()) {
            // References into a std::map stay valid while others are inserted, so the rig can be
            // filled in place.
            RigData& rig = library.rigs[name];
            rig.name = name;
            RigReader(rig).read(source);
        }
        checkNestedRigs(library);
        return library;
    } catch (const BadRig& failure) {
        // The caller may pass no error string; the reason is then dropped and only the empty
        // result tells of the failure.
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
