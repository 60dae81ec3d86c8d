#pragma once

#include "game/player/UserModel.h"

namespace Morvane::Template {

/// The shared half of a model that lives on the device only: every `Save` writes its document to the preference
/// key named after the class and flushes the store, which replaces its file atomically, so a kill at any moment
/// keeps the last record written. A disk that refuses the write is logged and does not stop the caller: the record
/// stays in the store's memory and is written with the next save the disk takes. Never uploaded.
template <typename Data> class UserPreferenceModel : public UserModel<Data> {
public:
    bool IsServerSynced() const override { return false; }
    void Save() override;
    void Load() override;
    void ResetData() override;
    /// Nothing to repair; models that re-raise their state override it.
    void OnDataLoaded() override { }

protected:
    using UserModel<Data>::UserModel;

    /// The record as stored; a sealed model overrides both.
    virtual std::string Seal(std::string json) const { return json; }
    virtual std::optional<std::string> Open(const std::string& stored) const { return stored; }
    /// Whether `Load` calls `OnDataLoaded` after reading.
    virtual bool RunsOnDataLoadedAfterLoad() const { return false; }
};

namespace Detail {
std::string LoadPreferenceRecord(const std::string& key);
void WritePreferenceRecord(const std::string& key, const std::string& text);
void DeletePreferenceRecord(const std::string& key);
void LogUnreadablePreferenceRecord(const std::string& key, const std::exception& error);
} // namespace Detail

template <typename Data> void UserPreferenceModel<Data>::Save()
{
    UserBase::Save();
    Detail::WritePreferenceRecord(this->ClassName(), Seal(this->ToString()));
}

template <typename Data> void UserPreferenceModel<Data>::Load()
{
    const std::string stored = Detail::LoadPreferenceRecord(this->ClassName());
    if (!stored.empty()) {
        const auto json = Open(stored);
        if (!json) {
            // Sealed elsewhere or edited: nothing in it can be trusted.
            Detail::DeletePreferenceRecord(this->ClassName());
        } else {
            try {
                this->FromString(json);
            } catch (const std::exception& error) {
                // Kept as it is until the next write replaces it, so a developer can still look at it.
                Detail::LogUnreadablePreferenceRecord(this->ClassName(), error);
                this->_data = {};
            }
        }
    }
    if (RunsOnDataLoadedAfterLoad())
        this->OnDataLoaded();
}

template <typename Data> void UserPreferenceModel<Data>::ResetData()
{
    this->_data = {};
    Detail::DeletePreferenceRecord(this->ClassName());
}

} // namespace Morvane::Template
