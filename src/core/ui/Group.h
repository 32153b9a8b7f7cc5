#pragma once

#include <string>
#include <string_view>

#include "core/utils/AlignUtil.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/time/Clock.h"

namespace core {

/// A container that places its children itself: in a column, in a row, or in a grid of equal
/// cells, with gaps, laid out again whenever a child comes or goes through its own calls.
///
/// A column stacks the children downward from y 0 and leaves their x, a row lines them up from
/// x 0 and leaves their y; both then align the children to each other by `align`. A grid fills
/// cells as wide as the widest child and as high as the highest, row by row up to
/// `requestedColumns` ("columnsOrientation"), or column by column up to `requestedRows`
/// ("rowsOrientation"); a count of 0 never wraps. A standard width or height, when set, stands
/// for every child's own.
class Group : public engine::Sprite {
public:
    static constexpr std::string_view VERTICAL_LAYOUT = "verticalLayout";
    static constexpr std::string_view HORIZONTAL_LAYOUT = "horizontalLayout";
    static constexpr std::string_view TILE_LAYOUT = "tileLayout";
    static constexpr std::string_view ROWS_ORIENTATION = "rowsOrientation";
    static constexpr std::string_view COLUMNS_ORIENTATION = "columnsOrientation";

    /// Sets the gap of its layout only: the vertical one for a column, the horizontal one for a
    /// row, both for a grid.
    explicit Group(std::string_view layout, double gap = 0,
                   std::string_view align = AlignUtil::ALIGN_NONE);

    /// These lay out even when nothing was added or removed.
    engine::DisplayObject* addChild(engine::DisplayObject* child);
    engine::DisplayObject* addChildAt(engine::DisplayObject* child, int index);
    engine::DisplayObject* removeChild(engine::DisplayObject* child, bool dispose = false);
    engine::DisplayObject* removeChildAt(int index, bool dispose = false);

    /// Places the group at whole units, halves going up.
    void move(double x, double y);
    /// Lays out once at the next frame.
    void invalidate();
    void layOut();

    const std::string& layout() const { return _layout; }
    /// Puts every child at (0, 0) first.
    void setLayout(std::string_view layout);
    const std::string& align() const { return _align; }
    void setAlign(std::string_view align);
    const std::string& orientation() const { return _orientation; }
    int requestedRows() const { return _requestedRows; }
    /// Also fills the grid by rows.
    void setRequestedRows(int rows);
    int requestedColumns() const { return _requestedColumns; }
    /// Also fills the grid by columns.
    void setRequestedColumns(int columns);
    double horizontalGap() const { return _horizontalGap; }
    void setHorizontalGap(double gap);
    double verticalGap() const { return _verticalGap; }
    void setVerticalGap(double gap);
    double standardWidth() const { return _standardWidth; }
    void setStandardWidth(double width);
    double standardHeight() const { return _standardHeight; }
    void setStandardHeight(double height);

protected:
    void onDispose() override;

private:
    std::vector<engine::DisplayObject*> children() const;
    double widthOf(const engine::DisplayObject& child) const;
    double heightOf(const engine::DisplayObject& child) const;
    void layOutLine(bool vertical);
    void layOutGrid();

    std::string _layout;
    std::string _align;
    std::string _orientation{COLUMNS_ORIENTATION};
    int _requestedRows = 0;
    int _requestedColumns = 3;
    double _horizontalGap = 0;
    double _verticalGap = 0;
    double _standardWidth = 0;
    double _standardHeight = 0;
    engine::Scheduled _pending;
};

} // namespace core
