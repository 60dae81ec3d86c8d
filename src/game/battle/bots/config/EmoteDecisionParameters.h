/*
 * Holds the values for a bot partner's two emotes, one after the start and one at the end of the
 * game. Each emote has its own switch, emoticon id and chance, and the start emote also has a
 * delay range. The getters choose between the general and the first-match value through the
 * inherited Pick. The upper delay is the one value that is adjusted on reading, so the range must
 * be read through its getters.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotDecisionParametersBase.h"

#include <algorithm>

namespace Morvane::Template {

/// Tuning of the bot partner's greeting and farewell emotes.
class EmoteDecisionParameters final : public BotDecisionParametersBase {
public:
    bool _useStartEmote = true;
    int _startEmoticonId = 0;
    // The lower end of the delay range in seconds; it takes precedence when the two ends are
    // authored in the wrong order.
    float _startDelayMinSeconds = 2.0f;
    float _startDelayMaxSeconds = 5.0f;
    float _startEmoteChance = 1.0f;
    bool _useEndEmote = true;
    int _endEmoticonId = 0;
    float _endEmoteChance = 1.0f;
    bool _firstPlayUseStartEmote = true;
    int _firstPlayStartEmoticonId = 0;
    float _firstPlayStartDelayMinSeconds = 2.0f;
    float _firstPlayStartDelayMaxSeconds = 5.0f;
    float _firstPlayStartEmoteChance = 1.0f;
    bool _firstPlayUseEndEmote = true;
    int _firstPlayEndEmoticonId = 0;
    float _firstPlayEndEmoteChance = 1.0f;
    FIELDS(EmoteDecisionParameters, _useStartEmote, _startEmoticonId, _startDelayMinSeconds, _startDelayMaxSeconds,
        _startEmoteChance, _useEndEmote, _endEmoticonId, _endEmoteChance, _firstPlayUseStartEmote,
        _firstPlayStartEmoticonId, _firstPlayStartDelayMinSeconds, _firstPlayStartDelayMaxSeconds,
        _firstPlayStartEmoteChance, _firstPlayUseEndEmote, _firstPlayEndEmoticonId, _firstPlayEndEmoteChance)

    std::string DisplayName() const override { return "Emote (이모트)"; }
    std::string DisplaySummary() const override
    {
        return "봇 매치의 상대 봇만 쓴다.\n시작하고 정한 시간 뒤 한 번, 게임이 끝나면 한 번 이모트를 보내고, 상대의 "
               "말풍선에 보인다.";
    }

    bool UseStartEmote() const { return Pick(_useStartEmote, _firstPlayUseStartEmote); }
    int StartEmoticonId() const { return Pick(_startEmoticonId, _firstPlayStartEmoticonId); }
    float StartDelayMinSeconds() const { return Pick(_startDelayMinSeconds, _firstPlayStartDelayMinSeconds); }
    /// Never below the lower bound.
    float StartDelayMaxSeconds() const
    {
        // Both ends are chosen by Pick before they are compared, so general and first-match values
        // are not mixed. With 2 and 5 the result is 5; with a lower bound of 6 and an upper of 5
        // it is 6, which leaves a range of zero length instead of a reversed one.
        return std::max(StartDelayMinSeconds(), Pick(_startDelayMaxSeconds, _firstPlayStartDelayMaxSeconds));
    }
    float StartEmoteChance() const { return Pick(_startEmoteChance, _firstPlayStartEmoteChance); }
    bool UseEndEmote() const { return Pick(_useEndEmote, _firstPlayUseEndEmote); }
    int EndEmoticonId() const { return Pick(_endEmoticonId, _firstPlayEndEmoticonId); }
    float EndEmoteChance() const { return Pick(_endEmoteChance, _firstPlayEndEmoteChance); }
};

} // namespace Morvane::Template
