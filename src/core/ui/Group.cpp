/*
 * Children are repositioned after each add, remove or change of a layout setting, through the
 * single entry point layOut. It hands over to layOutLine for columns and rows, or to layOutGrid
 * for tiles, and both work on a snapshot of the children in index order. Sizes are read through
 * widthOf and heightOf, so a standard size overrides the measured one everywhere. Where many
 * changes come together, invalidate gathers them into one layout a frame later.
 */
#include "core/ui/Group.h"

#include <algorithm>

#include "engine/base/Numbers.h"

namespace core {

using engine::DisplayObject;

Group::Group(std::string_view layout, double gap, std::string_view align)
    : _layout(layout), _align(align) {
    // Testing for the other layout lets a grid pass both checks and get both gaps.
    if (layout != HORIZONTAL_LAYOUT) {
        _verticalGap = gap;
    }
    if (layout != VERTICAL_LAYOUT) {
        _horizontalGap = gap;
    }
}

DisplayObject* Group::addChild(DisplayObject* child) {
    // Goes through addChildAt, so the layout runs once.
    return addChildAt(child, numChildren());
}

DisplayObject* Group::addChildAt(DisplayObject* child, int index) {
    if (child) {
        Sprite::addChildAt(child, index);
    }
    layOut();
    return child;
}

DisplayObject* Group::removeChild(DisplayObject* child, bool dispose) {
    // A null or foreign child is not removed, yet the layout still runs and the same pointer is
    // returned.
    if (child && getChildIndex(child) >= 0) {
        Sprite::removeChild(child, dispose);
    }
    layOut();
    return child;
}

DisplayObject* Group::removeChildAt(int index, bool dispose) {
    DisplayObject* removed = nullptr;
    // An index out of range removes nothing and gives null.
    if (index >= 0 && index < numChildren()) {
        removed = Sprite::removeChildAt(index, dispose);
    }
    layOut();
    return removed;
}

void Group::move(double x, double y) {
    // For example 2.5 becomes 3 and -2.5 becomes -2.
    setPosition(engine::roundHalfUp(x), engine::roundHalfUp(y));
}

void Group::invalidate() {
    // Further calls while one is pending add nothing, so a burst of changes costs one layout.
    if (!_pending.isPending()) {
        _pending = afterFrames(1, [this] { layOut(); });
    }
}

void Group::layOut() {
    if (_layout == VERTICAL_LAYOUT) {
        layOutLine(true);
    } else if (_layout == HORIZONTAL_LAYOUT) {
        layOutLine(false);
    } else if (_layout == TILE_LAYOUT) {
        layOutGrid();
    }
}

void Group::setLayout(std::string_view layout) {
    _layout = layout;
    for (DisplayObject* child : children()) {
        // A line sets only one coordinate itself, so without this a column turned into a row would
        // keep its old y steps.
        child->setPosition(0, 0);
    }
    layOut();
}

void Group::setAlign(std::string_view align) {
    _align = align;
    layOut();
}

void Group::setRequestedRows(int rows) {
    _requestedRows = rows;
    // Rows and columns exclude each other as the wrapping count: the setter called last decides.
    _orientation = ROWS_ORIENTATION;
    layOut();
}

void Group::setRequestedColumns(int columns) {
    _requestedColumns = columns;
    _orientation = COLUMNS_ORIENTATION;
    layOut();
}

void Group::setHorizontalGap(double gap) {
    _horizontalGap = gap;
    layOut();
}

void Group::setVerticalGap(double gap) {
    _verticalGap = gap;
    layOut();
}

void Group::setStandardWidth(double width) {
    _standardWidth = width;
    layOut();
}

void Group::setStandardHeight(double height) {
    _standardHeight = height;
    layOut();
}

void Group::onDispose() {
    // The scheduled callback holds a bare this and must not run once the group is disposed of.
    _pending.cancel();
    Sprite::onDispose();
}

std::vector<DisplayObject*> Group::children() const {
    std::vector<DisplayObject*> all;
    all.reserve(static_cast<std::size_t>(numChildren()));
    for (int index = 0; index < numChildren(); ++index) {
        all.push_back(getChildAt(index));
    }
    return all;
}

double Group::widthOf(const DisplayObject& child) const {
    // Zero means not set, so the child's own width counts.
    return _standardWidth != 0 ? _standardWidth : child.width();
}

double Group::heightOf(const DisplayObject& child) const {
    return _standardHeight != 0 ? _standardHeight : child.height();
}

void Group::layOutLine(bool vertical) {
    const std::vector<DisplayObject*> all = children();
    double along = 0;
    for (DisplayObject* child : all) {
        if (vertical) {
            child->setY(along);
            // With heights 20 and 30 and a gap of 5, the children start at y 0 and 25, and a third
            // would start at 60.
            along += heightOf(*child) + _verticalGap;
        } else {
            child->setX(along);
            along += widthOf(*child) + _horizontalGap;
        }
    }
    // Runs last, once the children have their places along the line.
    AlignUtil::multiAlign(all, _align);
}

void Group::layOutGrid() {
    const std::vector<DisplayObject*> all = children();
    double cellWidth = 0;
    double cellHeight = 0;
    for (const DisplayObject* child : all) {
        // All cells share the largest size, so the children must be measured before the first is
        // placed.
        cellWidth = std::max(cellWidth, widthOf(*child));
        cellHeight = std::max(cellHeight, heightOf(*child));
    }
    const bool byRows = _orientation == ROWS_ORIENTATION;
    const int wrap = byRows ? _requestedRows : _requestedColumns;
    for (std::size_t index = 0; index < all.size(); ++index) {
        const int place = static_cast<int>(index);
        // With 3 columns, index 4 gives along 1 and across 1: second column, second row. With 2
        // rows it gives along 0 and across 2: third column, first row. A wrap of 0 also avoids
        // dividing by zero and leaves a single line.
        const int along = wrap > 0 ? place % wrap : place;
        const int across = wrap > 0 ? place / wrap : 0;
        const int column = byRows ? across : along;
        const int row = byRows ? along : across;
        // With cells 40 wide and a gap of 10, column 2 starts at x 100.
        all[index]->setPosition(column * (cellWidth + _horizontalGap),
                                row * (cellHeight + _verticalGap));
    }
}

} // namespace core
