/*
 * Moves a whole tick's batch through the stream in either direction and rebuilds the nested
 * commands by tag. Damage, debuffs, projectile lists and unit operations follow one another in
 * that fixed order.
 */
#include "simulation/commands/FrameBatchCommand.h"

#include "simulation/commands/UnitOpTags.inc"

#include <string>

std::unique_ptr<Lockstep::Command> FrameBatchCommand::EnsureUnitOp(
    std::unique_ptr<Lockstep::Command> existing, int32_t tag)
{
    // A match hands the same object back for reuse; otherwise the old command is destroyed on
    // return and a new one takes its place.
    if (existing && GetUnitOpTag(existing.get()) == tag)
        return existing;
    return CreateUnitOp(tag);
}

void FrameBatchCommand::Serialize(Lockstep::BitStream& stream)
{
    stream.SerializeList(DamageCount, Damages, MAX_ENTRY_COUNT, [&](DamageEntry& e) {
        stream.Serialize(e.Target);
        stream.Serialize(e.Damage);
        stream.Serialize(e.IsCritical);
        stream.Serialize(e.HitPosition);
        stream.Serialize(e.AttackerPlayerIndex);
        stream.Serialize(e.AttackerEntity);
    });
    stream.SerializeList(DebuffCount, Debuffs, MAX_ENTRY_COUNT, [&](DebuffEntry& e) {
        stream.Serialize(e.Target);
        stream.Serialize(e.DebuffType);
        stream.Serialize(e.Duration);
        stream.Serialize(e.Value0);
        stream.Serialize(e.Value1);
        stream.Serialize(e.Stack);
        stream.Serialize(e.MaxStack);
    });
    SerializeProjectileLists(stream, SpawnCount, Spawns, RedirectCount, Redirects, DespawnCount, Despawns);

    stream.SerializeList(UnitOpCount, UnitOps, MAX_UNIT_OP_COUNT, [&](std::unique_ptr<Lockstep::Command>& op) {
        // When reading, this value is only a placeholder that the next call overwrites. Eight bits
        // are enough for the tags 1 to 40.
        uint64_t tag = uint64_t(GetUnitOpTag(op.get()));
        stream.SerializeBits(tag, 8);
        if (stream.IsWriting()) {
            if (tag == 0) {
                stream.Fail(std::string("UnitOp 미지원 커맨드 타입: ") + (op ? op->Name() : "null"));
                return;
            }
        } else {
            op = EnsureUnitOp(std::move(op), int32_t(tag));
            if (!op) {
                stream.Fail("[FrameBatch] 미지원 UnitOp 태그=" + std::to_string(tag) + " - 클라 버전 불일치");
                return;
            }
        }
        // Runs only once the tag has produced a command, since the tag decides which fields
        // follow.
        op->Serialize(stream);
    });
}
