#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Event.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/config/BotBehaviorProfile.h"
#include "game/battle/bots/config/BotDifficulty.h"
#include "game/battle/bots/config/BotProfileCollection.h"

#include <optional>
#include <string>

namespace Morvane::Template {

/// Sets up a co-op match against a bot partner when no human partner is found, or on a first play: the behaviour
/// by difficulty, a persona near the player's level, perhaps a recorded human play of the stage to replay, and a
/// short fake matching delay. The outcome arrives through the two events.
class BotMatchingService final : public Engine::Component {
    FIELDS(BotMatchingService, _profileCollection, _easyProfile, _normalProfile, _hardProfile, _fakeMatchDelay)

public:
    static constexpr int NormalBotMinLevel = 0;
    static constexpr int NormalBotMaxLevel = 10;
    static constexpr int DefaultBotMinLevel = 0;
    static constexpr int DefaultBotMaxLevel = 99;
    static constexpr double ReplayFetchTimeoutSeconds = 10.0; // game time

    Engine::Event<BotProfile, BotBehaviorProfile> OnBotMatchingSuccess;
    Engine::Event<std::string> OnBotMatchingFailed;

    void TriggerBotFallback(BotDifficulty difficulty, bool isFirstPlayMatch);
    /// Sets the bot match up at once, before any matching delay or recording: the persona collection, the behaviour
    /// profile of the difficulty and a persona near the player's level, drawn with `random` or else the shared random
    /// numbers; the bot match session and this service's record of it filled, and an earlier recording cleared. The
    /// reason as the failure event words it, with nothing changed, or empty when the match is set up.
    std::string SetUpBotMatch(BotDifficulty difficulty, bool isFirstPlayMatch, std::optional<BotProfile>& profile,
        Engine::Random* random = nullptr);
    /// Forgets the bot match, as the lobby does before a new matching. A set-up still waiting for its delay or its
    /// recording belongs to the start that is over: it ends without a word, so that its outcome never reaches the
    /// start that follows.
    void ResetBotMatch();
    const std::optional<BotBehaviorProfile>& SelectBehaviorProfile(BotDifficulty difficulty) const;
    static bool RollServerReplay();
    static bool CanUseReplayScript();
    /// A recorded human play of the stage for the bot to replay; none when the backend finds none, fails or is slow,
    /// or once `cancel` is cancelled (the lobby that asked for it went), which ends the request at once. It is not
    /// stored here: by the time it comes, the bot match it was fetched for may be over, and the recording would fall
    /// to whatever match comes next.
    static Engine::Task<std::optional<CX::StageGetBotScriptResponse>> PrefetchReplayScript(
        Engine::CancellationToken cancel = {});
    static int ResolveUserLevel();
    /// Whether the battle button's match is the scripted first one, with a bot partner at once: for a player who has
    /// not cleared the tutorial or not yet tried a stage, and for one with no data.
    static bool IsFirstPlayMatch();
    /// The personas a set collection names, read from the content; none, with the reason logged, when its asset
    /// cannot be read, and none when nothing is set.
    static std::optional<BotProfileCollection> ResolveCollection(const std::optional<BotProfileCollection>& collection);

    bool IsBotMatch() const { return _isBotMatch; }
    const std::optional<BotProfile>& LastGeneratedProfile() const { return _lastGeneratedProfile; }

private:
    Engine::Task<> FallbackAsync(BotDifficulty difficulty, bool isFirstPlayMatch);

    std::optional<BotProfileCollection> _profileCollection;
    std::optional<BotBehaviorProfile> _easyProfile;
    std::optional<BotBehaviorProfile> _normalProfile;
    std::optional<BotBehaviorProfile> _hardProfile;
    float _fakeMatchDelay = 1.5f; // seconds, game time
    bool _isBotMatch = false;
    uint32_t _resets = 0; // of the bot match, so that a set-up can tell it was overtaken
    std::optional<BotProfile> _lastGeneratedProfile;
    std::optional<BotBehaviorProfile> _lastSelectedBehaviorProfile;
    std::optional<BotProfileData> _lastSelectedProfileData;
};

} // namespace Morvane::Template
