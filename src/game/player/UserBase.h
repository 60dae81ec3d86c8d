#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Morvane::Template {

class ISaveService;

/// The base of the player's data models. A model keeps its saved state in one record or list of records whose
/// compact JSON text is its document, stored on the backend under the model's class name. Mutators only count a
/// change (`Save`); the upload sends the models whose change version is ahead of the version the backend holds.
/// Unsafe: the save service must outlive the model.
class UserBase : public Engine::Object {
public:
    /// The model's document.
    virtual std::string ToString() const = 0;
    /// Uploaded to the backend and restored from it.
    virtual bool IsServerSynced() const { return true; }
    /// Included in the periodic upload; when false only forced saves send it.
    virtual bool IsPeriodicSynced() const { return true; }
    /// A backend document is applied to it at load.
    virtual bool IsServerRestorable() const { return true; }
    virtual bool IsDirty() const { return _changeVersion != _syncedVersion; }
    /// Counts a change; writes nothing.
    virtual void Save();
    /// Reads the text the save service keeps under the class name, if any.
    virtual void Load();
    /// Runs after data were read into the model: re-raises change callbacks, repairs values.
    virtual void OnDataLoaded() = 0;
    /// Returns the data to that of a new player.
    virtual void ResetData() = 0;
    /// Replaces the data with the record or list parsed from the text; nothing for an absent text.
    virtual void FromString(const std::optional<std::string>& text) = 0;

    /// The model's class name, which names its document.
    const std::string& ClassName() const;
    int32_t ChangeVersion() const noexcept { return _changeVersion; }
    void ConfirmSynced(int32_t version) noexcept { _syncedVersion = version; }
    /// Asks the save service to flush.
    void Sync();
    /// Applies a document loaded from the backend; `onBeforeDataLoaded` runs between reading and `OnDataLoaded`.
    /// An empty text changes nothing.
    void ApplyServerData(const std::optional<std::string>& json, const std::function<void()>& onBeforeDataLoaded);
    /// Set when the backend's document could not be applied: uploading this model would replace that document with
    /// local defaults, so it stays out of uploads until the next start.
    bool IsLeftOutOfUploads() const noexcept { return _leftOutOfUploads; }
    void LeaveOutOfUploads() noexcept { _leftOutOfUploads = true; }

protected:
    explicit UserBase(Engine::Ref<ISaveService> saveService = {}) noexcept
        : _saveService(std::move(saveService))
    {
    }
    void LogMissingSaveService() const;
    /// The server-anchored clock's current time; the smallest date while no clock channel is there.
    static Engine::DateTime ClockNow();

private:
    Engine::Ref<ISaveService> _saveService;
    int32_t _changeVersion = 1;
    int32_t _syncedVersion = 0;
    bool _leftOutOfUploads = false;
    mutable std::string _className;
};

} // namespace Morvane::Template
