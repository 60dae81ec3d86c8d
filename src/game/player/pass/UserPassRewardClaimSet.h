#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/UserModel.h"

#include <algorithm>
#include <vector>

namespace Morvane::Template {

/// The reward tracks of a pass step.
enum class EPassRewardTrack : int32_t { Normal = 0, Premium = 1, Middle = 2 };
ENUM_NAMES(EPassRewardTrack, Normal, Premium, Middle)

/// One claimed reward of a pass: a step on a track.
struct UserPassRewardClaimSet {
    int _passStep = 0;
    EPassRewardTrack _track = EPassRewardTrack::Normal;
    FIELDS(UserPassRewardClaimSet, _passStep, _track)
};

/// The shared half of the pass models: a record with a claim list `_claimedRewards` holding each (step, track) at most
/// once, in order of claiming, and one change event.
template <typename Data> class UserPassModel : public UserModel<Data> {
public:
    bool IsRewardClaimed(int step, EPassRewardTrack track) const
    {
        return std::ranges::any_of(this->_data._claimedRewards,
            [&](const UserPassRewardClaimSet& claim) { return claim._passStep == step && claim._track == track; });
    }
    /// Raises and saves even for a claim made before.
    void ClaimReward(int step, EPassRewardTrack track)
    {
        if (!IsRewardClaimed(step, track))
            this->_data._claimedRewards.push_back(UserPassRewardClaimSet { ._passStep = step, ._track = track });
        Changed();
    }
    const std::vector<UserPassRewardClaimSet>& GetClaimedRewards() const noexcept
    {
        return this->_data._claimedRewards;
    }

    void OnDataLoaded() override { }
    void ResetData() override { this->_data = {}; }

    Engine::Event<> OnChanged;

protected:
    using UserModel<Data>::UserModel;

    void Changed()
    {
        OnChanged.Raise();
        this->Save();
    }
};

} // namespace Morvane::Template
