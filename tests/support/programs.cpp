/*
 * Runs a program to its end with the given input and collects its exit code and both outputs. The
 * command needs at least one word.
 */
#include "tests/support/programs.h"

#include <QProcess>

namespace varnholt::test {

ProgramResult RunProgram(const std::vector<std::string>& command, std::string_view input) {
    constexpr int kPatience = 240'000;
    QStringList words;
    for (const std::string& word : command) words << QString::fromStdString(word);
    QProcess process;
    const QString program = words.takeFirst();
    process.start(program, words);
    process.write(input.data(), static_cast<qint64>(input.size()));
    // A program that reads its input to the end would otherwise wait until the four minutes are
    // over.
    process.closeWriteChannel();
    const bool ended = process.waitForFinished(kPatience) && process.exitStatus() == QProcess::NormalExit;
    return {ended ? process.exitCode() : -1, process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

}  // namespace varnholt::test
