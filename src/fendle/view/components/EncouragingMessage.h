#pragma once

#include <memory>

#include "engine/motion/Timeline.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"

namespace fendle {

/// The praise after a long chain: a badge and a sound chosen by the praise level and the chain's
/// colour. It pops in over the screen, holds, pops out and takes itself away, with or without
/// its picture.
class EncouragingMessage : public engine::Sprite {
public:
    static constexpr int GROW_FRAMES = 11;
    static constexpr int SETTLE_FRAMES = 5;
    static constexpr int HOLD_FRAMES = 20;
    static constexpr int SHRINK_FRAMES = 5;

    EncouragingMessage(int messageId, int color);

    engine::Image* message() const { return _message.get(); }
    int messageId() const { return _messageId; }
    int color() const { return _color; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    /// The name shared by the picture (under "messages/") and the sound.
    std::string assetName() const;

    engine::Ref<engine::Image> _message;
    int _messageId;
    int _color;
    std::shared_ptr<engine::Timeline> _effectTimeline;
};

} // namespace fendle
