// Maps the component type names of scene and template files to C++ types: how to create one and
// its fields by name, each with a typed read and write. Every module registers its own types with
// an explicit function (one per module, all of the engine's through engine::RegisterEngineComponents),
// called by the app and by tests; nothing registers itself from a static initialiser.
//
//     registry.Register<Hand>("Hand").Field("speed", &Hand::speed).Ref("body", &Hand::body);
//
// A registry is a handle: copies share the same types. Register every type before the first
// load; lookups are safe from the asset worker thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class World;

// Writes a parsed field value into a component of the field's type.
using FieldSetter = std::function<void(Component&, FieldApplyContext&)>;

class FieldInfo {
public:
    explicit FieldInfo(std::string name) : name_(std::move(name)) {}
    virtual ~FieldInfo() = default;
    const std::string& name() const { return name_; }
    // An empty setter when the value is refused; the reason is in `ctx.error()`.
    virtual FieldSetter Compile(const Json& value, FieldParseContext& ctx) const = 0;
    virtual Json Write(const Component& component, FieldWriteContext& ctx) const = 0;

private:
    std::string name_;
};

template <class T, class V, class Codec>
class TypedField final : public FieldInfo {
public:
    using Getter = std::function<V(const T&)>;
    using Setter = std::function<void(T&, V&&)>;
    TypedField(std::string name, Codec codec, Getter get, Setter set)
        : FieldInfo(std::move(name)), codec_(std::move(codec)), get_(std::move(get)), set_(std::move(set)) {}

    FieldSetter Compile(const Json& value, FieldParseContext& ctx) const override {
        typename Codec::Parsed parsed{};
        if (!codec_.Parse(value, parsed, ctx))
            return {};
        return [set = set_, parsed = std::move(parsed)](Component& c, FieldApplyContext& actx) {
            set(static_cast<T&>(c), Codec::Apply(parsed, actx));
        };
    }
    Json Write(const Component& component, FieldWriteContext& ctx) const override {
        return codec_.Write(get_(static_cast<const T&>(component)), ctx);
    }

private:
    Codec codec_;
    Getter get_;
    Setter set_;
};

class ComponentType {
public:
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    bool isBehaviour() const { return behaviour_; }
    Component& Create(GameObject& object) const { return create_(object); }

private:
    friend class ComponentRegistry;
    template <class>
    friend class ComponentTypeBuilder;
    ComponentType(std::string name, std::type_index type, bool behaviour,
                  std::function<Component&(GameObject&)> create)
        : name_(std::move(name)), type_(type), behaviour_(behaviour), create_(std::move(create)) {}
    std::string name_;
    std::type_index type_;
    bool behaviour_;
    std::function<Component&(GameObject&)> create_;
    std::vector<std::shared_ptr<const FieldInfo>> fields_;  // registration order
};
using ComponentTypePtr = std::shared_ptr<const ComponentType>;

class ComponentRegistry;

// Adds fields to a type being registered; each call returns the builder for chaining.
template <class T>
class ComponentTypeBuilder {
public:
    ComponentTypeBuilder(ComponentRegistry& registry, std::shared_ptr<ComponentType> type)
        : registry_(registry), type_(std::move(type)) {}

    // A public data member of T (or of one of its bases), read with FieldCodec<M>.
    template <class M, class C>
    ComponentTypeBuilder& Field(std::string name, M C::*member) {
        return FieldWith(std::move(name), member, FieldCodec<M>{});
    }
    // A reference field: WeakRef<GameObject>, WeakRef<Transform>, WeakRef<SomeComponent>, or a
    // list of them.
    template <class M, class C>
    ComponentTypeBuilder& Ref(std::string name, M C::*member) {
        static_assert(IsRefField<M>::value, "Ref() takes a WeakRef or a list of WeakRefs");
        return Field(std::move(name), member);
    }
    // An enum member that takes its names as well as its values.
    template <class E, class C>
    ComponentTypeBuilder& Enum(std::string name, E C::*member, std::vector<std::pair<std::string, E>> names) {
        static_assert(std::is_enum_v<E>);
        return FieldWith(std::move(name), member, EnumCodec<E>(std::move(names)));
    }
    // A member read with a codec of the caller's choosing (LayerMaskCodec, for instance).
    template <class M, class C, class Codec>
    ComponentTypeBuilder& FieldWith(std::string name, M C::*member, Codec codec) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered type");
        return Add(std::make_shared<TypedField<T, M, Codec>>(
            std::move(name), std::move(codec), [member](const T& t) { return t.*member; },
            [member](T& t, M&& v) { t.*member = std::move(v); }));
    }
    // A value reached through a getter and a setter: .Property<float>("x", get, set).
    template <class V, class Codec = FieldCodec<V>>
    ComponentTypeBuilder& Property(std::string name, std::function<V(const T&)> get,
                                   std::function<void(T&, const V&)> set, Codec codec = {}) {
        return Add(
            std::make_shared<TypedField<T, V, Codec>>(std::move(name), std::move(codec), std::move(get),
                                                      [set = std::move(set)](T& t, V&& v) { set(t, v); }));
    }

    // The object keeps at most one of these (a layout rect, a mask): an entry in a file reuses the
    // one a component added before it, instead of adding a second.
    ComponentTypeBuilder& SingleInstance() {
        type_->create_ = [](GameObject& object) -> Component& { return object.GetOrAddComponent<T>(); };
        return *this;
    }

private:
    template <class M>
    struct IsRefField : std::false_type {};
    template <class U>
    struct IsRefField<WeakRef<U>> : std::true_type {};
    template <class U>
    struct IsRefField<std::vector<WeakRef<U>>> : std::true_type {};

    ComponentTypeBuilder& Add(std::shared_ptr<const FieldInfo> field);

    ComponentRegistry& registry_;
    std::shared_ptr<ComponentType> type_;
};

class ComponentRegistry {
public:
    // Starts with no types.
    ComponentRegistry();
    explicit ComponentRegistry(World&) : ComponentRegistry() {}

    template <class T>
    ComponentTypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(!std::is_same_v<T, Transform>, "the transform is part of every object");
        static_assert(std::is_default_constructible_v<T>,
                      "a registered component needs a default constructor");
        auto type = std::shared_ptr<ComponentType>(
            new ComponentType(std::move(name), std::type_index(typeid(T)), std::is_base_of_v<Behaviour, T>,
                              [](GameObject& object) -> Component& { return object.AddComponent<T>(); }));
        Insert(type);
        return ComponentTypeBuilder<T>(*this, std::move(type));
    }

    ComponentTypePtr Find(std::string_view name) const;
    ComponentTypePtr Find(std::type_index type) const;
    // The named field of a type, nullptr when it has none.
    std::shared_ptr<const FieldInfo> FindField(const ComponentType& type, std::string_view name) const;
    // Every field of a type, in registration order.
    std::vector<std::shared_ptr<const FieldInfo>> Fields(const ComponentType& type) const;
    std::vector<std::string> TypeNames() const;

private:
    template <class T>
    friend class ComponentTypeBuilder;
    struct State {
        mutable std::shared_mutex mutex;
        std::map<std::string, std::shared_ptr<ComponentType>, std::less<>> byName;
        std::map<std::type_index, std::shared_ptr<ComponentType>> byType;
    };
    void Insert(const std::shared_ptr<ComponentType>& type);
    void AddField(ComponentType& type, std::shared_ptr<const FieldInfo> field);

    std::shared_ptr<State> state_;
};

template <class T>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Add(std::shared_ptr<const FieldInfo> field) {
    registry_.AddField(*type_, std::move(field));
    return *this;
}

}  // namespace engine
