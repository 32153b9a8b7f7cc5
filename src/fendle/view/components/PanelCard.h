#pragma once

#include <string>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/TextField.h"

namespace fendle {

/// The card that the social pop-ups stand on: the cream back ("BRANCH.support"), the pink
/// ribbon ("BRANCH.header") while headers are on, and the title on it ("BRANCH.txtTitle").
class PanelCard {
public:
    PanelCard() = delete;

    /// Gives the title's field.
    static engine::Ref<engine::TextField> build(engine::DisplayObjectContainer& panel,
                                                const std::string& branch,
                                                const std::string& title);
};

} // namespace fendle
