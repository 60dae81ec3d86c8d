/*
 * Implements a match state that can be copied, hashed, saved, restored and compared. Entities and
 * component pools are slot arrays with free lists threaded through them, and one walk, VisitState,
 * feeds the visitors that hash, write, read or record fields, so those uses agree on the order.
 * Restoring fills a separate frame, checks its links and then copies it in the way an ordinary
 * frame copy does. Commands and the event sink are borrowed between BeginTick and EndTick and stay
 * out of the walk.
 */
#include "lockstep/Frame.h"

#include <cstring>
#include <stdexcept>

namespace Lockstep {

namespace {

constexpr uint32_t SnapshotMagic = 0x4d56534e; // "MVSN"
// Restore accepts only this exact number, so raise it when the order or width of visited fields
// changes; otherwise old bytes would be read with the new layout.
constexpr uint32_t SnapshotVersion = 1;
constexpr int32_t MaxEntitySlots = 1 << 20;

// Loads the raw bits without sign extension: an int32_t of -1 becomes 0x00000000ffffffff. Widths
// other than 1, 2 and 4 are read as 8 bytes, so data must point to a field of that size.
uint64_t LoadScalar(const void* data, int width)
{
    switch (width) {
    case 1:
        return *static_cast<const uint8_t*>(data);
    case 2:
        return *static_cast<const uint16_t*>(data);
    case 4:
        return *static_cast<const uint32_t*>(data);
    default:
        return *static_cast<const uint64_t*>(data);
    }
}

// Keeps the low bits that fit the width, which makes it the inverse of LoadScalar for signed
// fields too.
void StoreScalar(void* data, int width, uint64_t value)
{
    switch (width) {
    case 1:
        *static_cast<uint8_t*>(data) = uint8_t(value);
        break;
    case 2:
        *static_cast<uint16_t*>(data) = uint16_t(value);
        break;
    case 4:
        *static_cast<uint32_t*>(data) = uint32_t(value);
        break;
    default:
        *static_cast<uint64_t*>(data) = value;
        break;
    }
}

// Hashes values in visiting order; paths and widths do not enter the result. The running hash is
// multiplied at each step, so swapping two different values normally changes it.
class HashVisitor final : public FieldVisitor {
public:
    void Scalar(const FieldPath&, void* data, int width) override
    {
        uint64_t value = LoadScalar(data, width);
        value *= 0x9e3779b97f4a7c15ULL;
        // A multiplication carries differences only upwards, so the shift folds the high half back
        // into the low bits.
        value ^= value >> 32;
        Hash = (Hash ^ value) * 0x100000001b3ULL;
        Hash ^= Hash >> 29;
    }
    uint64_t Hash = 0x84222325cbf29ce4ULL;
};

// Appends to a vector owned by the caller, which must outlive the visitor.
class WriteVisitor final : public FieldVisitor {
public:
    explicit WriteVisitor(std::vector<std::byte>& bytes)
        : _bytes(bytes)
    {
    }
    void Scalar(const FieldPath&, void* data, int width) override
    {
        const uint64_t value = LoadScalar(data, width);
        // Low byte first whatever the byte order of the machine: 0x01020304 at width 4 is written
        // as 04 03 02 01. ReadVisitor assembles it the same way.
        for (int i = 0; i < width; ++i)
            _bytes.push_back(std::byte(uint8_t(value >> (8 * i))));
    }

private:
    std::vector<std::byte>& _bytes;
};

class ReadVisitor final : public FieldVisitor {
public:
    explicit ReadVisitor(std::span<const std::byte> bytes)
        : _bytes(bytes)
    {
    }
    void Scalar(const FieldPath&, void* data, int width) override
    {
        // Failure is sticky: from the first short read on, fields are set to zero and no more
        // bytes are consumed. The walk can then finish without garbage counts, and the caller
        // tests Failed afterwards.
        if (Failed || _at + size_t(width) > _bytes.size()) {
            Failed = true;
            StoreScalar(data, width, 0);
            return;
        }
        uint64_t value = 0;
        for (int i = 0; i < width; ++i)
            value |= uint64_t(uint8_t(_bytes[_at + size_t(i)])) << (8 * i);
        _at += size_t(width);
        StoreScalar(data, width, value);
    }
    // Cannot wrap below zero, because _at advances only after the bounds check has passed.
    size_t Remaining() const { return _bytes.size() - _at; }
    bool Failed = false;

private:
    std::span<const std::byte> _bytes;
    size_t _at = 0;
};

// Flattens the walk into a list of full paths and raw values, so that two frames can be compared
// entry by entry.
class RecordingVisitor final : public FieldVisitor {
public:
    struct Entry {
        std::string Path;
        uint64_t Value;
    };
    void BeginRecord(const char* name, int32_t index) override
    {
        std::string part = name;
        if (index >= 0)
            part += "[" + std::to_string(index) + "]";
        _stack.push_back(std::move(part));
    }
    void EndRecord() override { _stack.pop_back(); }
    void Scalar(const FieldPath& path, void* data, int width) override
    {
        // Open records come first, then the field: record Entity with index 3, field N with index
        // 2 and member M give "Entity[3].N[2].M". Negative indexes and a null member add nothing.
        std::string text;
        for (const auto& part : _stack)
            text += part + ".";
        text += path.Name;
        if (path.Index >= 0)
            text += "[" + std::to_string(path.Index) + "]";
        if (path.Member != nullptr)
            text += std::string(".") + path.Member;
        Entries.push_back({ std::move(text), LoadScalar(data, width) });
    }
    std::vector<Entry> Entries;

private:
    std::vector<std::string> _stack;
};

} // namespace

// The order here is part of the snapshot layout. EntitySlots has to be read before VisitState can
// size the entity array.
void Frame::EngineState::Visit(FieldVisitor& visitor)
{
    LOCKSTEP_FIELD(visitor, Number);
    LOCKSTEP_FIELD(visitor, AddedPlayers);
    LOCKSTEP_FIELD(visitor, Random);
    LOCKSTEP_FIELD(visitor, EntityFreeHead);
    LOCKSTEP_FIELD(visitor, EntitySlots);
}

// Both pools must belong to the same component kind, since existing chunks are reused without
// checking their element size. Chunks beyond those needed are kept for later growth.
void Frame::Pool::CopyFrom(const Pool& other)
{
    ElementSize = other.ElementSize;
    // Rounds up: 130 used slots need (130 + 63) / 64 = 3 chunks, and the loop below copies 64, 64
    // and 2 elements.
    const size_t chunks = (size_t(other.Used) + ChunkSize - 1) / ChunkSize;
    while (Chunks.size() < chunks)
        Chunks.push_back(std::make_unique<std::byte[]>(ElementSize * ChunkSize));
    for (size_t c = 0; c < chunks; ++c) {
        const size_t count = std::min<size_t>(ChunkSize, size_t(other.Used) - c * ChunkSize);
        std::memcpy(Chunks[c].get(), other.Chunks[c].get(), count * ElementSize);
    }
    Owners = other.Owners;
    // The free list is copied link for link, so both pools hand out the same slots from here on.
    NextFree = other.NextFree;
    SlotOf = other.SlotOf;
    FreeHead = other.FreeHead;
    Used = other.Used;
    Live = other.Live;
}

// Takes the most recently freed slot, or appends one when the free list is empty. The caller still
// has to fill the element, set SlotOf and set the entity's component bit.
int32_t Frame::Pool::Allocate(int32_t owner)
{
    int32_t slot = FreeHead;
    if (slot >= 0) {
        FreeHead = NextFree[size_t(slot)];
    } else {
        slot = Used++;
        // Slot 64 is the first to need a second chunk. Growing the vector moves only the chunk
        // pointers, so addresses of existing components stay valid.
        if (size_t(slot / ChunkSize) >= Chunks.size())
            Chunks.push_back(std::make_unique<std::byte[]>(ElementSize * ChunkSize));
        Owners.push_back(-1);
        NextFree.push_back(-1);
    }
    Owners[size_t(slot)] = owner;
    NextFree[size_t(slot)] = -1;
    ++Live;
    return slot;
}

// Expects a slot in use, and leaves SlotOf and the entity's component bit to the caller. Owners
// becomes -1, which is what makes ForEach and VisitState skip the slot.
void Frame::Pool::Free(int32_t slot)
{
    Owners[size_t(slot)] = -1;
    NextFree[size_t(slot)] = FreeHead;
    FreeHead = slot;
    std::memset(At(slot), 0, ElementSize);
    --Live;
}

Frame::Frame(std::shared_ptr<const FrameContext> context)
    : _context(std::move(context))
{
    const StateSchema& schema = *_context->Schema;
    // An empty globals record still gets one byte, so the buffer exists for any schema.
    _globals = std::make_unique<std::byte[]>(std::max<size_t>(schema.Globals().Size, 1));
    _globalsType = schema.Globals().Type;
    _pools.resize(schema.Components().size());
    for (size_t k = 0; k < _pools.size(); ++k)
        _pools[k].ElementSize = schema.Components()[k].Size;
    ResetState(0);
}

// The delegated constructor sizes globals and pools from the shared context before the copy.
// Commands, event sink and observer start out empty in the new frame.
Frame::Frame(const Frame& other)
    : Frame(other._context)
{
    CopyStateFrom(other);
}

Frame& Frame::operator=(const Frame& other)
{
    if (this != &other) {
        // Schemas are compared by address. The buffers and the number of pools were sized from the
        // schema, so copying across two of them would not fit.
        if (_context->Schema != other._context->Schema)
            throw std::logic_error("frames of different schemas");
        _context = other._context;
        CopyStateFrom(other);
    }
    return *this;
}

Frame::~Frame() = default;

// Needs equal schemas on both sides. The predicted flag travels with the state, while the target
// keeps its own commands, event sink and observer.
void Frame::CopyStateFrom(const Frame& other)
{
    _engine = other._engine;
    std::memcpy(_globals.get(), other._globals.get(), _context->Schema->Globals().Size);
    _entities = other._entities;
    for (size_t k = 0; k < _pools.size(); ++k)
        _pools[k].CopyFrom(other._pools[k]);
    _predicted = other._predicted;
}

// Chunks are kept for reuse; their old bytes are out of reach because Used is 0 and AddComponent
// overwrites a whole element. Entity versions start over too, so drop handles obtained before a
// reset.
void Frame::ResetState(int32_t seed)
{
    _engine = EngineState {};
    _engine.Random = RandomStream::FromSeed(seed);
    std::memset(_globals.get(), 0, _context->Schema->Globals().Size);
    _entities.clear();
    for (auto& pool : _pools) {
        pool.Owners.clear();
        pool.NextFree.clear();
        pool.SlotOf.clear();
        pool.FreeHead = -1;
        pool.Used = 0;
        pool.Live = 0;
    }
}

bool Frame::IsPlayerAdded(int32_t player) const
{
    // The range is tested before the shift, which would be undefined for a negative player. Player
    // 2 is bit 2, mask 4.
    return player >= 0 && player < MaxPlayers && (_engine.AddedPlayers & (1u << player)) != 0;
}

const PlayerData* Frame::GetPlayerData(int32_t player) const
{
    if (!IsPlayerAdded(player))
        return nullptr;
    // The records live in the context, outside the state; the added bit is what hides a player
    // again after a rollback to before the join.
    return _context->Players[size_t(player)].get();
}

// The span may be shorter than the player count and may hold null entries; both read as no
// command.
const Command* Frame::GetPlayerCommand(int32_t player) const
{
    if (player < 0 || size_t(player) >= _commands.size())
        return nullptr;
    return _commands[size_t(player)].get();
}

void Frame::MarkPlayerAdded(int32_t player)
{
    if (player >= 0 && player < MaxPlayers)
        _engine.AddedPlayers |= 1u << player;
}

// The command span and the sink are borrowed, not copied, so they must stay alive until EndTick.
void Frame::BeginTick(std::span<const std::shared_ptr<const Command>> commands, EventSink* events, bool predicted)
{
    _commands = commands;
    _events = events;
    _predicted = predicted;
    if (_events != nullptr)
        _events->SetPredicted(predicted);
}

// Drops the borrowed references; the predicted flag stays set as it was.
void Frame::EndTick()
{
    _commands = {};
    _events = nullptr;
}

EntityHandle Frame::Create()
{
    int32_t index = _engine.EntityFreeHead;
    if (index >= 0) {
        _engine.EntityFreeHead = _entities[size_t(index)].NextFree;
    } else {
        index = int32_t(_entities.size());
        _entities.push_back({});
        _engine.EntitySlots = int32_t(_entities.size());
        // SlotOf grows in step with the entity array in each pool, so an index that passes Exists
        // can be looked up without another bounds check.
        for (auto& pool : _pools)
            pool.SlotOf.push_back(-1);
    }
    EntitySlot& slot = _entities[size_t(index)];
    // Exists treats version 0 as a null handle, so versions run from 1 and wrap from INT32_MAX
    // back to 1. A slot destroyed at version 1 is reused at version 2, and the old handle no
    // longer matches.
    slot.Version = slot.Version == INT32_MAX ? 1 : slot.Version + 1;
    slot.Components = 0;
    slot.NextFree = -1;
    slot.Alive = 1;
    return { index, slot.Version };
}

void Frame::Destroy(EntityHandle entity)
{
    if (!Exists(entity))
        return;
    for (int32_t kind = 0; kind < int32_t(_pools.size()); ++kind) {
        // An observer may destroy this entity itself; stop once it is gone.
        if (!Exists(entity))
            return;
        RemoveComponent(entity, kind);
    }
    if (!Exists(entity))
        return;
    EntitySlot& slot = _entities[size_t(entity.Index)];
    // Version is left alone here; Create raises it on reuse. Until then Alive is what makes the
    // handle stale.
    slot.Alive = 0;
    slot.Components = 0;
    slot.NextFree = _engine.EntityFreeHead;
    _engine.EntityFreeHead = entity.Index;
}

void* Frame::AddComponent(EntityHandle entity, int32_t kind, const void* value)
{
    if (!Exists(entity) || kind < 0 || size_t(kind) >= _pools.size())
        return nullptr;
    Pool& pool = _pools[size_t(kind)];
    int32_t slot = pool.SlotOf[size_t(entity.Index)];
    // An existing component is overwritten in its slot, without telling the observer. For a new
    // one, SlotOf and the component bit are set together, because Restore refuses a state in which
    // they disagree.
    if (slot < 0) {
        slot = pool.Allocate(entity.Index);
        pool.SlotOf[size_t(entity.Index)] = slot;
        _entities[size_t(entity.Index)].Components |= 1u << kind;
    }
    void* data = pool.At(slot);
    std::memcpy(data, value, pool.ElementSize);
    return data;
}

void Frame::RemoveComponent(EntityHandle entity, int32_t kind)
{
    if (ComponentData(entity, kind) == nullptr)
        return;
    // The observer runs before anything is changed, so it can still read the component.
    if (_observer != nullptr)
        _observer->OnComponentRemoved(*this, entity, kind);
    // The observer may have removed it already, or destroyed the entity.
    if (ComponentData(entity, kind) == nullptr)
        return;
    Pool& pool = _pools[size_t(kind)];
    // The slot is looked up only now, since the observer may have removed the component and added
    // it again in another slot.
    const int32_t slot = pool.SlotOf[size_t(entity.Index)];
    pool.Free(slot);
    pool.SlotOf[size_t(entity.Index)] = -1;
    _entities[size_t(entity.Index)].Components &= ~(1u << kind);
}

// Visits counts before the data they size, so the same order serves reading and writing. SlotOf is
// not visited; Restore rebuilds it from Owners. Adding, removing or reordering a visit here
// changes both the checksum and the snapshot layout.
void Frame::VisitState(FieldVisitor& visitor, bool restoring, size_t restoreBudget)
{
    const StateSchema& schema = *_context->Schema;
    visitor.BeginRecord("Engine", -1);
    _engine.Visit(visitor);
    visitor.EndRecord();
    if (restoring) {
        // Each entity slot takes 16 bytes of the snapshot: a count it cannot hold is refused before allocating.
        if (_engine.EntitySlots < 0 || _engine.EntitySlots > MaxEntitySlots
            || size_t(_engine.EntitySlots) * 16 > restoreBudget)
            throw std::runtime_error("entity count out of range");
        _entities.assign(size_t(_engine.EntitySlots), EntitySlot {});
    }
    for (size_t i = 0; i < _entities.size(); ++i) {
        EntitySlot& slot = _entities[i];
        visitor.BeginRecord("Entity", int32_t(i));
        LOCKSTEP_FIELD(visitor, slot.Version);
        LOCKSTEP_FIELD(visitor, slot.Components);
        LOCKSTEP_FIELD(visitor, slot.NextFree);
        LOCKSTEP_FIELD(visitor, slot.Alive);
        visitor.EndRecord();
    }
    visitor.BeginRecord(schema.Globals().Name, -1);
    schema.Globals().Visit(visitor, _globals.get());
    visitor.EndRecord();
    for (size_t k = 0; k < _pools.size(); ++k) {
        Pool& pool = _pools[k];
        const char* name = schema.Components()[k].Name;
        visitor.BeginRecord(name, -1);
        VisitField(visitor, "FreeHead", pool.FreeHead);
        VisitField(visitor, "Used", pool.Used);
        VisitField(visitor, "Live", pool.Live);
        visitor.EndRecord();
        if (restoring) {
            // A pool slot takes at least 8 bytes, its owner and its free link, so a snapshot of
            // 800 bytes can claim at most 100 slots per pool.
            if (pool.Used < 0 || pool.Used > MaxEntitySlots || size_t(pool.Used) * 8 > restoreBudget)
                throw std::runtime_error("component count out of range");
            pool.Owners.assign(size_t(pool.Used), -1);
            pool.NextFree.assign(size_t(pool.Used), -1);
            pool.Chunks.clear();
            for (int32_t c = 0; c * ChunkSize < pool.Used; ++c)
                pool.Chunks.push_back(std::make_unique<std::byte[]>(pool.ElementSize * ChunkSize));
        }
        for (int32_t s = 0; s < pool.Used; ++s) {
            VisitField(visitor, name, pool.Owners[size_t(s)], s);
            VisitField(visitor, name, pool.NextFree[size_t(s)], s);
            // The owner has just been visited, so a reader already knows whether component fields
            // follow. A free slot contributes only its two links.
            if (pool.Owners[size_t(s)] >= 0) {
                // The record is labelled with the entity index, not the pool slot.
                visitor.BeginRecord(name, pool.Owners[size_t(s)]);
                schema.Components()[k].Visit(visitor, pool.At(s));
                visitor.EndRecord();
            } else if (restoring) {
                std::memset(pool.At(s), 0, pool.ElementSize);
            }
        }
    }
}

void Frame::Visit(FieldVisitor& visitor)
{
    VisitState(visitor, false);
}

uint64_t Frame::Checksum() const
{
    HashVisitor hash;
    // The cast is sound because HashVisitor only loads values and the walk changes nothing unless
    // it is restoring.
    const_cast<Frame*>(this)->VisitState(hash, false);
    return hash.Hash;
}

std::vector<std::byte> Frame::Save() const
{
    std::vector<std::byte> bytes;
    WriteVisitor writer(bytes);
    uint32_t magic = SnapshotMagic;
    uint32_t version = SnapshotVersion;
    // The header goes through the same writer as the state and so shares its byte order. Restore
    // reads these 8 bytes first.
    writer.Scalar({}, &magic, 4);
    writer.Scalar({}, &version, 4);
    const_cast<Frame*>(this)->VisitState(writer, false);
    return bytes;
}

bool Frame::Restore(std::span<const std::byte> bytes)
{
    // Everything is read into a scratch frame, so each early return leaves this one untouched.
    Frame restored(_context);
    ReadVisitor reader(bytes);
    uint32_t magic = 0;
    uint32_t version = 0;
    reader.Scalar({}, &magic, 4);
    reader.Scalar({}, &version, 4);
    if (reader.Failed || magic != SnapshotMagic || version != SnapshotVersion)
        return false;
    // VisitState throws when a count is out of range, which becomes an ordinary refusal here.
    try {
        restored.VisitState(reader, true, bytes.size());
    } catch (const std::runtime_error&) {
        return false;
    }
    // Bytes left over mean that the snapshot does not have this schema's layout, even if each read
    // succeeded.
    if (reader.Failed || reader.Remaining() != 0)
        return false;

    // Check that the links agree, so that a damaged snapshot cannot send a later tick out of bounds.
    const int32_t slots = int32_t(restored._entities.size());
    int32_t live = 0;
    for (const auto& slot : restored._entities) {
        if (slot.NextFree < -1 || slot.NextFree >= slots)
            return false;
        live += slot.Alive != 0 ? 1 : 0;
    }
    int32_t freeCount = 0;
    for (int32_t at = restored._engine.EntityFreeHead; at >= 0; at = restored._entities[size_t(at)].NextFree) {
        // The counter also ends a looped list: with 3 slots and slot 0 linking to itself, the
        // fourth step makes it 4 and the snapshot is refused.
        if (at >= slots || restored._entities[size_t(at)].Alive != 0 || ++freeCount > slots)
            return false;
    }
    // Each slot must be either alive or on the free list: 5 slots with 3 alive need exactly 2 free
    // ones.
    if (restored._engine.EntityFreeHead < -1 || freeCount + live != slots)
        return false;
    for (size_t k = 0; k < restored._pools.size(); ++k) {
        Pool& pool = restored._pools[k];
        pool.SlotOf.assign(size_t(slots), -1);
        int32_t poolLive = 0;
        for (int32_t s = 0; s < pool.Used; ++s) {
            const int32_t owner = pool.Owners[size_t(s)];
            if (owner < -1 || owner >= slots || pool.NextFree[size_t(s)] < -1 || pool.NextFree[size_t(s)] >= pool.Used)
                return false;
            if (owner < 0)
                continue;
            const EntitySlot& entity = restored._entities[size_t(owner)];
            // The owner must be alive and carry this component's bit. A SlotOf entry that is
            // already set means two slots claim the same entity.
            if (entity.Alive == 0 || (entity.Components & (1u << k)) == 0 || pool.SlotOf[size_t(owner)] >= 0)
                return false;
            pool.SlotOf[size_t(owner)] = s;
            ++poolLive;
        }
        int32_t poolFree = 0;
        for (int32_t at = pool.FreeHead; at >= 0; at = pool.NextFree[size_t(at)]) {
            if (at >= pool.Used || pool.Owners[size_t(at)] >= 0 || ++poolFree > pool.Used)
                return false;
        }
        // The stored Live count must match the owners found, and the free list must reach all
        // remaining slots, or some could not be allocated again.
        if (pool.FreeHead < -1 || poolLive != pool.Live || poolLive + poolFree != pool.Used)
            return false;
    }
    for (int32_t i = 0; i < slots; ++i) {
        const uint32_t mask = restored._entities[size_t(i)].Components;
        // Refuses bits for kinds the schema lacks: with 3 pools, mask 8 shifted by 3 leaves 1. The
        // size test comes first because shifting a 32-bit value by 32 is undefined.
        if (restored._pools.size() < 32 && (mask >> restored._pools.size()) != 0)
            return false;
        // The reverse of the owner check above: a component bit without a pool slot is refused as
        // well.
        for (size_t k = 0; k < restored._pools.size(); ++k)
            if (((mask >> k) & 1u) != 0 && restored._pools[k].SlotOf[size_t(i)] < 0)
                return false;
    }
    // The snapshot does not carry the predicted flag, and CopyStateFrom would otherwise replace
    // this frame's flag with the scratch frame's.
    restored._predicted = _predicted;
    CopyStateFrom(restored);
    return true;
}

// Records both walks in full and then compares them in step, so memory use grows with the size of
// both states.
std::optional<std::string> Frame::FirstDifference(const Frame& a, const Frame& b)
{
    RecordingVisitor left;
    RecordingVisitor right;
    const_cast<Frame&>(a).VisitState(left, false);
    const_cast<Frame&>(b).VisitState(right, false);
    const size_t common = std::min(left.Entries.size(), right.Entries.size());
    for (size_t i = 0; i < common; ++i) {
        // Paths are compared first, because values are only comparable when both entries name the
        // same field.
        if (left.Entries[i].Path != right.Entries[i].Path)
            return left.Entries[i].Path + " / " + right.Entries[i].Path + " (layout)";
        if (left.Entries[i].Value != right.Entries[i].Value)
            return left.Entries[i].Path + " (" + std::to_string(int64_t(left.Entries[i].Value)) + " vs "
                + std::to_string(int64_t(right.Entries[i].Value)) + ")";
    }
    // Reached only when the shared part is identical, so one state is a prefix of the other.
    if (left.Entries.size() != right.Entries.size())
        return std::string("state length (") + std::to_string(left.Entries.size()) + " vs "
            + std::to_string(right.Entries.size()) + " fields)";
    return std::nullopt;
}

} // namespace Lockstep
