/*
 * Each frame, a back press closes the last popup in ActivePopupRegistry, provided one of its close
 * buttons is active and interactable and no text field was being edited in this frame or the one
 * before.
 */
#include "game/ui/toolkit/popup/PopupBackKey.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextInput.h"
#include "game/ui/toolkit/popup/ActivePopupRegistry.h"
#include "game/ui/toolkit/popup/PopupBase.h"

namespace Morvane::Template {

REGISTER_COMPONENT(PopupBackKey);

Engine::Ref<PopupBase> PopupBackKey::TopClosablePopup()
{
    const auto& shown = ActivePopupRegistry::Active();
    // An entry outlives its popup until a cleanup, so the handle is tested before use.
    if (shown.empty() || !shown.back())
        return {};
    const Engine::Ref<PopupBase>& top = shown.back();
    for (const Engine::Ref<Engine::UI::Button>& button : top->CloseButtons())
        if (button && button->GetNode().IsActiveInHierarchy() && button->IsInteractable())
            return top;
    return {};
}

bool PopupBackKey::IsEditingText()
{
    const auto* field = dynamic_cast<const Engine::UI::TextInput*>(Engine::UI::EventSystem::Selected().TryGet());
    return field && field->IsFocused();
}

void PopupBackKey::OnUpdate()
{
    const bool editing = IsEditingText();
    // Focus may already be gone when the key is seen here: editing is then false, but
    // _wasEditingText still holds the press back.
    if (Engine::Input::BackPressedThisFrame() && !editing && !_wasEditingText)
        if (const Engine::Ref<PopupBase> top = TopClosablePopup())
            top->Close();
    _wasEditingText = editing;
}

} // namespace Morvane::Template
