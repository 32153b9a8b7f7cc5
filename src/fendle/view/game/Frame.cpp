/*
 * Turns a level's layout into the static scenery of the board: the background and the markers
 * below the columns. piecesOf works out from the layout alone which pieces are needed, assemble
 * makes images of them in a loose container, and createFrame bakes that container into a texture
 * or shows it flattened. Each rebuild first drops what was shown, so the frame holds a baked image
 * or a container, not both.
 */
#include "fendle/view/game/Frame.h"

#include <cmath>

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "engine/scene/Image.h"
#include "fendle/Context.h"
#include "fendle/view/game/gems/Gem.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

// The bounds are tested before the cell is read, so callers may ask about row -1 or a column past
// the end and get false. Rows may differ in length.
bool existsIn(const Layout& layout, int row, int column) {
    return row >= 0 && column >= 0 && row < static_cast<int>(layout.size()) &&
           column < static_cast<int>(layout[row].size()) && layout[row][column].exists();
}

} // namespace

Frame::Frame(const LevelVO& level) : _levelData(level.layout) {
    setTouchable(false);
}

std::vector<Frame::Piece> Frame::piecesOf(const Layout& layout) {
    std::vector<Piece> pieces;
    const int rows = static_cast<int>(layout.size());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < static_cast<int>(layout[row].size()); ++column) {
            if (existsIn(layout, row, column)) {
                // The parity of row + column makes the checkerboard: (0, 0) and (1, 1) get
                // boardBack, (0, 1) gets boardBackLight.
                pieces.push_back(
                    {(row + column) % 2 == 0 ? "frame/boardBack" : "frame/boardBackLight", "", row,
                     column});
            }
        }
    }
    if (!DRAW_MARGINS) {
        return pieces;
    }
    const auto there = [&layout](int row, int column) { return existsIn(layout, row, column); };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < static_cast<int>(layout[row].size()); ++column) {
            if (!there(row, column)) {
                continue;
            }
            // A side is open when its neighbour is a hole or lies outside the layout. A lone cell
            // yields one tile, four edges and four exterior corners.
            const bool left = !there(row, column - 1);
            const bool right = !there(row, column + 1);
            const bool top = !there(row - 1, column);
            const bool bottom = !there(row + 1, column);
            const auto add = [&](bool drawn, const char* texture, const char* name) {
                if (drawn) {
                    pieces.push_back({texture, name, row, column});
                }
            };
            add(left, "frame/verticalEdge", "leftMargin");
            add(right, "frame/verticalEdge", "rightMargin");
            add(top, "frame/horizontalEdge", "topMargin");
            add(bottom, "frame/horizontalEdge", "bottomMargin");
            // The diagonal matters where two cells touch only at a corner. With cells at (0, 0)
            // and (1, 1), the second is open to the left and above but gets no topLeftCorner; the
            // holes beside it bring interior corners instead.
            add(left && top && !there(row - 1, column - 1), "frame/exteriorCorner",
                "topLeftCorner");
            add(left && bottom && !there(row + 1, column - 1), "frame/exteriorCorner",
                "bottomLeftCorner");
            add(right && top && !there(row - 1, column + 1), "frame/exteriorCorner",
                "topRightCorner");
            add(right && bottom && !there(row + 1, column + 1), "frame/exteriorCorner",
                "bottomRightCorner");
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < static_cast<int>(layout[row].size()); ++column) {
            if (there(row, column)) {
                continue;
            }
            const auto add = [&](bool drawn, const char* name) {
                if (drawn) {
                    pieces.push_back({"frame/interiorCorner", name, row, column});
                }
            };
            // A hole gets a piece where two neighbours at right angles exist, so one enclosed on
            // four sides gets four.
            add(there(row, column - 1) && there(row - 1, column), "topLeftIntCorner");
            add(there(row, column + 1) && there(row - 1, column), "topRightIntCorner");
            add(there(row, column - 1) && there(row + 1, column), "bottomLeftIntCorner");
            add(there(row, column + 1) && there(row + 1, column), "bottomRightIntCorner");
        }
    }
    return pieces;
}

void Frame::onCreate() {
    createFrame();
    if (Context::isMobile() && Context::container().has<core::AssetsManager>()) {
        listen(&Context::assetsManager(), core::AssetsManager::TEXTURES_RESTORED,
               [this] { onTexturesRestored(); });
    }
}

// A further restore starts the wait again: restores at 0 and 3 seconds lead to one bake at 8.
void Frame::onTexturesRestored() {
    createFrame(false);
    // The bake waits for the last of several restores. A disposed frame's wait ends with it, so
    // a bake that comes due after it does nothing.
    _bakeLater.cancel();
    _bakeLater = after(RENDER_TO_TEXTURE_DELAY, [this] { createFrame(); });
}

void Frame::createFrame(bool renderToTexture) {
    // Clearing comes first, so texture() returns null until a bake has made a new one, and stays
    // null while the frame shows its pieces.
    clearFrame();
    engine::Ref<engine::Sprite> assembled = assemble();
    if (renderToTexture) {
        bake(assembled);
        return;
    }
    assembled->flatten();
    _frameContainer = assembled;
    addChild(_frameContainer.get());
}

// The children go before the texture, because the baked image draws from it.
void Frame::clearFrame() {
    // The image and an unbaked container are children; a baking container is gone already.
    removeChildren(0, -1, true);
    _frame = nullptr;
    _frameContainer = nullptr;
    _texture.reset();
}

engine::Ref<engine::Sprite> Frame::assemble() const {
    auto assembled = engine::make<engine::Sprite>();
    assembled->setTouchable(false);
    const engine::Point slot = Gem::GEM_SLOT_SIZE;
    for (const Piece& piece : piecesOf(_levelData)) {
        const engine::Texture texture = GemArt::texture(piece.texture);
        if (!texture) {
            continue;
        }
        auto image = engine::make<engine::Image>(texture);
        // The record places the piece relative to its cell, so it is applied before the cell's
        // offset is added. With a slot 70 wide, a record x of -5 in column 2 gives 135.
        if (!piece.name.empty()) {
            core::LayoutManager::apply(image.get(), engine::Value("Frame." + piece.name));
        }
        image->setX(image->x() + piece.column * slot.x);
        image->setY(image->y() + piece.row * slot.y);
        core::LayoutManager::roundParameters(image.get());
        assembled->addChild(image.get());
    }
    return assembled;
}

void Frame::bake(const engine::Ref<engine::Sprite>& assembled) {
    // Edge pieces may reach above and left of cell (0, 0): the texture starts where they do,
    // and the image stands there, so that the frame's origin stays at the cell's corner.
    const engine::Rectangle bounds = assembled->getBounds(assembled.get());
    const engine::Rectangle whole{std::round(bounds.x), std::round(bounds.y),
                                  std::round(bounds.width), std::round(bounds.height)};
    if (whole.width > 0 && whole.height > 0) {
        // Drawing starts at the texture's corner, so the container moves by the opposite of its
        // bounds: with bounds starting at x = -6 it goes to 6, and the image later stands at -6.
        assembled->setPosition(-whole.x, -whole.y);
        _texture = std::make_unique<engine::RenderTexture>(whole.width, whole.height, 1);
        _texture->draw(*assembled);
        _frame = engine::make<engine::Image>(_texture->texture());
        _frame->setTouchable(false);
        _frame->setPosition(whole.x, whole.y);
        addChild(_frame.get());
    }
    // Reached with empty bounds too, as for a layout without cells; the frame then shows nothing
    // and has no texture.
    assembled->dispose();
}

void Frame::onDispose() {
    if (Context::hasInstance() && Context::container().has<core::AssetsManager>()) {
        unlisten(&Context::assetsManager(), core::AssetsManager::TEXTURES_RESTORED);
    }
    clearFrame();
    Sprite::onDispose();
}

ExitColumns::ExitColumns(const LevelVO& level) : _levelData(level.layout) {
    setTouchable(false);
}

std::vector<std::pair<int, int>> ExitColumns::exitsOf(const Layout& layout) {
    std::vector<std::pair<int, int>> exits;
    if (layout.empty()) {
        return exits;
    }
    // Columns are counted on the last row. The search goes upwards and stops at the first cell:
    // with three rows and a hole at row 2, the marker stands under row 1. A column without cells
    // gets none.
    for (int column = 0; column < static_cast<int>(layout.back().size()); ++column) {
        for (int row = static_cast<int>(layout.size()) - 1; row >= 0; --row) {
            if (existsIn(layout, row, column)) {
                exits.emplace_back(row, column);
                break;
            }
        }
    }
    return exits;
}

void ExitColumns::onCreate() {
    const engine::Texture texture = GemArt::texture("frame/exitColumn");
    if (!texture) {
        return;
    }
    const engine::Point slot = Gem::GEM_SLOT_SIZE;
    for (const auto& [row, column] : exitsOf(_levelData)) {
        auto arrow = engine::make<engine::Image>(texture);
        // With the pivot in the middle, x and y place the arrow's centre: halfway across the
        // column and 2 units below the cell's lower edge.
        arrow->setPivotX(arrow->width() / 2);
        arrow->setPivotY(arrow->height() / 2);
        arrow->setX(std::round(column * slot.x + slot.x / 2));
        arrow->setY(std::round(row * slot.y + slot.y + 2));
        addChild(arrow.get());
    }
}

} // namespace fendle
