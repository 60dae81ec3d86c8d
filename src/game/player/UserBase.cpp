/*
 * Implements the base model's loading, change counting and document naming. Load and
 * ApplyServerData both feed text to the subclass's FromString and then call OnDataLoaded, while
 * Save just raises the change version that IsDirty compares with the synced one.
 */
#include "game/player/UserBase.h"

#include "game/core/RLog.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/services/ISaveService.h"

#include <typeinfo>

namespace Morvane::Template {

const std::string& UserBase::ClassName() const
{
    // Resolved on first use and cached; typeid on the object yields its dynamic class, and a name
    // such as `A::B` is cut to `B`.
    if (_className.empty()) {
        const std::string qualified = Engine::Detail::TypeName(typeid(*this));
        const auto colon = qualified.rfind("::");
        _className = colon == std::string::npos ? qualified : qualified.substr(colon + 2);
    }
    return _className;
}

Engine::DateTime UserBase::ClockNow()
{
    const auto clock = EventHub::Instance()->GetEvent<TimeEventChannel>();
    return clock ? clock->GetNow() : Engine::DateTime::MinValue();
}

void UserBase::LogMissingSaveService() const
{
    RLog::LogError("SaveService not found in " + ClassName(), "UserBase");
}

void UserBase::Save()
{
    ++_changeVersion;
    if (!_saveService)
        LogMissingSaveService();
}

void UserBase::Load()
{
    if (!_saveService) {
        LogMissingSaveService();
        return;
    }
    const auto text = _saveService->Load<std::string>(ClassName());
    if (!text || text->empty())
        return;
    FromString(text);
    OnDataLoaded();
}

void UserBase::Sync()
{
    if (!_saveService) {
        LogMissingSaveService();
        return;
    }
    _saveService->Sync();
}

void UserBase::ApplyServerData(const std::optional<std::string>& json, const std::function<void()>& onBeforeDataLoaded)
{
    if (!json || json->empty())
        return;
    ++_changeVersion;
    FromString(json);
    // Runs before OnDataLoaded so a caller can confirm the current version here; repairs that
    // OnDataLoaded saves then count as new changes and leave the model dirty.
    if (onBeforeDataLoaded)
        onBeforeDataLoaded();
    OnDataLoaded();
}

} // namespace Morvane::Template
