#pragma once

#include "game/player/pass/UserPassRewardClaimSet.h"

namespace Morvane::Template {

struct UserHeroSkinPassData {
    int _seasonIdx = 0; // the skin-pass season the claims belong to; 0: none
    std::vector<UserPassRewardClaimSet> _claimedRewards;
    FIELDS(UserHeroSkinPassData, _seasonIdx, _claimedRewards)
};

/// The hero-skin pass of the current skin-pass season; a new season's first check drops the old claims.
class UserHeroSkinPassModel final : public UserPassModel<UserHeroSkinPassData> {
public:
    explicit UserHeroSkinPassModel(Engine::Ref<ISaveService> saveService)
        : UserPassModel(std::move(saveService))
    {
    }

    int SeasonIdx() const noexcept { return _data._seasonIdx; }
    void ApplySeason(int seasonIdx)
    {
        if (seasonIdx == _data._seasonIdx)
            return;
        _data._seasonIdx = seasonIdx;
        _data._claimedRewards.clear();
        Changed();
    }

    void OnDataLoaded() override { OnChanged.Raise(); }
};

} // namespace Morvane::Template
