#pragma once

#include <string>
#include <string_view>

#include "core/ui/Button.h"

namespace fendle {

/// The check box of a list row: a toggle that only shows its state. It takes no touches, since
/// the row decides which touch toggles it (a drag that scrolls the list toggles nothing).
class CheckBox {
public:
    CheckBox() = delete;

    /// The box of the two skins, placed by the layout path.
    static engine::Ref<core::Button> create(std::string_view unchecked, std::string_view checked,
                                            const std::string& path);
};

} // namespace fendle
