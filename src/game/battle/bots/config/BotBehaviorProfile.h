#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"
#include "game/battle/bots/config/BotDecisionType.h"
#include "game/battle/bots/config/BotDifficulty.h"
#include "game/battle/bots/config/BotRhythmProfile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Template {

class BotCoopStrategyProfile;
class PlayTypeDecisionParameters;

/// How a bot plays: the decisions it may use, their priorities and parameter assets, and its pace. Authored as a
/// data asset under the content's bot settings and referred to by its name.
struct BotBehaviorProfile {
    /// One decision the bot may use.
    struct DecisionEntry {
        BotDecisionType _decisionType = BotDecisionType::CrisisResponse;
        bool _isEnabled = true;
        int _priorityOverride = -1;
        /// Name of the parameter asset; an entry without one is ignored.
        std::string _parameters;
        bool _intelligenceGated = true;
        FIELDS(DecisionEntry, _decisionType, _isEnabled, _priorityOverride, _parameters, _intelligenceGated)

        BotDecisionType DecisionType() const { return _decisionType; }
        bool IsEnabled() const { return _isEnabled; }
        int PriorityOverride() const { return _priorityOverride; }
        /// The loaded parameter asset, or null.
        const std::shared_ptr<BotDecisionParametersBase>& Parameters() const { return _loadedParameters; }
        bool IntelligenceGated() const { return _intelligenceGated; }

        std::shared_ptr<BotDecisionParametersBase> _loadedParameters;
    };

    /// Folder of the profile and parameter assets under the content root.
    static constexpr std::string_view ContentFolder = "settings/bots";

    std::string _profileName;
    BotDifficulty _difficulty = BotDifficulty::Normal;
    /// Names of the play-type parameter asset (under parameters/), the rhythm asset and the co-op strategy asset;
    /// empty for none.
    std::string _playTypeParameters;
    std::string _rhythmProfile;
    std::string _coopStrategyProfile;
    bool _useBotMissions = true;
    float _decisionInterval = 1.0f;
    float _suboptimalChance = 0.1f;
    int _startupForcedSpellSummons = 0;
    float _botStartStaggerSeconds = 0.0f;
    float _perceptionAccuracy = 1.0f;
    float _firstPlayDecisionInterval = 1.0f;
    float _firstPlaySuboptimalChance = 0.1f;
    float _firstPlayPerceptionAccuracy = 1.0f;
    bool _enableDebugLog = false;
    std::vector<DecisionEntry> _enabledDecisions;
    FIELDS(BotBehaviorProfile, _profileName, _difficulty, _playTypeParameters, _rhythmProfile, _coopStrategyProfile,
        _useBotMissions, _decisionInterval, _suboptimalChance, _startupForcedSpellSummons, _botStartStaggerSeconds,
        _perceptionAccuracy, _firstPlayDecisionInterval, _firstPlaySuboptimalChance, _firstPlayPerceptionAccuracy,
        _enableDebugLog, _enabledDecisions)

    BotDifficulty Difficulty() const { return _difficulty; }
    /// Support heroes and spells and attack tuning for personas with a play type; null for none.
    const std::shared_ptr<PlayTypeDecisionParameters>& PlayTypeParameters() const { return _loadedPlayTypeParameters; }
    /// When set, ticks follow this rhythm in place of the fixed interval.
    const std::shared_ptr<BotRhythmProfile>& RhythmProfile() const { return _loadedRhythmProfile; }
    /// When set, a co-op bot plays by this strategy.
    const std::shared_ptr<BotCoopStrategyProfile>& CoopStrategyProfile() const { return _loadedCoopStrategyProfile; }
    bool UseBotMissions() const { return _useBotMissions; }
    float DecisionInterval() const;
    float SuboptimalChance() const;
    int StartupForcedSpellSummons() const { return _startupForcedSpellSummons; }
    float BotStartStaggerSeconds() const { return _botStartStaggerSeconds; }
    float PerceptionAccuracy() const;
    bool EnableDebugLog() const { return _enableDebugLog; }
    const std::vector<DecisionEntry>& EnabledDecisions() const { return _enabledDecisions; }

    std::shared_ptr<PlayTypeDecisionParameters> _loadedPlayTypeParameters;
    std::shared_ptr<BotRhythmProfile> _loadedRhythmProfile;
    std::shared_ptr<BotCoopStrategyProfile> _loadedCoopStrategyProfile;

    /// The profile asset `name` of the content's bot settings with its parameter assets loaded. Throws
    /// `std::runtime_error` when a file cannot be read and `std::invalid_argument` for an unknown parameter class.
    static BotBehaviorProfile LoadAsset(const std::filesystem::path& contentRoot, const std::string& name);
    /// A profile that names an asset but carries no decisions is replaced by that asset, so that a reference by
    /// name (as the lobby keeps it) plays the authored profile.
    static BotBehaviorProfile Resolve(const std::filesystem::path& contentRoot, const BotBehaviorProfile& profile);
};

} // namespace Morvane::Template
