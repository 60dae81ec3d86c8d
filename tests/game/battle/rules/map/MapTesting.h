#pragma once

#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/rules/map/MapController.h"

#include <gtest/gtest.h>
#include <string>

namespace Morvane::Template::Testing {

/// A shipped map template built in the active scene and adopted by a new map controller, as a battle's scene has it.
/// The template library's root is the caller's to set.
inline Engine::Ref<MapController> AdoptMap(const std::string& name)
{
    auto& scene = Engine::SceneManager::ActiveScene();
    const auto map = scene.CreateRoot("map")->AddComponent<MapController>();
    const auto instance = Engine::TemplateLibrary::Instantiate(name, scene.CreateRoot("instance").TryGet());
    EXPECT_TRUE(instance.errors.empty());
    map->AdoptMapInstance(instance.root);
    return map;
}

/// The shipped "Map_Default", as AdoptMap builds it.
inline Engine::Ref<MapController> AdoptDefaultMap()
{
    return AdoptMap("Map_Default");
}

} // namespace Morvane::Template::Testing
