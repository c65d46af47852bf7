/*
 * Turns a recording device context into a stored metafile: the context is made around a
 * MetafileDevice, closing it moves the finished bytes into a process-wide table, and reading or
 * deleting then goes by the handle that closing answered.
 */
#include "platform/graphics/metafile.h"

#include "platform/graphics/metafile_device.h"
#include "platform/kernel/fault_injection.h"
#include "platform/kernel/handle_table.h"
#include "platform/kernel/scope_exit.h"

namespace platform {
namespace {

HandleTable<HMETAFILE, std::string>& Metafiles() {
    static auto* metafiles = new HandleTable<HMETAFILE, std::string>;
    return *metafiles;
}

}  // namespace

HDC CreateMetaFile() {
    const HDC dc = AddDeviceContext(std::make_unique<MetafileDevice>());
    SetMapMode(dc, MetafileDevice::kInitialMapMode);
    return dc;
}

HMETAFILE CloseMetaFile(HDC dc) {
    MetafileDevice* device = FindDevice<MetafileDevice>(dc);
    if (!device) return {};
    // Runs on every way out from here, but after Finish, which still needs the device and the
    // context's state.
    const ScopeExit end([dc] { DeleteDC(dc); });
    std::string bits = device->Finish(FindDeviceContext(dc)->state);
    if (bits.empty() || allocation_fault.Strikes()) return {};
    return Metafiles().Add(std::make_shared<std::string>(std::move(bits)));
}

std::string_view GetMetaFileBits(HMETAFILE metafile) {
    const std::string* bits = Metafiles().Find(metafile);
    return bits ? *bits : std::string_view();
}

bool DeleteMetaFile(HMETAFILE metafile) { return Metafiles().Remove(metafile) != nullptr; }

}  // namespace platform
