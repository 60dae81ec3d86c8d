#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/ui/battle/HeroMaterialProgressCalculator.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Node;
class Tween;
namespace UI {
class Button;
class Image;
class Label;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

class IPoolService;
class SpecData_Spell;
class SpecData_SpellInfo;
class UI_HeroPreviewMaterialSlotView;

/// One hero of the hero preview: its portrait and progress; ready, a tap summons it; not ready, a tap opens the
/// panel of its materials, the copies held against those needed.
class UI_HeroPreviewSlotView final : public Engine::Component {
public:
    FIELDS(UI_HeroPreviewSlotView, _heroIcon, _progressText, _readyText, _slotButton, _readyEffect, _notReadyEffect,
        _materialPanel, _materialContainer, _materialSlotPrefab, _enterEffectScale, _enterEffectDuration, _dimColor)

    Engine::Event<int> OnSummonRequested;
    Engine::Event<int, bool> OnMaterialPanelToggled;

    int HeroIndex() const noexcept { return _heroIndex; }
    bool IsReady() const noexcept { return _isReady; }
    bool IsPanelOpen() const noexcept { return _isPanelOpen; }
    const std::vector<Engine::Ref<Engine::Node>>& MaterialSlots() const noexcept { return _materialSlotObjects; }

    /// `heroSprite` is a sprite key; the materials are copied.
    void Setup(int heroIndex, const std::string& heroSprite, int percent, bool isReady,
        const std::vector<SpellMaterialInfo>& materials);
    void UpdateProgress(int percent, bool isReady);
    void PlayEnterEffect();
    void ToggleMaterialPanel();
    Engine::Task<> OpenMaterialPanel();
    void CloseMaterialPanel();
    Engine::Task<> RebuildMaterials();
    void ReleaseMaterialSlots();
    const std::string& GetMaterialSlotPoolKey();
    void HandleClick();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Where the panel of materials opens: as the template puts it (above the slot) when the strip of slots is a row;
    /// beside a column of slots, from the slot's top corner on the screen's middle side towards the middle, where
    /// above the column it covered the buttons over it (a duel's chat and emotes) or the lane beside it.
    void PlaceMaterialPanel();
    void KillEnterTween();

    Engine::Ref<Engine::UI::Image> _heroIcon;
    Engine::Ref<Engine::UI::Label> _progressText;
    Engine::Ref<Engine::Node> _readyText;
    Engine::Ref<Engine::UI::Button> _slotButton;
    Engine::Ref<Engine::Node> _readyEffect;
    Engine::Ref<Engine::Node> _notReadyEffect;
    Engine::Ref<Engine::Node> _materialPanel;
    Engine::Ref<Engine::Node> _materialContainer;
    Engine::TemplateRef<UI_HeroPreviewMaterialSlotView> _materialSlotPrefab;
    float _enterEffectScale = 1.3f;
    float _enterEffectDuration = 0.15f; // seconds per leg
    Engine::Color _dimColor { 0.45f, 0.45f, 0.45f, 1 };

    Engine::Ref<IPoolService> _poolService;
    std::shared_ptr<SpecData_Spell> _specSpell;
    std::shared_ptr<SpecData_SpellInfo> _specSpellInfo;
    int _heroIndex = -1;
    bool _isReady = false;
    bool _isPanelOpen = false;
    int _rebuildGeneration = 0;
    std::string _materialSlotPoolKey;
    std::vector<Engine::Ref<Engine::Node>> _materialSlotObjects;
    std::vector<SpellMaterialInfo> _materials;
    Engine::Ref<Engine::Tween> _enterTween;
    struct PanelPlacement {
        glm::vec2 anchor { 1, 1 };
        glm::vec2 pivot { 1, 0 };
        glm::vec2 position { 0, 10 };
    };
    std::optional<PanelPlacement> _panelRest; // the template's, captured when created
};

} // namespace Morvane::Template
