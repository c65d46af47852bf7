#include "worksheet/files/read_files.h"

#include "platform/kernel/paths.h"
#include "runtime/module.h"
#include "worksheet/files/import_loader.h"
#include "worksheet/shell/dialogs.h"
#include "worksheet/shell/report.h"

namespace varnholt::worksheet {
namespace {

ReadResult ReadOneFile(WksDoc& document, std::string_view file, CellOffset& offset, Typing typing) {
    return Reported(
        "wksvli",
        [&] {
            const PushedDocument current(document);
            return current ? ReadViaImportFilter(FullPath(file), offset, document, typing)
                           : ReadResult::kFailed;
        },
        ReadResult::kFailed);
}

// What a file that fails leaves as it was.
struct Contents {
    explicit Contents(const WksDoc& document)
        : cells(document.cells),
          path(document.path),
          file_type(document.file_type),
          foreign_file(document.foreign_file) {}

    void MoveTo(WksDoc& document) && noexcept {
        document.cells = std::move(cells);
        document.path = std::move(path);
        document.file_type = file_type;
        document.foreign_file = foreign_file;
    }

    CellStore cells;  // Shares the cells with the document's, so it costs little.
    std::string path;
    DataFileType file_type;
    bool foreign_file;
};

}  // namespace

std::vector<std::string> OpenDataDialog(const WksDoc& document) {
    const PushedDocument current(document);
    return ImportLoader(*document.caller).ImportOpenDialog("Open Data");
}

ReadResult ReadFiles(WksDoc& document, std::span<const std::string> files, CellOffset offset) {
    for (const std::string& file : files) {
        const ReadResult result = ReadOneFile(document, file, offset, Typing::kKeep);
        if (result != ReadResult::kRead) return result;
    }
    return ReadResult::kRead;
}

ReadResult LoadFilesIntoDocument(WksDoc& document, std::span<const std::string> files) {
    std::string path = files.size() == 1 ? FullPath(files[0]) : "";
    Contents former(document);
    ClearWksDoc(document);
    // With the former file's type, Save would write over the new file in another format without asking.
    document.file_type = kNoFileType;
    document.foreign_file = false;
    CellOffset offset;
    for (const std::string& file : files) {
        const bool is_first = &file == files.data();
        Contents before(document);
        const ReadResult result = ReadOneFile(document, file, offset, Typing::kFromFile);
        if (result == ReadResult::kRead) continue;
        // A file that cannot be read leaves none of its cells. When it is the first, nothing has come in
        // place of the cells that the user agreed to replace, and they stay.
        if (result == ReadResult::kFailed) std::move(is_first ? former : before).MoveTo(document);
        if (result == ReadResult::kFailed && !is_first) document.cells.set_modified(true);
        return result;
    }
    document.cells.set_modified(path.empty());
    document.path = std::move(path);
    return ReadResult::kRead;
}

int AskToReplace(const WksDoc& holder, HWND owner, std::string_view file) {
    return AskYesNoCancel(*holder.caller, owner, FormatText(LoadModuleString(IDS_REPLACE_DOCUMENT), file));
}

}  // namespace varnholt::worksheet
