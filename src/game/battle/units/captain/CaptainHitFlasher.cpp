/*
 * Flashes a set of sprites by raising a hit blend in their shader and lowering it again. Flash
 * cancels a running flash and starts a coroutine that sets the blend frame by frame; disabling
 * cancels it and clears the blend.
 */
#include "game/battle/units/captain/CaptainHitFlasher.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(CaptainHitFlasher);

namespace {
void SetOnEvery(const std::vector<Engine::Ref<Engine::SpriteRenderer>>& renderers, Engine::PropertyId id, float value)
{
    for (const auto& renderer : renderers)
        if (renderer) {
            Engine::PropertyBlock block;
            // Reading the block first preserves the sprite's other properties, which writing a
            // fresh block could discard.
            renderer->GetSprite().GetPropertyBlock(block);
            block.SetFloat(id, value);
            renderer->GetSprite().SetPropertyBlock(block);
        }
}

void SetColorOnEvery(const std::vector<Engine::Ref<Engine::SpriteRenderer>>& renderers, const Engine::Color& color)
{
    for (const auto& renderer : renderers)
        if (renderer) {
            Engine::PropertyBlock block;
            renderer->GetSprite().GetPropertyBlock(block);
            block.SetColor(Engine::ShaderProperties::HitEffectColor(), color);
            renderer->GetSprite().SetPropertyBlock(block);
        }
}
} // namespace

void CaptainHitFlasher::OnCreate()
{
    SetColorOnEvery(_renderers, _hitColor);
    SetBlend(0);
}

void CaptainHitFlasher::SetBlend(float blend)
{
    SetOnEvery(_renderers, Engine::ShaderProperties::HitEffectBlend(), _maxBlendValue * blend);
}

void CaptainHitFlasher::Cancel()
{
    if (_hitCts) {
        _hitCts->Cancel();
        _hitCts.reset();
    }
}

void CaptainHitFlasher::Flash()
{
    if (!GetNode().IsActiveInHierarchy())
        return;
    Cancel();
    // Linked to the destroy token, so destroying the component also ends the flash.
    _hitCts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
    FlashAsync(_hitCts->Token()).Forget();
}

Engine::Task<> CaptainHitFlasher::FlashAsync(Engine::CancellationToken token)
{
    const float half = _hitEffectDuration * 0.5f;
    SetColorOnEvery(_renderers, _hitColor);
    try {
        for (int pass = 0; pass < 2; ++pass) {
            for (float t = 0; t < half;) {
                // Unscaled time keeps the flash running at its normal speed when the game is
                // slowed or paused.
                t += Engine::Time::UnscaledDeltaTime();
                // Clamped because a frame can overshoot: with a half of 0.1 and t at 0.12, the
                // ratio is 1, not 1.2. A zero duration skips the loop altogether.
                const float ratio = std::clamp(half > 0 ? t / half : 1.0f, 0.0f, 1.0f);
                SetBlend(pass == 0 ? ratio : 1.0f - ratio);
                co_await Engine::NextFrame(token);
            }
        }
    } catch (const Engine::OperationCanceled&) {
    }
    // Reached after cancellation as well, so the renderers are touched only if the component still
    // exists.
    if (!IsDestroyed())
        SetBlend(0);
}

void CaptainHitFlasher::OnDisable()
{
    Cancel();
    SetBlend(0);
}

} // namespace Morvane::Template
