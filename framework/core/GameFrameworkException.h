// The error the framework raises for misuse that can not go on (a row that does not parse, a JSON
// text that is not the asked type). Callers inside the framework catch it and report a failure.
#pragma once

#include <stdexcept>
#include <string>

namespace framework {

class GameFrameworkException : public std::runtime_error {
public:
    explicit GameFrameworkException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace framework
