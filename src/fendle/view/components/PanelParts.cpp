/*
 * Builds the parts of pop-ups from layout paths. Each builder makes its object, places or styles
 * it by the layout, adds it to the parent and gives it back, so the order of calls is the drawing
 * order. The paths are full ones here, starting with a name such as branch gives. The remaining
 * helpers deal with pivots and with panels that must follow the size of a mobile stage.
 */
#include "fendle/view/components/PanelParts.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/DisplayUtil.h"
#include "fendle/Context.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view CLOSE_SKIN = "panels/closeButton";
constexpr std::string_view FULL_STAR = "fullLevelStar";
constexpr std::string_view EMPTY_STAR = "emptyLevelStar";
constexpr int STAR_COUNT = 3;

} // namespace

// The orientation is read at the moment of the call, so a name kept by a caller, as ShopItem keeps
// it, still points at the old layout after the device turns.
std::string PanelParts::branch(std::string_view className) {
    std::string name(className);
    if (Context::isMobile() && !Context::isLandscape()) {
        name += core::LayoutManager::PORTRAIT_SUFFIX;
    }
    return name;
}

engine::Ref<engine::Image> PanelParts::image(engine::DisplayObjectContainer& parent,
                                             std::string_view texture, const std::string& path) {
    auto picture = engine::make<engine::Image>(Context::assetsManager().getTexture(texture));
    core::LayoutManager::apply(picture.get(), Value(path));
    parent.addChild(picture);
    return picture;
}

engine::Ref<engine::Image> PanelParts::decoration(engine::DisplayObjectContainer& parent,
                                                  std::string_view texture,
                                                  const std::string& path) {
    auto picture = image(parent, texture, path);
    picture->setTouchable(false);
    return picture;
}

engine::Ref<engine::TextField> PanelParts::text(engine::DisplayObjectContainer& parent,
                                                const std::string& path, const std::string& text) {
    auto field =
        core::DisplayUtil::createTextFieldFromStyle(core::LayoutManager::askStyle(Value(path)));
    field->setText(text);
    parent.addChild(field);
    return field;
}

engine::Ref<core::Button> PanelParts::button(engine::DisplayObjectContainer& parent,
                                             std::string_view skin, const std::string& path,
                                             const std::string& label,
                                             core::Button::Action action) {
    // A button without a label has no label style to ask for.
    const core::Button::Style style =
        label.empty() ? core::Button::Style()
                      : core::Button::Style(core::LayoutManager::askStyle(Value(path + ".label")));
    auto button = core::Button::createButton(Context::assetsManager().getTexture(skin),
                                             std::move(action), label, style);
    core::LayoutManager::apply(button.get(), Value(path));
    // The full path doubles as the object's name, so a button can be told apart by the layout
    // entry that placed it.
    button->setName(path);
    parent.addChild(button);
    return button;
}

engine::Ref<core::Button> PanelParts::closeButton(engine::DisplayObjectContainer& parent,
                                                  const std::string& path,
                                                  engine::Callback<> action) {
    // Created without an action, because the action needs the button's own pointer. It captures
    // the plain pointer, so the button's action does not hold a reference to the button itself.
    auto button = core::Button::createButton(Context::assetsManager().getTexture(CLOSE_SKIN));
    core::Button* pressed = button.get();
    button->setAction({button.get(), [pressed, action = std::move(action)] {
                           pressed->setIsEnabled(false);
                           action();
                       }});
    core::LayoutManager::position(button.get(), Value(path));
    button->setName(path);
    parent.addChild(button);
    return button;
}

std::vector<engine::Ref<engine::Image>> PanelParts::stars(engine::DisplayObjectContainer& parent,
                                                          const std::string& path, int full) {
    std::vector<engine::Ref<engine::Image>> shown;
    // Places count from 1 to match the layout names: with `full` at 2, places 1 and 2 are full and
    // 3 is empty. A value of 0 or less leaves all empty, and one above 3 fills all.
    for (int place = 1; place <= STAR_COUNT; ++place) {
        shown.push_back(
            image(parent, place <= full ? FULL_STAR : EMPTY_STAR, path + std::to_string(place)));
    }
    return shown;
}

// The bounds are taken in the object's own unscaled space, so the shift is multiplied by the
// scale: at x 100, with pivot 0, width 40 and scale 0.5, the pivot becomes 20 and x becomes 110.
// Rotation does not enter the sum, so call this on an unrotated object.
void PanelParts::pivotToCentre(engine::DisplayObject& object) {
    const engine::Rectangle bounds = object.getBounds(&object);
    const double pivotX = bounds.x + bounds.width / 2;
    const double pivotY = bounds.y + bounds.height / 2;
    object.setX(object.x() + (pivotX - object.pivotX()) * object.scaleX());
    object.setY(object.y() + (pivotY - object.pivotY()) * object.scaleY());
    // Set last, because both shifts above are measured from the old pivot.
    object.setPivot(pivotX, pivotY);
}

int PanelParts::stageOffsetY() {
    return Context::isMobile() ? core::LayoutManager::centringOffsetY() : 0;
}

// A part due at stage y 900 in a panel that stands 50 lower gets 850, since its y counts from the
// panel's top.
double PanelParts::fromStageBottom(double layoutY, int offset) {
    return core::LayoutManager::fromBottom(layoutY) - offset;
}

void PanelParts::StageShape::note() {
    _width = core::AlignUtil::STAGE_WIDTH;
    _height = core::AlignUtil::STAGE_HEIGHT;
}

// Before the first note the stored size is 0 by 0, so on mobile any real stage counts as changed.
// Call note with each layout, or this stays true.
bool PanelParts::StageShape::changed() const {
    return Context::isMobile() &&
           (_width != core::AlignUtil::STAGE_WIDTH || _height != core::AlignUtil::STAGE_HEIGHT);
}

} // namespace fendle
