// Feeds arbitrary bytes through the command decoder into running matches of every mode, and through the snapshot
// reader, under the sanitizers. Whatever a peer sends, every client must drop it alike or simulate it without fault.
//
// Input: byte 0 chooses the match (or a snapshot restore); then records of [player][length, 2 bytes][bytes], each a
// command for the current tick; a record of length 0 moves on to the next tick. A player byte with its high bit set
// makes the record a typed one: its first byte picks the command type and the rest fill its fields, so that the
// fuzzer reaches every system with well-formed commands as easily as the decoder with malformed ones.
#include "lockstep/Simulator.h"
#include "simulation/MatchDefinition.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace {

RuntimeConfig StageConfig(int mode)
{
    RuntimeConfig config;
    config.Seed = 5;
    config.StartCoin = 100;
    config.StartMagicStone = 30;
    config.StartPvpBattlePoint = 30;
    config.WaveStage = 1;
    config.WaveMaxWave = 3;
    config.WaveTimes = { Fixed::FromInt(8), Fixed::FromInt(8) };
    config.BossKillRemainingTime = Fixed::One();
    config.SpawnPointAreaB = { Fixed::Zero(), Fixed::FromInt(-5) };
    config.SpawnPointAreaA = { Fixed::Zero(), Fixed::FromInt(5) };
    config.PathAreaA = { { Fixed::FromInt(3), Fixed::FromInt(5) }, { Fixed::FromInt(6), Fixed::FromInt(5) } };
    config.PathAreaB = { { Fixed::FromInt(3), Fixed::FromInt(-5) }, { Fixed::FromInt(6), Fixed::FromInt(-5) } };
    config.CaptainAttackRange = Fixed::FromInt(10);
    config.DefaultSummonCost = 5;
    config.SummonIncreaseCost = 1;
    config.BountyInitialCooldown = Fixed::One();
    config.EnemySkillConfigs = { { 110001, { Fixed::One(), Fixed::One() } },
        { 110002, { {}, Fixed::One(), Fixed::One(), Fixed::FromInt(50) } }, { 110005, { Fixed::One() } },
        { 110006, {} } };
    config.PvpLaneCount = 4;
    config.PvpWaypointCount = 2;
    for (int lane = 0; lane < 4; ++lane) {
        config.PvpLaneSpawns.push_back({ Fixed::Zero(), Fixed::FromInt(lane * 8) });
        config.PvpLaneWaypoints.push_back({ Fixed::FromInt(3), Fixed::FromInt(lane * 8) });
        config.PvpLaneWaypoints.push_back({ Fixed::FromInt(6), Fixed::FromInt(lane * 8) });
    }
    for (int wave = 1; wave <= 3; ++wave) {
        EnemySpawnConfig row;
        row.Wave = wave;
        row.EnemyIndex = wave;
        row.EnemyHp = Fixed::FromInt(5 * wave);
        row.EnemyGold = 1;
        row.Damage = 1;
        row.SpawnTerm = Fixed::One();
        row.EnemyCount = 3;
        row.MoveSpeed = Fixed::FromInt(3);
        row.IsBoss = wave == 3;
        row.RandomSpawn = wave == 3;
        row.RandomEnemyIndexPool = { 7, 8 };
        row.EnemySkills = { int32_t(110000 + wave), 110005 };
        config.WaveSpawnConfigs.push_back(row);
    }
    config.IsPvpMode = mode == 1;
    config.IsIdleMode = mode == 2;
    config.IsDungeonMode = mode == 3;
    config.IsBalanceTestMode = mode == 4;
    config.IsTutorialMode = mode == 5;
    config.IsPentagramActive = mode == 0;
    config.PentagramBossWaves = { 3 };
    config.PentagramShamanIndices = { 1, 2, 3 };
    config.PentagramShamanPositions = { {}, {}, {} };
    config.PentagramShamanHpPercent = 10;
    config.IdleStartWave = 2;
    config.IdleRetryDelay = Fixed::One();
    return config;
}

constexpr int ModeCount = 6;

/// One warmed-up match per mode, copied for every input.
struct Prepared {
    std::unique_ptr<Lockstep::Simulator> Simulator;
    std::unique_ptr<Lockstep::Frame> Start;
};

Prepared& PreparedMatch(int mode)
{
    static std::array<Prepared, ModeCount> prepared;
    Prepared& match = prepared[size_t(mode)];
    if (match.Simulator)
        return match;
    auto game = std::make_shared<MatchDefinition>();
    match.Simulator = std::make_unique<Lockstep::Simulator>(game, std::make_shared<RuntimeConfig>(StageConfig(mode)));
    for (int p = 0; p < 4; ++p) {
        auto player = std::make_shared<RuntimePlayer>();
        player->IsBot = p % 2 == 1;
        match.Simulator->SetPlayerData(p, player);
    }
    match.Start = std::make_unique<Lockstep::Frame>(match.Simulator->CreateFrame());
    match.Simulator->Initialize(*match.Start, nullptr);
    Lockstep::TickInput join;
    join.AddedPlayers = 0b1111;
    match.Simulator->Step(*match.Start, join, nullptr, false);
    // Into the first wave, with enemies on the board.
    for (int t = 0; t < 30 * 7; ++t)
        match.Simulator->Step(*match.Start, {}, nullptr, false);
    return match;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const auto bytes = std::as_bytes(std::span(data, size));
    const int mode = data[0] % (ModeCount + 1);
    Prepared& match = PreparedMatch(mode == ModeCount ? 1 : mode);
    Lockstep::Frame frame = *match.Start;
    Lockstep::EventSink events;
    if (mode == ModeCount) {
        // A snapshot from a peer: it restores whole and runs, or it is refused and the frame stays as it was.
        const uint64_t before = frame.Checksum();
        if (!frame.Restore(bytes.subspan(1)))
            return frame.Checksum() == before ? 0 : (__builtin_trap(), 0);
        for (int t = 0; t < 30; ++t)
            match.Simulator->Step(frame, {}, &events, t % 2 == 0);
        return 0;
    }
    const auto& registry = match.Simulator->Game().Commands();
    Lockstep::TickInput input;
    size_t at = 1;
    int ticks = 0;
    while (at + 3 <= size && ticks < 200) {
        const int player = data[at] % Lockstep::Frame::MaxPlayers;
        const size_t length = size_t(data[at + 1]) | (size_t(data[at + 2]) << 8);
        at += 3;
        if (length == 0 || at + length > size) {
            events.Clear();
            match.Simulator->Step(frame, input, &events, ticks % 3 == 1);
            input = {};
            ++ticks;
            if (length != 0)
                break;
            continue;
        }
        const auto record = bytes.subspan(at, length);
        at += length;
        if ((data[at - length - 3] & 0x80) != 0) {
            auto command = registry.Create(Lockstep::CommandRegistry::FirstGameType + int32_t(uint8_t(record[0]) % 55));
            auto fields = Lockstep::BitStream::ForReading(record.subspan(1));
            command->Serialize(fields);
            if (fields.Failed())
                continue;
            // Through the wire form, as a peer's command arrives.
            auto decoded = registry.Decode(registry.Encode(*command));
            if (decoded.Value)
                input.Commands[size_t(player)] = decoded.Value;
            continue;
        }
        auto decoded = registry.Decode(record);
        if (decoded.Value)
            input.Commands[size_t(player)] = decoded.Value;
    }
    for (int t = 0; t < 3; ++t) {
        events.Clear();
        match.Simulator->Step(frame, input, &events, false);
        input = {};
    }
    // A snapshot of whatever state the commands led to restores to the same state.
    Lockstep::Frame copy = match.Simulator->CreateFrame();
    if (!copy.Restore(frame.Save()) || copy.Checksum() != frame.Checksum())
        __builtin_trap();
    return 0;
}
