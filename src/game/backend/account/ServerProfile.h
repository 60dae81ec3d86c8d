#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/reflect/JsonValue.h"
#include "game/tables/enums/ESpellElement.h"

#include <map>
#include <vector>

namespace Morvane::Template {

class UserProfileModel;

/// A profile item the backend granted, until when.
struct ServerProfileInfo {
    int ProfileId = 0;
    Engine::DateTime ExpiredTime;
};

/// The profile items the backend granted the account, and how often it held first rank of each element's board.
class ServerProfile final : public Engine::Object {
public:
    Engine::Event<> OnChangedProfileData;
    Engine::Event<> OnChangedElementRankFirstCounts;

    const std::vector<ServerProfileInfo>& Profiles() const noexcept { return _profiles; }
    /// False until the first profile list arrived.
    bool HasData() const noexcept { return _hasData; }
    /// Rebuilds the list from the answer's "userProfileDataObject" array.
    void SetProfileData(const Engine::JsonValue& raw);
    /// Overwrites the counts the answer's "elementPrefixAcquiredCounts" names; the others keep theirs.
    void SetElementRankFirstCounts(const Engine::JsonValue& raw);
    /// 0 when none is known.
    int GetElementRankFirstCount(ESpellElement element) const;
    /// Gives the player's profile model one of each listed item it does not own, then the server's expiry of each,
    /// in list order.
    void ApplyToModel(UserProfileModel& model) const;

private:
    std::vector<ServerProfileInfo> _profiles;
    std::map<ESpellElement, int> _elementRankFirstCounts;
    bool _hasData = false;
};

} // namespace Morvane::Template
