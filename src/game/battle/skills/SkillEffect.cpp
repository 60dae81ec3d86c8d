/*
 * Spawns effects through the effect channel and does the rest of the work in a callback, because
 * the effect is handed over there and not returned. Show forgets the effect after the callback.
 * Hold shares one State between this object and its callback, so Release can either destroy an
 * effect that has arrived or leave a flag for one still on its way.
 */
#include "game/battle/skills/SkillEffect.h"

#include "engine/scene/Node.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/effects/IEffect.h"
#include "game/core/events/EventHub.h"

namespace Morvane::Template {

namespace {

Engine::Ref<EffectEventChannel> Channel()
{
    return EventHub::HasInstance() ? EventHub::Instance()->GetEvent<EffectEventChannel>()
                                   : Engine::Ref<EffectEventChannel>();
}

void Attach(IEffect& effect, const Engine::Ref<Engine::Node>& parent)
{
    if (!parent)
        return;
    // The parent is set first, so the zero below counts relative to it. Without a parent the
    // function returns early and the spawn position stands.
    effect.SetParent(parent);
    if (const auto node = effect.GetObject())
        node->SetLocalPosition(glm::vec3(0.0f));
}

} // namespace

void SkillEffect::Show(Engine::Object& requester, EEffectType type, glm::vec3 position,
    const Engine::Ref<Engine::Node>& parent, std::optional<float> finishAfter)
{
    const auto channel = Channel();
    if (type == EEffectType::None || !channel)
        return;
    channel->SpawnEffect(type, position,
        Callback<void(Engine::Ref<IEffect>)>(
            &requester, std::function<void(Engine::Ref<IEffect>)>([parent, finishAfter](Engine::Ref<IEffect> effect) {
                if (!effect)
                    return;
                Attach(*effect, parent);
                if (finishAfter)
                    effect->FinishEffect(*finishAfter);
            })));
}

void SkillEffect::Hold(
    Engine::Object& requester, EEffectType type, glm::vec3 position, const Engine::Ref<Engine::Node>& parent)
{
    const auto channel = Channel();
    if (_state || type == EEffectType::None || !channel)
        return;
    auto state = std::make_shared<State>();
    // Stored before the spawn request, so IsHeld is true while the effect is still awaited. It
    // stays true until Release, even if the callback gets no effect.
    _state = state;
    channel->SpawnEffect(type, position,
        Callback<void(Engine::Ref<IEffect>)>(&requester,
            std::function<void(Engine::Ref<IEffect>)>([state, parent, channel](Engine::Ref<IEffect> effect) {
                if (!effect)
                    return;
                if (state->releasePending) {
                    if (channel)
                        channel->DestroyEffect(effect);
                    return;
                }
                state->effect = effect;
                Attach(*effect, parent);
            })));
}

void SkillEffect::Release()
{
    if (!_state)
        return;
    // Emptying the member first lets a new Hold start with its own State, while the old callback
    // still sees the flag on the one it captured.
    const auto state = std::move(_state);
    _state.reset();
    state->releasePending = true;
    if (!state->effect)
        return;
    if (const auto channel = Channel())
        channel->DestroyEffect(state->effect);
    state->effect = {};
}

} // namespace Morvane::Template
