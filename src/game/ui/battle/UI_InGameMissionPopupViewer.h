#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/ui/battle/IInGameMissionSlot.h"

#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class IPoolService;
class UI_InGameMissionCollectSlot;
class UI_InGameMissionRecordSlot;

/// The list of the mission popup: one pooled slot per mission, of the kind the mission asks for. A newer build
/// overtakes an older one, whose late slots go straight back to the pool.
class UI_InGameMissionPopupViewer final : public Engine::Component {
public:
    FIELDS(UI_InGameMissionPopupViewer, _slotParent, _collectSlotPrefab, _recordSlotPrefab)

    Engine::Task<> Build(std::vector<InGameMissionSlotInfo> infos);
    const std::vector<Engine::Ref<Engine::Node>>& CollectSlots() const noexcept { return _collectSlots; }
    const std::vector<Engine::Ref<Engine::Node>>& RecordSlots() const noexcept { return _recordSlots; }

protected:
    void OnCreate() override;

private:
    void ReleaseAll();

    Engine::Ref<Engine::Node> _slotParent;
    Engine::TemplateRef<UI_InGameMissionCollectSlot> _collectSlotPrefab;
    Engine::TemplateRef<UI_InGameMissionRecordSlot> _recordSlotPrefab;
    std::vector<Engine::Ref<Engine::Node>> _collectSlots;
    std::vector<Engine::Ref<Engine::Node>> _recordSlots;
    Engine::Ref<IPoolService> _poolService;
    int _buildSequence = 0;
    std::string _collectSlotKey;
    std::string _recordSlotKey;
};

} // namespace Morvane::Template
