/*
 * Makes the battle's flow start-up wait until the effect service has warmed up; when no such
 * service is found, it finishes at once.
 */
#include "game/battle/rules/flow/InGameFlowManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/effects/IEffectService.h"
#include "game/core/patterns/GlobalServiceLocator.h"

namespace Morvane::Template {
REGISTER_COMPONENT(InGameFlowManager);

Engine::Task<> InGameFlowManager::Initialize()
{
    if (const Engine::Ref<IEffectService> effects = GlobalServiceLocator::Instance().Get<IEffectService>())
        co_await effects->WarmupAsync();
}

} // namespace Morvane::Template
