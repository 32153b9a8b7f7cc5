#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/managers/TextStyle.h"
#include "core/ui/Panel.h"
#include "engine/scene/Texture.h"

namespace engine {
class Image;
class TextField;
} // namespace engine

namespace core {

class Button;
class Group;

/// The arrangement that the alerts share: a support picture, an optional icon, a title and a
/// message, a close button in the support's top-right corner and a row of buttons along its
/// bottom edge.
///
/// A subclass fills in the configuration fields, or sets the references itself, and then calls
/// the base `createChildren`, which builds what is missing and places it against the support.
/// Without a support nothing is placed: the icon stays at the origin and the buttons where the
/// subclass put them.
class Alert : public Panel {
protected:
    /// Made into the support when no `support` is set.
    engine::Texture supportTexture;
    std::string title;
    std::optional<TextStyle> titleStyle;
    std::string message;
    std::optional<TextStyle> messageStyle;
    engine::Texture icon;
    /// Unset: the support's top-left corner.
    std::optional<engine::Point> iconPosition;
    engine::Ref<Button> closeButton;
    /// From the support's top-right corner.
    std::optional<engine::Point> closeButtonOffset;
    std::vector<engine::Ref<Button>> buttons;
    double buttonsGap = 0;
    /// From the support's bottom centre.
    std::optional<engine::Point> buttonsOffset;
    std::string buttonsLayout;
    std::string buttonsAlign;

    engine::Ref<engine::DisplayObject> support;
    /// A decoration that only a subclass makes and places; the base only releases it.
    engine::Ref<engine::DisplayObject> header;
    engine::Ref<engine::TextField> txtTitle;
    engine::Ref<engine::TextField> txtBody;
    engine::Ref<Group> buttonsContainer;
    engine::Ref<engine::Image> iconImage;

    void createChildren() override;
    void onDispose() override;

    /// Puts the buttons into a new row (a second call makes a second row) and aligns it. The
    /// layout defaults to a row, the alignment to none.
    void setButtons(const std::vector<engine::Ref<Button>>& row, double gap = 0,
                    std::optional<engine::Point> offset = std::nullopt,
                    std::string_view layout = {}, std::string_view align = {});
    /// Centres the row on the support and sets it on the support's bottom edge, moved by the
    /// offset.
    virtual void alignButtons(std::optional<engine::Point> offset = std::nullopt);
    /// The bounds of everything but the support, in the alert's own coordinates; empty at the
    /// origin when there is nothing else.
    engine::Rectangle contentRect() const;

private:
    void makeSupport();
    void makeIcon();
    engine::Ref<engine::TextField> makeText(const std::string& text,
                                            const std::optional<TextStyle>& style);
    void placeCloseButton();
};

} // namespace core
