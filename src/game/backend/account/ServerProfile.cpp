/*
 * Turns two backend answers into account state, the granted profile items with their expiries and
 * the first-rank counts per element, and hands the items on to the player's model. Each setter
 * leaves its state alone and raises nothing when its array is absent; otherwise it raises its
 * event once, after the whole array has been worked through. `ApplyToModel` works from the list
 * that `SetProfileData` stored, so before the first answer it does nothing.
 */
#include "game/backend/account/ServerProfile.h"

#include "engine/base/NumberParse.h"
#include "game/backend/ServerUtil.h"
#include "game/core/RLog.h"
#include "game/player/profile/UserProfileModel.h"

#include <fmt/format.h>

namespace Morvane::Template {
namespace {

/// An element by its exact member name or its number.
std::optional<ESpellElement> ParseElement(const std::string& text)
{
    if (auto byName = Engine::ParseEnum<ESpellElement>(text, false))
        return byName;
    const auto number = Engine::ParseNumber<int>(text);
    // A number that matches no member is refused here, so a stray value cannot become a key of the
    // count map.
    if (!number || !Engine::EnumName(static_cast<ESpellElement>(*number)))
        return std::nullopt;
    return static_cast<ESpellElement>(*number);
}

} // namespace

void ServerProfile::SetProfileData(const Engine::JsonValue& raw)
{
    using Util::ServerUtil;
    const auto list = raw.Member("userProfileDataObject");
    if (!list.IsArray())
        return;
    // An empty array gets this far too: it clears the list and still counts as data, unlike a
    // missing one.
    _profiles.clear();
    for (size_t i = 0; i < list.Size(); ++i) {
        const auto item = list.At(i);
        const int id = ServerUtil::GetInt(item, "profile_id");
        if (id <= 0) {
            RLog::LogError("보유 프로필 항목에 profile_id가 없습니다.", "ServerProfile");
            continue;
        }
        // A missing or unreadable time does not drop the item; it is kept with `MinValue` as its
        // expiry.
        const auto expiry = ServerUtil::GetString(item, "expired_time");
        _profiles.push_back({ id,
            (expiry ? Engine::DateTime::ParseIso(*expiry) : std::nullopt).value_or(Engine::DateTime::MinValue()) });
    }
    _hasData = true;
    OnChangedProfileData.Raise();
}

void ServerProfile::SetElementRankFirstCounts(const Engine::JsonValue& raw)
{
    using Util::ServerUtil;
    const auto list = raw.Member("elementPrefixAcquiredCounts");
    if (!list.IsArray())
        return;
    // The map is not cleared first, and a count replaces the old one instead of adding to it:
    // entries of 2 and then 5 for one element leave 5.
    for (size_t i = 0; i < list.Size(); ++i) {
        const auto entry = list.At(i);
        const auto text = ServerUtil::GetString(entry, "element").value_or("");
        const auto element = ParseElement(text);
        // `None` is a real member and parses well, so it has to be turned away separately.
        if (!element || *element == ESpellElement::None) {
            RLog::LogError(fmt::format("속성 랭킹 칭호 횟수에 알 수 없는 속성 키: {}", text), "ServerProfile");
            continue;
        }
        _elementRankFirstCounts[*element] = ServerUtil::GetInt(entry, "count");
    }
    OnChangedElementRankFirstCounts.Raise();
}

int ServerProfile::GetElementRankFirstCount(ESpellElement element) const
{
    const auto found = _elementRankFirstCounts.find(element);
    return found == _elementRankFirstCounts.end() ? 0 : found->second;
}

void ServerProfile::ApplyToModel(UserProfileModel& model) const
{
    // Over a copy: granting a count raises events whose handlers may reach the account state and refill this list.
    const auto profiles = _profiles;
    for (const auto& profile : profiles) {
        // Only the count depends on ownership; the expiry is set for owned items as well, which is
        // how a changed end time reaches them. Items that are not listed stay untouched.
        if (!model.IsOwned(profile.ProfileId))
            model.AddCount(profile.ProfileId, 1);
        model.SetExpireAt(profile.ProfileId, profile.ExpiredTime);
    }
}

} // namespace Morvane::Template
