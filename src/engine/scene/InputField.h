#pragma once

#include <string>
#include <string_view>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Quad.h"
#include "engine/scene/StageEvent.h"
#include "engine/scene/TextField.h"
#include "engine/scene/TouchEvent.h"
#include "engine/time/Clock.h"

namespace engine {

/// A one-line box the player types into: a name, a code, a message.
///
/// A tap gives it the focus, and puts the caret at the nearest letter; a press anywhere else on
/// the stage, Escape, or leaving the stage takes the focus away. At most one input has the focus.
/// While it does, the device shows its on-screen keyboard, and the host's typed text and editing
/// keys reach it through the stage. It holds at
/// most `maxLength` characters (0 for any number), all of them from `allowedCharacters` when that
/// is set, and scrolls sideways to keep the caret in view.
///
/// It raises `Event::CHANGE` when the player changes the text (setting it does not), `ENTER` on
/// the Enter key, and `FOCUS_IN` and `FOCUS_OUT`. Its look is its `field()`'s: font, size and
/// colour; the caret takes the text's colour.
class InputField : public Sprite {
public:
    static constexpr EventType<Event> ENTER{"enter"};
    static constexpr EventType<Event> FOCUS_IN{"focusIn"};
    static constexpr EventType<Event> FOCUS_OUT{"focusOut"};

    /// The caret shows and hides for this long each.
    static constexpr double CARET_BLINK = 0.5;
    static constexpr double CARET_WIDTH = 1.5;

    InputField(double width, double height, std::string_view text = {});

    /// For the look only: the input keeps its text and alignment.
    TextField* field() const { return _field; }

    /// In UTF-8. Setting it keeps what `maxLength` and `allowedCharacters` allow and puts the caret
    /// at the end.
    std::string text() const;
    void setText(std::string_view text);
    /// The number of characters.
    int length() const { return static_cast<int>(_chars.size()); }

    int maxLength() const { return _maxLength; }
    /// Also cuts the text that is there.
    void setMaxLength(int maxLength);
    /// The characters allowed, where "a-z" stands for a range and "\-" for the hyphen; empty
    /// allows any. Also drops from the text what it no longer allows.
    const std::string& allowedCharacters() const { return _restrict; }
    void setAllowedCharacters(std::string_view allowed);

    /// Between characters, from 0 before the first to `length()` after the last.
    int caret() const { return _caret; }
    void setCaret(int caret);
    /// Where the caret stands, in the input's coordinates.
    double caretX() const;

    bool hasFocus() const { return _hasFocus; }
    /// Whether the caret is drawn now; it blinks while the input has the focus.
    bool isCaretShowing() const { return _caretMark->visible(); }
    void setFocus(bool focus);

protected:
    void onDispose() override;

private:
    void onTouch(const TouchEvent& event);
    void onStageTouch(const TouchEvent& event);
    /// The on-screen keyboard, where the device has one, is up while the input has the focus.
    static void showKeyboard(bool shown);
    void onKey(const KeyboardEvent& event);
    void onText(const KeyboardEvent& event);

    bool allows(char32_t character) const;
    std::u32string admitted(const std::u32string& characters, int room) const;
    void insert(const std::u32string& characters);
    void erase(int from, int to);
    void edited();

    void refresh();
    void scrollToCaret();
    double offsetOf(int index) const;
    int indexNear(double x) const;
    void showCaret();

    double _width;
    double _height;
    Ref<Quad> _hitArea;
    Ref<TextField> _field;
    Ref<Quad> _caretMark;
    std::u32string _chars;
    int _maxLength = 0;
    std::string _restrict;
    std::u32string _allowed;
    int _caret = 0;
    double _scroll = 0;
    bool _hasFocus = false;
    Weak<Stage> _listenedStage;
    Scheduled _blink;
};

} // namespace engine
