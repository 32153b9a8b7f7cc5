/*
 * Shows a bubble beside the pointer while it hovers a target, and fades the bubble out when the
 * hover ends. Both assign methods lead to a single `ToolTipAssignment` for the target, whose
 * listeners drive the rest: a touch event either puts the bubble on its parent and moves it, or
 * starts the fade-out. The assignment's `fade` holds the tween at work on the bubble's alpha, and
 * each new fade kills the one before it.
 */
#include <algorithm>

#include "core/managers/PopUpManager.h"
#include "core/ui/ToolTip.h"
#include "core/utils/AlignUtil.h"
#include "engine/motion/Tween.h"
#include "engine/scene/TouchEvent.h"

namespace core {
namespace {

using engine::DisplayObject;

/// Where one side of a bubble goes by the pointer, on one axis.
double besidePointer(std::string_view anchor, std::string_view before, std::string_view middle,
                     std::string_view after, double pointer, double size, double offset) {
    // With the pointer at 100, a size of 40 and an offset of 10, the three anchors give 50, 80 and
    // 110; the middle one leaves the offset out. An anchor that is none of them gives 0.
    if (anchor == before) {
        return pointer - size - offset;
    }
    if (anchor == middle) {
        return pointer - size / 2;
    }
    if (anchor == after) {
        return pointer + offset;
    }
    return 0;
}

} // namespace

void PopUpManager::assignToolTip(ToolTip::Text text, DisplayObject* target, std::string_view align,
                                 std::optional<engine::Point> offset, double fixedWidth,
                                 const ToolTip::Style& style, double padding,
                                 std::optional<ToolTip::Scale9> scale9, bool followMouse,
                                 engine::DisplayObjectContainer* parent) {
    if (!target) {
        return;
    }
    engine::Ref<ToolTip> bubble;
    // A bubble of another class, set through `assignCutomToolTip`, fails the cast; a new `ToolTip`
    // is then made, and the old bubble is disposed of when the new one is assigned.
    if (auto* assigned = findToolTip(target)) {
        bubble = dynamic_cast<ToolTip*>(assigned->tooltip.get());
    }
    if (bubble) {
        bubble->setParameters(std::move(text), style, fixedWidth, padding, std::move(scale9));
        bubble->update();
    } else {
        bubble =
            engine::make<ToolTip>(std::move(text), style, fixedWidth, padding, std::move(scale9));
    }
    // The local reference keeps a reused bubble alive here, because the old assignment is erased
    // on the way together with its own reference.
    assignCutomToolTip(bubble, target, align, offset, followMouse, parent);
}

void PopUpManager::assignCutomToolTip(DisplayObject* tooltip, DisplayObject* target,
                                      std::string_view align, std::optional<engine::Point> offset,
                                      bool followMouse, engine::DisplayObjectContainer* parent) {
    if (!tooltip || !target) {
        return;
    }
    if (auto* assigned = findToolTip(target); assigned && assigned->tooltip != tooltip) {
        assigned->tooltip->dispose();
    }
    forgetToolTip(target);
    auto& assigned = *_toolTips.emplace_back(std::make_unique<ToolTipAssignment>());
    assigned.target = target;
    assigned.tooltip = tooltip;
    assigned.align = align.empty() ? std::string(ToolTip::DEFAULT_ALIGN) : std::string(align);
    assigned.offset = offset.value_or(ToolTip::DEFAULT_OFFSET);
    assigned.followMouse = followMouse;
    assigned.parent = parent ? parent : ToolTip::DEFAULT_PARENT.get();
    // A bubble that took touches could come between the pointer and the target and so end the
    // hover that shows it.
    tooltip->setTouchable(false);
    // `onTargetTouched` fades in only a bubble that is not on the parent yet, so a reused one has
    // to start off it.
    tooltip->removeFromParent();
    watchTarget(assigned);
}

void PopUpManager::watchTarget(ToolTipAssignment& assigned) {
    auto* target = assigned.target.get();
    // The listeners keep this raw pointer. It holds because the assignment lives on the heap,
    // where growth of `_toolTips` does not move it, and because it owns the scope of the
    // listeners.
    ToolTipAssignment* watched = &assigned;
    assigned.watch->listen(
        target, engine::TouchEvent::TOUCH,
        [this, watched](const engine::TouchEvent& event) { onTargetTouched(*watched, event); });
    assigned.watch->listen(target, engine::Event::REMOVED_FROM_STAGE,
                           [this, watched] { hideToolTip(*watched); });
}

DisplayObject* PopUpManager::getToolTip(const DisplayObject* target) const {
    const auto* assigned = findToolTip(target);
    return assigned ? assigned->tooltip.get() : nullptr;
}

void PopUpManager::clearToolTip(const DisplayObject* target) {
    if (auto* assigned = findToolTip(target)) {
        assigned->tooltip->dispose();
    }
    forgetToolTip(target);
}

void PopUpManager::forgetToolTip(const DisplayObject* target) {
    // Targets that are gone are forgotten on the way.
    std::erase_if(_toolTips, [target](const auto& assigned) {
        return !assigned->target || assigned->target == target;
    });
}

PopUpManager::ToolTipAssignment* PopUpManager::findToolTip(const DisplayObject* target) const {
    for (const auto& assigned : _toolTips) {
        // A null target must find nothing, not an assignment whose own target is gone.
        if (target && assigned->target == target) {
            return assigned.get();
        }
    }
    return nullptr;
}

void PopUpManager::onTargetTouched(ToolTipAssignment& assigned, const engine::TouchEvent& event) {
    const engine::Touch* hover = event.getTouch(assigned.target, engine::TouchPhase::Hover);
    if (!hover) {
        hideToolTip(assigned);
        return;
    }
    DisplayObject* tooltip = assigned.tooltip;
    auto* parent = assigned.parent.get();
    if (!parent) {
        return;
    }
    if (tooltip->parent() != parent) {
        parent->addChild(tooltip);
        // The fade-in runs from 0 up to the alpha found here, and an earlier fade-out may have
        // left that at 0.
        tooltip->setAlpha(1);
        if (assigned.fade) {
            assigned.fade->kill();
        }
        assigned.fade = engine::Tween::from(tooltip, ToolTip::TOOLTIP_FADE_TIME);
        assigned.fade->property(&DisplayObject::alpha, &DisplayObject::setAlpha, 0)
            .ease(ToolTip::TOOLTIP_FADE_EASING)
            .delay(ToolTip::TOOLTIP_DELAY);
        // Text given as a function is asked for again at each appearance. This comes before
        // `placeToolTip`, which measures the bubble.
        if (auto* bubble = dynamic_cast<ToolTip*>(tooltip);
            bubble && std::holds_alternative<std::function<std::string()>>(bubble->text())) {
            bubble->update();
        }
    }
    placeToolTip(assigned, hover->globalPosition);
}

void PopUpManager::placeToolTip(const ToolTipAssignment& assigned, engine::Point pointer) const {
    DisplayObject* tooltip = assigned.tooltip;
    const std::string_view align = assigned.align;
    const std::size_t dash = align.find('-');
    const std::string_view horizontal = align.substr(0, dash);
    // Without a dash the whole alignment is the horizontal anchor and the vertical one is empty.
    const std::string_view vertical =
        dash == std::string_view::npos ? std::string_view() : align.substr(dash + 1);
    const engine::Point at = assigned.parent->globalToLocal(pointer);
    double x = besidePointer(horizontal, AlignUtil::ALIGN_LEFT, AlignUtil::ALIGN_CENTER,
                             AlignUtil::ALIGN_RIGHT, at.x, tooltip->width(), assigned.offset.x);
    double y = besidePointer(vertical, AlignUtil::ALIGN_TOP, AlignUtil::ALIGN_MIDDLE,
                             AlignUtil::ALIGN_BOTTOM, at.y, tooltip->height(), assigned.offset.y);
    // The left and the top edges win over the right and the bottom ones.
    x = std::max(std::min(x, AlignUtil::STAGE_WIDTH - tooltip->width()), 0.0);
    // A bubble 50 taller than the stage gets at most -50 from the min, which the max lifts to 0.
    y = std::max(std::min(y, AlignUtil::STAGE_HEIGHT - tooltip->height()), 0.0);
    tooltip->setPosition(x, y);
}

void PopUpManager::hideToolTip(ToolTipAssignment& assigned) {
    DisplayObject* tooltip = assigned.tooltip;
    if (!tooltip->parent()) {
        return;
    }
    // This also ends an opening that is still waiting out its delay.
    if (assigned.fade) {
        assigned.fade->kill();
    }
    assigned.fade = engine::Tween::to(tooltip, ToolTip::TOOLTIP_FADE_TIME);
    assigned.fade->property(&DisplayObject::alpha, &DisplayObject::setAlpha, 0)
        .ease(ToolTip::TOOLTIP_FADE_EASING)
        .onComplete([tooltip] { tooltip->removeFromParent(); });
}

} // namespace core
