// The imaging library as a host has it, over the package's own libraries or over the recorder.
#pragma once

#include <set>

#include "tests/imaging/recorder.h"
#include "tests/support/test_host.h"

namespace varnholt::test {

class ImagingRig {
  public:
    ImagingRig() = default;
    ~ImagingRig();

    // IMAINIT for the current task. Whatever it starts is ended with the rig.
    bool Start();

    // Replaces the profile's processors.
    void Register(const std::vector<std::pair<std::string, std::string>>& entries) const;

    // Has a library looked for at another path.
    static void Redirect(std::string_view file_name, const std::string& path);

    TestHost host;
    Library library{PackageFile(kImagingLibrary)};
    ImaEntryTable ima{};

  private:
    std::set<HTASK> tasks_;
};

// Keeps the recorder loaded for longer than the rig that comes after it.
struct LoadedRecorder {
    Library recorder_library{FixtureFile("RECORDER.DLL")};
    Recorder& recorder = recorder_library.Find<Recorder&()>("SharedRecorder")();
};

// The recorder is the typeface manager, the native processor and, as index 1, a file processor.
class RecordingRig : public LoadedRecorder, public ImagingRig {
  public:
    RecordingRig();

    // Starts the library on first need.
    GDC Open(GdcKind kind = kWindowGdc, uint16_t user_bytes = 0);

    // What was drawn since the last time.
    std::vector<DrawingCall> TakeCalls() { return std::exchange(recorder.calls, {}); }
    std::vector<std::string> Drawn();
};

// The package's own libraries, with the recorder in front of the TrueType engine.
class CountingRig : public LoadedRecorder, public ImagingRig {
  public:
    CountingRig();
};

}  // namespace varnholt::test
