#include "game/matchmaking/BotMatchingService.h"

#include "engine/base/CancellationSource.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/backend/api/CX.h"
#include "game/battle/bots/FirstPlayBotScriptTracker.h"
#include "game/core/RLog.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/lobby/UserContentUnlockModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/scenes/ServiceInitializer.h"
#include "game/services/IRemoteConfigService.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(BotMatchingService);

void BotMatchingService::TriggerBotFallback(BotDifficulty difficulty, bool isFirstPlayMatch)
{
    FallbackAsync(difficulty, isFirstPlayMatch).Forget();
}

void BotMatchingService::ResetBotMatch()
{
    ++_resets;
    _isBotMatch = false;
    _lastGeneratedProfile.reset();
    _lastSelectedBehaviorProfile.reset();
    _lastSelectedProfileData.reset();
}

const std::optional<BotBehaviorProfile>& BotMatchingService::SelectBehaviorProfile(BotDifficulty difficulty) const
{
    switch (difficulty) {
    case BotDifficulty::Hard:
        return _hardProfile;
    case BotDifficulty::Easy:
        return _easyProfile;
    default:
        return _normalProfile;
    }
}

bool BotMatchingService::RollServerReplay()
{
    const Engine::Ref<IRemoteConfigService> remote = GlobalServiceLocator::Instance().Get<IRemoteConfigService>();
    const int probability = remote ? remote->ClientBotProbability() : 40;
    return Engine::Random::Shared().Range(0, 100) >= probability;
}

bool BotMatchingService::CanUseReplayScript()
{
    const Engine::Ref<UserDataManager> userData = GlobalServiceLocator::Instance().Get<UserDataManager>();
    return !userData || !userData->UserInGameModel()
        || userData->UserInGameModel()->Difficulty() != EDifficultyLevel::Tutorial;
}

int BotMatchingService::ResolveUserLevel()
{
    const Engine::Ref<UserDataManager> userData = GlobalServiceLocator::Instance().Get<UserDataManager>();
    if (!userData || !userData->UserInfoModel())
        return 1;
    return std::max(1, userData->UserInfoModel()->Level());
}

bool BotMatchingService::IsFirstPlayMatch()
{
    const Engine::Ref<UserDataManager> userData = GlobalServiceLocator::Instance().Get<UserDataManager>();
    const bool tutorialCleared = userData && userData->UserTutorialModel()->IsClearOrSkipped();
    return !tutorialCleared || userData->UserContentUnlockModel()->StageTryCount() == 0;
}

std::optional<BotProfileCollection> BotMatchingService::ResolveCollection(
    const std::optional<BotProfileCollection>& collection)
{
    if (!collection)
        return std::nullopt;
    try {
        return BotProfileCollection::Resolve(ServiceInitializer::ContentRoot(), *collection);
    } catch (const std::exception& error) {
        RLog::LogError(
            fmt::format("[BotMatching] The bot profile collection could not be read: {}", error.what()), "Bot");
        return std::nullopt;
    }
}

Engine::Task<std::optional<CX::StageGetBotScriptResponse>> BotMatchingService::PrefetchReplayScript(
    Engine::CancellationToken cancel)
{
    const Engine::Ref<UserDataManager> userData = GlobalServiceLocator::Instance().Get<UserDataManager>();
    const EDifficultyLevel difficulty = userData && userData->UserInGameModel()
        ? userData->UserInGameModel()->Difficulty()
        : EDifficultyLevel::Normal;
    // A player's first Normal stages draw recordings by how many matches the player has started.
    const int tryCount = FirstPlayBotScriptTracker().ResolveScriptTryCount(difficulty,
        userData && userData->UserContentUnlockModel() ? userData->UserContentUnlockModel()->StageTryCount() : 0);
    CX::StageGetBotScriptRequest request;
    request.difficulty = static_cast<int64_t>(difficulty);
    request.tryCount = tryCount;
    request.minLevel = difficulty == EDifficultyLevel::Normal ? NormalBotMinLevel : DefaultBotMinLevel;
    request.maxLevel = difficulty == EDifficultyLevel::Normal ? NormalBotMaxLevel : DefaultBotMaxLevel;
    Engine::CancellationSource timeout = Engine::CancellationSource::Linked({ cancel });
    timeout.CancelAfter(ReplayFetchTimeoutSeconds, Engine::Time::Scaled());
    try {
        const auto answer = co_await CX::Stage::GetBotScript(request, timeout.Token());
        if (answer.isRspOK() && answer.Data.found && !answer.Data.commands.empty())
            co_return answer.Data;
    } catch (const Engine::OperationCanceled&) {
        // A slow backend leaves the bot without a recording; so does a lobby that went meanwhile.
    }
    co_return std::nullopt;
}

std::string BotMatchingService::SetUpBotMatch(
    BotDifficulty difficulty, bool isFirstPlayMatch, std::optional<BotProfile>& profile, Engine::Random* random)
{
    profile.reset();
    const std::optional<BotProfileCollection> collection = ResolveCollection(_profileCollection);
    if (!collection)
        return "BotProfileCollection SO가 할당되지 않았습니다.";
    const std::optional<BotBehaviorProfile>& behavior = SelectBehaviorProfile(difficulty);
    if (!behavior)
        return fmt::format(
            "{} 난이도 BotBehaviorProfile이 할당되지 않았습니다.", Engine::EnumName(difficulty).value_or("?"));
    if (!BotMatchSession::TrySetupFromCollection(
            *collection, *behavior, ResolveUserLevel(), profile, isFirstPlayMatch, random))
        return "BotProfileCollection에서 매칭 가능한 봇 프로필을 찾지 못했습니다.";
    _lastGeneratedProfile = profile;
    _lastSelectedBehaviorProfile = behavior;
    _lastSelectedProfileData = BotMatchSession::ActiveProfileData();
    _isBotMatch = true;
    BotMatchSession::SetReplayScript(std::nullopt);
    return {};
}

Engine::Task<> BotMatchingService::FallbackAsync(BotDifficulty difficulty, bool isFirstPlayMatch)
{
    const uint32_t resets = _resets;
    std::optional<BotProfile> profile;
    if (std::string failure = SetUpBotMatch(difficulty, isFirstPlayMatch, profile); !failure.empty()) {
        OnBotMatchingFailed.Raise(failure);
        co_return;
    }
    const BotBehaviorProfile behavior = *_lastSelectedBehaviorProfile;
    const uint64_t match = BotMatchSession::Generation();

    std::optional<CX::StageGetBotScriptResponse> script;
    try {
        std::optional<Engine::Task<std::optional<CX::StageGetBotScriptResponse>>> prefetch;
        if (CanUseReplayScript() && (isFirstPlayMatch || RollServerReplay()))
            prefetch = PrefetchReplayScript(DestroyToken());
        if (!isFirstPlayMatch && _fakeMatchDelay > 0)
            co_await Engine::Delay(_fakeMatchDelay, DestroyToken());
        if (prefetch)
            script = co_await std::move(*prefetch);
    } catch (const Engine::OperationCanceled&) {
        co_return;
    }
    // A new start reset the bot match meanwhile (the player cancelled the search after its time-out and pressed the
    // battle button again): this outcome is that of a start the lobby has left, and a failure would end the new
    // start's search while its relay matching went on, for a partner to find a room whose player is not there.
    if (resets != _resets || IsDestroyed())
        co_return;
    // The lobby stays open while the partner's recording comes: a friend room or a duel begun meanwhile cleared this
    // match. It is over then; a success would charge the entry and load a battle that has no session.
    if (!BotMatchSession::IsActive()) {
        _isBotMatch = false;
        OnBotMatchingFailed.Raise("Another match began while the bot partner was awaited: the bot match is cancelled.");
        co_return;
    }
    // Another set-up filled the session meanwhile (the bot match that a relay match whose partner never joined falls
    // back to): the session is that match's, and neither this recording nor this start's end is any of its business.
    if (BotMatchSession::Generation() != match) {
        _isBotMatch = false;
        co_return;
    }
    // Kept only now that the match is known to be the current one: a recording that came for a start the player left
    // would otherwise be replayed, under its owner's looks, by the partner of the next bot match.
    if (script)
        BotMatchSession::SetReplayScript(std::move(script));
    if (BotMatchSession::TryApplyReplayOwnerIdentity()) {
        profile = BotMatchSession::Profile();
        _lastGeneratedProfile = profile;
    }
    // The bot's cosmetics are resolved by the battle's bot presentation when it starts.
    OnBotMatchingSuccess.Raise(profile.value_or(BotProfile {}), behavior);
}

} // namespace Morvane::Template
