/*
 * Keeps the scene registry behind a function-local pointer that starts null, so callers can tell
 * whether it has been made.
 */
#include "game/core/patterns/SceneServiceLocator.h"

#include <memory>

namespace Morvane::Template {
namespace {

std::unique_ptr<SceneServiceLocator>& Slot()
{
    static std::unique_ptr<SceneServiceLocator> instance;
    return instance;
}

} // namespace

SceneServiceLocator* SceneServiceLocator::Instance() noexcept
{
    return Slot().get();
}

void SceneServiceLocator::Initialize()
{
    // A later scene keeps the existing registry and its registrations.
    if (!Slot())
        Slot() = std::make_unique<SceneServiceLocator>();
}

} // namespace Morvane::Template
