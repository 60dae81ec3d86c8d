/*
 * Connects a slot's view to the reward service. Setup asks the service for everything that belongs
 * to an index, passes the pictures to the view and keeps the text keys here. Taps come back
 * through the view's OnSlotClick and end in the override or in a popup request.
 */
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/IRewardService.h"
#include "game/ui/lobby/iteminfo/UI_ItemInfoPopupController.h"
#include "game/ui/toolkit/widget/UI_ItemSlotView.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ItemSlotController);

void UI_ItemSlotController::OnCreate()
{
    Initialize();
}

void UI_ItemSlotController::Initialize()
{
    // OnCreate and the display setters all come through here, and only the first call does the
    // lookups, so a setter may run before OnCreate.
    if (_initialized)
        return;
    _initialized = true;
    _view = GetNode().GetComponent<UI_ItemSlotView>();
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
    _rewardService = GlobalServiceLocator::Instance().Get<IRewardService>();
}

void UI_ItemSlotController::OnEnable()
{
    if (_view)
        _view->OnSlotClick.Subscribe(this, &UI_ItemSlotController::HandleSlotClick);
}

void UI_ItemSlotController::OnDisable()
{
    if (_view)
        _view->OnSlotClick.Unsubscribe(this, &UI_ItemSlotController::HandleSlotClick);
}

void UI_ItemSlotController::Setup(int index)
{
    Initialize();
    // The override lasts until the next Setup, so a caller has to set it after Setup, not before.
    _clickOverride = {};
    // Stored before the service check, so GetIndex and the popup follow the new index even when no
    // service is found.
    _currentIndex = index;
    // The service may not have been registered when Initialize ran, so it is looked up again.
    if (!_rewardService)
        _rewardService = GlobalServiceLocator::Instance().Get<IRewardService>();
    if (!_rewardService)
        return;
    if (_view) {
        _view->SetFrame(_rewardService->GetRewardFrameKey(index));
        _view->SetIcon(_rewardService->GetRewardIconKey(index));
        // Removes a tint left by the item shown before; a caller that wants a tint must set it
        // after Setup.
        _view->ResetIconColor();
    }
    _nameKey = _rewardService->GetRewardNameKey(index);
    _descKey = _rewardService->GetRewardDescKey(index);
    if (_view)
        _view->ApplyRewardType(_rewardService->GetRewardProfileType(index), index);
}

void UI_ItemSlotController::SetAmount(int64_t amount)
{
    Initialize();
    // Kept here as well, so GetAmount answers even without a view, and with the raw value even
    // where the view shows nothing.
    _currentAmount = amount;
    if (_view)
        _view->SetAmount(amount);
}

void UI_ItemSlotController::SetFrame(const std::string& spriteKey)
{
    Initialize();
    if (_view)
        _view->SetFrame(spriteKey);
}

void UI_ItemSlotController::SetIcon(const std::string& spriteKey)
{
    Initialize();
    if (_view)
        _view->SetIcon(spriteKey);
}

void UI_ItemSlotController::SetIconColor(const Engine::Color& color)
{
    Initialize();
    if (_view)
        _view->SetIconColor(color);
}

void UI_ItemSlotController::HandleSlotClick()
{
    // An override takes the tap whatever _isShowDesc and the index say.
    if (_clickOverride) {
        _clickOverride();
        return;
    }
    // Index 0 means no item, so a tap on an unset slot opens nothing.
    if (_isShowDesc && _currentIndex != 0)
        ShowItemInfo();
}

void UI_ItemSlotController::ShowItemInfo()
{
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupOpen(
            EPopupType::Popup_OutGameItemInfo, UI_ItemInfoPopupController::ShowingItem(this, _currentIndex));
}

} // namespace Morvane::Template
