#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <string>

namespace Morvane::Template {

class LocalizationDictionary;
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

private:
    std::string Text(std::string_view key) const;
    void Show(std::string message);

    Engine::Ref<LocalizationDictionary> _localizationDictionary;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
};

} // namespace Morvane::Template
