#pragma once

#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/rules/map/MapController.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

/// The shipped "Map_Default" built in the active scene and adopted by a new map controller, as a battle's scene has
/// it. The template library's root is the caller's to set.
inline Engine::Ref<MapController> AdoptDefaultMap()
{
    auto& scene = Engine::SceneManager::ActiveScene();
    const auto map = scene.CreateRoot("map")->AddComponent<MapController>();
    const auto instance = Engine::TemplateLibrary::Instantiate("Map_Default", scene.CreateRoot("instance").TryGet());
    EXPECT_TRUE(instance.errors.empty());
    map->AdoptMapInstance(instance.root);
    return map;
}

} // namespace Morvane::Template::Testing
