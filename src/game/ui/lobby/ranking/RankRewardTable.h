#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace Morvane::Template {

/// One reward of a rank bracket.
struct RankRewardItem {
    RankRewardItem(int32_t rewardIdx, int32_t amount)
        : RewardIdx(rewardIdx)
        , Amount(amount)
    {
    }
    int32_t RewardIdx; // a reward definition's index
    int32_t Amount;
};

/// A rank bracket of a board and its rewards, in table order.
struct RankRewardGroup {
    explicit RankRewardGroup(int32_t rank)
        : Rank(rank)
    {
    }
    int32_t Rank; // the bracket's key in the design table
    std::vector<RankRewardItem> Rewards;
};

/// The rank rewards of several boards for display, grouped by board key (a difficulty or a hero index) and, within
/// a key, by rank bracket in the order the brackets first appear.
class RankRewardTable final {
public:
    void Add(int32_t key, int32_t rank, RankRewardItem item);
    /// The key's brackets, or an empty list.
    const std::vector<RankRewardGroup>& Get(int32_t key) const;

private:
    std::map<int32_t, std::vector<RankRewardGroup>> _groupsByKey;
    static inline const std::vector<RankRewardGroup> _emptyGroups;
};

} // namespace Morvane::Template
