#include "game/scenes/SceneInitializer_Base.h"

#include "engine/base/CancellationSource.h"
#include "engine/scene/Scene.h"
#include "game/core/RLog.h"
#include "game/core/patterns/SceneServiceLocator.h"

#include <fmt/format.h>

namespace Morvane::Template {

namespace {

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

} // namespace Morvane::Template
