// What a scene wires to a signal: the signal's name and the events it sets off, each event the name
// of an action on the receiver's own object that takes the signal's parameter ("JamGenerator.Generate"
// with a jam colour). The actions for each parameter type are the fixed list below; a file naming
// another is a problem of its field.
//
//     {"signal": "PourJam", "events": ["JamGenerator.Init", "JamGenerator.Generate"]}
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace frimble {

template <class T>
struct SignalEvents {
    std::string signal;
    std::vector<std::string> events;
};

// One action on the receiver's object for a parameter of type T; null for an unknown name. Int
// signals reach "JamGenerator.Init", "JamGenerator.Generate" (the parameter is the jam colour),
// "MaskGenerator.Init" and "MaskGenerator.Generate"; int-list signals have no actions yet.
template <class T>
using SignalAction = void (*)(engine::GameObject& object, const T& parameter);
template <class T>
SignalAction<T> FindSignalAction(std::string_view name);
// The names FindSignalAction knows for T, for messages.
template <class T>
std::string SignalActionNames();

}  // namespace frimble

namespace engine {

template <class T>
struct FieldCodec<frimble::SignalEvents<T>> : PlainCodec<frimble::SignalEvents<T>> {
    static bool Parse(const Json& j, frimble::SignalEvents<T>& out, FieldParseContext& ctx) {
        if (!j.is_object())
            return ctx.Fail("expected {\"signal\": name, \"events\": [action, ...]}");
        frimble::SignalEvents<T> wiring;
        for (const auto& [key, value] : j.items()) {
            if (key == "signal" && value.is_string()) {
                wiring.signal = value.template get<std::string>();
            } else if (key == "events" && value.is_array()) {
                for (const Json& e : value) {
                    if (!e.is_string() || !frimble::FindSignalAction<T>(e.template get<std::string>()))
                        return ctx.Fail("events: " + e.dump() +
                                        " is not an action of this receiver (known: " +
                                        frimble::SignalActionNames<T>() + ")");
                    wiring.events.push_back(e.template get<std::string>());
                }
            } else {
                return ctx.Fail("'" + key +
                                "': expected \"signal\" (a name) or \"events\" (a list of actions)");
            }
        }
        if (wiring.signal.empty())
            return ctx.Fail("a pair needs the name of its signal");
        out = std::move(wiring);
        return true;
    }
    static Json Write(const frimble::SignalEvents<T>& v, FieldWriteContext&) {
        return Json{{"signal", v.signal}, {"events", v.events}};
    }
};

}  // namespace engine
