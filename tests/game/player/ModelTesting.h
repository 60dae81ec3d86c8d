/*
 * Turns a model's events into text that a test can compare with a plain list, and makes models
 * that need nothing but a save service. Watch hooks one Tap per event onto a shared log, which
 * keeps raises of different events in their true order. Take hands the log over and leaves it
 * empty, so the next check starts fresh.
 */
#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/services/SaveManager.h"

#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Morvane::Template::Testing {

/// Records the raises of the events it watches as "Name(arg,arg)", in order.
class ModelEventLog {
public:
    // Taps hold the address of _log, so a ModelEventLog must stay in place once it watches
    // something.
    template <typename... Args> void Watch(Engine::Event<Args...>& event, std::string name)
    {
        auto tap = Engine::New<Tap>();
        tap->name = std::move(name);
        tap->log = &_log;
        event.Subscribe(tap.Get(), &Tap::template On<Args...>);
        _taps.push_back(std::move(tap));
    }
    /// What was raised since the last call.
    std::vector<std::string> Take() { return std::exchange(_log, {}); }

private:
    // The subscriber behind one watched event. It carries the name, because a handler receives the
    // arguments alone.
    struct Tap : Engine::Object {
        std::string name;
        std::vector<std::string>* log = nullptr;
        template <typename... Args> void On(const Args&... args)
        {
            // Arguments 7 and 5 under the name Record become Record(7,5); an event without
            // arguments gives empty brackets.
            std::string text = name + "(";
            bool first = true;
            ((text += (first ? "" : ",") + Text(args), first = false), ...);
            log->push_back(text + ")");
        }
        template <typename T> static std::string Text(const T& value)
        {
            // bool is tested before the arithmetic branch because it is arithmetic too and would
            // come out as 1 or 0.
            if constexpr (std::is_enum_v<T>)
                return std::to_string(static_cast<long long>(value));
            else if constexpr (std::is_same_v<T, bool>)
                return value ? "true" : "false";
            else if constexpr (std::is_arithmetic_v<T>)
                return std::to_string(value);
            else if constexpr (std::is_same_v<T, Engine::DateTime>)
                return value.ToIsoText();
            else
                return std::string(value);
        }
    };
    // Owns the subscribers for as long as the log lives.
    std::vector<Engine::Owned<Tap>> _taps;
    std::vector<std::string> _log;
};

/// Models made on their own over an empty save service, with a log of their events.
class PlayerModelTest : public ::testing::Test {
protected:
    template <typename Model> Engine::Owned<Model> Make()
    {
        return Engine::New<Model>(Engine::Ref<ISaveService>(saveService));
    }

    Engine::Owned<SaveManager> saveService = Engine::New<SaveManager>();
    ModelEventLog events;
};

} // namespace Morvane::Template::Testing
