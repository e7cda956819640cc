// Base of everything the engine owns and may destroy (objects and components), and the weak
// handle that reads as absent once its target is gone.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and every weak handle to it; the object clears `target` as it dies.
struct LifeToken {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }

    // True from the moment a destroy is requested (it completes at the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested_; }

    const std::shared_ptr<LifeToken>& life() const { return life_; }

protected:
    void MarkDestroyRequested() { destroyRequested_ = true; }

private:
    friend class World;
    std::string name_;
    std::shared_ptr<LifeToken> life_;
    bool destroyRequested_ = false;
};

// A non-owning handle. Get() returns nullptr once the target has been destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* target) {
        if (const Object* object = target ? AsObject(target) : nullptr) {
            token_ = object->life();
            ptr_ = target;
        }
    }
    template <class U>
    WeakRef(const WeakRef<U>& other) : token_(other.token()), ptr_(other.Get()) {}

    T* Get() const { return token_ && token_->target ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const WeakRef& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() {
        token_.reset();
        ptr_ = nullptr;
    }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

private:
    template <class U>
    static const Object* AsObject(U* p) {
        if constexpr (std::is_base_of_v<Object, U>) {
            return p;
        } else {
            return dynamic_cast<const Object*>(p);
        }
    }
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

// Liveness test for a possibly destroyed target: true when the handle still points at something.
template <class T>
bool IsAlive(const WeakRef<T>& ref) {
    return static_cast<bool>(ref);
}

}  // namespace engine
