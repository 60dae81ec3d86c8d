#include "game/battle/bots/BotMatchSession.h"

namespace Morvane::Template {

bool BotMatchSession::TrySetupFromCollection(const BotProfileCollection& collection,
    const BotBehaviorProfile& behaviorProfile, int userLevel, std::optional<BotProfile>& profile, bool isFirstPlayMatch)
{
    profile.reset();
    const std::optional<BotProfileData> persona = collection.PickByUserLevel(userLevel, nullptr);
    if (!persona)
        return false;
    profile = BotProfile { persona->_nickname, persona->_fakeRank, persona->_playerLevel };
    SetActive(*profile, behaviorProfile, *persona, isFirstPlayMatch);
    return true;
}

bool BotMatchSession::TryApplyReplayOwnerIdentity()
{
    if (!_replayScript || !_replayScript->owner || _replayScript->owner->nick_name.empty() || !_profile)
        return false;
    _profile->Nickname = _replayScript->owner->nick_name;
    _profile->Level = static_cast<int32_t>(_replayScript->owner->level);
    return true;
}

} // namespace Morvane::Template
