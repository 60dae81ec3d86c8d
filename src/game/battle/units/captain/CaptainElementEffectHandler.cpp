/*
 * Keeps the effects around a captain in step with the best spell grade held per element. A binding
 * to the local model or to a remote player's simulation events reports spell changes, which are
 * turned into element refreshes. A refresh works out the top grade, removes the outdated effect
 * and requests a new one, and the spawn callback attaches it if it is still wanted. The recorded
 * grades link request and callback, so they must be written before a spawn is requested. Clear
 * undoes the binding and allows another.
 */
#include "game/battle/units/captain/CaptainElementEffectHandler.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/effects/IEffect.h"
#include "game/core/events/EventHub.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/SpellSlotComponent.h"

namespace Morvane::Template {

REGISTER_COMPONENT(CaptainElementEffectHandler);

void CaptainElementEffectHandler::OnCreate()
{
    _effectEventChannel = EventHub::Instance()->GetEvent<EffectEventChannel>();
}

// RefreshElement ignores changes while the component is disabled, so everything is compared again
// on enabling.
void CaptainElementEffectHandler::OnEnable()
{
    if (_initialized)
        RefreshAll();
}

void CaptainElementEffectHandler::OnDestroy()
{
    Clear();
}

void CaptainElementEffectHandler::Initialize(
    const Engine::Ref<UserInGameModel>& model, std::shared_ptr<SpecData_Spell> specSpell)
{
    // The first binding stays until Clear, which also prevents subscribing twice.
    if (_initialized)
        return;
    _userInGameModel = model;
    _specSpell = std::move(specSpell);
    _initialized = true;
    if (_userInGameModel)
        _userInGameModel->OnSpellChanged.Subscribe(this, &CaptainElementEffectHandler::HandleSpellChanged);
    // Spells held before the binding raise no event to this handler, so their effects need this
    // first pass.
    RefreshAll();
}

void CaptainElementEffectHandler::InitializeForRemote(int32_t playerRefIndex, std::shared_ptr<SpecData_Spell> specSpell)
{
    // A captain switching between bot and remote control keeps its first binding.
    if (_initialized)
        return;
    _playerRefIndex = playerRefIndex;
    _specSpell = std::move(specSpell);
    _initialized = true;
    Lockstep::EventDispatcher& events = QuantumViewFrame::Events();
    _subscriptions.push_back(events.Subscribe<EventSpellSummonedEvent>([this](const EventSpellSummonedEvent& e) {
        if (e.PlayerIndex == _playerRefIndex)
            HandleSpellChanged(e.SpellIndex);
    }));
    _subscriptions.push_back(events.Subscribe<EventSpellMergedEvent>([this](const EventSpellMergedEvent& e) {
        if (e.PlayerIndex != _playerRefIndex)
            return;
        // A merge can lower the source spell's element and raise the result's, so both are
        // checked. If they share an element, the second check finds the grade unchanged and stops.
        HandleSpellChanged(e.SourceSpellIndex);
        HandleSpellChanged(e.ResultSpellIndex);
    }));
    _subscriptions.push_back(events.Subscribe<EventSpellConsumedEvent>([this](const EventSpellConsumedEvent& e) {
        if (e.PlayerIndex == _playerRefIndex)
            HandleSpellChanged(e.SpellIndex);
    }));
    _subscriptions.push_back(events.Subscribe<EventHeroSummonedEvent>([this](const EventHeroSummonedEvent& e) {
        if (e.PlayerIndex == _playerRefIndex)
            RefreshAll();
    }));
    _subscriptions.push_back(
        events.Subscribe<EventLockedSpellGrantedEvent>([this](const EventLockedSpellGrantedEvent& e) {
            if (e.PlayerIndex != _playerRefIndex)
                return;
            // An index of 0 is treated as no spell, for the granted spell and for the replaced one
            // alike.
            if (e.SpellIndex != 0)
                HandleSpellChanged(e.SpellIndex);
            if (e.OldSpellIndex != 0)
                HandleSpellChanged(e.OldSpellIndex);
        }));
    RefreshAll();
}

// Only the element of the changed spell matters: the grade is recomputed from all held spells, so
// gains and losses take the same path. An index without a table row is ignored.
void CaptainElementEffectHandler::HandleSpellChanged(int spellIndex)
{
    if (!_specSpell)
        return;
    if (const auto row = _specSpell->GetSpellData(spellIndex))
        RefreshElement(row->SpellElement);
}

void CaptainElementEffectHandler::RefreshAll()
{
    for (const ElementEffectGroup& group : _elementGroups)
        RefreshElement(group.Element);
}

const CaptainElementEffectHandler::ElementEffectGroup* CaptainElementEffectHandler::GroupOf(ESpellElement element) const
{
    for (const ElementEffectGroup& group : _elementGroups)
        if (group.Element == element)
            return &group;
    return nullptr;
}

// Scans the model when one is bound, otherwise the predicted frame's slots for the bound player.
// Holding none, or having no table or frame, gives None. The comparison relies on the grade values
// rising with rank: held grades with values 1 and 3 give 3.
ESpellGrade CaptainElementEffectHandler::TopGrade(ESpellElement element) const
{
    ESpellGrade top = ESpellGrade::None;
    if (!_specSpell)
        return top;
    const auto raise = [&](int spellIndex) {
        if (const auto row = _specSpell->GetSpellData(spellIndex))
            if (row->SpellElement == element && row->SpellGrade > top)
                top = row->SpellGrade;
    };
    if (_userInGameModel) {
        for (const UserInGameSpellData& spell : _userInGameModel->GetAllSpells())
            if (spell.TotalCount() > 0)
                raise(spell._spellIndex);
        return top;
    }
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame)
        return top;
    frame->ForEach<SpellSlotComponent>([&](Lockstep::EntityHandle, const SpellSlotComponent& slot) {
        // Locked spells count as held, so a slot with Count 0 and LockedCount 1 still contributes
        // its grade.
        if (slot.PlayerIndex == _playerRefIndex && slot.Count + slot.LockedCount > 0)
            raise(slot.SpellIndex);
    });
    return top;
}

void CaptainElementEffectHandler::RefreshElement(ESpellElement element)
{
    if (!IsActiveAndEnabled())
        return;
    const ESpellGrade top = TopGrade(element);
    // An unchanged grade keeps the running effect instead of restarting it. An element not seen
    // before has no entry and passes through, even when its grade is None.
    if (const auto current = _currentGrades.find(element); current != _currentGrades.end() && current->second == top)
        return;
    if (const auto shown = _activeEffects.find(element); shown != _activeEffects.end()) {
        if (shown->second && _effectEventChannel)
            _effectEventChannel->DestroyEffect(shown->second);
        _activeEffects.erase(shown);
    }
    // Recorded before the request because HandleEffectSpawned compares against it. It is also kept
    // when no effect follows, so the same grade is not processed again.
    _currentGrades[element] = top;
    if (top == ESpellGrade::None)
        return;
    const ElementEffectGroup* group = GroupOf(element);
    EEffectType type = EEffectType::None;
    if (group)
        for (const GradeEffectEntry& entry : group->GradeEffects)
            if (entry.Grade == top) {
                type = entry.EffectType;
                break;
            }
    if (type == EEffectType::None || !_effectEventChannel)
        return;
    // A type other than None can only have come from the group, so the group is not null here.
    const Engine::Ref<Engine::Node> anchor
        = GetNode().FindInChildren([&](const Engine::Node& node) { return node.Name() == group->Anchor; }, true);
    if (!anchor)
        return;
    _effectEventChannel->SpawnEffect(type, anchor->Position(),
        Callback<void(Engine::Ref<IEffect>)>(this, &CaptainElementEffectHandler::HandleEffectSpawned));
}

// The callback does not say which request it answers, so the effect is matched by type against the
// recorded grades. If the grade rises while the effect for the lower one is loading, the late
// effect matches no current grade and is destroyed. The same happens when the element already has
// an effect, so duplicates do not pile up.
void CaptainElementEffectHandler::HandleEffectSpawned(Engine::Ref<IEffect> effect)
{
    if (!effect)
        return;
    // The request is still wanted when its element still shows the grade whose effect this is.
    for (const ElementEffectGroup& group : _elementGroups)
        for (const GradeEffectEntry& entry : group.GradeEffects) {
            if (entry.EffectType != effect->EffectType())
                continue;
            const auto current = _currentGrades.find(group.Element);
            if (_initialized && current != _currentGrades.end() && current->second == entry.Grade
                && !_activeEffects.contains(group.Element)) {
                const Engine::Ref<Engine::Node> anchor = GetNode().FindInChildren(
                    [&](const Engine::Node& node) { return node.Name() == group.Anchor; }, true);
                if (anchor) {
                    effect->AttachTo(anchor, glm::vec3(0));
                    _activeEffects[group.Element] = effect;
                    return;
                }
            }
        }
    // Reached when no group wants the effect or the anchor is missing; without this the spawned
    // effect would stay behind unattached.
    if (_effectEventChannel)
        _effectEventChannel->DestroyEffect(effect);
}

// Releases the event sources before the effects and grades. Forgetting the grades makes the next
// binding draw every element anew, and resetting the initialized flag makes effects that arrive
// late be destroyed.
void CaptainElementEffectHandler::Clear()
{
    for (Lockstep::Subscription& subscription : _subscriptions)
        subscription.Dispose();
    _subscriptions.clear();
    if (_userInGameModel)
        _userInGameModel->OnSpellChanged.Unsubscribe(this, &CaptainElementEffectHandler::HandleSpellChanged);
    if (_effectEventChannel)
        for (const auto& [element, effect] : _activeEffects)
            if (effect)
                _effectEventChannel->DestroyEffect(effect);
    _activeEffects.clear();
    _currentGrades.clear();
    _userInGameModel.Reset();
    _playerRefIndex = -1;
    _initialized = false;
}

} // namespace Morvane::Template
