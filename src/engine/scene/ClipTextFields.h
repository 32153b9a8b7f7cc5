#pragma once

#include "engine/scene/ClipView.h"

namespace engine {

/// Shows the text layers of clips in text fields: the layer's box, font, size, colour and
/// alignment, the lines centred in the box from top to bottom. Clips use it unless the game
/// gives them another maker.
class ClipTextFields : public ClipTextMaker {
public:
    Ref<DisplayObject> makeText(const ClipLayer& layer) override;
    void setText(DisplayObject& text, std::string_view content) override;
};

} // namespace engine
