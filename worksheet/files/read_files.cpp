#include "worksheet/files/read_files.h"

#include "platform/kernel/paths.h"
#include "runtime/module.h"
#include "worksheet/files/import_loader.h"
#include "worksheet/shell/dialogs.h"
#include "worksheet/shell/report.h"

namespace varnholt::worksheet {
namespace {

ReadResult ReadOneFile(WksDoc& document, std::string_view file, CellOffset& offset, Typing typing) {
    const PushedDocument current(document);
    return current ? ReadViaImportFilter(FullPath(file), offset, document, typing) : ReadResult::kFailed;
}

ReadResult ReadEach(WksDoc& document, std::span<const std::string> files, CellOffset offset, Typing typing) {
    for (const std::string& file : files) {
        const ReadResult result = Reported(
            "wksvli", [&] { return ReadOneFile(document, file, offset, typing); }, ReadResult::kFailed);
        if (result != ReadResult::kRead) return result;
    }
    return ReadResult::kRead;
}

// What an Open that fails leaves as it was.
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
    return ReadEach(document, files, offset, Typing::kKeep);
}

ReadResult LoadFilesIntoDocument(WksDoc& document, std::span<const std::string> files) {
    std::string path = files.size() == 1 ? FullPath(files[0]) : "";
    // A file that cannot be read gives nothing in place of the cells that the user agreed to replace.
    Contents former(document);
    ClearWksDoc(document);
    // With the former file's type, Save would write over the new file in another format without asking.
    document.file_type = kNoFileType;
    document.foreign_file = false;
    const ReadResult result = ReadEach(document, files, {}, Typing::kFromFile);
    if (result == ReadResult::kFailed) std::move(former).MoveTo(document);
    if (result != ReadResult::kRead) return result;
    document.cells.set_modified(path.empty());
    document.path = std::move(path);
    return result;
}

int AskToReplace(const WksDoc& holder, HWND owner, std::string_view file) {
    return AskYesNoCancel(*holder.caller, owner, FormatText(LoadModuleString(IDS_REPLACE_DOCUMENT), file));
}

}  // namespace varnholt::worksheet
