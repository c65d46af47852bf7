#include "sheetimport/excel/stream_finder.h"

#include "sheetimport/binary_record.h"
#include "sheetimport/excel/biff.h"
#include "sheetimport/excel/compound_file.h"

namespace varnholt::sheetimport {
namespace {

constexpr std::pair<uint16_t, FileTypeCode> kVersions[] = {
    {biff::kBof2, FileTypeCode::kBiff2},
    {biff::kBof3, FileTypeCode::kBiff3},
    {biff::kBof4, FileTypeCode::kBiff4},
    {biff::kBof5, FileTypeCode::kBiff5},
};

// A file saved for both Excel 95 and Excel 97 has both, and BIFF5 in the first.
constexpr std::string_view kStreamNames[] = {"Book", "Workbook"};

// The id and the length of a BIFF5 BOF.
constexpr std::string_view kBof5Header{"\x09\x08\x08\x00", 4};

struct StreamStart {
    FileTypeCode version;
    biff::Bof bof;

    // BIFF8 shares its BOF's id with BIFF5.
    bool IsBiff8() const { return version == FileTypeCode::kBiff5 && bof.version == biff::kVersion8; }
    bool IsWorksheet() const { return bof.document_type == biff::kWorksheet; }
    bool IsWorkbook() const {
        return version == FileTypeCode::kBiff5 && bof.document_type == biff::kWorkbookGlobals;
    }
    bool IsReadable() const { return !IsBiff8() && (IsWorksheet() || IsWorkbook()); }
};

std::optional<StreamStart> StartOf(std::string_view bytes) {
    const std::optional<BinaryRecord> record = FirstRecord(bytes);
    if (!record || !record->body.Holds(sizeof(biff::Bof))) return std::nullopt;
    for (const auto& [id, version] : kVersions) {
        if (id == record->id) return StreamStart{version, record->body.ReadAt<biff::Bof>(0)};
    }
    return std::nullopt;
}

std::optional<BiffStream> ScanForWorkbook(std::string_view file) {
    constexpr size_t kBofSize = kBof5Header.size() + 8;
    for (size_t at = file.find(kBof5Header); at != std::string_view::npos && file.size() - at >= kBofSize;
         at = file.find(kBof5Header, at + 1)) {
        const std::optional<StreamStart> start = StartOf(file.substr(at));
        if (start && start->IsWorkbook() && start->IsReadable()) return BiffStream{start->version, true, at};
    }
    return std::nullopt;
}

}  // namespace

std::optional<BiffStream> CheckBiffType(std::string_view file) {
    if (const auto start = StartOf(file)) {
        if (start->IsReadable()) return BiffStream{start->version, start->IsWorkbook()};
        if (start->IsBiff8()) return std::nullopt;
    }
    bool has_biff8 = false;
    for (const std::string_view name : kStreamNames) {
        std::optional<std::string> bytes = ReadCompoundStream(file, name);
        const std::optional<StreamStart> start = bytes ? StartOf(*bytes) : std::nullopt;
        if (!start) continue;
        if (start->IsReadable()) return BiffStream{start->version, start->IsWorkbook(), 0, std::move(bytes)};
        has_biff8 |= start->IsBiff8();
    }

    // In a BIFF8 file the scan could only find an object that is embedded in it.
    return has_biff8 ? std::nullopt : ScanForWorkbook(file);
}

// The version in a sheet's BOF does not count: Excel 97 writes its own there, also in a BIFF5 workbook.
bool StartsWorksheet(std::string_view bytes) {
    const std::optional<StreamStart> start = StartOf(bytes);
    return start && start->IsWorksheet();
}

}  // namespace varnholt::sheetimport
