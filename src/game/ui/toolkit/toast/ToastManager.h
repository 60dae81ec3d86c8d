#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/render/Geometry.h"
#include "engine/scene/Component.h"
#include "game/core/patterns/Callback.h"
#include "game/ui/toolkit/EToastType.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Template {

class IPoolService;
class IPrefabService;
class ServiceEventChannel;
class ToastBase;
class ToastEventChannel;

/// Serves the toast requests of `ToastEventChannel`: loads the template named after the kind, shows queued toasts one
/// at a time in request order and overlapping ones at once, each until it times out or is closed, and returns them to
/// the pool. While suppressed it drops every request; each completed global or scene initialisation lifts that. Only
/// one enabled manager should listen at a time; the toasts are children of its node. Main thread only.
class ToastManager final : public Engine::Component {
public:
    FIELDS(ToastManager)

    /// The catalogue label and folder of toast templates, keyed by the kind's member name ("Toast_Default").
    static constexpr std::string_view Label = "Toast";
    static constexpr std::string_view Folder = "templates/toasts";

    /// Takes the template and pool services and ends a suppression.
    void Initialize();
    const std::string& GetToastKey(EToastType type);
    /// For a loading screen: spawns a copy of the kind's toast where toasts show, lays it out, and for each of
    /// `setups` sets it up so and has the text engine lay each of its labels out in its box (`TextEngine::Warm`);
    /// then gives it back to the pool, unseen. The first toast of each setup then finds its fonts loaded, at the size
    /// its shrinking settles on. Main thread only.
    Engine::Task<> WarmTextsAsync(EToastType type, std::vector<std::function<void(ToastBase&)>> setups);
    /// The toasts on screen, in the order they were shown.
    const std::vector<Engine::Ref<ToastBase>>& ActiveToasts() const { return _activeToasts; }
    size_t QueuedCount() const { return _toastQueue.size(); }
    /// True while no toast shows, none waits in the queue and no request is being readied: what was asked for has
    /// been shown and is gone, or was dropped.
    bool IsQuiet() const
    {
        return _activeToasts.empty() && _toastQueue.empty() && !_isShowingQueue && _readyingRequests == 0;
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Keeps the toasts on screen clear of what is marked for them to leave uncovered, and queued ones clear of the
    /// overlapping ones as well.
    void OnLateUpdate() override;

private:
    void Subscribe(bool subscribe);
    /// The placing of the late update.
    void KeepToastsClear();
    /// The same placing at once, as a toast shows, with the canvases' layout brought up to date first.
    void PlaceShownToasts();
    /// The renderer layer a node's graphics draw on: its own canvas's, else that of the canvas it is in.
    static int LayerOf(const Engine::Node& node);
    /// Whether the toast answers at once, over the popups (a refusal, a reward, a level-up), rather than being one of
    /// a battle's banners, on a layer of its own.
    static bool AnswersAtOnce(const ToastBase& toast);
    /// Shows `toast` at once, unless it is one of a battle's banners, on a layer of its own: that waits unseen, its
    /// time not yet running, until the placing finds it room clear of the marks and of the notices up. `onShown`
    /// runs right after it shows (a queued toast's request callback).
    void ShowWhenThereIsRoom(const Engine::Ref<ToastBase>& toast, Callback<void(Engine::Ref<ToastBase>)> onShown = {});
    bool IsWaitingForRoom(const Engine::Ref<ToastBase>& toast) const;
    struct Request {
        EToastType type;
        std::string key;
        Callback<void(Engine::Ref<ToastBase>)> onComplete;
    };

    void HandleToastOpen(
        const EToastType& type, const std::string& key, const Callback<void(Engine::Ref<ToastBase>)>& onComplete);
    Engine::Task<> HandleToastOpenAsync(
        EToastType type, std::string key, Callback<void(Engine::Ref<ToastBase>)> onComplete);
    /// The toast on screen that shows this bare message, if one does.
    Engine::Ref<ToastBase> FindShownMessage(EToastType type, const std::string& key);
    /// True when a bare message request of this kind and key waits in the queue.
    bool IsMessageQueued(EToastType type, const std::string& key) const;
    Engine::Task<> ShowOverlapToast(Engine::Ref<ToastBase> toast);
    Engine::Task<> ShowQueueToasts();
    /// Waits while the toast shows: until its close, or its duration unless it is a persistent overlapping one.
    Engine::Task<> WaitWhileShown(Engine::Ref<ToastBase> toast, bool timesOut, Engine::CancellationToken token);
    /// Hides and releases the toast when it is still on screen.
    void FinishToast(const Engine::Ref<ToastBase>& toast);
    void HandleToastClose(const EToastType& type);
    void HandleAllToastClose();
    void HandleToastSuppressSet(const bool& suppressed);
    bool EnsureServices();

    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<ServiceEventChannel> _serviceEventChannel;
    std::deque<Request> _toastQueue;
    std::vector<Engine::Ref<ToastBase>> _activeToasts;
    std::map<EToastType, std::string> _toastKeyCache;
    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<IPoolService> _poolService;
    bool _isShowingQueue = false;
    int _readyingRequests = 0; // requests whose template is loading or whose toast is being spawned
    int _queueGeneration = 0;
    bool _suppressed = false;
    std::optional<Engine::CancellationSource> _currentToastCTS;
    Engine::Ref<ToastBase> _restartedToast; // its message was asked for again: its time starts again at the next frame
    struct WaitingToast {
        Engine::Ref<ToastBase> toast;
        double waited = 0; // seconds, counted as its showing time would be
        Callback<void(Engine::Ref<ToastBase>)> onShown;
    };
    std::vector<WaitingToast> _waitingForRoom; // banners up but unseen, in the order they came
    std::vector<Engine::Rect> _clearanceMarks; // this frame's, kept to spare an allocation a frame
    std::vector<Engine::Rect> _screenMarks; // those outside the open popups, for the toasts drawn under them
    std::vector<Engine::Rect> _downwardMarks; // those of them that send queued notices down
    std::vector<Engine::Rect> _screenDownwardMarks; // those of the screen's marks that send queued notices down
    std::vector<Engine::Rect> _asideMarks; // those of them that toasts step aside off
    std::vector<Engine::Rect>
        _answerMarks; // those that banners may stand over, kept off by the toasts answering at once
    std::vector<Engine::Rect> _screenAnswerMarks; // those of the screen's marks that banners may stand over
    std::vector<Engine::Rect> _answerScratch; // a toast's marks with the answer marks, kept to spare an allocation
    std::vector<Engine::Rect> _notices; // the toasts placed so far this frame
};

} // namespace Morvane::Template
