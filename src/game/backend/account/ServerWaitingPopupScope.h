#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"

namespace Morvane::Template {

class PopupBase;
class PopupEventChannel;

/// Holds the waiting popup over a longer wait: it opens after 1.2 s of real time unless the scope ended first, and
/// closes when the scope ends, also when it finishes opening only afterwards. Hold one on the stack around the wait.
class ServerWaitingPopupScope final {
public:
    static constexpr double ShowDelaySeconds = 1.2;

    ServerWaitingPopupScope();
    ServerWaitingPopupScope(const ServerWaitingPopupScope&) = delete;
    ServerWaitingPopupScope& operator=(const ServerWaitingPopupScope&) = delete;
    ~ServerWaitingPopupScope() { Dispose(); }

    /// Ends the scope; only the first call acts.
    void Dispose();

private:
    /// The part that outlives the scope until the popup it asked for has opened.
    class Opener final : public Engine::Object {
    public:
        Engine::Task<> RunAsync();
        void Dispose();

    private:
        void HandlePopupOpened(const Engine::Ref<PopupBase>& popup);

        Engine::Ref<PopupEventChannel> _popupEventChannel;
        Engine::CancellationSource _delayCts;
        Engine::Ref<PopupBase> _openedPopup;
        bool _isOpened = false;
        bool _isDisposed = false;
        bool _isOpenAnswered = false;
    };

    Engine::Owned<Opener> _opener;
};

} // namespace Morvane::Template
