#pragma once

#include "engine/base/CompletionSource.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/core/localize/ELocalization.h"
#include "game/core/resource/IAddressableService.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Morvane::Template {

/// One asset per language, loaded from the catalogue on first demand and kept for the rest of the run. Every
/// request for a language whose load is under way waits for that same load; a load that fails answers nothing to
/// all of them, caches nothing and leaves no pending entry, so a later request asks again. Main thread only.
template <typename T> class LocalizedAssetCache final : public Engine::Object {
public:
    using KeyResolver = std::function<std::string(ELocalization)>;

    LocalizedAssetCache(Engine::Ref<IAddressableService> addressable, KeyResolver keyResolver)
        : _addressable(std::move(addressable))
        , _keyResolver(std::move(keyResolver))
    {
    }

    /// The asset when already loaded, else nothing.
    std::shared_ptr<const T> Get(ELocalization language) const
    {
        const auto found = _cache.find(language);
        return found == _cache.end() ? nullptr : found->second;
    }

    Engine::Task<std::shared_ptr<const T>> LoadAsync(ELocalization language)
    {
        if (auto cached = Get(language))
            return Engine::Task<std::shared_ptr<const T>>::FromResult(std::move(cached));
        if (const auto loading = _loadingSources.find(language); loading != _loadingSources.end())
            return loading->second.Task();
        std::string key = _keyResolver ? _keyResolver(language) : std::string();
        if (key.empty() || !_addressable)
            return Engine::Task<std::shared_ptr<const T>>::FromResult(nullptr);
        Engine::CompletionSource<std::shared_ptr<const T>> source;
        _loadingSources.insert_or_assign(language, source);
        Load(language, std::move(key), source).Forget();
        return source.Task();
    }

private:
    Engine::Task<> Load(
        ELocalization language, std::string key, Engine::CompletionSource<std::shared_ptr<const T>> source)
    {
        std::shared_ptr<const T> asset;
        try {
            asset = co_await _addressable->template LoadAsync<T>(key);
        } catch (const std::exception& error) {
            // Every waiting label falls back to its default; the next request tries again.
            Engine::Log::Info("LocalizedAssetCache", "{}: {}", key, error.what());
        }
        _loadingSources.erase(language);
        if (asset)
            _cache.insert_or_assign(language, asset);
        source.TrySetResult(std::move(asset));
    }

    Engine::Ref<IAddressableService> _addressable;
    KeyResolver _keyResolver;
    std::map<ELocalization, std::shared_ptr<const T>> _cache;
    std::map<ELocalization, Engine::CompletionSource<std::shared_ptr<const T>>> _loadingSources;
};

} // namespace Morvane::Template
