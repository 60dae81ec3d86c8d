#pragma once

#include "engine/reflect/Json.h"
#include "game/player/UserBase.h"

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
    explicit UserModel(Engine::Ref<ISaveService> saveService)
        : UserBase(std::move(saveService))
    {
    }

    Data _data {};
};

} // namespace Morvane::Template
