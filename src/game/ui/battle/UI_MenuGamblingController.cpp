/*
 * Runs a gamble from tap to result with at most one request open at a time. A tap is checked, its
 * price reserved and a command sent; the pending request id then ties the simulation's event, or
 * the ledger's refusal, back to the slot. An outcome updates missions and the local spell model at
 * once, while the slot's effect and the spell's trail follow in a coroutine. Slots and gamble rows
 * are paired by position, so one index serves both throughout.
 */
#include "game/ui/battle/UI_MenuGamblingController.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/FirstPlayFTUESetting.h"
#include "game/battle/rules/economy/IInGameMissionService.h"
#include "game/battle/rules/economy/IResourceSpendService.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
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
#include "game/ui/battle/UI_InGameSpellSummonController.h"
#include "game/ui/battle/UI_MenuGamblingSlotView.h"
#include "simulation/commands/SpellGambleCommand.h"
#include "simulation/events/SimulationEvents.h"

#include <algorithm>
#include <utility>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuGamblingController);

// Services are looked up first because Initialize, called last, draws the slots from the tables,
// stats, textures and user model. A service that is not found leaves its member empty, and the
// methods below test for that. First-play eligibility is read once here, so it stays the same for
// the life of this menu.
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
    // This event is static and outlives the menu, so OnDestroy has to unsubscribe.
    LocalPlayerSlotResolver::OnUserSlotResolved.Subscribe(this, &UI_MenuGamblingController::HandleLocalPlayerResolved);
    // Outcomes are heard while the menu lives, also while its panel is hidden.
    Engine::Ref<UI_MenuGamblingController> self(this);
    // The handler captures a checked reference instead of the bare pointer, so an event that comes
    // after the menu is gone does nothing.
    _gambledSubscription
        = QuantumViewFrame::Events().Subscribe<EventSpellGambledEvent>([self](const EventSpellGambledEvent& gambled) {
              if (self)
                  self->HandleGambled(gambled);
          });
    // The menu starts itself when its panel is first shown.
    Initialize();
}

void UI_MenuGamblingController::OnDestroy()
{
    _gambledSubscription.Dispose();
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(
        this, &UI_MenuGamblingController::HandleLocalPlayerResolved);
}

void UI_MenuGamblingController::HandleLocalPlayerResolved()
{
    // The first valid index is kept, and later resolutions do not replace it.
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
    // Currency changes are not heard while the panel is hidden, so the prices are coloured anew on
    // each enable.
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
    // The slots were just unsubscribed, so a slot that stops playing now can no longer report it.
    // Left true, the flag would make HandleSlotClicked refuse every tap after the panel is shown
    // again.
    _isAnySlotPlaying = false;
}

void UI_MenuGamblingController::Initialize()
{
    if (!_specGamble)
        return;
    // The shorter list decides: with 4 slots and 3 rows, slot 3 is neither bound nor drawn.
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

// Expects the gamble table, the user model and the slot at this index to exist. Both callers check
// them first.
void UI_MenuGamblingController::ColorCost(size_t dataIndex) const
{
    const InGameGambleChanceData& row = _specGamble->datas[dataIndex];
    const auto currency = CurrencyOf(row);
    // Without a currency row the price is coloured as if in magic stone.
    _slots[dataIndex]->SetCostColor(_userInGameModel->EnoughCurrency(
        currency ? currency->CurrencyType : ECurrencyType::MagicStone, row.MagicStoneCount));
}

// An index outside the table or the slots, or an empty slot entry, is ignored. The price colour is
// set only when the user model is there.
void UI_MenuGamblingController::UpdateSlot(int dataIndex)
{
    if (!_specGamble || dataIndex < 0 || dataIndex >= static_cast<int>(_specGamble->datas.size())
        || dataIndex >= static_cast<int>(_slots.size()) || !_slots[static_cast<size_t>(dataIndex)])
        return;
    const InGameGambleChanceData& row = _specGamble->datas[static_cast<size_t>(dataIndex)];
    const auto currency = CurrencyOf(row);
    // The slot shows the ordinary chance. A first-play override changes only the chance sent with
    // the command, through GetGambleRollPercent.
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
    // Holds the latest report from any slot, not a count. That is enough because HandleSlotClicked
    // starts no gamble while a slot plays.
    _isAnySlotPlaying = isPlaying;
}

float UI_MenuGamblingController::GetGambleSuccessPercent(const InGameGambleChanceData& row) const
{
    // The weight is already a percentage while the bonus is a fraction: weight 40 with a bonus of
    // 0.05 gives 40 + 0.05 * 100 = 45.
    float percent = static_cast<float>(row.Weight);
    if (_statCalculator)
        percent += _statCalculator->GetGambleChanceBonus(row.SpellGrade, -1) * 100;
    return percent;
}

float UI_MenuGamblingController::GetGambleRollPercent(const InGameGambleChanceData& row) const
{
    if (_isFirstPlayFtueActive && _firstPlayFTUE) {
        const auto found = _gambleAttemptCounts.find(row.SpellGrade);
        // Attempts count from 1 for each grade: after two told outcomes the next roll asks for
        // attempt 3. HandleGambled does the counting, so a refused request uses up no attempt.
        // When the override has no entry, the ordinary chance applies.
        const int attempt = (found != _gambleAttemptCounts.end() ? found->second : 0) + 1;
        float percent = 0;
        if (_firstPlayFTUE->TryGetGambleChancePercent(row.SpellGrade, attempt, percent))
            return percent;
    }
    return GetGambleSuccessPercent(row);
}

void UI_MenuGamblingController::HandleSlotClicked(const int& dataIndex)
{
    // A gamble whose outcome is not told yet blocks further taps, as does a playing effect.
    // Together they cover the time from the reservation to the end of the result.
    if (!_specGamble || !_userInGameModel || dataIndex < 0 || dataIndex >= static_cast<int>(_specGamble->datas.size())
        || _isAnySlotPlaying || _pendingRequestId != 0)
        return;
    // The full board is checked before the price, so a player with neither room nor money sees
    // only the board toast. At a limit of 10, the tenth held spell already blocks the tap.
    if (_statCalculator && _userInGameModel->SpellCount() >= _statCalculator->GetInGameMaxSpellCount(-1)) {
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(
                EToastType::Toast_Negative_NoneTouch, UI_InGameSpellSummonController::BoardFullToastKey, {});
        return;
    }
    const InGameGambleChanceData& row = _specGamble->datas[static_cast<size_t>(dataIndex)];
    const auto currency = CurrencyOf(row);
    if (!currency)
        return; // a price in no in-battle currency cannot be paid
    if (!_userInGameModel->EnoughCurrency(currency->CurrencyType, row.MagicStoneCount)) {
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, "toast_not_enough_currency", {});
        return;
    }
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const auto spend = locator ? locator->Get<IResourceSpendService>() : Engine::Ref<IResourceSpendService>();
    if (!spend)
        return;
    // Coin is reserved as coin, and any other currency as magic stone.
    const EResourceKind kind
        = currency->CurrencyType == ECurrencyType::Coin ? EResourceKind::Coin : EResourceKind::MagicStone;
    // The price is held at once; the simulation takes it, or refuses and the ledger lets the menu go.
    const int requestId
        = spend->Reserve(kind, row.MagicStoneCount, Callback<void()>(this, &UI_MenuGamblingController::HandleRejected));
    // Id 0 means that nothing was reserved, so no command goes out and the menu stays free. It
    // also serves as the mark for no pending gamble.
    if (requestId == 0)
        return;
    // Both fields are set before sending, so the outcome finds its request and slot however soon
    // it arrives.
    _pendingRequestId = requestId;
    _pendingDataIndex = dataIndex;
    SendSpellSummonCommand(row, kind, requestId);
}

// Clearing the request lets the next tap through. No effect plays and no attempt is counted, since
// the gamble was never rolled.
void UI_MenuGamblingController::HandleRejected()
{
    _pendingRequestId = 0;
    _pendingDataIndex = -1;
}

void UI_MenuGamblingController::HandleGambled(const EventSpellGambledEvent& gambled)
{
    // Other players' gambles arrive through the same event, so both the request id and the player
    // must match. The test for 0 keeps an event without a request from matching an idle menu.
    if (_pendingRequestId == 0 || gambled.RequestId != _pendingRequestId || gambled.PlayerIndex != _localPlayerIndex)
        return;
    // The pending state is taken and cleared before anything else is told, so a repeated event for
    // the same request is dropped by the check above.
    const int dataIndex = std::exchange(_pendingDataIndex, -1);
    _pendingRequestId = 0;
    const bool success = gambled.IsSuccess;
    const auto grade = static_cast<ESpellGrade>(gambled.Grade);
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    if (const auto missions = locator ? locator->Get<IInGameMissionService>() : Engine::Ref<IInGameMissionService>())
        missions->NotifyGambleSummon(success, grade);
    if (const auto achievements = GlobalServiceLocator::Instance().Get<IMissionService>())
        achievements->NotifyAchievement(
            success ? EAchievementEvent::GambleSucceeded : EAchievementEvent::GambleFailed, static_cast<int>(grade));
    if (_isFirstPlayFtueActive)
        ++_gambleAttemptCounts[grade];
    // The row stays empty after a failure, for spell index 0 or without a spell table. The steps
    // for a won spell are then skipped, but the result effect still plays.
    const SpecRow<SpellData> spell = success && gambled.SpellIndex != 0 && _specSpell
        ? _specSpell->GetSpellData(gambled.SpellIndex)
        : SpecRow<SpellData>();
    if (spell) {
        if (const auto recorder
            = locator ? locator->Get<IBattleCommandRecorder>() : Engine::Ref<IBattleCommandRecorder>())
            recorder->Record(EBattleActionType::SpellSummon, spell->SpellIndex, static_cast<int>(spell->SpellGrade),
                static_cast<int>(spell->SpellElement), 1);
        // The spell is held from now on, as in the simulation; the spell count shows it when its trail sets off, the
        // board when the trail lands.
        ++_heldBackSpellCount;
        // The two channel calls must enclose AddSpell. The index deferred here is the one that
        // PlayResultAsync later releases, by a trail or by a direct arrival.
        if (_trailEventChannel)
            _trailEventChannel->BeginSuppression();
        _userInGameModel->AddSpell(spell->SpellIndex, true);
        if (_trailEventChannel)
            _trailEventChannel->EndSuppressionAndDefer(spell->SpellIndex);
    }
    // Spell index 0 tells the coroutine that there is no spell to count out or send on its way.
    PlayResultAsync(dataIndex, success, spell ? spell->SpellIndex : 0).Forget();
}

// Waits for the slot's effect, then releases the spell held back by HandleGambled. A cancelled
// wait is caught so that the release still happens, and a missing slot skips the wait.
Engine::Task<> UI_MenuGamblingController::PlayResultAsync(int dataIndex, bool isSuccess, int spellIndex)
{
    const Engine::Ref<UI_MenuGamblingSlotView> slot = dataIndex >= 0 && _slots.size() > static_cast<size_t>(dataIndex)
        ? _slots[static_cast<size_t>(dataIndex)]
        : Engine::Ref<UI_MenuGamblingSlotView>();
    bool played = true;
    if (slot) {
        try {
            co_await slot->PlayResultAndWaitAsync(isSuccess, DestroyToken());
        } catch (const Engine::OperationCanceled&) {
            played = false;
        }
    }
    // Nothing was added to the held-back count for index 0, so it must return before the
    // decrement.
    if (spellIndex == 0)
        co_return;
    // Each decrement matches one increment in HandleGambled. It comes before the event so that
    // listeners read the new count.
    --_heldBackSpellCount;
    OnHeldBackSpellsChanged.Raise();
    if (!_trailEventChannel)
        co_return;
    if (!played || IsDestroyed() || !slot) {
        _trailEventChannel->NotifyTrailArrived(spellIndex); // no trail to fly: the board shows the spell at once
        co_return;
    }
    _trailEventChannel->RequestSpellSummonTrail(slot->GetNode().Position(), spellIndex);
}

void UI_MenuGamblingController::SendSpellSummonCommand(
    const InGameGambleChanceData& row, EResourceKind costKind, int requestId)
{
    // The player may have been resolved before this menu subscribed. HandleGambled compares
    // against the same index, so it has to be set by the time the command goes out.
    if (_localPlayerIndex < 0)
        _localPlayerIndex = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    auto command = std::make_unique<SpellGambleCommand>();
    command->PlayerIndex = _localPlayerIndex;
    command->Grade = static_cast<uint8_t>(row.SpellGrade);
    command->Cost = row.MagicStoneCount;
    command->CostKind = static_cast<uint8_t>(costKind);
    command->RequestId = requestId;
    // The scales differ: the success chance goes out in percent, so 45 means 45%, while the refund
    // and share chances are fractions from 0 up.
    command->SuccessPercent = DeterministicFP::FromFloat(GetGambleRollPercent(row));
    command->RefundChance = DeterministicFP::FromFloat(GetGambleRefundChance());
    command->ShareChance = DeterministicFP::FromFloat(GetLegendaryShareChance(row.SpellGrade));
    // The grade's spells in table order, each with the cooldown it takes on this player's board.
    if (_specSpell)
        for (const auto& spell : _specSpell->GetSpellsByGrade(row.SpellGrade)) {
            // Spells beyond the command's limit are left out, so table order decides which ones
            // can be won.
            if (command->CandidateCount >= SpellGambleCommand::MAX_CANDIDATE_COUNT)
                break;
            // The multiplier scales the cooldown itself: 0.8 on a cooldown of 10 gives 8. Without
            // stats the table's cooldown is sent unchanged.
            const float multiplier
                = _statCalculator ? _statCalculator->GetSpellAttackSpeedMultiplier(-1, spell->SpellElement) : 1.0f;
            command->Candidates.push_back({ spell->SpellIndex, spell->SkillIndex,
                static_cast<uint8_t>(spell->SpellElement), DeterministicFP::FromFloat(multiplier * spell->CoolDown) });
            // The count is kept by hand and must rise with every entry pushed.
            ++command->CandidateCount;
        }
    UnitOpCommandSender::Send(std::move(command));
}

float UI_MenuGamblingController::GetLegendaryShareChance(ESpellGrade grade) const
{
    // A duel, missing stats or any grade but Legendary gives 0, so the command can carry this
    // value for every gamble.
    if (MatchSessionType::IsPvpMatch() || !_statCalculator || grade != ESpellGrade::Legendary)
        return 0;
    return std::max(0.0f, _statCalculator->GetLegendaryShareChance(-1));
}

float UI_MenuGamblingController::GetGambleRefundChance() const
{
    // A negative stat is raised to 0, and missing stats mean no refund.
    return _statCalculator ? std::max(0.0f, _statCalculator->GetGambleRefundChance(-1)) : 0.0f;
}

} // namespace Morvane::Template
