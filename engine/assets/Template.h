// A scene or object template read from the project's JSON format, ready to be instantiated any
// number of times (see Instantiate.h). Immutable once compiled, so one template is shared
// read-only by every instance and cached by path (see TemplateCache).
//
// Errors: broken JSON (or a number no double holds), a top level that is neither an object nor
// {"objects": [...]}, or children nested deeper than kMaxTemplateDepth fail the whole file. Anything else
// wrong (an unknown component type, field or key, a value of the wrong kind, an unknown layer or id) is a
// problem: the offending component, field or key is skipped, the rest of the file loads, and the problem
// names the file, the object path and the field.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Math.h"

namespace engine {

struct TemplateField {
    std::string name;
    FieldSetter set;
};

struct TemplateComponent {
    ComponentTypePtr type;
    int slot = -1;     // index in the instance's table of created objects and components
    int enabled = -1;  // -1: as constructed, else 0 / 1 (behaviours only)
    std::vector<TemplateField> fields;
};

struct TemplateObject {
    std::string name;
    int parent = -1;  // index in Template::objects(), -1 for a root
    int slot = -1;
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
    std::vector<TemplateComponent> components;
};

class Template {
public:
    const std::string& source() const { return source_; }
    // Non-fatal problems found while compiling, one message each.
    const std::vector<std::string>& problems() const { return problems_; }
    // Every object, parents before their children, children in authored order.
    const std::vector<TemplateObject>& objects() const { return objects_; }
    // "Root/Child/Name" of objects()[index], for messages.
    std::string PathOf(size_t index) const;
    const std::vector<int>& roots() const { return roots_; }
    int slotCount() const { return slotCount_; }
    // Targets outside the file that a clone's references keep pointing at.
    const std::vector<WeakRef<Object>>& externals() const { return externals_; }

private:
    friend class TemplateCompiler;
    std::string source_;
    std::vector<std::string> problems_;
    std::vector<TemplateObject> objects_;
    std::vector<int> roots_;
    int slotCount_ = 0;
    std::vector<WeakRef<Object>> externals_;
};
using TemplatePtr = std::shared_ptr<const Template>;

// Levels of objects a file may nest (a root alone is one level): far more than any scene or model
// needs, and few enough that compiling and instantiating, which recurse, stay far from a thread's
// stack limit.
inline constexpr int kMaxTemplateDepth = 64;

// Compiles a JSON document; `source` names it in messages (the asset path). Logs nothing and
// touches no world, so it may run on the asset worker. nullptr with `error` set on a fatal error.
// `externals` are the targets that {"external": n} references name (clones only).
TemplatePtr CompileTemplate(const Json& document, std::string source, const ComponentRegistry& registry,
                            std::string* error, std::vector<WeakRef<Object>> externals = {});
// Parses the text (comments allowed) and compiles it.
TemplatePtr CompileTemplateText(std::string_view text, std::string source, const ComponentRegistry& registry,
                                std::string* error);
// Main thread: CompileTemplateText, then logs the error or each problem (Log::Error).
TemplatePtr ParseTemplate(std::string_view text, std::string source, const ComponentRegistry& registry);
void LogTemplateProblems(const Template& t);

}  // namespace engine
