/*
 * Makes a toggle button from two textures, places it by a layout path and turns off its touches,
 * so the caller's code has to change its state.
 */
#include "fendle/view/components/CheckBox.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "fendle/Context.h"

namespace fendle {

engine::Ref<core::Button> CheckBox::create(std::string_view unchecked, std::string_view checked,
                                           const std::string& path) {
    const core::AssetsManager& assets = Context::assetsManager();
    auto box =
        core::Button::createToggleButton(assets.getTexture(unchecked), assets.getTexture(checked));
    core::LayoutManager::position(box.get(), engine::Value(path));
    box->setTouchable(false);
    return box;
}

} // namespace fendle
