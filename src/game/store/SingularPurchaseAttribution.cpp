/*
 * Reads and writes one device id under a single preferences key, treating an empty string as no id
 * in both directions.
 */
#include "game/store/SingularPurchaseAttribution.h"

#include "engine/device/DataFolder.h"

namespace Morvane::Template {

std::optional<std::string> SingularSdidStore::Load() const
{
    if (!Engine::DataFolder::HasCurrent())
        return std::nullopt;
    std::string sdid = Engine::DataFolder::Current().Preferences().GetString(SdidKey);
    if (sdid.empty())
        return std::nullopt;
    return sdid;
}

void SingularSdidStore::Save(std::string_view sdid) const
{
    if (sdid.empty() || !Engine::DataFolder::HasCurrent())
        return;
    Engine::Preferences& preferences = Engine::DataFolder::Current().Preferences();
    // An unchanged id returns here, so repeated deliveries cause no further write of the
    // preferences.
    if (preferences.GetString(SdidKey) == sdid)
        return;
    preferences.SetString(SdidKey, sdid);
    preferences.Save();
}

} // namespace Morvane::Template
