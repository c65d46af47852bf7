#include "platform/graphics/qt_bridge.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "platform/kernel/modules.h"
#include "platform/kernel/paths.h"

namespace platform {
namespace {

bool offscreen = false;

const char* PlatformName() {
    if (offscreen) return "offscreen";
    if (const char* chosen = std::getenv("QT_QPA_PLATFORM")) return chosen;
    return TextOrEmpty(std::getenv("DISPLAY")).empty() ? "offscreen" : "xcb;offscreen";
}

// Qt remarks on its surroundings, and standard error is for the libraries' messages.
void OnQtMessage(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text) {
    if (type == QtFatalMsg || std::getenv("VARNHOLT_QT_MESSAGES"))
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

}  // namespace

void PreferOffscreen() { offscreen = true; }

void EnsureApplication() {
    if (QApplication::instance()) return;
    // Qt keeps the arguments, and cannot be shut down safely while the process exits.
    static const auto* program = new std::string(FileNameOf(GetModuleFileName(GetProgramModule())));
    static const char* arguments[] = {program->c_str(), "-platform", PlatformName(), nullptr};
    static int count = 3;
    // Qt now holds this layer's code, and no host can unload Qt.
    KeepCodeLoaded(reinterpret_cast<const void*>(&OnQtMessage));
    qInstallMessageHandler(OnQtMessage);
    new QApplication(count, const_cast<char**>(arguments));
    QApplication::setQuitOnLastWindowClosed(false);
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace platform
