/*
 * Keeps one integer in the device preferences and reads it back on every query, so the object
 * itself holds no state.
 */
#include "game/battle/bots/FirstPlayBotScriptTracker.h"

#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "game/core/util/PreferenceUtil.h"

namespace Morvane::Template {

int FirstPlayBotScriptTracker::Count() const
{
    return Util::PreferenceUtil::LoadInt(CountKey, 0);
}

void FirstPlayBotScriptTracker::IncrementIfNotTutorial(EDifficultyLevel difficulty) const
{
    // The test goes by enum value, so a difficulty numbered below Tutorial is not counted either.
    if (static_cast<int>(difficulty) <= static_cast<int>(EDifficultyLevel::Tutorial))
        return;
    Util::PreferenceUtil::SaveInt(CountKey, Count() + 1);
    Engine::DataFolder::Current().Preferences().Save();
}

int FirstPlayBotScriptTracker::ResolveScriptTryCount(EDifficultyLevel difficulty, int stageTryCount) const
{
    // With a stored count of 7, Normal on try 1 gives 7, but Normal on try 2 gives 2.
    if (difficulty == EDifficultyLevel::Normal && stageTryCount <= 1)
        return Count();
    return stageTryCount;
}

void FirstPlayBotScriptTracker::Reset() const
{
    Engine::DataFolder::Current().Preferences().DeleteKey(CountKey);
    Engine::DataFolder::Current().Preferences().Save();
}

} // namespace Morvane::Template
