/*
 * Creates contexts that draw on windows, printers, metafiles, bitmaps and files, and destroys them
 * again. Creation has two halves: NewGdc builds and registers a context without a device, then
 * OpenDevice has the processor make the ODC and takes the registration back if none results. The
 * creators differ in the kind, the slot and the arguments they pass to those two. DestroyGdc takes
 * a context down in the opposite order, saved states first and the handle last.
 */
#include "imaging/contexts.h"

#include "imaging/fonts.h"
#include "imaging/process.h"
#include "platform/graphics/dc.h"

namespace varnholt::imaging {
namespace {

constexpr char kModule[] = "gdc";
constexpr float kDefaultTextPoints = 12;
constexpr float kPointsPerInch = 72;

// A context that lacks only its ODC, so that nothing can fail once the processor has begun a file. It has its
// handle, with which the processor may call back. Null when it cannot be had.
std::shared_ptr<Gdc> NewGdc(GdcKind kind, int16_t index, uint16_t user_bytes) {
    if (user_bytes > kMaxUserBytes) return nullptr;
    auto gdc = std::make_shared<Gdc>(Gdc{.instance = FindTaskInstance(), .index = index, .kind = kind});
    if (!gdc->instance) {
        Fail(kModule, kInternalFault);
        return nullptr;
    }
    gdc->processor = gdc->instance->AcquireOpInstance(index);
    if (!gdc->processor) return nullptr;
    const std::optional<FaceRecord>& face = DefaultFace(gdc->instance->type_manager);
    if (!face) return nullptr;

    // The context gets its own copy of the table, whose address OpenDevice later hands to the
    // processor.
    gdc->table = gdc->processor->library->table();
    gdc->state.text.face = *face;
    gdc->user_bytes.resize(user_bytes);
    gdc->handle = ThisProcess().contexts.Add(gdc);
    if (!gdc->handle) throw std::bad_alloc();
    return gdc;
}

// Calls the table entry that `slot` points to, with the caller in front of the arguments and both
// entry tables behind them. A null context means that NewGdc has failed, so there is nothing to
// undo here.
template <typename Slot, typename... Arguments>
GDC OpenDevice(const std::shared_ptr<Gdc>& gdc, Slot slot, Arguments... arguments) {
    if (!gdc) return {};
    if (const auto create = gdc->table.*slot) {
        gdc->odc = create(gdc->processor->caller.get(), arguments..., &EntryTable(), &gdc->table);
    } else {
        Fail(kModule, kNullProcessorSlot, kFailingWarning | MSG_INTERNAL);
    }
    // Also reached when the slot was null, as the ODC is then still empty.
    if (!gdc->odc) {
        ThisProcess().contexts.Remove(gdc->handle);
        return {};
    }
    // Has to wait for the ODC, since the resolution comes from the device: at 96 pixels per inch
    // the height is 96 * 12 / 72 = 16.
    gdc->state.text.height = gdc->Capability(LOGPIXELSY) * kDefaultTextPoints / kPointsPerInch;
    gdc->MarkFontDirty();
    return gdc->handle;
}

}  // namespace

GDC CreateBeginPaintGdc(HWND window, int16_t index, uint16_t user_bytes) {
    return OpenDevice(NewGdc(kWindowGdc, index, user_bytes), &OpEntryTable::KTOCreateBeginPaintODC, window);
}

GDC CreateWindowGdc(HWND window, int16_t index, uint16_t user_bytes) {
    return OpenDevice(NewGdc(kWindowGdc, index, user_bytes), &OpEntryTable::KTOCreateWindowODC, window);
}

GDC CreatePrinterGdc(const char* driver, const char* device, const char* port, const DEVMODE* mode,
                     int16_t index, uint16_t user_bytes) {
    return OpenDevice(NewGdc(kPrinterGdc, index, user_bytes), &OpEntryTable::KTOCreatePrinterODC, driver,
                      device, port, mode);
}

GDC CreateMetafileGdc(int16_t index, uint16_t user_bytes) {
    return OpenDevice(NewGdc(kMetafileGdc, index, user_bytes), &OpEntryTable::KTOCreateMetafileODC);
}

GDC CreateBitmapGdc(Gdc& source, int16_t index, uint16_t user_bytes) {
    return OpenDevice(NewGdc(kBitmapGdc, index, user_bytes), &OpEntryTable::KTOCreateBitmapODC, source.odc);
}

GDC CreateFileGdc(const char* file_name, ExportRequest* request, int16_t index, uint16_t user_bytes) {
    const std::shared_ptr<Gdc> gdc = NewGdc(kFileGdc, index, user_bytes);
    // The request gets the handle before the slot runs, so the processor can find the context
    // while it creates the file.
    if (gdc && request) request->gdc = gdc->handle;
    return OpenDevice(gdc, &OpEntryTable::KTOCreateFileODC, file_name, request);
}

uint16_t DestroyGdc(Gdc& gdc) {
    // Ends only because PopGdc takes a state off; each one left over is reported once.
    while (!gdc.saved_states.empty()) {
        CallerReporter().Report(kModule, 0, "GDC not popped", kFailingError);
        PopGdc(gdc);
    }
    gdc.MarkFontDirty();
    const uint16_t answer = gdc.odc ? gdc.Call(&OpEntryTable::KTODestroyODC) : 1;
    gdc.odc = {};
    // The registration may be what keeps the context alive, so nothing touches it after this, and
    // the answer is held in a local.
    ThisProcess().contexts.Remove(gdc.handle);
    return answer;
}

std::byte* UserBytes(Gdc& gdc, size_t offset, size_t count) {
    // With 8 user bytes, 4 bytes at offset 4 fit and 4 bytes at offset 5 do not.
    if (offset + count <= gdc.user_bytes.size()) return &gdc.user_bytes[offset];
    FailInternally(kModule);
    return nullptr;
}

}  // namespace varnholt::imaging
