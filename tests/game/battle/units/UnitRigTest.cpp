#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Template.h"
#include "game/battle/UnitSceneFixture.h"

#include <set>
#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

using Engine::Ref;
using Testing::UnitSceneFixture;

class UnitRigTest : public UnitSceneFixture { };

/// The last name of a part's path: the node a clip's track moves.
std::string_view PartName(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A body's clips move its parts by their paths below the animated node. A skin that has a part (a node of that name
// anywhere in the body) must have it where the clips look, or its walk, swing and head moves never show; a part the
// skin lacks (a slime's feet, the azure captain's back) is simply not moved.
TEST_F(UnitRigTest, EveryPartASkinHasIsWhereItsBodysClipsLook)
{
    struct Case {
        const char* name;
        std::set<std::string> mustBind; // parts this skin has, which some clip of its body moves
    };
    const std::vector<Case> cases = {
        { "battle/units/enemies/302014", { "art", "art/back", "art/feet", "art/body", "art/weapon", "art/head" } },
        { "battle/units/enemies/301001", { "art", "art/body" } },
        { "battle/units/heroes/Hero - 20100", { ".", "body", "head", "weapon" } },
        { "battle/units/heroes/Anim - 610001", { ".", "body", "head", "weapon" } },
        { "battle/units/captain/Captain - 10000 - azure", { ".", "body", "feet", "head", "weapon" } },
    };
    const auto root = Engine::SceneManager::ActiveScene().CreateRoot("units");
    for (const Case& unit : cases) {
        SCOPED_TRACE(unit.name);
        const Ref<Engine::Node> built = Engine::TemplateLibrary::Instantiate(unit.name, root.Get()).root;
        ASSERT_TRUE(built);
        const Ref<Engine::Animator> animator = built->GetComponentInChildren<Engine::Animator>(true);
        ASSERT_TRUE(animator);
        Engine::Node& body = animator->GetNode();
        std::set<std::string> bound;
        for (const auto& clip : animator->Clips())
            for (const Engine::PartTrack& track : clip->Parts()) {
                if (track.path.empty() || track.path == ".") {
                    bound.insert(".");
                    continue;
                }
                const std::string_view name = PartName(track.path);
                const bool skinHasIt = static_cast<bool>(body.FindInChildren(
                    [&](const Engine::Node& node) { return node.Name() == name; }));
                if (body.Find(track.path))
                    bound.insert(track.path);
                else
                    EXPECT_FALSE(skinHasIt) << clip->Name() << " moves " << track.path
                                            << ", which the body has elsewhere";
            }
        for (const std::string& path : unit.mustBind)
            EXPECT_TRUE(bound.contains(path)) << path << " is moved by no clip of the body";
    }
}

} // namespace
} // namespace Morvane::Template
