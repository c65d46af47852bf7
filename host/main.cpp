// tessary stands in for the package's main program: it is the least that lets a person and the tests run
// every library.

#include <csignal>
#include <iostream>
#include <new>

#include "host/batch.h"
#include "host/command_line.h"
#include "host/errors.h"
#include "host/frame.h"
#include "platform/windowing/message_loop.h"

namespace varnholt::host {
namespace {

ExitCode RunBatch(const CommandLine& line) {
    UseOffscreenDisplay();
    Client client({}, line.options, line.sheet);
    const bool done = client.Attempt([&] {
        if (line.command == CommandLine::kConvert) Convert(client, line.operands[0], line.operands[1]);
        if (line.command == CommandLine::kRecords) PrintRecords(client, line.operands[0]);
        if (line.command == CommandLine::kText) DrawMathText(client, line.operands[0], line.operands[1]);
    });
    return done ? kExitDone : kExitFailed;
}

ExitCode Run(const CommandLine& line) {
    if (line.command == CommandLine::kHelp) {
        std::cout << kUsage;
        return kExitDone;
    }
    if (line.command != CommandLine::kWindow) return RunBatch(line);
    if (!HasDisplay())
        throw HostError(
            "there is no display to show a window on; convert, records and text work without one (see "
            "--help)");
    return RunFrame(line);
}

}  // namespace
}  // namespace varnholt::host

int main(int argc, char** argv) {
    using namespace varnholt::host;
    // A write beyond the limit on file size then fails as any other, and is reported.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return Run(ParseCommandLine({argv + 1, argv + argc}));
    } catch (const UsageError& error) {
        std::cerr << "tessary: " << error.what() << " (see --help)\n";
        return kExitBadUsage;
    } catch (const std::bad_alloc&) {
        // In the words that the libraries use for it.
        std::cerr << "tessary: Out of global memory\n";
        return kExitFailed;
    } catch (const std::exception& error) {
        std::cerr << "tessary: " << error.what() << '\n';
        return kExitFailed;
    }
}
