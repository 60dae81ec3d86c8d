/*
 * Checks that session configs and player records survive being turned into bytes and back, and
 * that damaged or hostile-sized input is turned away. FullConfig and FullPlayer build heavily
 * filled records, which the round trip encodes, decodes, compares by value and encodes again. The
 * refusal tests feed cut, padded, swapped and hand-built records to the same codec. Failure is
 * reported through the result: a null pointer from decoding, an empty byte vector from encoding.
 */
#include "simulation/RuntimeSessionCodec.h"

#include "StageConfigs.h"
#include "simulation/state/RuntimePlayer.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

/// Every field away from its default, so that a field the codec skipped or misordered shows.
RuntimeConfig FullConfig(bool pvp)
{
    // The stage config supplies the lists that aren't set here. It must hold at least one entry in
    // WaveSpawnConfigs, because the first one is edited below.
    RuntimeConfig c = pvp ? PvpStageConfig() : CoopStageConfig();
    // A negative seed shows whether the sign survives the trip.
    c.Seed = -123456;
    c.Map = "Map_Forest";
    c.SimulationConfig = "{\"speed\":2}";
    // The non-ASCII letters take more than one byte in UTF-8, so a text length counted in
    // characters would cut the string short.
    c.SystemsConfig = "systems: ünïcode";
    // The eight coordinates all differ, so swapped spawn points or swapped axes can't pass as
    // equal.
    c.CaptainSpawnPlayer0 = { Fixed::FromInt(1), Fixed::FromInt(-2) };
    c.CaptainSpawnPlayer1 = { Fixed::FromInt(3), Fixed::FromInt(-4) };
    c.CaptainSpawnPlayer2 = { Fixed::FromInt(5), Fixed::FromInt(-6) };
    c.CaptainSpawnPlayer3 = { Fixed::FromInt(7), Fixed::FromInt(-8) };
    c.MaxLife = 20;
    c.CaptainCommanderIdx = 3;
    // 2 to the power of 40 doesn't fit into 32 bits; a codec that narrowed the field would bring
    // back 0.
    c.StartCoin = int64_t(1) << 40;
    c.StartMagicStone = -7;
    c.BountyInitialCooldown = Fixed::FromRaw(12345);
    // These flags are the opposite of pvp, so running both variants sends each of them through the
    // codec as true and as false.
    c.IsTutorialMode = !pvp;
    c.IsDungeonMode = !pvp;
    c.IsBalanceTestMode = true;
    c.IsIdleMode = !pvp;
    c.IdleStartWave = 9;
    c.IdleStartBossBlocked = true;
    c.IdleStartSpeedRate = 3;
    c.IdleRetryDelay = Fixed::FromInt(4);
    c.DungeonIdx = 2;
    c.PvpBotProfileSeed = 77;
    c.IsPentagramActive = true;
    c.PentagramBossWaves = { 5, 10 };
    // The raw value -1 is the smallest negative step of Fixed, which a conversion through whole
    // numbers would lose.
    c.PentagramRegenCoefficients = { Fixed::FromRaw(-1), Fixed::FromInt(3) };
    c.PentagramShamanIndices = { 900, 901 };
    c.PentagramShamanPositions = { { Fixed::FromInt(1), Fixed::FromInt(1) } };
    c.PentagramShamanHpPercent = 40;
    c.WaveSpawnConfigs[0].MagicStone = 6;
    c.WaveSpawnConfigs[0].WaveStartMagic = 8;
    c.WaveSpawnConfigs[0].RandomSpawn = true;
    c.WaveSpawnConfigs[0].RandomEnemyIndexPool = { 1, 2, 3 };
    c.WaveSpawnConfigs[0].IsUnique = true;
    return c;
}

// Neighbouring fields of the same type mostly hold different values, such as 5, 6, 7, 8, 9 and 10
// for the equipped items, so that reading them in the wrong order shows. Lists of indices and
// levels that belong together have equal lengths.
RuntimePlayer FullPlayer()
{
    RuntimePlayer p;
    p.PlayerAvatar = "avatar_3";
    p.PlayerNickname = "Ärwen";
    p.IsBot = true;
    p.BotDifficulty = 2;
    p.Nickname = "bot";
    p.Level = 41;
    p.GamerId = "g-0001";
    p.IsVip = true;
    p.EquippedSkinIdx = 5;
    p.EquippedHeroSkinIdx = { 1, 2 };
    p.EquippedProfileIdx = 6;
    p.EquippedFrameIdx = 7;
    p.EquippedTitleIdx = 8;
    p.EquippedNamePrefixIdx = 9;
    p.EquippedNameSuffixIdx = 10;
    p.HeroIndices = { 101, 102, 103 };
    p.HeroLevels = { 3, 4, 5 };
    p.SpellIndices = { 201 };
    p.SpellLevels = { 2 };
    p.RelicIndices = { 301, 302 };
    p.RelicLevels = { 1, 9 };
    p.AwakeningTypes = { 1 };
    p.AwakeningLevels = { 4 };
    p.CommanderSkinIndices = { 401 };
    p.CommanderSkinLevels = { 2 };
    p.OwnedHeroSkinIndices = { 501, 502 };
    p.TraitHeroIndices = { 101 };
    p.TraitSlotIndices = { 0 };
    p.TraitIndices = { 601 };
    p.TraitSlotLevels = { 3 };
    p.DailyBuffIndices = { 7, 8 };
    p.BanHeroIdx = 104;
    return p;
}

// Compares chosen fields by value, from the start, middle and end of the record, so that a
// misplaced read shows near where it happened. The round-trip test adds a comparison of the
// re-encoded bytes. An ASSERT in here leaves this helper, not the calling test.
void ExpectSameConfig(const RuntimeConfig& a, const RuntimeConfig& b)
{
    EXPECT_EQ(a.Seed, b.Seed);
    EXPECT_EQ(a.Map, b.Map);
    EXPECT_EQ(a.SystemsConfig, b.SystemsConfig);
    EXPECT_EQ(a.WaveTimes, b.WaveTimes);
    EXPECT_EQ(a.PathAreaB, b.PathAreaB);
    EXPECT_EQ(a.PvpLaneWaypoints, b.PvpLaneWaypoints);
    // The sizes must agree before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(a.WaveSpawnConfigs.size(), b.WaveSpawnConfigs.size());
    for (size_t i = 0; i < a.WaveSpawnConfigs.size(); ++i) {
        const auto& x = a.WaveSpawnConfigs[i];
        const auto& y = b.WaveSpawnConfigs[i];
        EXPECT_EQ(x.EnemyHp, y.EnemyHp);
        EXPECT_EQ(x.IsBoss, y.IsBoss);
        EXPECT_EQ(x.EnemySkills, y.EnemySkills);
        EXPECT_EQ(x.RandomEnemyIndexPool, y.RandomEnemyIndexPool);
        EXPECT_EQ(x.IsUnique, y.IsUnique);
    }
    EXPECT_EQ(a.CaptainSpawnPlayer3, b.CaptainSpawnPlayer3);
    EXPECT_EQ(a.StartCoin, b.StartCoin);
    EXPECT_EQ(a.IsPvpMode, b.IsPvpMode);
    EXPECT_EQ(a.IsIdleMode, b.IsIdleMode);
    EXPECT_EQ(a.PentagramShamanPositions, b.PentagramShamanPositions);
    EXPECT_EQ(a.PentagramShamanHpPercent, b.PentagramShamanHpPercent);
    // The last element is compared because it's reached after the rest of its list has been read.
    // The list must not be empty, or back() would be undefined.
    ASSERT_EQ(a.EnemySkillConfigs.size(), b.EnemySkillConfigs.size());
    EXPECT_EQ(a.EnemySkillConfigs.back().Values, b.EnemySkillConfigs.back().Values);
}

} // namespace

TEST(RuntimeSessionCodecTest, CoopAndPvpConfigsAndAPlayerRoundTrip)
{
    RuntimeSessionCodec codec;
    for (bool pvp : { false, true }) {
        SCOPED_TRACE(pvp ? "pvp" : "co-op");
        const RuntimeConfig config = FullConfig(pvp);
        const auto bytes = codec.EncodeConfig(config);
        ASSERT_FALSE(bytes.empty());
        // The decoder returns the general session type, so the cast checks that the right record
        // kind came out. A refused record is null before and after the cast, and the ASSERT stops
        // the test ahead of any dereference.
        auto decoded = std::dynamic_pointer_cast<const RuntimeConfig>(codec.DecodeConfig(bytes));
        ASSERT_NE(decoded, nullptr);
        ExpectSameConfig(config, *decoded);
        // The encoding covers every field: the decoded copy encodes to the same bytes.
        EXPECT_EQ(codec.EncodeConfig(*decoded), bytes);
        // The seed is also read through RandomSeed, the call of the general session type, which
        // must agree with the stored field.
        EXPECT_EQ(decoded->RandomSeed(), config.Seed);
    }

    const RuntimePlayer player = FullPlayer();
    const auto bytes = codec.EncodePlayer(player);
    auto decoded = std::dynamic_pointer_cast<const RuntimePlayer>(codec.DecodePlayer(bytes));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->PlayerNickname, player.PlayerNickname);
    EXPECT_TRUE(decoded->IsBot);
    EXPECT_EQ(decoded->HeroLevels, player.HeroLevels);
    EXPECT_EQ(decoded->DailyBuffIndices, player.DailyBuffIndices);
    EXPECT_EQ(decoded->BanHeroIdx, player.BanHeroIdx);
    EXPECT_EQ(codec.EncodePlayer(*decoded), bytes);
}

TEST(RuntimeSessionCodecTest, RefusesEveryTruncationPaddingAndTheOtherKind)
{
    RuntimeSessionCodec codec;
    const auto config = codec.EncodeConfig(FullConfig(true));
    const auto player = codec.EncodePlayer(FullPlayer());
    // Takes each proper prefix, from no bytes up to one byte short of the whole. Wherever the cut
    // falls, in a number, a text or a list, the decoder must give null rather than a partly filled
    // record.
    for (size_t length = 0; length < config.size(); ++length)
        EXPECT_EQ(codec.DecodeConfig(std::span(config).first(length)), nullptr) << length;
    for (size_t length = 0; length < player.size(); ++length)
        EXPECT_EQ(codec.DecodePlayer(std::span(player).first(length)), nullptr) << length;

    auto padded = config;
    // One surplus byte is enough for a refusal, so the decoder must end exactly at the end of its
    // input.
    padded.push_back(std::byte { 0 });
    EXPECT_EQ(codec.DecodeConfig(padded), nullptr);
    // A valid record of one kind must not decode as the other, which would otherwise fill fields
    // with unrelated data.
    EXPECT_EQ(codec.DecodeConfig(player), nullptr);
    EXPECT_EQ(codec.DecodePlayer(config), nullptr);
    EXPECT_EQ(codec.DecodeConfig(std::vector<std::byte>(RuntimeSessionCodec::MaxBytes + 1)), nullptr);
}

TEST(RuntimeSessionCodecTest, RefusesAnOversizedOrNegativeCountBeforeAllocating)
{
    RuntimeSessionCodec codec;
    // A config whose first list, WaveTimes, claims the given count and is followed by plenty of zero bytes.
    auto withCount = [&](int32_t count, size_t padding) {
        // The fields are written by hand in the codec's order: mark, seed, three texts, stage,
        // maximum wave, then the list count. If that order changes in the codec, this helper has
        // to change too, or the count lands in another field.
        auto stream = Lockstep::BitStream::ForWriting();
        int32_t mark = 0, seed = 1, stage = 1, maxWave = 1;
        const auto good = codec.EncodeConfig(RuntimeConfig {});
        // Taking the mark from a real encoding gets the helper past the first check even if its
        // value changes, so the refusals below can reach the count.
        std::memcpy(&mark, good.data(), 4); // the record's leading mark, as the codec writes it
        stream.Serialize(mark);
        stream.Serialize(seed);
        for (int text = 0; text < 3; ++text) {
            // A present but empty string, which is not the same as an optional without a value.
            std::optional<std::string> empty = "";
            stream.Serialize(empty);
        }
        stream.Serialize(stage);
        stream.Serialize(maxWave);
        stream.Serialize(count);
        std::vector<std::byte> bytes(stream.Bytes().begin(), stream.Bytes().end());
        // resize fills the added bytes with zero, so the padding decides how many elements the
        // input could really supply.
        bytes.resize(bytes.size() + padding);
        return bytes;
    };
    // About a billion elements are claimed with 64 bytes behind them. Reserving room before
    // comparing the count with the remaining input would ask for gigabytes.
    EXPECT_EQ(codec.DecodeConfig(withCount(1 << 30, 64)), nullptr);
    // Turned into an unsigned size, -1 would become an enormous count, so the sign has to be
    // checked first.
    EXPECT_EQ(codec.DecodeConfig(withCount(-1, 64)), nullptr);
    // One above the limit, followed by 65536 zero bytes, so this input is far less starved of data
    // than the first one.
    EXPECT_EQ(codec.DecodeConfig(withCount(RuntimeSessionCodec::MaxCount + 1, 1 << 16)), nullptr);
    // A count that the input could hold only as empty elements is still refused when the elements are not there.
    EXPECT_EQ(codec.DecodeConfig(withCount(100, 8)), nullptr);

    // The codec refuses records of other games rather than misreading them.
    struct Other final : Lockstep::SessionConfig {
        int32_t RandomSeed() const override { return 0; }
    };
    // Encoding takes the general session type, so another derived class compiles here. It's
    // refused at run time with an empty result.
    EXPECT_TRUE(codec.EncodeConfig(Other {}).empty());
}
