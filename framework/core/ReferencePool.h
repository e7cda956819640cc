// The reference pool: reusable objects kept per exact type, so that short-lived values (event
// arguments, boxed variables, payloads) are not allocated again and again. Acquire takes one (a new
// one when the pool of that type is empty); Release calls Clear() and keeps it for the next Acquire.
// Main thread only: nothing here is locked. A pooled class is made with `new T()`; one whose
// constructor is private names framework::ReferencePool a friend.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace framework {

class ReferenceCollection;

// An object the reference pool can reuse. Clear() resets it to the state of a fresh one.
class IReference {
public:
    IReference() = default;
    // A copy is a new object of its own, never one the pool lent out.
    IReference(const IReference&) {}
    IReference& operator=(const IReference&) { return *this; }
    virtual ~IReference() = default;
    virtual void Clear() = 0;

private:
    friend class ReferenceCollection;
    friend class ReferencePool;
    ReferenceCollection* collection_ = nullptr;  // the pool it came from, or null
    bool inUse_ = false;
};

struct ReferencePoolInfo {
    std::string typeName;
    size_t unusedCount = 0;  // kept, ready for Acquire
    size_t usingCount = 0;   // lent out, not yet released
    size_t acquireCount = 0;
    size_t releaseCount = 0;
    size_t addCount = 0;  // made by the pool
    size_t removeCount = 0;
};

class ReferencePool {
public:
    template <class T>
    static T* Acquire() {
        static_assert(std::is_base_of_v<IReference, T>, "only IReference types are pooled");
        return static_cast<T*>(AcquireFrom(CollectionOf<T>()));
    }
    // Takes back an object that Acquire gave out; a null object, one that did not come from the pool
    // or one released already is reported and left alone, so the pool stays sound.
    static void Release(IReference* reference);

    // Makes `count` objects of T ahead of use, or drops up to `count` kept ones.
    template <class T>
    static void Add(size_t count) {
        AddTo(CollectionOf<T>(), count);
    }
    template <class T>
    static void Remove(size_t count) {
        RemoveFrom(CollectionOf<T>(), count);
    }
    // Frees every kept (unused) object of every type; objects lent out are not touched.
    static void ClearAll();

    // Whether `reference` came from the pool and is lent out now.
    static bool IsInUse(const IReference* reference);

    template <class T>
    static ReferencePoolInfo GetInfo() {
        return InfoOf(CollectionOf<T>());
    }
    static std::vector<ReferencePoolInfo> GetAllInfos();

private:
    friend class ReferenceCollection;
    using Factory = IReference* (*)();
    template <class T>
    static IReference* Make() {
        return new T();
    }
    template <class T>
    static ReferenceCollection& CollectionOf() {
        // Cached per type: collections live as long as the process.
        static ReferenceCollection& collection = FindOrAddCollection(typeid(T), &Make<T>);
        return collection;
    }
    static ReferenceCollection& FindOrAddCollection(const std::type_info& type, Factory factory);
    static IReference* AcquireFrom(ReferenceCollection& collection);
    static void AddTo(ReferenceCollection& collection, size_t count);
    static void RemoveFrom(ReferenceCollection& collection, size_t count);
    static ReferencePoolInfo InfoOf(const ReferenceCollection& collection);
};

// Hands a pooled object back to the pool when the owner lets go of it.
struct ReleaseToPool {
    void operator()(IReference* reference) const { ReferencePool::Release(reference); }
};
template <class T>
using PooledPtr = std::unique_ptr<T, ReleaseToPool>;

}  // namespace framework
