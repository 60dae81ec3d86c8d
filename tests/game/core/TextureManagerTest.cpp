/*
 * Tests how sprites are found through atlases, using a small content folder written to a temporary
 * directory. Two atlas files list folders, TextureManager loads them through the addressable
 * service, and a sprite is asked for by its path under the sprites folder without the extension.
 * The tests change the files, the window or the rasterizer and check what is served, what is
 * remembered as missing and what is loaded again. After changing files they set the content root
 * again before loading, so that the service works from the new contents.
 */
#include "game/core/resource/TextureManager.h"

#include "engine/base/BaseFixture.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteAtlasAsset.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameEventHub.h"
#include "game/core/resource/AddressableManager.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <unistd.h>

namespace Morvane::Template {
namespace {

constexpr const char* Square
    = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><rect width="20" height="20"/></svg>)";

class TextureManagerTest : public Engine::Testing::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        root = std::filesystem::temp_directory_path() / ("textures-" + std::to_string(::getpid()));
        // Clears away what an earlier run with the same process id may have left.
        std::filesystem::remove_all(root);
        for (const char* folder : { "sprites/atlases", "sprites/icons/gold", "sprites/heroes" })
            std::filesystem::create_directories(root / folder);
        for (const char* sprite : { "icons/gold/coin", "heroes/knight", "badge" })
            Write(std::string("sprites/") + sprite + ".svg", Square);
        // The two atlases overlap in "icons", while "." is packed by the first alone and "heroes"
        // by the second alone. The tests tell from this which atlas answered.
        Write("sprites/atlases/Atlas_A.atlas", R"({"folders": ["icons", "."]})");
        Write("sprites/atlases/Atlas_B.atlas", R"({"folders": ["heroes", "icons"]})");

        // The window comes before the rasterizer, and TearDown takes them down the other way
        // round, after the scenes that use them.
        window.emplace(RenderTest::OffscreenWindow(64, 64));
        rasterizer.emplace(root / "sprites", 1.0f);

        hub = Testing::AddGameEventHub();
        auto boot = Engine::SceneManager::ActiveScene().CreateRoot("boot");
        addressable = boot->AddComponent<AddressableManager>();
        // Set after the files have been written, so the atlases are there to be found.
        addressable->SetContentRoot(root);
        textures = boot->AddComponent<TextureManager>();
    }
    void TearDown() override
    {
        // The components go first, while the rasterizer and window they drew with still exist.
        Engine::Testing::UnloadScenes();
        rasterizer.reset();
        window.reset();
        std::filesystem::remove_all(root);
        BaseFixture::TearDown();
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }
    Engine::Ref<IAddressableService> Service() { return { addressable.Get(), addressable.Get() }; }

    std::filesystem::path root;
    std::optional<Engine::Window> window;
    std::optional<Engine::SpriteAtlas> rasterizer;
    Engine::Ref<EventHub> hub;
    Engine::Ref<AddressableManager> addressable;
    Engine::Ref<TextureManager> textures;
};

TEST_F(TextureManagerTest, AtlasesLoadInLocationOrderAndServeTheirSprites)
{
    // Initialize loads the atlases; the names then come in the order of their locations, which
    // also decides who answers for a shared sprite.
    Finish(textures->Initialize(Service()));
    ASSERT_TRUE(textures->AtlasesLoaded());
    EXPECT_EQ(textures->AtlasNames(), (std::vector<std::string> { "Atlas_A", "Atlas_B" }));

    // "icons" is packed by both: the first atlas answers, and the sprite is then served from the cache.
    const auto coin = textures->Get("icons/gold/coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->key, "icons/gold/coin");
    EXPECT_FALSE(coin->isFallback);
    // Compares the pointers, so it is the same sprite object and not an equal one made again.
    EXPECT_EQ(textures->Get("icons/gold/coin"), coin);
    EXPECT_TRUE(textures->Get("heroes/knight"));
    EXPECT_TRUE(textures->Get("badge")) << "\".\" packs the sprites at the root";
    EXPECT_EQ(Finish(textures->LoadAsync("heroes/knight")), textures->Get("heroes/knight"));
}

TEST_F(TextureManagerTest, NamesNoAtlasHoldsAreRememberedOnlyOnceTheAtlasesHaveLoaded)
{
    // A miss before the load may just mean that the atlases are not there yet. Remembering it
    // would hide the sprite later.
    EXPECT_FALSE(textures->Get("icons/gold/gem"));
    EXPECT_FALSE(textures->IsKnownMissing("icons/gold/gem")) << "before the load nothing is remembered";

    Finish(textures->Initialize(Service()));
    // Among these are a sprite that does not exist, a path that climbs out and back to a file that
    // does exist, and a folder's own name. None may yield a sprite.
    for (const char* missing : { "icons/gold/gem", "../sprites/badge", "heroes", "" })
        EXPECT_FALSE(textures->Get(missing)) << missing;
    EXPECT_TRUE(textures->IsKnownMissing("icons/gold/gem"));
    EXPECT_FALSE(Finish(textures->LoadAsync("icons/gold/gem")));

    // Forgets both the atlases and the remembered misses, so the next LoadAsync starts from
    // nothing.
    textures->ClearAll();
    EXPECT_FALSE(textures->AtlasesLoaded());
    EXPECT_FALSE(textures->IsKnownMissing("icons/gold/gem"));
    EXPECT_TRUE(Finish(textures->LoadAsync("icons/gold/coin"))) << "LoadAsync loads the atlases again";
    EXPECT_TRUE(textures->AtlasesLoaded());
}

TEST_F(TextureManagerTest, WithoutAtlasesEveryLoadResolvesTheLabelAgain)
{
    std::filesystem::remove(root / "sprites/atlases/Atlas_A.atlas");
    std::filesystem::remove(root / "sprites/atlases/Atlas_B.atlas");
    // Both atlas files are gone by now, so initialising succeeds but finds nothing to load.
    addressable->SetContentRoot(root);
    Finish(textures->Initialize(Service()));
    EXPECT_FALSE(textures->AtlasesLoaded());
    EXPECT_FALSE(Finish(textures->LoadAsync("icons/gold/coin")));
    // With no atlas loaded the failed load is not kept as a miss, or the atlas written below could
    // not help.
    EXPECT_FALSE(textures->IsKnownMissing("icons/gold/coin"));

    // An atlas that appears later is found by the next load.
    Write("sprites/atlases/Atlas_A.atlas", R"({"folders": ["icons"]})");
    addressable->SetContentRoot(root);
    // The content root was set anew and Initialize is not run again here, so the atlas kind is
    // added to the catalogue by hand.
    Engine::SpriteAtlasAsset::AddAtlasKind(addressable->Catalogue());
    EXPECT_TRUE(Finish(textures->LoadAsync("icons/gold/coin")));
}

TEST_F(TextureManagerTest, ABrokenAtlasIsLeftOutAndTheOthersStillServe)
{
    // Atlas_A no longer parses. The coin is still served because Atlas_B packs "icons" too, but
    // the badge was packed by Atlas_A alone.
    Write("sprites/atlases/Atlas_A.atlas", "{ not json");
    addressable->SetContentRoot(root);
    Finish(textures->Initialize(Service()));
    EXPECT_EQ(textures->AtlasNames(), (std::vector<std::string> { "Atlas_B" }));
    EXPECT_TRUE(textures->Get("icons/gold/coin"));
    EXPECT_FALSE(textures->Get("badge")) << "only the broken atlas packed the root";
    // One error that names the broken atlas is expected; it is taken off the list once checked.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Atlas_A"), std::string::npos);
    errors.clear();
}

TEST_F(TextureManagerTest, WithNothingToDrawWithSpritesAreFramesThatOnlyNameThem)
{
    // Without a rasterizer a sprite that exists still comes back with its key but no texture, and
    // one that does not exist is still refused.
    rasterizer.reset();
    Finish(textures->Initialize(Service()));
    const auto coin = textures->Get("icons/gold/coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->key, "icons/gold/coin");
    EXPECT_FALSE(coin->texture);
    EXPECT_FALSE(textures->Get("icons/gold/gem"));

    // Once something draws, the same name gets its picture: the nameplate was not kept.
    rasterizer.emplace(root / "sprites", 1.0f);
    EXPECT_TRUE(textures->Get("icons/gold/coin")->texture);
}

TEST(SpriteAtlasAssetTest, ReadsItsFoldersAndRefusesAnythingElse)
{
    // The trailing slash of "icons/" is dropped, while "." is kept as it is.
    const auto atlas = Engine::SpriteAtlasAsset::Parse("Atlas_UI", R"({"folders": ["icons/", "."]})", "nowhere");
    EXPECT_EQ(atlas->Name(), "Atlas_UI");
    EXPECT_EQ(atlas->Folders(), (std::vector<std::string> { "icons", "." }));
    EXPECT_FALSE(atlas->GetSprite("icons/coin")) << "no such file";
    // Folders has to be a list; a number makes Parse throw instead of giving an empty atlas.
    EXPECT_THROW(Engine::SpriteAtlasAsset::Parse("Atlas_UI", R"({"folders": 3})", "nowhere"), std::exception);
}

} // namespace
} // namespace Morvane::Template
