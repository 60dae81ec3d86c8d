#pragma once

#include "engine/base/Event.h"

#include <cstdint>

namespace Morvane::Template {

struct HeroDefData;

/// What the hero controller asks of its animation: the basic attack and skill triggers, the skill state and the facing.
class IHeroAnimation {
public:
    virtual Engine::Event<>& OnSkillEnded() = 0;
    virtual bool IsSkillPlaying() const = 0;
    virtual void Setup(const HeroDefData& data) = 0;
    /// Plays the trigger mapped to the skill index; nothing for an index without one.
    virtual void Play(int32_t skillIndex) = 0;
    virtual void PlayAttack() = 0;
    /// The hero started walking: a playing skill animation is over, without an end event.
    virtual void NotifySkillCancelled() = 0;
    virtual void SetFacing(int32_t direction) = 0;
    virtual int32_t GetFacing() const = 0;
    virtual void Clear() = 0;

protected:
    ~IHeroAnimation() = default;
};

} // namespace Morvane::Template
