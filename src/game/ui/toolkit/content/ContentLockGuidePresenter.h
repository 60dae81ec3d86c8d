#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <string>

namespace Morvane::Template {

class LocalizationDictionary;
class LocalizedText;
class ToastEventChannel;
struct ContentData;

/// Explains a locked content button with a negative toast: what unlocks it, or that it is not offered yet.
class ContentLockGuidePresenter final : public Engine::Object {
public:
    ContentLockGuidePresenter(
        Engine::Ref<LocalizationDictionary> localizationDictionary, Engine::Ref<ToastEventChannel> toastEventChannel);

    void ShowNotReady();
    void ShowLocked(const ContentData& data);
    /// The text `ShowLocked` shows for `data`.
    std::string LockedMessage(const ContentData& data) const;
    /// Writes the lock overlay's short condition for `data` on `label`: what unlocks it, or that it is not offered
    /// yet. The label keeps it in the current language.
    static void WriteLockLabel(LocalizedText& label, const ContentData& data);

private:
    std::string Text(std::string_view key) const;
    void Show(std::string message);

    Engine::Ref<LocalizationDictionary> _localizationDictionary;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
};

} // namespace Morvane::Template
