#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Morvane::Template {

class TutorialStepData;
class TutorialTrigger;

/// The tutorial's topic: the runner announces steps on it, marked targets announce what the player did, and it
/// keeps which trigger carries which key, so that a step can find its target. One trigger per key: the last one
/// registered under it.
class TutorialEventChannel final : public EventChannel_Base {
public:
    using Step = std::shared_ptr<const TutorialStepData>;

    ChannelEvent<std::string> OnConditionNotified;
    ChannelEvent<Step> OnStepStarted;
    ChannelEvent<Step> OnStepCompleted;
    ChannelEvent<> OnTutorialFinished;

    void NotifyCondition(const std::string& key) const { OnConditionNotified.Raise(key); }
    void StepStarted(const Step& step) const { OnStepStarted.Raise(step); }
    void StepCompleted(const Step& step) const { OnStepCompleted.Raise(step); }
    void TutorialFinished() const { OnTutorialFinished.Raise(); }

    /// Stores the trigger under the key, replacing whoever was there; an empty key is ignored.
    void RegisterTrigger(const std::string& key, const Engine::Ref<TutorialTrigger>& trigger);
    /// Removes the key's entry only when it still holds this trigger.
    void UnregisterTrigger(const std::string& key, const Engine::Ref<TutorialTrigger>& trigger);
    /// The live trigger under the key; false for an empty or unknown key or a destroyed trigger.
    Engine::Ref<TutorialTrigger> FindTrigger(std::string_view key) const;

private:
    std::map<std::string, Engine::Ref<TutorialTrigger>, std::less<>> _triggerRegistry;
};

} // namespace Morvane::Template
