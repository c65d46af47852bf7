// Metafiles in memory: a device context that records what is drawn on it, as standard records.
#pragma once

#include <string_view>

#include "platform/kernel/types.h"

namespace platform {

enum HMETAFILE : uint16_t {};

// The device context starts in MM_ANISOTROPIC, as a metafile is played. Clipping is not recorded.
HDC CreateMetaFile();

// Ends the device context. Answers 0 when it is no metafile's, or has recorded more than a metafile holds.
HMETAFILE CloseMetaFile(HDC dc);

// The header and the records, until the metafile is deleted. Empty for a handle that is not live.
std::string_view GetMetaFileBits(HMETAFILE metafile);

bool DeleteMetaFile(HMETAFILE metafile);

}  // namespace platform
