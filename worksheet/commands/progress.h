// How a long operation on the cells lets itself be watched and stopped.
#pragma once

#include <cstdint>
#include <functional>

namespace varnholt::worksheet {

// Is told how much is done, and answers true to stop. Anything may happen during the call, even a change to
// the cells, so an operation holds on to none of them across it.
using Progress = std::function<bool(int64_t done)>;

}  // namespace varnholt::worksheet
