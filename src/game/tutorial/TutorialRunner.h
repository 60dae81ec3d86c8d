#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/core/patterns/Callback.h"
#include "game/ui/toolkit/EPopupType.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Morvane::Template {

class PopupBase;
class PopupEventChannel;
class TimeScaleEventChannel;
class TutorialDialogue;
class TutorialEventChannel;
class TutorialFocusMask;
class TutorialFocusPresenter;
class TutorialRewardGranter;
class TutorialStepData;
class UserDataManager;
class UserTutorialModel;
class WaveEventChannel;

/// Plays one scene's share of the tutorial: it takes charge when the saved progress falls in its list of steps,
/// then plays them one by one (gate, delay, popup, freeze, focus, dialogue, completion wait, tear-down) and on each
/// completion saves the progress, grants the step's rewards and forces uploads at checkpoints and at the end. Not
/// in charge, or done, it destroys its own object: nothing else may live on it. A step cut short by the scene's end
/// is neither torn down nor saved, so it runs again next time.
class TutorialRunner final : public Engine::Component {
public:
    FIELDS(TutorialRunner, _focusMask, _dialogue, _steps)

    using Step = std::shared_ptr<const TutorialStepData>;

    /// A saved index one below the first step up to the last step.
    bool IsInChargeRange(int currentIndex) const;

    void HandleConditionNotified(const std::string& key);
    void HandleWaveStart(const int32_t& stage, const int32_t& wave, const int32_t& maxWave);
    void HandleBossClear();
    void HandlePopupOpened(const EPopupType& type, const Callback<void(Engine::Ref<PopupBase>)>& onComplete);
    void HandlePopupClosed(const EPopupType& type);

    int CurrentStepIndex() const noexcept { return _currentStepIndex; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void Subscribe(bool subscribe);
    Engine::Task<> RunTutorial(Engine::CancellationToken token);
    Engine::Task<> RunStep(Step step, Engine::CancellationToken token);
    Engine::Task<> WaitForCondition(Step step, Engine::CancellationToken token);
    Engine::Task<> WaitForScreenTap(Step step, Engine::CancellationToken token);
    Engine::Task<> SetGameFrozenAsync(bool frozen, Engine::CancellationToken token);
    /// Holds or releases the game's time scale: the freeze of a game with no session to hold at speed 0.
    void SetTimeScaleFrozen(bool frozen);
    Engine::Task<> Delay(float seconds, bool unscaled, Engine::CancellationToken token);
    void SaveAllUserData();

    Engine::Ref<TutorialFocusMask> _focusMask;
    Engine::Ref<TutorialDialogue> _dialogue;
    std::vector<std::string> _steps; // step keys, in ascending step order

    std::vector<Step> _stepList;
    int _conditionMetCount = 0;
    std::string _waitingConditionParam;
    int _currentStepIndex = -1;
    bool _popupClosed = false;
    EPopupType _waitingPopupType = EPopupType::None;
    int _latestStartedWave = 0;
    bool _bossCleared = false;
    std::set<EPopupType> _openedPopups;
    Engine::Ref<TutorialEventChannel> _tutorialEventChannel;
    Engine::Ref<TimeScaleEventChannel> _timeScaleEventChannel;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<WaveEventChannel> _waveEventChannel;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<UserTutorialModel> _tutorialModel;
    Engine::Owned<TutorialFocusPresenter> _focusPresenter;
    std::unique_ptr<TutorialRewardGranter> _rewardGranter;
};

} // namespace Morvane::Template
