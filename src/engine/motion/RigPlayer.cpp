/*
 * Plays one rig's animation and flattens the rig, with the rigs nested in its slots, into a list
 * of slots to draw. advance() moves the time and raises the events passed on the way; evaluate()
 * then derives bones, slots and draw order from that time. The _evaluated flag makes this work
 * lazy, so whatever changes the time or the animation must clear it. Nested players live in the
 * slot states, get the same seconds, and pass their events up through this player.
 */
#include "engine/motion/RigPlayer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// _boneWorld and _slots get their size here once and share their indices with the rig's bones and
// slots.
RigPlayer::RigPlayer(const RigLibrary& library, const RigData& rig)
    : _library(library), _rig(rig), _boneWorld(rig.bones.size()), _slots(rig.slots.size()) {}

RigPlayer::~RigPlayer() = default;

// An unknown name returns false and leaves the current animation running untouched.
bool RigPlayer::play(std::string_view animationName, bool loops) {
    const RigAnimation* animation = _rig.animation(animationName);
    if (!animation) {
        return false;
    }
    _animation = animation;
    _animationName = _rig.animations.find(animationName)->first;
    _loops = loops;
    _playing = true;
    _time = 0;
    // Below any time from 0 on, so that an event at time 0 is raised by the first advance().
    _eventsThrough = -1;
    _evaluated = false;
    for (SlotState& state : _slots) {
        // Dropping the nested players makes evaluate() below create them anew, so their animations
        // start over as well.
        state.nested.reset();
    }
    evaluate();
    return true;
}

// Gives the first slot on that bone that holds a nested rig, or null. The player stays owned by
// the slot: the pointer dies when the slot changes its rig or play() is called.
RigPlayer* RigPlayer::childOnBone(std::string_view boneName) {
    evaluate();
    for (std::size_t index = 0; index < _rig.slots.size(); ++index) {
        const int bone = _rig.slots[index].bone;
        if (bone >= 0 && static_cast<std::size_t>(bone) < _rig.bones.size() &&
            _rig.bones[static_cast<std::size_t>(bone)].name == boneName && _slots[index].nested) {
            return _slots[index].nested.get();
        }
    }
    return nullptr;
}

void RigPlayer::setTime(double seconds) {
    _time = _animation ? std::clamp(seconds, 0.0, _animation->duration) : 0;
    // Events up to and including this time count as raised, so a jump raises none of those it
    // passes over.
    _eventsThrough = _time;
    _evaluated = false;
}

void RigPlayer::advance(double seconds) {
    if (!_playing || !_animation || seconds <= 0) {
        // Nested rigs run on even when this one has finished or never played.
        advanceNested(seconds);
        return;
    }
    const double duration = _animation->duration;
    double time = _time + seconds;
    // Each pass finishes one round. With a duration of 1, a step of 0.5 from 0.8 gives 1.3: events
    // up to 1 are raised, then Loop, and 0.3 remains for the new round. A long step can go through
    // several rounds.
    while (time >= duration && _playing) {
        raiseEventsUpTo(duration);
        // A looping animation of duration 0 would never leave this loop, so it completes instead.
        if (!_loops || duration <= 0) {
            time = duration;
            _playing = false;
            raise(RigEventKind::Complete, _animationName, 0);
            break;
        }
        time -= duration;
        _eventsThrough = -1;
        raise(RigEventKind::Loop, _animationName, 0);
    }
    raiseEventsUpTo(time);
    _time = time;
    _evaluated = false;
    advanceNested(seconds);
    // Nested rigs come and go with the attachments, and play from the frame they appear in.
    evaluate();
}

void RigPlayer::raiseEventsUpTo(double time) {
    for (const auto& event : _animation->events) {
        // Open at the start and closed at the end, so an event exactly on the border of two steps
        // is raised once.
        if (event.time > _eventsThrough && event.time <= time) {
            raise(RigEventKind::Named, event.value, 0);
        }
    }
    _eventsThrough = time;
}

void RigPlayer::raise(RigEventKind kind, std::string_view name, int depth) const {
    if (_onEvent) {
        _onEvent({kind, name, depth});
    }
}

void RigPlayer::advanceNested(double seconds) {
    for (SlotState& state : _slots) {
        if (state.nested) {
            state.nested->advance(seconds);
        }
    }
}

const std::vector<SlotPose>& RigPlayer::pose() {
    evaluate();
    // The same vector is refilled each time, so a returned pose lasts only until the next call.
    _pose.clear();
    appendPose(_pose, Matrix{}, 1, 0);
    return _pose;
}

// The index is not checked; it must be that of a bone of this rig.
const Matrix& RigPlayer::boneWorld(int bone) {
    evaluate();
    return _boneWorld[static_cast<std::size_t>(bone)];
}

void RigPlayer::evaluate() {
    if (!_evaluated) {
        evaluateBones();
        evaluateSlots();
        evaluateDrawOrder();
        _evaluated = true;
    }
}

void RigPlayer::evaluateBones() {
    for (std::size_t i = 0; i < _rig.bones.size(); ++i) {
        const BoneData& bone = _rig.bones[i];
        const BoneTrack* track = nullptr;
        if (_animation) {
            const auto found = _animation->bones.find(static_cast<int>(i));
            track = found != _animation->bones.end() ? &found->second : nullptr;
        }
        const BoneTrack none;
        // Offsets fall back on 0 and factors on 1, which leaves the rest pose. A rest scale of 2
        // with a key of 1.5 gives 3.
        const BoneTrack& keys = track ? *track : none;
        const Point position{bone.x + sampleKeys(keys.x, _time, 0),
                             bone.y + sampleKeys(keys.y, _time, 0)};
        const Matrix local =
            Matrix::of(position, bone.rotation + sampleKeys(keys.rotation, _time, 0),
                       bone.scaleX * sampleKeys(keys.scaleX, _time, 1),
                       bone.scaleY * sampleKeys(keys.scaleY, _time, 1));
        // The parent's matrix is already that of this pass, because parents come before their
        // children in the list.
        _boneWorld[i] = bone.parent >= 0
                            ? local.then(_boneWorld[static_cast<std::size_t>(bone.parent)])
                            : local;
    }
}

void RigPlayer::evaluateSlots() {
    for (std::size_t i = 0; i < _rig.slots.size(); ++i) {
        const SlotData& slot = _rig.slots[i];
        SlotState& state = _slots[i];
        // Starts from the rest values each time, so nothing lingers from an earlier time or
        // animation.
        state.attachment = slot.attachment;
        state.alpha = slot.alpha;
        state.visible = true;
        if (_animation) {
            const auto found = _animation->slots.find(static_cast<int>(i));
            if (found != _animation->slots.end()) {
                const SlotTrack& track = found->second;
                // Alpha keys take the place of the rest alpha; they are not multiplied with it as
                // bone scales are.
                state.alpha = sampleKeys(track.alpha, _time, slot.alpha);
                if (const std::string* name = switchAt(track.attachment, _time)) {
                    state.attachment = *name;
                }
                if (const bool* visible = switchAt(track.visible, _time)) {
                    state.visible = *visible;
                }
            }
        }
        const auto attachment = slot.attachments.find(state.attachment);
        // Visibility plays no part here: a hidden slot keeps its nested rig, which goes on
        // running.
        if (attachment != slot.attachments.end() && !attachment->second.rig.empty()) {
            nestIn(state, attachment->second);
        } else {
            state.nested.reset();
        }
    }
}

void RigPlayer::nestIn(SlotState& state, const AttachmentData& attachment) {
    const RigData* rig = _library.rig(attachment.rig);
    // Keeps the player while the rig is the same; otherwise every evaluation would start it over.
    if (state.nested && &state.nested->rig() == rig) {
        return;
    }
    state.nested = std::make_unique<RigPlayer>(_library, *rig);
    state.nested->play(attachment.animation);
    // Each level adds 1 on the way up: an event raised two rigs down arrives here with depth 1 and
    // leaves with depth 2.
    state.nested->setOnEvent(
        [this](const RigEvent& event) { raise(event.kind, event.name, event.depth + 1); });
}

void RigPlayer::evaluateDrawOrder() {
    _drawOrder.clear();
    if (const std::vector<int>* order =
            _animation ? switchAt(_animation->drawOrder, _time) : nullptr) {
        _drawOrder = *order;
    }
    // Slots that the key leaves out follow in rest order: with four slots, an order of 2, 0
    // becomes 2, 0, 1, 3.
    for (int slot = 0; slot < static_cast<int>(_rig.slots.size()); ++slot) {
        if (std::find(_drawOrder.begin(), _drawOrder.end(), slot) == _drawOrder.end()) {
            _drawOrder.push_back(slot);
        }
    }
}

void RigPlayer::appendPose(std::vector<SlotPose>& out, const Matrix& placement, double alpha,
                           int depth) {
    evaluate();
    for (const int index : _drawOrder) {
        const SlotData& slot = _rig.slots[static_cast<std::size_t>(index)];
        SlotState& state = _slots[static_cast<std::size_t>(index)];
        const auto found = slot.attachments.find(state.attachment);
        if (!state.visible || found == slot.attachments.end()) {
            continue;
        }
        const AttachmentData& attachment = found->second;
        // Applied from the inside out: attachment, then bone, then the placement of the whole rig.
        const Matrix world = Matrix::of({attachment.x, attachment.y}, attachment.rotation,
                                        attachment.scaleX, attachment.scaleY)
                                 .then(_boneWorld[static_cast<std::size_t>(slot.bone)])
                                 .then(placement);
        if (state.nested) {
            // The nested rig's slots land at this point of the list, so they keep this slot's
            // place in the drawing order. Alpha multiplies downwards: 0.5 within 0.5 gives 0.25.
            state.nested->appendPose(out, world, alpha * state.alpha, depth + 1);
        } else {
            out.push_back({&slot, &attachment, world, alpha * state.alpha, depth});
        }
    }
}

} // namespace engine
