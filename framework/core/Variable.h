// Boxed values of a few types that the data nodes and the state machines keep by name. They come
// from the reference pool (Create) and go back to it when their holder drops them.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "framework/core/ObjectRef.h"
#include "framework/core/ReferencePool.h"

namespace framework {

class Variable : public IReference {
public:
    virtual const std::type_info& ValueType() const = 0;
    virtual std::string ToString() const = 0;
};

std::string VariableText(bool value);
std::string VariableText(uint8_t value);
std::string VariableText(int32_t value);
std::string VariableText(int64_t value);
std::string VariableText(float value);
std::string VariableText(const std::string& value);
std::string VariableText(const engine::Vector3& value);
std::string VariableText(const std::vector<int32_t>& value);
std::string VariableText(const ObjectRef& value);

template <class T>
class Var final : public Variable {
public:
    using value_type = T;

    static Var* Create(T value = T{}) {
        Var* variable = ReferencePool::Acquire<Var>();
        variable->value_ = std::move(value);
        return variable;
    }

    const T& Value() const { return value_; }
    T& Value() { return value_; }
    void SetValue(T value) { value_ = std::move(value); }

    const std::type_info& ValueType() const override { return typeid(T); }
    std::string ToString() const override { return VariableText(value_); }
    void Clear() override { value_ = T{}; }

private:
    T value_{};
};

using VarBoolean = Var<bool>;
using VarByte = Var<uint8_t>;
using VarInt32 = Var<int32_t>;
using VarInt64 = Var<int64_t>;
using VarSingle = Var<float>;
using VarString = Var<std::string>;
using VarVector3 = Var<engine::Vector3>;
using VarInt32Array = Var<std::vector<int32_t>>;
using VarObject = Var<ObjectRef>;

// The variable as a V when it is one, else null.
template <class V>
V* VariableAs(Variable* variable) {
    return variable && typeid(*variable) == typeid(V) ? static_cast<V*>(variable) : nullptr;
}

// Boxed values by name, owned: what is replaced or removed goes back to the pool.
class VariableMap {
public:
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    Variable* Get(const std::string& name) const { return Find(name); }
    template <class V>
    V* Get(const std::string& name) const {
        return VariableAs<V>(Find(name));
    }
    // Takes `variable` (from the pool); a null one removes the name.
    void Set(const std::string& name, Variable* variable);
    template <class V>
    V& Set(const std::string& name, typename V::value_type value) {
        V* variable = V::Create(std::move(value));
        Set(name, variable);
        return *variable;
    }
    bool Remove(const std::string& name);
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }

private:
    Variable* Find(const std::string& name) const;
    std::vector<std::pair<std::string, PooledPtr<Variable>>> entries_;
};

}  // namespace framework
