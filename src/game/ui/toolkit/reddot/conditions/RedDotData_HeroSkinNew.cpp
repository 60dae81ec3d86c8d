#include "game/ui/toolkit/reddot/conditions/RedDotData_HeroSkinNew.h"

#include "game/player/UserDataManager.h"
#include "game/player/hero/HeroSkinNoticeEvaluator.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_HeroSkinNew);

void RedDotData_HeroSkinNew::SubscribeEvents()
{
    UnsubscribeEvents();
    if (const auto data = UserData())
        _skinModel = data->UserHeroSkinModel();
    if (!_skinModel)
        return;
    const auto manager = specManager();
    _noticeEvaluator = std::make_unique<HeroSkinNoticeEvaluator>(
        _skinModel, manager ? manager->GetSpecData<SpecData_HeroDef>() : nullptr);
    _skinModel->OnSkinObtained.Subscribe(this, &RedDotData_HeroSkinNew::HandleSkinChanged);
    _skinModel->OnSkinNewMarkChanged.Subscribe(this, &RedDotData_HeroSkinNew::HandleSkinChanged);
}

void RedDotData_HeroSkinNew::UnsubscribeEvents()
{
    if (_skinModel) {
        _skinModel->OnSkinObtained.Unsubscribe(this, &RedDotData_HeroSkinNew::HandleSkinChanged);
        _skinModel->OnSkinNewMarkChanged.Unsubscribe(this, &RedDotData_HeroSkinNew::HandleSkinChanged);
    }
}

bool RedDotData_HeroSkinNew::IsHit()
{
    return _noticeEvaluator && _noticeEvaluator->HasAnyNotice();
}

void RedDotData_HeroSkinNew::HandleSkinChanged(const int&)
{
    SetDirtyAndNotify();
}

} // namespace Morvane::Template
