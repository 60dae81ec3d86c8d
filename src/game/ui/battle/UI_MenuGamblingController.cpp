#include "game/ui/battle/UI_MenuGamblingController.h"

#include "engine/base/Random.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/economy/FirstPlayFTUESetting.h"
#include "game/battle/rules/economy/IInGameMissionService.h"
#include "game/battle/rules/economy/IResourceSpendService.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/LocalSpellInventorySync.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/ITextureService.h"
#include "game/core/util/DeterministicFP.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/services/missions/IMissionService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/ui/battle/UI_MenuGamblingSlotView.h"
#include "simulation/commands/GrantResourceCommand.h"
#include "simulation/commands/SpellSummonCommand.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuGamblingController);

void UI_MenuGamblingController::OnCreate()
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    if (const auto tables = services.Get<ISpecDataService>()) {
        _specGamble = tables->GetSpecData<SpecData_InGameGambleChance>();
        _specCurrencyDef = tables->GetSpecData<SpecData_InGameCurrencyDef>();
        _specSpell = tables->GetSpecData<SpecData_Spell>();
    }
    const auto data = services.Get<UserDataManager>();
    if (data)
        _userInGameModel = data->UserInGameModel();
    _statCalculator = services.Get<StatCalculator>();
    _textureService = services.Get<ITextureService>();
    const auto tutorial = data ? data->UserTutorialModel() : Engine::Ref<UserTutorialModel>();
    _isFirstPlayFtueActive = _firstPlayFTUE && tutorial && FirstPlayFTUESetting::IsEligible(*tutorial.Get());
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
    _trailEventChannel = EventHub::Instance()->GetEvent<TrailEffectEventChannel>();
    LocalPlayerSlotResolver::OnUserSlotResolved.Subscribe(this, &UI_MenuGamblingController::HandleLocalPlayerResolved);
    // The menu starts itself when its panel is first shown.
    Initialize();
}

void UI_MenuGamblingController::OnDestroy()
{
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(
        this, &UI_MenuGamblingController::HandleLocalPlayerResolved);
}

void UI_MenuGamblingController::HandleLocalPlayerResolved()
{
    if (_localPlayerIndex < 0)
        _localPlayerIndex = LocalPlayerSlotResolver::UserPlayerIndex().Value;
}

void UI_MenuGamblingController::OnEnable()
{
    for (const auto& slot : _slots) {
        if (!slot)
            continue;
        slot->OnSlotClicked.Subscribe(this, &UI_MenuGamblingController::HandleSlotClicked);
        slot->OnPlayingStateChanged.Subscribe(this, &UI_MenuGamblingController::HandleSlotPlayingChanged);
    }
    if (_userInGameModel) {
        _userInGameModel->OnCoinChanged.Subscribe(this, &UI_MenuGamblingController::HandleCurrencyChanged);
        _userInGameModel->OnMagicStoneChanged.Subscribe(this, &UI_MenuGamblingController::HandleCurrencyChanged);
    }
    UpdateAllCostColors();
}

void UI_MenuGamblingController::OnDisable()
{
    for (const auto& slot : _slots) {
        if (!slot)
            continue;
        slot->OnSlotClicked.Unsubscribe(this, &UI_MenuGamblingController::HandleSlotClicked);
        slot->OnPlayingStateChanged.Unsubscribe(this, &UI_MenuGamblingController::HandleSlotPlayingChanged);
    }
    if (_userInGameModel) {
        _userInGameModel->OnCoinChanged.Unsubscribe(this, &UI_MenuGamblingController::HandleCurrencyChanged);
        _userInGameModel->OnMagicStoneChanged.Unsubscribe(this, &UI_MenuGamblingController::HandleCurrencyChanged);
    }
    _isAnySlotPlaying = false;
}

void UI_MenuGamblingController::Initialize()
{
    if (!_specGamble)
        return;
    const size_t count = std::min(_slots.size(), _specGamble->datas.size());
    for (size_t i = 0; i < count; ++i) {
        if (!_slots[i])
            continue;
        _slots[i]->Bind(static_cast<int>(i));
        UpdateSlot(static_cast<int>(i));
    }
}

SpecRow<InGameCurrencyDefData> UI_MenuGamblingController::CurrencyOf(const InGameGambleChanceData& row) const
{
    return _specCurrencyDef ? _specCurrencyDef->GetByCurrencyIdx(row.RewardIndex) : SpecRow<InGameCurrencyDefData>();
}

void UI_MenuGamblingController::ColorCost(size_t dataIndex) const
{
    const InGameGambleChanceData& row = _specGamble->datas[dataIndex];
    const auto currency = CurrencyOf(row);
    // Without a currency row the price is coloured as if in magic stone.
    _slots[dataIndex]->SetCostColor(_userInGameModel->EnoughCurrency(
        currency ? currency->CurrencyType : ECurrencyType::MagicStone, row.MagicStoneCount));
}

void UI_MenuGamblingController::UpdateSlot(int dataIndex)
{
    if (!_specGamble || dataIndex < 0 || dataIndex >= static_cast<int>(_specGamble->datas.size())
        || dataIndex >= static_cast<int>(_slots.size()) || !_slots[static_cast<size_t>(dataIndex)])
        return;
    const InGameGambleChanceData& row = _specGamble->datas[static_cast<size_t>(dataIndex)];
    const auto currency = CurrencyOf(row);
    _slots[static_cast<size_t>(dataIndex)]->UpdateSlot(row.MagicStoneCount, GetGambleSuccessPercent(row),
        currency && _textureService ? _textureService->Get(currency->IconSpriteKey) : nullptr);
    if (_userInGameModel)
        ColorCost(static_cast<size_t>(dataIndex));
}

void UI_MenuGamblingController::UpdateAllCostColors()
{
    if (!_specGamble || !_userInGameModel)
        return;
    const size_t count = std::min(_slots.size(), _specGamble->datas.size());
    for (size_t i = 0; i < count; ++i)
        if (_slots[i])
            ColorCost(i);
}

void UI_MenuGamblingController::HandleCurrencyChanged(const int64_t&)
{
    UpdateAllCostColors();
}

void UI_MenuGamblingController::HandleSlotPlayingChanged(const bool& isPlaying)
{
    _isAnySlotPlaying = isPlaying;
}

float UI_MenuGamblingController::GetGambleSuccessPercent(const InGameGambleChanceData& row) const
{
    float percent = static_cast<float>(row.Weight);
    if (_statCalculator)
        percent += _statCalculator->GetGambleChanceBonus(row.SpellGrade, -1) * 100;
    return percent;
}

float UI_MenuGamblingController::GetGambleRollPercent(const InGameGambleChanceData& row) const
{
    if (_isFirstPlayFtueActive && _firstPlayFTUE) {
        const auto found = _gambleAttemptCounts.find(row.SpellGrade);
        const int attempt = (found != _gambleAttemptCounts.end() ? found->second : 0) + 1;
        float percent = 0;
        if (_firstPlayFTUE->TryGetGambleChancePercent(row.SpellGrade, attempt, percent))
            return percent;
    }
    return GetGambleSuccessPercent(row);
}

void UI_MenuGamblingController::HandleSlotClicked(const int& dataIndex)
{
    GambleAsync(dataIndex).Forget();
}

Engine::Task<> UI_MenuGamblingController::GambleAsync(int dataIndex)
{
    if (!_specGamble || !_userInGameModel || dataIndex < 0 || dataIndex >= static_cast<int>(_specGamble->datas.size())
        || _isAnySlotPlaying)
        co_return;
    if (_statCalculator && _userInGameModel->SpellCount() >= _statCalculator->GetInGameMaxSpellCount(-1)) {
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, "toast_max_spell_count", {});
        co_return;
    }
    const InGameGambleChanceData row = _specGamble->datas[static_cast<size_t>(dataIndex)];
    const auto currency = CurrencyOf(row);
    if (!currency)
        co_return; // a price in no in-battle currency cannot be paid
    if (!_userInGameModel->EnoughCurrency(currency->CurrencyType, row.MagicStoneCount)) {
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, "toast_not_enough_currency", {});
        co_return;
    }
    const EResourceKind kind
        = currency->CurrencyType == ECurrencyType::Coin ? EResourceKind::Coin : EResourceKind::MagicStone;
    const int roll = Engine::Random::Shared().Range(0, 100);
    const bool success = GetGambleRollPercent(row) > static_cast<float>(roll);
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const auto spend = locator ? locator->Get<IResourceSpendService>() : Engine::Ref<IResourceSpendService>();
    if (!success && (!spend || !spend->TrySpend(kind, row.MagicStoneCount, {})))
        co_return; // the spend service has said why
    if (const auto missions = locator ? locator->Get<IInGameMissionService>() : Engine::Ref<IInGameMissionService>())
        missions->NotifyGambleSummon(success, row.SpellGrade);
    if (const auto achievements = GlobalServiceLocator::Instance().Get<IMissionService>())
        achievements->NotifyAchievement(success ? EAchievementEvent::GambleSucceeded : EAchievementEvent::GambleFailed,
            static_cast<int>(row.SpellGrade));
    if (_isFirstPlayFtueActive)
        ++_gambleAttemptCounts[row.SpellGrade];

    const auto& slot = _slots.size() > static_cast<size_t>(dataIndex) ? _slots[static_cast<size_t>(dataIndex)]
                                                                      : Engine::Ref<UI_MenuGamblingSlotView>();
    if (slot) {
        try {
            co_await slot->PlayResultAndWaitAsync(success, DestroyToken());
        } catch (const Engine::OperationCanceled&) {
            co_return; // a failure stays paid, a success gives nothing and costs nothing
        }
    }
    if (IsDestroyed())
        co_return;

    if (!success) {
        TryRefundGamble(kind, row.MagicStoneCount);
        co_return;
    }
    const auto spells = _specSpell ? _specSpell->GetSpellsByGrade(row.SpellGrade) : std::vector<SpecRow<SpellData>>();
    if (spells.empty())
        co_return;
    const SpecRow<SpellData> spell
        = spells[static_cast<size_t>(Engine::Random::Shared().Range(0, static_cast<int32_t>(spells.size())))];
    const auto reserve = locator ? locator->Get<IResourceSpendService>() : Engine::Ref<IResourceSpendService>();
    if (!reserve || !spell)
        co_return;
    const int requestId = reserve->Reserve(
        kind, row.MagicStoneCount, Callback<void()>(this, &UI_MenuGamblingController::HandleRejected));
    if (_trailEventChannel)
        _trailEventChannel->BeginSuppression();
    _userInGameModel->AddSpell(spell->SpellIndex, true);
    SendSpellSummonCommand(*spell, row.MagicStoneCount, kind, requestId);
    if (const auto recorder = locator->Get<IBattleCommandRecorder>())
        recorder->Record(EBattleActionType::SpellSummon, spell->SpellIndex, static_cast<int>(spell->SpellGrade),
            static_cast<int>(spell->SpellElement), 1);
    if (_trailEventChannel) {
        _trailEventChannel->EndSuppressionAndDefer(spell->SpellIndex);
        const glm::vec3 from = slot ? slot->GetNode().Position() : glm::vec3(0);
        _trailEventChannel->RequestSpellSummonTrail(from, spell->SpellIndex);
    }
}

void UI_MenuGamblingController::HandleRejected()
{
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
        if (const auto sync = locator->Get<LocalSpellInventorySync>())
            sync->RequestReconcile();
}

void UI_MenuGamblingController::SendSpellSummonCommand(
    const SpellData& spell, int64_t cost, EResourceKind costKind, int requestId)
{
    if (_localPlayerIndex < 0)
        _localPlayerIndex = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    const float multiplier
        = _statCalculator ? _statCalculator->GetSpellAttackSpeedMultiplier(-1, spell.SpellElement) : 1.0f;
    auto command = std::make_unique<SpellSummonCommand>();
    command->SpellIndex = spell.SpellIndex;
    command->SkillIndex = spell.SkillIndex;
    command->PlayerIndex = _localPlayerIndex;
    command->CoolDown = DeterministicFP::FromFloat(multiplier * spell.CoolDown);
    command->Grade = static_cast<uint8_t>(spell.SpellGrade);
    command->Element = static_cast<uint8_t>(spell.SpellElement);
    command->Source = 0;
    command->ShareToPartner = ShouldShareLegendary(spell) ? 1 : 0;
    command->UseAuthoritativeSummonCost = 0; // the simulation charges the gamble's price instead
    command->Cost = cost;
    command->CostKind = static_cast<uint8_t>(costKind);
    command->RequestId = requestId;
    UnitOpCommandSender::Send(std::move(command));
}

bool UI_MenuGamblingController::ShouldShareLegendary(const SpellData& spell) const
{
    if (MatchSessionType::IsPvpMatch() || !_statCalculator || spell.SpellGrade != ESpellGrade::Legendary)
        return false;
    const float chance = _statCalculator->GetLegendaryShareChance(-1);
    return chance > 0 && Engine::Random::Shared().Value() < chance;
}

bool UI_MenuGamblingController::TryRefundGamble(EResourceKind resourceKind, int64_t amount) const
{
    if (amount < 1 || !_statCalculator)
        return false;
    const float chance = _statCalculator->GetGambleRefundChance(-1);
    if (chance <= 0 || Engine::Random::Shared().Value() >= chance)
        return false;
    auto grant = std::make_unique<GrantResourceCommand>();
    grant->ActorLane = -1;
    grant->ResourceKind = static_cast<uint8_t>(resourceKind);
    grant->Amount = amount;
    grant->AmountBp = 0;
    UnitOpCommandSender::Send(std::move(grant));
    return true;
}

} // namespace Morvane::Template
