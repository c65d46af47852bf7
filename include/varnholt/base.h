// What every boundary header builds on.
//
// The libraries meet at run time through tables of function pointers. A record without pointers is exact to
// the byte; one with pointers keeps its fields in order. Reserved and unset bytes are zero. Whatever a call
// is given by pointer belongs to the caller and is good for that call only.
#pragma once

#include <bit>
#include <cstdint>

#include "platform/kernel/types.h"

namespace varnholt {

// The platform layer's names are the libraries' everyday vocabulary.
using namespace platform;

static_assert(std::endian::native == std::endian::little, "The records are little-endian.");

// A slot of an entry table that has no entry.
using UnusedSlot = void (*)();

template <typename Table>
inline constexpr size_t kSlotCount = sizeof(Table) / sizeof(UnusedSlot);

}  // namespace varnholt
