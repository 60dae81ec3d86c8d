/*
 * Picks the linked platform account out of a login answer's raw data, and supplies the device id
 * used for guest logins.
 */
#include "game/backend/account/LinkAccountDataReader.h"

#include "engine/device/DataFolder.h"
#include "game/backend/ServerUtil.h"

namespace Morvane::Template {

std::optional<LinkedPlatform> LinkAccountDataReader::TryGetFirstLinkedPlatform(const CavrixResponse<>& answer) const
{
    using Util::ServerUtil;
    const auto links = answer.Raw.Member("linkAccountData");
    // An answer without the list simply means no linked account.
    if (!links.IsArray())
        return std::nullopt;
    for (size_t i = 0; i < links.Size(); ++i) {
        const auto link = links.At(i);
        const auto type = ParseAccountPlatformType(ServerUtil::GetString(link, "platform_type").value_or(""), true);
        auto userId = ServerUtil::GetString(link, "platform_user_id").value_or("");
        // Entries that do not qualify are skipped, not treated as errors: a GUEST entry, then
        // "ios" with an empty id, then "AOS" with id "42" gives AOS and "42".
        if (type && (*type == EAccountPlatformType::AOS || *type == EAccountPlatformType::iOS) && !userId.empty())
            return LinkedPlatform { *type, std::move(userId) };
    }
    return std::nullopt;
}

std::string LoginDeviceIdConfig::GetDeviceId()
{
    return Engine::DataFolder::Current().DeviceId();
}

} // namespace Morvane::Template
