#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/TemplateRef.h"
#include "game/ui/toolkit/toast/ToastBase.h"
#include "game/ui/toolkit/toast/UI_BanHeroSlot.h"

#include <memory>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class IPoolService;
class ITextureService;
class SpecData_HeroDef;

/// The PvP ban list: a pooled slot per banned hero, built one after another; hiding returns them.
class UI_BanListToastController final : public ToastBase {
public:
    FIELDS(UI_BanListToastController, _slotContainer, _slotPrefab)

    /// Copies the hero indices and builds their slots; negative indices are skipped.
    void SetBanHeroes(const std::vector<int>& heroIndices);
    void OnHide() override;
    size_t SlotCount() const { return _activeSlots.size(); }

protected:
    void OnCreate() override;

private:
    Engine::Task<> BuildSlotsAsync(std::vector<int> heroIndices);
    void ReleaseSlots();

    Engine::Ref<Engine::Node> _slotContainer;
    Engine::TemplateRef<UI_BanHeroSlot> _slotPrefab;
    std::vector<Engine::Ref<UI_BanHeroSlot>> _activeSlots;
    std::vector<int> _banHeroes;
    Engine::Ref<IPoolService> _poolService;
    Engine::Ref<ITextureService> _textureService;
    std::shared_ptr<SpecData_HeroDef> _specHero;
};

} // namespace Morvane::Template
