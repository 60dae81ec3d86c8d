#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Json.h"
#include "game/player/UserBase.h"

#include <algorithm>
#include <type_traits>

namespace Morvane::Template {

/// The shared half of a model whose document is the JSON of `_data`: one FIELDS record or a list of them.
template <typename Data> class UserModel : public UserBase {
public:
    std::string ToString() const override
    {
        // Every member is written; an absent text, list or record as null.
        return Engine::Json::Write(_data, { .absentAsNull = true });
    }
    void FromString(const std::optional<std::string>& text) override
    {
        if (!text)
            return;
        // A fresh value with its defaults, so members absent from the text keep them.
        _data = Engine::Json::Read<Data>(*text);
    }

protected:
    /// The first record of a list whose `Member` equals the key, or none. Unsafe: dies with the next record appended.
    template <auto Member, typename List, typename Key>
    static auto FindRecord(List& list, const Key& key) -> decltype(&*list.begin())
    {
        const auto found = std::ranges::find(list, key, Member);
        return found == list.end() ? nullptr : &*found;
    }

    /// Sets a saved member, raises its change event with the new value and counts the change; nothing when it already
    /// holds the value.
    template <typename T> void Change(T& field, std::type_identity_t<T> value, Engine::Event<T>& changed)
    {
        if (field == value)
            return;
        field = value;
        changed.Raise(value);
        Save();
    }

    explicit UserModel(Engine::Ref<ISaveService> saveService)
        : UserBase(std::move(saveService))
    {
    }

    Data _data {};
};

} // namespace Morvane::Template
