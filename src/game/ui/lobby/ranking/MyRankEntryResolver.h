#pragma once

#include "engine/base/Ref.h"
#include "game/ui/lobby/ranking/RankEntry.h"

namespace Morvane::Template {

class UserInfoModel;

/// Makes every own row of every board: the given rank and score with the account's nickname as the backend knows it
/// and the player's level.
class MyRankEntryResolver final {
public:
    explicit MyRankEntryResolver(Engine::Ref<UserInfoModel> userInfoModel);
    MyRankEntry Resolve(int32_t rank, int64_t score) const;

private:
    Engine::Ref<UserInfoModel> _userInfoModel;
};

} // namespace Morvane::Template
