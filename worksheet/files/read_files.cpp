#include "worksheet/files/read_files.h"

#include "platform/kernel/paths.h"
#include "runtime/module.h"
#include "worksheet/files/import_loader.h"
#include "worksheet/shell/dialogs.h"
#include "worksheet/shell/report.h"

namespace varnholt::worksheet {
namespace {

ReadResult ReadOneFile(WksDoc& document, std::string_view file, CellOffset& offset) {
    const PushedDocument current(document);
    return current ? ReadViaImportFilter(FullPath(file), offset, document) : ReadResult::kFailed;
}

}  // namespace

std::vector<std::string> OpenDataDialog(const WksDoc& document) {
    const PushedDocument current(document);
    return ImportLoader(*document.caller).ImportOpenDialog("Open Data");
}

ReadResult ReadFiles(WksDoc& document, std::span<const std::string> files, CellOffset offset) {
    for (const std::string& file : files) {
        const ReadResult result =
            Reported("wksvli", [&] { return ReadOneFile(document, file, offset); }, ReadResult::kFailed);
        if (result != ReadResult::kRead) return result;
    }
    return ReadResult::kRead;
}

ReadResult LoadFilesIntoDocument(WksDoc& document, std::span<const std::string> files) {
    std::string path = files.size() == 1 ? FullPath(files[0]) : "";
    ClearWksDoc(document);
    // With the former file's type, Save would write over the new file in another format without asking.
    document.file_type = kNoFileType;
    document.foreign_file = false;
    const ReadResult result = ReadFiles(document, files, {});
    if (result != ReadResult::kRead) return result;
    document.cells.set_modified(path.empty());
    document.path = std::move(path);
    return result;
}

int AskToReplace(const WksDoc& holder, HWND owner, std::string_view file) {
    return AskYesNoCancel(*holder.caller, owner, FormatText(LoadModuleString(IDS_REPLACE_DOCUMENT), file));
}

}  // namespace varnholt::worksheet
