#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/core/patterns/InstalledService.h"

#include <string_view>

namespace Morvane::Template {

class PopupEventChannel;
class UserContentUnlockModel;
class UserStageRecordModel;

/// The three review flags, ints in the device preferences (1 set, missing 0), each saved when set.
class ReviewPromptStorage {
public:
    static constexpr std::string_view SubmittedKey = "ReviewPrompt_Submitted";
    static constexpr std::string_view ShownAt40Key = "ReviewPrompt_Shown_40";
    static constexpr std::string_view ShownAt80Key = "ReviewPrompt_Shown_80";

    bool HasSubmitted() const;
    bool ShownAt40() const;
    bool ShownAt80() const;
    void MarkSubmitted();
    void MarkShownAt40();
    void MarkShownAt80();
};

/// Asks for a store review at most twice per installation: when the Normal record reaches wave 40, then 80, after
/// more than two stage tries, never after a rating was submitted and never while this version is under review.
class ReviewPromptTrigger {
public:
    static constexpr int WAVE_THRESHOLD_FIRST = 40;
    static constexpr int WAVE_THRESHOLD_SECOND = 80;
    static constexpr int MIN_STAGE_TRY_COUNT = 2;

    ReviewPromptTrigger(Engine::Ref<UserStageRecordModel> stageRecordModel,
        Engine::Ref<UserContentUnlockModel> contentUnlockModel, Engine::Ref<PopupEventChannel> popupEventChannel,
        ReviewPromptStorage storage, bool isReviewVersion);

    /// Opens the review popup when a threshold is newly passed; at most one opening per call. True when it opened.
    bool TryShow();

private:
    Engine::Ref<UserStageRecordModel> _stageRecordModel;
    Engine::Ref<UserContentUnlockModel> _contentUnlockModel;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    ReviewPromptStorage _storage;
    bool _isReviewVersion = false;
};

/// The platform's in-app review flow.
class IReviewService {
public:
    virtual Engine::Task<> RequestReviewAsync(Engine::CancellationToken token) = 0;

protected:
    ~IReviewService() = default;
};

/// What a platform's review flow offers: ask for the flow, then launch it. Each platform puts its own behind it.
class IReviewSdk : public InstalledService<IReviewSdk> {
public:
    /// False when the platform could not prepare the flow.
    virtual bool RequestReviewFlow() = 0;
    virtual void LaunchReviewFlow() = 0;

protected:
    ~IReviewSdk() = default;
};

class ReviewService final : public Engine::Object, public IReviewService {
public:
    Engine::Task<> RequestReviewAsync(Engine::CancellationToken token) override;
};

} // namespace Morvane::Template
