#pragma once

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace Engine::UI {

/// What a text input accepts: anything, a whole number, a decimal number (an optional minus sign first for both), or
/// digits alone, for a code such as a room's. A plain enumeration.
enum class TextContentType { Standard, Integer, Decimal, Digits };
ENUM_NAMES(TextContentType, Standard, Integer, Decimal, Digits)

/// How the last edit ended: Enter, Escape, or a tap elsewhere (or code). A plain enumeration.
enum class EditEnd { Done, Cancelled, LostFocus };
ENUM_NAMES(EditEnd, Done, Cancelled, LostFocus)

/// A field the player types into. A tap selects it and turns the system's text entry on (input methods compose
/// Korean, Japanese and Chinese in place at the caret, shown until committed). The caret starts at the end and moves
/// by character with Left, Right, Home and End; typing inserts there, Backspace and Delete remove the character
/// before and after it. Enter, Escape or a tap elsewhere ends the edit and raises `EndEdit`. `characterLimit` counts
/// characters (0: none). It makes its own cream background and two labels, "Text" (the text as typed, markup shown as
/// is) and "Hint" (shown while empty). Unsafe: main thread only.
class TextInput final : public Selectable,
                        public IPointerClickHandler,
                        public ISelectHandler,
                        public ITextInputHandler {
public:
    FIELDS(TextInput, _text, _hint, _contentType, _characterLimit, _textSize, _onEndEdit)

    const std::string& Text() const { return _text; }
    /// Raises `ValueChanged` when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    void SetHint(std::string hint);
    void SetContentType(TextContentType type) { _contentType = type; }
    void SetCharacterLimit(int limit);
    /// At most this many characters are taken; 0 for no limit.
    int CharacterLimit() const { return _characterLimit; }
    /// The characters of the text (not its bytes).
    int CharacterCount() const;
    bool IsFocused() const { return _focused; }
    /// Starts or ends editing from code.
    void Focus();
    void EndEditing();
    Event<std::string>& ValueChanged() { return _valueChanged; }
    Event<std::string>& EndEdit() { return _endEdit; }
    /// Why the last edit ended, as of `EndEdit`.
    EditEnd LastEnd() const { return _lastEnd; }
    /// Where typing goes: a byte offset into `Text()`, always at a character's start.
    size_t Caret() const { return _caret; }

    void OnPointerClick(const PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextEvent(const TextEvent& event) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    /// `current` with what may be inserted of `typed` at `caret`, by content type and limit; `caret` moves past it.
    std::string Insert(const std::string& current, size_t& caret, std::string_view typed) const;
    void Set(std::string text, bool notify);
    void Show();

    std::string _text;
    std::string _hint;
    TextContentType _contentType = TextContentType::Standard;
    int _characterLimit = 0;
    float _textSize = 40;
    ActionList _onEndEdit;

    std::string _composition;
    size_t _caret = 0;
    bool _focused = false;
    EditEnd _lastEnd = EditEnd::LostFocus;
    EditEnd _ending = EditEnd::LostFocus;
    Ref<Label> _textLabel;
    Ref<Label> _hintLabel;
    Event<std::string> _valueChanged;
    Event<std::string> _endEdit;
};

} // namespace Engine::UI
