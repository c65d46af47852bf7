// Reads a Windows metafile: a plain one, a placeable one, or the picture in a clipboard file.
#pragma once

#include "graphicsimport/metafile/player.h"
#include "runtime/source.h"

namespace varnholt::graphicsimport::metafile {

// Reads the wrapping and the header, and throws the error that they give.
void CheckMetafile(Source& source);

// One pass from the begin to the end record.
void ReadMetafile(Source& source, DrawingSink& sink, DeviceState initial = {},
                  const TextWidth& text_width = EstimatedTextWidth);

}  // namespace varnholt::graphicsimport::metafile
