#include "game/ui/toolkit/content/ContentHeroSkinPassIconBinder.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/RLog.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/events/IHeroSkinPassService.h"
#include "game/tables/event/SpecData_EventHeroSkinPassSchedule.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ContentHeroSkinPassIconBinder);

Engine::Ref<IHeroSkinPassService> ContentHeroSkinPassIconBinder::Service() const
{
    if (!_passService)
        _passService = GlobalServiceLocator::Instance().Get<IHeroSkinPassService>();
    return _passService;
}

std::string ContentHeroSkinPassIconBinder::IconKey() const
{
    const auto service = Service();
    if (!service || !service->IsEventActive())
        return {};
    const SpecRow<EventHeroSkinPassScheduleData> season = service->ActiveSeason();
    return season ? season->LobbyIconKey : std::string();
}

void ContentHeroSkinPassIconBinder::OnEnable()
{
    if (const auto service = Service()) {
        service->OnEventActiveChanged().Subscribe(this, &ContentHeroSkinPassIconBinder::HandleChanged);
        service->OnSeasonChanged().Subscribe(this, &ContentHeroSkinPassIconBinder::HandleChanged);
    }
    ApplyNameKey();
}

void ContentHeroSkinPassIconBinder::OnDisable()
{
    if (!_passService)
        return;
    _passService->OnEventActiveChanged().Unsubscribe(this, &ContentHeroSkinPassIconBinder::HandleChanged);
    _passService->OnSeasonChanged().Unsubscribe(this, &ContentHeroSkinPassIconBinder::HandleChanged);
}

void ContentHeroSkinPassIconBinder::HandleChanged()
{
    _onIconKeyChanged.Raise();
    ApplyNameKey();
}

void ContentHeroSkinPassIconBinder::ApplyNameKey()
{
    if (!_nameText) {
        RLog::LogError("_nameText가 할당되지 않았습니다. 인스펙터 확인 필요", this);
        return;
    }
    const auto service = Service();
    const SpecRow<EventHeroSkinPassScheduleData> season
        = service && service->IsEventActive() ? service->ActiveSeason() : nullptr;
    _nameKey.Apply(*_nameText, season ? &season->IconNameLocalKey : nullptr, season ? season->SeasonIdx : 0,
        "스킨패스");
}

} // namespace Morvane::Template
