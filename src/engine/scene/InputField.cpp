/*
 * Keeps the text as whole characters in `_chars`, with the caret as an index into them, and turns
 * it into UTF-8 for the text field. Typed text comes from the stage to `onText`, is filtered by
 * `admitted` and goes in at the caret; keys go through `erase` or `setCaret`. Changes to text or
 * caret end in `refresh`, which sets the text, scrolls it and then places the caret mark. The
 * stage listeners last from gaining the focus to losing it, and `focused` lets one input take it
 * from another.
 */
#include "engine/scene/InputField.h"

#include <algorithm>
#include <iterator>

#include <utf8cpp/utf8.h>

#include "engine/host/Host.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

/// Room kept between the caret and the box's edges while the text scrolls.
constexpr double CARET_MARGIN = 2;
/// The caret's height as a share of the font's size.
constexpr double CARET_HEIGHT = 1.2;

/// The one input that has the focus.
Weak<InputField> focused;

// Malformed UTF-8 is replaced first, because the checked `utf8to32` throws on it.
std::u32string charactersOf(std::string_view text) {
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    std::u32string characters;
    utf8::utf8to32(valid.begin(), valid.end(), std::back_inserter(characters));
    return characters;
}

/// Expands "a-z" ranges and "\-" escapes into the characters they name.
std::u32string expandRanges(const std::u32string& pattern) {
    std::u32string allowed;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] == U'\\' && at + 1 < pattern.size()) {
            allowed += pattern[++at];
        } else if (at + 2 < pattern.size() && pattern[at + 1] == U'-') {
            // "a-d" adds a, b, c and d. Both ends count, and a range written backwards, as "d-a",
            // adds nothing. A hyphen with nothing after it falls through to the last branch and
            // stands for itself.
            for (char32_t each = pattern[at]; each <= pattern[at + 2]; ++each) {
                allowed += each;
            }
            at += 2;
        } else {
            allowed += pattern[at];
        }
    }
    return allowed;
}

} // namespace

InputField::InputField(double width, double height, std::string_view text)
    : _width(width),
      _height(height),
      _hitArea(make<Quad>(width, height)),
      _field(make<TextField>(width, height)),
      _caretMark(make<Quad>(CARET_WIDTH, height)) {
    // Unseen, it spans the whole box, so a tap beside the letters has something to land on; the
    // text and the caret mark take no touches themselves.
    _hitArea->setAlpha(0);
    _field->setHAlign(HAlign::LEFT);
    _field->setVAlign(VAlign::CENTER);
    _field->setAutoScale(false);
    _field->setWordWrap(false);
    _field->setAutoSize(AutoSize::HORIZONTAL);
    _field->setTouchable(false);
    _caretMark->setTouchable(false);
    _caretMark->setVisible(false);
    addChild(_hitArea);
    addChild(_field);
    addChild(_caretMark);
    setClipRect(Rectangle{0, 0, width, height});
    listen(this, TouchEvent::TOUCH, [this](const TouchEvent& event) { onTouch(event); });
    listen(this, Event::REMOVED_FROM_STAGE, [this] { setFocus(false); });
    setText(text);
}

std::string InputField::text() const {
    std::string text;
    utf8::utf32to8(_chars.begin(), _chars.end(), std::back_inserter(text));
    return text;
}

void InputField::setText(std::string_view text) {
    // A maximum of 0 means no limit here, which `admitted` expects as a negative room.
    _chars = admitted(charactersOf(text), _maxLength > 0 ? _maxLength : -1);
    _caret = length();
    refresh();
}

void InputField::setMaxLength(int maxLength) {
    _maxLength = std::max(0, maxLength);
    if (_maxLength > 0 && length() > _maxLength) {
        _chars.resize(static_cast<std::size_t>(_maxLength));
        _caret = std::min(_caret, length());
        refresh();
    }
}

void InputField::setAllowedCharacters(std::string_view allowed) {
    _restrict = allowed;
    _allowed = expandRanges(charactersOf(allowed));
    const std::u32string kept = admitted(_chars, -1);
    if (kept != _chars) {
        _chars = kept;
        // The caret keeps its index and is pulled back only when the text has become shorter than
        // that. No `CHANGE` is sent.
        _caret = std::min(_caret, length());
        refresh();
    }
}

void InputField::setCaret(int caret) {
    _caret = std::clamp(caret, 0, length());
    refresh();
    showCaret();
}

double InputField::caretX() const {
    return _field->x() + offsetOf(_caret);
}

void InputField::setFocus(bool focus) {
    // Asking for the state it is already in does nothing, so `FOCUS_IN` and `FOCUS_OUT` alternate.
    // Off the stage the focus is refused, as there is nothing to listen to.
    if (focus == _hasFocus || (focus && !stage())) {
        return;
    }
    // Set before other code is called, so a nested call asking for the same state returns at the
    // check above.
    _hasFocus = focus;
    if (focus) {
        // The other input lets go first: its `FOCUS_OUT` precedes this one's `FOCUS_IN`, and its
        // hiding of the keyboard comes before the showing below.
        if (InputField* other = focused; other && other != this) {
            other->setFocus(false);
        }
        focused = this;
        Stage* on = stage();
        // Remembered so that the listeners are taken off the stage they were put on, without
        // asking `stage()` again when the focus goes.
        _listenedStage = on;
        listen(on, KeyboardEvent::KEY, [this](const KeyboardEvent& event) { onKey(event); });
        listen(on, KeyboardEvent::TEXT, [this](const KeyboardEvent& event) { onText(event); });
        listen(on, TouchEvent::TOUCH, [this](const TouchEvent& event) { onStageTouch(event); });
        showCaret();
        showKeyboard(true);
        dispatch(FOCUS_IN);
        return;
    }
    if (Stage* on = _listenedStage) {
        unlisten(on, KeyboardEvent::KEY);
        unlisten(on, KeyboardEvent::TEXT);
        unlisten(on, TouchEvent::TOUCH);
    }
    _listenedStage = nullptr;
    if (focused.get() == this) {
        focused = nullptr;
    }
    _blink.cancel();
    _caretMark->setVisible(false);
    showKeyboard(false);
    dispatch(FOCUS_OUT);
}

void InputField::showKeyboard(bool shown) {
    if (Host::exists()) {
        Host::current().device().setKeyboardShown(shown);
    }
}

void InputField::onDispose() {
    // Must come before the children are released, since losing the focus still hides the caret
    // mark.
    setFocus(false);
    _hitArea = nullptr;
    _field = nullptr;
    _caretMark = nullptr;
    Sprite::onDispose();
}

void InputField::onTouch(const TouchEvent& event) {
    const Touch* touch = event.getTouch(this, TouchPhase::Began);
    if (!touch) {
        return;
    }
    setFocus(true);
    // The field sits at minus the scroll, so taking its x away gives a place in the text: a tap at
    // 20 with 30 scrolled off means 50. The focus comes first because `showCaret` does nothing
    // without it.
    setCaret(indexNear(touch->getLocation(*this).x - _field->x()));
}

void InputField::onStageTouch(const TouchEvent& event) {
    for (const Touch& touch : event.touches) {
        // Presses on the input itself are left to `onTouch`; a single new press elsewhere is
        // enough to lose the focus.
        if (touch.phase == TouchPhase::Began && !touch.concerns(this)) {
            setFocus(false);
            return;
        }
    }
}

void InputField::onKey(const KeyboardEvent& event) {
    if (!event.key.isDown) {
        return;
    }
    using Key = KeyInput::Key;
    switch (event.key.key) {
    case Key::Backspace:
        // At the start this asks for -1 to 0, which `erase` clips to nothing; Delete at the end is
        // clipped the same way.
        erase(_caret - 1, _caret);
        break;
    case Key::Delete:
        erase(_caret, _caret + 1);
        break;
    case Key::Left:
        setCaret(_caret - 1);
        break;
    case Key::Right:
        setCaret(_caret + 1);
        break;
    case Key::Home:
        setCaret(0);
        break;
    case Key::End:
        setCaret(length());
        break;
    case Key::Enter:
        dispatch(ENTER);
        break;
    case Key::Escape:
        setFocus(false);
        break;
    default:
        break;
    }
}

void InputField::onText(const KeyboardEvent& event) {
    insert(charactersOf(event.text));
}

bool InputField::allows(char32_t character) const {
    // One line: no line breaks, tabs or other controls.
    constexpr char32_t FIRST_PRINTABLE = 0x20;
    constexpr char32_t DELETE_CONTROL = 0x7F;
    if (character < FIRST_PRINTABLE || character == DELETE_CONTROL) {
        return false;
    }
    return _allowed.empty() || _allowed.find(character) != std::u32string::npos;
}

// Room counts the characters kept, not those read: with only digits allowed and room for 2,
// "a1b23" gives "12". A negative room sets no limit.
std::u32string InputField::admitted(const std::u32string& characters, int room) const {
    std::u32string kept;
    for (const char32_t character : characters) {
        if (room >= 0 && static_cast<int>(kept.size()) >= room) {
            break;
        }
        if (allows(character)) {
            kept += character;
        }
    }
    return kept;
}

void InputField::insert(const std::u32string& characters) {
    // With a maximum of 5 and 3 characters there, 2 more fit. A full input has room 0, so nothing
    // is added and no `CHANGE` is sent.
    const int room = _maxLength > 0 ? std::max(0, _maxLength - length()) : -1;
    const std::u32string added = admitted(characters, room);
    if (added.empty()) {
        return;
    }
    _chars.insert(static_cast<std::size_t>(_caret), added);
    _caret += static_cast<int>(added.size());
    edited();
}

void InputField::erase(int from, int to) {
    from = std::max(0, from);
    to = std::min(length(), to);
    if (from >= to) {
        return;
    }
    _chars.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    // After Backspace at 3 the caret stands at 2; after Delete at 3 it stays at 3.
    _caret = from;
    edited();
}

void InputField::edited() {
    refresh();
    showCaret();
    // Sent last, so handlers find the text, the scroll and the caret up to date.
    dispatch(Event::CHANGE);
}

// The order matters: the offsets are read from the field's layout, so the text is set first, and
// `caretX` includes the field's x, so scrolling comes before the caret is placed. With font size
// 20 in a box 40 high, the mark is 24 high and stands at y 8.
void InputField::refresh() {
    _field->setText(text());
    scrollToCaret();
    const double size = _field->fontSize() * CARET_HEIGHT;
    _caretMark->setSize(CARET_WIDTH, std::min(size, _height));
    _caretMark->setColor(_field->color());
    _caretMark->setPosition(caretX(), (_height - _caretMark->height()) / 2);
}

void InputField::scrollToCaret() {
    const double at = offsetOf(_caret);
    const double end = offsetOf(length());
    // In a box 100 wide this is 96.5. A caret at 120 then scrolls the text by 23.5, leaving room
    // for the 1.5 wide mark and its margin. Moving back to 10 lowers the scroll to 8, which puts
    // the caret 2 from the left edge.
    const double room = _width - CARET_WIDTH - CARET_MARGIN;
    if (at - _scroll > room) {
        _scroll = at - room;
    } else if (at - _scroll < CARET_MARGIN) {
        _scroll = std::max(0.0, at - CARET_MARGIN);
    }
    // Never leave empty room on the right while text is hidden on the left.
    _scroll = std::clamp(_scroll, 0.0, std::max(0.0, end - room));
    _field->setX(-_scroll);
}

// Takes the glyph with the same index as the character, and returns its left side in the field's
// coordinates. An index past the last glyph gives the end of that glyph, its pen position plus its
// advance; without glyphs the layout's own x is used, or 0.
double InputField::offsetOf(int index) const {
    const TextLayout* layout = _field->layout();
    if (!layout || layout->glyphs().empty()) {
        return layout ? layout->bounds().x : 0;
    }
    const auto& glyphs = layout->glyphs();
    if (index < static_cast<int>(glyphs.size())) {
        return glyphs[static_cast<std::size_t>(std::max(0, index))].pen.x;
    }
    const PlacedGlyph& last = glyphs.back();
    return last.pen.x + layout->font().advance(last.glyph, layout->size());
}

int InputField::indexNear(double x) const {
    int nearest = 0;
    for (int index = 1; index <= length(); ++index) {
        // Only a strictly nearer place wins, so a tie goes to the left: with places at 0, 10 and
        // 20, a tap at 15 gives index 1.
        if (std::abs(offsetOf(index) - x) < std::abs(offsetOf(nearest) - x)) {
            nearest = index;
        }
    }
    return nearest;
}

void InputField::showCaret() {
    if (!_hasFocus) {
        return;
    }
    _caretMark->setVisible(true);
    // Starting the blink afresh keeps the caret visible for a full interval after each move or
    // edit, so it can be followed.
    _blink.cancel();
    _blink = every(CARET_BLINK, [this] { _caretMark->setVisible(!_caretMark->visible()); });
}

} // namespace engine
