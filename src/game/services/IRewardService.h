#pragma once

#include "engine/base/Event.h"
#include "engine/base/Task.h"
#include "game/tables/enums/EProfileType.h"
#include "game/tables/enums/ERewardType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Template {

class UserDataManager;

/// Rewards collected since the last `Clear`, one entry per index in the order of first insertion.
using RewardList = std::vector<std::pair<int32_t, int64_t>>;

/// The one way out-game rewards enter the player's data: `Clear`, `AddReward` per reward, then `SaveAndShow` (grant,
/// show, forget) or `SaveRewardData` (grant now, show later with `ShowRewardToast`). The calling source file is the
/// caller's own path (only its name without extension is used); a reason label of nullopt stands for that name.
class IRewardService {
public:
    /// (reward index, amount, current total, source, reason label), per granted non-currency reward.
    virtual Engine::Event<int32_t, int64_t, int64_t, std::string, std::string>& OnRewardGrantedWithSource() = 0;
    virtual void AddReward(int32_t index, int64_t amount) = 0;
    virtual void Clear() = 0;
    /// The live list; copy it before the next `Clear`.
    virtual const RewardList& GetRewardList() const = 0;
    /// The live list, for rules that cap what is about to be granted; they keep the order of what remains.
    virtual RewardList& GetRewardList() = 0;
    virtual void SaveRewardData(std::optional<std::string> reasonLabel, std::string_view callerFile) = 0;
    virtual void ShowRewardToast(bool showToast) = 0;
    virtual void SaveAndShow(std::optional<std::string> reasonLabel, bool showToast, std::string_view callerFile) = 0;
    virtual Engine::Task<> Initialize(Engine::Ref<UserDataManager> userDataManager) = 0;
    virtual std::string GetRewardIconKey(int32_t index) const = 0;
    virtual std::string GetRewardFrameKey(int32_t index) const = 0;
    virtual std::string GetRewardNameKey(int32_t index) const = 0;
    virtual std::string GetRewardDescKey(int32_t index) const = 0;
    virtual ERewardType GetRewardType(int32_t index) const = 0;
    virtual bool IsProfilePrefabReward(int32_t index) const = 0;
    virtual EProfileType GetRewardProfileType(int32_t index) const = 0;

protected:
    ~IRewardService() = default;
};

} // namespace Morvane::Template
