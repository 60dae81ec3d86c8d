/*
 * Opens a locator scope named after the scene, lets the derived class register its services in it,
 * closes it and then awaits their initialisation. Cancellations and standard exceptions end inside
 * `Initialize`, which lets `OnCreate` forget the task. `PlaceSceneTemplate` stands outside that
 * sequence and throws when a template is missing, so a derived class that awaits it must be ready
 * for that.
 */
#include "game/scenes/SceneInitializer_Base.h"

#include "engine/base/CancellationSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/core/RLog.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/IPrefabService.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {

namespace {

// The last "::" decides: "A::B::C" gives "C", and a name without one comes back whole.
std::string ShortTypeName(const std::type_info& type)
{
    const std::string qualified = Engine::Detail::TypeName(type);
    const auto colon = qualified.rfind("::");
    return colon == std::string::npos ? qualified : qualified.substr(colon + 2);
}

} // namespace

SceneServiceLocator* SceneInitializer_Base::GetService() const
{
    return SceneServiceLocator::Instance();
}

void SceneInitializer_Base::OnCreate()
{
    if (_playOnAwake)
        Initialize().Forget();
}

Engine::Task<> SceneInitializer_Base::Initialize()
{
    try {
        SceneServiceLocator::Initialize();
        // Not kept: the locator can be replaced while this scene lives.
        SceneServiceLocator& locator = *SceneServiceLocator::Instance();
        const Engine::Scene* scene = GetScene();
        locator.BeginScope(scene ? scene->Name() : std::string());
        try {
            RegisterService();
        } catch (...) {
            // A throwing registration must close the scope too, or it would stay open for whatever
            // registers next.
            locator.EndScope();
            throw;
        }
        locator.EndScope();
        co_await InitializeService();
    } catch (const Engine::OperationCanceled&) {
    } catch (const std::exception& error) {
        RLog::LogError(fmt::format("씬 초기화 실패 - 서비스가 일부만 등록됐습니다: {}: {}",
                           Engine::Detail::TypeName(typeid(error)), error.what()),
            ShortTypeName(typeid(*this)));
    }
}

Engine::Task<bool> SceneInitializer_Base::PlaceSceneTemplate(
    Engine::Ref<IPrefabService> prefabs, std::string key, GamePart part)
{
    const std::shared_ptr<const Engine::Template> prefab = co_await prefabs->LoadAsync(key);
    if (!prefab) {
        EndForDamagedTemplate(part, key);
        throw std::runtime_error(fmt::format("no object template \"{}\"", key));
    }
    // The load suspends, so this component may be gone by the time it resumes.
    if (IsDestroyed())
        co_return false;
    Engine::TemplateInstance instance = prefab->Instantiate(nullptr);
    if (instance.detached && GetScene())
        GetScene()->AddRoot(*instance.detached);
    co_return true;
}

} // namespace Morvane::Template
