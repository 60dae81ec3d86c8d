/*
 * Swaps the signed-in player's untouched guest name for its localized form at display time; the
 * stored name is not changed.
 */
#include "game/player/profile/ShownNickname.h"

#include "game/backend/account/ServerMy.h"
#include "game/core/localize/GameText.h"
#include "game/core/localize/LocalizedText.h"
#include "game/player/profile/NicknameRules.h"

namespace Morvane::Template {

std::string ShownNickname::Of(const std::string& nickname, std::string_view gamerId)
{
    // A player who has chosen another name no longer matches the guest form and sees that name.
    if (gamerId.empty() || gamerId != ServerMy::Info().GamerId || nickname != NicknameRules::GuestNickname(gamerId))
        return nickname;
    std::optional<std::string> text = GameText::Find(GUEST_NICKNAME_KEY);
    // Without a localized text the stored name still shows.
    if (!text)
        return nickname;
    LocalizedText::PutParameter(*text, 0, std::string(gamerId.substr(0, 4)));
    return *text;
}

std::string ShownNickname::Mine()
{
    return Of(ServerMy::Info().NickName(), ServerMy::Info().GamerId);
}

} // namespace Morvane::Template
