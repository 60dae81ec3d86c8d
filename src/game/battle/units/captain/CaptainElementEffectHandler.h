#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/core/effects/EEffectType.h"
#include "game/tables/enums/ESpellElement.h"
#include "game/tables/enums/ESpellGrade.h"
#include "lockstep/EventDispatcher.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Template {

class EffectEventChannel;
class IEffect;
class SpecData_Spell;
class UserInGameModel;

/// Inside a captain's skin: one effect per spell element around the captain, whose look follows the best grade of
/// that element the captain's player holds.
class CaptainElementEffectHandler final : public Engine::Component {
public:
    /// The effect a grade shows.
    struct GradeEffectEntry {
        ESpellGrade Grade = ESpellGrade::None;
        EEffectType EffectType = EEffectType::None;
        FIELDS(GradeEffectEntry, Grade, EffectType)
    };
    /// One element's effects and where they stand: `Anchor` names a node of the skin.
    struct ElementEffectGroup {
        ESpellElement Element = ESpellElement::None;
        std::string Anchor;
        std::vector<GradeEffectEntry> GradeEffects;
        FIELDS(ElementEffectGroup, Element, Anchor, GradeEffects)
    };

    FIELDS(CaptainElementEffectHandler, _elementGroups)

    /// The local player's captain, following the in-battle model.
    void Initialize(const Engine::Ref<UserInGameModel>& model, std::shared_ptr<SpecData_Spell> specSpell);
    /// A bot's or another player's captain, following the simulation's spell slots of that player.
    void InitializeForRemote(int32_t playerRefIndex, std::shared_ptr<SpecData_Spell> specSpell);
    void RefreshAll();
    void Clear();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void HandleSpellChanged(int spellIndex);
    void RefreshElement(ESpellElement element);
    ESpellGrade TopGrade(ESpellElement element) const;
    const ElementEffectGroup* GroupOf(ESpellElement element) const;
    void HandleEffectSpawned(Engine::Ref<IEffect> effect);

    std::vector<ElementEffectGroup> _elementGroups;
    Engine::Ref<UserInGameModel> _userInGameModel;
    int32_t _playerRefIndex = -1;
    std::shared_ptr<SpecData_Spell> _specSpell;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    std::map<ESpellElement, Engine::Ref<IEffect>> _activeEffects;
    std::map<ESpellElement, ESpellGrade> _currentGrades;
    std::vector<Lockstep::Subscription> _subscriptions;
    bool _initialized = false;
};

} // namespace Morvane::Template
