/*
 * Drives the sound service in a silent audio system with the real content folder, from a play
 * request to sources, caps, fades and mixer levels. A request may have to load its clip on a
 * worker first, so the tests pass tasks to Finish, which alternates waiting for the workers with
 * ticking a frame. The fixture's setting object is shared with the service: volumes written to it
 * show up in the mixer. Sources are freed by a frame's pass, so a test that stops a sound ticks
 * before it asks for the same clip again.
 */
#include "game/core/sound/SoundManager.h"

#include "SourceDir.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/base/BaseFixture.h"
#include "engine/base/Random.h"
#include "engine/base/Worker.h"
#include "engine/device/DataFolder.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/AddressableManager.h"
#include "game/core/sound/SoundPlayer.h"
#include "game/core/sound/SoundSetting.h"
#include "game/core/sound/SoundSource.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/PendingResultCipher.h"
#include "game/player/models/UserSettingModel.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace Morvane::Template {
namespace {

using Engine::Ref;

class SoundManagerTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        // The audio system has to be open before the sound service is initialised, and the setting
        // has to be handed over before Initialize as well.
        Engine::AudioSystem::Open(Engine::AudioSystem::Mode::Silent);
        auto& scene = Engine::SceneManager::ActiveScene();
        const auto boot = scene.CreateRoot("boot");
        assets = boot->AddComponent<AddressableManager>();
        assets->SetContentRoot(MorvaneSourceDir() / "content");
        setting = Engine::New<SoundSetting>();
        sound = boot->AddComponent<SoundManager>();
        sound->SetSettingData(Ref<SoundSetting>(setting));
        Finish(sound->Initialize(Ref<IAddressableService>(assets.Get(), assets.Get()), {}));
        GlobalServiceLocator::Instance().Register<ISoundService>(static_cast<ISoundService*>(sound.Get()));
    }
    void TearDown() override
    {
        // The locator was given a plain pointer to the component, so the entry goes before the
        // scene destroys what it points to.
        GlobalServiceLocator::Instance().Clear();
        SceneFixture::TearDown();
    }
    // Runs a task to its end and returns its result. The limit of 500 frames makes a load that
    // never ends fail the test instead of hanging it.
    template <typename T> static T Finish(Engine::Task<T> task)
    {
        // Recipes are synthesised on a worker: each frame first waits for what it was handed.
        for (int i = 0; i < 500 && !task.IsDone(); ++i) {
            Engine::WorkerThreads::WaitIdle();
            Tick();
        }
        EXPECT_TRUE(task.IsDone());
        if constexpr (std::is_void_v<T>)
            task.Result();
        else
            return task.Result();
    }
    // Dereferences the lookup directly, so the group has to exist in the mixer.
    static float MixerDb(const char* group) { return *Engine::AudioSystem::Instance().Mixer().GetFloat(group); }

    Ref<AddressableManager> assets;
    Engine::Owned<SoundSetting> setting;
    Ref<SoundManager> sound;
};

TEST_F(SoundManagerTest, TheLobbyMusicStartsAndTheSameTrackIsNotRestarted)
{
    Finish(sound->PlayAsync(ESoundType::BGM_Lobby, false, true, true));
    EXPECT_EQ(sound->CurrentBgm(), ESoundType::BGM_Lobby);
    const auto current = sound->CurrentBgmSource();
    ASSERT_TRUE(current->IsPlaying());
    EXPECT_FALSE(sound->OtherBgmSource()->IsPlaying()); // a fade from silence leaves the other source alone
    // Long enough for the fade-in to end, so the volume is at its full 1.
    Ticks(40);
    EXPECT_FLOAT_EQ(current->Source().Volume(), 1.0f);
    // The play id tells a restart from a sound that simply went on; IsPlaying would be true for
    // both.
    const uint64_t started = current->PlayId();
    Finish(sound->PlayAsync(ESoundType::BGM_Lobby, false, false, false));
    EXPECT_EQ(sound->CurrentBgmSource(), current);
    EXPECT_EQ(current->PlayId(), started);

    Finish(sound->PlayAsync(ESoundType::BGM_InGame, false, true, true));
    EXPECT_EQ(sound->CurrentBgm(), ESoundType::BGM_InGame);
    EXPECT_NE(sound->CurrentBgmSource(), current); // crossfading to the other source
    // After the crossfade the old source must have stopped, not just gone quiet.
    Ticks(40);
    EXPECT_FALSE(current->IsPlaying());
}

TEST_F(SoundManagerTest, EffectsAreCappedPerClip)
{
    // The cap is three a clip: requests 0 to 2 get a source, request 3 gets an empty handle.
    std::vector<Ref<SoundSource>> hits;
    for (int i = 0; i < 4; ++i)
        hits.push_back(Finish(sound->PlaySfxHandleAsync(ESoundType::SFX_Hit_Enemy)));
    EXPECT_TRUE(hits[2]);
    EXPECT_FALSE(hits[3]);
    // With the last argument false a clip may sound just once at a time, so the second request is
    // refused while the first still plays.
    EXPECT_TRUE(Finish(sound->PlaySfxHandleAsync(ESoundType::SFX_Card_Click, false, 1, 1, 0, false)));
    EXPECT_FALSE(Finish(sound->PlaySfxHandleAsync(ESoundType::SFX_Card_Click, false, 1, 1, 0, false)));

    // A loop keeps its source and count until stopped; the next frame's pass frees both.
    const auto loop = Finish(sound->PlaySfxLoopAsync(ESoundType::SFX_Shield_Ball, 1, 1, false));
    ASSERT_TRUE(loop);
    Ticks(120);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_FALSE(Finish(sound->PlaySfxLoopAsync(ESoundType::SFX_Shield_Ball, 1, 1, false)));
    sound->StopLoop(loop);
    Tick();
    EXPECT_TRUE(Finish(sound->PlaySfxLoopAsync(ESoundType::SFX_Shield_Ball, 1, 1, false)));
}

TEST_F(SoundManagerTest, ARandomPitchStaysInItsRangeAndLeavesTheRulesNumbersAlone)
{
    // However many sounds a frame plays, a seeded match's summons and damage draw the numbers they drew before.
    Engine::Random::Shared().Seed(3);
    const Engine::Random::State rules = Engine::Random::Shared().GetState();
    // Both start outside the expected range of 0.9 to 1.1, so the first pitch replaces them.
    float lowest = 2, highest = 0;
    for (int i = 0; i < 20; ++i) {
        const auto source = Finish(sound->PlaySfxHandleAsync(ESoundType::SFX_Card_Click, false, 1, 1, 0.1f));
        ASSERT_TRUE(source);
        lowest = std::min(lowest, source->Source().Pitch());
        highest = std::max(highest, source->Source().Pitch());
        // Stopping the sound and ticking frees its place in the count. Without this the fourth of
        // the 20 plays would meet the cap of three.
        sound->StopLoop(source);
        Tick();
    }
    // The base pitch of 1 with a spread of 0.1 gives 0.9 to 1.1. The strict comparison of lowest
    // and highest shows that the pitch does vary.
    EXPECT_GE(lowest, 0.9f);
    EXPECT_LE(highest, 1.1f);
    EXPECT_LT(lowest, highest);
    // An equal state means that no number was drawn from the shared generator, so the pitches come
    // from somewhere else.
    EXPECT_EQ(Engine::Random::Shared().GetState(), rules);
}

TEST_F(SoundManagerTest, PlayStartsALoadedClipAtOnceAndAnotherOnceLoaded)
{
    // The first request of a clip loads it; it plays once the load is done.
    const std::string& loopKey = sound->GetSoundKey(ESoundType::SFX_Shield_Ball);
    // Play gives back no task to wait for, so the loop below polls Get until the clip is there.
    sound->Play(ESoundType::SFX_Shield_Ball, true, true, false, 1, 1, 0, false);
    for (int i = 0; i < 500 && !sound->Get(loopKey); ++i) {
        Engine::WorkerThreads::WaitIdle();
        Tick();
    }
    ASSERT_TRUE(sound->Get(loopKey));
    // The refusal is the proof that the loop started: it already takes the one place a clip has
    // when the last argument is false.
    EXPECT_FALSE(Finish(sound->PlaySfxHandleAsync(ESoundType::SFX_Shield_Ball, true, 1, 1, 0, false)));

    // A loaded effect starts within the call, and counts against its clip's cap at once.
    ASSERT_TRUE(Finish(sound->LoadAsync(sound->GetSoundKey(ESoundType::SFX_Hit_Enemy))));
    // Neither a tick nor a wait comes between these calls and the check, so the fourth request can
    // be refused only if all three were counted within Play itself.
    for (int i = 0; i < 3; ++i)
        sound->Play(ESoundType::SFX_Hit_Enemy, true, false, false, 1, 1, 0.1f);
    EXPECT_FALSE(Finish(sound->PlaySfxHandleAsync(ESoundType::SFX_Hit_Enemy)));
}

TEST_F(SoundManagerTest, ABusyPoolGrows)
{
    const size_t start = sound->SfxPoolSize();
    EXPECT_EQ(start, 20u);
    // 21 requests go out, but three clips with a cap of three hold 9 sources, which fits in the
    // pool of 20. They are loops, so none ends and gives its source back.
    for (int i = 0; i < 7; ++i)
        for (const ESoundType type :
            { ESoundType::SFX_Hit_Enemy, ESoundType::SFX_Deploy_Hero, ESoundType::SFX_Card_Click })
            Finish(sound->PlaySfxLoopAsync(type));
    EXPECT_EQ(sound->SfxPoolSize(), 20u); // the cap of 3 a clip holds the rest back
    // The values 200 to 217 are 18 more sounds. With the 9 loops already running that makes 27
    // busy sources, so the pool grows past 20 by just the 7 it lacks.
    for (int n = 1; n <= 18; ++n)
        Finish(sound->PlaySfxLoopAsync(static_cast<ESoundType>(199 + n)));
    EXPECT_EQ(sound->SfxPoolSize(), 27u);
}

TEST_F(SoundManagerTest, VolumesReachTheMixerInDecibels)
{
    // The volume that is set, the value the setting keeps, and the level the mixer then shows.
    struct Case {
        float volume;
        float stored;
        float decibels;
    };
    // The level is 20 * log10(volume), so 0.5 gives -6.02 dB. Zero has no finite logarithm and is
    // held at -80. Values outside 0 to 1 are clamped before they are stored: 1.7 becomes 1 and 0
    // dB, -1 becomes 0 and -80 dB.
    for (const Case& c :
        { Case { 0.5f, 0.5f, -6.0206f }, Case { 0, 0, -80 }, Case { 1.7f, 1, 0 }, Case { -1, 0, -80 } }) {
        setting->SetBgmVolume(c.volume);
        EXPECT_FLOAT_EQ(setting->BgmVolume(), c.stored);
        EXPECT_NEAR(MixerDb("BGM"), c.decibels, 0.001);
    }
    setting->SetSfxVolume(0.25f);
    EXPECT_NEAR(MixerDb("SFX"), -12.04f, 0.01);
}

// Sources are pooled, so a player can be left with a handle to a source that has moved on to
// someone else's sound. Stop must then leave that source alone, and still cut the sound while it
// is the player's own.
TEST_F(SoundManagerTest, AHeldOneShotIsNotCutOnceItsSourcePlaysAnotherSound)
{
    Engine::TemplateLibrary::Add("test/Player", "test/Player.xml",
        R"(<Node with="SoundPlayer" soundType="SFX_Lobby_Click_Universal" stopOneShot="true"/>)");
    const auto instance = Engine::TemplateLibrary::Instantiate("test/Player", nullptr);
    Engine::SceneManager::ActiveScene().AddRoot(*instance.detached);
    const auto player = instance.root->GetComponent<SoundPlayer>();
    ASSERT_TRUE(player);
    Ticks(60); // the click is loaded, played and over; its source is free again
    Ticks(60);

    // The freed source is the first free one of the pool, so the next effect takes it.
    const auto other = Finish(sound->PlaySfxLoopAsync(ESoundType::SFX_Shield_Ball));
    ASSERT_TRUE(other);
    // The player's click is long over and its source now carries the shield loop, which has to
    // survive this call.
    player->Stop();
    EXPECT_TRUE(other->IsPlaying());

    // While it still plays its own sound, stopping cuts it off.
    Engine::TemplateLibrary::Add(
        "test/Loop", "test/Loop.xml", R"(<Node with="SoundPlayer" soundType="SFX_Warning_Modified" loop="true"/>)");
    const auto looping = Engine::TemplateLibrary::Instantiate("test/Loop", nullptr);
    Engine::SceneManager::ActiveScene().AddRoot(*looping.detached);
    Ticks(30);
    // The node gives no view of its source, so the clip's single place is used as the probe:
    // refused while the loop runs, granted once deactivating the node has stopped it and a tick
    // has freed the source.
    EXPECT_FALSE(Finish(sound->PlaySfxHandleAsync(ESoundType::SFX_Warning_Modified, false, 1, 1, 0, false)));
    looping.root->SetActive(false);
    Tick();
    EXPECT_TRUE(Finish(sound->PlaySfxHandleAsync(ESoundType::SFX_Warning_Modified, false, 1, 1, 0, false)));
    EXPECT_TRUE(other->IsPlaying());
}

TEST_F(SoundManagerTest, EverySoundHasARecipeAndTheMusicLoopsForLong)
{
    const Engine::SoundLibrary library(MorvaneSourceDir() / "content" / "sounds");
    // Walks the enum itself, so a new sound without a recipe of the same name fails here. None
    // stands for no sound and is skipped.
    for (const std::string_view name : Engine::EnumNames<ESoundType>())
        if (name != "None")
            EXPECT_TRUE(library.Has(name)) << name;
    for (const std::string& problem : library.Check())
        ADD_FAILURE() << problem;
    // The music tracks are listed by hand; a new one has to be added here for its length to be
    // checked.
    for (const ESoundType track : { ESoundType::BGM_Lobby, ESoundType::BGM_InGame, ESoundType::BGM_InGame_FinalBoss,
             ESoundType::BGM_SpecialEvent, ESoundType::BGM_DungeonIdle }) {
        const auto clip = Finish(sound->LoadAsync(sound->GetSoundKey(track)));
        ASSERT_TRUE(clip) << sound->GetSoundKey(track);
        EXPECT_GE(clip->Length(), 45.0f) << clip->Name();
    }
}

} // namespace
} // namespace Morvane::Template

namespace Morvane::Template {
namespace {

// Follows a volume from the player's settings model through a listening sound service into the
// shared setting and on to the mixer, then checks that destroying the service ends the link.
TEST_F(SoundManagerTest, ThePlayersVolumeSettingsReachTheSoundSetting)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folderPath = std::filesystem::temp_directory_path() / ("sound-data-" + std::to_string(::getpid()));
    std::optional<Engine::DataFolder> folder(std::in_place, folderPath);
    // The player data seals its pending match result with the shipped password prefix.
    PendingResultCipher::ConfigureFromFile(MorvaneSourceDir() / "content/settings/PendingResultCipherSettings.json");
    const auto data = Engine::SceneManager::ActiveScene().CreateRoot("data")->AddComponent<UserDataManager>();
    Finish(data->Initialize({}));
    const auto boot = Engine::SceneManager::ActiveScene().CreateRoot("boot2");
    // The fixture's own service was initialised without player data, so a second one is set up
    // that gets it. Both write to the same setting object.
    const auto listening = boot->AddComponent<SoundManager>();
    listening->SetSettingData(Ref<SoundSetting>(setting));
    Finish(listening->Initialize(Ref<IAddressableService>(assets.Get(), assets.Get()), data));

    data->UserSettingModel()->SetBgmSound(0.25f);
    EXPECT_FLOAT_EQ(setting->BgmVolume(), 0.25f);
    data->UserSettingModel()->SetSfxSound(0.5f);
    EXPECT_FLOAT_EQ(setting->SfxVolume(), 0.5f);
    EXPECT_NEAR(MixerDb("SFX"), -6.0206f, 0.001);

    listening->GetNode().Destroy();
    // Destroying a node is deferred; this carries it out now, so the next volume change meets no
    // listener and the setting stays at 0.25.
    Engine::Object::DestroyPending();
    data->UserSettingModel()->SetBgmSound(0.75f);
    EXPECT_FLOAT_EQ(setting->BgmVolume(), 0.25f) << "a destroyed service no longer listens";
    // The order matters: the player data component goes with its scene first, then the data folder
    // is closed, and only then are the files deleted.
    Engine::SceneManager::UnloadAll();
    Engine::Object::DestroyPending();
    folder.reset();
    std::filesystem::remove_all(folderPath);
}

} // namespace
} // namespace Morvane::Template
