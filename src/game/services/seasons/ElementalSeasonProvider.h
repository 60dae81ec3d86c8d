#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Task.h"
#include "game/services/seasons/IElementalSeasonService.h"
#include "game/tables/enums/ESpellElement.h"

namespace Morvane::Template {

/// The current season's element, stored in the device's preferences so a launch shows it before the backend answers.
class ElementalSeasonProvider final : public Engine::Object, public IElementalSeasonService {
public:
    static constexpr std::string_view LastElementKey = "ElementalSeasonProvider.LastElementKey";

    ElementalSeasonProvider();

    Engine::Event<ESpellElement>& OnElementChanged() override { return _onElementChanged; }
    ESpellElement Current() const override { return _current; }
    void Apply(std::string_view serverKey) override;

private:
    Engine::Event<ESpellElement> _onElementChanged;
    ESpellElement _current = ESpellElement::None;
};

/// Asks the backend's element board for the season's element each time the lobby is entered.
class ElementalSeasonSynchronizer final : public Engine::Object {
public:
    static constexpr double RANK_FETCH_TIMEOUT_SECONDS = 5.0; // frame time

    /// A late or cancelled answer ends quietly and keeps the element.
    Engine::Task<> SyncAsync(Engine::CancellationToken token);
};

} // namespace Morvane::Template
