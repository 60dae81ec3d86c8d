#pragma once

#include "game/player/UserDataManager.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/profile/UserProfileModel.h"

namespace Morvane::Template {

/// Writes what a ranking or match report shows of the player into its request: picture, frame, title, prefix and
/// suffix, account level and the captain's skin.
template <typename Request> void FillPlayerLooks(Request& request, const UserDataManager& userData)
{
    if (const auto profile = userData.UserProfileModel()) {
        request.profile = profile->GetEquippedProfileIndex();
        request.profile_frame = profile->GetEquippedFrameIndex();
        request.title = profile->GetEquippedTitleIndex();
        request.prefix = profile->GetEquippedIndex(EProfileType::Prefix);
        request.suffix = profile->GetEquippedIndex(EProfileType::Suffix);
    }
    if (const auto info = userData.UserInfoModel())
        request.level = info->Level();
    if (const auto skins = userData.UserCommanderSkinModel())
        request.skin = skins->GetEquippedSkinIdx();
}

} // namespace Morvane::Template
