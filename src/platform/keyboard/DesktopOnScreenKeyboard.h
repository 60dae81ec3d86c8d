#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/services/keyboard/IOnScreenKeyboard.h"

#include <memory>
#include <string>

namespace Engine::UI {
class Button;
class InputBlocker;
class Label;
class TextInput;
} // namespace Engine::UI

namespace Morvane::Platform {

class DesktopKeyboard;

/// The sheet that stands in for a phone's keyboard: a text field over the bottom of the screen with its done key.
/// Enter or the done key finish it, Escape cancels it, a touch above it leaves it; the field keeps its focus while
/// the sheet is open.
class UI_DesktopKeyboardSheet final : public Engine::Component {
public:
    FIELDS(UI_DesktopKeyboardSheet, _input, _doneButton, _dimmer, _count)

    void Open(const Template::OnScreenKeyboardOptions& options, std::weak_ptr<DesktopKeyboard> keyboard);
    std::string Text() const;

protected:
    void OnDestroy() override;

private:
    void HandleEndEdit(const std::string& text);
    /// Shows how many of the allowed characters the text takes ("12/40"); hidden when there is no limit.
    void ShowCount(const std::string& text = {});
    void HandleDoneClicked();
    void HandleDimmerTapped();
    void Finish(Template::EOnScreenKeyboardStatus status);

    Engine::Ref<Engine::UI::TextInput> _input;
    Engine::Ref<Engine::UI::Button> _doneButton;
    Engine::Ref<Engine::UI::InputBlocker> _dimmer;
    Engine::Ref<Engine::UI::Label> _count;
    std::weak_ptr<DesktopKeyboard> _keyboard;
};

/// One open desktop keyboard: its sheet and how it ended.
class DesktopKeyboard final : public Template::IOnScreenKeyboard {
public:
    Template::EOnScreenKeyboardStatus Status() const override { return _status; }
    std::string Text() const override { return _text; }
    void Hide() override;

private:
    friend class UI_DesktopKeyboardSheet;
    friend class DesktopOnScreenKeyboardSdk;
    void Close(Template::EOnScreenKeyboardStatus status, std::string text);

    Template::EOnScreenKeyboardStatus _status = Template::EOnScreenKeyboardStatus::Visible;
    std::string _text;
    Engine::Ref<UI_DesktopKeyboardSheet> _sheet;
};

/// The desktop's keyboard: the sheet above, over every screen. One open at a time; opening another closes the first
/// as lost.
class DesktopOnScreenKeyboardSdk final : public Template::IOnScreenKeyboardSdk {
public:
    static constexpr int SheetSortOrder = 24000;

    bool IsSupported() const override { return true; }
    std::shared_ptr<Template::IOnScreenKeyboard> Open(const Template::OnScreenKeyboardOptions& options) override;

private:
    std::weak_ptr<DesktopKeyboard> _open;
};

} // namespace Morvane::Platform
