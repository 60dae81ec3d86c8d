#include "game/battle/projectiles/PhysicsLayers.h"

#include "SourceDir.h"
#include "engine/device/FileText.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/UnitSceneFixture.h"
#include "game/battle/projectiles/EnemyProjectile_Base.h"
#include "game/battle/projectiles/FlameOrbProjectile.h"
#include "game/battle/projectiles/ProjectileCollisionHandler.h"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

namespace fs = std::filesystem;

/// The layers of the other colliders whose contacts a trigger handler acts on; all of them for a kind it does not
/// know, so that a new kind of handler can only make the check stricter.
Engine::LayerMask ObservedLayers(const Engine::Component& component)
{
    if (const auto* handler = dynamic_cast<const ProjectileCollisionHandler*>(&component))
        return handler->TargetLayer();
    if (const auto* orb = dynamic_cast<const FlameOrbProjectile*>(&component))
        return orb->RestayTargetLayer();
    if (const auto* projectile = dynamic_cast<const EnemyProjectile_Base*>(&component))
        return projectile->TargetLayer();
    return Engine::AllLayers;
}

std::string Text(const fs::path& file)
{
    return Engine::ReadFileText(file).value_or(std::string());
}

/// The templates that place a collider: those that declare one, and those that include them, to any depth.
std::vector<std::string> TemplatesWithColliders(const fs::path& root)
{
    std::vector<std::pair<std::string, std::string>> files; // name, text
    for (const std::string& name : Engine::TemplateLibrary::Names())
        files.emplace_back(name, Text(root / (name + ".xml")));
    std::set<std::string> found;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, text] : files) {
            if (found.contains(name))
                continue;
            bool places = text.find("Collider2D") != std::string::npos;
            for (auto it = found.begin(); !places && it != found.end(); ++it)
                places = text.find('"' + *it + '"') != std::string::npos;
            if (places) {
                found.insert(name);
                grew = true;
            }
        }
    }
    return { found.begin(), found.end() };
}

class PhysicsLayersTest : public Testing::UnitSceneFixture { };

// Every pair of layers the matrix keeps apart must be one that no trigger handler of any template acts on, so that
// what the handlers do is the same as with every layer meeting every other.
TEST_F(PhysicsLayersTest, LayersThatDoNotMeetAreOnesNoHandlerOfAnyTemplateActsOn)
{
    const fs::path root = MorvaneSourceDir() / "content" / "templates";
    const std::vector<std::string> templates = TemplatesWithColliders(root);
    ASSERT_GE(templates.size(), 15u);

    // Per collider layer, the union of what the handlers beside its colliders act on.
    std::array<Engine::LayerMask, 32> observed {};
    std::set<int> layers;
    const Engine::Owned<Engine::Node> holder = Engine::Node::Create("holder"); // detached: no callbacks run
    for (const std::string& name : templates) {
        const Engine::Ref<Engine::Node> instance = Engine::TemplateLibrary::Instantiate(name, holder.Get()).root;
        ASSERT_TRUE(instance) << name;
        for (const auto& collider : instance->GetComponentsInChildren<Engine::Collider2D>(true)) {
            layers.insert(collider->Layer());
            const Engine::Node& node = collider->GetNode();
            for (size_t i = 0; i < node.ComponentCount(); ++i)
                if (const auto component = node.ComponentAt(i);
                    dynamic_cast<Engine::ITriggerHandler2D*>(component.Get()))
                    observed[size_t(collider->Layer())] |= ObservedLayers(*component);
        }
    }
    EXPECT_EQ(layers, (std::set<int> { PhysicsLayers::Default, PhysicsLayers::Projectile }));
    EXPECT_NE(observed[PhysicsLayers::Projectile], 0u) << "the projectiles' handlers were not found";

    PhysicsLayers::Configure();
    EXPECT_FALSE(Engine::PhysicsWorld::LayersCollide(PhysicsLayers::Default, PhysicsLayers::Default))
        << "a crowd of units would pair up";
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            if (!Engine::PhysicsWorld::LayersCollide(a, b))
                EXPECT_EQ((observed[size_t(a)] >> b) & 1u, 0u)
                    << "a handler on layer " << a << " acts on layer " << b << ", which the matrix keeps apart";
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace Morvane::Template
