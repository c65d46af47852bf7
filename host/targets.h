// The files that artwork is drawn to. Each is replaced whole; a failure throws Stopped or HostError.
#pragma once

#include "host/imaging.h"

namespace varnholt::host {

// Whether ExportArtwork knows a file's extension.
bool IsDrawingTarget(const Imaging& imaging, std::string_view path);

// By the file's extension: a PNG picture, a PDF page, or the format of an output processor.
void ExportArtwork(const Client& client, const Imaging& imaging, const Artwork& artwork,
                   const std::string& path);

void PrintArtwork(const Imaging& imaging, const Artwork& artwork, const std::string& pdf_path);

// Draws on a page that fills a device context.
void DrawFitted(const Imaging& imaging, GDC gdc, SIZE size, const Artwork& artwork);

}  // namespace varnholt::host
