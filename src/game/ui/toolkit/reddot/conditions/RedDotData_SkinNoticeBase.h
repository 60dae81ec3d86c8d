#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

#include <memory>
#include <span>

namespace Morvane::Template {

class UserDataManager;

/// What the skin red dots share: lit while the notice evaluator of their skin kind finds a notice. The evaluator is
/// built from the player's skin model when the node subscribes, and the answer is asked again whenever one of the
/// model's `SkinEvents` fires. Nothing is subscribed without the skin model.
template <typename TModel, typename TEvaluator> class RedDotData_SkinNoticeBase : public RedDotData_Base {
protected:
    using SkinEvent = Engine::Event<int> TModel::*;

    void SubscribeEvents() override
    {
        UnsubscribeEvents();
        if (const auto data = UserData())
            _skinModel = SkinModelOf(*data);
        if (!_skinModel)
            return;
        _noticeEvaluator = MakeEvaluator();
        for (const SkinEvent event : SkinEvents())
            ((*_skinModel).*event).Subscribe(this, &RedDotData_SkinNoticeBase::HandleSkinChanged);
    }

    void UnsubscribeEvents() override
    {
        if (!_skinModel)
            return;
        for (const SkinEvent event : SkinEvents())
            ((*_skinModel).*event).Unsubscribe(this, &RedDotData_SkinNoticeBase::HandleSkinChanged);
    }

    bool IsHit() override { return _noticeEvaluator && _noticeEvaluator->HasAnyNotice(); }

    /// The player's skin model of this kind.
    virtual Engine::Ref<TModel> SkinModelOf(UserDataManager& data) = 0;
    /// The evaluator over `_skinModel` and the tables of this skin kind.
    virtual std::unique_ptr<TEvaluator> MakeEvaluator() = 0;
    /// The model's events that can change the answer.
    virtual std::span<const SkinEvent> SkinEvents() const = 0;

    Engine::Ref<TModel> _skinModel;
    std::unique_ptr<TEvaluator> _noticeEvaluator;

private:
    void HandleSkinChanged(const int&) { SetDirtyAndNotify(); }
};

} // namespace Morvane::Template
