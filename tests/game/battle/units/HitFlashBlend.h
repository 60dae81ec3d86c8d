#pragma once

#include "engine/render/PropertyBlock.h"
#include "engine/render/SpriteRenderer.h"

namespace Morvane::Template::Testing {

/// How far the hit flash stands on a unit's sprite: 0 when it is off.
inline float HitFlashBlend(const Engine::SpriteRenderer& sprite)
{
    Engine::PropertyBlock block;
    sprite.GetSprite().GetPropertyBlock(block);
    return block.GetFloat(Engine::ShaderProperties::HitEffectBlend());
}

} // namespace Morvane::Template::Testing
