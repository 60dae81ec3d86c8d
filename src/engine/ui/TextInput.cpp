/*
 * Edits one line of UTF-8 text at a caret, while the event system decides which field has the
 * keyboard. OnSelect starts an edit, OnTextEvent changes the text or the caret, and OnDeselect
 * ends the edit and tells the listeners. Typed text is filtered by Insert, stored by Set and drawn
 * by Show, which adds the caret mark and any unfinished composition to the label only. The caret
 * is a byte offset, so it is moved by the helpers that step over whole characters.
 */
#include "engine/ui/TextInput.h"

#include "engine/device/TextEntry.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>
#include <utility>

namespace Engine::UI {

REGISTER_COMPONENT(TextInput);
[[maybe_unused]] static const bool inputCompanions = ComponentRegistry::AddCompanion("TextInput", "RectTransform")
    && ComponentRegistry::AddCompanion("TextInput", "Image");

namespace {

size_t CountCharacters(std::string_view text)
{
    // A UTF-8 continuation byte has the top bits 10, so only other bytes start a character: the
    // bytes C3 A9 count as one.
    size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

/// The characters of UTF-8 text, each as its bytes.
std::vector<std::string_view> Characters(std::string_view text)
{
    std::vector<std::string_view> characters;
    size_t start = 0;
    // Runs one step past the last byte so that the final character is closed too. The views point
    // into `text`, which must outlive them.
    for (size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            characters.push_back(text.substr(start, i - start));
            start = i;
        }
    return characters;
}

/// The start of the character before `at`, or 0.
size_t PreviousCharacter(std::string_view text, size_t at)
{
    if (at == 0)
        return 0;
    size_t i = at - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        --i;
    return i;
}

/// The start of the character after the one at `at`, or the end.
size_t NextCharacter(std::string_view text, size_t at)
{
    if (at >= text.size())
        return text.size();
    size_t i = at + 1;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

Ref<Label> MakeLabel(Node& parent, std::string name, float size, Color color)
{
    const Ref<Node> node = parent.CreateChild(std::move(name));
    RectTransform::Ensure(*node)->Stretch({ 28, 8 }, { 28, 8 });
    const Ref<Label> label = node->AddComponent<Label>();
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetRichText(false);
    label->SetWrap(false);
    label->SetShrinkToFit(true, 28);
    label->SetAlignment(TextAlign::Left, TextVerticalAlign::Middle);
    return label;
}

} // namespace

void TextInput::OnCreate()
{
    if (Image* image = TargetImage(); image && image->SpriteKey().empty())
        image->SetSprite("ui/panels/cream");
    Selectable::OnCreate();
    // Overrides whatever the template gives, so the labels do not dip when the field is pressed.
    _dip = 0;
    _hintLabel = MakeLabel(GetNode(), "Hint", _textSize, Color::FromHex(0x9a8aa8));
    _textLabel = MakeLabel(GetNode(), "Text", _textSize, TextStyle::Plum());
    Show();
}

void TextInput::OnDisable()
{
    // Ends the edit before the base class is disabled, so listeners hear of it and system text
    // entry does not stay on.
    if (_focused)
        EndEditing();
    Selectable::OnDisable();
}

void TextInput::SetText(std::string text)
{
    Set(std::move(text), true);
}

void TextInput::SetTextWithoutNotify(std::string text)
{
    Set(std::move(text), false);
}

void TextInput::SetHint(std::string hint)
{
    _hint = std::move(hint);
    Show();
}

void TextInput::SetCharacterLimit(int limit)
{
    _characterLimit = std::max(0, limit);
    size_t caret = 0;
    // Retypes the present text into an empty string, which applies the new limit and the content
    // type together: with a limit of 3, "hello" becomes "hel".
    Set(Insert({}, caret, _text), true);
}

void TextInput::Set(std::string text, bool notify)
{
    if (text == _text)
        return;
    _text = std::move(text);
    // The old offset may lie beyond the new text or inside one of its characters, so the caret
    // goes to the end before Show cuts the text there. Callers that want it elsewhere set it after
    // Set.
    _caret = _text.size();
    Show();
    if (notify)
        _valueChanged.Raise(_text);
}

int TextInput::CharacterCount() const
{
    return static_cast<int>(CountCharacters(_text));
}

std::string TextInput::Insert(const std::string& current, size_t& caret, std::string_view typed) const
{
    std::string out = current;
    caret = std::min(caret, out.size());
    for (std::string_view character : Characters(typed)) {
        // Counted again for each character, so a long paste is cut at the limit and keeps its
        // beginning.
        if (_characterLimit > 0 && CountCharacters(out) >= static_cast<size_t>(_characterLimit))
            break;
        if (character == "\n" || character == "\r")
            continue;
        if (_contentType != TextContentType::Standard) {
            // A character of several bytes becomes '\0', which none of the number types accepts.
            const char c = character.size() == 1 ? character[0] : '\0';
            // No digit may go before a leading minus. Refused characters are skipped and the rest
            // still go in: "-1.5" typed into an empty Integer field gives "-15".
            const bool digit = c >= '0' && c <= '9' && !(caret == 0 && out.starts_with('-'));
            const bool sign
                = _contentType != TextContentType::Digits && c == '-' && caret == 0 && !out.starts_with('-');
            const bool point
                = _contentType == TextContentType::Decimal && c == '.' && out.find('.') == std::string::npos;
            if (!digit && !sign && !point)
                continue;
        }
        out.insert(caret, character);
        caret += character.size();
    }
    return out;
}

void TextInput::Show()
{
    // The composition and the "|" exist only in the label; Text() has neither.
    if (Label* text = _textLabel.TryGet())
        text->SetText(_text.substr(0, _caret) + _composition + (_focused ? "|" : "") + _text.substr(_caret));
    if (Label* hint = _hintLabel.TryGet())
        hint->GetNode().SetActive(_text.empty() && _composition.empty() && !_hint.empty());
    if (Label* hint = _hintLabel.TryGet())
        hint->SetText(_hint);
}

void TextInput::Focus()
{
    EventSystem::SetSelected(this);
}

void TextInput::EndEditing()
{
    // When another object already holds the selection, it is left alone and only this field's edit
    // is closed.
    if (EventSystem::Selected().TryGet() == this)
        EventSystem::SetSelected(nullptr);
    else if (_focused)
        OnDeselect();
}

void TextInput::OnPointerClick(const PointerEvent&)
{
    if (IsInteractable() && !_focused)
        Focus();
}

void TextInput::OnSelect()
{
    if (!IsInteractable()) {
        // Gives the selection back before _focused is set, so OnDeselect has no edit to end and
        // raises nothing.
        EventSystem::SetSelected(nullptr);
        return;
    }
    _focused = true;
    _composition.clear();
    _caret = _text.size();
    // System text entry is used only when SDL's video is running; the field's own state changes
    // either way.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const Rect rect = GetNode().GetComponent<RectTransform>()->ScreenRect();
        const ScreenLayout screen = Canvas::Screen();
        // The rectangle measures upwards from the bottom and the entry area downwards from the
        // top: in a window 720 high, a top at 500 becomes 220.
        TextEntry::Begin(
            { static_cast<int>(rect.x), static_cast<int>(static_cast<float>(screen.windowHeight) - rect.Top()),
                static_cast<int>(rect.width), static_cast<int>(rect.height) });
    }
    Show();
}

void TextInput::OnDeselect()
{
    // Makes a repeated call harmless, so one edit raises EndEdit once.
    if (!_focused)
        return;
    _focused = false;
    if (!_composition.empty()) {
        // Text still being composed is dropped, not added to the value.
        _composition.clear();
    }
    if (SDL_WasInit(SDL_INIT_VIDEO))
        TextEntry::End();
    Show();
    // Takes the reason that Submit or Cancel left and resets it to LostFocus for the next edit. It
    // is stored before the listeners run, so they can read LastEnd.
    _lastEnd = std::exchange(_ending, EditEnd::LostFocus);
    _onEndEdit.Invoke();
    _endEdit.Raise(_text);
}

void TextInput::OnTextEvent(const TextEvent& event)
{
    if (!_focused)
        return;
    switch (event.kind) {
    case TextEventKind::Text: {
        _composition.clear();
        size_t caret = _caret;
        std::string text = Insert(_text, caret, event.text);
        Set(std::move(text), true);
        // Set moves the caret to the end when the text changes, so the place Insert worked out is
        // restored and drawn again.
        _caret = caret;
        Show();
        break;
    }
    case TextEventKind::Composition:
        // Held apart from _text, so ValueChanged is not raised until the text is committed.
        _composition = event.text;
        Show();
        break;
    case TextEventKind::Backspace:
        // During a composition the editing keys leave the committed text and the caret alone.
        if (!_composition.empty() || _caret == 0)
            break;
        {
            const size_t from = PreviousCharacter(_text, _caret);
            Set(_text.substr(0, from) + _text.substr(_caret), true);
            _caret = from;
            Show();
        }
        break;
    case TextEventKind::Delete:
        if (!_composition.empty() || _caret >= _text.size())
            break;
        {
            const size_t caret = _caret;
            Set(_text.substr(0, caret) + _text.substr(NextCharacter(_text, caret)), true);
            _caret = caret;
            Show();
        }
        break;
    case TextEventKind::Left:
    case TextEventKind::Right:
    case TextEventKind::Home:
    case TextEventKind::End:
        if (!_composition.empty())
            break;
        _caret = event.kind == TextEventKind::Left ? PreviousCharacter(_text, _caret)
            : event.kind == TextEventKind::Right   ? NextCharacter(_text, _caret)
            : event.kind == TextEventKind::Home    ? 0
                                                   : _text.size();
        Show();
        break;
    case TextEventKind::Submit:
    case TextEventKind::Cancel:
        // The reason must be recorded before EndEditing, which leads to OnDeselect. Both keep the
        // text as it stands.
        _ending = event.kind == TextEventKind::Submit ? EditEnd::Done : EditEnd::Cancelled;
        EndEditing();
        break;
    default:
        break;
    }
}

} // namespace Engine::UI
