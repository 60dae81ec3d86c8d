#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/bots/FirstPlayBotScriptTracker.h"
#include "game/services/content/ContentUnlockConditionEvaluator.h"
#include "game/services/content/ContentUnlockQueue.h"
#include "game/services/content/IContentService.h"
#include "game/services/content/IContentUnlockContext.h"

#include <memory>
#include <string>

namespace Morvane::Template {

class ContentController;
class ContentEventChannel;
class ContentUnlockSequenceRunner;
class PopupEventChannel;
class SceneEventChannel;
class SpecData_Content;
class StageEventChannel;
class UserContentUnlockModel;
class UserInGameModel;
class UserInGameRecordModel;
class UserInfoModel;
class UserTutorialModel;

/// Decides when the lobby's contents unlock. It counts the stage tries, tests every content's condition against the
/// player's progress, queues the contents that became due, keeps the lobby widgets that show each content, and
/// starts the unlock sequence once the lobby's content page is shown and no scene is loading. A content is unlocked
/// for good when the sequence reports it: its widgets are told to reveal it and the index is recorded. The queue is
/// in memory only; the next evaluation rebuilds it. A global service on the boot object. Main thread only.
class ContentManager final : public Engine::Component, public IContentService, public IContentUnlockContext {
    FIELDS(ContentManager)

public:
    ContentManager();
    ~ContentManager() override;

    Engine::Task<> Initialize(Engine::Ref<UserDataManager> userDataManager) override;
    void NotifyCondition(int conditionType) override;

    int StageTryCount() const override;
    int PlayerLevel() const override;
    int HighestClearedDifficulty() const override;

    /// True when no widget is registered for the content, or when every registered widget is gone or allows it.
    bool IsUnlockAvailable(int contentIndex) const;
    bool IsPending(int contentIndex) const;
    /// Reveals the content on its widgets, then records it.
    void Unlock(int contentIndex);
    void CancelSequence();
    /// True while the unlock sequence runs: waiting for the screen to clear of popups and toasts, or announcing.
    bool IsAnnouncing() const noexcept;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool IsTutorialCleared() const;
    void EvaluateAll();
    void TryStartSequence();
    void EvaluateAndTryStart();
    void UnbindModels();

    void HandleStageStart(const int32_t& stage);
    void HandleReady();
    void HandleNotReady();
    void HandleControllerRegister(const int32_t& contentIndex, const Engine::Ref<ContentController>& controller);
    void HandleControllerUnregister(const int32_t& contentIndex, const Engine::Ref<ContentController>& controller);
    void HandleSceneLoadRequested(const std::string& sceneName);
    void HandleSceneTransitionComplete();
    void HandleLevelChanged(const int& level);
    void HandleHighestStageChanged(const int& stage);
    void HandleTutorialCleared();
    void HandleUnlockAvailabilityChanged();

    Engine::Ref<ContentEventChannel> _contentEventChannel;
    Engine::Ref<StageEventChannel> _stageEventChannel;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    std::shared_ptr<SpecData_Content> _spec;
    Engine::Ref<UserContentUnlockModel> _model;
    Engine::Ref<UserInGameModel> _inGameModel;
    Engine::Ref<UserInfoModel> _infoModel;
    Engine::Ref<UserInGameRecordModel> _recordModel;
    Engine::Ref<UserTutorialModel> _tutorialModel;
    ContentUnlockConditionEvaluator _evaluator;
    Engine::Owned<ContentUnlockSequenceRunner> _runner;
    FirstPlayBotScriptTracker _botScriptTracker;
    std::shared_ptr<ContentPendingQueue> _pendingQueue;
    std::shared_ptr<ContentControllerRegistry> _controllerRegistry;
    std::unique_ptr<Engine::CancellationSource> _sequenceCts;
    bool _isTabReady = false;
    bool _isSceneReady = false;
};

} // namespace Morvane::Template
