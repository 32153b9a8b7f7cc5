#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ui/Button.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"

namespace fendle {

/// What the game's pop-ups share: a picture placed by its layout path, a text in its layout
/// style, a big button with its label, the close button, the star row and the placing of parts
/// on the full-stage panels of mobile.
///
/// A path is given without its branch ("closeButton"), and the branch is the view's class name,
/// with "_Portrait" added while a mobile stage stands upright, so that each orientation has its
/// own layout.
class PanelParts {
public:
    /// The layout branch of a view in the present orientation.
    static std::string branch(std::string_view className);

    /// The picture of the name, placed and scaled by the layout, added to the parent.
    static engine::Ref<engine::Image> image(engine::DisplayObjectContainer& parent,
                                            std::string_view texture, const std::string& path);
    /// A picture placed like `image` that takes no touches: a decoration.
    static engine::Ref<engine::Image> decoration(engine::DisplayObjectContainer& parent,
                                                 std::string_view texture, const std::string& path);
    /// A text field of the style at the path, holding the text, added to the parent.
    static engine::Ref<engine::TextField> text(engine::DisplayObjectContainer& parent,
                                               const std::string& path, const std::string& text);
    /// A button of the skin, placed by the path, with the label in the style "PATH.label".
    static engine::Ref<core::Button> button(engine::DisplayObjectContainer& parent,
                                            std::string_view skin, const std::string& path,
                                            const std::string& label, core::Button::Action action);
    /// The red round button that closes; it disables itself before it acts.
    static engine::Ref<core::Button> closeButton(engine::DisplayObjectContainer& parent,
                                                 const std::string& path,
                                                 engine::Callback<> action);
    /// Three stars at "PATH1" to "PATH3", the first `full` of them full.
    static std::vector<engine::Ref<engine::Image>> stars(engine::DisplayObjectContainer& parent,
                                                         const std::string& path, int full);
    /// Moves the pivot to the centre without moving the object on its parent.
    static void pivotToCentre(engine::DisplayObject& object);

    /// The mobile full-stage panels' own offset: half of what the stage is taller than the
    /// layout's design height, cut toward zero; 0 on the web.
    static int stageOffsetY();
    /// The y of a part that keeps its layout distance from the stage's bottom edge, inside a
    /// panel that stands `offset` lower than the stage's top.
    static double fromStageBottom(double layoutY, int offset);

    /// The shape of the stage that a mobile full-stage panel was laid out for. A device that
    /// turns, or a window that takes another size, asks for the panel to be laid out anew.
    class StageShape {
    public:
        /// Notes the stage's present size.
        void note();
        /// On mobile, whether the stage's size differs from the one noted last; the web's
        /// stage keeps its size.
        bool changed() const;

    private:
        int _width = 0;
        int _height = 0;
    };

    /// The text of a key in the present language, with its arguments.
    template <class... Arguments>
    static std::string lang(std::string_view key, const Arguments&... arguments);
};

} // namespace fendle

#include "core/managers/LangManager.h"
#include "fendle/Context.h"

namespace fendle {

template <class... Arguments>
std::string PanelParts::lang(std::string_view key, const Arguments&... arguments) {
    return Context::langManager().getLang(key, arguments...);
}

} // namespace fendle
