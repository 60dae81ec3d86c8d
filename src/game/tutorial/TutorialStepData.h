#pragma once

#include "engine/reflect/GlmTypes.h"
#include "engine/reflect/Reflect.h"
#include "game/ui/toolkit/EPopupType.h"

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Template {

/// What completes a step. `WaveStarted` to `SceneLoaded` are gates: they are waited for before the step is shown.
enum class TutorialConditionType : int32_t {
    ScreenTap = 0,
    ButtonClick = 1,
    PopupClosed = 2,
    Auto = 3,
    WaveStarted = 4,
    BossCleared = 5,
    PopupOpened = 6,
    SceneLoaded = 7,
    CaptainMoved = 8,
};
ENUM_NAMES(TutorialConditionType, ScreenTap, ButtonClick, PopupClosed, Auto, WaveStarted, BossCleared, PopupOpened,
    SceneLoaded, CaptainMoved)

enum class TutorialFocusTargetType : int32_t { UI = 0, WorldObject = 1 };
ENUM_NAMES(TutorialFocusTargetType, UI, WorldObject)

/// One grant of a step: a reward index (its range decides how it is granted) and an amount; either at 0 or less
/// grants nothing.
struct TutorialReward {
    FIELDS(TutorialReward, CurrencyIdx, Amount)

    int32_t CurrencyIdx = 0;
    int64_t Amount = 0;
};

/// One step of the tutorial: what completes it, what it shows meanwhile (focus hole, finger, dialogue, popup),
/// whether it freezes the game, what it grants and whether it is a checkpoint or the end. Steps are content files
/// under `settings/tutorial/steps/`, named by their key; a list of steps names those keys. Read once and shared, never
/// changed.
class TutorialStepData final {
public:
    FIELDS(TutorialStepData, StepIndex, StepName, ConditionType, ConditionParam, ConditionRepeatCount, UseFocus,
        SkipFocusAnimation, FocusMaskInvisible, FocusTargetType, FocusTargetKey, FocusRoundness, FocusAnimDuration,
        FocusPadding, WorldFocusSize, FocusOverlaySprite, ShowFocusFinger, FocusFingerOffset, UseDialogue, DialogueKey,
        Rewards, OpenPopup, WaitClosePopup, WaitOpenPopup, PauseGame, DelayBeforeStart, BlockTouchDuringDelay,
        AutoCompleteDelay, DialogueTapDelay, IsFinalStep, IsCheckPoint, AllowAutoSave, UseUnscaledTime,
        CaptainMoveGuideOrder, ForcedMergeResultSpellIndex)

    /// The folder of the step files, under the content root.
    static constexpr std::string_view ContentFolder = "settings/tutorial/steps";

    /// The step of a key, read once from its file under `contentRoot` and kept; null (logged once) when there is no
    /// such file or it does not read. Keys are file names only: anything that would leave the folder is refused.
    static std::shared_ptr<const TutorialStepData> Find(const std::filesystem::path& contentRoot, std::string_view key);
    /// `Find` under the game's content root.
    static std::shared_ptr<const TutorialStepData> Find(std::string_view key);
    /// Forgets every step read so far.
    static void ClearCache();

    /// Notifications a `ButtonClick` step needs: at least one.
    int RequiredRepeatCount() const { return ConditionRepeatCount < 1 ? 1 : ConditionRepeatCount; }
    /// Waited for before the step is shown.
    bool IsGate() const
    {
        return ConditionType == TutorialConditionType::WaveStarted
            || ConditionType == TutorialConditionType::BossCleared
            || ConditionType == TutorialConditionType::PopupOpened
            || ConditionType == TutorialConditionType::SceneLoaded;
    }

    int32_t StepIndex = 0;
    std::string StepName;
    TutorialConditionType ConditionType = TutorialConditionType::ScreenTap;
    std::string ConditionParam;
    int32_t ConditionRepeatCount = 1;
    bool UseFocus = false;
    bool SkipFocusAnimation = false;
    bool FocusMaskInvisible = false;
    TutorialFocusTargetType FocusTargetType = TutorialFocusTargetType::UI;
    std::string FocusTargetKey;
    float FocusRoundness = 0;
    float FocusAnimDuration = 0.3f; // seconds, real time
    float FocusPadding = 20; // screen pixels on every side
    glm::vec2 WorldFocusSize { 0.15f, 0.15f }; // fractions of the screen
    std::string FocusOverlaySprite; // a sprite key; empty: none
    bool ShowFocusFinger = false;
    glm::vec2 FocusFingerOffset { 40, -40 }; // screen pixels from the hole's centre
    bool UseDialogue = false;
    std::string DialogueKey;
    std::vector<TutorialReward> Rewards;
    EPopupType OpenPopup = EPopupType::None;
    EPopupType WaitClosePopup = EPopupType::None;
    EPopupType WaitOpenPopup = EPopupType::None;
    bool PauseGame = false;
    float DelayBeforeStart = 0; // seconds
    bool BlockTouchDuringDelay = false;
    float AutoCompleteDelay = 0; // seconds, real time
    float DialogueTapDelay = 0; // seconds, real time
    bool IsFinalStep = false;
    bool IsCheckPoint = false;
    bool AllowAutoSave = false;
    bool UseUnscaledTime = false;
    int32_t CaptainMoveGuideOrder = -1;
    int32_t ForcedMergeResultSpellIndex = 0;
};

/// A list of steps as written in content: step keys, resolved to their steps. Empty or unknown keys stay as empty
/// entries.
std::vector<std::shared_ptr<const TutorialStepData>> ResolveTutorialSteps(const std::vector<std::string>& keys);

} // namespace Morvane::Template
