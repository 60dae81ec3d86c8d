/*
 * Runs the summon button from tap to trail. Creation picks a cost policy and hands it to the
 * summon service, so the button's affordability check and the service work from the same policy. A
 * tap passes through the local slot, the board capacity and the cost before the service is asked
 * for a spell. The price label is redrawn on enabling, after each attempt that reaches the
 * service, and when the summon upgrade or the policy's cost state changes.
 */
#include "game/ui/battle/UI_InGameSpellSummonController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/battle/rules/economy/FirstPlayFTUESetting.h"
#include "game/battle/rules/economy/IdleWalletSummonCostPolicy.h"
#include "game/battle/rules/economy/InGameCoinSummonCostPolicy.h"
#include "game/battle/rules/economy/SpellChanceProvider.h"
#include "game/battle/rules/economy/SpellSummonService.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/idle/IIdleWallet.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/idle/SpecData_IdleInGameInfo.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/ingame/SpecData_InGameSpellChance.h"
#include "game/tables/ingame/SpecData_TutorialSetting.h"
#include "game/tables/pvp/SpecData_PvPInGameSpellChance.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/ui/battle/UI_InGameCurrencyHeaderController.h"
#include "game/ui/battle/UI_InGameSpellSummonView.h"

#include <stdexcept>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameSpellSummonController);

UI_InGameSpellSummonController::UI_InGameSpellSummonController() = default;
UI_InGameSpellSummonController::~UI_InGameSpellSummonController() = default;

// The order matters: the user model is fetched before CreateCostPolicy, which may pass it to the
// coin policy, and the policy exists before the service that receives it. Without the tables there
// is neither policy nor service, and taps then do nothing.
void UI_InGameSpellSummonController::OnCreate()
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    const auto data = services.Get<UserDataManager>();
    if (data)
        _userInGameModel = data->UserInGameModel();
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
    _trailEventChannel = EventHub::Instance()->GetEvent<TrailEffectEventChannel>();
    _statCalculator = services.Get<StatCalculator>();
    const auto tables = services.Get<ISpecDataService>();
    if (!tables)
        return;
    CreateCostPolicy(data);
    const bool normalButton = _idleSummonType == EIdleSummonType::Normal;
    // The idle summon type goes into the chances as well as into the cost policy, so a button's
    // odds and its price belong to the same type.
    const SpellChanceProvider chances(tables->GetSpecData<SpecData_InGameSpellChance>(),
        tables->GetSpecData<SpecData_PvPInGameSpellChance>(), tables->GetSpecData<SpecData_IdleSummonChance>(),
        _idleSummonType);
    // Tutorial settings reach the service only for the Normal button; a button of another type
    // gets null there, even outside an idle match.
    _spellSummonService = Engine::New<SpellSummonService>(tables->GetSpecData<SpecData_Spell>(), chances,
        tables->GetSpecData<SpecData_InGameInfo>(), _userInGameModel,
        normalButton ? tables->GetSpecData<SpecData_TutorialSetting>() : nullptr, _statCalculator,
        Engine::Ref<FirstPlayFTUESetting> {}, _costPolicy);
}

// Called from OnCreate once the tables are known to exist, as they are used here without another
// check.
void UI_InGameSpellSummonController::CreateCostPolicy(const Engine::Ref<UserDataManager>& userDataManager)
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    const auto tables = services.Get<ISpecDataService>();
    if (IdleMatchSession::IsActive()) {
        const auto idleInfo = tables->GetSpecData<SpecData_IdleInGameInfo>();
        // An idle match has no fallback price, so a missing table stops creation with an
        // exception. The coin branch below accepts a missing row instead.
        if (!idleInfo)
            throw std::logic_error("SpecData_IdleInGameInfo 없음");
        auto policy = Engine::New<IdleWalletSummonCostPolicy>(_idleSummonType, *idleInfo->datas.Handle(0),
            services.Get<IIdleWallet>(),
            userDataManager ? userDataManager->UserIdleSeasonModel() : Engine::Ref<UserIdleSeasonModel>());
        // The interface reference is taken before the move, since moving empties `policy`. The
        // owner member then keeps the object alive for as long as the reference is used.
        _costPolicy = Engine::Ref<ISpellSummonCostPolicy>(policy.Get(), policy.Get());
        _costPolicyOwner = Engine::Owned<Engine::Object>(std::move(policy));
        return;
    }
    const auto info = tables->GetSpecData<SpecData_InGameInfo>();
    const auto row = info ? info->GetData() : SpecRow<InGameInfoData>();
    // Without a row both the starting cost and its increase are passed as 0.
    auto policy = Engine::New<InGameCoinSummonCostPolicy>(
        row ? row->DefaultSummonCost : 0, row ? row->SummonIncreaseCost : 0, _userInGameModel);
    _costPolicy = Engine::Ref<ISpellSummonCostPolicy>(policy.Get(), policy.Get());
    _costPolicyOwner = Engine::Owned<Engine::Object>(std::move(policy));
}

// Subscriptions here mirror those removed in OnDisable, with the same null checks, so a disabled
// button reacts to no event. A new subscription needs its counterpart there.
void UI_InGameSpellSummonController::OnEnable()
{
    if (_view && _view->SummonButton())
        _view->SummonButton()->Clicked().Subscribe(this, &UI_InGameSpellSummonController::HandleSummonButtonClick);
    if (_userInGameModel)
        _userInGameModel->OnUpgradeLevelChanged.Subscribe(
            this, &UI_InGameSpellSummonController::HandleUpgradeLevelChanged);
    if (_costPolicy)
        _costPolicy->OnCostStateChanged().Subscribe(this, &UI_InGameSpellSummonController::HandleCostStateChanged);
    LocalPlayerSlotResolver::OnUserSlotResolved.Subscribe(
        this, &UI_InGameSpellSummonController::HandleUserSlotResolved);
    // Upgrades and cost changes that happened while disabled were not heard, so the label is
    // brought up to date at once.
    UpdateCostDisplay();
}

void UI_InGameSpellSummonController::OnDisable()
{
    if (_view && _view->SummonButton())
        _view->SummonButton()->Clicked().Unsubscribe(this, &UI_InGameSpellSummonController::HandleSummonButtonClick);
    if (_userInGameModel)
        _userInGameModel->OnUpgradeLevelChanged.Unsubscribe(
            this, &UI_InGameSpellSummonController::HandleUpgradeLevelChanged);
    if (_costPolicy)
        _costPolicy->OnCostStateChanged().Unsubscribe(this, &UI_InGameSpellSummonController::HandleCostStateChanged);
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(
        this, &UI_InGameSpellSummonController::HandleUserSlotResolved);
}

// A negative index means the slot is not known yet. The first resolved index is kept, and later
// notifications leave it alone.
void UI_InGameSpellSummonController::HandleUserSlotResolved()
{
    if (_localPlayerIndex < 0)
        _localPlayerIndex = LocalPlayerSlotResolver::UserPlayerIndex().Value;
}

// The checks run from cheapest to most final, and nothing is spent or suppressed until all have
// passed. A full board is reported before a lack of currency, so a player with both problems sees
// only the board toast.
void UI_InGameSpellSummonController::HandleSummonButtonClick()
{
    // The resolved event may have been raised while this component was not subscribed, so the slot
    // is asked for again on the tap.
    if (_localPlayerIndex < 0)
        _localPlayerIndex = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    if (_localPlayerIndex < 0 || !_spellSummonService || !_userInGameModel)
        return;
    // The comparison includes equality: with a limit of 20, a player holding 20 spells is refused
    // and one holding 19 may summon.
    if (_userInGameModel->SpellCount() >= UI_InGameCurrencyHeaderController::MaxSpellCount()) {
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, BoardFullToastKey, {});
        return;
    }
    const int cost = _spellSummonService->GetCurrentCost();
    // A missing policy counts as unable to pay, which matches the shortage colour
    // UpdateCostDisplay gives in that case.
    if (!_costPolicy || !_costPolicy->CanAfford(cost)) {
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, "toast_not_enough_currency", {});
        return;
    }
    // Suppression has to begin before the summon, because the index of the new spell is known only
    // once Summon returns. From here each path must finish it, by cancelling on failure or by
    // deferring the drawn spell.
    if (_trailEventChannel)
        _trailEventChannel->BeginSuppression();
    const SpecRow<SpellData> spell = _spellSummonService->Summon(PlayerNumber(_localPlayerIndex));
    // Refreshed before the result is looked at, so the label is also right after a summon that
    // gave no spell.
    UpdateCostDisplay();
    if (!spell) {
        if (_trailEventChannel)
            _trailEventChannel->CancelSuppression();
        return;
    }
    TriggerHaptic(EHapticStrength::Light);
    // Without the channel no suppression was begun, so there is nothing to end and the spell
    // simply appears without a trail.
    if (!_trailEventChannel)
        return;
    // The general suppression is narrowed to this one spell before its trail is requested, both
    // with the same index.
    _trailEventChannel->EndSuppressionAndDefer(spell->SpellIndex);
    // The trail starts at the origin when the button is not bound.
    const glm::vec3 from = _view && _view->SummonButton() ? _view->SummonButton()->GetNode().Position() : glm::vec3(0);
    _trailEventChannel->RequestSpellSummonTrail(from, spell->SpellIndex);
}

// Cost and colour come from one reading of the service, so the number shown is the number tested
// against the policy.
void UI_InGameSpellSummonController::UpdateCostDisplay()
{
    if (!_spellSummonService || !_view)
        return;
    const int cost = _spellSummonService->GetCurrentCost();
    _view->SetCostText(cost);
    _view->SetCostColor(_costPolicy && _costPolicy->CanAfford(cost));
}

void UI_InGameSpellSummonController::HandleUpgradeLevelChanged(const EInGameUpgradeType& type, const int&)
{
    // Other upgrade types do not touch the summon price, so they cause no redraw.
    if (type == EInGameUpgradeType::UpgradeSummonLevel)
        UpdateCostDisplay();
}

void UI_InGameSpellSummonController::HandleCostStateChanged()
{
    UpdateCostDisplay();
}

// The service is looked up on first use and then kept. If the scene has no locator or no such
// service yet, this pulse is dropped and the next summon looks again.
void UI_InGameSpellSummonController::TriggerHaptic(EHapticStrength strength)
{
    if (!_hapticService)
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _hapticService = locator->Get<IHapticService>();
    if (_hapticService)
        _hapticService->Play(strength);
}

} // namespace Morvane::Template
