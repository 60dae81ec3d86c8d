#pragma once

#include "game/tables/dungeon/SpecData_Dungeon.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

#include <string>

namespace Morvane::Template {

class UserDungeonRecordModel;
class UserDungeonRetakePassModel;
class UserIapPurchaseModel;

/// Lit while a retake pass step reached by the stages cleared since the last pass reset has its free reward, or
/// with the pass bought its premium one, unclaimed. It needs its dungeon's row.
class RedDotData_DungeonPass final : public RedDotData_Base {
public:
    FIELDS(RedDotData_DungeonPass, _retakePassProductId, _dungeonType)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandlePassChanged() { SetDirtyAndNotify(); }
    void HandleDungeonRecordChanged(const int& dungeonIdx, const int& clearedStage);
    void HandlePurchaseCountChanged(const int& productIdx);

    std::string _retakePassProductId = "dungeon_retake_pass";
    EDungeonType _dungeonType = EDungeonType::MageTowerRetake;
    Engine::Ref<UserDungeonRetakePassModel> _passModel;
    Engine::Ref<UserDungeonRecordModel> _recordModel;
    Engine::Ref<UserIapPurchaseModel> _iapModel;
    int _dungeonIdx = -1;
    int _productIdx = -1;
};

} // namespace Morvane::Template
