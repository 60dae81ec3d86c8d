#pragma once

#include "game/tables/enums/EDifficultyLevel.h"

namespace Morvane::Template {

class UserInGameRecordModel;

/// The difficulty the lobby starts with: the saved choice ("LobbySelectedDifficulty"), else the highest stage
/// reached, lowered to what the record opens and never below Normal.
class LobbyDifficultySeedResolver final {
public:
    EDifficultyLevel Resolve(const UserInGameRecordModel& record) const;
};

} // namespace Morvane::Template
