// The two ways in which WK3 and WK4 files store numbers.
#pragma once

#include "platform/kernel/byte_reader.h"
#include "varnholt/base.h"

namespace varnholt::sheetimport {

// Reads a real of ten bytes. An infinity or NaN gives NaN, and a value beyond a double the largest double.
double ReadExtendedReal(ByteReader& body);

double DecodeSmallNumber(int16_t word);

}  // namespace varnholt::sheetimport
