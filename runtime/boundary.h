// Keeps exceptions from crossing an entry table, a callback or a window procedure.
#pragma once

#include <new>
#include <stdexcept>
#include <type_traits>

namespace varnholt {

enum class Failure { kOutOfMemory, kInternal };

// Answers what `body` answers. If it throws, answers what `on_failure(Failure)` does, which must not throw.
template <typename Body, typename OnFailure>
auto Guarded(Body&& body, OnFailure&& on_failure) noexcept -> std::invoke_result_t<Body> {
    Failure failure = Failure::kOutOfMemory;
    try {
        return body();
    } catch (const std::bad_alloc&) {
        failure = Failure::kOutOfMemory;
    } catch (const std::length_error&) {
        failure = Failure::kOutOfMemory;
    } catch (...) {
        failure = Failure::kInternal;
    }
    return on_failure(failure);
}

// For calls that fail without a report: answers zero, false or null if `body` throws.
template <typename Body>
auto Guarded(Body&& body) noexcept {
    return Guarded(body, [](Failure) { return std::invoke_result_t<Body>(); });
}

}  // namespace varnholt
