/*
 * Builds the mission list from pooled nodes, one awaited spawn at a time. OnCreate must run first,
 * as it supplies the pool and the two keys under which nodes are both spawned and released. Each
 * Build takes a new sequence number and empties the list; a build that resumes with an outdated
 * number stops.
 */
#include "game/ui/battle/UI_InGameMissionPopupViewer.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/ui/battle/UI_InGameMissionCollectSlot.h"
#include "game/ui/battle/UI_InGameMissionRecordSlot.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameMissionPopupViewer);

void UI_InGameMissionPopupViewer::OnCreate()
{
    _poolService = GlobalServiceLocator::Instance().Get<IPoolService>();
    _collectSlotKey = _collectSlotPrefab.Name();
    _recordSlotKey = _recordSlotPrefab.Name();
}

void UI_InGameMissionPopupViewer::ReleaseAll()
{
    if (!_poolService)
        return;
    // Nodes go back under the key they were spawned with, which is why the two kinds are kept in
    // separate lists.
    for (const auto& slot : _collectSlots)
        if (slot)
            _poolService->Release(_collectSlotKey, slot);
    for (const auto& slot : _recordSlots)
        if (slot)
            _poolService->Release(_recordSlotKey, slot);
    _collectSlots.clear();
    _recordSlots.clear();
}

Engine::Task<> UI_InGameMissionPopupViewer::Build(std::vector<InGameMissionSlotInfo> infos)
{
    // If build 1 is waiting on a spawn when build 2 starts, the member becomes 2; build 1 resumes
    // holding 1, sees the mismatch and ends.
    const int sequence = ++_buildSequence;
    ReleaseAll();
    if (!_poolService)
        co_return;
    for (const InGameMissionSlotInfo& info : infos) {
        const bool collect = info.SlotType == EInGameMissionSlotType::Collect;
        const std::string& key = collect ? _collectSlotKey : _recordSlotKey;
        const auto prefab = collect ? _collectSlotPrefab.Get() : _recordSlotPrefab.Get();
        if (!prefab)
            continue;
        const Engine::Ref<Engine::Node> copy = co_await _poolService->SpawnAsync(key, prefab, _slotParent);
        if (!copy)
            continue;
        // Checked before the copy enters a list, since the lists now belong to the newer build.
        if (sequence != _buildSequence) {
            _poolService->Release(key, copy);
            co_return;
        }
        // A reused node may still hold an old place among its siblings; moving it last keeps the
        // order of infos.
        copy->SetAsLastSibling();
        IInGameMissionSlot* slot = nullptr;
        if (collect) {
            if (const auto found = copy->GetComponent<UI_InGameMissionCollectSlot>())
                slot = found.Get();
            // Recorded even when the slot component is missing, so that ReleaseAll still returns
            // the node.
            _collectSlots.push_back(copy);
        } else {
            if (const auto found = copy->GetComponent<UI_InGameMissionRecordSlot>())
                slot = found.Get();
            _recordSlots.push_back(copy);
        }
        if (slot)
            slot->Setup(info.MissionIndex, info.RewardIndex, info.RewardAmount, info.MissionNameKey);
    }
}

} // namespace Morvane::Template
