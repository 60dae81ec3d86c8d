/*
 * Turns a match's settings and each player's record into bytes and back, with one field walk
 * serving both directions so that writer and reader cannot drift apart. The encoders check the
 * concrete type, then write a kind mark followed by the fields in a fixed order. The decoders
 * check size and mark before walking the same fields into a fresh object. Errors collect in the
 * stream, which the walk shares by reference, so success is judged once at the end. Failure gives
 * an empty byte vector when encoding and a null pointer when decoding.
 */
#include "simulation/RuntimeSessionCodec.h"

#include "lockstep/BitStream.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <optional>
#include <string>

namespace {

using Lockstep::BitStream;

// Leads each record, so that a record of another kind or a later layout is refused rather than misread.
constexpr int32_t ConfigMark = 0x4d524346; // "MRCF"
constexpr int32_t PlayerMark = 0x4d52504c; // "MRPL"

/// One walk over a record's fields that writes or reads; reading refuses what the input cannot hold.
class Walk {
public:
    // Keeps a reference, so the stream must outlive the walk; Encode and Decode declare the stream
    // first for that reason.
    explicit Walk(BitStream& stream)
        : _s(stream)
    {
    }

    // The stream's mode decides whether a call writes the argument or overwrites it, which is why
    // each overload takes a non-const reference.
    void operator()(bool& v) { _s.Serialize(v); }
    void operator()(int32_t& v) { _s.Serialize(v); }
    void operator()(int64_t& v) { _s.Serialize(v); }
    void operator()(Fixed& v) { _s.Serialize(v); }
    void operator()(FixedVector2& v) { _s.Serialize(v); }
    void operator()(std::string& v)
    {
        // The stream handles text as an optional. When writing it is engaged even for an empty
        // string, so an absent value met while reading fails the record.
        std::optional<std::string> text = v;
        _s.Serialize(text);
        if (_s.IsReading()) {
            if (!text)
                _s.Fail("missing text");
            v = text.value_or(std::string());
        }
    }
    // The order of these calls is the element's layout. Nested values come back through the same
    // overload set, so a new field type needs an overload of its own.
    void operator()(EnemySpawnConfig& v)
    {
        (*this)(v.Wave);
        (*this)(v.EnemyIndex);
        (*this)(v.EnemyHp);
        (*this)(v.EnemyGold);
        (*this)(v.MagicStone);
        (*this)(v.Damage);
        (*this)(v.SpawnTerm);
        (*this)(v.EnemyCount);
        (*this)(v.MoveSpeed);
        (*this)(v.IsBoss);
        (*this)(v.WaveStartGold);
        (*this)(v.WaveStartMagic);
        (*this)(v.EnemySkills);
        (*this)(v.RandomSpawn);
        (*this)(v.RandomEnemyIndexPool);
        (*this)(v.IsUnique);
    }
    void operator()(EnemySkillConfig& v)
    {
        (*this)(v.SkillIndex);
        (*this)(v.Values);
    }

    /// A 32-bit count, then the elements. A read count past the ceiling, or larger than the bits left could hold
    /// (each element takes at least one bit), fails the stream before anything is allocated.
    template <typename T> void operator()(std::vector<T>& list)
    {
        int32_t count = int32_t(list.size());
        // Tests the full size rather than the narrowed count: 4096 elements pass, 4097 fail before
        // a count is written.
        if (_s.IsWriting() && list.size() > size_t(RuntimeSessionCodec::MaxCount)) {
            _s.Fail("list too long");
            return;
        }
        _s.Serialize(count);
        if (_s.IsReading()) {
            // A failed read leaves no count worth using, so that is tested first. With 800 bits
            // left, a count of 1000 is refused and 800 still passes.
            if (_s.Failed() || count < 0 || count > RuntimeSessionCodec::MaxCount
                || size_t(count) > _s.RemainingBits()) {
                _s.Fail("bad list count");
                list.clear();
                return;
            }
            // Replaces what the list held with value-initialised elements, so defaults set by the
            // owning object do not survive a read.
            list.assign(size_t(count), T {});
        }
        for (auto& element : list) {
            (*this)(element);
            // Stops at the first failure instead of walking up to 4096 further elements, each
            // perhaps with lists of its own.
            if (_s.Failed())
                return;
        }
    }

    bool Failed() const { return _s.Failed(); }

private:
    BitStream& _s;
};

// Used for both writing and reading, so the order here is the wire layout. Adding, removing or
// moving a line changes it for every client, and ConfigMark must then change for older records to
// be refused.
void WalkConfig(Walk& w, RuntimeConfig& c)
{
    w(c.Seed);
    w(c.Map);
    w(c.SimulationConfig);
    w(c.SystemsConfig);
    w(c.WaveStage);
    w(c.WaveMaxWave);
    w(c.WaveTimes);
    w(c.BossKillRemainingTime);
    w(c.SpawnPointAreaA);
    w(c.SpawnPointAreaB);
    w(c.PathAreaA);
    w(c.PathAreaB);
    w(c.PvpLaneCount);
    w(c.PvpWaypointCount);
    w(c.PvpLaneSpawns);
    w(c.PvpLaneWaypoints);
    w(c.WaveSpawnConfigs);
    w(c.MaxLife);
    w(c.PvpMaxLife);
    w(c.CaptainSpawnPlayer0);
    w(c.CaptainSpawnPlayer1);
    w(c.CaptainSpawnPlayer2);
    w(c.CaptainSpawnPlayer3);
    w(c.CaptainCommanderIdx);
    w(c.CaptainAttackRange);
    w(c.StartCoin);
    w(c.StartMagicStone);
    w(c.StartPvpBattlePoint);
    w(c.DefaultSummonCost);
    w(c.SummonIncreaseCost);
    w(c.BountyInitialCooldown);
    w(c.IsTutorialMode);
    w(c.IsDungeonMode);
    w(c.IsBalanceTestMode);
    w(c.IsIdleMode);
    w(c.IdleStartWave);
    w(c.IdleStartBossBlocked);
    w(c.IdleStartSpeedRate);
    w(c.IdleRetryDelay);
    w(c.DungeonIdx);
    w(c.IsPvpMode);
    w(c.PvpBotProfileSeed);
    w(c.IsPentagramActive);
    w(c.PentagramBossWaves);
    w(c.PentagramRegenCoefficients);
    w(c.PentagramShamanIndices);
    w(c.PentagramShamanPositions);
    w(c.PentagramShamanHpPercent);
    w(c.EnemySkillConfigs);
}

// The same rule holds as for WalkConfig: the order is the layout, guarded by PlayerMark.
void WalkPlayer(Walk& w, RuntimePlayer& p)
{
    w(p.PlayerAvatar);
    w(p.PlayerNickname);
    w(p.IsBot);
    w(p.BotDifficulty);
    w(p.Nickname);
    w(p.Level);
    w(p.GamerId);
    w(p.IsVip);
    w(p.EquippedSkinIdx);
    w(p.EquippedHeroSkinIdx);
    w(p.EquippedProfileIdx);
    w(p.EquippedFrameIdx);
    w(p.EquippedTitleIdx);
    w(p.EquippedNamePrefixIdx);
    w(p.EquippedNameSuffixIdx);
    w(p.HeroIndices);
    w(p.HeroLevels);
    w(p.SpellIndices);
    w(p.SpellLevels);
    w(p.RelicIndices);
    w(p.RelicLevels);
    w(p.AwakeningTypes);
    w(p.AwakeningLevels);
    w(p.CommanderSkinIndices);
    w(p.CommanderSkinLevels);
    w(p.OwnedHeroSkinIndices);
    w(p.TraitHeroIndices);
    w(p.TraitSlotIndices);
    w(p.TraitIndices);
    w(p.TraitSlotLevels);
    w(p.DailyBuffIndices);
    w(p.BanHeroIdx);
}

template <typename T, typename WalkFn> std::vector<std::byte> Encode(int32_t mark, const T& value, WalkFn walk)
{
    auto stream = BitStream::ForWriting();
    Walk w(stream);
    // The walk needs a mutable object even when it only writes, so it runs on a copy and the
    // caller's value stays const.
    T copy = value;
    w(mark);
    walk(w, copy);
    // An empty result can only mean failure, since a good record holds at least its mark. Exactly
    // 1,048,576 bytes still passes.
    if (stream.Failed() || stream.Bytes().size() > RuntimeSessionCodec::MaxBytes)
        return {};
    const auto bytes = stream.Bytes();
    return { bytes.begin(), bytes.end() };
}

template <typename T, typename WalkFn>
std::shared_ptr<const T> Decode(int32_t mark, std::span<const std::byte> bytes, WalkFn walk)
{
    // The size limit matches the one in Encode and is applied before any parsing.
    if (bytes.empty() || bytes.size() > RuntimeSessionCodec::MaxBytes)
        return nullptr;
    auto stream = BitStream::ForReading(bytes);
    Walk w(stream);
    int32_t readMark = 0;
    w(readMark);
    // The mark is settled before the object is created, so player bytes handed to DecodeConfig end
    // here.
    if (stream.Failed() || readMark != mark)
        return nullptr;
    auto value = std::make_shared<T>();
    walk(w, *value);
    // Reading past the end fails the stream; anything past the last byte's padding is refused too.
    if (stream.Failed() || stream.RemainingBits() >= 8)
        return nullptr;
    // At most seven bits are left at this point. A 33-bit record fills five bytes and leaves 7
    // bits, which passes; a sixth byte would leave 15 and be refused.
    return value;
}

} // namespace

std::vector<std::byte> RuntimeSessionCodec::EncodeConfig(const Lockstep::SessionConfig& config) const
{
    // The pointer form of dynamic_cast yields null for another SessionConfig type, which becomes
    // an empty result instead of an exception.
    const auto* runtime = dynamic_cast<const RuntimeConfig*>(&config);
    if (!runtime)
        return {};
    return Encode(ConfigMark, *runtime, WalkConfig);
}

std::shared_ptr<const Lockstep::SessionConfig> RuntimeSessionCodec::DecodeConfig(std::span<const std::byte> bytes) const
{
    // The typed pointer converts to the base pointer on return, and a null result passes through
    // unchanged.
    return Decode<RuntimeConfig>(ConfigMark, bytes, WalkConfig);
}

std::vector<std::byte> RuntimeSessionCodec::EncodePlayer(const Lockstep::PlayerData& player) const
{
    const auto* runtime = dynamic_cast<const RuntimePlayer*>(&player);
    if (!runtime)
        return {};
    return Encode(PlayerMark, *runtime, WalkPlayer);
}

std::shared_ptr<const Lockstep::PlayerData> RuntimeSessionCodec::DecodePlayer(std::span<const std::byte> bytes) const
{
    return Decode<RuntimePlayer>(PlayerMark, bytes, WalkPlayer);
}
