/*
 * Plays the host of the worksheet library: the constructor loads it, finds its entry point by name
 * and has it fill the table of functions through which the other methods reach documents. Fill and
 * Dump translate between cells and a text of lines and bars.
 */
#include "tests/worksheet/loaded_worksheet.h"

#include "runtime/numbers.h"

namespace varnholt::test {

LoadedWorksheet::LoadedWorksheet(const TestHost& host, HWND frame, HWND mdi_client)
    : library_(PackageFile(kWorksheetLibrary)),
      request_{.instance = kCaller,
               .mdi_client = mdi_client,
               .frame = frame,
               .dialog_owner = frame,
               .application_name = kApplicationName,
               .profile_path = host.profile().c_str(),
               .callback = TestHost::Callback} {
    auto* init = library_.Find<WksInitEntry>(kWorksheetInitExport);
    // A missing export is caught before the call. Throwing here means that an existing object has
    // a filled table.
    if (!init || !init(&request_, &table_)) throw std::runtime_error("Cannot start the worksheet");
}

// The new caller's table is dropped, and table_ stays as it was. The constructor has already
// proved that the export exists.
bool LoadedWorksheet::Init(WksInitRequest request) const {
    WksEntryTable table;
    return library_.Find<WksInitEntry>(kWorksheetInitExport)(&request, &table);
}

void LoadedWorksheet::Fill(HWKS document, std::string_view cells, int32_t first_row,
                           int32_t first_column) const {
    int32_t row = first_row;
    for (const std::string_view line : Split(cells, '\n')) {
        int32_t column = first_column;
        for (const std::string_view field : Split(line, '|')) {
            // Only the leading number counts: "12ab" stores 12 and drops the rest.
            if (const ParsedDouble parsed = ParseLeadingDouble(field); parsed.length > 0) {
                const auto number = static_cast<float>(parsed.value);
                table_.wksSetCell(document, row, column, &number, CellKind::kNumber);
            } else if (!field.empty()) {
                // A field is a view into the longer text and has no terminator of its own, hence
                // the copy.
                table_.wksSetCell(document, row, column, std::string(field).c_str(), CellKind::kText);
            }
            // Empty fields advance too, so "1||3" fills the first and third columns.
            ++column;
        }
        ++row;
    }
}

HWKS LoadedWorksheet::Create(std::string_view cells) const {
    const HWKS document = table_.wksCreate(kCaller);
    Fill(document, cells);
    return document;
}

std::string LoadedWorksheet::Dump(HWKS document) const {
    const UsedExtents used = Extents(document);
    std::string dump;
    for (int32_t row = 0; row <= used.last_row; ++row) {
        if (row > 0) dump += '\n';
        for (int32_t column = 0, written = 0; column <= used.last_column; ++column) {
            char text[1024];
            if (!table_.wksGetFormattedCell(document, row, column, text, sizeof text)) continue;
            // Bars are written only once a later cell has text: with cells in columns 0 and 2 the
            // second adds 2 - 0 bars, and empty cells at the end of a row add none.
            dump.append(column - written, '|').append(text);
            written = column;
        }
    }
    return dump;
}

UsedExtents LoadedWorksheet::Extents(HWKS document) const {
    UsedExtents used = kNoExtents;
    table_.WksGetUsedLimits(document, &used);
    return used;
}

std::string LoadedWorksheet::FileName(HWKS document) const {
    char path[kMaxPath];
    table_.wksGetFileName(document, path, sizeof path);
    return path;
}

int LoadedWorksheet::LockCount(HWKS document) const {
    // The count is only returned by unlocking, so a lock is taken first and the document's count
    // ends unchanged.
    table_.wksLock(document);
    return table_.wksUnlock(document);
}

}  // namespace varnholt::test
