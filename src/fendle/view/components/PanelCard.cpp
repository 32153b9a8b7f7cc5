/*
 * Assembles the common base of a pop-up from one layout branch, adding back, header and title in
 * that order so that each draws above the one before. The caller adds its own parts afterwards, so
 * they come out on top.
 */
#include "fendle/view/components/PanelCard.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/ui/Panel.h"
#include "engine/scene/SliceImage.h"
#include "fendle/Context.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {

engine::Ref<engine::TextField> PanelCard::build(engine::DisplayObjectContainer& panel,
                                                const std::string& branch,
                                                const std::string& title) {
    // The card is cut into nine so that its crust keeps its width at any size.
    auto back = engine::make<engine::SliceImage>(
        Context::assetsManager().getTexture("panels/panelBack"),
        core::LayoutManager::askRectangle(engine::Value(branch + ".support.grid")));
    core::LayoutManager::apply(back.get(), engine::Value(branch + ".support"));
    panel.addChild(back);
    // Only the ribbon depends on this switch; the title is made either way and keeps its own
    // layout path.
    if (core::Panel::PANEL_HEADER) {
        PanelParts::image(panel, "panels/panelHeader", branch + ".header");
    }
    return PanelParts::text(panel, branch + ".txtTitle", title);
}

} // namespace fendle
