// A finite state machine owned by some object: one state object per state class, boxed data carried
// between states by name, and a current state whose OnUpdate runs once per framework update.
// Changing state leaves the old state and enters the new one at once; the new state's OnUpdate
// first runs at the next update.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/core/Log.h"
#include "framework/core/TypeName.h"
#include "framework/core/Variable.h"

namespace framework {

template <class TOwner>
class Fsm;

template <class TOwner>
class FsmState {
public:
    virtual ~FsmState() = default;

    // Once, when the machine is made.
    virtual void OnInit(Fsm<TOwner>& fsm) { (void)fsm; }
    virtual void OnEnter(Fsm<TOwner>& fsm) { (void)fsm; }
    virtual void OnUpdate(Fsm<TOwner>& fsm, float elapseSeconds, float realElapseSeconds) {
        (void)fsm;
        (void)elapseSeconds;
        (void)realElapseSeconds;
    }
    // `isShutdown`: the machine is being destroyed rather than changing state.
    virtual void OnLeave(Fsm<TOwner>& fsm, bool isShutdown) {
        (void)fsm;
        (void)isShutdown;
    }
    // Once, when the machine is destroyed.
    virtual void OnDestroy(Fsm<TOwner>& fsm) { (void)fsm; }

protected:
    template <class TState>
    void ChangeState(Fsm<TOwner>& fsm) {
        fsm.template ChangeState<TState>();
    }
};

// What every machine offers whatever its owner type; the state machine manager keeps these.
class FsmBase {
public:
    explicit FsmBase(std::string name) : name_(std::move(name)) {}
    virtual ~FsmBase() = default;
    FsmBase(const FsmBase&) = delete;
    FsmBase& operator=(const FsmBase&) = delete;

    const std::string& Name() const { return name_; }
    virtual const std::type_info& OwnerType() const = 0;
    // "<owner type>.<name>", or the owner type alone for an unnamed machine.
    std::string FullName() const {
        return name_.empty() ? TypeName(OwnerType()) : TypeName(OwnerType()) + "." + name_;
    }
    virtual size_t StateCount() const = 0;
    virtual bool IsRunning() const = 0;
    bool IsDestroyed() const { return destroyed_; }
    virtual std::string CurrentStateName() const = 0;
    float CurrentStateTime() const { return currentStateTime_; }

    // Data carried between states. The machine owns what it holds: SetData takes a variable from the
    // pool and gives the one it replaces back.
    bool HasData(const std::string& name) const { return data_.Has(name); }
    Variable* GetData(const std::string& name) const { return data_.Get(name); }
    template <class V>
    V* GetData(const std::string& name) const {
        return data_.Get<V>(name);
    }
    // The value of a V under `name`, or `fallback` when there is none of that type.
    template <class V>
    typename V::value_type GetDataValue(const std::string& name, typename V::value_type fallback = {}) const {
        V* variable = data_.Get<V>(name);
        return variable ? variable->Value() : fallback;
    }
    void SetData(const std::string& name, Variable* data) { data_.Set(name, data); }
    template <class V>
    V& SetData(const std::string& name, typename V::value_type value) {
        return data_.Set<V>(name, std::move(value));
    }
    bool RemoveData(const std::string& name) { return data_.Remove(name); }

    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    // Leaves the current state (isShutdown true), destroys every state, drops the data.
    virtual void Shutdown() = 0;

protected:
    std::string name_;
    VariableMap data_;
    float currentStateTime_ = 0;
    bool destroyed_ = false;
};

template <class TOwner>
class Fsm final : public FsmBase {
public:
    using State = FsmState<TOwner>;

    // Makes the machine and runs every state's OnInit in the given order; null (with an error) when
    // the owner is missing, there are no states, or a state is missing or given twice.
    static std::unique_ptr<Fsm> Create(std::string name, TOwner* owner,
                                       std::vector<std::unique_ptr<State>> states) {
        if (!owner) {
            Log::Error("FSM owner is invalid.");
            return nullptr;
        }
        if (states.empty()) {
            Log::Error("FSM states is invalid.");
            return nullptr;
        }
        for (size_t i = 0; i < states.size(); ++i) {
            if (!states[i]) {
                Log::Error("FSM states is invalid.");
                return nullptr;
            }
            for (size_t j = 0; j < i; ++j) {
                if (typeid(*states[j]) == typeid(*states[i])) {
                    Log::Error("FSM '{0}' state '{1}' is already exist.", name, TypeName(typeid(*states[i])));
                    return nullptr;
                }
            }
        }
        std::unique_ptr<Fsm> fsm(new Fsm(std::move(name), owner, std::move(states)));
        for (auto& state : fsm->states_)
            state->OnInit(*fsm);
        return fsm;
    }

    ~Fsm() override {
        if (!destroyed_)
            Shutdown();
    }

    TOwner* Owner() const { return owner_; }
    const std::type_info& OwnerType() const override { return typeid(TOwner); }
    size_t StateCount() const override { return states_.size(); }
    bool IsRunning() const override { return current_ != nullptr; }
    State* CurrentState() const { return current_; }
    std::string CurrentStateName() const override {
        return current_ ? TypeName(typeid(*current_)) : std::string();
    }

    template <class TState>
    bool HasState() const {
        return Find(typeid(TState)) != nullptr;
    }
    template <class TState>
    TState* GetState() const {
        return static_cast<TState*>(Find(typeid(TState)));
    }
    const std::vector<std::unique_ptr<State>>& GetAllStates() const { return states_; }

    template <class TState>
    void Start() {
        Start(typeid(TState));
    }
    void Start(const std::type_info& stateType) {
        if (destroyed_ || current_) {
            Log::Error("FSM '{0}' is running, can not start again.", FullName());
            return;
        }
        State* state = Find(stateType);
        if (!state) {
            Log::Error("FSM '{0}' can not start state '{1}' which is not exist.", FullName(),
                       TypeName(stateType));
            return;
        }
        currentStateTime_ = 0;
        current_ = state;
        current_->OnEnter(*this);
    }

    template <class TState>
    void ChangeState() {
        ChangeState(typeid(TState));
    }
    void ChangeState(const std::type_info& stateType) {
        if (!current_) {
            Log::Error("FSM '{0}': current state is invalid.", FullName());
            return;
        }
        State* state = Find(stateType);
        if (!state) {
            Log::Error("FSM '{0}' can not change state to '{1}' which is not exist.", FullName(),
                       TypeName(stateType));
            return;
        }
        current_->OnLeave(*this, false);
        currentStateTime_ = 0;
        current_ = state;
        current_->OnEnter(*this);
    }

    void Update(float elapseSeconds, float realElapseSeconds) override {
        if (!current_)
            return;
        currentStateTime_ += elapseSeconds;
        current_->OnUpdate(*this, elapseSeconds, realElapseSeconds);
    }

    void Shutdown() override {
        if (destroyed_)
            return;
        destroyed_ = true;
        if (current_)
            current_->OnLeave(*this, true);
        current_ = nullptr;
        for (auto& state : states_)
            state->OnDestroy(*this);
        data_.Clear();
        currentStateTime_ = 0;
    }

private:
    Fsm(std::string name, TOwner* owner, std::vector<std::unique_ptr<State>> states)
        : FsmBase(std::move(name)), owner_(owner), states_(std::move(states)) {}

    State* Find(const std::type_info& type) const {
        for (const auto& state : states_)
            if (typeid(*state) == type)
                return state.get();
        return nullptr;
    }

    TOwner* owner_;
    std::vector<std::unique_ptr<State>> states_;
    State* current_ = nullptr;
};

}  // namespace framework
