/*
 * Keeps the season's spell element in memory and in the device preferences, and refreshes it from
 * the backend. The provider restores the last stored key when constructed; SyncAsync fetches a
 * rank answer and hands its element to the registered season service, whose Apply stores and
 * announces a change.
 */
#include "game/services/seasons/ElementalSeasonProvider.h"

#include "engine/base/Time.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "game/backend/api/CX.h"
#include "game/backend/account/ElementalSeasonSpell.h"
#include "game/core/patterns/GlobalServiceLocator.h"

namespace Morvane::Template {

ElementalSeasonProvider::ElementalSeasonProvider()
{
    if (Engine::DataFolder::HasCurrent())
        _current = ElementalSeasonSpell::FromServerKey(
            Engine::DataFolder::Current().Preferences().GetString(std::string(LastElementKey)));
}

void ElementalSeasonProvider::Apply(std::string_view serverKey)
{
    const ESpellElement element = ElementalSeasonSpell::FromServerKey(serverKey);
    // An unrecognised key or the element already in force ends here, so listeners hear real
    // changes only.
    if (element == ESpellElement::None || element == _current)
        return;
    _current = element;
    if (Engine::DataFolder::HasCurrent()) {
        Engine::Preferences& preferences = Engine::DataFolder::Current().Preferences();
        // Written in the form ToServerKey gives because the constructor reads it back through
        // FromServerKey.
        preferences.SetString(std::string(LastElementKey), ElementalSeasonSpell::ToServerKey(element));
        preferences.Save();
    }
    _onElementChanged.Raise(element);
}

Engine::Task<> ElementalSeasonSynchronizer::SyncAsync(Engine::CancellationToken token)
{
    // The caller's cancellation and the five-second limit share one token, so both surface as the
    // exception caught below and the awaiting caller sees a normal end.
    Engine::CancellationSource timeout = Engine::CancellationSource::Linked({ token });
    timeout.CancelAfter(RANK_FETCH_TIMEOUT_SECONDS, Engine::Time::Scaled());
    std::optional<CavrixResponse<CX::StageGetRankResponse>> answer;
    try {
        CX::StageGetRankRequest request;
        request.rankType = std::string(ElementalSeasonSpell::RANK_TYPE);
        request.missionType = ElementalSeasonSpell::RANK_MISSION_TYPE_UNUSED;
        answer = co_await CX::Stage::GetRank(request, timeout.Token());
    } catch (const Engine::OperationCanceled&) {
        co_return;
    }
    if (!answer || !answer->isRspOK())
        co_return;
    if (const Engine::Ref<IElementalSeasonService> seasons
        = GlobalServiceLocator::Instance().Get<IElementalSeasonService>())
        seasons->Apply(answer->Data.element);
}

} // namespace Morvane::Template
