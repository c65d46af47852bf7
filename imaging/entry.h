// Makes an entry of the table out of a plain function. The entry checks what the function takes for granted,
// and lets no exception out:
//
//     the function takes      the entry takes     and refuses
//     Gdc&                    GDC                 a handle that is not live
//     T&                      T*                  null
//     std::string_view        const char*         null
//
// Where the function has bool, the entry has BOOL.
#pragma once

#include <stdexcept>
#include <string_view>

#include "imaging/gdc.h"
#include "imaging/process.h"
#include "runtime/boundary.h"

namespace varnholt::imaging {

template <typename Pointer>
Pointer Required(Pointer pointer) {
    if (!pointer) throw std::invalid_argument("An entry lacks an argument");
    return pointer;
}

template <typename Value>
using AtBoundary = std::conditional_t<std::is_same_v<Value, bool>, BOOL, Value>;

// Each holds an argument for the length of the call.
template <typename Parameter>
struct Argument {
    using Given = AtBoundary<Parameter>;

    explicit Argument(Given given) : value(given) {}
    Parameter Get() const { return value; }

    Parameter value;
};

template <typename Record>
struct Argument<Record&> {
    using Given = Record*;

    explicit Argument(Given given) : record(Required(given)) {}
    Record& Get() const { return *record; }

    Record* record;
};

template <>
struct Argument<std::string_view> {
    using Given = const char*;

    explicit Argument(Given given) : text(Required(given)) {}
    std::string_view Get() const { return text; }

    const char* text;
};

template <>
struct Argument<Gdc&> {
    using Given = GDC;

    explicit Argument(Given given) : gdc(Required(ThisProcess().contexts.Share(given))) {}
    Gdc& Get() const { return *gdc; }

    std::shared_ptr<Gdc> gdc;
};

// How an entry reports a lack of memory, and what it answers when it fails like that or is refused.
struct FailureMode {
    MessageId out_of_memory = kOutOfGlobalMemory;
    uint16_t flags = kInternalError;
    int16_t answer = 0;
};

template <auto kFunction, FailureMode kMode>
struct EntryMaker;

template <typename Result, typename... Parameters, Result (*kFunction)(Parameters...), FailureMode kMode>
struct EntryMaker<kFunction, kMode> {
    using Answer = AtBoundary<Result>;

    static Answer Run(typename Argument<Parameters>::Given... given) {
        return Guarded([&]() -> Answer { return kFunction(Argument<Parameters>(given).Get()...); }, Report);
    }

    static Answer Report(Failure failure) {
        if (failure == Failure::kOutOfMemory) {
            Fail("ktimage", kMode.out_of_memory, kMode.flags);
        } else {
            FailInternally("ktimage");
        }
        return static_cast<Answer>(kMode.answer);
    }
};

template <auto kFunction, FailureMode kMode = FailureMode{}>
inline constexpr auto kEntry = &EntryMaker<kFunction, kMode>::Run;

}  // namespace varnholt::imaging
