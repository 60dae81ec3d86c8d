#include "game/core/resource/PrefabSpritePreloader.h"

#include "game/battle/UnitSceneFixture.h"

#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

using PrefabSpritePreloaderTest = Testing::UnitSceneFixture;

// The battle's screens show some pictures only later (a life's shield, a slot's focus, the fast-speed mark a button
// names in a text field, a bubble a panel makes): preloading the battle's scene template rasterises them all, as a
// skill's blast that the skill names in a text field; what nothing there names stays unloaded.
TEST_F(PrefabSpritePreloaderTest, WhatATemplatesPartsShowLaterOrNameInTextIsRasterisedWithIt)
{
    OpenWindow();
    const auto preloader = Engine::New<PrefabSpritePreloader>(Prefabs());
    preloader->AddPrefab("battle/scenes/Scene - Game");
    preloader->AddPrefab("battle/skills/heroes/FlameExplosion");
    EXPECT_GT(Finish(preloader->PreloadAsync()), 0u);

    for (const char* key : { "ui/battle/speed_fast", "ui/battle/speed_normal", "ui/battle/heart_shield",
             "ui/battle/slot_focus", "ui/battle/merge_arrow", "ui/battle/speech_bubble", "ui/battle/speech_tail",
             "ui/tutorial/finger" })
        EXPECT_EQ(atlas->Preload(std::vector<std::string> { key }), 0u) << key << " was not rasterised ahead";
    const std::vector<std::string> blast = SpriteKeysOf("battle/projectiles/skills/FlameBlast");
    EXPECT_FALSE(blast.empty());
    EXPECT_EQ(atlas->Preload(blast), 0u) << "the blast the skill names in a text field";
    EXPECT_GT(atlas->Preload(std::vector<std::string> { "heroes/20100/head" }), 0u) << "a hero nothing names";
    EXPECT_TRUE(atlas->Errors().empty()) << atlas->Errors().front();
}

} // namespace
} // namespace Morvane::Template
