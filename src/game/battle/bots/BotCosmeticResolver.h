#pragma once

#include "game/backend/api/CXMatchRecords.h"
#include "game/tables/enums/EProfileType.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Morvane::Template {

class SpecData_UserProfile;

/// The profile items shown beside a bot: indices into the profile-item table, 0 for none.
struct BotCosmeticSet {
    int32_t ProfileIdx = 0;
    int32_t FrameIdx = 0;
    int32_t TitleIdx = 0;
    int32_t NamePrefixIdx = 0;
    int32_t NameSuffixIdx = 0;
};

/// Turns the looks of the recorded player a bot replays into looks a bot may wear: an item only the server grants,
/// or one the table does not know, becomes a normal item of its kind picked by the seed, so the same nickname always
/// wears the same items.
class BotCosmeticResolver final {
public:
    static BotCosmeticSet Resolve(const std::shared_ptr<SpecData_UserProfile>& table,
        const std::optional<CX::StageGetBotScriptResponse_Owner>& owner, int32_t seed);
    /// The type's default item; 0 without a table or a default row.
    static int32_t GetDefaultIndex(const std::shared_ptr<SpecData_UserProfile>& table, EProfileType type);

private:
    static int32_t Sanitize(
        const std::shared_ptr<SpecData_UserProfile>& table, EProfileType type, int64_t index, int32_t seed);
    static int32_t SanitizeAffix(
        const std::shared_ptr<SpecData_UserProfile>& table, EProfileType type, int64_t index, int32_t seed);
};

} // namespace Morvane::Template
