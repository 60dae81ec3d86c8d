#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/PassiveSkillBase.h"
#include "game/battle/skills/impl/NineTailMergeMaterialFinder.h"
#include "game/core/sound/ESoundType.h"

#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace Morvane::Template {

class EffectEventChannel;
class HeroController;
class ISoundService;
class IronManTransformUIHandler;

/// When the owner's area holds one hero of every sibling form, a tap on the button over the hero consumes them and
/// turns the hero into the merged form, which inherits every consumed hero's wave-growth stacks. While one hero of
/// the area merges, the others' merge buttons are locked. Value 0: the merged form's hero index.
class NineTailMergeSkill final : public PassiveSkillBase, public ISkillResultPending {
public:
    FIELDS(NineTailMergeSkill, _mergeUIPrefab, _uiOffset, _processDelay, _mergeEffectType, _mergeSoundType)

    bool IsResultPending() const override { return _isMerging; }
    void SetUIVisible(bool visible) override;
    void HandleMergeClicked();
    void RefreshUI();
    void LockForLaneMerge();
    void UnlockForLaneMerge();

    bool IsMerging() const noexcept { return _isMerging; }
    const std::vector<int>& MaterialHeroIndexes() const noexcept { return _materialHeroIndexes; }

protected:
    void OnPassiveActivate() override;
    void OnPassiveDeactivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;

private:
    void HandleUIReady();
    void RefreshLaneSkills();
    void UnlockLaneSkills();
    bool CollectMaterials();
    void BuildMaterialIndexes();
    void CompleteMerge();

    Engine::TemplateRef<> _mergeUIPrefab;
    glm::vec3 _uiOffset { 0.0f, -0.5f, 0.0f };
    float _processDelay = 0.5f; // seconds of game time
    EEffectType _mergeEffectType = EEffectType::None;
    ESoundType _mergeSoundType = ESoundType::None;

    int _targetHeroIndex = 0;
    bool _isMerged = false;
    bool _isMerging = false;
    std::optional<Engine::CancellationSource> _cts;
    std::vector<int> _materialHeroIndexes;
    std::vector<Engine::Ref<HeroController>> _materialBuffer;
    std::vector<Engine::Ref<NineTailMergeSkill>> _laneSkillBuffer;
    NineTailMergeMaterialFinder _finder;
    Engine::Ref<ISoundService> _soundService;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    Engine::Owned<IronManTransformUIHandler> _uiHandler;
    Engine::Ref<HeroController> _heroController;
};

} // namespace Morvane::Template
