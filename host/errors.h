// How a command of the host ends early.
#pragma once

#include <stdexcept>

namespace varnholt::host {

struct HostError : std::runtime_error {
    using runtime_error::runtime_error;
};

struct UsageError : HostError {
    using HostError::HostError;
};

// A library has said why already, or the user has cancelled.
struct Stopped : std::exception {};

inline void Require(bool succeeded) {
    if (!succeeded) throw Stopped();
}

}  // namespace varnholt::host
