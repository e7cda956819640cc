/*
 * Turns compiled templates into live objects, and live subtrees back into JSON. Build creates the
 * objects and components inactive, then runs the field setters, then places and activates the
 * roots; the order matters because a field may refer to an object made later. Serializing works
 * the other way round: SerializeContext numbers the subtree first, and WriteObject then walks it
 * and writes references as those numbers. Clone joins the two halves by serializing the source,
 * compiling the JSON as a template and instantiating that.
 */
#include "engine/assets/Instantiate.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/loop/World.h"

namespace engine {

namespace {

// Answers the field setters of one Build call: a slot number picks an object or component made by
// that call, an external number picks from the template's own list. Report names the place of a
// failure from objectIndex, component and field, so Build has to set all three before it runs a
// setter.
class InstanceContext final : public FieldApplyContext {
public:
    InstanceContext(const Template& t, std::vector<Object*>& slots) : template_(t), slots_(slots) {}

    Object* Target(const RefTarget& target) override {
        // A slot out of range falls through to the external test, and a target that fits neither
        // gives nullptr, which is also how a null reference in the file arrives.
        if (target.slot >= 0 && static_cast<size_t>(target.slot) < slots_.size())
            return slots_[static_cast<size_t>(target.slot)];
        if (target.external >= 0 && static_cast<size_t>(target.external) < template_.externals().size())
            return template_.externals()[static_cast<size_t>(target.external)].Get();
        return nullptr;
    }
    void Report(const std::string& reason) override {
        Log::Error("{0}: object '{1}', component '{2}', field '{3}': {4}.", template_.source(),
                   template_.PathOf(objectIndex), component->type->name(), field->name, reason);
    }

    size_t objectIndex = 0;
    const TemplateComponent* component = nullptr;
    const TemplateField* field = nullptr;

private:
    const Template& template_;
    std::vector<Object*>& slots_;
};

// Builds every object inactive, sets every field, then places and activates the roots in order.
std::vector<GameObject*> Build(World& world, const Template& t, Scene& scene, Transform* parent) {
    const auto& objects = t.objects();
    // Objects and components share one numbering. A root with two components and one child uses
    // slots 0, 1, 2 and 3, while `made` goes by object index and holds the root at 0 and the child
    // at 1.
    std::vector<Object*> slots(static_cast<size_t>(t.slotCount()), nullptr);
    std::vector<GameObject*> made(objects.size(), nullptr);
    std::vector<GameObject*> roots;
    roots.reserve(t.roots().size());

    // The compiler stores an object before it descends to its children, so made[o.parent] is
    // filled by the time a child asks for it.
    for (size_t i = 0; i < objects.size(); ++i) {
        const TemplateObject& o = objects[i];
        GameObject* go = nullptr;
        if (o.parent < 0) {
            go = &world.CreateGameObject(o.name, &scene);
            go->SetActive(false);  // staged: nothing below it wakes until it is placed
            roots.push_back(go);
        } else {
            go = &made[static_cast<size_t>(o.parent)]->CreateChild(o.name);
            // A child can take its own flag at once, because the inactive root above it keeps it
            // from waking.
            go->SetActive(o.active);
        }
        made[i] = go;
        go->set_layer(o.layer);
        go->set_tag(o.tag);
        Transform& tr = go->transform();
        tr.set_localPosition(o.localPosition);
        tr.set_localRotation(o.localRotation);
        tr.set_localScale(o.localScale);
        slots[static_cast<size_t>(o.slot)] = go;
        for (const TemplateComponent& c : o.components)
            slots[static_cast<size_t>(c.slot)] = &c.type->Create(*go);
    }

    // Setters run in a second loop because every slot must be filled first: a field of the first
    // object may point at a component of the last one.
    InstanceContext ctx(t, slots);
    for (size_t i = 0; i < objects.size(); ++i) {
        const TemplateObject& o = objects[i];
        ctx.objectIndex = i;
        for (const TemplateComponent& c : o.components) {
            ctx.component = &c;
            auto* component = static_cast<Component*>(slots[static_cast<size_t>(c.slot)]);
            // A negative value means the file gave no usable flag, and the component keeps the
            // state it was created with. The cast to Behaviour holds because CompileComponent
            // stores 0 or 1 only for behaviour types.
            if (c.enabled >= 0)
                static_cast<Behaviour*>(component)->set_enabled(c.enabled != 0);
            for (const TemplateField& f : c.fields) {
                ctx.field = &f;
                f.set(*component, ctx);
            }
        }
    }

    // Both root lists were filled in ascending object order, so roots[r] belongs to t.roots()[r].
    // Each root is attached before its flag is set, so code that runs on waking already finds the
    // final parent. Later roots are still inactive while an earlier one wakes.
    for (size_t r = 0; r < roots.size(); ++r) {
        if (parent)
            roots[r]->transform().SetParent(parent, false);
        roots[r]->SetActive(objects[static_cast<size_t>(t.roots()[r])].active);
    }
    return roots;
}

}  // namespace

// New objects go to the parent's scene, or to the active scene when there is no parent or the
// parent has no scene. All the roots are built, though just the first is returned.
GameObject* Instantiate(World& world, const Template& t, Transform* parent) {
    Scene& scene =
        parent && parent->gameObject().scene() ? *parent->gameObject().scene() : world.activeScene();
    std::vector<GameObject*> roots = Build(world, t, scene, parent);
    return roots.empty() ? nullptr : roots.front();
}

GameObject* Instantiate(const Template& t, Transform* parent) {
    World* world = parent ? &parent->world() : World::Current();
    if (!world) {
        Log::Error("Instantiate '{0}': there is no world.", t.source());
        return nullptr;
    }
    return Instantiate(*world, t, parent);
}

std::vector<GameObject*> InstantiateInScene(const Template& t, Scene& scene) {
    return Build(scene.world(), t, scene, nullptr);
}

namespace {

// Gives out ids for the whole subtree in the constructor, before any field is written, so that a
// reference can point forward to an object that WriteObject has not reached yet.
class SerializeContext final : public FieldWriteContext {
public:
    SerializeContext(const GameObject& root, std::vector<WeakRef<Object>>* externals)
        : externals_(externals) {
        Number(root);
    }

    Json RefTo(const Object* target) override {
        if (!target)
            return nullptr;
        if (auto it = ids_.find(target); it != ids_.end())
            return Json{{"ref", it->second}};
        // A transform stands for its object.
        if (auto* tr = dynamic_cast<const Transform*>(target))
            if (auto it = ids_.find(&tr->gameObject()); it != ids_.end())
                return Json{{"ref", it->second}};
        // Without a list there is nowhere to keep an outside target, so the reference is written
        // as null.
        if (!externals_)
            return nullptr;
        // Targets are not merged: two fields that refer to the same outside object add two
        // entries, numbered 0 and 1 if the list began empty.
        externals_->emplace_back(const_cast<Object*>(target));
        return Json{{"external", externals_->size() - 1}};
    }

    int IdOf(const Object& o) const { return ids_.at(&o); }

private:
    // The transform gets no id of its own, as RefTo maps it to its object. An object with one
    // other component and one child gives ids 0, 1 and 2. Unregistered components are numbered
    // too, so the written ids may have gaps.
    void Number(const GameObject& object) {
        ids_[&object] = next_++;
        for (const auto& c : object.components())
            if (c.get() != &object.transform())
                ids_[c.get()] = next_++;
        for (const auto& child : object.children())
            Number(*child);
    }

    std::vector<WeakRef<Object>>* externals_;
    std::unordered_map<const Object*, int> ids_;
    int next_ = 0;
};

// Writes the keys that Collect and CompileObject read back, so a key added here needs a matching
// branch there, or compiling reports it as unknown.
Json WriteObject(const GameObject& object, const ComponentRegistry& registry, SerializeContext& ctx) {
    const Transform& tr = object.transform();
    Json json;
    json["name"] = object.name();
    json["id"] = ctx.IdOf(object);
    json["active"] = object.activeSelf();
    json["layer"] = object.layer();
    json["tag"] = object.tag();
    json["transform"] = Json{{"localPosition", FieldCodec<Vector3>::Write(tr.localPosition(), ctx)},
                             {"localRotation", FieldCodec<Quaternion>::Write(tr.localRotation(), ctx)},
                             {"localScale", FieldCodec<Vector3>::Write(tr.localScale(), ctx)}};
    Json components = Json::array();
    for (const auto& c : object.components()) {
        if (c.get() == &tr)
            continue;
        const Component& held = *c;
        // `held` is a reference to the component, so typeid yields its actual class and not
        // Component.
        ComponentTypePtr type = registry.Find(std::type_index(typeid(held)));
        if (!type) {
            Log::Warning("Copying '{0}': its {1} is not a registered component type and is left out.",
                         object.name(), TypeDisplayName(typeid(held)));
            continue;
        }
        Json component;
        component["type"] = type->name();
        component["id"] = ctx.IdOf(*c);
        // Just the disabled state is written. An enabled behaviour has no key, and Build then
        // leaves the copy in the state its type starts with.
        if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->enabled())
            component["enabled"] = false;
        Json fields = Json::object();
        for (const auto& field : registry.Fields(*type))
            fields[field->name()] = field->Write(*c, ctx);
        component["fields"] = std::move(fields);
        components.push_back(std::move(component));
    }
    json["components"] = std::move(components);
    Json children = Json::array();
    for (const auto& child : object.children())
        children.push_back(WriteObject(*child, registry, ctx));
    json["children"] = std::move(children);
    return json;
}

}  // namespace

// `externals` is appended to and not cleared, so the numbers written count on from whatever it
// already holds.
Json SerializeObject(const GameObject& root, const ComponentRegistry& registry,
                     std::vector<WeakRef<Object>>* externals) {
    SerializeContext ctx(root, externals);
    return WriteObject(root, registry, ctx);
}

GameObject* Clone(const GameObject& source, Transform* parent) {
    return Clone(source, parent, source.world().Service<ComponentRegistry>());
}

// The outside targets are moved into the template, where InstanceContext finds them again by the
// numbers that RefTo wrote.
GameObject* Clone(const GameObject& source, Transform* parent, const ComponentRegistry& registry) {
    std::vector<WeakRef<Object>> externals;
    Json json = SerializeObject(source, registry, &externals);
    std::string error;
    TemplatePtr t =
        CompileTemplate(json, "copy of '" + source.name() + "'", registry, &error, std::move(externals));
    // The document is an object without an "objects" key, so the failure left for CompileTemplate
    // to return is nesting deeper than kMaxTemplateDepth.
    if (!t) {
        Log::Error("{0}", error);
        return nullptr;
    }
    // Values that did not compile are logged and left out; the copy is still made.
    LogTemplateProblems(*t);
    return Instantiate(source.world(), *t, parent);
}

}  // namespace engine
