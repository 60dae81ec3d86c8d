/*
 * Drives the spell grid of a battle: it turns slot clicks into focus, merge and sale, and redraws
 * slots when the spell model, the event channels or the simulation report a change. OnCreate
 * builds the helpers the handlers rely on, so it must run first; OnDisable releases what OnEnable
 * subscribed. A spell change enters HandleSpellChanged, where the deferral buffer may hold it, and
 * reaches ApplySpellChanged at once, on trail arrival or when the buffer drains. TryMerge and
 * HandleSellClicked store a source index before calling their service, and ApplySpellChanged uses
 * it to tell a merge or sale from an ordinary change.
 */
#include "game/ui/battle/UI_SpellBoardController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/IdleWalletSpellSellRewardPolicy.h"
#include "game/battle/rules/economy/InGameSpellSellRewardPolicy.h"
#include "game/battle/rules/economy/SpellMergeService.h"
#include "game/battle/rules/economy/SpellSellPriceCalculator.h"
#include "game/battle/rules/economy/SpellSellService.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/pvp/PvpLaneSettledEvents.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/components/PointerInputDetector.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/idle/IIdleWallet.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/idle/SpecData_IdleInGameInfo.h"
#include "game/tables/idle/SpecData_IdleSpellSellPrice.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellInfo.h"
#include "game/tables/spell/SpecData_SpellSellPrice.h"
#include "game/tutorial/TutorialEventChannel.h"
#include "game/tutorial/TutorialStepData.h"
#include "game/ui/battle/SpellBoardFocusController.h"
#include "game/ui/battle/SpellChangeDeferralBuffer.h"
#include "game/ui/battle/SpellSlotRefresher.h"
#include "game/ui/battle/UI_InGameSpellInfoPopupController.h"
#include "game/ui/battle/UI_SpellBoardLineView.h"
#include "game/ui/battle/UI_SpellBoardSlotView.h"
#include "game/ui/battle/UI_SpellBoardView.h"
#include "game/ui/battle/UI_SpellSellFloatingView.h"
#include "game/ui/toolkit/popup/PopupBase.h"
#include "game/ui/toolkit/popup/PopupRaycastGuard.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>
#include <stdexcept>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SpellBoardController);

// Defaulted here rather than in the header, because the unique_ptr members point to types the
// header only forward-declares, and destroying them needs the complete types.
UI_SpellBoardController::UI_SpellBoardController() = default;
UI_SpellBoardController::~UI_SpellBoardController() = default;

// Dereferences the helper made in OnCreate, so it must not be called earlier. The same holds for
// Deferral.
const SpellBoardFocusController& UI_SpellBoardController::Focus() const
{
    return *_focus;
}

const SpellChangeDeferralBuffer& UI_SpellBoardController::Deferral() const
{
    return *_deferral;
}

// Reads _userInGameModel for the battle policy, so OnCreate must have assigned that member before
// calling this.
std::unique_ptr<ISpellSellRewardPolicy> UI_SpellBoardController::CreateSellRewardPolicy(
    std::shared_ptr<SpecData_SpellSellPrice> sellPrices, std::shared_ptr<SpecData_InGameInfo> inGameInfo) const
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    if (IdleMatchSession::IsActive()) {
        const auto tables = services.Get<ISpecDataService>();
        const auto idleInfo = tables ? tables->GetSpecData<SpecData_IdleInGameInfo>() : nullptr;
        // An idle match cannot price a sale without its info table, so a missing one stops
        // creation with an exception. A non-null idleInfo also proves that tables is non-null for
        // the lines below.
        if (!idleInfo)
            throw std::logic_error("SpecData_IdleInGameInfo 없음");
        const auto data = services.Get<UserDataManager>();
        // Without a user data manager the policy receives an empty season model reference instead
        // of failing.
        return std::make_unique<IdleWalletSpellSellRewardPolicy>(tables->GetSpecData<SpecData_IdleSpellSellPrice>(),
            *idleInfo->datas.Handle(0), services.Get<IIdleWallet>(),
            data ? data->UserIdleSeasonModel() : Engine::Ref<UserIdleSeasonModel>());
    }
    // The battle branch tolerates a missing table or row: both summon costs then count as 0.
    const auto info = inGameInfo ? inGameInfo->GetData() : SpecRow<InGameInfoData>();
    const SpellSellPriceCalculator prices(
        std::move(sellPrices), info ? info->DefaultSummonCost : 0, info ? info->SummonIncreaseCost : 0);
    return std::make_unique<InGameSpellSellRewardPolicy>(prices, _userInGameModel);
}

// The order matters: tables and the user model come first, then the services built on them, then
// the focus controller and slot refresher that point into those services.
void UI_SpellBoardController::OnCreate()
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    std::shared_ptr<SpecData_SpellSellPrice> sellPrices;
    std::shared_ptr<SpecData_InGameInfo> inGameInfo;
    if (const auto tables = services.Get<ISpecDataService>()) {
        _specSpell = tables->GetSpecData<SpecData_Spell>();
        _specSpellInfo = tables->GetSpecData<SpecData_SpellInfo>();
        sellPrices = tables->GetSpecData<SpecData_SpellSellPrice>();
        inGameInfo = tables->GetSpecData<SpecData_InGameInfo>();
    }
    if (const auto data = services.Get<UserDataManager>())
        _userInGameModel = data->UserInGameModel();
    _statCalculator = services.Get<StatCalculator>();
    // The focus controller and slot refresher receive raw pointers to this service, which stays
    // owned here. Members are destroyed in reverse order of declaration, so both users are gone
    // before the services are; keep that order in the header.
    _mergeService = std::make_unique<SpellMergeService>(_specSpell, _userInGameModel, _statCalculator);
    _sellService = std::make_unique<SpellSellService>(
        _specSpell, _userInGameModel, CreateSellRewardPolicy(sellPrices, inGameInfo), _statCalculator);
    const auto hub = EventHub::Instance();
    _popupEventChannel = hub->GetEvent<PopupEventChannel>();
    _trailEventChannel = hub->GetEvent<TrailEffectEventChannel>();
    _effectEventChannel = hub->GetEvent<EffectEventChannel>();
    _playerEventChannel = hub->GetEvent<PlayerEventChannel>();
    _tutorialEventChannel = hub->GetEvent<TutorialEventChannel>();
    _focus = Engine::New<SpellBoardFocusController>(_mergeService.get(), _sellService.get(), _userInGameModel);
    _deferral = std::make_unique<SpellChangeDeferralBuffer>(_trailEventChannel);
    _slotRefresher = std::make_unique<SpellSlotRefresher>(
        _specSpell, _userInGameModel, _view, _mergeService.get(), _statCalculator);
    // Grade travels as a zero-based index into Grades, not as the enum value. Positions without a
    // slot in the view are skipped.
    for (const ESpellElement element : Elements)
        for (int32_t grade = 0; grade < static_cast<int32_t>(Grades.size()); ++grade)
            if (const auto slot = GetSlot(element, grade)) {
                slot->InitializeEffect(_effectEventChannel);
                slot->Setup(element, grade);
            }
}

// Returns an empty reference when the view or the element's line is missing, so callers test the
// result instead of checking the view themselves. The grade index is not range-checked here.
Engine::Ref<UI_SpellBoardSlotView> UI_SpellBoardController::GetSlot(ESpellElement element, int32_t gradeIndex) const
{
    const auto line = _view ? _view->GetLine(element) : Engine::Ref<UI_SpellBoardLineView>();
    return line ? line->GetSlot(gradeIndex) : Engine::Ref<UI_SpellBoardSlotView>();
}

// Tells the trail channel which node stands for each spell index. Needs both the channel and the
// spell table, and skips grid positions that lack a spell row or a slot.
void UI_SpellBoardController::RegisterSlots()
{
    if (!_trailEventChannel || !_specSpell)
        return;
    for (const ESpellElement element : Elements)
        for (int32_t grade = 0; grade < static_cast<int32_t>(Grades.size()); ++grade) {
            const auto spell = _specSpell->GetSpellByElementAndGrade(element, Grades[static_cast<size_t>(grade)]);
            const auto slot = GetSlot(element, grade);
            if (spell && slot)
                _trailEventChannel->RegisterSlot(spell->SpellIndex, slot->NodeRef());
        }
}

// Looks up the same spell indices as RegisterSlots but needs no slot, so entries are dropped even
// if the view can no longer supply one.
void UI_SpellBoardController::UnregisterSlots()
{
    if (!_trailEventChannel || !_specSpell)
        return;
    for (const ESpellElement element : Elements)
        for (const ESpellGrade grade : Grades)
            if (const auto spell = _specSpell->GetSpellByElementAndGrade(element, grade))
                _trailEventChannel->UnregisterSlot(spell->SpellIndex);
}

// Slots are registered and redrawn before the model events are subscribed, so the board starts
// from the current state and then follows changes. Each channel is optional, and a missing one
// just leaves its events unheard.
void UI_SpellBoardController::OnEnable()
{
    RegisterSlots();
    _slotRefresher->RefreshAll(Elements, Grades);
    if (_userInGameModel) {
        _userInGameModel->OnSpellChanged.Subscribe(this, &UI_SpellBoardController::HandleSpellChanged);
        _userInGameModel->OnUpgradeLevelChanged.Subscribe(this, &UI_SpellBoardController::HandleUpgradeLevelChanged);
    }
    if (_trailEventChannel) {
        _trailEventChannel->OnTrailArrived.Subscribe(this, &UI_SpellBoardController::HandleTrailArrived);
        _trailEventChannel->OnDeferralChanged.Subscribe(this, &UI_SpellBoardController::HandleDeferralChanged);
    }
    _focus->OnAutoCleared.Subscribe(this, &UI_SpellBoardController::HandleFocusAutoCleared);
    if (_tutorialEventChannel) {
        _tutorialEventChannel->OnStepStarted.Subscribe(this, &UI_SpellBoardController::HandleTutorialStepStarted);
        _tutorialEventChannel->OnStepCompleted.Subscribe(this, &UI_SpellBoardController::HandleTutorialStepCompleted);
    }
    if (_playerEventChannel) {
        _playerEventChannel->OnSpellMutateMarked.Subscribe(this, &UI_SpellBoardController::HandleSpellMutateMarked);
        _playerEventChannel->OnSpellBuffEffectChanged.Subscribe(
            this, &UI_SpellBoardController::HandleSpellBuffEffectChanged);
        _playerEventChannel->OnSpellMutateReplaced.Subscribe(this, &UI_SpellBoardController::HandleSpellMutateReplaced);
        _playerEventChannel->OnSpellBoardRefreshRequested.Subscribe(
            this, &UI_SpellBoardController::HandleSpellBoardRefreshRequested);
    }
    for (const ESpellElement element : Elements)
        for (int32_t grade = 0; grade < static_cast<int32_t>(Grades.size()); ++grade)
            if (const auto slot = GetSlot(element, grade)) {
                slot->OnSlotClicked.Subscribe(this, &UI_SpellBoardController::HandleSlotClicked);
                slot->OnSellClicked.Subscribe(this, &UI_SpellBoardController::HandleSellClicked);
            }
    LocalPlayerSlotResolver::OnUserSlotResolved.Subscribe(this, &UI_SpellBoardController::HandleUserSlotResolved);
    SubscribeSimulation();
    // The lock event only reports changes, so a lock that began before this subscription has to be
    // read from the simulation state.
    RefreshBuffEffectsFromSimulation();
}

// Mirrors OnEnable pair by pair. A subscription added there needs its counterpart here, or the
// channel keeps calling a disabled board, and a second enable subscribes it again.
void UI_SpellBoardController::OnDisable()
{
    if (_userInGameModel) {
        _userInGameModel->OnSpellChanged.Unsubscribe(this, &UI_SpellBoardController::HandleSpellChanged);
        _userInGameModel->OnUpgradeLevelChanged.Unsubscribe(this, &UI_SpellBoardController::HandleUpgradeLevelChanged);
    }
    if (_trailEventChannel) {
        _trailEventChannel->OnTrailArrived.Unsubscribe(this, &UI_SpellBoardController::HandleTrailArrived);
        _trailEventChannel->OnDeferralChanged.Unsubscribe(this, &UI_SpellBoardController::HandleDeferralChanged);
    }
    _focus->OnAutoCleared.Unsubscribe(this, &UI_SpellBoardController::HandleFocusAutoCleared);
    if (_tutorialEventChannel) {
        _tutorialEventChannel->OnStepStarted.Unsubscribe(this, &UI_SpellBoardController::HandleTutorialStepStarted);
        _tutorialEventChannel->OnStepCompleted.Unsubscribe(this, &UI_SpellBoardController::HandleTutorialStepCompleted);
    }
    if (_playerEventChannel) {
        _playerEventChannel->OnSpellMutateMarked.Unsubscribe(this, &UI_SpellBoardController::HandleSpellMutateMarked);
        _playerEventChannel->OnSpellBuffEffectChanged.Unsubscribe(
            this, &UI_SpellBoardController::HandleSpellBuffEffectChanged);
        _playerEventChannel->OnSpellMutateReplaced.Unsubscribe(
            this, &UI_SpellBoardController::HandleSpellMutateReplaced);
        _playerEventChannel->OnSpellBoardRefreshRequested.Unsubscribe(
            this, &UI_SpellBoardController::HandleSpellBoardRefreshRequested);
    }
    for (const ESpellElement element : Elements)
        for (int32_t grade = 0; grade < static_cast<int32_t>(Grades.size()); ++grade)
            if (const auto slot = GetSlot(element, grade)) {
                slot->OnSlotClicked.Unsubscribe(this, &UI_SpellBoardController::HandleSlotClicked);
                slot->OnSellClicked.Unsubscribe(this, &UI_SpellBoardController::HandleSellClicked);
            }
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(this, &UI_SpellBoardController::HandleUserSlotResolved);
    UnregisterSlots();
    // Simulation events have no Unsubscribe call here; dropping the stored subscription objects is
    // what ends them.
    _simulationSubscriptions.clear();
}

void UI_SpellBoardController::SubscribeSimulation()
{
    // Starts from an empty list, so that repeated calls do not pile up subscriptions.
    _simulationSubscriptions.clear();
    auto& events = QuantumViewFrame::Events();
    // The callbacks capture this reference and test it before touching the board, rather than
    // relying on a bare this pointer.
    const Engine::Ref<UI_SpellBoardController> self(this);
    _simulationSubscriptions.push_back(
        events.Subscribe<EventSpellElementLockChangedEvent>([self](const EventSpellElementLockChangedEvent& event) {
            // The local index is resolved when the event arrives, not when subscribing, since it
            // may still be unknown at that time. Locks of other players are ignored.
            if (self && event.PlayerIndex == self->ResolveLocalPlayerIndex())
                self->ApplyBuffEffects(event.Active != 0, static_cast<ESpellElement>(event.AllowedElement));
        }));
    // A settled lane plays no more: its rings stop, and a spell focused as it fell loses its card and its merge and
    // sell buttons, which would answer nothing over the watching player's dimmed board.
    const auto settle = [self](int32_t lane) {
        // Lanes count from 0 and player indices from 1, so lane 0 belongs to player 1. While the
        // local index is still -1, no lane from 0 up matches.
        if (!self || self->ResolveLocalPlayerIndex() != lane + 1)
            return;
        for (const ESpellElement element : Elements)
            for (int32_t grade = 0; grade < static_cast<int32_t>(Grades.size()); ++grade)
                if (const auto slot = self->GetSlot(element, grade))
                    slot->StopCooldown();
        // Popups are closed only when this board has a focused spell, so a settled lane leaves
        // unrelated popups open if nothing was focused.
        if (!self->_focus->HasFocus())
            return;
        if (self->_popupEventChannel)
            self->_popupEventChannel->AllPopupClose();
        self->_focus->ClearFocus();
    };
    // The flag passed with the lane is ignored: the board is stopped in the same way whatever its
    // value.
    SubscribePvpLaneSettled(events, _simulationSubscriptions, [settle](int32_t lane, bool) { settle(lane); });
}

void UI_SpellBoardController::OnStart()
{
    LoadSlotArt();
}

void UI_SpellBoardController::LoadSlotArt()
{
    // Sprites are loaded by key when drawn; a key the art does not have shows the engine's missing-sprite mark, so
    // only rows that name one are applied.
    if (!_specSpell || !_specSpellInfo)
        return;
    // Backgrounds depend on the grade alone, so one info row serves that column in every element
    // line.
    for (int32_t grade = 0; grade < static_cast<int32_t>(Grades.size()); ++grade) {
        const auto info = _specSpellInfo->GetSpellInfoByGrade(Grades[static_cast<size_t>(grade)]);
        if (!info || info->SpellSpriteKey.empty())
            continue;
        for (const ESpellElement element : Elements)
            if (const auto slot = GetSlot(element, grade))
                slot->SetBackground(info->SpellSpriteKey);
    }
    // Icons belong to the single spell, so here each element and grade pair needs its own lookup.
    for (const ESpellElement element : Elements)
        for (int32_t grade = 0; grade < static_cast<int32_t>(Grades.size()); ++grade) {
            const auto spell = _specSpell->GetSpellByElementAndGrade(element, Grades[static_cast<size_t>(grade)]);
            const auto slot = GetSlot(element, grade);
            if (spell && slot && !spell->IconKey.empty())
                slot->SetIcon(spell->IconKey);
        }
}

// Caches the first non-negative index and returns it from then on. A negative result means the
// slot is not resolved yet, and the next call asks again, so callers must be ready for -1.
int32_t UI_SpellBoardController::ResolveLocalPlayerIndex()
{
    if (_localPlayerIndex < 0)
        _localPlayerIndex = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    return _localPlayerIndex;
}

// Fills the same cache as ResolveLocalPlayerIndex as soon as the resolver announces the slot; an
// index already known is kept.
void UI_SpellBoardController::HandleUserSlotResolved()
{
    if (_localPlayerIndex < 0)
        _localPlayerIndex = LocalPlayerSlotResolver::UserPlayerIndex().Value;
}

void UI_SpellBoardController::HandleSpellChanged(const int& spellIndex)
{
    // The buffer takes the change while it must wait for a trail. It then comes back through
    // HandleTrailArrived or HandleDeferralChanged, so nothing may be drawn here.
    if (_deferral->TryEnqueue(spellIndex))
        return;
    ApplySpellChanged(spellIndex);
}

// Draws one change that is no longer held back. It compares the spell with the stored merge and
// sale sources, passes that to the refresher, and then clears the matching marker so that the next
// change of the same spell counts as an ordinary one.
void UI_SpellBoardController::ApplySpellChanged(int32_t spellIndex)
{
    const bool isMerge = spellIndex == _mergeSourceSpellIndex;
    const bool isSell = spellIndex == _sellSourceSpellIndex;
    _slotRefresher->ApplyChange(spellIndex, isMerge || isSell);
    // The sale effect plays here and not in HandleSellClicked, so it appears together with the
    // redrawn slot even if the change was held back. Grade values start one above slot indices: a
    // grade value of 3 sits at index 2.
    if (isSell && _specSpell)
        if (const auto spell = _specSpell->GetSpellData(spellIndex))
            if (const auto slot = GetSlot(spell->SpellElement, static_cast<int32_t>(spell->SpellGrade) - 1))
                slot->PlaySellEffect();
    if (isMerge)
        _mergeSourceSpellIndex = -1;
    if (isSell)
        _sellSourceSpellIndex = -1;
    // A changed count can alter what the focused slot offers, so the focus visual is refreshed
    // after the slot itself.
    _focus->RefreshFocusVisual();
}

// The entry leaves the buffer before it is applied; otherwise a later drain could apply the same
// change again.
void UI_SpellBoardController::HandleTrailArrived(const int32_t& spellIndex)
{
    _deferral->Remove(spellIndex);
    ApplySpellChanged(spellIndex);
}

void UI_SpellBoardController::HandleDeferralChanged()
{
    // Released spells go straight to ApplySpellChanged. Sending them through HandleSpellChanged
    // would offer them to the buffer again.
    _deferral->DrainReleasable(Callback<void(int32_t)>(this, &UI_SpellBoardController::ApplySpellChanged));
}

void UI_SpellBoardController::HandleSlotClicked(const ESpellElement& element, const int32_t& gradeIndex)
{
    // The index is used on Grades below, so anything outside 0 to 5 is dropped first.
    if (gradeIndex < 0 || gradeIndex >= static_cast<int32_t>(Grades.size()) || !_specSpell)
        return;
    const auto spell = _specSpell->GetSpellByElementAndGrade(element, Grades[static_cast<size_t>(gradeIndex)]);
    const auto slot = GetSlot(element, gradeIndex);
    if (!spell || !slot)
        return;
    // The first tap on a slot, or a tap on a different slot, moves the focus and ends here. Only a
    // tap on the slot already in focus goes on to merge.
    if (!_focus->IsFocused(*slot)) {
        _focus->SetFocus(slot, spell->SpellIndex);
        OpenSpellInfoPopup(spell->SpellIndex);
        return;
    }
    if (_popupEventChannel)
        _popupEventChannel->AllPopupClose();
    // TryMerge clears the focus itself when it goes ahead, so it is cleared here only when no
    // merge was possible.
    if (!TryMerge())
        _focus->ClearFocus();
}

// Returns whether a merge was attempted, not whether it produced a spell: once CanMerge has
// passed, the result is true even if Merge returns nothing.
bool UI_SpellBoardController::TryMerge()
{
    if (!_focus->HasFocus() || !_mergeService->CanMerge(_focus->FocusedSpellIndex()))
        return false;
    // The index is copied first, because the next line clears the focus it is read from.
    const int32_t source = _focus->FocusedSpellIndex();
    _focus->ClearFocus();
    // Set before Merge, so that a change of the source spell raised during the call is already
    // recognised as part of the merge.
    _mergeSourceSpellIndex = source;
    // Suppression brackets the merge: it opens before the model changes and must be closed on both
    // outcomes below, by deferring the result spell on success or by cancelling on failure.
    if (_trailEventChannel)
        _trailEventChannel->BeginSuppression();
    const auto result = _mergeService->Merge(source, PlayerNumber(ResolveLocalPlayerIndex()));
    if (!_trailEventChannel)
        return true;
    if (result) {
        // The result spell is deferred before its trail is requested, so its new count is held
        // back from the start of the flight.
        _trailEventChannel->EndSuppressionAndDefer(result->SpellIndex);
        _trailEventChannel->RequestSpellMergeTrail(source, result->SpellIndex);
    } else {
        _trailEventChannel->CancelSuppression();
    }
    return true;
}

bool UI_SpellBoardController::HasSpellInfoPopup()
{
    // The spell's info popup is optional content: a board without it only focuses.
    return Engine::TemplateLibrary::Find(std::string(*Engine::EnumName(EPopupType::Popup_InGameInfo_Spell))) != nullptr;
}

void UI_SpellBoardController::OpenSpellInfoPopup(int32_t spellIndex)
{
    if (!_popupEventChannel)
        return;
    // Open popups are closed even when the info popup turns out not to exist, so moving the focus
    // never leaves an old card on screen.
    _popupEventChannel->AllPopupClose();
    if (!HasSpellInfoPopup())
        return;
    // The opened callback receives only the popup, so the spell is remembered here. If another
    // slot is tapped before the popup opens, the later spell overwrites this one and is the one
    // shown.
    _pendingInfoSpellIndex = spellIndex;
    _popupEventChannel->RequestPopupOpen(EPopupType::Popup_InGameInfo_Spell,
        Callback<void(Engine::Ref<PopupBase>)>(this, &UI_SpellBoardController::HandleSpellInfoPopupOpened));
}

// Builds one setup function for each table row whose element and grade both appear in the grid;
// other rows have no slot to open them from. The list is empty without a spell table or popup
// template.
std::vector<std::function<void(PopupBase&)>> UI_SpellBoardController::SpellInfoSetups() const
{
    std::vector<std::function<void(PopupBase&)>> setups;
    if (!_specSpell || !HasSpellInfoPopup())
        return setups;
    // The index is captured by value, so the functions stay valid without the table row or this
    // controller. A popup of another type is left untouched.
    for (const SpellData& spell : _specSpell->datas)
        if (std::ranges::find(Elements, spell.SpellElement) != Elements.end()
            && std::ranges::find(Grades, spell.SpellGrade) != Grades.end())
            setups.push_back([index = spell.SpellIndex](PopupBase& popup) {
                if (auto* info = dynamic_cast<UI_InGameSpellInfoPopupController*>(&popup))
                    info->SetSpellData(index);
            });
    return setups;
}

void UI_SpellBoardController::HandleSpellInfoPopupOpened(Engine::Ref<PopupBase> popup)
{
    if (auto* info = dynamic_cast<UI_InGameSpellInfoPopupController*>(popup.TryGet()))
        info->SetSpellData(_pendingInfoSpellIndex);
}

// Sells one copy of the clicked spell. It needs a resolved player index, a loaded spell table and
// a grade index within the grid; otherwise the click does nothing.
void UI_SpellBoardController::HandleSellClicked(const ESpellElement& element, const int32_t& gradeIndex)
{
    if (ResolveLocalPlayerIndex() < 0 || !_specSpell || gradeIndex < 0
        || gradeIndex >= static_cast<int32_t>(Grades.size()))
        return;
    // While a tutorial step forces the next merge result, sales are refused, so the copies needed
    // for that merge cannot be sold.
    if (_mergeService && _mergeService->HasForcedResult())
        return;
    const auto spell = _specSpell->GetSpellByElementAndGrade(element, Grades[static_cast<size_t>(gradeIndex)]);
    if (!spell)
        return;
    // Set before Sell, because the model may report the change during the call and
    // ApplySpellChanged must already know it is a sale. A refused sale resets it, so that a later
    // ordinary change does not play the sale effect.
    _sellSourceSpellIndex = spell->SpellIndex;
    // The price shown is the one taken before the sale.
    const auto price = _sellService->GetSellPrice(spell->SpellGrade);
    if (!_sellService->Sell(spell->SpellIndex, PlayerNumber(ResolveLocalPlayerIndex()))) {
        _sellSourceSpellIndex = -1;
        return;
    }
    _focus->RefreshFocusVisual();
    // The floating price is optional and appears at the slot's position, showing the coin and
    // magic stone amounts read before the sale.
    if (_sellFloatingView)
        if (const auto slot = GetSlot(element, gradeIndex))
            _sellFloatingView->ShowSellPrice(slot->GetNode().Position(), price.Coin, price.MagicStone);
}

void UI_SpellBoardController::ShowRecipeFocus(const std::vector<int32_t>& spellIndices, bool isBookmark)
{
    // The old marks go first, since the new recipe may not include the slots they are on.
    ClearRecipeFocus();
    _recipeCountCache.clear();
    // Repeats add up to a count per spell: the list 7, 7, 9 gives 2 for spell 7 and 1 for spell 9,
    // so each slot is marked once with its total.
    for (const int32_t spellIndex : spellIndices)
        ++_recipeCountCache[spellIndex];
    if (!_specSpell)
        return;
    for (const auto& [spellIndex, count] : _recipeCountCache) {
        const auto spell = _specSpell->GetSpellData(spellIndex);
        if (!spell)
            continue;
        if (const auto slot = GetSlot(spell->SpellElement, static_cast<int32_t>(spell->SpellGrade) - 1))
            slot->SetRecipeFocus(count, isBookmark ? _bookmarkFocusColor : _materialFocusColor);
    }
}

void UI_SpellBoardController::ClearRecipeFocus()
{
    for (const ESpellElement element : Elements)
        for (int32_t grade = 0; grade < static_cast<int32_t>(Grades.size()); ++grade)
            if (const auto slot = GetSlot(element, grade))
                slot->ClearRecipeFocus();
}

// With an active lock on Fire, the Fire line shows the buff effect while the Water and Lightning
// slots pause their cooldown display. When active is false both effects are switched off on every
// line, whatever element is passed.
void UI_SpellBoardController::ApplyBuffEffects(bool active, ESpellElement allowed)
{
    for (const ESpellElement element : Elements) {
        const auto line = _view ? _view->GetLine(element) : Engine::Ref<UI_SpellBoardLineView>();
        if (!line)
            continue;
        line->SetBuffEffectActive(active && element == allowed);
        for (int32_t grade = 0; grade < line->SlotCount(); ++grade)
            if (const auto slot = line->GetSlot(grade))
                slot->SetCooldownPaused(active && element != allowed);
    }
}

// Rebuilds the lock display from the predicted frame instead of waiting for an event. Without a
// frame, with an unresolved player or with an expired timer, it clears the effects.
void UI_SpellBoardController::RefreshBuffEffectsFromSimulation()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    const int32_t local = ResolveLocalPlayerIndex();
    // The lock arrays are indexed from 0 and players from 1, so players 1 to 4 use entries 0 to 3.
    // The check keeps -1 and larger indices away from the arrays.
    if (frame && local >= 1 && local <= ELEMENT_LOCK_SLOT_COUNT) {
        const MatchGlobals& globals = Globals(*frame);
        const auto slot = static_cast<size_t>(local - 1);
        if (globals.SpellElementLockTimer[slot] > Fixed::FromInt(0)) {
            ApplyBuffEffects(true, static_cast<ESpellElement>(globals.SpellElementLockElement[slot]));
            return;
        }
    }
    ApplyBuffEffects(false, ESpellElement::None);
}

void UI_SpellBoardController::HandleSpellMutateMarked(
    const int32_t& spellIndex, const bool& active, const EEffectType& effectType)
{
    const auto spell = _specSpell ? _specSpell->GetSpellData(spellIndex) : SpecRow<SpellData>();
    if (!spell)
        return;
    if (const auto slot = GetSlot(spell->SpellElement, static_cast<int32_t>(spell->SpellGrade) - 1))
        slot->SetMutateEffectActive(active, effectType);
}

// Reuses the sale marker: the next applied change of this spell is drawn like a sale, with the
// sale effect, and then clears the marker.
void UI_SpellBoardController::HandleSpellMutateReplaced(const int32_t& spellIndex)
{
    _sellSourceSpellIndex = spellIndex;
}

void UI_SpellBoardController::HandleSpellBuffEffectChanged(const int32_t& spellIndex, const bool& active)
{
    const auto spell = _specSpell ? _specSpell->GetSpellData(spellIndex) : SpecRow<SpellData>();
    if (!spell)
        return;
    if (const auto slot = GetSlot(spell->SpellElement, static_cast<int32_t>(spell->SpellGrade) - 1))
        slot->SetSpellBuffEffectActive(active);
}

// Redraws the whole grid, then applies each held spell as a change with the same flag that merges
// and sales use, and finally restores the lock display, which comes from the simulation and not
// from the spell model.
void UI_SpellBoardController::HandleSpellBoardRefreshRequested()
{
    _slotRefresher->RefreshAll(Elements, Grades);
    if (_userInGameModel) {
        // A copy: applying a change may not alter the list, but the model is someone else's.
        std::vector<int32_t> spells;
        for (const UserInGameSpellData& held : _userInGameModel->GetAllSpells())
            spells.push_back(held._spellIndex);
        for (const int32_t spellIndex : spells)
            _slotRefresher->ApplyChange(spellIndex, true);
    }
    RefreshBuffEffectsFromSimulation();
}

// Reacts only to the upgrade types from UpgradeFire to UpgradeLightning; others have no line to
// play on. The level itself is not used.
void UI_SpellBoardController::HandleUpgradeLevelChanged(const EInGameUpgradeType& type, const int& level)
{
    const auto value = static_cast<int32_t>(type);
    // The cast takes the element whose value is 4 below the upgrade type's, so both enums must
    // keep their elements in the same order and at that distance.
    if (value >= static_cast<int32_t>(EInGameUpgradeType::UpgradeFire)
        && value <= static_cast<int32_t>(EInGameUpgradeType::UpgradeLightning) && _view)
        _view->PlayUpgradeEffect(static_cast<ESpellElement>(value - 4));
}

// Only an index above 0 counts as a forced result, so other steps leave the merge service alone.
// While it is set, HandleSellClicked also refuses sales.
void UI_SpellBoardController::HandleTutorialStepStarted(const std::shared_ptr<const TutorialStepData>& step)
{
    if (step && step->ForcedMergeResultSpellIndex > 0 && _mergeService) {
        _mergeService->SetForcedResult(step->ForcedMergeResultSpellIndex);
        // A slot focused before the lesson began loses its sell button too.
        _focus->RefreshFocusVisual();
    }
}

void UI_SpellBoardController::HandleTutorialStepCompleted(const std::shared_ptr<const TutorialStepData>& step)
{
    if (step && step->ForcedMergeResultSpellIndex > 0 && _mergeService)
        _mergeService->ClearForcedResult();
}

// Runs when the focus controller drops the focus by itself, so the info popup does not outlive the
// focus it belonged to.
void UI_SpellBoardController::HandleFocusAutoCleared()
{
    if (_popupEventChannel)
        _popupEventChannel->AllPopupClose();
}

bool UI_SpellBoardController::IsOverBoardSlot(const glm::vec2& screen) const
{
    return PopupRaycastGuard::IsPointerOverComponent<UI_SpellBoardSlotView>(screen);
}

// Clears the focus when the player presses somewhere unrelated. It does nothing without a focus or
// without a new press in this update.
void UI_SpellBoardController::OnUpdate()
{
    if (!_focus->HasFocus())
        return;
    const auto pressed = PointerInputDetector::TryGetPointerDown();
    if (!pressed)
        return;
    // These presses are left to their own targets. If a press on the focused slot cleared the
    // focus here, the click that follows would find the slot unfocused and focus it again instead
    // of merging.
    if (IsOverBoardSlot(*pressed) || PopupRaycastGuard::IsPointerOverActivePopup(*pressed)
        || PopupRaycastGuard::IsPointerOverFollowingUIInteractive(*pressed))
        return;
    if (_popupEventChannel)
        _popupEventChannel->AllPopupClose();
    _focus->ClearFocus();
}

} // namespace Morvane::Template
