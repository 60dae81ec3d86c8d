#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Morvane::Template {

/// Random boxes: items whose row lists several possible rewards. Only rewards still of use can come out, each
/// candidate entry equally likely.
class IRandomBoxService {
public:
    virtual bool IsRandomBox(int itemIndex) = 0;
    /// The box's contents in order; nothing for an item that is no box.
    virtual void GetValues(int itemIndex, std::vector<int>& buffer) = 0;
    virtual bool IsCandidate(int rewardIndex) = 0;
    virtual int GetCandidateCount(int itemIndex) = 0;
    virtual float GetChanceRate(int itemIndex, int rewardIndex) = 0;
    /// A candidate drawn uniformly; none when the box has no candidate. Grants nothing.
    virtual std::optional<int> TryDraw(int itemIndex) = 0;
    /// A draw for one box of a grant that also gives `granted` (rewards and amounts, the earlier boxes' contents
    /// among them): what the grant gives counts as owned already, so a stack of boxes gives what the boxes opened one
    /// after another would. Grants nothing.
    virtual std::optional<int> TryDrawBeside(int itemIndex, std::span<const std::pair<int32_t, int64_t>> granted) = 0;

protected:
    ~IRandomBoxService() = default;
};

} // namespace Morvane::Template
