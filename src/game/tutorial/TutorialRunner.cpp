/*
 * Plays a list of tutorial steps as one coroutine, with channel handlers running beside it. The
 * handlers only write small fields (a count, a wave number, flags, a set of popups), and
 * WaitForCondition polls those fields, so no handler resumes a step directly. OnCreate decides
 * whether this object takes part and builds the helpers; OnStart launches RunTutorial, which
 * awaits RunStep for one remaining step after another. The destroy token is handed to every wait,
 * so the coroutine ends with the object. A null tutorial channel marks an object that is not in
 * charge.
 */
#include "game/tutorial/TutorialRunner.h"

#include "engine/base/EventSubscription.h"
#include "engine/base/NumberParse.h"
#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/RLog.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/TimeScaleEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/player/UserBase.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/scenes/ArrivalNotices.h"
#include "game/services/IRewardService.h"
#include "game/services/analytics/EventLoggers.h"
#include "game/tutorial/TutorialDialogue.h"
#include "game/tutorial/TutorialEventChannel.h"
#include "game/tutorial/TutorialFocusMask.h"
#include "game/tutorial/TutorialFocusPresenter.h"
#include "game/tutorial/TutorialMatchSession.h"
#include "game/tutorial/TutorialRewardGranter.h"
#include "game/tutorial/TutorialStepData.h"
#include "game/tutorial/TutorialTrigger.h"
#include "lockstep/Runner.h"
#include "simulation/commands/GameSpeedCommand.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {
namespace {

constexpr std::string_view LogTag = "TutorialRunner";
constexpr const char* CaptainMovedKey = "CaptainMoved";
/// How long a freeze in the tutorial match waits for the simulation, in seconds of game time.
constexpr double FreezeSessionWaitSeconds = 5;

// One leading '+' is dropped before parsing, so "+3" is handed on as "3". An empty result means
// the text gave no number, and the WaveStarted case then logs and passes instead of waiting.
std::optional<int> ParseInvariantInt(const std::string& text)
{
    return Engine::ParseNumber<int>(std::string_view(text).substr(text.starts_with('+') ? 1 : 0));
}

} // namespace

REGISTER_COMPONENT(TutorialRunner);

// The saved index is the number of the next step to play, as RunStep stores StepIndex + 1. For a
// list of steps 5 to 8, a saved 4 passes (4 + 1 >= 5), 8 passes, and 9, stored after step 8, does
// not. Only the two ends are read, so the list has to be in ascending order, and a null at either
// end means not in charge.
bool TutorialRunner::IsInChargeRange(int currentIndex) const
{
    const Step first = _stepList.empty() ? nullptr : _stepList.front();
    const Step last = _stepList.empty() ? nullptr : _stepList.back();
    if (!first || !last)
        return false;
    return currentIndex + 1 >= first->StepIndex && last->StepIndex >= currentIndex;
}

void TutorialRunner::OnCreate()
{
    if (_focusMask)
        _focusMask->GetNode().SetActive(false);
    _stepList = ResolveTutorialSteps(_steps);
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    if (_userDataManager)
        _tutorialModel = _userDataManager->UserTutorialModel();

    bool inCharge = _tutorialModel && !_tutorialModel->IsClearOrSkipped() && !_stepList.empty()
        && IsInChargeRange(_tutorialModel->TutorialIndex());
    if (inCharge) {
        const Engine::Ref<EventHub> hub = EventHub::Instance();
        _tutorialEventChannel = hub->GetEvent<TutorialEventChannel>();
        _timeScaleEventChannel = hub->GetEvent<TimeScaleEventChannel>();
        _popupEventChannel = hub->GetEvent<PopupEventChannel>();
        _waveEventChannel = hub->GetEvent<WaveEventChannel>();
        if (!_tutorialEventChannel) {
            RLog::LogError("EventChannelManager에 TutorialEventChannel이 등록되지 않음", LogTag);
            inCharge = false;
        } else {
            // Both helpers exist only on an object in charge. RunStep uses them without a null
            // check, which holds because OnStart starts nothing without the tutorial channel.
            _focusPresenter = Engine::New<TutorialFocusPresenter>(_focusMask, _tutorialEventChannel);
            _rewardGranter = std::make_unique<TutorialRewardGranter>(
                _userDataManager->UserCurrencyModel(), GlobalServiceLocator::Instance().Get<IRewardService>());
        }
    }
    if (!inCharge) {
        // OnStart reads the cleared channel as the sign not to start the tutorial, should it still
        // be called after Destroy.
        _tutorialEventChannel = {};
        GetNode().Destroy();
    }
}

void TutorialRunner::OnEnable()
{
    Subscribe(true);
}

void TutorialRunner::OnDisable()
{
    Subscribe(false);
}

void TutorialRunner::Subscribe(bool subscribe)
{
    if (_tutorialEventChannel)
        Engine::SetSubscribed(
            _tutorialEventChannel->OnConditionNotified, subscribe, this, &TutorialRunner::HandleConditionNotified);
    if (_popupEventChannel) {
        Engine::SetSubscribed(_popupEventChannel->OnPopupClose, subscribe, this, &TutorialRunner::HandlePopupClosed);
        Engine::SetSubscribed(_popupEventChannel->OnPopupOpen, subscribe, this, &TutorialRunner::HandlePopupOpened);
    }
    if (_waveEventChannel) {
        Engine::SetSubscribed(_waveEventChannel->OnWaveStart, subscribe, this, &TutorialRunner::HandleWaveStart);
        Engine::SetSubscribed(_waveEventChannel->OnBossClear, subscribe, this, &TutorialRunner::HandleBossClear);
    }
}

void TutorialRunner::OnStart()
{
    if (!_tutorialEventChannel)
        return;
    // Calling front() needs a list that is not empty, which OnCreate ensured before it kept the
    // channel. Only a saved index of 0 on the list that begins with step 0 counts as the first
    // start.
    if (_tutorialModel->TutorialIndex() == 0 && _stepList.front() && _stepList.front()->StepIndex == 0)
        TutorialEventLogger::SendTutorialFirstStart();
    RunTutorial(DestroyToken()).Forget();
}

// Counts a notice only while a step runs and its key is the awaited one. WaitForCondition zeroes
// the count as it begins, so notices from before the wait are not carried into it.
void TutorialRunner::HandleConditionNotified(const std::string& key)
{
    if (_currentStepIndex >= 0 && key == _waitingConditionParam)
        ++_conditionMetCount;
}

// Keeps the highest wave number heard and never lowers it: once wave 3 has started, a later wait
// for wave 2 passes at once.
void TutorialRunner::HandleWaveStart(const int32_t&, const int32_t& wave, const int32_t&)
{
    _latestStartedWave = std::max(_latestStartedWave, int(wave));
}

// Stays set once raised, so a boss beaten before the step began to wait still satisfies it.
void TutorialRunner::HandleBossClear()
{
    _bossCleared = true;
}

// An opened type stays in the set even after its popup closes, so the PopupOpened condition means
// opened at some time while this object was listening.
void TutorialRunner::HandlePopupOpened(const EPopupType& type, const Callback<void(Engine::Ref<PopupBase>)>&)
{
    _openedPopups.insert(type);
}

// Unlike an opening, a closing counts only while a PopupClosed wait has named that type; earlier
// closings are ignored.
void TutorialRunner::HandlePopupClosed(const EPopupType& type)
{
    if (_currentStepIndex >= 0 && _waitingPopupType != EPopupType::None && _waitingPopupType == type)
        _popupClosed = true;
}

// Cancellation throws out of the pending wait and is swallowed here, because the task was started
// with Forget and nobody awaits it. The lines after the loop are then skipped, so TutorialFinished
// is raised only once the loop has run to its end.
Engine::Task<> TutorialRunner::RunTutorial(Engine::CancellationToken token)
{
    try {
        const int savedIndex = _tutorialModel->TutorialIndex();
        for (const Step& step : _stepList) {
            // With steps 5 to 8 and a saved index of 7, steps 5 and 6 are passed over and 7 and 8
            // are played. Null entries, from keys that gave no step, are passed over too.
            if (!step || step->StepIndex < savedIndex)
                continue;
            co_await RunStep(step, token);
        }
        _tutorialEventChannel->TutorialFinished();
        GetNode().Destroy();
    } catch (const Engine::OperationCanceled&) {
    }
}

Engine::Task<> TutorialRunner::RunStep(Step step, Engine::CancellationToken token)
{
    _waitingConditionParam.clear();
    _currentStepIndex = step->StepIndex;
    _tutorialModel->SetAutoSaveZone(step->AllowAutoSave);

    // A gate waits for its condition before anything is shown, whereas other steps show first and
    // wait further down.
    if (step->IsGate())
        co_await WaitForCondition(step, token);

    if (step->DelayBeforeStart > 0) {
        const bool block = step->BlockTouchDuringDelay && _focusMask;
        if (block)
            _focusMask->BlockAllTouch();
        co_await Delay(step->DelayBeforeStart, step->UseUnscaledTime, token);
        if (block)
            _focusMask->ReleaseFocus();
    }

    // A step's words and focus never stand, away from the tutorial's match, over a notice: the lobby hands over the
    // match's rewards as it opens, and its words follow once they have gone, or at once when none came. In the match
    // the notices come and go with the fight itself.
    if ((step->UseDialogue || step->UseFocus) && !TutorialMatchSession::IsActive())
        co_await WaitForArrivalNotices(token);
    // Nor over a popup the player opened (the settings, a hero's or a spell's information, the leave question): the
    // step starts once it has closed. A step that waited for a popup to open speaks of that popup.
    if ((step->UseDialogue || step->UseFocus) && step->ConditionType != TutorialConditionType::PopupOpened
        && _popupEventChannel)
        co_await Engine::WaitUntil([this] { return !_popupEventChannel->HasActivePopup(); }, token);

    // Announced before the wait for the focus target, because a listener's reaction, or the popup
    // requested next, may be what brings that target up.
    _tutorialEventChannel->StepStarted(step);
    TutorialEventLogger::SendStepStart(*step);
    if (step->OpenPopup != EPopupType::None && _popupEventChannel)
        _popupEventChannel->RequestPopupOpen(step->OpenPopup);

    // A local copy, since the step is shared and const: an empty target key turns focus off for
    // this run, and the tear-down below tests the same copy.
    bool useFocus = step->UseFocus;
    if (useFocus && step->FocusTargetKey.empty()) {
        RLog::LogError(
            fmt::format("Step {0}: UseFocus인데 FocusTargetKey가 비어있음 - 포커스 생략", step->StepIndex), LogTag);
        useFocus = false;
    } else if (useFocus && _focusMask && !_focusPresenter->IsFocusTargetReady(step)) {
        co_await Engine::WaitUntil([this, step] { return _focusPresenter->IsFocusTargetReady(step); }, token);
    }

    // The freeze comes after the wait for the target, so this step does not stop the game while
    // the target has yet to appear.
    if (step->PauseGame)
        co_await SetGameFrozenAsync(true, token);
    if (useFocus && _focusMask)
        co_await _focusPresenter->SetupFocusAsync(step, token);
    // The flag is true in just the two cases where a screen tap ends the dialogue: a gate, and the
    // ScreenTap condition.
    if (step->UseDialogue && _dialogue)
        _dialogue->Show(step->DialogueKey, step->IsGate() || step->ConditionType == TutorialConditionType::ScreenTap);

    // A gate's condition was already met above, so only its dialogue is left to be tapped away.
    // Without dialogue it goes straight on to the tear-down.
    if (step->IsGate()) {
        if (step->UseDialogue)
            co_await WaitForScreenTap(step, token);
    } else {
        co_await WaitForCondition(step, token);
    }

    if (useFocus && _focusMask)
        _focusMask->ReleaseFocus();
    if (step->UseDialogue && _dialogue)
        _dialogue->Hide();
    if (step->PauseGame)
        co_await SetGameFrozenAsync(false, token);

    // Storing the next number makes RunTutorial skip this step after a restart: finishing step 6
    // stores 7. Nothing suspends from here to the end, so a cancellation cannot fall between the
    // progress and the reward.
    _tutorialModel->SetTutorialIndex(step->StepIndex + 1);
    if (step->IsFinalStep) {
        _tutorialModel->SetTutorialClear();
        TutorialEventLogger::SendTutorialAllClear();
    }
    // Rewards are granted before the saves below, so that what is written on the final step and
    // uploaded at a checkpoint comes after the grant.
    _rewardGranter->Grant(*step);
    if (step->IsFinalStep)
        SaveAllUserData();
    if (step->IsCheckPoint || step->IsFinalStep)
        _userDataManager->ForceServerSaveAsync(true).Forget();
    // Reset before StepCompleted is raised, so listeners that ask for the current step get -1 and
    // condition notices no longer count.
    _currentStepIndex = -1;
    _tutorialEventChannel->StepCompleted(step);
    TutorialEventLogger::SendStepComplete(*step);
}

// Returns once the step's condition holds. Waves, boss clears and opened popups are remembered
// from before the wait; popup closings and keyed notices count only from its start. A condition
// whose parameter is unusable is logged and passes at once, so a wrongly filled step does not hold
// up the tutorial.
Engine::Task<> TutorialRunner::WaitForCondition(Step step, Engine::CancellationToken token)
{
    _conditionMetCount = 0;
    switch (step->ConditionType) {
    case TutorialConditionType::ScreenTap:
        co_await WaitForScreenTap(step, token);
        break;
    case TutorialConditionType::PopupClosed:
        // The flag is cleared and the type named before the wait suspends, so only a closing from
        // now on can end it.
        _popupClosed = false;
        _waitingPopupType = step->WaitClosePopup;
        co_await Engine::WaitUntil([this] { return _popupClosed; }, token);
        _popupClosed = false;
        _waitingPopupType = EPopupType::None;
        break;
    case TutorialConditionType::Auto:
        // Unscaled time lets the delay run out even when the step has frozen the time scale.
        if (step->AutoCompleteDelay > 0)
            co_await Delay(step->AutoCompleteDelay, true, token);
        break;
    case TutorialConditionType::WaveStarted:
        if (const auto wave = ParseInvariantInt(step->ConditionParam))
            co_await Engine::WaitUntil([this, target = *wave] { return _latestStartedWave >= target; }, token);
        else
            RLog::LogError(fmt::format("Step {0}: WaveStarted 조건의 ConditionParam('{1}')이 웨이브 번호가 아님 - 즉시 "
                                       "통과 처리",
                               step->StepIndex, step->ConditionParam),
                LogTag);
        break;
    case TutorialConditionType::BossCleared:
        co_await Engine::WaitUntil([this] { return _bossCleared; }, token);
        break;
    case TutorialConditionType::PopupOpened:
        if (step->WaitOpenPopup == EPopupType::None)
            RLog::LogError(
                fmt::format("Step {0}: PopupOpened 조건인데 WaitOpenPopup이 None - 즉시 통과 처리", step->StepIndex),
                "튜토리얼");
        else
            co_await Engine::WaitUntil(
                [this, popup = step->WaitOpenPopup] { return _openedPopups.contains(popup); }, token);
        break;
    case TutorialConditionType::SceneLoaded:
        if (step->ConditionParam.empty())
            RLog::LogError(
                fmt::format("Step {0}: SceneLoaded 조건인데 ConditionParam(씬 이름)이 비어있음 - 즉시 통과 처리",
                    step->StepIndex),
                "튜토리얼");
        else
            co_await Engine::WaitUntil(
                [name = step->ConditionParam] { return Engine::SceneManager::IsLoaded(name); }, token);
        break;
    case TutorialConditionType::CaptainMoved:
        // This condition listens for a fixed key and takes no notice of the step's ConditionParam.
        _waitingConditionParam = CaptainMovedKey;
        co_await Engine::WaitUntil([this] { return _conditionMetCount > 0; }, token);
        break;
    case TutorialConditionType::ButtonClick:
    default: {
        // With no parameter given, the focused target doubles as the awaited key, so a step that
        // points at a button needs to name it only once.
        _waitingConditionParam = step->ConditionParam.empty() ? step->FocusTargetKey : step->ConditionParam;
        const int required = step->RequiredRepeatCount();
        // An active-mode trigger announced itself when it came up, perhaps before this wait began.
        if (step->ConditionRepeatCount < 2)
            if (const auto trigger = _tutorialEventChannel->FindTrigger(_waitingConditionParam);
                trigger && trigger->TriggerMode() == TutorialTriggerMode::OnActive)
                ++_conditionMetCount;
        // Each matching notice adds one, so a required count of 3 needs three of them. The credit
        // above is given only for repeat counts below 2, as a trigger that is merely active stands
        // for a single notice.
        co_await Engine::WaitUntil([this, required] { return _conditionMetCount >= required; }, token);
        _conditionMetCount = 0;
        break;
    }
    }
}

// With dialogue, the first press completes text that is still being typed and a later one ends the
// wait. Touches are blocked through the mask until the typing and the tap delay are over. Without
// dialogue, the first press from the next frame on is enough.
Engine::Task<> TutorialRunner::WaitForScreenTap(Step step, Engine::CancellationToken token)
{
    if (step->UseDialogue && _dialogue) {
        if (_focusMask)
            _focusMask->SetBlockAll(true);
        while (_dialogue->IsTyping()) {
            // Completing the typing goes round the loop without yielding a frame, so it relies on
            // IsTyping turning false at once.
            if (Engine::Input::PointerDownThisFrame())
                _dialogue->CompleteTyping();
            else
                co_await Engine::NextFrame(token);
        }
        if (step->DialogueTapDelay > 0)
            co_await Delay(step->DialogueTapDelay, true, token);
        if (_focusMask)
            _focusMask->SetBlockAll(false);
    }
    // The press that finished the typing does not count.
    co_await Engine::NextFrame(token);
    co_await Engine::WaitUntil([] { return Engine::Input::PointerDownThisFrame(); }, token);
}

void TutorialRunner::SetTimeScaleFrozen(bool frozen)
{
    if (!_timeScaleEventChannel)
        return;
    if (frozen)
        _timeScaleEventChannel->Pause();
    else
        _timeScaleEventChannel->Resume();
}

// Inside the tutorial match the freeze is a speed command to the simulation; elsewhere it is the
// time scale. RunStep calls this in pairs, true before the presentation and false after it, and
// each call picks its route anew.
Engine::Task<> TutorialRunner::SetGameFrozenAsync(bool frozen, Engine::CancellationToken token)
{
    if (!TutorialMatchSession::IsActive()) {
        SetTimeScaleFrozen(frozen);
        co_return;
    }
    // A session may still be starting up when a step wants its freeze, so this waits for it up to
    // the limit and otherwise falls back to the time scale.
    const bool running = co_await Engine::WaitUntil([] { return QuantumViewFrame::RunningGame() != nullptr; },
        FreezeSessionWaitSeconds, Engine::Time::Scaled(), token);
    if (!running) {
        RLog::LogError("Quantum 세션이 준비되지 않아 GameSpeed 프리징 불가 - timeScale 폴백", LogTag);
        SetTimeScaleFrozen(frozen);
        co_return;
    }
    GameSpeedCommand command;
    command.TargetSpeed = frozen ? Lockstep::Fixed::Zero() : Lockstep::Fixed::One();
    // A negative slot is replaced by slot 0 when the command is sent.
    const int32_t slot = LocalPlayerSlotResolver::UserSlot();
    QuantumViewFrame::RunningGame()->Send(slot < 0 ? 0 : slot, command);
}

Engine::Task<> TutorialRunner::Delay(float seconds, bool unscaled, Engine::CancellationToken token)
{
    if (unscaled)
        co_await Engine::DelayUnscaled(seconds, token);
    else
        co_await Engine::Delay(seconds, token);
}

// Empty entries in the model list are skipped. The manager itself is not tested, as a step runs
// only after OnCreate has found it.
void TutorialRunner::SaveAllUserData()
{
    for (const auto& model : _userDataManager->GetModelList())
        if (model)
            model->Save();
}

} // namespace Morvane::Template
