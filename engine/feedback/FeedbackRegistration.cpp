/*
 * Converts the steps of a sequence between JSON and live step objects, and registers that
 * conversion as the property "steps". Loading runs from Parse, whose targets are still references
 * into the file, through Apply, which resolves them to live transforms, to SetSteps, which
 * rebuilds the sequence. Saving runs the other way, from DescribeSteps to Write. A new step kind
 * has to be added to the enum, KindName, ParseStep, Write, DescribeSteps and SetSteps alike, or it
 * is lost or refused on one of the two paths.
 */
#include "engine/feedback/FeedbackRegistration.h"

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/TransformFeedbacks.h"

namespace engine {

namespace {

enum class StepKind { ScalePunch, PositionShake, Pause };

// One step as the template keeps it (`Target` a place in the file) and as a sequence gets it
// (`Target` a live transform).
template <class Target>
struct StepData {
    // These defaults repeat those of the step classes and must stay equal to them: SetSteps copies
    // the fields of the step's kind, so a key left out of the file takes its value from here and
    // not from the class.
    StepKind kind = StepKind::Pause;
    float duration = 0.2f;
    Vector3 punch{0.2f, 0.2f, 0.2f};
    int swings = 3;
    Vector3 amplitude{0.1f, 0.1f, 0.0f};
    float frequency = 20.0f;
    Target target{};
};
using StepValue = StepData<WeakRef<Transform>>;
using StepParsed = StepData<RefTarget>;

const char* KindName(StepKind kind) {
    switch (kind) {
        case StepKind::ScalePunch:
            return "ScalePunch";
        case StepKind::PositionShake:
            return "PositionShake";
        case StepKind::Pause:
            return "Pause";
    }
    // Reached only by a value outside the enum, since every enumerator returns above.
    return "Pause";
}

struct StepsCodec {
    using Parsed = std::vector<StepParsed>;

    // Keys that are absent leave the defaults in `out`. After a failure `out` may be half filled,
    // which is harmless because Parse adds a step only once this returns true.
    static bool ParseStep(const Json& j, StepParsed& out, FieldParseContext& ctx) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            return ctx.Fail("expected a step object with a \"type\"");
        const std::string& type = j["type"].get_ref<const std::string&>();
        if (type == "ScalePunch")
            out.kind = StepKind::ScalePunch;
        else if (type == "PositionShake")
            out.kind = StepKind::PositionShake;
        else if (type == "Pause")
            out.kind = StepKind::Pause;
        else
            return ctx.Fail("unknown step type '" + type + "' (known: ScalePunch, PositionShake, Pause)");
        // Relies on `out.kind` being settled above, so the order of the keys in the file does not
        // matter. An unfit key is an error and is not skipped: a Pause with "punch" fails with "a
        // Pause step has no 'punch'".
        auto keyFits = [&](const std::string& key) {
            if (key == "type" || key == "duration")
                return true;
            if (out.kind == StepKind::ScalePunch)
                return key == "punch" || key == "swings" || key == "target";
            if (out.kind == StepKind::PositionShake)
                return key == "amplitude" || key == "frequency" || key == "target";
            return false;
        };
        for (const auto& item : j.items()) {
            const std::string& key = item.key();
            if (!keyFits(key))
                return ctx.Fail("a " + type + " step has no '" + key + "'");
            // Stays true for "type", which matches no branch below because it was read before the
            // loop.
            bool ok = true;
            if (key == "duration")
                ok = FieldCodec<float>::Parse(item.value(), out.duration, ctx);
            else if (key == "punch")
                ok = FieldCodec<Vector3>::Parse(item.value(), out.punch, ctx);
            else if (key == "swings")
                ok = FieldCodec<int>::Parse(item.value(), out.swings, ctx);
            else if (key == "amplitude")
                ok = FieldCodec<Vector3>::Parse(item.value(), out.amplitude, ctx);
            else if (key == "frequency")
                ok = FieldCodec<float>::Parse(item.value(), out.frequency, ctx);
            else if (key == "target")
                ok = ctx.ReadRef(item.value(), out.target);
            // Puts the key in front of the codec's message; Parse then adds the step's index,
            // counted from 0, giving "step 2: 'swings': ..." for the third step.
            if (!ok)
                return ctx.Fail("'" + key + "': " + ctx.error());
        }
        return true;
    }

    static bool Parse(const Json& j, Parsed& out, FieldParseContext& ctx) {
        if (!j.is_array())
            return ctx.Fail("expected a list of steps");
        // Replaces what `out` held, so parsing into a used list does not append to it.
        out.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            StepParsed step;
            if (!ParseStep(j[i], step, ctx))
                return ctx.Fail("step " + std::to_string(i) + ": " + ctx.error());
            out.push_back(step);
        }
        return true;
    }

    // Leaves `parsed` as it was, so one parsed template can be applied repeatedly, with its
    // targets resolved through the context given each time. Everything but the target is a plain
    // copy.
    static std::vector<StepValue> Apply(const Parsed& parsed, FieldApplyContext& ctx) {
        std::vector<StepValue> out;
        out.reserve(parsed.size());
        for (const StepParsed& p : parsed) {
            StepValue v;
            v.kind = p.kind;
            v.duration = p.duration;
            v.punch = p.punch;
            v.swings = p.swings;
            v.amplitude = p.amplitude;
            v.frequency = p.frequency;
            v.target = FieldCodec<WeakRef<Transform>>::Apply(p.target, ctx);
            out.push_back(v);
        }
        return out;
    }

    // Writes for each kind only the keys that ParseStep accepts for it, since one extra key would
    // make the whole list fail to load.
    static Json Write(const std::vector<StepValue>& steps, FieldWriteContext& ctx) {
        Json out = Json::array();
        for (const StepValue& v : steps) {
            Json step = {{"type", KindName(v.kind)}, {"duration", v.duration}};
            if (v.kind == StepKind::ScalePunch) {
                step["punch"] = FieldCodec<Vector3>::Write(v.punch, ctx);
                step["swings"] = v.swings;
            } else if (v.kind == StepKind::PositionShake) {
                step["amplitude"] = FieldCodec<Vector3>::Write(v.amplitude, ctx);
                step["frequency"] = v.frequency;
            }
            // A target that was destroyed tests false just like one never set; both are left out,
            // and on loading an absent target means the sequence's own transform.
            if (v.kind != StepKind::Pause && v.target)
                step["target"] = FieldCodec<WeakRef<Transform>>::Write(v.target, ctx);
            out.push_back(std::move(step));
        }
        return out;
    }
};

// Lists the steps in playing order. Fields that do not belong to a step's kind keep their
// defaults, and a step of an unknown kind is dropped, so two punches with a custom step between
// them come out as two entries.
std::vector<StepValue> DescribeSteps(const FeedbackSequence& sequence) {
    std::vector<StepValue> out;
    for (const auto& step : sequence.steps()) {
        StepValue v;
        v.duration = step->duration;
        if (auto* punch = dynamic_cast<const ScalePunchFeedback*>(step.get())) {
            v.kind = StepKind::ScalePunch;
            v.punch = punch->punch;
            v.swings = punch->swings;
            v.target = punch->target;
        } else if (auto* shake = dynamic_cast<const PositionShakeFeedback*>(step.get())) {
            v.kind = StepKind::PositionShake;
            v.amplitude = shake->amplitude;
            v.frequency = shake->frequency;
            v.target = shake->target;
        } else if (dynamic_cast<const PauseFeedback*>(step.get())) {
            v.kind = StepKind::Pause;
        } else {
            continue;  // a step kind of the game's own has no written form here
        }
        out.push_back(v);
    }
    return out;
}

void SetSteps(FeedbackSequence& sequence, const std::vector<StepValue>& steps) {
    // Stops a play in progress, putting its targets at rest, before the old steps are destroyed.
    sequence.Clear();
    for (const StepValue& v : steps) {
        // Every case must set this, as the duration is written through it after the switch.
        FeedbackStep* step = nullptr;
        switch (v.kind) {
            case StepKind::ScalePunch: {
                // The sequence owns the step on the heap, so this reference outlasts any growth of
                // its list.
                auto& punch = sequence.Add<ScalePunchFeedback>();
                punch.punch = v.punch;
                punch.swings = v.swings;
                punch.target = v.target;
                step = &punch;
                break;
            }
            case StepKind::PositionShake: {
                auto& shake = sequence.Add<PositionShakeFeedback>();
                shake.amplitude = v.amplitude;
                shake.frequency = v.frequency;
                shake.target = v.target;
                step = &shake;
                break;
            }
            case StepKind::Pause:
                step = &sequence.Add<PauseFeedback>();
                break;
        }
        step->duration = v.duration;
    }
}

}  // namespace

void RegisterFeedbackComponents(ComponentRegistry& registry) {
    registry.Register<FeedbackSequence>("FeedbackSequence")
        .Property<std::vector<StepValue>, StepsCodec>("steps", &DescribeSteps, &SetSteps);
}

}  // namespace engine
