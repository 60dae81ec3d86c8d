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

size_t CharacterCount(std::string_view text)
{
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
    for (size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            characters.push_back(text.substr(start, i - start));
            start = i;
        }
    return characters;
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
    _dip = 0;
    _hintLabel = MakeLabel(GetNode(), "Hint", _textSize, Color::FromHex(0x9a8aa8));
    _textLabel = MakeLabel(GetNode(), "Text", _textSize, TextStyle::Plum());
    Show();
}

void TextInput::OnDisable()
{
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
    Set(Filter({}, _text), true);
}

void TextInput::Set(std::string text, bool notify)
{
    if (text == _text)
        return;
    _text = std::move(text);
    Show();
    if (notify)
        _valueChanged.Raise(_text);
}

std::string TextInput::Filter(const std::string& current, std::string_view typed) const
{
    std::string out = current;
    for (std::string_view character : Characters(typed)) {
        if (_characterLimit > 0 && CharacterCount(out) >= static_cast<size_t>(_characterLimit))
            break;
        if (character == "\n" || character == "\r")
            continue;
        if (_contentType != TextContentType::Standard) {
            const char c = character.size() == 1 ? character[0] : '\0';
            const bool digit = c >= '0' && c <= '9';
            const bool sign = c == '-' && out.empty();
            const bool point
                = _contentType == TextContentType::Decimal && c == '.' && out.find('.') == std::string::npos;
            if (!digit && !sign && !point)
                continue;
        }
        out.append(character);
    }
    return out;
}

void TextInput::Show()
{
    if (Label* text = _textLabel.TryGet())
        text->SetText(_text + _composition + (_focused ? "|" : ""));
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
        EventSystem::SetSelected(nullptr);
        return;
    }
    _focused = true;
    _composition.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const Rect rect = GetNode().GetComponent<RectTransform>()->ScreenRect();
        const ScreenLayout screen = Canvas::Screen();
        TextEntry::Begin(
            { static_cast<int>(rect.x), static_cast<int>(static_cast<float>(screen.windowHeight) - rect.Top()),
                static_cast<int>(rect.width), static_cast<int>(rect.height) });
    }
    Show();
}

void TextInput::OnDeselect()
{
    if (!_focused)
        return;
    _focused = false;
    if (!_composition.empty()) {
        _composition.clear();
    }
    if (SDL_WasInit(SDL_INIT_VIDEO))
        TextEntry::End();
    Show();
    _lastEnd = std::exchange(_ending, EditEnd::LostFocus);
    _onEndEdit.Invoke();
    _endEdit.Raise(_text);
}

void TextInput::OnTextEvent(const TextEvent& event)
{
    if (!_focused)
        return;
    switch (event.kind) {
    case TextEventKind::Text:
        _composition.clear();
        Set(Filter(_text, event.text), true);
        Show();
        break;
    case TextEventKind::Composition:
        _composition = event.text;
        Show();
        break;
    case TextEventKind::Backspace:
        if (!_composition.empty())
            break;
        if (!_text.empty()) {
            const auto characters = Characters(_text);
            Set(_text.substr(0, _text.size() - characters.back().size()), true);
        }
        break;
    case TextEventKind::Submit:
    case TextEventKind::Cancel:
        _ending = event.kind == TextEventKind::Submit ? EditEnd::Done : EditEnd::Cancelled;
        EndEditing();
        break;
    default:
        break;
    }
}

} // namespace Engine::UI
