/*
 * Turns taps on a row of buttons into one chosen index and moves a handle to match. `OnCreate`
 * gives each button present a listener that carries its index, and a click runs through it to
 * `SelectMenu`, which slides the handle, while `Setup` places it at once. Both store the index and
 * raise `OnClickMenu` before they touch the handle, so a missing handle or button costs only the
 * movement.
 */
#include "game/ui/toolkit/widget/UI_ToggleMenuSelector.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ToggleMenuSelector);

void UI_ToggleMenuSelector::MenuListener::Click()
{
    if (_owner)
        _owner->SelectMenu(_index);
}

void UI_ToggleMenuSelector::OnCreate()
{
    for (size_t i = 0; i < _menuButtonList.size(); ++i) {
        const Engine::Ref<Engine::UI::Button>& button = _menuButtonList[i];
        if (!button) {
            _menuButtonActionList.emplace_back(); // keeps the places in step with the buttons
            continue;
        }
        Engine::Owned<MenuListener> listener = Engine::New<MenuListener>(*this, static_cast<int>(i));
        button->Clicked().Subscribe(listener.Get(), &MenuListener::Click);
        _menuButtonActionList.push_back(std::move(listener));
    }
}

void UI_ToggleMenuSelector::OnEnable()
{
    // Runs at every enable, so with the flag set a selector shown again goes back to tab 0 and
    // raises the event again.
    if (_isEnableInitialize)
        Setup(0);
}

void UI_ToggleMenuSelector::OnDestroy()
{
    // Unsubscribing needs the listener that was subscribed, so it comes before the list is
    // cleared.
    for (size_t i = 0; i < _menuButtonList.size() && i < _menuButtonActionList.size(); ++i)
        if (_menuButtonList[i] && _menuButtonActionList[i])
            _menuButtonList[i]->Clicked().Unsubscribe(_menuButtonActionList[i].Get(), &MenuListener::Click);
    _menuButtonActionList.clear();
    KillHandleTween();
}

void UI_ToggleMenuSelector::KillHandleTween()
{
    if (_handleTween && _handleTween->IsActive())
        _handleTween->Kill();
    _handleTween.Reset();
}

void UI_ToggleMenuSelector::Setup(int index)
{
    _recentMenuIndex = index;
    OnClickMenu.Raise(index);
    KillHandleTween();
    if (_handleImage && index >= 0 && static_cast<size_t>(index) < _menuButtonList.size() && _menuButtonList[index])
        _handleImage->SetPosition(_menuButtonList[index]->GetNode().Position());
}

void UI_ToggleMenuSelector::SelectMenu(int index)
{
    // The index starts at -1, so a first tap on tab 0 still gets through.
    if (index == _recentMenuIndex)
        return;
    _recentMenuIndex = index;
    OnClickMenu.Raise(index);
    KillHandleTween();
    if (!_handleImage || index < 0 || static_cast<size_t>(index) >= _menuButtonList.size() || !_menuButtonList[index])
        return;
    // Only x is taken from the button; the handle keeps its own y and z.
    glm::vec3 target = _handleImage->Position();
    target.x = _menuButtonList[index]->GetNode().Position().x;
    _handleTween = Engine::Tweens::Move(*_handleImage, target, HandleDuration);
    _handleTween->SetEase(Engine::Ease::OutQuad).SetUnscaled(true);
}

} // namespace Morvane::Template
