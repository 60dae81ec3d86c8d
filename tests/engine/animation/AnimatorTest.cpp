/*
 * Tests clips, controllers, the animator and the clip player by what can be seen from outside:
 * node transforms, sprite colours, state names and events. The fixture builds a hero with five
 * sprite parts, Animate attaches the shipped character controller to it, and tests then set
 * parameters and tick the scene. Many expected numbers come from the shipped clip files, so an
 * edit to those clips can fail a test without any change to the code. The last test replays a
 * seeded script on all controllers and pins the result as one hash.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/base/BaseFixture.h"
#include "engine/device/FileText.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::Testing {

namespace {

/// Writes the animator's clip events and clip ends.
class Listener final : public Object {
public:
    // Clip events and clip ends share one list, so their order can be checked; the "end:" prefix
    // keeps a state's end apart from an event of the same name.
    std::vector<std::string> heard;
    void Event(const std::string& name) { heard.push_back(name); }
    void Ended(const std::string& state) { heard.push_back("end:" + state); }
    void Finished() { heard.push_back("finished"); }
};

class AnimatorFixture : public SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        scene = SceneManager::CreateScene("Animation");
        hero = scene->CreateRoot("hero");
        // These names are the paths by which the clips find their parts, and each sprite gives a
        // colour track something to tint. They must exist before the animator is attached: a part
        // added later needs a Rebind.
        for (const char* part : { "back", "feet", "body", "weapon", "head" })
            hero->CreateChild(part)->AddComponent<SpriteRenderer>();
        listener = New<Listener>();
    }
    // Attaches the animator to the hero as it stands, so a test that wants another rest pose sets
    // it before this call. The animator comes back in the controller's default state, Idle.
    Ref<Animator> Animate()
    {
        Ref<Animator> animator = hero->AddComponent<Animator>();
        animator->SetController(AnimatorController::Load("characters/character"));
        animator->ClipEventRaised().Subscribe(listener.Get(), &Listener::Event);
        animator->ClipEnded().Subscribe(listener.Get(), &Listener::Ended);
        return animator;
    }
    Ref<Node> Part(const char* name) const { return hero->FindChild(name); }

    Ref<Scene> scene;
    Ref<Node> hero;
    // The subscriptions are made with a plain pointer to the listener, so the fixture owns it for
    // the length of the test.
    Owned<Listener> listener;
};

} // namespace

TEST(AnimationClipTest, BrokenClipsAndControllersSayWhatIsWrong)
{
    struct Case {
        const char* text;
        const char* fault;
    };
    // Each broken text is paired with a fragment that its error message must contain, so a failure
    // for some other reason does not pass.
    for (const Case& test : { Case { "[1]", "not a JSON object" }, Case { R"({"length": "x"})", "length" },
             Case { R"({"parts": {"body": {"scale": [[0, 1]]}}})", "[time, x, y]" },
             Case { R"({"parts": {"body": {"color": [[0, "teal-ish"]]}}})", "colour" },
             Case { R"({"events": [{"time": 1}]})", "an event" } }) {
        try {
            AnimationClip::Parse(test.text, "broken");
            // Reached only when the parser accepts the broken text.
            ADD_FAILURE() << test.text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(test.fault), std::string::npos) << error.what();
        }
    }
    // The transition leads to B, which is not among the states; here only the throw is checked,
    // not its wording.
    EXPECT_THROW(AnimatorController::Parse(R"({"states": {"A": {"clip": "characters/idle"}},
        "transitions": [{"to": "B"}]})",
                     "broken"),
        std::runtime_error);
    // A key that climbs out of the folder gives null, where broken text throws.
    EXPECT_EQ(AnimationClip::Load("../tables/Spell"), nullptr) << "keys stay inside the clip folder";
}

TEST(AnimationClipTest, CurvesSampleBetweenTheirKeysAndHoldTheEndsAndANumberlessTime)
{
    const auto clip = AnimationClip::Parse(R"({"length": 1, "floats": {"glow": [[0, 2], [0.5, 4], [1, 8]]}})", "glow");
    struct Case {
        float time;
        float value;
    };
    // Halfway between the keys at 0 and 0.5 lies 3, and halfway between 0.5 and 1 lies 6. Times
    // outside the keys hold the first or last value, and NaN takes the first. These values are
    // exact in binary, so plain equality works.
    for (const Case& test : { Case { -1.0f, 2.0f }, Case { 0.25f, 3.0f }, Case { 0.75f, 6.0f }, Case { 2.0f, 8.0f },
             Case { std::numeric_limits<float>::quiet_NaN(), 2.0f } })
        EXPECT_EQ(clip->SampleFloat("glow", test.time), test.value) << test.time;
}

TEST_F(AnimatorFixture, CharacterClipsCarryTheirLengthsAndNames)
{
    Ref<Animator> animator = Animate();
    EXPECT_EQ(animator->Clips().size(), 6u);
    EXPECT_FLOAT_EQ(animator->ClipLength("characters/attack"), 0.5f);
    EXPECT_TRUE(animator->HasParameter("Moving"));
    EXPECT_EQ(animator->CurrentState().name, "Idle");
}

TEST_F(AnimatorFixture, IdleBreathesAndBoolsAndTriggersMoveBetweenStates)
{
    Ref<Animator> animator = Animate();
    // 36 ticks of a sixtieth make 0.6 s, half of the 1.2 s idle clip.
    Ticks(36);
    EXPECT_NEAR(Part("body")->LocalScale().y, 0.965f, 0.002f) << "half a breath in";

    animator->SetBool("Moving", true);
    // Setting the bool only stores it; the transition begins at the next tick. Until the fade is
    // over, Idle stays the current state and Walk is the next one.
    Tick();
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->NextState()->name, "Walk");
    Ticks(10);
    EXPECT_EQ(animator->CurrentState().name, "Walk");
    EXPECT_FALSE(animator->IsInTransition());

    // Drops what idling and walking have reported, so that the attack's events start at index 0.
    listener->heard.clear();
    animator->SetTrigger("Attack");
    // 45 ticks are 0.75 s: the 0.5 s attack and the fades that lead back to Walk.
    Ticks(45);
    // An assert, because the lines below index the list and must not run on a shorter one.
    ASSERT_GE(listener->heard.size(), 2u);
    EXPECT_EQ(listener->heard[0], "Hit");
    EXPECT_EQ(listener->heard[1], "end:Attack");
    EXPECT_FALSE(animator->GetBool("Attack")) << "a trigger is used up";
    EXPECT_EQ(animator->CurrentState().name, "Walk") << "back through Idle, since Moving still holds";
}

TEST_F(AnimatorFixture, ParametersSetByTheirSlotsAreTheParametersOfTheirNames)
{
    Ref<Animator> bare = scene->CreateRoot("bare")->AddComponent<Animator>();
    EXPECT_EQ(bare->ParameterSlot("Moving"), -1) << "no controller, no parameters";
    // Nothing is expected afterwards: the call with the slot of an unknown parameter just has to
    // be harmless.
    bare->SetFlagAt(-1, true);

    Ref<Animator> animator = Animate();
    const int moving = animator->ParameterSlot("Moving"), attack = animator->ParameterSlot("Attack");
    ASSERT_GE(moving, 0);
    ASSERT_GE(attack, 0);
    EXPECT_NE(moving, attack);
    EXPECT_EQ(animator->ParameterSlot("Flying"), -1) << "one the controller does not declare";
    animator->SetFlagAt(-1, true);

    animator->SetFlagAt(moving, true);
    EXPECT_TRUE(animator->GetBool("Moving"));
    // One tick to begin the transition and ten to finish it, as in the test by name.
    Ticks(11);
    EXPECT_EQ(animator->CurrentState().name, "Walk");
    // Raised and lowered with no tick between, so no transition gets to see the trigger. The same
    // setter serves bools and triggers.
    animator->SetFlagAt(attack, true);
    animator->SetFlagAt(attack, false);
    Ticks(45);
    EXPECT_EQ(animator->CurrentState().name, "Walk") << "a trigger reset before it was used does nothing";
    listener->heard.clear();
    animator->SetFlagAt(attack, true);
    Ticks(45);
    ASSERT_GE(listener->heard.size(), 2u);
    EXPECT_EQ(listener->heard[1], "end:Attack");
}

TEST_F(AnimatorFixture, PlayAtATimeEvaluatesAtOnceAndOffThenOnStartsOver)
{
    Ref<Animator> animator = Animate();
    // The second argument is a share of the clip, not seconds: half of the 0.5 s attack is 0.25 s.
    animator->Play("Attack", 0.5f);
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.5f, 1e-5f);
    EXPECT_NEAR(Part("weapon")->LocalEulerAngles().z, -70, 0.01f) << "the pose of 0.25 s, without a frame";
    // Disabling forgets the state. Enabling goes back to Idle and writes its pose at once, which
    // takes the weapon from -70 to 0 without a tick.
    hero->SetActive(false);
    hero->SetActive(true);
    EXPECT_EQ(animator->CurrentState().name, "Idle");
    EXPECT_NEAR(Part("weapon")->LocalEulerAngles().z, 0, 0.01f);

    animator->SetSpeed(2);
    animator->Play("Summon");
    // 13 ticks are about 0.217 s, just past the end of the shortened clip; at normal speed Summon
    // would still be playing.
    Ticks(13);
    EXPECT_EQ(animator->CurrentState().name, "Idle") << "the 0.4 s pop ends in 0.2 s at double speed";
}

TEST_F(AnimatorFixture, AFacingAndAnimatedFloatsSurviveTheClips)
{
    // The mirrored scale is set before the animator arrives, so it is part of the rest pose that
    // the clip's scale has to respect.
    hero->SetLocalScale({ -0.8f, 0.8f, 1 });
    Ref<Animator> animator = Animate();
    animator->Play("Summon", 0.5f);
    EXPECT_LT(hero->LocalScale().x, 0) << "still faces left";
    EXPECT_NEAR(animator->AnimatedFloat("frameIndex"), 2, 1e-4f);
    // A float that no clip animates gives back the caller's fallback.
    EXPECT_EQ(animator->AnimatedFloat("missing", -1), -1);
}

TEST_F(AnimatorFixture, OverridesSwapClipsPerInstanceAndRebindFindsANewBody)
{
    Ref<Animator> animator = Animate();
    AnimatorOverrides overrides;
    // The key names the clip to replace, and the value is what plays instead on this animator
    // alone.
    overrides.clips["characters/idle"] = AnimationClip::Load("characters/hit");
    animator->ApplyOverrides(overrides);
    // Emptying the caller's copy shows that the animator kept its own.
    overrides.clips.clear();
    EXPECT_FLOAT_EQ(animator->ClipLength("characters/hit"), 0.3f);
    // The state that is already playing takes the new clip at once: Idle goes from 1.2 s to 0.3 s.
    EXPECT_FLOAT_EQ(animator->CurrentState().length, 0.3f);
    animator->RestoreOverrides();
    EXPECT_FLOAT_EQ(animator->CurrentState().length, 1.2f);

    Ref<Node> oldBody = Part("body");
    oldBody->Destroy();
    // The tick lets the destruction finish before another child takes the same name.
    Tick();
    Ref<Node> newBody = hero->CreateChild("body");
    newBody->SetLocalPosition({ 0, 10, 0 });
    // Without this the animator would still be tied to the destroyed body. It also takes the new
    // node's place, y = 10, as rest, so the walk's lift of 6 at a quarter of the clip gives 16.
    animator->Rebind();
    animator->Play("Walk", 0.25f);
    EXPECT_NEAR(newBody->LocalPosition().y, 16, 1e-3f) << "the new body bobs from its own rest";

    // A controller made from a lone clip has one state, named after the clip's key.
    animator->SetController(AnimatorController::ForClip(AnimationClip::Load("characters/die")));
    EXPECT_EQ(animator->CurrentState().name, "characters/die");
}

TEST_F(AnimatorFixture, AClipPlayerTimeReachesItsLength)
{
    Ref<ClipPlayer> player = hero->AddComponent<ClipPlayer>();
    player->Finished().Subscribe(listener.Get(), &Listener::Finished);
    player->SetClip(AnimationClip::Load("characters/hit"));
    player->Play();
    // 30 ticks are 0.5 s, well past the 0.3 s clip. The time must stop exactly at the length, the
    // end be reported once, and the scale be back at rest.
    Ticks(30);
    EXPECT_EQ(player->Time(), player->Length());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(listener->heard, std::vector<std::string> { "finished" });
    EXPECT_NEAR(hero->LocalScale().x, 1, 1e-5f);
}

/// A part is written when its pose gives it a new value, and every part when the animator is enabled or plays: what
/// another writer gives a part that the clip holds still stays until then, and a value the clip moves is its own
/// again at the next frame.
TEST_F(AnimatorFixture, PartsAreWrittenWhenThePoseChangesThemAndAllOfThemOnEnableOrPlay)
{
    Ref<Animator> animator = Animate();
    Ticks(3);
    const Ref<Node> body = Part("body");
    // Idle never moves the body's place, so what is read after three ticks is still its rest.
    const glm::vec3 rest = body->LocalPosition();
    const Color red { 1, 0, 0, 1 };
    body->SetLocalPosition({ 5, 5, 0 }); // idle breathes with the body's scale, leaves its place alone
    body->GetComponent<SpriteRenderer>()->SetColor(red); // and every colour
    // Unlike place and colour, the scale is animated by idle, so this value is overwritten at the
    // next tick.
    body->SetLocalScale({ 3, 3, 3 });
    Tick();
    EXPECT_EQ(body->LocalPosition(), glm::vec3(5, 5, 0));
    EXPECT_EQ(body->GetComponent<SpriteRenderer>()->GetColor(), red);
    EXPECT_LT(body->LocalScale().x, 1.1f);

    hero->SetActive(false);
    hero->SetActive(true);
    EXPECT_EQ(body->LocalPosition(), rest);
    EXPECT_EQ(body->GetComponent<SpriteRenderer>()->GetColor(), Color::White());

    // Idle runs on for a tick before the parts are disturbed again, so that what follows tests
    // Play alone and not the enabling above.
    Tick();
    body->SetLocalPosition({ 5, 5, 0 });
    // The tint goes to another part this time, to show that Play rewrites more than the body.
    Part("head")->GetComponent<SpriteRenderer>()->SetColor(red);
    animator->Play("Idle");
    EXPECT_EQ(body->LocalPosition(), rest);
    EXPECT_EQ(Part("head")->GetComponent<SpriteRenderer>()->GetColor(), Color::White());
}

namespace {

/// A 64-bit FNV-1a over what an animator shows, frame by frame.
struct PoseHash {
    uint64_t value = 0xcbf29ce484222325ull;
    void Bytes(const void* data, size_t size)
    {
        for (size_t i = 0; i < size; ++i) {
            // The XOR comes before the multiplication; the other order is a different hash and
            // would change the pinned value.
            value ^= static_cast<const unsigned char*>(data)[i];
            value *= 0x100000001b3ull;
        }
    }
    // Hashes the bits of the float, so a difference in the last bit counts, and so does 0 against
    // -0.
    void Number(float number) { Bytes(&number, sizeof number); }
    // The closing zero is hashed too, so "ab" then "c" differs from "a" then "bc".
    void Text(const std::string& text) { Bytes(text.data(), text.size() + 1); }
};

/// Picks the next step of a seeded script; a plain LCG so the script never changes with the library.
struct Dice {
    uint32_t state;
    uint32_t Next(uint32_t below)
    {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the lowest eight are
        // dropped. The result runs from 0 to below - 1, and below must not be 0.
        return (state >> 8) % below;
    }
};

/// Builds the parts a controller's clips name under `root`, each with a sprite and a rest pose of its own.
void BuildParts(Node& root, const AnimatorController& controller)
{
    for (const AnimatorState& state : controller.States())
        for (const PartTrack& track : state.clip->Parts()) {
            Node* at = &root;
            size_t start = 0;
            while (start < track.path.size()) {
                // The last name has no slash after it; the size then stands in for npos. For
                // "body/arm" the first round takes "body" and moves to 5, the second takes "arm"
                // and moves to 9, past the end.
                const size_t slash = std::min(track.path.find('/', start), track.path.size());
                const std::string name = track.path.substr(start, slash - start);
                Ref<Node> child = at->FindChild(name);
                // Clips share parts, so a node is made only the first time its path is met.
                if (!child) {
                    child = at->CreateChild(name);
                    // The rest pose follows from the name's length: "body" gives place (4, -2), x
                    // scale 1.04 and a turn of 12 degrees. An animator that lost a part's rest
                    // would therefore show in the hash.
                    const float n = float(name.size());
                    child->SetLocalPosition({ n, -n * 0.5f, 0 });
                    child->SetLocalScale({ 1 + n * 0.01f, 1, 1 });
                    child->SetLocalEulerAngles({ 0, 0, n * 3 });
                    child->AddComponent<SpriteRenderer>()->SetColor(Color { 1, 0.9f, 0.8f, 1 });
                }
                at = child.Get();
                start = slash + 1;
            }
        }
}

} // namespace

/// Every controller shipped, and one with float and undeclared conditions, driven by a seeded script of triggers,
/// bools, floats, plays and fades at uneven frame times: the poses, states, floats and events of every frame hash to
/// a pinned value, so a faster animator must show exactly what this one showed.
TEST_F(AnimatorFixture, ABodyWithoutSomePartsMovesTheOthersAsAWholeBodyWould)
{
    // A skin may lack parts that the clips move (a slime has no feet): those are passed over, and every part it
    // has moves, turns and tints exactly as the same part of a whole body does, through cross-fades too.
    Ref<Animator> whole = Animate();
    Ref<Node> partial = scene->CreateRoot("partial");
    for (const char* part : { "body", "head" })
        partial->CreateChild(part)->AddComponent<SpriteRenderer>();
    Ref<Animator> some = partial->AddComponent<Animator>();
    some->SetController(AnimatorController::Load("characters/character"));
    // Compares exactly, with no tolerance: a missing part must not change even the rounding of the
    // others.
    const auto same = [&](const char* name, int frame) {
        Ref<Node> a = Part(name), b = partial->FindChild(name);
        EXPECT_EQ(a->LocalPosition(), b->LocalPosition()) << name << " at frame " << frame;
        EXPECT_EQ(a->LocalScale(), b->LocalScale()) << name << " at frame " << frame;
        EXPECT_EQ(a->LocalEulerAngles(), b->LocalEulerAngles()) << name << " at frame " << frame;
        EXPECT_EQ(a->GetComponent<SpriteRenderer>()->GetColor(), b->GetComponent<SpriteRenderer>()->GetColor())
            << name << " at frame " << frame;
    };
    for (int frame = 0; frame < 240; ++frame) {
        // The comparison is also the value: Moving goes on at frame 20 and off at 150. Both
        // animators get their input before the same tick, so their fades stay in step.
        if (frame == 20 || frame == 150)
            for (Animator* animator : { whole.Get(), some.Get() })
                animator->SetBool("Moving", frame == 20);
        if (frame == 90 || frame == 200)
            for (Animator* animator : { whole.Get(), some.Get() })
                animator->SetTrigger(frame == 90 ? "Attack" : "Die");
        Tick();
        same("body", frame);
        same("head", frame);
    }
    EXPECT_EQ(some->CurrentState().name, whole->CurrentState().name);
}

TEST_F(AnimatorFixture, EveryFrameOfEveryControllerHashesToThePinnedValue)
{
    std::vector<std::shared_ptr<const AnimatorController>> controllers;
    std::vector<std::string> keys;
    const std::filesystem::path folder = AnimationClip::Folder();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".json")
            keys.push_back(entry.path().lexically_relative(folder).replace_extension().generic_string());
    // The order in which a folder is listed is unspecified, while the hash depends on the order of
    // the controllers.
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys)
        if (auto text = ReadFileText(folder / (key + ".json")); text && text->find("\"states\"") != std::string::npos)
            controllers.push_back(AnimatorController::Load(key));
    // Stray is not a declared parameter and Nowhere is not a state, yet both must parse: an
    // unknown source is accepted, unlike an unknown target. The rest covers lower and upper float
    // bounds, exit times and transitions from any state.
    controllers.push_back(AnimatorController::Parse(R"({
        "default": "Idle",
        "parameters": { "Speed": "float", "Hurry": "bool", "Go": "trigger" },
        "states": { "Idle": { "clip": "characters/idle" }, "Walk": { "clip": "characters/walk", "speed": 1.3 },
                    "Run": { "clip": "characters/walk", "speed": 2 }, "Hit": { "clip": "characters/hit" } },
        "transitions": [
            { "from": "Idle", "to": "Walk", "float": "Speed", "greater": 0.5, "duration": 0.1 },
            { "from": "Walk", "to": "Run", "float": "Speed", "greater": 1.5, "less": 3 },
            { "from": "Run", "to": "Idle", "float": "Speed", "less": 0.5, "duration": 0.2 },
            { "from": "Walk", "to": "Idle", "float": "Speed", "less": 0.5 },
            { "from": "Any", "to": "Hit", "bool": "Stray", "value": true, "duration": 0.05 },
            { "from": "Any", "to": "Idle", "trigger": "Go" },
            { "from": "Any", "to": "Run", "bool": "Hurry" },
            { "from": "Nowhere", "to": "Hit", "trigger": "Go" },
            { "from": "Hit", "to": "Idle", "exitTime": 0.8, "duration": 0.1 }
        ]
    })",
        "test/floats"));
    ASSERT_GE(controllers.size(), 20u);

    PoseHash hash;
    // One generator serves all the controllers in turn, so a new controller, or one draw more or
    // less, changes the script for everything after it.
    Dice dice { 20261230u };
    // Two usual frame times, a long hitch and a very short frame.
    const float steps[] = { 1.0f / 60, 1.0f / 30, 0.1f, 0.004f };
    for (const auto& controller : controllers) {
        ASSERT_NE(controller, nullptr);
        Ref<Node> root = scene->CreateRoot("body");
        BuildParts(*root, *controller);
        std::vector<Ref<Node>> parts;
        root->Walk(false, [&](const Node& node) {
            // The walk hands out const nodes, while the list needs references it can keep for the
            // whole run.
            parts.emplace_back(const_cast<Node&>(node));
            return true;
        });
        Ref<Animator> animator = root->AddComponent<Animator>();
        animator->SetController(controller);
        animator->ClipEventRaised().Subscribe(listener.Get(), &Listener::Event);
        animator->ClipEnded().Subscribe(listener.Get(), &Listener::Ended);
        // These two are tried on all controllers, declared or not. One that does declare Speed
        // gets it twice, which only makes it likelier to be picked.
        std::vector<std::string> names { "Stray", "Speed" };
        for (const AnimatorParameter& parameter : controller->Parameters())
            names.push_back(parameter.name);
        std::vector<std::string> floatNames { "frameIndex", "missing" };
        for (const AnimatorState& state : controller->States())
            for (const FloatTrack& track : state.clip->Floats())
                floatNames.push_back(track.name);
        for (int frame = 0; frame < 400; ++frame) {
            // The name and the state are drawn in every frame, even when the action needs neither,
            // so these draws don't depend on the action.
            const std::string& name = names[dice.Next(uint32_t(names.size()))];
            const AnimatorState& state = controller->States()[dice.Next(uint32_t(controller->States().size()))];
            // Of twelve results two set a trigger and three, 9 to 11, do nothing. The inner draws
            // make the harsher steps rare: switching off and on needs a 1 in 12 and then a 1 in
            // 20, about once in 240 frames.
            switch (dice.Next(12)) {
            case 0:
            case 1: animator->SetTrigger(name); break;
            case 2: animator->SetBool(name, dice.Next(2) == 0); break;
            case 3: animator->SetFloat(name, float(dice.Next(40)) * 0.1f); break;
            case 4: animator->ResetTrigger(name); break;
            case 5:
                if (dice.Next(4) == 0)
                    animator->Play(state.name, float(dice.Next(10)) * 0.1f);
                break;
            case 6:
                if (dice.Next(4) == 0)
                    animator->CrossFade(state.name, float(dice.Next(3)) * 0.1f);
                break;
            case 7:
                if (dice.Next(20) == 0) {
                    root->SetActive(false);
                    root->SetActive(true);
                }
                break;
            case 8:
                if (dice.Next(30) == 0)
                    animator->SetSpeed(float(1 + dice.Next(3)) * 0.5f);
                break;
            default: break;
            }
            Tick(steps[dice.Next(4)]);
            for (const Ref<Node>& part : parts) {
                const glm::vec3 position = part->LocalPosition(), scale = part->LocalScale();
                // Only the flat pose goes in: x and y of place and scale and the turn about z; of
                // the colour, red, green and alpha.
                for (float number : { position.x, position.y, scale.x, scale.y, part->LocalEulerAngles().z })
                    hash.Number(number);
                if (Ref<SpriteRenderer> sprite = part->GetComponent<SpriteRenderer>())
                    for (float channel : { sprite->GetColor().r, sprite->GetColor().g, sprite->GetColor().a })
                        hash.Number(channel);
            }
            const AnimatorStateInfo current = animator->CurrentState();
            hash.Text(current.name);
            hash.Number(current.normalizedTime);
            // The dash stands for no transition, so the start and the end of a fade each change
            // the hash.
            hash.Text(animator->NextState() ? animator->NextState()->name : "-");
            for (const std::string& floatName : floatNames)
                hash.Number(animator->AnimatedFloat(floatName, -1));
            for (const std::string& parameter : names) {
                hash.Number(animator->GetBool(parameter) ? 1.0f : 0.0f);
                hash.Number(animator->GetFloat(parameter));
            }
            for (const std::string& said : listener->heard)
                hash.Text(said);
            // Each event is hashed in the frame that raised it, and only once.
            listener->heard.clear();
        }
        // The old body goes before the next controller builds its own; this tick draws no dice.
        root->Destroy();
        Tick();
    }
    // A mismatch prints the new value in hex, in the form of the pinned one.
    EXPECT_EQ(hash.value, 0x7890e9a2f9cc2b71ull) << std::hex << hash.value;
}

} // namespace Engine::Testing
