/*
 * Compiles template JSON into a Template that can be instantiated many times. Text is parsed first
 * and then handed to TemplateCompiler, which makes two passes: Collect walks the tree to lay out
 * objects, components, slots and ids, and CompileObject then reads the values, turning references
 * into slot numbers through ReadRef. A malformed top level or too deep nesting gives nullptr and
 * an error text. Other mistakes are added to the template's problem list, the faulty part is left
 * out and compiling goes on.
 */
#include "engine/assets/Template.h"

#include <map>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/scene/Layers.h"

namespace engine {

// Serves a single document, since the id tables, the slot counter and the output are not reset
// between runs. It keeps pointers into the JSON from the first pass to the second, so the document
// must stay alive and unchanged until Run returns.
class TemplateCompiler final : public FieldParseContext {
public:
    TemplateCompiler(std::string source, const ComponentRegistry& registry,
                     std::vector<WeakRef<Object>> externals)
        : registry_(registry), out_(std::make_shared<Template>()) {
        out_->source_ = std::move(source);
        // Needed before Run, because ReadRef checks external numbers against the size of this
        // list.
        out_->externals_ = std::move(externals);
    }

    TemplatePtr Run(const Json& document, std::string* error) {
        if (!document.is_object()) {
            if (error)
                *error = out_->source_ + ": the top level must be an object or {\"objects\": [...]}.";
            return nullptr;
        }
        // A document with an "objects" key is a list of roots; without one, the document itself is
        // the single root. Other keys beside "objects" are reported but do not stop the compile.
        if (auto list = document.find("objects"); list != document.end()) {
            if (!list->is_array()) {
                if (error)
                    *error = out_->source_ + ": \"objects\" must be a list of objects.";
                return nullptr;
            }
            for (const auto& item : document.items())
                if (item.key() != "objects")
                    Problem("top level", "unknown key '" + item.key() + "'");
            // Stops at the first entry that nests too deep, since the result will be thrown away
            // anyway.
            for (size_t i = 0; i < list->size() && tooDeep_.empty(); ++i)
                Collect((*list)[i], -1, i, 1);
        } else {
            Collect(document, -1, 0, 1);
        }
        if (!tooDeep_.empty()) {
            if (error)
                *error = out_->source_ + ": " + tooDeep_ + " nests its children deeper than " +
                         std::to_string(kMaxTemplateDepth) + " levels.";
            return nullptr;
        }
        // References can be resolved now that the first pass has met every id. This pass adds no
        // objects, so references into objects_ stay valid during it.
        for (size_t i = 0; i < out_->objects_.size(); ++i)
            CompileObject(i);
        return out_;
    }

    // Turns a reference value into a slot or an external number, not into a live object; Build
    // looks that up for each instance. Null succeeds and leaves `out` without a target. An object
    // with two keys, such as both "ref" and "external", is refused.
    bool ReadRef(const Json& value, RefTarget& out) override {
        out = {};
        if (value.is_null())
            return true;
        if (!value.is_object() || value.size() != 1)
            return Fail("expected null or {\"ref\": id}");
        if (auto ref = value.find("ref"); ref != value.end()) {
            std::string key;
            if (!IdKey(*ref, key))
                return Fail("an id is a text or a whole number");
            if (auto it = ids_.find(key); it != ids_.end()) {
                out.slot = it->second;
                return true;
            }
            // Looked up after ids_, so an id that a kept object or component also uses resolves to
            // that one.
            if (skippedIds_.count(key))
                return Fail("id '" + key + "' belongs to a component that was skipped");
            return Fail("no object or component has id '" + key + "'");
        }
        if (auto external = value.find("external"); external != value.end()) {
            // A negative number is not unsigned and fails here. With two externals, 0 and 1 are
            // accepted and 2 is refused; with an empty list every number is refused.
            if (!external->is_number_unsigned() || external->get<size_t>() >= out_->externals_.size())
                return Fail("external reference out of range");
            out.external = external->get<int>();
            return true;
        }
        return Fail("expected null or {\"ref\": id}");
    }

private:
    // Pass 1: objects, components and ids, so that references may point forward.
    // `depth` counts levels from 1 for a root.
    void Collect(const Json& json, int parent, size_t index, int depth) {
        // Names the place before the object has a path: "entry 2" for a root, or "Town/House child
        // 0" below a parent.
        auto where = [&] {
            return parent < 0 ? "entry " + std::to_string(index)
                              : out_->PathOf(static_cast<size_t>(parent)) + " child " + std::to_string(index);
        };
        if (!json.is_object()) {
            Problem("'" + where() + "'", "an object must be a JSON object");
            return;
        }
        // A depth equal to the limit is still accepted. Setting tooDeep_ ends the sibling loops at
        // all the levels above, and returning here bounds the recursion on a hostile or runaway
        // document.
        if (depth > kMaxTemplateDepth) {
            tooDeep_ = "'" + where() + "'";
            return;
        }
        TemplateObject object;
        object.parent = parent;
        object.name = "GameObject";
        // Read in this pass and not with the other values, because PathOf uses the names for the
        // messages of both passes. A missing or unusable name leaves "GameObject".
        if (auto name = json.find("name"); name != json.end()) {
            if (name->is_string())
                object.name = name->get<std::string>();
            else
                Problem("'" + where() + "'", "\"name\" must be a text");
        }
        // An object takes its slot before its components, and they take theirs before any child. A
        // skipped component uses up no slot.
        object.slot = out_->slotCount_++;
        // The index this object will have once it is pushed below. That holds because nothing
        // between here and the push adds to objects_.
        const int self = static_cast<int>(out_->objects_.size());
        // Put together by hand, since PathOf cannot find this object until it has been stored.
        const std::string at = ObjectAt(
            parent < 0 ? object.name : out_->PathOf(static_cast<size_t>(parent)) + "/" + object.name);
        if (auto id = json.find("id"); id != json.end())
            AddId(*id, object.slot, at);
        if (parent < 0)
            out_->roots_.push_back(self);
        std::vector<const Json*> componentJson;
        if (auto list = json.find("components"); list != json.end()) {
            if (!list->is_array()) {
                Problem(at, "\"components\" must be a list");
            } else {
                // Both lists grow together, so a skipped component leaves no gap. If the second of
                // three is skipped, entry 1 of each list is the third, and CompileObject can pair
                // them by index.
                for (const auto& c : *list) {
                    if (auto component = CollectComponent(c, at)) {
                        object.components.push_back(std::move(*component));
                        componentJson.push_back(&c);
                    }
                }
            }
        }
        // Stored before the children are visited, which puts every parent at a lower index than
        // its children. Build depends on that order, and objects_, json_ and componentJson_ must
        // keep matching indexes.
        out_->objects_.push_back(std::move(object));
        json_.push_back(&json);
        componentJson_.push_back(std::move(componentJson));
        if (auto children = json.find("children"); children != json.end()) {
            if (!children->is_array()) {
                Problem(at, "\"children\" must be a list");
                return;
            }
            for (size_t i = 0; i < children->size() && tooDeep_.empty(); ++i)
                Collect((*children)[i], self, i, depth + 1);
        }
    }

    // Checks the type and takes a slot and an id; the flag and the fields wait for the second
    // pass. Returns nothing for a component that has to be skipped, after noting why.
    std::optional<TemplateComponent> CollectComponent(const Json& json, const std::string& at) {
        if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
            Problem(at, "a component must be an object with a \"type\" text");
            return std::nullopt;
        }
        const std::string& typeName = json["type"].get_ref<const std::string&>();
        const std::string where = at + ", component '" + typeName + "'";
        auto id = json.find("id");
        ComponentTypePtr type = registry_.Find(typeName);
        if (!type) {
            Problem(where, typeName == "Transform" ? "the transform is set with the object's \"transform\""
                                                   : "unknown component type; the component is skipped");
            // Remembered so that a reference to this component is reported as pointing at a
            // skipped one, not as an unknown id.
            std::string key;
            if (id != json.end() && IdKey(*id, key))
                skippedIds_.insert(key);
            return std::nullopt;
        }
        TemplateComponent component;
        component.type = std::move(type);
        component.slot = out_->slotCount_++;
        if (id != json.end())
            AddId(*id, component.slot, where);
        return component;
    }

    // Pass 2: the values.
    void CompileObject(size_t index) {
        TemplateObject& object = out_->objects_[index];
        const Json& json = *json_[index];
        const std::string at = ObjectAt(out_->PathOf(index));
        for (const auto& item : json.items()) {
            const std::string& key = item.key();
            const Json& value = item.value();
            // The first pass dealt with these; without this branch they would be reported as
            // unknown.
            if (key == "name" || key == "id" || key == "components" || key == "children") {
                continue;
            } else if (key == "active") {
                if (value.is_boolean())
                    object.active = value.get<bool>();
                else
                    Problem(at, "\"active\" must be true or false");
            } else if (key == "layer") {
                ReadLayer(value, object, at);
            } else if (key == "tag") {
                if (value.is_string())
                    object.tag = value.get<std::string>();
                else
                    Problem(at, "\"tag\" must be a text");
            } else if (key == "transform") {
                ReadTransform(value, object, at);
            } else {
                Problem(at, "unknown key '" + key + "'");
            }
        }
        for (size_t c = 0; c < object.components.size(); ++c)
            CompileComponent(object.components[c], *componentJson_[index][c], at);
    }

    void ReadLayer(const Json& value, TemplateObject& object, const std::string& at) {
        if (value.is_string()) {
            int layer = Layers::NameToLayer(value.get<std::string>());
            if (layer < 0)
                Problem(at, "unknown layer '" + value.get<std::string>() + "'");
            else
                object.layer = layer;
        } else if (value.is_number_integer() && value.get<long long>() >= 0 &&
                   value.get<long long>() < Layers::kCount) {
            // The range was tested as long long, so narrowing can not wrap: 4294967296 is refused
            // and does not turn into layer 0.
            object.layer = value.get<int>();
        } else {
            Problem(at, "\"layer\" must be a layer name or a number from 0 to 31");
        }
    }

    void ReadTransform(const Json& value, TemplateObject& object, const std::string& at) {
        if (!value.is_object()) {
            Problem(at, "\"transform\" must be an object");
            return;
        }
        if (value.contains("localEulerAngles") && value.contains("localRotation"))
            Problem(at + ", transform",
                    "give localEulerAngles or localRotation, not both; localRotation is used");
        // A bad entry is reported and the loop goes on, so a wrong localScale does not cost the
        // object its localPosition.
        for (const auto& item : value.items()) {
            const std::string& key = item.key();
            const std::string where = at + ", transform '" + key + "'";
            bool ok = true;
            if (key == "localPosition") {
                ok = FieldCodec<Vector3>::Parse(item.value(), object.localPosition, *this);
            } else if (key == "localScale") {
                ok = FieldCodec<Vector3>::Parse(item.value(), object.localScale, *this);
            } else if (key == "localRotation") {
                // Parsed into a local first, so a failed parse leaves the object's rotation as it
                // was. Normalizing accepts values that are not of unit length: 0, 0, 0, 2 becomes
                // 0, 0, 0, 1.
                Quaternion q;
                ok = FieldCodec<Quaternion>::Parse(item.value(), q, *this);
                if (ok)
                    object.localRotation = q.Normalized();
            } else if (key == "localEulerAngles") {
                Vector3 euler;
                ok = FieldCodec<Vector3>::Parse(item.value(), euler, *this);
                // The angles are parsed even when unused, so that a mistake in them is still
                // reported. The test asks for the presence of localRotation, which makes the
                // result independent of the order of the keys.
                if (ok && !value.contains("localRotation"))
                    object.localRotation = Quaternion::Euler(euler);
            } else {
                Problem(where,
                        "unknown key (expected localPosition, localEulerAngles, localRotation, localScale)");
                continue;
            }
            if (!ok)
                Problem(where, error());
        }
    }

    // Reads the flag and the fields of a component kept by the first pass. `enabled` becomes 1 or
    // 0 for behaviours alone, and Build relies on that when it casts.
    void CompileComponent(TemplateComponent& component, const Json& json, const std::string& at) {
        const std::string where = at + ", component '" + component.type->name() + "'";
        for (const auto& item : json.items()) {
            const std::string& key = item.key();
            if (key == "type" || key == "id") {
                continue;
            } else if (key == "enabled") {
                if (!component.type->isBehaviour())
                    Problem(where, "this component has no enabled flag");
                else if (!item.value().is_boolean())
                    Problem(where, "\"enabled\" must be true or false");
                else
                    component.enabled = item.value().get<bool>() ? 1 : 0;
            } else if (key == "fields") {
                CompileFields(component, item.value(), where);
            } else {
                Problem(where, "unknown key '" + key + "' (fields go in \"fields\")");
            }
        }
    }

    void CompileFields(TemplateComponent& component, const Json& fields, const std::string& where) {
        if (!fields.is_object()) {
            Problem(where, "\"fields\" must be an object");
            return;
        }
        for (const auto& item : fields.items()) {
            const std::string at = where + ", field '" + item.key() + "'";
            auto info = registry_.FindField(*component.type, item.key());
            // The message for an unknown field lists the names the type does have, or "none",
            // which helps to find a spelling mistake.
            if (!info) {
                std::string known;
                for (const auto& f : registry_.Fields(*component.type))
                    known += (known.empty() ? "" : ", ") + f->name();
                Problem(at, "unknown field (known: " + (known.empty() ? std::string("none") : known) + ")");
                continue;
            }
            // The value is checked and bound now, with references already turned into numbers, so
            // making an instance just runs the setter. The setter asks its context for the live
            // target at that time.
            FieldSetter set = info->Compile(item.value(), *this);
            // An empty setter means the value was refused. The field is left out, so instances
            // keep what the component starts with, and the other fields still compile.
            if (!set) {
                Problem(at, error());
                continue;
            }
            component.fields.push_back({item.key(), std::move(set)});
        }
    }

    // Brings both kinds of id to one text form, so the number 7 and the text "7" are the same id.
    // An empty text, a fraction such as 1.5 and a boolean are refused.
    static bool IdKey(const Json& id, std::string& key) {
        if (id.is_string() && !id.get_ref<const std::string&>().empty()) {
            key = id.get<std::string>();
            return true;
        }
        if (id.is_number_integer()) {
            key = std::to_string(id.get<long long>());
            return true;
        }
        return false;
    }

    void AddId(const Json& id, int slot, const std::string& where) {
        std::string key;
        if (!IdKey(id, key)) {
            Problem(where, "an id is a text or a whole number");
            return;
        }
        // emplace does not replace an existing entry, so the first use wins: if slots 0 and 4 both
        // claim "door", references to "door" lead to slot 0.
        if (!ids_.emplace(key, slot).second)
            Problem(where, "id '" + key + "' is used twice; this one is ignored");
    }

    std::string ObjectAt(const std::string& path) const { return "object '" + path + "'"; }

    // Records a mistake without stopping. The result reads like "file: object 'Town/House':
    // unknown key 'x'.", so `what` should come without a full stop.
    void Problem(const std::string& where, const std::string& what) {
        out_->problems_.push_back(out_->source_ + ": " + where + ": " + what + ".");
    }

    // Held by reference, so the registry must outlive the compiler.
    const ComponentRegistry& registry_;
    std::shared_ptr<Template> out_;
    std::vector<const Json*> json_;                        // per object
    std::vector<std::vector<const Json*>> componentJson_;  // per object, per kept component
    // Id text to slot. Objects and components share this one table, so an id must be unique across
    // both kinds.
    std::map<std::string, int> ids_;
    std::set<std::string> skippedIds_;
    std::string tooDeep_;  // the first object past kMaxTemplateDepth, once one is met
};

// Climbs from the object to its root and joins the names in reverse, for example
// "Town/House/Door". The climb ends because a parent has a lower index than its child and a root
// has a negative parent. Siblings may share a name, so a path is for messages and does not
// identify an object.
std::string Template::PathOf(size_t index) const {
    std::vector<const std::string*> names;
    for (int i = static_cast<int>(index); i >= 0; i = objects_[static_cast<size_t>(i)].parent)
        names.push_back(&objects_[static_cast<size_t>(i)].name);
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin())
            path += '/';
        path += **it;
    }
    return path;
}

// A fresh compiler per call means that ids count within one document, and two files may use the
// same ones. `error` may be null.
TemplatePtr CompileTemplate(const Json& document, std::string source, const ComponentRegistry& registry,
                            std::string* error, std::vector<WeakRef<Object>> externals) {
    TemplateCompiler compiler(std::move(source), registry, std::move(externals));
    return compiler.Run(document, error);
}

TemplatePtr CompileTemplateText(std::string_view text, std::string source, const ComponentRegistry& registry,
                                std::string* error) {
    Json document;
    try {
        // The null is the unused parser callback. The first true makes errors throw, which the
        // catch depends on; the second lets the text contain comments.
        document = Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const Json::exception& e) {
        // parse_error, and out_of_range for a number no double holds (1e400).
        if (error)
            *error = source + ": not valid JSON: " + e.what();
        return nullptr;
    }
    return CompileTemplate(document, std::move(source), registry, error);
}

// Compiles and logs whatever went wrong. Nullptr means that nothing usable came out, while a
// template with problems is still returned, without its faulty parts.
TemplatePtr ParseTemplate(std::string_view text, std::string source, const ComponentRegistry& registry) {
    std::string error;
    TemplatePtr t = CompileTemplateText(text, std::move(source), registry, &error);
    if (!t) {
        Log::Error("{0}", error);
        return nullptr;
    }
    LogTemplateProblems(*t);
    return t;
}

// Logs in the order found, so problems of layout and ids come before those of values. The template
// keeps its list, and a second call logs the same lines again.
void LogTemplateProblems(const Template& t) {
    for (const auto& problem : t.problems())
        Log::Error("{0}", problem);
}

}  // namespace engine
