#include "game/player/models/UserInGameMatchProgressBackup.h"

#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "engine/reflect/Json.h"

namespace Morvane::Template {

namespace {
Engine::Preferences& Store()
{
    return Engine::DataFolder::Current().Preferences();
}
} // namespace

void UserInGameMatchProgressBackup::Save(const InGameUpgradeLevels& upgradeLevels,
    const HeroSkillEnhanceLevels& enhanceLevels, int difficulty, int energyMultiplier)
{
    const BackupData record { upgradeLevels, enhanceLevels, difficulty, energyMultiplier };
    Store().SetString(PreferenceKey, Engine::Json::Write(record));
    Store().Save();
}

std::optional<UserInGameMatchProgressBackup::BackupData> UserInGameMatchProgressBackup::TryLoad()
{
    const std::string text = Store().GetString(PreferenceKey);
    if (text.empty() || text == "null")
        return std::nullopt;
    BackupData record;
    try {
        Engine::Json::Populate(text, record);
    } catch (const Engine::JsonError&) {
        return std::nullopt;
    }
    if (record.EnergyMultiplier < 2)
        record.EnergyMultiplier = 1;
    if (!record.UpgradeLevels && !record.HeroSkillEnhanceLevels && record.Difficulty == 0)
        return std::nullopt;
    return record;
}

void UserInGameMatchProgressBackup::Clear()
{
    Store().DeleteKey(PreferenceKey);
    Store().Save();
}

void LobbySelectedDifficultyStore::Save(int difficulty)
{
    Store().SetInt(PreferenceKey, difficulty);
    Store().Save();
}

std::optional<int> LobbySelectedDifficultyStore::TryLoad()
{
    const int difficulty = Store().GetInt(PreferenceKey, 0);
    if (difficulty == 0)
        return std::nullopt;
    return difficulty;
}

} // namespace Morvane::Template
