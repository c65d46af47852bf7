// The printer: one page of a PDF file, at 300 dots an inch from the paper's top left corner.
#pragma once

#include "platform/kernel/types.h"

namespace platform {

enum : int16_t { DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2 };
enum : int16_t { DMPAPER_LETTER = 1, DMPAPER_A4 = 9 };

struct DEVMODE {
    int16_t dmOrientation = DMORIENT_PORTRAIT;
    int16_t dmPaperSize = DMPAPER_LETTER;
};

// The port is the file's path; any driver and device will do, and the mode may be null. Answers 0 when the
// file cannot be made, and GetLastError then says why. Deleting the device context ends a document that has
// been drawn on, and answers as EndDoc.
HDC CreateDC(const char* driver, const char* device, const char* port, const DEVMODE* mode);

// Replaces the file by the document. False when that fails, and the file is then as it was; where the file
// failed, GetLastError says why.
bool EndDoc(HDC dc);

// Gives the document up, leaving the file as it was.
void AbortDoc(HDC dc);

}  // namespace platform
