// Creating and destroying graphics device contexts, and the caller's bytes in them.
#pragma once

#include <cstring>

#include "imaging/gdc.h"

namespace varnholt::imaging {

GDC CreateBeginPaintGdc(HWND window, int16_t index, uint16_t user_bytes);
GDC CreateWindowGdc(HWND window, int16_t index, uint16_t user_bytes);
GDC CreatePrinterGdc(const char* driver, const char* device, const char* port, const DEVMODE* mode,
                     int16_t index, uint16_t user_bytes);
GDC CreateMetafileGdc(int16_t index, uint16_t user_bytes);
GDC CreateBitmapGdc(Gdc& source, int16_t index, uint16_t user_bytes);
GDC CreateFileGdc(const char* file_name, ExportRequest* request, int16_t index, uint16_t user_bytes);
uint16_t DestroyGdc(Gdc& gdc);

// Null, after a report, unless the caller has that many bytes at the offset.
std::byte* UserBytes(Gdc& gdc, size_t offset, size_t count);

template <typename Value>
Value GetUserValue(Gdc& gdc, uint16_t offset) {
    Value value = 0;
    if (const std::byte* place = UserBytes(gdc, offset, sizeof value))
        std::memcpy(&value, place, sizeof value);
    return value;
}

template <typename Value>
Value SetUserValue(Gdc& gdc, uint16_t offset, Value value) {
    std::byte* place = UserBytes(gdc, offset, sizeof value);
    if (!place) return 0;
    const auto former = GetUserValue<Value>(gdc, offset);
    std::memcpy(place, &value, sizeof value);
    return former;
}

}  // namespace varnholt::imaging
