/*
 * Lays a text out in a box and draws it as glyph quads, doing the costly work only when a result
 * is asked for. Setters store a value and drop what depends on it: `relayout` drops the layout and
 * the mesh, `redraw` the mesh alone. `layout` and `meshFor` build them again at the next use, and
 * `render` draws the border, the mesh's layers and then the underlines. A mesh is never kept
 * without the layout it was built from, which `renderLines` relies on.
 */
#include "engine/scene/TextField.h"

#include <algorithm>
#include <array>

#include "engine/render/Painter.h"
#include "engine/scene/GlyphPages.h"
#include "engine/text/FontLibrary.h"

namespace engine {

namespace {

/// Below the baseline, and thickness, of an underline, as parts of the letters' size.
constexpr double UNDERLINE_DROP = 0.1;
constexpr double UNDERLINE_THICKNESS = 0.06;
constexpr Color BORDER_COLOR = 0x000000;

/// Sets a setting, and tells whether it changed.
template <class T>
bool replace(T& field, const T& value) {
    // An equal value ends here, so a setter called every frame with the same value keeps the
    // layout and the mesh.
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

} // namespace

TextField::TextField(double width, double height, std::string_view text)
    : _text(text), _box{width, height} {}

void TextField::setText(std::string_view text) {
    if (_text != text) {
        _text = text;
        relayout();
    }
}

void TextField::setFontName(std::string_view name) {
    if (_fontName != name) {
        _fontName = name;
        relayout();
    }
}

void TextField::setFontSize(double size) {
    if (replace(_format.size, size)) {
        relayout();
    }
}

void TextField::setBold(bool bold) {
    if (replace(_bold, bold)) {
        relayout();
    }
}

void TextField::setUnderline(bool underline) {
    // Nothing needs dropping: `render` reads the flag anew and draws the lines as quads of their
    // own, outside the mesh. The border works the same way.
    _underline = underline;
}

void TextField::setBorder(bool border) {
    _border = border;
}

void TextField::setColor(Color color) {
    if (replace(_color, color)) {
        redraw();
    }
}

void TextField::setEffects(std::vector<TextEffect> effects) {
    // Effects are not compared, so each call costs a new mesh. The layout stays, as it takes no
    // effects.
    _effects = std::move(effects);
    redraw();
}

void TextField::setHAlign(HAlign align) {
    if (replace(_format.hAlign, align)) {
        relayout();
    }
}

void TextField::setVAlign(VAlign align) {
    if (replace(_format.vAlign, align)) {
        relayout();
    }
}

void TextField::setAutoScale(bool autoScale) {
    if (replace(_format.autoScale, autoScale)) {
        relayout();
    }
}

void TextField::setAutoSize(AutoSize autoSize) {
    if (replace(_format.autoSize, autoSize)) {
        relayout();
    }
}

void TextField::setLeading(double leading) {
    if (replace(_format.leading, leading)) {
        relayout();
    }
}

void TextField::setLetterSpacing(double spacing) {
    if (replace(_format.letterSpacing, spacing)) {
        relayout();
    }
}

void TextField::setKerning(bool kerning) {
    if (replace(_format.kerning, kerning)) {
        relayout();
    }
}

void TextField::setWordWrap(bool wordWrap) {
    if (replace(_format.wordWrap, wordWrap)) {
        relayout();
    }
}

void TextField::setBoxSize(double width, double height) {
    if (replace(_box, Point{width, height})) {
        relayout();
    }
}

void TextField::setWidth(double width) {
    // With a scale of 2, a width of 200 makes a box 100 wide. A scale of 0 counts as 1, to avoid
    // dividing by zero.
    const double scale = scaleX() != 0 ? scaleX() : 1;
    setBoxSize(width / scale, _box.y);
}

void TextField::setHeight(double height) {
    const double scale = scaleY() != 0 ? scaleY() : 1;
    setBoxSize(_box.x, height / scale);
}

void TextField::relayout() {
    // Both go together, because the mesh is built from the layout. Pointers that `layout` gave out
    // before this are no longer valid.
    _layout.reset();
    _mesh.reset();
}

const TextLayout* TextField::layout() const {
    // Without a library or a font nothing is stored, so the next call tries again and picks up a
    // font registered later.
    if (!_layout && FontLibrary::exists()) {
        if (const Font* font = FontLibrary::current().find(_fontName, _bold)) {
            _layout.emplace(*font, _text, _format, _box);
        }
    }
    return _layout ? &*_layout : nullptr;
}

double TextField::textSize() const {
    const TextLayout* laidOut = layout();
    return laidOut ? laidOut->size() : _format.size;
}

Rectangle TextField::textBounds() const {
    const TextLayout* laidOut = layout();
    return laidOut ? laidOut->bounds() : Rectangle{};
}

Rectangle TextField::localBounds() const {
    const TextLayout* laidOut = layout();
    // The layout's box can differ from `_box` when `autoSize` is set; until there is a layout, the
    // box as set is used.
    const Point box = laidOut ? laidOut->box() : _box;
    return {0, 0, box.x, box.y};
}

TextLook TextField::look() const {
    TextLook look{.color = _color};
    bool hasGlow = false;
    bool hasShadow = false;
    for (const TextEffect& effect : _effects) {
        // A second effect of a kind already found passes both tests unused: glow, shadow, glow
        // keeps the first two.
        if (const auto* glow = std::get_if<GlowEffect>(&effect); glow && !hasGlow) {
            look.glow = *glow;
            hasGlow = true;
        } else if (const auto* shadow = std::get_if<ShadowEffect>(&effect); shadow && !hasShadow) {
            look.shadow = *shadow;
            hasShadow = true;
        }
    }
    return look;
}

const TextMesh* TextField::meshFor(double density) const {
    GlyphPages& pages = GlyphPages::current();
    // This comes before the generations are compared, so that a change it makes to the pages is
    // noticed in the same call.
    pages.useDensity(density);
    if (_mesh && _meshGeneration == pages.generation()) {
        return &*_mesh;
    }
    const TextLayout* laidOut = layout();
    if (!laidOut) {
        return nullptr;
    }
    _mesh = TextMesh::build(*laidOut, pages.atlas(), density, look());
    _meshGeneration = pages.generation();
    return &*_mesh;
}

void TextField::render(Painter& painter) const {
    // Drawn before the checks for glyph pages and a font, so the box shows even without them.
    if (_border) {
        renderBorder(painter);
    }
    if (!GlyphPages::exists()) {
        return;
    }
    const TextMesh* mesh = meshFor(painter.targetScale());
    if (!mesh) {
        return;
    }
    GlyphPages& pages = GlyphPages::current();
    std::vector<TexturedQuad> run;
    int runPage = -1;
    // One draw takes one picture, so quads gather in a run until the page changes: pages 0, 0, 1
    // make two draws. An empty run, or a page without a picture, draws nothing.
    const auto flush = [&] {
        const Picture* picture = pages.picture(runPage);
        if (picture && !run.empty()) {
            painter.drawQuads(*picture, run);
        }
        run.clear();
    };
    for (const TextLayer& layer : mesh->layers) {
        for (const GlyphQuad& quad : layer.quads) {
            if (quad.page != runPage) {
                flush();
                runPage = quad.page;
            }
            run.push_back(
                {.bounds = quad.quad, .uv = quad.uv, .color = layer.color, .alpha = layer.alpha});
        }
        // No page change follows a layer's last run, so it is drawn here.
        flush();
    }
    if (_underline) {
        renderLines(painter);
    }
}

void TextField::renderLines(Painter& painter) const {
    // Not null here: `render` calls this only once `meshFor` has given a mesh, and a mesh implies
    // a layout.
    const TextLayout* laidOut = layout();
    const double size = laidOut->size();
    // Size 20 gives a thickness of 1.2. Size 10 gives 0.6, which a target scale of 1 raises to 1,
    // while a target scale of 2 leaves it at 0.6.
    const double thickness = std::max(1 / painter.targetScale(), size * UNDERLINE_THICKNESS);
    for (const TextLine& line : laidOut->lines()) {
        // A line without glyphs has no pen to take the baseline from, and its `first` may lie past
        // the last glyph.
        if (line.first == line.end) {
            continue;
        }
        const double baseline = laidOut->glyphs()[line.first].pen.y;
        const Rectangle stroke{line.bounds.x, baseline + size * UNDERLINE_DROP, line.bounds.width,
                               thickness};
        painter.drawQuad(nullptr, stroke, {}, {_color, _color, _color, _color}, {1, 1, 1, 1});
    }
}

void TextField::renderBorder(Painter& painter) const {
    const Rectangle box = localBounds();
    const double line = 1 / painter.targetScale();
    // The bottom and right sides are moved in by the line's thickness, so the frame stays inside
    // the box.
    const std::array<Rectangle, 4> sides = {
        Rectangle{box.x, box.y, box.width, line},
        Rectangle{box.x, box.bottom() - line, box.width, line},
        Rectangle{box.x, box.y, line, box.height},
        Rectangle{box.right() - line, box.y, line, box.height},
    };
    for (const Rectangle& side : sides) {
        painter.drawQuad(nullptr, side, {},
                         {BORDER_COLOR, BORDER_COLOR, BORDER_COLOR, BORDER_COLOR}, {1, 1, 1, 1});
    }
}

} // namespace engine
