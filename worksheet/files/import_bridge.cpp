/*
 * Runs an import filter and puts the records it sends into a document. RunFilter loads the library
 * and hands it a callback and the address of a WksImportState; the filter then calls back once per
 * record, and the state's Take sorts the records by type. Cells go through Place, which adds the
 * offset, widens the extent and, unless it is only measuring, stores the cell. Finish comes after
 * the run, to report what was noted on the way and to translate the filter's result. Opening a
 * file, measuring a clipboard image and pasting it share this path and differ in flags, offset and
 * pass.
 */
#include "worksheet/files/import_bridge.h"

#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "runtime/locator.h"
#include "runtime/module.h"
#include "worksheet/files/import_loader.h"
#include "worksheet/files/imported_format.h"
#include "worksheet/shell/addresses.h"

namespace varnholt::worksheet {
namespace {

constexpr char kModule[] = "wksvli";
constexpr char kFileTypeKey[] = "DataFileType";
constexpr size_t kLongestText = 299;

constexpr uint16_t kReadFlags = IMPF_CHECK | IMPF_READ;
constexpr uint16_t kFileFlags = kReadFlags | IMPF_STATUS | IMPF_DISABLEOWNER;
constexpr uint16_t kPasteFlags = kReadFlags | IMPF_WAITCURSOR | IMPF_DISABLEOWNER;

// Measuring widens the extent but leaves the document's cells and column formats alone.
enum class Pass { kPlace, kMeasure };

// Takes the records of one import.
class WksImportState {
  public:
    explicit WksImportState(WksDoc& document, CellOffset offset = {}, Typing typing = Typing::kKeep)
        : document_(document), offset_(offset), typing_(typing) {}

    // Around the cells so far, empty ones included.
    const MarkRect& extent() const { return extent_; }

    // The answer goes back to the filter as the callback's result. It is false only when StoreCell
    // refuses a cell.
    bool Take(const CellRecord& record, Pass pass) {
        // This must come before the held cell is released: an empty cell still held when the data
        // ends is the one to drop.
        if (record.type == CR_END) return true;
        // Any other record proves that the data went on, so the held cell is placed first. With
        // cells in rows 0 and 1 and an empty one at the start of row 2, CR_END leaves the extent
        // at two rows, while a text in row 3 first brings row 2 in. The exchange clears the hold,
        // so the cell is placed once.
        if (const auto row = std::exchange(held_empty_row_, std::nullopt); row && !Place(*row, 0, {}, pass))
            return false;
        switch (record.type) {
            // TakeEmpty and SetDocFileType both rely on this type, so the record has to come
            // before the cells.
            case CR_BEGIN: file_type_ = static_cast<const BeginCellRecord&>(record).file_type; return true;
            case CR_NUMBER: return TakeNumber(static_cast<const NumberCellRecord&>(record), pass);
            case CR_TEXT: return TakeText(static_cast<const TextCellRecord&>(record), pass);
            case CR_EMPTY: return TakeEmpty(record, pass);
            case CR_COLUMNFORMAT:
                return pass == Pass::kMeasure || TakeFormat(static_cast<const ColumnFormatRecord&>(record));
            default: return true;
        }
    }

    // The reports are made whatever the result, since cells placed before a failure may have been
    // clipped too. Cancelling the filter's options counts as read, but only IMPR_DONE gives the
    // document a type.
    ReadResult Finish(ImportResult result) const {
        if (clipped_) ReportError(kModule, IDS_FILE_CLIPPED);
        if (overflowed_) ReportError(kModule, IDS_FILE_OVERFLOW);
        if (result == IMPR_DONE && typing_ == Typing::kFromFile) SetDocFileType();
        if (result == IMPR_DONE || result == IMPR_OPTIONSCANCELLED) return ReadResult::kRead;
        return result == IMPR_CANCELLED ? ReadResult::kCancelled : ReadResult::kFailed;
    }

  private:
    bool TakeNumber(const NumberCellRecord& record, Pass pass) {
        const bool fits = FitsInCell(record.value);
        // A number that falls off the sheet is reported as clipped and not also as an overflow,
        // because no overflow cell is stored for it.
        if (!fits && pass == Pass::kPlace && Lands(record.row, record.column)) overflowed_ = true;
        return Place(record.row, record.column,
                     fits ? Cell::Number(static_cast<float>(record.value)) : kOverflowCell, pass);
    }

    bool TakeText(const TextCellRecord& record, Pass pass) {
        return Place(record.row, record.column, Cell::Text(CutText(TextOrEmpty(record.text), kLongestText)),
                     pass);
    }

    // The readers of plain text take the end of the data after the last line for an empty cell. One at the
    // start of a row therefore counts only when something follows it.
    bool TakeEmpty(const CellRecord& record, Pass pass) {
        const bool plain_text = file_type_ == FileTypeCode::kData || file_type_ == FileTypeCode::kText;
        if (!plain_text || record.column != 0) return Place(record.row, record.column, {}, pass);
        // One slot is enough, because Take has already released any earlier held row before it
        // gets here. The row is kept as the source counts it, and Place adds the offset later.
        held_empty_row_ = int32_t{record.row};
        return true;
    }

    bool TakeFormat(const ColumnFormatRecord& record) {
        const int64_t column = int64_t{record.column} + offset_.columns;
        // A format for a column outside the sheet is skipped without setting clipped_, as no data
        // is lost.
        if (!IsValidColumn(column)) return true;
        const auto place = static_cast<int32_t>(column);
        ColumnAttributes attributes = document_.cells.attributes(place);
        ApplyColumnFormat(record.format, attributes);
        document_.cells.SetAttributes(place, attributes);
        return true;
    }

    // A cell that lands beyond the last row or column is left out, and the read then says that the data was
    // clipped: moved onto the edge, it would take the place of a cell of its own. The extent of the source is
    // measured where its cells are, so that a paste can place them all relative to the first.
    bool Place(int64_t source_row, int64_t source_column, const Cell& cell, Pass pass) {
        // The sums are made in 64 bits, so that a large source row plus the offset cannot wrap
        // round to a valid place.
        const int64_t row = source_row + offset_.rows;
        const int64_t column = source_column + offset_.columns;
        if (pass == Pass::kPlace && !IsInSheet(row, column)) {
            clipped_ = true;
            return true;
        }
        // What is negative stays so, for the store to refuse. A place beyond the sheet is left only in
        // measuring, where there are no offsets, so that it fits in 32 bits.
        const auto placed_row = static_cast<int32_t>(std::max<int64_t>(row, -1));
        const auto placed_column = static_cast<int32_t>(std::max<int64_t>(column, -1));
        // The extent grows before the cell is stored, so it also covers a cell that the store then
        // refuses.
        extent_ = RectUnion(extent_, CellRect(placed_row, placed_column));
        return pass == Pass::kMeasure || StoreCell(document_, placed_row, placed_column, cell);
    }

    bool Lands(int64_t source_row, int64_t source_column) const {
        return IsInSheet(source_row + offset_.rows, source_column + offset_.columns);
    }

    // Only the far edges are tested here. Negative places pass, and Place brings them to -1.
    static bool IsInSheet(int64_t row, int64_t column) { return row <= kLastRow && column <= kLastColumn; }

    void SetDocFileType() const {
        // The first file that gives a type settles it. If several files are opened and the first
        // maps to kNoFileType, the next one may still set it.
        if (document_.file_type != kNoFileType) return;
        // FileTypeCode::kOwnSylk also maps to kSylkFile, but it does not mark the file as foreign.
        document_.foreign_file = file_type_ == FileTypeCode::kSylk;
        document_.file_type = DataFileTypeOf(file_type_);
        RememberFileType(*document_.caller, document_.file_type);
    }

    WksDoc& document_;
    CellOffset offset_;
    Typing typing_;
    MarkRect extent_ = RectEmpty();
    FileTypeCode file_type_{};
    std::optional<int32_t> held_empty_row_;
    bool clipped_ = false;
    bool overflowed_ = false;
};

// The state is the address that RunFilter put in host_data, so it is valid only while that import
// runs.
bool TakeRecord(const void* record, uintptr_t state, Pass pass) {
    return reinterpret_cast<WksImportState*>(state)->Take(*static_cast<const CellRecord*>(record), pass);
}

// Loads a filter for one import, of the named file or else of an image. Nothing when it cannot be loaded.
std::optional<ImportResult> RunFilter(const WksDoc& document, std::string_view library_path,
                                      ImportRequest request, Pass pass, WksImportState& state,
                                      const std::string* image = nullptr) {
    // The filter lives until this function returns, so the library is unloaded again after each
    // import. Measuring an image and then pasting it loads it twice.
    const std::optional<LoadedFilter> filter = ImportLoader(*document.caller).LoadImportFilter(library_path);
    if (!filter) return std::nullopt;
    // The callback is set in a local copy of the table. The request points to that copy, which
    // therefore has to last until the filter's call returns.
    SheetImportEntryTable table = filter->library.table();
    table.OutputCallback = pass == Pass::kPlace ? KFWKSVLICALLBACK : KFWKSVLIEXTENTCALLBACK;
    request.callbacks = &table;
    request.host_data = reinterpret_cast<uintptr_t>(&state);
    if (!image) return table.ImportFile(filter->instance.get(), &request);
    return table.ImportData(filter->instance.get(), &request, image->data(),
                            Saturate<uint32_t>(image->size()));
}

ReadResult ImportImage(const ClipboardImage& image, uint16_t flags, WksDoc& document, Pass pass,
                       WksImportState& state) {
    const std::optional<std::string> library = LocateFile(LibraryInstance(), image.library);
    // The path is looked up here without an ImportLoader, so the missing file has to be reported
    // here as well.
    if (!library) {
        ReportError(kModule, IDS_LOADER_NO_FILTER_FILE);
        return ReadResult::kFailed;
    }
    const std::optional<ImportResult> result =
        RunFilter(document, *library, {flags, ""}, pass, state, &image.bytes);
    // No result means that the filter could not be loaded, which LoadImportFilter has already
    // reported.
    return result ? state.Finish(*result) : ReadResult::kFailed;
}

}  // namespace

BOOL KFWKSVLICALLBACK(const void* record, uintptr_t state) { return TakeRecord(record, state, Pass::kPlace); }

BOOL KFWKSVLIEXTENTCALLBACK(const void* record, uintptr_t state) {
    return TakeRecord(record, state, Pass::kMeasure);
}

ReadResult ReadViaImportFilter(const std::string& path, CellOffset& offset, WksDoc& document, Typing typing) {
    const ImportLoader loader(*document.caller);
    const bool attended = document.caller->HasWindows();
    const ImportRequest request{.flags = attended ? kFileFlags : kReadFlags,
                                .file_name = path.c_str(),
                                .options = document.caller->import_options.c_str()};
    // The first turn goes by the file's extension and may ask; each later turn always asks. The
    // loop ends without a library when the user cancels or the library cannot be found.
    for (auto library = loader.ChooseImportFilter(path); library; library = loader.AskImportFileType(path)) {
        // Each attempt has a fresh state, so the extent and the flags of a wrong guess do not
        // carry over.
        WksImportState state(document, offset, typing);
        const std::optional<ImportResult> result =
            RunFilter(document, *library, request, Pass::kPlace, state);
        if (!result) break;
        // With a user present, a wrong type leads to another question. Without one it falls
        // through to Finish, which answers kFailed.
        if (result == IMPR_WRONGTYPE && attended) continue;
        if (result == IMPR_CANTOPEN) ReportError(kModule, IDS_CANNOT_OPEN, path);
        // The extent already includes the offset. A file of 5 rows read at offset 10 fills rows 10
        // to 14 and moves the offset to 15. The maximum keeps the offset from moving up when
        // nothing was placed.
        offset.rows = std::max(offset.rows, state.extent().last_row + 1);
        return state.Finish(*result);
    }
    return ReadResult::kFailed;
}

std::optional<MarkRect> GetImportExtent(const ClipboardImage& image, WksDoc& document) {
    // No offset is given, so the extent is in the image's own rows and columns.
    WksImportState state(document);
    if (ImportImage(image, kPasteFlags, document, Pass::kMeasure, state) != ReadResult::kRead)
        return std::nullopt;
    return IsEmpty(state.extent()) ? std::nullopt : std::optional(state.extent());
}

Pasted PasteViaImportFilter(const ClipboardImage& image, CellOffset offset, WksDoc& document,
                            bool with_options) {
    WksImportState state(document, offset);
    const ReadResult result = ImportImage(image, with_options ? kPasteFlags | IMPF_OPTIONS : kPasteFlags,
                                          document, Pass::kPlace, state);
    // Places before the first row or column enter the extent as -1 although they are not on the
    // sheet, so the block is cut to the sheet.
    return {result, RectIntersection(state.extent(), kWholeSheet)};
}

void RememberFileType(const WksCallerInstance& caller, DataFileType type) {
    // It is a person's habit that is kept, which a conversion in passing says nothing about.
    if (!caller.HasWindows()) return;
    Guarded([&] {
        WritePrivateProfileString(caller.application_name, kFileTypeKey, std::to_string(type),
                                  caller.profile_path);
    });
}

DataFileType RememberedFileType(const WksCallerInstance& caller) {
    const int type =
        GetPrivateProfileInt(caller.application_name, kFileTypeKey, kAsciiFile, caller.profile_path);
    // Any type but kSylkFile is answered as kAsciiFile, so a remembered kExcelFile does not come
    // back as such.
    return type == kSylkFile ? kSylkFile : kAsciiFile;
}

}  // namespace varnholt::worksheet
