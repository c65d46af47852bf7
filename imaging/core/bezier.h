// Turns chains of cubic pieces into polylines, in integer arithmetic on device points. A chain is a start
// point and three more points for each piece; points left over are ignored.
#pragma once

#include "imaging/core/point_buffer.h"

namespace varnholt::imaging {

inline constexpr size_t kPointsPerPiece = 3;
inline constexpr size_t kSegmentsPerPiece = 16;

constexpr size_t PieceCount(size_t chain_size) {
    return chain_size == 0 ? 0 : (chain_size - 1) / kPointsPerPiece;
}
constexpr size_t ChainSize(size_t pieces) { return 1 + pieces * kPointsPerPiece; }
constexpr size_t FlattenedSize(size_t pieces) { return 1 + pieces * kSegmentsPerPiece; }

// Writes the FlattenedSize points of a chain that is not empty, and answers their end.
DevicePoint* FlattenBezier(DevicePoints chain, DevicePoint* out);

}  // namespace varnholt::imaging
