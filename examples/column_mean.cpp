// Usage: column_mean PACKAGE_DIRECTORY TABLE
// Reads any table through the worksheet library, of a workbook its first sheet, and prints the mean of each
// column.

#include <iostream>

#include "platform/kernel/modules.h"
#include "varnholt/worksheet.h"

using namespace varnholt;

// Passes over information. Any other message that arrives without its details is answered with a
// request for them, and only a message that carries them is printed.
uint16_t OnMessage(const MessageRecord* message) {
    if ((message->flags & MSG_KIND) == MSG_INFO) return MSGR_CONTINUE;
    if (!(message->flags & MSG_DETAILS)) return MSGR_DETAILS;
    std::cerr << message->text << '\n';
    return MSGR_CONTINUE;
}

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage, 1 a failed start or load, and 0 success.
    if (argc != 3) return 2;
    const std::string package = argv[1];
    const std::string profile = package + "/TESSARY.INI";
    const Library library(package + "/KTWKS3.DLL");
    auto* init = library.Find<WksInitEntry>("WKSINIT");

    const HINSTANCE me = GetProgramModule();
    WksInitRequest request{.instance = me,
                           .application_name = "EXAMPLE",
                           .profile_path = profile.c_str(),
                           .callback = OnMessage};
    WksEntryTable wks{};
    if (!init || !init(&request, &wks)) return 1;

    const HWKS table = wks.wksLoadFile(me, {}, argv[2], 0);
    // A null table skips the loop. Columns without statistics print nothing, and numbering is
    // shown from 1.
    for (int column = 0; table && column <= kLastColumn; ++column) {
        ColumnStats stats;
        if (wks.wksGetColumnInfo(table, ColumnInfoQuery::kStatistics, column, &stats) > 0) {
            std::cout << "column " << column + 1 << ": " << stats.mean << '\n';
        }
    }
    // The table goes before wksDone ends this caller's use of the library; afterwards its handle
    // is only compared with null.
    if (table) wks.wksDestroy(table);
    wks.wksDone(me);
    return table ? 0 : 1;
}
