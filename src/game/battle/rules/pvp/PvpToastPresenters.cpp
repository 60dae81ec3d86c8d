/*
 * Turns duel events from the simulation into toast requests, one component for attacks between
 * lanes and one for applied hero bans. Each looks up the toast channel on creation and listens for
 * its event only while enabled. A handler first filters the event, then gathers what the toast
 * shows, and only then asks the channel to open it. The channel gets a callback that fills the
 * toast, and that callback works on its own copy of the data. Creation must come before the first
 * attack event, because the handler uses the services built there.
 */
#include "game/battle/rules/pvp/PvpToastPresenters.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/PvpBanViewUtility.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/pvp/SpecData_PvPInGameBattle.h"
#include "game/tables/pvp/SpecData_PvPLaneProfile.h"
#include "game/ui/toolkit/EToastType.h"
#include "game/ui/toolkit/toast/UI_BanListToastController.h"
#include "game/ui/toolkit/toast/UI_PvPAttackToastController.h"
#include "simulation/events/SimulationEvents.h"

namespace Morvane::Template {
REGISTER_COMPONENT(PvpAttackToastPresenter);
REGISTER_COMPONENT(PvpBanToastPresenter);

void PvpAttackToastPresenter::OnCreate()
{
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
    std::shared_ptr<SpecData_PvPInGameBattle> actions;
    if (const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>()) {
        actions = tables->GetSpecData<SpecData_PvPInGameBattle>();
        _laneProfiles = tables->GetSpecData<SpecData_PvPLaneProfile>();
    }
    // Built even when the tables are missing, then with a null table: the handler dereferences
    // both optionals unchecked, so neither emplace may become conditional.
    _battlePointService.emplace(std::move(actions));
    _nicknameResolver.emplace(PvpLaneNicknameResolver::ShippedBotProfiles());
}

void PvpAttackToastPresenter::OnEnable()
{
    // The lambda holds a Ref and tests it on each event, so a call that finds the component gone
    // does nothing. The stored subscription lasts until OnDisable clears the list.
    const Engine::Ref<PvpAttackToastPresenter> self(this);
    _subscriptions.push_back(QuantumViewFrame::Events().Subscribe<EventPvpBattleActionAppliedEvent>(
        [self](const EventPvpBattleActionAppliedEvent& e) {
            if (self)
                self->HandleActionApplied(e);
        }));
}

void PvpAttackToastPresenter::HandleActionApplied(const EventPvpBattleActionAppliedEvent& e)
{
    // Lane stuns and actions a lane applies to itself get no toast; caster 2 with target 2 stops
    // here, before any lookup.
    if (e.ActionIdx == PvpBattlePointService::ActionLaneStun || e.CasterLane == e.TargetLane)
        return;
    const auto row = _battlePointService->GetData(e.ActionIdx);
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!row || !frame || !_toastEventChannel)
        return;
    PvpAttackToastInfo info;
    info.AttackerNickname = _nicknameResolver->ResolveOrFallback(frame, e.CasterLane);
    info.DefenderNickname = _nicknameResolver->ResolveOrFallback(frame, e.TargetLane);
    // Portraits are optional: without the profile table, or without a key for the lane, the key
    // stays empty and the toast still opens.
    if (_laneProfiles) {
        info.AttackerProfile = _laneProfiles->GetProfileSpriteKey(e.CasterLane).value_or(std::string());
        info.DefenderProfile = _laneProfiles->GetProfileSpriteKey(e.TargetLane).value_or(std::string());
    }
    info.DebuffIcon = row->IconSpriteKey;
    info.DebuffNameLocalKey = row->NameLocalKey;
    // The info is captured by value because the local is gone if the toast arrives after this
    // method returns. The cast gives null for a missing toast or another type, which is then left
    // unfilled.
    _toastEventChannel->RequestToastOpen(EToastType::Toast_PvPAttack, std::string(),
        Callback<void(Engine::Ref<ToastBase>)>(this, std::function<void(Engine::Ref<ToastBase>)>([info](Engine::Ref<ToastBase> toast) {
            if (auto* attack = dynamic_cast<UI_PvPAttackToastController*>(toast.TryGet()))
                attack->SetInfo(info);
        })));
}

void PvpBanToastPresenter::OnCreate()
{
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
    _bannedHeroes.reserve(3);
}

void PvpBanToastPresenter::OnEnable()
{
    const Engine::Ref<PvpBanToastPresenter> self(this);
    _subscriptions.push_back(
        QuantumViewFrame::Events().Subscribe<EventPvpBanAppliedEvent>([self](const EventPvpBanAppliedEvent& e) {
            if (self)
                self->HandleBanApplied(e);
        }));
}

void PvpBanToastPresenter::HandleBanApplied(const EventPvpBanAppliedEvent& e)
{
    // The count only gates the toast; the heroes themselves come from CollectBannedHeroes, not
    // from the event.
    if (e.BannedCount < 1)
        return;
    PvpBanViewUtility::CollectBannedHeroes(_bannedHeroes);
    if (_bannedHeroes.empty() || !_toastEventChannel)
        return;
    // The callback needs its own copy, since the member list is handed out to be filled again at
    // the next ban event.
    const std::vector<int> banned = _bannedHeroes;
    _toastEventChannel->RequestToastOpen(EToastType::Toast_BanList, std::string(),
        Callback<void(Engine::Ref<ToastBase>)>(this, std::function<void(Engine::Ref<ToastBase>)>([banned](Engine::Ref<ToastBase> toast) {
            if (auto* list = dynamic_cast<UI_BanListToastController*>(toast.TryGet()))
                list->SetBanHeroes(banned);
        })));
}

} // namespace Morvane::Template
