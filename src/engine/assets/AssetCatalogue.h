#pragma once

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Task.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

/// One asset the catalogue knows: its key (the path under its kind's folder without the extension, '/' between
/// folders: "heroes/20100/body", "UI Popup - Shop"), its file and the label of its kind ("Sprite").
struct AssetLocation {
    std::string key;
    std::filesystem::path file;
    std::string label;
};

/// The text of a content file, for kinds that are read as they stand (tables, settings, templates).
struct TextAsset {
    std::string key;
    std::filesystem::path file;
    std::string text;
};

/// The content folder as assets that load asynchronously by key or by label. Each kind of asset (a label, a folder
/// under the content root, its file extensions, the C++ type it loads as, and how a file becomes one) is added by
/// the code that owns the type; the files are indexed when the kind is added. A key is loaded once while the
/// catalogue holds it: later and simultaneous requests share that load. A key that fails is logged once
/// ("Load failed : " and the key) and refused without a new attempt or log line for 30 seconds of real time.
/// Bulk loads by label report each delivered asset on `LoadProgress`. Assets are shared: a caller's pointer keeps
/// its asset alive after `Release`. Keys are only looked up in the index, never turned into paths. Main thread only.
class AssetCatalogue final : public Object {
public:
    template <typename T> using Factory = std::function<Task<std::shared_ptr<const T>>(AssetLocation location)>;

    static constexpr double FailedKeyRetrySeconds = 30.0;

    /// `logTag` names the catalogue's failures in the log.
    explicit AssetCatalogue(std::filesystem::path contentRoot, std::string logTag = "Assets");

    /// Adds a kind and indexes its files: every file under `folder` (recursively) whose extension is one of
    /// `extensions` (".svg"). A key already taken by another file is reported in Problems and left to the first.
    template <typename T>
    void AddKind(std::string label, std::string folder, std::vector<std::string> extensions, Factory<T> factory)
    {
        AddErasedKind(std::move(label), std::move(folder), std::move(extensions), typeid(T),
            [factory = std::move(factory)](AssetLocation location) { return Erase<T>(factory(std::move(location))); });
    }
    /// Adds a kind whose files load as TextAsset, read on a worker thread.
    void AddTextKind(std::string label, std::string folder, std::vector<std::string> extensions);

    /// The index, synchronously: the location of a key, the locations of a label in key order, the labels.
    const AssetLocation* Find(std::string_view key) const;
    std::vector<AssetLocation> LocationsOf(std::string_view label) const;
    std::vector<std::string> Labels() const;
    /// Whether a kind of this label loads as T.
    template <typename T> bool HasKind(std::string_view label) const { return HasErasedKind(label, typeid(T)); }
    /// Content faults met while indexing, one line each: duplicate keys, unreadable folders.
    const std::vector<std::string>& Problems() const { return _problems; }

    /// The asset of a key as a T, or null: for an empty or unknown key, a key of another type, a failed load, or a
    /// key refused after a recent failure.
    template <typename T> Task<std::shared_ptr<const T>> LoadAsync(std::string key)
    {
        co_return std::static_pointer_cast<const T>(co_await LoadErased(std::move(key), typeid(T)));
    }

    /// The locations of a label whose kind loads as T (every kind for T = void).
    template <typename T> Task<std::vector<AssetLocation>> LoadLocationsAsync(std::string label)
    {
        co_return LocationsFor(label, typeid(T));
    }

    /// Loads the given locations all at once and remembers them under (label, T), so that GetLoaded finds them.
    /// Each delivered asset advances the progress count and raises `LoadProgress`; failed ones are left out of
    /// the result, which keeps location order. A second call for the same label and type while the first runs
    /// or after it waits for it and answers from what it delivered. The progress totals are the caller's:
    /// call ResetProgress first.
    template <typename T>
    Task<std::vector<std::shared_ptr<const T>>> LoadByLocationsAsync(
        std::string label, std::vector<AssetLocation> locations)
    {
        auto assets = co_await LoadLocationsErased(std::move(label), std::move(locations), typeid(T));
        std::vector<std::shared_ptr<const T>> typed;
        typed.reserve(assets.size());
        for (auto& asset : assets)
            typed.push_back(std::static_pointer_cast<const T>(std::move(asset)));
        co_return typed;
    }

    /// Every asset of a label: its locations, a progress total of their count, and a bulk load.
    template <typename T> Task<std::vector<std::shared_ptr<const T>>> LoadByLabelAsync(std::string label)
    {
        if (label.empty())
            co_return std::vector<std::shared_ptr<const T>> {};
        auto locations = LocationsFor(label, typeid(T));
        ResetProgress(static_cast<int>(locations.size()));
        co_return co_await LoadByLocationsAsync<T>(std::move(label), std::move(locations));
    }

    /// An asset already in memory, from a bulk load or a finished single load; never starts a load.
    template <typename T> std::shared_ptr<const T> GetLoaded(std::string_view key) const
    {
        return std::static_pointer_cast<const T>(GetLoadedErased(key, typeid(T)));
    }

    /// Forgets the key's asset and its single load; a later request loads it again. Bulk loads keep theirs in
    /// memory until ClearAll, but GetLoaded no longer finds them.
    void Release(std::string_view key);
    /// Forgets every load and failure; the progress counts stay.
    void ClearAll();

    void ResetProgress(int total);
    int TotalCount() const { return _totalCount; }
    /// (assets delivered so far, total) after each asset a bulk load delivers.
    Event<int, int> LoadProgress;

private:
    using Erased = std::shared_ptr<const void>;
    using ErasedFactory = std::function<Task<Erased>(AssetLocation location)>;

    struct Kind {
        std::string label;
        std::type_index type;
        ErasedFactory factory;
    };
    struct Entry {
        AssetLocation location;
        size_t kind;
    };
    struct SingleLoad {
        uint64_t serial;
        std::type_index type;
        Task<Erased> task;
        bool done = false;
        Erased asset;
    };
    struct LoadedAsset {
        std::type_index type;
        Erased asset;
    };
    struct BulkLoad {
        Task<std::vector<Erased>> task;
    };

    template <typename T> static Task<Erased> Erase(Task<std::shared_ptr<const T>> task) { co_return co_await task; }

    void AddErasedKind(std::string label, std::string folder, std::vector<std::string> extensions, std::type_index type,
        ErasedFactory factory);
    std::vector<AssetLocation> LocationsFor(std::string_view label, std::type_index type) const;
    bool HasErasedKind(std::string_view label, std::type_index type) const;
    Task<Erased> LoadErased(std::string key, std::type_index type);
    Task<std::vector<Erased>> LoadLocationsErased(
        std::string label, std::vector<AssetLocation> locations, std::type_index type);
    Task<std::vector<Erased>> RunBulk(std::vector<AssetLocation> locations, std::type_index type);
    Task<Erased> DeliverOne(AssetLocation location, std::type_index type);
    Task<Erased> Produce(AssetLocation location, std::type_index type);
    Erased GetLoadedErased(std::string_view key, std::type_index type) const;
    const Kind* KindOf(std::string_view key) const;

    std::filesystem::path _root;
    std::string _logTag;
    std::vector<Kind> _kinds;
    std::map<std::string, Entry, std::less<>> _entries;
    std::vector<std::string> _problems;

    // Found by key on every spawn of an effect or a shot: hashed, and by a view of the key.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>()(key); }
    };
    template <typename V> using KeyMap = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;

    KeyMap<SingleLoad> _singleLoads;
    std::map<std::pair<std::string, std::type_index>, BulkLoad> _bulkLoads;
    KeyMap<LoadedAsset> _loaded;
    KeyMap<double> _failedKeys; // real time of the failure
    uint64_t _nextSerial = 1;
    int _loadedCount = 0;
    int _totalCount = 0;
};

} // namespace Engine
