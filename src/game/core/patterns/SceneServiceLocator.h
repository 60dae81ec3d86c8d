#pragma once

#include "game/core/patterns/ServiceLocatorBase.h"

#include <memory>

namespace Morvane::Template {

/// The services of the scene loaded over the base scene, registered under a scope named after that scene and
/// cleared with `ClearScope` once it is unloaded. One instance for the process, made by the first scene.
class SceneServiceLocator final : public ServiceLocatorBase {
public:
    /// Null until `Initialize` ran.
    static SceneServiceLocator* Instance() noexcept;
    /// Makes the registry when there is none.
    static void Initialize();
    /// Does nothing: the registry is never discarded, only cleared scope by scope.
    static void Destroy() noexcept { }

    SceneServiceLocator() = default;
};

} // namespace Morvane::Template
