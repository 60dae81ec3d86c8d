#include "game/ui/toolkit/reddot/conditions/RedDotData_SkinNew.h"

#include "game/player/UserDataManager.h"
#include "game/player/hero/CommanderSkinNoticeEvaluator.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"
#include "game/tables/skin/SpecData_CommanderSkinUpgrade.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_SkinNew);

void RedDotData_SkinNew::SubscribeEvents()
{
    UnsubscribeEvents();
    if (const auto data = UserData())
        _skinModel = data->UserCommanderSkinModel();
    if (!_skinModel)
        return;
    const auto manager = specManager();
    _noticeEvaluator = std::make_unique<CommanderSkinNoticeEvaluator>(_skinModel,
        manager ? manager->GetSpecData<SpecData_CommanderSkin>() : nullptr,
        manager ? manager->GetSpecData<SpecData_CommanderSkinUpgrade>() : nullptr);
    _skinModel->OnSkinObtained.Subscribe(this, &RedDotData_SkinNew::HandleSkinChanged);
    _skinModel->OnSkinNewMarkChanged.Subscribe(this, &RedDotData_SkinNew::HandleSkinChanged);
    _skinModel->OnSkinCardCountChanged.Subscribe(this, &RedDotData_SkinNew::HandleSkinChanged);
    _skinModel->OnSkinLevelChanged.Subscribe(this, &RedDotData_SkinNew::HandleSkinChanged);
}

void RedDotData_SkinNew::UnsubscribeEvents()
{
    if (_skinModel) {
        _skinModel->OnSkinObtained.Unsubscribe(this, &RedDotData_SkinNew::HandleSkinChanged);
        _skinModel->OnSkinNewMarkChanged.Unsubscribe(this, &RedDotData_SkinNew::HandleSkinChanged);
        _skinModel->OnSkinCardCountChanged.Unsubscribe(this, &RedDotData_SkinNew::HandleSkinChanged);
        _skinModel->OnSkinLevelChanged.Unsubscribe(this, &RedDotData_SkinNew::HandleSkinChanged);
    }
}

bool RedDotData_SkinNew::IsHit()
{
    return _noticeEvaluator && _noticeEvaluator->HasAnyNotice();
}

void RedDotData_SkinNew::HandleSkinChanged(const int&)
{
    SetDirtyAndNotify();
}

} // namespace Morvane::Template
