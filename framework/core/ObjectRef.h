// A non-owning reference to an object of any type that remembers the type it was made with: the
// user data handed to an asynchronous request and given back with its result, the sender of an
// event, the value of an object variable. Once an engine object it points to is destroyed it reads
// as empty, so a late answer never reaches a dead object.
#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace framework {

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    template <class T>
    ObjectRef(T* target) {
        if (!target)
            return;
        using Plain = std::remove_cv_t<T>;
        ptr_ = const_cast<Plain*>(target);
        type_ = &typeid(Plain);
        isConst_ = std::is_const_v<T>;
        thrower_ = &Throw<T>;
        if constexpr (std::is_polymorphic_v<Plain>) {
            identity_ = dynamic_cast<const void*>(target);
        } else {
            identity_ = target;
        }
        if constexpr (std::is_base_of_v<engine::Object, Plain>) {
            object_ = const_cast<Plain*>(target);
        } else if constexpr (std::is_polymorphic_v<Plain>) {
            object_ = const_cast<engine::Object*>(dynamic_cast<const engine::Object*>(target));
        }
        if (object_)
            life_ = object_->life();
    }

    // The target as a U, or null: for the type it was made with and every public base of it, and for
    // an engine object also every class the object really is (a checked downcast).
    template <class U>
    U* As() const {
        using Plain = std::remove_cv_t<U>;
        if (!Alive() || (isConst_ && !std::is_const_v<U>))
            return nullptr;
        if (*type_ == typeid(Plain))
            return static_cast<U*>(ptr_);
        if constexpr (std::is_base_of_v<engine::Object, Plain>) {
            return object_ ? dynamic_cast<U*>(object_) : nullptr;
        } else {
            // Throwing the stored pointer lets the language find the base-class conversion that a
            // type-erased pointer can not make on its own. Rare (type checks of user data), so cheap.
            try {
                thrower_(ptr_);
            } catch (U* converted) {
                return converted;
            } catch (...) {
            }
            return nullptr;
        }
    }
    template <class U>
    bool Is() const {
        return As<U>() != nullptr;
    }

    // Whether this refers to the object at `target`, whatever the static types on either side.
    template <class T>
    bool RefersTo(const T* target) const {
        if (!target || !Alive())
            return false;
        if constexpr (std::is_polymorphic_v<T>) {
            return identity_ == dynamic_cast<const void*>(target);
        } else {
            return identity_ == static_cast<const void*>(target);
        }
    }

    bool Alive() const { return ptr_ && (!life_ || life_->target); }
    explicit operator bool() const { return Alive(); }
    // The same object (or both empty).
    bool operator==(const ObjectRef& other) const {
        return Alive() == other.Alive() && (!Alive() || identity_ == other.identity_);
    }
    // The type the reference was made with (void when empty).
    const std::type_info& StoredType() const { return type_ ? *type_ : typeid(void); }
    void Reset() { *this = ObjectRef(); }

private:
    template <class T>
    static void Throw(void* p) {
        throw static_cast<T*>(p);
    }

    void* ptr_ = nullptr;
    const void* identity_ = nullptr;  // address of the complete object
    const std::type_info* type_ = nullptr;
    bool isConst_ = false;
    void (*thrower_)(void*) = nullptr;
    engine::Object* object_ = nullptr;
    std::shared_ptr<engine::LifeToken> life_;
};

}  // namespace framework
