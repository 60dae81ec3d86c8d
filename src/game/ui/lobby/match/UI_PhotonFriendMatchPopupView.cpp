/*
 * Passes the create and join clicks on as view events while enabled, hands out the typed invite
 * code, and shows the cost and difficulty it is given. It judges nothing itself: the controller
 * reads the code at the join click and decides what an empty code or too little energy means.
 */
#include "game/ui/lobby/match/UI_PhotonFriendMatchPopupView.h"

#include "engine/base/Utf16.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/TextInput.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/ui/toolkit/currency/UI_CurrencyText.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PhotonFriendMatchPopupView);

void UI_PhotonFriendMatchPopupView::OnEnable()
{
    if (_createRoomButton)
        _createRoomButton->OnClick.Subscribe(this, &UI_PhotonFriendMatchPopupView::HandleCreateClick);
    if (_joinRoomButton)
        _joinRoomButton->OnClick.Subscribe(this, &UI_PhotonFriendMatchPopupView::HandleJoinClick);
}

void UI_PhotonFriendMatchPopupView::OnDisable()
{
    if (_createRoomButton)
        _createRoomButton->OnClick.Unsubscribe(this, &UI_PhotonFriendMatchPopupView::HandleCreateClick);
    if (_joinRoomButton)
        _joinRoomButton->OnClick.Unsubscribe(this, &UI_PhotonFriendMatchPopupView::HandleJoinClick);
}

std::string UI_PhotonFriendMatchPopupView::GetInviteCode() const
{
    if (!_inviteCodeInput)
        return {};
    // " AB12 " comes back as "AB12". A field holding nothing but spaces comes back empty, so the
    // controller answers it with its empty-code toast.
    return std::string(Engine::TrimUnicode(_inviteCodeInput->Text()));
}

void UI_PhotonFriendMatchPopupView::ClearInviteCode()
{
    if (_inviteCodeInput)
        _inviteCodeInput->SetTextWithoutNotify({});
}

void UI_PhotonFriendMatchPopupView::ApplyCost(const Engine::Ref<UI_CurrencyText>& label, int64_t cost)
{
    if (!label)
        return;
    label->SetCurrencyType(ECurrencyType::Energy);
    label->SetFormattedValue(cost);
}

void UI_PhotonFriendMatchPopupView::ApplyCosts(int64_t cost)
{
    // Creating and joining cost the same, so both labels take the one amount.
    ApplyCost(_createRoomCostText, cost);
    ApplyCost(_joinRoomCostText, cost);
}

void UI_PhotonFriendMatchPopupView::SetDifficultyKey(const std::string& key)
{
    if (_difficultyText)
        _difficultyText->SetKey(key);
}

} // namespace Morvane::Template
