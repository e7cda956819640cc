/*
 * Keeps released objects in one free list per exact type and lends them out again. The public
 * templates find the collection of a type through FindOrAddCollection, while Release finds it
 * through the back pointer each pooled object carries. The in-use flag on the object tells a lent
 * one from a kept one. Collections are created on first use and never removed, because callers
 * hold on to references to them.
 */
#include "framework/core/ReferencePool.h"

#include <unordered_map>

#include "framework/core/Log.h"
#include "framework/core/TypeName.h"

namespace framework {

// The pool of one type: it owns the kept objects through free_ and only counts the lent ones,
// which belong to their borrowers until released.
class ReferenceCollection {
public:
    ReferenceCollection(const std::type_info& type, ReferencePool::Factory factory)
        : type_(type), factory_(factory) {}

    IReference* Acquire() {
        IReference* reference;
        if (free_.empty()) {
            reference = Make();
        } else {
            // The most recently released object is reused first. Ownership is given up before
            // pop_back, which then destroys just an empty pointer.
            reference = free_.back().release();
            free_.pop_back();
        }
        reference->inUse_ = true;
        ++acquireCount_;
        ++usingCount_;
        return reference;
    }

    void Release(IReference* reference) {
        // Clear runs before the object joins free_, so a Clear that itself acquires from this type
        // can not be handed an object still being reset.
        reference->Clear();
        reference->inUse_ = false;
        free_.emplace_back(reference);
        ++releaseCount_;
        --usingCount_;
    }

    void Add(size_t count) {
        for (size_t i = 0; i < count; ++i)
            free_.emplace_back(Make());
    }

    void Remove(size_t count) {
        // Clamping makes any count valid, including the largest size_t that ClearAll passes to
        // mean everything.
        count = std::min(count, free_.size());
        free_.resize(free_.size() - count);
        removeCount_ += count;
    }

    // For pooled objects, added minus removed equals unused plus in use. Add(3), two Acquires, one
    // Release and Remove(5) give added 3, removed 2, unused 0 and in use 1.
    ReferencePoolInfo Info() const {
        ReferencePoolInfo info;
        info.typeName = TypeName(type_);
        info.unusedCount = free_.size();
        info.usingCount = usingCount_;
        info.acquireCount = acquireCount_;
        info.releaseCount = releaseCount_;
        info.addCount = addCount_;
        info.removeCount = removeCount_;
        return info;
    }

    const std::type_info& type() const { return type_; }

private:
    IReference* Make() {
        IReference* reference = factory_();
        // This back pointer marks an object as pooled; one made with a plain new keeps it null and
        // is refused by Release.
        reference->collection_ = this;
        ++addCount_;
        return reference;
    }

    const std::type_info& type_;
    ReferencePool::Factory factory_;
    std::vector<std::unique_ptr<IReference>> free_;
    size_t usingCount_ = 0;
    size_t acquireCount_ = 0;
    size_t releaseCount_ = 0;
    size_t addCount_ = 0;
    size_t removeCount_ = 0;
};

namespace {
// Never destroyed: pooled objects may be released from other objects' destructors at exit.
std::unordered_map<std::type_index, std::unique_ptr<ReferenceCollection>>& Collections() {
    static auto* collections =
        new std::unordered_map<std::type_index, std::unique_ptr<ReferenceCollection>>();
    return *collections;
}
}  // namespace

// The factory matters only when the type is first seen. The map holds pointers, so a rehash does
// not move a collection that callers or objects already refer to.
ReferenceCollection& ReferencePool::FindOrAddCollection(const std::type_info& type, Factory factory) {
    auto& collections = Collections();
    auto it = collections.find(std::type_index(type));
    if (it == collections.end())
        it = collections.emplace(std::type_index(type), std::make_unique<ReferenceCollection>(type, factory))
                 .first;
    return *it->second;
}

IReference* ReferencePool::AcquireFrom(ReferenceCollection& collection) {
    return collection.Acquire();
}

void ReferencePool::Release(IReference* reference) {
    if (!reference) {
        Log::Error("Reference is invalid.");
        return;
    }
    ReferenceCollection* collection = reference->collection_;
    if (!collection) {
        Log::Error("Reference '{0}' was not taken from the reference pool and can not be released to it.",
                   TypeName(typeid(*reference)));
        return;
    }
    // A second release would put the same pointer into the free list twice, giving it two owners
    // and later two borrowers.
    if (!reference->inUse_) {
        Log::Error("Reference '{0}' has been released already.", TypeName(typeid(*reference)));
        return;
    }
    collection->Release(reference);
}

void ReferencePool::AddTo(ReferenceCollection& collection, size_t count) {
    collection.Add(count);
}

void ReferencePool::RemoveFrom(ReferenceCollection& collection, size_t count) {
    collection.Remove(count);
}

// Empties the collections but keeps them in the map, since both the cached references and the
// objects still lent out point to them.
void ReferencePool::ClearAll() {
    for (auto& [type, collection] : Collections())
        collection->Remove(static_cast<size_t>(-1));
}

bool ReferencePool::IsInUse(const IReference* reference) {
    return reference && reference->collection_ && reference->inUse_;
}

ReferencePoolInfo ReferencePool::InfoOf(const ReferenceCollection& collection) {
    return collection.Info();
}

std::vector<ReferencePoolInfo> ReferencePool::GetAllInfos() {
    std::vector<ReferencePoolInfo> infos;
    for (const auto& [type, collection] : Collections())
        infos.push_back(collection->Info());
    return infos;
}

}  // namespace framework
