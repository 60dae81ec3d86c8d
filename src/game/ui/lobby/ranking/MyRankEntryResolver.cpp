/*
 * Puts together the player's own row from a rank and score chosen by the caller, reading nickname
 * and level anew on each call.
 */
#include "game/ui/lobby/ranking/MyRankEntryResolver.h"

#include "game/backend/account/ServerInfo.h"
#include "game/backend/account/ServerMy.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/profile/ShownNickname.h"

namespace Morvane::Template {

MyRankEntryResolver::MyRankEntryResolver(Engine::Ref<UserInfoModel> userInfoModel)
    : _userInfoModel(std::move(userInfoModel))
{
}

MyRankEntry MyRankEntryResolver::Resolve(int32_t rank, int64_t score) const
{
    // Without a user model the row is still made, with level 0.
    return { rank, score, ShownNickname::Mine(), _userInfoModel ? _userInfoModel->Level() : 0 };
}

} // namespace Morvane::Template
