/*
 * Holds the key-to-trigger map through which a tutorial step finds its target; registering,
 * removing and looking up all work on that one map, and an empty key never gets into it.
 */
#include "game/tutorial/TutorialEventChannel.h"

#include "game/tutorial/TutorialTrigger.h"

namespace Morvane::Template {

void TutorialEventChannel::RegisterTrigger(const std::string& key, const Engine::Ref<TutorialTrigger>& trigger)
{
    if (key.empty())
        return;
    _triggerRegistry.insert_or_assign(key, trigger);
}

void TutorialEventChannel::UnregisterTrigger(const std::string& key, const Engine::Ref<TutorialTrigger>& trigger)
{
    if (key.empty())
        return;
    const auto found = _triggerRegistry.find(key);
    // A trigger replaced under its key may unregister later than its successor registered;
    // comparing the refs keeps the successor's entry.
    if (found != _triggerRegistry.end() && found->second == trigger)
        _triggerRegistry.erase(found);
}

Engine::Ref<TutorialTrigger> TutorialEventChannel::FindTrigger(std::string_view key) const
{
    const auto found = _triggerRegistry.find(key);
    if (found == _triggerRegistry.end() || !found->second)
        return {};
    return found->second;
}

} // namespace Morvane::Template
