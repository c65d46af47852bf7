/*
 * Starts the imaging library for tests and ends it again, with profile entries deciding which
 * libraries it finds. The rigs write these entries in their constructors, and Start comes later,
 * so that the library meets them when it loads.
 */
#include "tests/imaging/rig.h"

#include "platform/kernel/profile.h"
#include "platform/kernel/system.h"
#include "runtime/locator.h"

namespace varnholt::test {

// Poses as each task that started the library, since starting and ending go by the current task.
// This runs before the members go, so library and host are still there.
ImagingRig::~ImagingRig() {
    for (const HTASK task : tasks_) {
        Settings().task = task;
        ima.IMATerminate();
    }
}

// A task is noted only once the start has succeeded, and just once however often it starts.
bool ImagingRig::Start() {
    const ClientInitBlock client = host.Client(kImagingVersion);
    if (!library.Find<ImaInitEntry>(kImagingInitExport)(&client, &ima)) return false;
    tasks_.insert(GetCurrentTask());
    return true;
}

void ImagingRig::Register(const std::vector<std::pair<std::string, std::string>>& entries) const {
    constexpr char kSection[] = "Output Processors";
    for (const std::string& key : GetPrivateProfileKeys(kSection, host.profile()))
        host.SetProfile(kSection, key, std::nullopt);
    for (const auto& [name, value] : entries) host.SetProfile(kSection, name, value);
}

void ImagingRig::Redirect(std::string_view file_name, const std::string& path) {
    WritePrivateProfileString(kMakerSection, file_name, path, kWinIni);
}

RecordingRig::RecordingRig() {
    // Both names lead to the same file, which thus serves as processor and typeface manager.
    for (const char* name : {"RECORDER.DLL", kTypeManagerLibrary})
        Redirect(name, FixtureFile("RECORDER.DLL"));
    // The order matters: Open asks for the file processor by index 1, the second entry.
    Register({{"Screen", "RECORDER.DLL N WMF"}, {"Plan", "RECORDER.DLL F DXF"}});
}

GDC RecordingRig::Open(GdcKind kind, uint16_t user_bytes) {
    // The table is all null until Start fills it, so one entry shows whether that has happened.
    if (!ima.IMATerminate && !Start()) throw std::runtime_error("The imaging library does not start");
    ExportRequest request;
    switch (kind) {
        case kWindowGdc: return ima.IMACreateWindowGDC(HWND{}, kNativeProcessor, user_bytes);
        case kPrinterGdc:
            return ima.IMACreatePrinterGDC("", "", "LPT1", nullptr, kNativeProcessor, user_bytes);
        case kMetafileGdc: return ima.IMACreateMetafileGDC(kNativeProcessor, user_bytes);
        // A bitmap context needs a source, so a window context is opened first and left to the end
        // of the rig.
        case kBitmapGdc: return ima.IMACreateBitmapGDC(Open(), kNativeProcessor, user_bytes);
        default: return ima.IMACreateFileGDC("PLAN.DXF", &request, 1, user_bytes);
    }
}

std::vector<std::string> RecordingRig::Drawn() {
    std::vector<std::string> texts;
    for (const DrawingCall& call : TakeCalls()) texts.push_back(call.text);
    return texts;
}

CountingRig::CountingRig() {
    // Keeps the real engine's path, because its bare name leads to the recorder from here on.
    recorder.counted_engine = PackageFile("KFETTP2.DLL");
    Redirect("KFETTP2.DLL", FixtureFile("RECORDER.DLL"));
}

}  // namespace varnholt::test
