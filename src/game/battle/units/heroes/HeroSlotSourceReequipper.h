/*
 * Declares the listener that links the stat calculator's slot events to the hero views and their
 * skill handlers.
 */
#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/units/heroes/HeroManager.h"

#include <memory>

namespace Morvane::Template {

class HeroHandlerInstaller;
class StatCalculator;

/// Rebuilds, once, the heroes set up before their owner's stat sources were known.
class HeroSlotSourceReequipper final : public Engine::Object {
public:
    HeroSlotSourceReequipper(Engine::Ref<StatCalculator> statCalculator, Engine::Ref<HeroHandlerInstaller> installer,
        std::shared_ptr<const HeroManager::EntityViewMap> views);

    // Does nothing without a calculator or view map, or while the zero-based slot has no sources.
    void ReequipStaleHeroes(int32_t slot);
    void Dispose();

private:
    void HandleSlotSourcesRegistered(const int& slot);
    void HandleUserSlotResolved();

    Engine::Ref<StatCalculator> _statCalculator;
    Engine::Ref<HeroHandlerInstaller> _handlerInstaller;
    // Shared rather than copied, so each pass sees the views the map holds at that moment.
    std::shared_ptr<const HeroManager::EntityViewMap> _entityViewMap;
};

} // namespace Morvane::Template
