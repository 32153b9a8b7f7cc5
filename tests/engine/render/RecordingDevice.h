/*
 * Keeps the state of each draw call in plain values that a test can compare, adding to one list
 * until the test clears it.
 */
#pragma once

#include <vector>

#include "engine/render/NullDevice.h"

namespace engine {

/// A device that draws nothing and remembers every call, to show how a scene was batched.
class RecordingDevice : public NullDevice {
public:
    struct Call {
        const Picture* target;
        const Picture* picture;
        BlendMode blend;
        std::optional<PixelRectangle> scissor;
        std::optional<ShaderEffect::Kind> effect;
        // A copy of the call's vertices, so they can be read after the renderer has gone on to
        // other batches.
        std::vector<Vertex> vertices;
    };

    void bind(const RenderTarget& target) override {
        NullDevice::bind(target);
        _target = target.picture;
    }
    void draw(const DrawCall& call) override {
        calls.push_back({_target,
                         call.picture,
                         call.blend,
                         call.scissor,
                         call.effect ? std::optional(call.effect->kind) : std::nullopt,
                         {call.vertices.begin(), call.vertices.end()}});
    }

    std::vector<Call> calls;

private:
    // Set by the latest bind and stamped on the calls that follow; null until a picture is bound.
    const Picture* _target = nullptr;
};

} // namespace engine
