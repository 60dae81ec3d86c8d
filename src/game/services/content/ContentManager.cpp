/*
 * Queues lobby contents whose unlock condition is met and runs their unlock sequence when the
 * lobby can show it. Progress, stage, widget and scene events lead to EvaluateAll, which fills the
 * pending queue, and mostly on to TryStartSequence, which prunes the queue and starts the runner.
 * The runner shares the queue and the widget registry with this class and calls back into Unlock,
 * which records the content so that it is not queued again. Initialize must have bound the models
 * and built the runner before anything can start, and both ready flags must be set.
 */
#include "game/services/content/ContentManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/ContentEventChannel.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/StageEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/lobby/UserContentUnlockModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserInGameRecordModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/services/content/ContentUnlockSequenceRunner.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/lobby/SpecData_Content.h"
#include "game/ui/toolkit/content/ContentController.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(ContentManager);

namespace {

// Only the initial reserve for a content's widget list; the list may grow past it.
constexpr size_t RegistryListCapacity = 2;

} // namespace

// Both containers exist from construction on, because the handlers and queries dereference them
// without a null test, and widgets may register before Initialize runs. They are shared pointers
// so that the runner can hold the same objects.
ContentManager::ContentManager()
    : _pendingQueue(std::make_shared<ContentPendingQueue>())
    , _controllerRegistry(std::make_shared<ContentControllerRegistry>())
{
}

// Defined here, where ContentUnlockSequenceRunner is a complete type; the header only
// forward-declares it.
ContentManager::~ContentManager() = default;

void ContentManager::OnCreate()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _contentEventChannel = hub->GetEvent<ContentEventChannel>();
    _stageEventChannel = hub->GetEvent<StageEventChannel>();
    _popupEventChannel = hub->GetEvent<PopupEventChannel>();
    _sceneEventChannel = hub->GetEvent<SceneEventChannel>();
}

void ContentManager::OnEnable()
{
    if (_stageEventChannel)
        _stageEventChannel->OnStageStart.Subscribe(this, &ContentManager::HandleStageStart);
    if (_contentEventChannel) {
        _contentEventChannel->OnReady.Subscribe(this, &ContentManager::HandleReady);
        _contentEventChannel->OnNotReady.Subscribe(this, &ContentManager::HandleNotReady);
        _contentEventChannel->OnControllerRegister.Subscribe(this, &ContentManager::HandleControllerRegister);
        _contentEventChannel->OnControllerUnregister.Subscribe(this, &ContentManager::HandleControllerUnregister);
    }
    // Both kinds of load request close the scene gate through one handler; only a completed
    // transition opens it again.
    if (_sceneEventChannel) {
        _sceneEventChannel->OnRequestLoadSceneTransition.Subscribe(this, &ContentManager::HandleSceneLoadRequested);
        _sceneEventChannel->OnRequestLoadScene.Subscribe(this, &ContentManager::HandleSceneLoadRequested);
        _sceneEventChannel->OnCompleteSceneTransition.Subscribe(this, &ContentManager::HandleSceneTransitionComplete);
    }
}

void ContentManager::OnDisable()
{
    if (_stageEventChannel)
        _stageEventChannel->OnStageStart.Unsubscribe(this, &ContentManager::HandleStageStart);
    if (_contentEventChannel) {
        _contentEventChannel->OnReady.Unsubscribe(this, &ContentManager::HandleReady);
        _contentEventChannel->OnNotReady.Unsubscribe(this, &ContentManager::HandleNotReady);
        _contentEventChannel->OnControllerRegister.Unsubscribe(this, &ContentManager::HandleControllerRegister);
        _contentEventChannel->OnControllerUnregister.Unsubscribe(this, &ContentManager::HandleControllerUnregister);
    }
    if (_sceneEventChannel) {
        _sceneEventChannel->OnRequestLoadSceneTransition.Unsubscribe(this, &ContentManager::HandleSceneLoadRequested);
        _sceneEventChannel->OnRequestLoadScene.Unsubscribe(this, &ContentManager::HandleSceneLoadRequested);
        _sceneEventChannel->OnCompleteSceneTransition.Unsubscribe(this, &ContentManager::HandleSceneTransitionComplete);
    }
}

// The model subscriptions are dropped here and not in OnDisable, so a disabled manager still hears
// level, stage and tutorial changes. Cancelling comes before the reset, as CancelSequence needs
// the source to signal a running sequence.
void ContentManager::OnDestroy()
{
    UnbindModels();
    CancelSequence();
    _sequenceCts.reset();
}

Engine::Task<> ContentManager::Initialize(Engine::Ref<UserDataManager> userDataManager)
{
    // Unbinding first keeps a repeated call from subscribing twice to the same model. The pointers
    // themselves stay set, so a null manager leaves the earlier models in place and they are bound
    // again below.
    UnbindModels();
    if (userDataManager) {
        _model = userDataManager->UserContentUnlockModel();
        _inGameModel = userDataManager->UserInGameModel();
        _infoModel = userDataManager->UserInfoModel();
        _recordModel = userDataManager->UserInGameRecordModel();
        _tutorialModel = userDataManager->UserTutorialModel();
    }
    if (_infoModel)
        _infoModel->OnLevelChanged.Subscribe(this, &ContentManager::HandleLevelChanged);
    if (_recordModel)
        _recordModel->OnHighestStageChanged.Subscribe(this, &ContentManager::HandleHighestStageChanged);
    if (_tutorialModel)
        _tutorialModel->OnTutorialCleared.Subscribe(this, &ContentManager::HandleTutorialCleared);
    if (const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _spec = specs->Manager()->GetSpecData<SpecData_Content>();
    // The runner's callbacks test this reference before use; once the manager is gone, Unlock is
    // not called and every content reads as unavailable.
    Engine::Ref<ContentManager> self(this);
    _runner = Engine::New<ContentUnlockSequenceRunner>(
        _popupEventChannel, _pendingQueue, _controllerRegistry,
        [self](int contentIndex) {
            if (self)
                self->Unlock(contentIndex);
        },
        [self](int contentIndex) { return self && self->IsUnlockAvailable(contentIndex); });
    // Only fills the queue; the sequence waits for a later event that calls TryStartSequence.
    EvaluateAll();
    co_return;
}

void ContentManager::UnbindModels()
{
    if (_infoModel)
        _infoModel->OnLevelChanged.Unsubscribe(this, &ContentManager::HandleLevelChanged);
    if (_recordModel)
        _recordModel->OnHighestStageChanged.Unsubscribe(this, &ContentManager::HandleHighestStageChanged);
    if (_tutorialModel)
        _tutorialModel->OnTutorialCleared.Unsubscribe(this, &ContentManager::HandleTutorialCleared);
}

// The condition type is ignored: every content is tested again, whichever condition changed.
void ContentManager::NotifyCondition(int)
{
    EvaluateAndTryStart();
}

int ContentManager::StageTryCount() const
{
    return _model ? _model->StageTryCount() : 0;
}

int ContentManager::PlayerLevel() const
{
    return _infoModel ? _infoModel->Level() : 0;
}

// A finished or skipped tutorial counts as difficulty 1. With no recorded stage the result is then
// 1, while a record of 3 stays 3.
int ContentManager::HighestClearedDifficulty() const
{
    const int recorded = _recordModel ? _recordModel->GetHighestStage() : 0;
    const int tutorial = _tutorialModel && _tutorialModel->IsClearOrSkipped() ? 1 : 0;
    return std::max(recorded, tutorial);
}

bool ContentManager::IsTutorialCleared() const
{
    return _tutorialModel && _tutorialModel->IsClearOrSkipped();
}

bool ContentManager::IsUnlockAvailable(int contentIndex) const
{
    const auto found = _controllerRegistry->find(contentIndex);
    if (found == _controllerRegistry->end())
        return true;
    return std::all_of(found->second.begin(), found->second.end(),
        [](const Engine::Ref<ContentController>& controller) { return !controller || controller->IsUnlockAllowed(); });
}

// Keeps EvaluateAll, which runs on many events, from queueing a content twice. Rows that are null
// are passed over.
bool ContentManager::IsPending(int contentIndex) const
{
    return std::any_of(_pendingQueue->begin(), _pendingQueue->end(),
        [contentIndex](const SpecRow<ContentData>& row) { return row && row->ContentIndex == contentIndex; });
}

void ContentManager::Unlock(int contentIndex)
{
    if (_contentEventChannel)
        _contentEventChannel->RevealContent(contentIndex);
    // Once recorded, HasUnlocked keeps the content out of later evaluations, and TryStartSequence
    // removes any entry still queued for it.
    if (_model)
        _model->AddUnlocked(contentIndex);
}

// Only signals the token. The source stays until TryStartSequence replaces it or OnDestroy resets
// it, so repeated calls are harmless.
void ContentManager::CancelSequence()
{
    if (_sequenceCts)
        _sequenceCts->Cancel();
}

// Adds newly due contents and removes none. Nothing is queued before the tutorial is cleared or
// skipped, or while the model or the table is absent.
void ContentManager::EvaluateAll()
{
    if (!_model || !_spec || !IsTutorialCleared())
        return;
    const SpecRows<ContentData>& rows = _spec->GetAllData();
    for (size_t i = 0; i < rows.size(); ++i) {
        const ContentData& row = rows[i];
        if (row.NotUse || !IsUnlockAvailable(row.ContentIndex) || _model->HasUnlocked(row.ContentIndex)
            || IsPending(row.ContentIndex) || !_evaluator.IsSatisfied(row, *this))
            continue;
        // The queue outlives this loop, so it stores a row handle and not the local reference.
        _pendingQueue->push_back(rows.Handle(i));
    }
}

void ContentManager::TryStartSequence()
{
    // With any gate closed the queue is left as it is, and a later event tries again. A running
    // sequence is never started a second time.
    if (!_isTabReady || !_isSceneReady || !_runner || _runner->IsRunning())
        return;
    ContentPendingQueue& queue = *_pendingQueue;
    // Null rows must go in this first pass, because the second one dereferences each row without a
    // test. Contents unlocked since they were queued go as well.
    std::erase_if(queue,
        [this](const SpecRow<ContentData>& row) { return !row || (_model && _model->HasUnlocked(row->ContentIndex)); });
    // A content dropped here is not lost: a later EvaluateAll queues it again once its widgets
    // allow it.
    std::erase_if(queue, [this](const SpecRow<ContentData>& row) { return !IsUnlockAvailable(row->ContentIndex); });
    if (queue.empty())
        return;
    if (_sequenceCts)
        _sequenceCts->Cancel();
    // Linked to the destroy token, so the sequence is cancelled either by CancelSequence or by the
    // component's destruction.
    _sequenceCts = std::make_unique<Engine::CancellationSource>(Engine::CancellationSource::Linked({ DestroyToken() }));
    _runner->RunAsync(_sequenceCts->Token()).Forget();
}

bool ContentManager::IsAnnouncing() const noexcept
{
    return _runner && _runner->IsRunning();
}

void ContentManager::EvaluateAndTryStart()
{
    EvaluateAll();
    TryStartSequence();
}

// The difficulty comes from the in-game model and not from the event's argument. Tutorial stages
// and anything below count for nothing.
void ContentManager::HandleStageStart(const int32_t&)
{
    if (!_model || !_inGameModel)
        return;
    const EDifficultyLevel difficulty = _inGameModel->Difficulty();
    if (static_cast<int>(difficulty) <= static_cast<int>(EDifficultyLevel::Tutorial))
        return;
    // Counted before the tutorial test, so the bot script tracker advances even for a player whose
    // tutorial is not cleared, while the stage tries do not.
    _botScriptTracker.IncrementIfNotTutorial(difficulty);
    if (!IsTutorialCleared())
        return;
    _model->IncreaseStageTryCount();
    // Queues only, since a stage is starting; the announcement is left to a later event that finds
    // both gates open.
    EvaluateAll();
}

void ContentManager::HandleReady()
{
    _isTabReady = true;
    EvaluateAndTryStart();
}

void ContentManager::HandleNotReady()
{
    // The flag drops before the cancel, so an event that arrives while the sequence winds down
    // cannot start a new one.
    _isTabReady = false;
    CancelSequence();
}

void ContentManager::HandleControllerRegister(
    const int32_t& contentIndex, const Engine::Ref<ContentController>& controller)
{
    if (!controller)
        return;
    auto found = _controllerRegistry->find(contentIndex);
    if (found == _controllerRegistry->end()) {
        found = _controllerRegistry->emplace(contentIndex, std::vector<Engine::Ref<ContentController>>()).first;
        found->second.reserve(RegistryListCapacity);
    }
    auto& list = found->second;
    // A repeated registration returns here, which keeps one list entry and one availability
    // subscription for the controller under this content.
    if (std::find(list.begin(), list.end(), controller) != list.end())
        return;
    list.push_back(controller);
    controller->OnUnlockAvailabilityChanged.Subscribe(this, &ContentManager::HandleUnlockAvailabilityChanged);
}

void ContentManager::HandleControllerUnregister(
    const int32_t& contentIndex, const Engine::Ref<ContentController>& controller)
{
    const auto found = _controllerRegistry->find(contentIndex);
    if (found == _controllerRegistry->end())
        return;
    auto& list = found->second;
    const auto listed = std::find(list.begin(), list.end(), controller);
    // A controller that is not listed under this content leaves the subscriptions untouched.
    if (listed == list.end())
        return;
    if (controller)
        controller->OnUnlockAvailabilityChanged.Unsubscribe(this, &ContentManager::HandleUnlockAvailabilityChanged);
    list.erase(listed);
    // IsUnlockAvailable answers true for a missing entry just as it would for an empty list, so
    // removing it does not hold the content back.
    if (list.empty())
        _controllerRegistry->erase(found);
}

void ContentManager::HandleSceneLoadRequested(const std::string&)
{
    _isSceneReady = false;
    CancelSequence();
}

// The scene flag starts false, so no sequence runs before the first completed transition, even if
// the lobby tab is ready earlier.
void ContentManager::HandleSceneTransitionComplete()
{
    _isSceneReady = true;
    EvaluateAndTryStart();
}

void ContentManager::HandleLevelChanged(const int&)
{
    EvaluateAndTryStart();
}

void ContentManager::HandleHighestStageChanged(const int&)
{
    EvaluateAndTryStart();
}

void ContentManager::HandleTutorialCleared()
{
    EvaluateAndTryStart();
}

void ContentManager::HandleUnlockAvailabilityChanged()
{
    // Widgets can report a change before Initialize has bound a model; there is nothing to
    // evaluate then.
    if (_model)
        EvaluateAndTryStart();
}

} // namespace Morvane::Template
