/*
 * Indexes files by key as kinds are added, then loads them through each kind's factory in tasks
 * that callers share. Single requests run through LoadErased, bulk ones through
 * LoadLocationsErased and RunBulk, and both reach Produce, which turns a failed load into null. A
 * bulk load stores its assets in _loaded, a single load in its own _singleLoads entry, and
 * GetLoadedErased looks in both. Other calls can change these maps while a coroutine is suspended,
 * so entries are copied or looked up again around a co_await.
 */
#include "engine/assets/AssetCatalogue.h"

#include "engine/base/AsciiCase.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/base/Worker.h"
#include "engine/device/FileText.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

// Runs on a worker thread, so it works from its argument alone and touches none of the catalogue's
// maps.
std::shared_ptr<const TextAsset> ReadText(const AssetLocation& location)
{
    std::optional<std::string> text = ReadFileText(location.file);
    if (!text)
        throw std::runtime_error("cannot open " + location.file.string());
    return std::make_shared<const TextAsset>(TextAsset { location.key, location.file, std::move(*text) });
}

/// Whether an asset loaded as `stored` answers a request for `requested` (void: any type).
bool Matches(std::type_index stored, std::type_index requested)
{
    return requested == typeid(void) || stored == requested;
}

} // namespace

AssetCatalogue::AssetCatalogue(std::filesystem::path contentRoot, std::string logTag)
    : _root(std::move(contentRoot))
    , _logTag(std::move(logTag))
{
}

void AssetCatalogue::AddTextKind(std::string label, std::string folder, std::vector<std::string> extensions)
{
    AddKind<TextAsset>(std::move(label), std::move(folder), std::move(extensions), [](AssetLocation location) {
        return RunOnWorker([location = std::move(location)] { return ReadText(location); });
    });
}

void AssetCatalogue::AddErasedKind(std::string label, std::string folder, std::vector<std::string> extensions,
    std::type_index type, ErasedFactory factory)
{
    // Entries hold an index because _kinds may reallocate as kinds are added. The kind is recorded
    // before the folder is checked, so a label whose folder is missing still shows up in Labels,
    // with no locations.
    const size_t kindIndex = _kinds.size();
    _kinds.push_back({ label, type, std::move(factory) });
    // Lowered here and on each file below, so ".PNG" on disk matches ".png".
    for (auto& extension : extensions)
        extension = ToLowerAscii(extension);

    const std::filesystem::path base = _root / folder;
    std::error_code error;
    if (!std::filesystem::is_directory(base, error)) {
        _problems.push_back(base.string() + ": no such folder for label \"" + label + "\"");
        return;
    }
    std::vector<std::filesystem::path> files;
    // An error while stepping ends the walk without throwing; the files gathered so far are still
    // indexed.
    for (auto it = std::filesystem::recursive_directory_iterator(base, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        const std::string extension = ToLowerAscii(it->path().extension().string());
        if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
            files.push_back(it->path());
    }
    if (error)
        _problems.push_back(base.string() + ": " + error.message());
    // Directory order differs between machines; keys in order keep every listing the same.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // The key is relative to the kind's folder and loses only the last extension:
        // "20100/body.v2.png" becomes "20100/body.v2".
        std::filesystem::path relative = file.lexically_relative(base);
        relative.replace_extension();
        const std::string key = relative.generic_string();
        // All kinds share one set of keys. With icon.png and icon.svg in one kind, sorting gives
        // "icon" to the png and reports the svg; between kinds, the one added first keeps it.
        if (auto taken = _entries.find(key); taken != _entries.end()) {
            _problems.push_back(
                file.string() + ": the key \"" + key + "\" is taken by " + taken->second.location.file.string());
            continue;
        }
        _entries.emplace(key, Entry { AssetLocation { key, file, label }, kindIndex });
    }
}

// The pointer stays good as long as the catalogue, since _entries is a std::map from which nothing
// is erased.
const AssetLocation* AssetCatalogue::Find(std::string_view key) const
{
    auto found = _entries.find(key);
    return found == _entries.end() ? nullptr : &found->second.location;
}

std::vector<AssetLocation> AssetCatalogue::LocationsOf(std::string_view label) const
{
    return LocationsFor(label, typeid(void));
}

std::vector<AssetLocation> AssetCatalogue::LocationsFor(std::string_view label, std::type_index type) const
{
    std::vector<AssetLocation> locations;
    for (const auto& [key, entry] : _entries) {
        const Kind& kind = _kinds[entry.kind];
        if (entry.location.label == label && Matches(kind.type, type))
            locations.push_back(entry.location);
    }
    return locations;
}

// Several kinds may share a label, so repeats are skipped; the order is that in which the kinds
// were added.
std::vector<std::string> AssetCatalogue::Labels() const
{
    std::vector<std::string> labels;
    for (const auto& kind : _kinds)
        if (std::find(labels.begin(), labels.end(), kind.label) == labels.end())
            labels.push_back(kind.label);
    return labels;
}

bool AssetCatalogue::HasErasedKind(std::string_view label, std::type_index type) const
{
    return std::any_of(
        _kinds.begin(), _kinds.end(), [&](const Kind& kind) { return kind.label == label && kind.type == type; });
}

const AssetCatalogue::Kind* AssetCatalogue::KindOf(std::string_view key) const
{
    auto found = _entries.find(key);
    return found == _entries.end() ? nullptr : &_kinds[found->second.kind];
}

Task<AssetCatalogue::Erased> AssetCatalogue::Produce(AssetLocation location, std::type_index type)
{
    // A failing factory is a failed load: the asset is missing, the caller is not thrown at.
    const Kind* kind = KindOf(location.key);
    if (!kind || !Matches(kind->type, type)) {
        Log::Info(_logTag, "{}: not an asset of the requested type", location.key);
        co_return nullptr;
    }
    try {
        Erased asset = co_await kind->factory(location);
        if (!asset)
            Log::Info(_logTag, "{}: its loader gave nothing", location.file.string());
        co_return asset;
    } catch (const OperationCanceled&) {
        // Cancelling is not a failure. Turned into null, it would make LoadErased log the key and
        // refuse it for a while.
        throw;
    } catch (const std::exception& error) {
        Log::Info(_logTag, "{}: {}", location.file.string(), error.what());
    }
    co_return nullptr;
}

// Tries a bulk result, then a recent failure, then a running or finished single load, and only
// then starts a new one.
Task<AssetCatalogue::Erased> AssetCatalogue::LoadErased(std::string key, std::type_index type)
{
    if (key.empty())
        co_return nullptr;
    if (auto loaded = _loaded.find(key); loaded != _loaded.end())
        co_return Matches(loaded->second.type, type) ? loaded->second.asset : nullptr;
    if (auto failed = _failedKeys.find(key); failed != _failedKeys.end()) {
        // For a failure at 100 s, a request at 129 s gets null at once; at 130 s the record is
        // dropped and the load is tried again.
        if (Time::RealTime() - failed->second < FailedKeyRetrySeconds)
            co_return nullptr;
        _failedKeys.erase(failed);
    }
    if (auto running = _singleLoads.find(key); running != _singleLoads.end()) {
        // Keyed by the key alone: a request for another type joins and gets nothing.
        const std::type_index loadedType = running->second.type;
        // Copied out before waiting, because a failure or Release may erase the entry and an
        // insertion may invalidate the iterator. Finished loads keep their entry, so later
        // requests pass through here too.
        Task<Erased> shared = running->second.task;
        Erased asset = co_await shared;
        co_return Matches(loadedType, type) ? asset : nullptr;
    }

    const Kind* kind = KindOf(key);
    const AssetLocation* location = Find(key);
    const uint64_t serial = _nextSerial++;
    // A request for any type records the kind's real type; stored as void, the asset would not
    // match a later request for that type.
    const std::type_index loadType = kind && type == typeid(void) ? kind->type : type;
    // An unknown key gets an empty task, skips the wait and takes the failure path below, so it
    // too is logged and refused for a while.
    Task<Erased> task = location ? Produce(*location, type) : Task<Erased>();
    Erased asset;
    if (task.IsValid()) {
        // Stored before the wait, so a request arriving meanwhile joins this load instead of
        // starting another.
        _singleLoads.insert_or_assign(key, SingleLoad { serial, loadType, task });
        asset = co_await task;
    }
    // The serial tells whether the entry is still this load's. If load 1 is released and a new
    // request stores load 2, load 1 finds serial 2 when it ends: it hands its asset to its own
    // waiters and leaves the entry alone.
    auto entry = _singleLoads.find(key);
    const bool current = entry != _singleLoads.end() && entry->second.serial == serial;
    if (asset) {
        if (current) {
            entry->second.done = true;
            entry->second.asset = asset;
        }
        co_return asset;
    }
    Log::Error(_logTag, "Load failed : {}", key);
    _failedKeys.insert_or_assign(key, Time::RealTime());
    if (current)
        _singleLoads.erase(entry);
    co_return nullptr;
}

// Counts in order of arrival, and only successes: of 5 assets with one failure, progress stops at
// 4 of 5.
Task<AssetCatalogue::Erased> AssetCatalogue::DeliverOne(AssetLocation location, std::type_index type)
{
    Erased asset = co_await Produce(std::move(location), type);
    if (asset) {
        ++_loadedCount;
        LoadProgress.Raise(_loadedCount, _totalCount);
    }
    co_return asset;
}

Task<std::vector<AssetCatalogue::Erased>> AssetCatalogue::RunBulk(
    std::vector<AssetLocation> locations, std::type_index type)
{
    // Every load starts before the first is awaited, so they run side by side and report as they arrive.
    std::vector<Task<Erased>> loads;
    loads.reserve(locations.size());
    for (const auto& location : locations)
        loads.push_back(DeliverOne(location, type));
    std::vector<Erased> results;
    results.reserve(loads.size());
    // Waiting in list order keeps results[i] paired with locations[i], whichever load ends first.
    for (auto& load : loads)
        results.push_back(co_await load);
    // Nothing is stored until the whole batch has ended, so GetLoadedErased does not see early
    // arrivals from it.
    for (size_t i = 0; i < results.size(); ++i)
        if (results[i]) {
            const Kind* kind = KindOf(locations[i].key);
            _loaded.insert_or_assign(locations[i].key, LoadedAsset { kind ? kind->type : type, results[i] });
        }
    co_return results;
}

Task<std::vector<AssetCatalogue::Erased>> AssetCatalogue::LoadLocationsErased(
    std::string label, std::vector<AssetLocation> locations, std::type_index type)
{
    std::vector<Erased> present;
    if (locations.empty())
        co_return present;
    const auto name = std::make_pair(label, type);
    // The entry outlives the load, until ClearAll, so a repeated call ends here even long
    // afterwards. Locations that the first call did not cover, or that were released since, are
    // left out unless a single load holds them; none is loaded anew.
    if (auto running = _bulkLoads.find(name); running != _bulkLoads.end()) {
        Task<std::vector<Erased>> shared = running->second.task;
        // RunBulk fills _loaded before its task ends, so the lookups below must come after this
        // wait.
        co_await shared;
        for (const auto& location : locations)
            if (Erased asset = GetLoadedErased(location.key, type))
                present.push_back(std::move(asset));
        co_return present;
    }
    Task<std::vector<Erased>> task = RunBulk(locations, type);
    _bulkLoads.insert_or_assign(name, BulkLoad { task });
    std::vector<Erased> results = co_await task;
    for (auto& asset : results)
        if (asset)
            present.push_back(std::move(asset));
    co_return present;
}

// An entry in _loaded decides the answer: if its type does not match, the result is null and the
// single loads are not consulted.
AssetCatalogue::Erased AssetCatalogue::GetLoadedErased(std::string_view key, std::type_index type) const
{
    if (auto loaded = _loaded.find(key); loaded != _loaded.end())
        return Matches(loaded->second.type, type) ? loaded->second.asset : nullptr;
    if (auto single = _singleLoads.find(key); single != _singleLoads.end() && single->second.done)
        return Matches(single->second.type, type) ? single->second.asset : nullptr;
    return nullptr;
}

// A single load still running goes on for its waiters, but finds its entry gone and is not
// remembered. The failure record stays, so a key that just failed is still refused.
void AssetCatalogue::Release(std::string_view key)
{
    if (auto loaded = _loaded.find(key); loaded != _loaded.end())
        _loaded.erase(loaded);
    if (auto single = _singleLoads.find(key); single != _singleLoads.end())
        _singleLoads.erase(single);
}

void AssetCatalogue::ClearAll()
{
    _singleLoads.clear();
    _bulkLoads.clear();
    _loaded.clear();
    // Lets refused keys be tried again at once. The file index and the kinds are untouched.
    _failedKeys.clear();
}

// Call it before a bulk load starts: DeliverOne only adds to the count, so a later reset would
// lose assets already delivered.
void AssetCatalogue::ResetProgress(int total)
{
    _loadedCount = 0;
    _totalCount = total;
}

} // namespace Engine
