// A signal asset: a named token that markers emit and receivers listen for. Two assets are the
// same signal only when they are the same object; equal names do not make equal signals. The
// library hands out one asset per name so that tracks and receivers read from data agree.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SignalAsset {
public:
    explicit SignalAsset(std::string name) : name_(std::move(name)) {}
    SignalAsset(const SignalAsset&) = delete;
    SignalAsset& operator=(const SignalAsset&) = delete;

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

class SignalAssetLibrary {
public:
    // The asset of that name, made on first use.
    std::shared_ptr<SignalAsset> Get(std::string_view name);
    // The asset of that name, or nullptr when none was made.
    std::shared_ptr<SignalAsset> Find(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<SignalAsset>, std::less<>> assets_;
};

}  // namespace engine
