/*
 * Shows a text-entry sheet and reports its outcome through a keyboard handle that the caller
 * polls. DesktopOnScreenKeyboardSdk::Open creates both and links them: the handle refers to the
 * sheet, the sheet holds the handle weakly. An ending, whether it starts in the sheet, in Hide or
 * in a second Open, goes through DesktopKeyboard::Close, which stores status and text together.
 * Until then the handle's status is Visible and its text is empty.
 */
#include "platform/keyboard/DesktopOnScreenKeyboard.h"

#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextInput.h"
#include "platform/DesktopSheet.h"

#include <fmt/format.h>

namespace Morvane::Platform {

REGISTER_COMPONENT(UI_DesktopKeyboardSheet);

namespace {

constexpr std::string_view SheetTemplate = "platform/KeyboardSheet";
constexpr std::string_view CanvasName = "DesktopKeyboardCanvas";

} // namespace

void UI_DesktopKeyboardSheet::Open(
    const Template::OnScreenKeyboardOptions& options, std::weak_ptr<DesktopKeyboard> keyboard)
{
    _keyboard = std::move(keyboard);
    if (_input) {
        _input->SetCharacterLimit(options.CharacterLimit);
        _input->SetHint(options.Placeholder);
        _input->SetTextWithoutNotify(options.Text);
        _input->EndEdit().Subscribe(this, &UI_DesktopKeyboardSheet::HandleEndEdit);
        _input->ValueChanged().Subscribe(this, &UI_DesktopKeyboardSheet::ShowCount);
        _input->Focus();
    }
    // The starting text was set without notifying, so ValueChanged has not drawn the count; this
    // call does.
    ShowCount();
    if (_doneButton)
        _doneButton->Clicked().Subscribe(this, &UI_DesktopKeyboardSheet::HandleDoneClicked);
    if (_dimmer)
        _dimmer->Tapped().Subscribe(this, &UI_DesktopKeyboardSheet::HandleDimmerTapped);
}

std::string UI_DesktopKeyboardSheet::Text() const
{
    return _input ? _input->Text() : std::string();
}

void UI_DesktopKeyboardSheet::ShowCount(const std::string&)
{
    if (!_count)
        return;
    // A missing field counts as no limit, so the branch that reads _input below runs only when the
    // field exists.
    const int limit = _input ? _input->CharacterLimit() : 0;
    _count->GetNode().SetActive(limit > 0);
    if (limit > 0)
        _count->SetText(fmt::format("{}/{}", _input->CharacterCount(), limit));
}

void UI_DesktopKeyboardSheet::HandleEndEdit(const std::string&)
{
    switch (_input->LastEnd()) {
    case Engine::UI::EditEnd::Done:
        Finish(Template::EOnScreenKeyboardStatus::Done);
        break;
    case Engine::UI::EditEnd::Cancelled:
        Finish(Template::EOnScreenKeyboardStatus::Canceled);
        break;
    case Engine::UI::EditEnd::LostFocus:
        // The done key or the dimmer took the touch; they say how it ends.
        break;
    }
}

void UI_DesktopKeyboardSheet::HandleDoneClicked()
{
    Finish(Template::EOnScreenKeyboardStatus::Done);
}

void UI_DesktopKeyboardSheet::HandleDimmerTapped()
{
    Finish(Template::EOnScreenKeyboardStatus::LostFocus);
}

void UI_DesktopKeyboardSheet::Finish(Template::EOnScreenKeyboardStatus status)
{
    // The order matters: the text is read while the field still exists, and the handle is let go
    // before the node is destroyed, so OnDestroy finds no keyboard and reports nothing a second
    // time.
    if (const auto keyboard = _keyboard.lock())
        keyboard->Close(status, Text());
    _keyboard.reset();
    GetNode().Destroy();
}

void UI_DesktopKeyboardSheet::OnDestroy()
{
    // Torn down with its canvas, the keyboard counts as left.
    if (const auto keyboard = _keyboard.lock())
        keyboard->Close(Template::EOnScreenKeyboardStatus::LostFocus, Text());
    _keyboard.reset();
}

void DesktopKeyboard::Close(Template::EOnScreenKeyboardStatus status, std::string text)
{
    // The first ending wins. Hide, for example, closes as Canceled and then destroys the sheet,
    // whose OnDestroy still holds the keyboard and calls in with LostFocus; that second call stops
    // here and the status stays Canceled.
    if (_status != Template::EOnScreenKeyboardStatus::Visible)
        return;
    _status = status;
    _text = std::move(text);
    _sheet = {};
}

void DesktopKeyboard::Hide()
{
    if (_status != Template::EOnScreenKeyboardStatus::Visible)
        return;
    // Copied first because Close clears _sheet, and the node still has to be destroyed afterwards.
    const Engine::Ref<UI_DesktopKeyboardSheet> sheet = _sheet;
    Close(Template::EOnScreenKeyboardStatus::Canceled, sheet ? sheet->Text() : std::string());
    if (sheet)
        sheet->GetNode().Destroy();
}

std::shared_ptr<Template::IOnScreenKeyboard> DesktopOnScreenKeyboardSdk::Open(
    const Template::OnScreenKeyboardOptions& options)
{
    // The pointer is weak, so the caller's shared_ptr decides how long a keyboard lives. One that
    // has already ended has no sheet left to remove and is skipped.
    if (const auto open = _open.lock())
        if (open->Status() == Template::EOnScreenKeyboardStatus::Visible) {
            const Engine::Ref<UI_DesktopKeyboardSheet> sheet = open->_sheet;
            open->Close(Template::EOnScreenKeyboardStatus::LostFocus, sheet ? sheet->Text() : std::string());
            if (sheet)
                sheet->GetNode().Destroy();
        }
    const Engine::Ref<UI_DesktopKeyboardSheet> sheet
        = OpenDesktopSheet<UI_DesktopKeyboardSheet>(CanvasName, SheetSortOrder, SheetTemplate, "Keyboard");
    // Callers must expect null when the sheet could not be opened; _open is left as it was.
    if (!sheet)
        return nullptr;
    auto keyboard = std::make_shared<DesktopKeyboard>();
    keyboard->_sheet = sheet;
    _open = keyboard;
    sheet->Open(options, keyboard);
    return keyboard;
}

} // namespace Morvane::Platform
