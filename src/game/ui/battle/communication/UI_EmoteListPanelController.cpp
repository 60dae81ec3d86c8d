/*
 * Shows the emoticon table as clickable slots and sends the picked one through the scene's emote
 * service. The slots are made on the first opening and then kept, so closing only hides the panel.
 * A click travels from slot to service, and only an accepted emoticon closes the panel and raises
 * the sent event.
 */
#include "game/ui/battle/communication/UI_EmoteListPanelController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/communication/InGameEmoteService.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/profile/SpecData_Emoticon.h"
#include "game/ui/battle/communication/UI_EmoteSlotView.h"

namespace Morvane::Template {
REGISTER_COMPONENT(UI_EmoteListPanelController);

void UI_EmoteListPanelController::OnCreate()
{
    if (_panelRoot)
        _panelRoot->SetActive(false);
}

Engine::Ref<InGameEmoteService> UI_EmoteListPanelController::EmoteService()
{
    if (!_emoteService)
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _emoteService = locator->Get<InGameEmoteService>();
    return _emoteService;
}

bool UI_EmoteListPanelController::IsOpen() const
{
    return _panelRoot && _panelRoot->IsActiveSelf();
}

void UI_EmoteListPanelController::Toggle()
{
    if (IsOpen()) {
        Close();
        return;
    }
    if (!_built)
        Build();
    if (_panelRoot)
        _panelRoot->SetActive(true);
}

void UI_EmoteListPanelController::Close()
{
    if (_panelRoot)
        _panelRoot->SetActive(false);
}

void UI_EmoteListPanelController::Build()
{
    // Set before the lookups, so the build runs once: if the table or the template is missing,
    // later openings do not try again.
    _built = true;
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    const auto emoticons = tables ? tables->GetSpecData<SpecData_Emoticon>() : nullptr;
    if (!emoticons || !_slotTemplate)
        return;
    // Without a dedicated parent, the slots go under this component's own node.
    Engine::Node* parent = _slotParent ? _slotParent.Get() : &GetNode();
    for (const EmoticonData& row : emoticons->datas) {
        const Engine::Ref<UI_EmoteSlotView> slot = _slotTemplate.Instantiate(parent);
        if (!slot)
            continue;
        // Activated explicitly, so a template kept inactive still yields visible slots.
        slot->GetNode().SetActive(true);
        slot->SetData(row.Id, row.Sprite);
        slot->OnClicked.Subscribe(this, &UI_EmoteListPanelController::HandleSlotClicked);
        _slots.push_back(slot);
    }
}

void UI_EmoteListPanelController::HandleSlotClicked(const int32_t& emoticonId)
{
    const Engine::Ref<InGameEmoteService> emotes = EmoteService();
    if (!emotes || !emotes->SendEmote(emoticonId))
        return;
    // Closed before the event is raised, so listeners already find the list shut.
    Close();
    OnEmoteSent.Raise();
}

void UI_EmoteListPanelController::OnDestroy()
{
    // The slots hold a callback into this object, so they are detached before it goes away.
    for (const Engine::Ref<UI_EmoteSlotView>& slot : _slots)
        if (slot)
            slot->OnClicked.Unsubscribe(this, &UI_EmoteListPanelController::HandleSlotClicked);
    _slots.clear();
}

} // namespace Morvane::Template
