#pragma once

#include <optional>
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

protected:
    ~IRandomBoxService() = default;
};

} // namespace Morvane::Template
