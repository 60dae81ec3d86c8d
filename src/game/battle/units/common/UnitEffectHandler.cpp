#include "game/battle/units/common/UnitEffectHandler.h"

#include "engine/base/FrameLoop.h"
#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/effects/EffectController_Base.h"
#include "game/core/effects/IEffect.h"
#include "game/core/events/EventHub.h"
#include "game/core/util/ColorPalette.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(UnitEffectHandler);

namespace {
const glm::vec3 DebuffEffectOffset { 0, 0.5f, 0 };
constexpr float FreezeGlow = 3.5f;

Engine::Color TintOf(std::optional<EDebuffType> type)
{
    if (!type)
        return Engine::Color::White();
    switch (*type) {
    case EDebuffType::Bleeding:
        return ColorPalette::BleedingColor;
    case EDebuffType::Poison:
        return ColorPalette::PoisonColor;
    case EDebuffType::Burn:
        return ColorPalette::BurnColor;
    case EDebuffType::Slow:
        return ColorPalette::SlowColor;
    default:
        return Engine::Color::White();
    }
}
} // namespace

/// The hit flashes running now, stepped once a frame right after the update phase's waits resume and before the
/// scene's updates, where each unit's own loop of frame waits stepped them: a hit in a frame's update shows its second
/// step in the next frame. A flash that ended, was stopped by a disable or whose unit is gone drops out in that pass;
/// a restart earlier in the frame took the frame's step already. One list walked in place, so a waiting flash costs
/// the frame no wait of its own.
class HitFlashes {
public:
    /// Just before the scene's updates, which run at order 0.
    static constexpr int SystemOrder = -1;

    static void Start(UnitEffectHandler& unit)
    {
        if (_systemId < 0)
            _systemId = Engine::FrameLoop::AddSystem(Engine::FramePhase::Update, SystemOrder, [] { Advance(); });
        unit._flashRunning = true;
        _running.emplace_back(&unit);
    }

private:
    static inline std::vector<Engine::Ref<UnitEffectHandler>> _running;
    static inline int _systemId = -1;

    /// Whether the unit's flash goes on after this frame's step.
    static bool Step(UnitEffectHandler& unit)
    {
        if (unit._flashPass == UnitEffectHandler::FlashOver)
            return false;
        return unit._flashStepFrame == Engine::Time::FrameCount() || unit.AdvanceHitFlash();
    }

    /// A step reads a unit's handle, the unit, its list of renderers and their handles, each renderer's sprite and
    /// the renderer's copy of the sprite's effects, one after another, and the units lie apart in memory. Asked for a
    /// stage at a time a few units ahead, each stage reading only what an earlier one asked for, their loads overlap
    /// instead of following one another.
    static void FetchAhead(size_t i, size_t count)
    {
        if (i + 8 < count)
            __builtin_prefetch(_running[i + 8].Identity());
        if (i + 6 < count)
            if (const UnitEffectHandler* unit = _running[i + 6].TryGet()) {
                __builtin_prefetch(&unit->_renderers);
                __builtin_prefetch(&unit->_flashPass);
            }
        if (i + 4 < count)
            if (const UnitEffectHandler* unit = _running[i + 4].TryGet(); unit && !unit->_renderers.empty())
                __builtin_prefetch(unit->_renderers.data());
        if (i + 3 < count)
            if (const UnitEffectHandler* unit = _running[i + 3].TryGet())
                for (const auto& renderer : unit->_renderers)
                    __builtin_prefetch(renderer.Identity());
        if (i + 2 < count)
            if (const UnitEffectHandler* unit = _running[i + 2].TryGet())
                for (const auto& renderer : unit->_renderers)
                    if (const Engine::SpriteRenderer* alive = renderer.TryGet()) {
                        Engine::DrawList::FetchPlace(alive->GetSprite());
                        __builtin_prefetch(&alive->GetSprite().Effects(), 1);
                    }
        if (i + 1 < count)
            if (const UnitEffectHandler* unit = _running[i + 1].TryGet())
                for (const auto& renderer : unit->_renderers)
                    if (const Engine::SpriteRenderer* alive = renderer.TryGet())
                        Engine::DrawList::FetchEffectsLine(alive->GetSprite());
    }

    static void Advance()
    {
        // A flash started by what a step calls waits for the next frame, as its wait would have.
        const size_t count = _running.size();
        size_t kept = 0;
        for (size_t i = 0; i < count; ++i) {
            FetchAhead(i, count);
            UnitEffectHandler* unit = _running[i].TryGet();
            if (!unit)
                continue;
            if (!Step(*unit)) {
                unit->_flashRunning = false;
                continue;
            }
            if (kept != i)
                _running[kept] = std::move(_running[i]);
            ++kept;
        }
        _running.erase(
            _running.begin() + static_cast<ptrdiff_t>(kept), _running.begin() + static_cast<ptrdiff_t>(count));
    }
};

const std::map<EDebuffType, EEffectType>& UnitEffectHandler::DebuffEffectMap()
{
    static const std::map<EDebuffType, EEffectType> map {
        { EDebuffType::Stun, EEffectType::Effect_Debuff_Stun },
        { EDebuffType::Slow, EEffectType::Effect_Debuff_Slow },
        { EDebuffType::DefenseDownTimed, EEffectType::Effect_Debuff_Armor },
        { EDebuffType::Ice, EEffectType::Effect_Debuff_Ice },
    };
    return map;
}

std::optional<EEffectType> UnitEffectHandler::DebuffEffectOf(EDebuffType type)
{
    const auto found = DebuffEffectMap().find(type);
    return found == DebuffEffectMap().end() ? std::nullopt : std::optional<EEffectType>(found->second);
}

void UnitEffectHandler::OnCreate()
{
    _effectEventChannel = EventHub::Instance()->GetEvent<EffectEventChannel>();
}

void UnitEffectHandler::OnEnable()
{
    ReleaseAllEffects();
    _activeVisualDebuffs.clear();
    _hasAppliedTint = false;
    UpdateDebuffColor();
    _block.SetColor(Engine::ShaderProperties::HitEffectColor(), _hitColor);
    _block.SetFloat(Engine::ShaderProperties::HitEffectBlend(), 0);
    _blockBlendBehind = false;
    _block.SetFloat(Engine::ShaderProperties::OverlayGlow(), 0);
    ApplyPropertyBlock();
}

void UnitEffectHandler::OnDisable()
{
    _flashPass = FlashOver;
    _flashStartFrame = -1;
    CancelLift();
    if (_hasLiftBase)
        SetLiftY(_liftBaseY);
}

void UnitEffectHandler::CatchUpBlockBlend()
{
    if (!_blockBlendBehind)
        return;
    _blockBlendBehind = false;
    _block.SetFloat(Engine::ShaderProperties::HitEffectBlend(), _shownBlend);
}

void UnitEffectHandler::ApplyPropertyBlock()
{
    _flashStartFrame = -1;
    CatchUpBlockBlend();
    for (const auto& renderer : _renderers)
        if (Engine::SpriteRenderer* alive = renderer.TryGet())
            alive->GetSprite().SetPropertyBlock(_block);
}

void UnitEffectHandler::SetHitEffectBlend(float value)
{
    _block.SetFloat(Engine::ShaderProperties::HitEffectBlend(), _maxBlendValue * value);
    _blockBlendBehind = false;
    ApplyPropertyBlock();
}

void UnitEffectHandler::ShowHitFlash(float value)
{
    if (_flashBlockPending) {
        _flashBlockPending = false;
        SetHitEffectBlend(value);
        return;
    }
    // The renderers hold the block as it stands but for the blend: each frame's step sets that alone, and the block
    // takes it when it is next handed over whole.
    const float blend = _maxBlendValue * value;
    _shownBlend = blend;
    _blockBlendBehind = true;
    for (const auto& renderer : _renderers)
        if (Engine::SpriteRenderer* alive = renderer.TryGet())
            alive->GetSprite().SetFlashBlend(blend);
}

void UnitEffectHandler::PlayHitEffect()
{
    if (!GetNode().IsActiveInHierarchy())
        return;
    // A later hit of the frame in which a hit started the flash, with nothing shown since, would start it over to the
    // very step the renderers already show: a tick's many hits on one unit start it once.
    const int64_t frame = Engine::Time::FrameCount();
    if (_flashStartFrame == frame && _flashPass == 0)
        return;
    // A new hit starts the flash over from where it stands; one loop per unit carries it, however many hits land.
    _flashPass = 0;
    _flashTimer = 0;
    // The flash's first step hands the block, colour included, to the renderers.
    _block.SetColor(Engine::ShaderProperties::HitEffectColor(), _hitColor);
    _flashBlockPending = true;
    const bool goesOn = AdvanceHitFlash();
    _flashStartFrame = goesOn ? frame : -1;
    if (goesOn && !_flashRunning)
        HitFlashes::Start(*this);
}

bool UnitEffectHandler::AdvanceHitFlash()
{
    _flashStepFrame = Engine::Time::FrameCount();
    const float half = _hitEffectDuration * 0.5f;
    while (_flashPass < 2) {
        if (_flashTimer < half) {
            _flashTimer += Engine::Time::DeltaTime();
            const float ratio = std::clamp(half > 0 ? _flashTimer / half : 1.0f, 0.0f, 1.0f);
            ShowHitFlash(_flashPass == 0 ? ratio : 1.0f - ratio);
            return true;
        }
        ++_flashPass;
        _flashTimer = 0;
    }
    ShowHitFlash(0);
    _flashPass = FlashOver;
    return false;
}

void UnitEffectHandler::SetDebuffShader(EDebuffType type, bool isActive)
{
    if (isActive)
        _activeVisualDebuffs.insert(type);
    else
        _activeVisualDebuffs.erase(type);
    UpdateDebuffColor();
}

void UnitEffectHandler::UpdateDebuffColor()
{
    std::optional<EDebuffType> tint;
    for (const EDebuffType type :
        { EDebuffType::Freeze, EDebuffType::Burn, EDebuffType::Poison, EDebuffType::Bleeding, EDebuffType::Slow })
        if (_activeVisualDebuffs.contains(type)) {
            tint = type;
            break;
        }
    if (_hasAppliedTint && _appliedTint == tint)
        return;
    _hasAppliedTint = true;
    _appliedTint = tint;
    _flashStartFrame = -1;
    const bool frozen = tint == EDebuffType::Freeze;
    CatchUpBlockBlend();
    _block.SetFloat(Engine::ShaderProperties::OverlayGlow(), frozen ? FreezeGlow : 0.0f);
    for (const auto& renderer : _renderers) {
        if (!renderer)
            continue;
        renderer->GetSprite().SetPropertyBlock(_block);
        renderer->SetColor(TintOf(tint));
    }
}

bool UnitEffectHandler::HasAnyDebuffForEffect(EEffectType effectType) const
{
    return std::ranges::any_of(
        _activeEffectDebuffs, [&](EDebuffType type) { return DebuffEffectOf(type) == effectType; });
}

bool UnitEffectHandler::HasAnyDebuffForEffectExcept(EEffectType effectType, EDebuffType exceptType) const
{
    return std::ranges::any_of(_activeEffectDebuffs,
        [&](EDebuffType type) { return type != exceptType && DebuffEffectOf(type) == effectType; });
}

void UnitEffectHandler::SetDebuffEffect(EDebuffType type, bool isActive)
{
    const std::optional<EEffectType> effectType = DebuffEffectOf(type);
    if (!effectType)
        return;
    if (isActive) {
        if (!_activeEffectDebuffs.insert(type).second || HasAnyDebuffForEffectExcept(*effectType, type))
            return;
        SpawnEffectDelayedAsync(*effectType, DestroyToken()).Forget();
        return;
    }
    if (!_activeEffectDebuffs.erase(type) || HasAnyDebuffForEffect(*effectType))
        return;
    if (const auto found = _activeEffects.find(*effectType); found != _activeEffects.end()) {
        if (found->second)
            found->second->FinishEffect(0);
        _activeEffects.erase(found);
    }
}

Engine::Task<> UnitEffectHandler::SpawnEffectDelayedAsync(EEffectType effectType, Engine::CancellationToken token)
{
    if (!co_await Engine::DelayFrames(2, token).SuppressCancellation())
        co_return;
    if (!HasAnyDebuffForEffect(effectType) || _activeEffects.contains(effectType) || !GetNode().IsActiveInHierarchy()
        || !_effectEventChannel)
        co_return;
    _effectEventChannel->SpawnEffect(effectType, GetNode().Position() + DebuffEffectOffset,
        Callback<void(Engine::Ref<IEffect>)>(this, &UnitEffectHandler::HandleEffectSpawned));
}

void UnitEffectHandler::HandleEffectSpawned(Engine::Ref<IEffect> effect)
{
    if (!effect)
        return;
    const EEffectType effectType = effect->EffectType();
    if (!GetNode().IsActiveInHierarchy() || !HasAnyDebuffForEffect(effectType)) {
        effect->FinishEffect(0);
        return;
    }
    _activeEffects[effectType] = effect;
    if (ViewPositionHelper::IsPvpMode())
        effect->AttachTo(NodeRef(), DebuffEffectOffset);
    else
        effect->SetParent(NodeRef());
}

void UnitEffectHandler::ReleaseAllEffects()
{
    _activeEffects.clear();
    _activeEffectDebuffs.clear();
    for (const auto& controller : GetNode().GetComponentsInChildren<EffectController_Base>(true)) {
        if (!controller)
            continue;
        Engine::Node& node = controller->GetNode();
        node.SetParent(static_cast<Engine::Node*>(nullptr));
        if (node.IsActiveSelf())
            controller->FinishEffect(0);
    }
}

bool UnitEffectHandler::FindLiftTarget()
{
    if (!_liftTarget) {
        _liftTarget = _airborneLiftRoot ? _airborneLiftRoot : GetNode().Child(0);
        if (_liftTarget && !_hasLiftBase) {
            _liftBaseY = _liftTarget->LocalPosition().y;
            _hasLiftBase = true;
        }
    }
    return static_cast<bool>(_liftTarget);
}

void UnitEffectHandler::CancelLift()
{
    if (_liftCts) {
        _liftCts->Cancel();
        _liftCts.reset();
    }
}

void UnitEffectHandler::SetAirborne(bool active)
{
    if (!FindLiftTarget())
        return;
    CancelLift();
    if (active) {
        _liftCts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
        LiftAsync(_liftCts->Token()).Forget();
    } else if (_hasLiftBase) {
        _liftCts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
        SinkAsync(_liftCts->Token()).Forget();
    }
}

Engine::Task<> UnitEffectHandler::MoveLiftAsync(float from, float to, Engine::CancellationToken token)
{
    float elapsed = 0;
    while (elapsed < _airborneRiseTime) {
        elapsed += Engine::Time::DeltaTime();
        const float ratio = _airborneRiseTime > 0 ? std::clamp(elapsed / _airborneRiseTime, 0.0f, 1.0f) : 1.0f;
        SetLiftY(from + (to - from) * ratio);
        co_await Engine::NextFrame(token);
    }
}

void UnitEffectHandler::SetLiftY(float y)
{
    if (!_liftTarget)
        return;
    glm::vec3 position = _liftTarget->LocalPosition();
    position.y = y;
    _liftTarget->SetLocalPosition(position);
}

Engine::Task<> UnitEffectHandler::LiftAsync(Engine::CancellationToken token)
{
    try {
        co_await MoveLiftAsync(_liftBaseY, _liftBaseY + _airborneHeight, token);
        float bob = 0;
        for (;;) {
            bob += Engine::Time::DeltaTime();
            SetLiftY(_liftBaseY + _airborneHeight + std::sin(bob * 4) * _airborneHeight * 0.12f);
            co_await Engine::NextFrame(token);
        }
    } catch (const Engine::OperationCanceled&) {
    }
}

Engine::Task<> UnitEffectHandler::SinkAsync(Engine::CancellationToken token)
{
    try {
        co_await MoveLiftAsync(_liftTarget->LocalPosition().y, _liftBaseY, token);
        SetLiftY(_liftBaseY);
    } catch (const Engine::OperationCanceled&) {
    }
}

} // namespace Morvane::Template
