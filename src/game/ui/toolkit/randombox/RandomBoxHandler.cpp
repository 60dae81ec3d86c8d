/*
 * Connects a shop slot with the random box service and the popup channel. `Setup` stores the item
 * and sets the purchase button; a later click on the open button requests the popup, which is
 * handed on through `OnPopupOpened`. Changes in three player models all end in
 * `OnCandidateChanged`. The box check is made anew from the current item each time, so a slot
 * given another item needs no new subscriptions.
 */
#include "game/ui/toolkit/randombox/RandomBoxHandler.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/RLog.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/services/shop/IRandomBoxService.h"
#include "game/ui/toolkit/currency/PurchaseButton.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(RandomBoxHandler);

void RandomBoxHandler::OnCreate()
{
    Initialize();
}

void RandomBoxHandler::Initialize()
{
    if (_initialized)
        return;
    // Set before the lookups, so they are made once: a service or model that is absent now stays
    // empty for this component.
    _initialized = true;
    GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    _randomBoxService = locator.Get<IRandomBoxService>();
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
    if (const Engine::Ref<UserDataManager> data = locator.Get<UserDataManager>()) {
        _commanderSkinModel = data->UserCommanderSkinModel();
        _heroSkinModel = data->UserHeroSkinModel();
        _profileModel = data->UserProfileModel();
    }
    _purchaseButton = GetNode().GetComponent<PurchaseButton>();
}

void RandomBoxHandler::OnEnable()
{
    Initialize();
    if (_openButton)
        _openButton->Clicked().Subscribe(this, &RandomBoxHandler::HandleOpenClicked);
    if (_commanderSkinModel)
        _commanderSkinModel->OnSkinLevelChanged.Subscribe(this, &RandomBoxHandler::HandleModelChanged);
    if (_heroSkinModel)
        _heroSkinModel->OnSkinObtained.Subscribe(this, &RandomBoxHandler::HandleModelChanged);
    if (_profileModel)
        _profileModel->OnProfileCountChanged.Subscribe(this, &RandomBoxHandler::HandleModelChanged);
}

void RandomBoxHandler::OnDisable()
{
    if (_openButton)
        _openButton->Clicked().Unsubscribe(this, &RandomBoxHandler::HandleOpenClicked);
    if (_commanderSkinModel)
        _commanderSkinModel->OnSkinLevelChanged.Unsubscribe(this, &RandomBoxHandler::HandleModelChanged);
    if (_heroSkinModel)
        _heroSkinModel->OnSkinObtained.Unsubscribe(this, &RandomBoxHandler::HandleModelChanged);
    if (_profileModel)
        _profileModel->OnProfileCountChanged.Unsubscribe(this, &RandomBoxHandler::HandleModelChanged);
}

void RandomBoxHandler::Setup(int itemIdx)
{
    // `Setup` may come before the component's own callbacks, and the box check below needs the
    // service.
    Initialize();
    _itemIdx = itemIdx;
    const bool isBox = IsRandomBox();
    // Written for both cases, so that a slot changed from a box to an ordinary item gets its
    // purchase button back.
    if (_purchaseButton)
        _purchaseButton->SetEnabled(!isBox);
    // This case is only logged: the purchase button stays off, and `HandleOpenClicked` ignores
    // clicks while the type is `None`.
    if (isBox && _popupType == EPopupType::None)
        RLog::LogError(
            fmt::format("랜덤 상자 상품인데 _popupType이 지정되지 않았습니다 - itemIdx: {}", itemIdx), LogTag);
}

bool RandomBoxHandler::IsRandomBox()
{
    // Without the service no item counts as a box, which leaves the purchase button on.
    return _randomBoxService && _randomBoxService->IsRandomBox(_itemIdx);
}

bool RandomBoxHandler::HasCandidate()
{
    return _randomBoxService && _randomBoxService->GetCandidateCount(_itemIdx) > 0;
}

void RandomBoxHandler::HandleOpenClicked()
{
    if (!IsRandomBox() || !_popupEventChannel || _popupType == EPopupType::None)
        return;
    _popupEventChannel->RequestPopupOpen(_popupType, { this, &RandomBoxHandler::HandlePopupOpened });
}

void RandomBoxHandler::HandlePopupOpened(Engine::Ref<PopupBase> popup)
{
    // An empty handle is dropped here, so listeners may rely on receiving a popup.
    if (popup)
        OnPopupOpened.Raise(popup);
}

// The index is ignored: any skin or profile change is reported while the item is a box, whether or
// not it concerns the contents. Listeners should ask `HasCandidate` again.
void RandomBoxHandler::HandleModelChanged(const int&)
{
    if (IsRandomBox())
        OnCandidateChanged.Raise();
}

} // namespace Morvane::Template
