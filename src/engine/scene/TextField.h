#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/scene/DisplayObject.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextMesh.h"

namespace engine {

/// A glow or a drop shadow drawn with a text.
using TextEffect = std::variant<GlowEffect, ShadowEffect>;

/// A text in a box: the display object of the text engine.
///
/// The font is found by name and weight in the current `FontLibrary`, so the game's data names
/// fonts as it likes; a name that nobody registered draws in the default family. Its width and
/// height are the box's (setting them resizes the box, not the letters), unless `autoSize` lets
/// the box follow the text. The text is laid out again when the text, the font, the box or the
/// format changes, and drawn again when the colour or the effects change, or the stage's density
/// does, so that letters stay sharp at any window size. Of the effects, the first glow and the
/// first shadow are drawn, the shadow beneath the glow.
class TextField : public DisplayObject {
public:
    TextField(double width, double height, std::string_view text = {});

    const std::string& text() const { return _text; }
    void setText(std::string_view text);
    const std::string& fontName() const { return _fontName; }
    void setFontName(std::string_view name);
    double fontSize() const { return _format.size; }
    void setFontSize(double size);
    bool bold() const { return _bold; }
    void setBold(bool bold);
    /// Carried for the data; the game's font has no slanted cut.
    bool italic() const { return _italic; }
    void setItalic(bool italic) { _italic = italic; }
    /// A line of the text's colour under each line.
    bool underline() const { return _underline; }
    void setUnderline(bool underline);
    /// A thin frame around the box, to see it while laying out a view.
    bool border() const { return _border; }
    void setBorder(bool border);

    Color color() const { return _color; }
    void setColor(Color color);
    const std::vector<TextEffect>& effects() const { return _effects; }
    void setEffects(std::vector<TextEffect> effects);
    void setEffect(const TextEffect& effect) { setEffects({effect}); }

    HAlign hAlign() const { return _format.hAlign; }
    void setHAlign(HAlign align);
    VAlign vAlign() const { return _format.vAlign; }
    void setVAlign(VAlign align);
    bool autoScale() const { return _format.autoScale; }
    void setAutoScale(bool autoScale);
    AutoSize autoSize() const { return _format.autoSize; }
    void setAutoSize(AutoSize autoSize);
    double leading() const { return _format.leading; }
    void setLeading(double leading);
    double letterSpacing() const { return _format.letterSpacing; }
    void setLetterSpacing(double spacing);
    bool kerning() const { return _format.kerning; }
    void setKerning(bool kerning);
    bool wordWrap() const { return _format.wordWrap; }
    void setWordWrap(bool wordWrap);
    const TextFormat& format() const { return _format; }

    /// The box, before `autoSize` makes it follow the text.
    Point boxSize() const { return _box; }
    void setBoxSize(double width, double height);
    /// Sets the box so that the field is this wide in its parent.
    void setWidth(double width) override;
    void setHeight(double height) override;

    /// Null while no font is registered.
    const TextLayout* layout() const;
    /// The size the letters have after `autoScale`.
    double textSize() const;
    /// Around the lines, in the field's coordinates.
    Rectangle textBounds() const;

    void render(Painter& painter) const override;

protected:
    Rectangle localBounds() const override;

private:
    void relayout();
    void redraw() { _mesh.reset(); }
    TextLook look() const;
    const TextMesh* meshFor(double density) const;
    void renderLines(Painter& painter) const;
    void renderBorder(Painter& painter) const;

    std::string _text;
    std::string _fontName;
    bool _bold = false;
    bool _italic = false;
    bool _underline = false;
    bool _border = false;
    Color _color = 0;
    std::vector<TextEffect> _effects;
    TextFormat _format;
    Point _box;

    mutable std::optional<TextLayout> _layout;
    mutable std::optional<TextMesh> _mesh;
    mutable std::uint64_t _meshGeneration = 0;
};

} // namespace engine
