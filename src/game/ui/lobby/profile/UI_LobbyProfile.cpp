/*
 * Feeds the player's level, experience and nickname to the profile view and the info slot.
 * Enabling subscribes to the user info model and the account's nickname event, then `Setup` draws
 * everything once from the current values. After that each handler refreshes just the widgets its
 * own event concerns. The view and the slot are both optional, though `Setup` does nothing at all
 * without the view.
 */
#include "game/ui/lobby/profile/UI_LobbyProfile.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/backend/account/ServerMy.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/profile/ShownNickname.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/lobby/SpecData_OutGamePlayerLevel.h"
#include "game/ui/lobby/profile/UI_LobbyProfileView.h"
#include "game/ui/lobby/profile/UI_ProfileInfoSlot.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyProfile);

void UI_LobbyProfile::OnCreate()
{
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    if (const Engine::Ref<ISpecDataService> specs = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _specPlayer = specs->Manager()->GetSpecData<SpecData_OutGamePlayerLevel>();
}

void UI_LobbyProfile::OnEnable()
{
    if (!_userDataManager)
        return;
    _userDataManager->UserInfoModel()->OnLevelChanged.Subscribe(this, &UI_LobbyProfile::HandleLevelChanged);
    _userDataManager->UserInfoModel()->OnExpChanged.Subscribe(this, &UI_LobbyProfile::HandleExpChanged);
    ServerMy::Info().OnChangedNickName.Subscribe(this, &UI_LobbyProfile::HandleNicknameChanged);
    // Changes made while the component was disabled raised no handler here, so the block is
    // redrawn in full on each enable.
    Setup();
}

void UI_LobbyProfile::OnDisable()
{
    // `_userDataManager` is assigned only in `OnCreate`, so this guard agrees with the one in
    // `OnEnable` and each subscription gets its matching removal.
    if (!_userDataManager)
        return;
    _userDataManager->UserInfoModel()->OnLevelChanged.Unsubscribe(this, &UI_LobbyProfile::HandleLevelChanged);
    _userDataManager->UserInfoModel()->OnExpChanged.Unsubscribe(this, &UI_LobbyProfile::HandleExpChanged);
    ServerMy::Info().OnChangedNickName.Unsubscribe(this, &UI_LobbyProfile::HandleNicknameChanged);
}

void UI_LobbyProfile::Setup()
{
    if (!_view || !_userDataManager)
        return;
    const auto info = _userDataManager->UserInfoModel();
    if (_profileInfoSlot)
        _profileInfoSlot->Setup(info->Level());
    _view->UpdateLevelText(info->Level());
    _view->SetupNamePanels();
    _view->UpdateExpSlider(GetExpPercent(info->Level(), info->Exp()));
    _view->UpdateNicknameText(ShownNickname::Mine());
}

// With 50 experience and a requirement of 200 the result is 0.25. Nothing is clamped here:
// experience above the requirement gives a value over 1. The check for a requirement of zero or
// less also keeps the division valid.
float UI_LobbyProfile::GetExpPercent(int level, int exp) const
{
    const auto row = _specPlayer ? _specPlayer->GetLevelData(level) : SpecRow<OutGamePlayerLevelData> {};
    if (!row || row->Required_XP_Player <= 0)
        return 1.0f;
    return static_cast<float>(exp) / static_cast<float>(row->Required_XP_Player);
}

// Touches the level displays only; the experience bar is redrawn by `HandleExpChanged` and
// `Setup`.
void UI_LobbyProfile::HandleLevelChanged(const int& level)
{
    if (_profileInfoSlot)
        _profileInfoSlot->SetLevel(level);
    if (_view)
        _view->UpdateLevelText(level);
}

void UI_LobbyProfile::HandleExpChanged(const int& exp)
{
    // The event carries the experience alone, so the level that sets the requirement is read from
    // the model at this moment.
    if (_view && _userDataManager)
        _view->UpdateExpSlider(GetExpPercent(_userDataManager->UserInfoModel()->Level(), exp));
}

void UI_LobbyProfile::HandleNicknameChanged()
{
    if (_view)
        _view->UpdateNicknameText(ShownNickname::Mine());
}

} // namespace Morvane::Template
