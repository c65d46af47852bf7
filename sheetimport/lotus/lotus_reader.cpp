/*
 * Identifies the version from the BOF record, announces it to the sink and hands the remaining
 * records to Wk1Reader or Wk3Reader. ReadToEnd drives either one until the source ends, an EOF
 * record comes or Handle returns false. Both wrap each cell's address and format in a
 * FormattedCell, which settles whether text, a number, a date or an empty cell is sent. WKS and
 * WK1 cells carry their format themselves; for WK3 and WK4 it comes from the grid, so a format
 * record affects only the cells after it.
 */
#include "sheetimport/lotus/lotus_reader.h"

#include <cmath>

#include "runtime/import/import_error.h"
#include "sheetimport/binary_record.h"
#include "sheetimport/date_text.h"
#include "sheetimport/lotus/format_grid.h"
#include "sheetimport/lotus/lotus_numbers.h"

namespace varnholt::sheetimport {
namespace {

enum : uint16_t { kBof = 0x00, kEof = 0x01 };

constexpr std::pair<uint16_t, FileTypeCode> kVersions[] = {
    {0x0404, FileTypeCode::kWks}, {0x0405, FileTypeCode::kWk1}, {0x0406, FileTypeCode::kWk1},
    {0x1000, FileTypeCode::kWk3}, {0x1002, FileTypeCode::kWk4},
};

struct Wk3Address {
    uint16_t row;
    uint8_t sheet;
    uint8_t column;
};

struct Wk3Bof {
    uint16_t version;
    uint16_t revision;
    Wk3Address first;
    Wk3Address last;
};
// The BOF is read as one struct, so padding would shift the addresses. The sizes are 2 + 2 + 4 +
// 4.
static_assert(sizeof(Wk3Bof) == 12);

bool HasSheets(FileTypeCode version) {
    return version == FileTypeCode::kWk3 || version == FileTypeCode::kWk4;
}

std::string_view TerminatedText(const ByteReader& body) {
    // Without a terminator, find gives npos and the whole rest of the body is the text.
    return body.Rest().substr(0, body.Rest().find('\0'));
}

// A label starts with a character that tells its alignment.
std::string_view LabelText(const ByteReader& body) {
    const std::string_view text = TerminatedText(body);
    // On an empty view substr(1) would throw, so an empty label is returned as it is.
    return text.empty() ? text : text.substr(1);
}

// A cell on its way to the sink, which its format may turn into a date or hide.
struct FormattedCell {
    CellSink& sink;
    CellAddress address;
    LotusFormat format;

    void SendText(std::string_view text) const {
        // A hidden cell is still sent, as an empty one, so that its place in the row is not lost.
        format.IsHidden() ? sink.SendEmptyCell(address) : sink.SendTextCell(address, text);
    }

    void SendNumber(double value) const {
        // A formula that failed, or whose text follows, is stored with all exponent bits set.
        if (!std::isfinite(value)) return SendText("NaN");
        if (format.IsHidden()) return sink.SendEmptyCell(address);
        SendFormattedNumber(sink, address, value, format.Date(), DateSystem::k1900);
    }
};

// WKS and WK1.
class Wk1Reader {
  public:
    explicit Wk1Reader(CellSink& sink) : sink_(sink) {}

    // False ends the reading.
    bool Handle(uint16_t opcode, ByteReader body) {
        switch (opcode) {
            case kBlank:
            case kInteger:
            case kNumber:
            case kLabel:
            case kFormula:
            case kString: ReadLotusCell(opcode, body); break;
            case kRange: return ReadRange(body);
            case kColumnWidth: ReadColumnWidth(body); break;
            // The exception ends the import here, before later records are taken for cells.
            case kPassword: throw ImportError("lotimp", VLI_ENCRYPTED);
            default: sink_.UpdateImportProgress();
        }
        return true;
    }

  private:
    enum : uint16_t {
        kRange = 0x06,
        kColumnWidth = 0x08,
        kBlank = 0x0C,
        kInteger = 0x0D,
        kNumber = 0x0E,
        kLabel = 0x0F,
        kFormula = 0x10,
        kString = 0x33,
        kPassword = 0x4B,
    };

    // Sets the origin that later cells are made relative to, so this record has to come before
    // them. A first column of 0xFFFF means an empty worksheet, which is reported and ends the
    // reading.
    bool ReadRange(ByteReader body) {
        constexpr uint16_t kNoCells = 0xFFFF;
        origin_.column = body.Read<uint16_t>();
        origin_.row = body.Read<uint16_t>();
        if (origin_.column != kNoCells) return true;
        sink_.Report("lotimp", kEmptyWorksheetMessage, 0, kFailingError);
        return false;
    }

    void ReadColumnWidth(ByteReader body) {
        const auto column = body.Read<uint16_t>();
        sink_.SendColumnWidths(column, column, body.Read<uint8_t>());
    }

    void ReadLotusCell(uint16_t opcode, ByteReader body) {
        const auto format = body.Read<LotusFormat>();
        // The column is stored before the row, and each read moves the body on. It has its own
        // statement because the order in which call arguments are evaluated is not fixed; two
        // reads inside Relative could swap them.
        const auto column = body.Read<uint16_t>();
        const FormattedCell cell{sink_, origin_.Relative(body.Read<uint16_t>(), column), format};
        // The body now stands at the value, whose type depends on the opcode.
        switch (opcode) {
            case kInteger: return cell.SendNumber(body.Read<int16_t>());
            case kNumber:
            case kFormula: return cell.SendNumber(body.Read<double>());
            case kLabel: return cell.SendText(LabelText(body));
            // The text result of a formula comes in a record of its own. The formula's number, if
            // not finite, has by then been sent as "NaN" for the same address.
            case kString: return cell.SendText(TerminatedText(body));
            default: return sink_.SendEmptyCell(cell.address);
        }
    }

    CellSink& sink_;
    RangeOrigin origin_;
};

// WK3 and WK4.
class Wk3Reader {
  public:
    // The first address in the BOF selects the sheet that is read and is the origin of its cells.
    Wk3Reader(CellSink& sink, const Wk3Bof& bof) : sink_(sink), first_(bof.first), last_(bof.last) {}

    bool Handle(uint16_t opcode, ByteReader body) {
        switch (opcode) {
            case kPassword: throw ImportError("lotimp", VLI_ENCRYPTED);
            case kDefaultWidth: ReadDefaultWidth(body); break;
            case kColumnWidths: ReadColumnWidths(body); break;
            case kFormats:
                // Format records of other sheets are skipped, since the grid has no sheet in its
                // key. Runs of formats begin at the first column of the range, not at column 0.
                if (body.ReadAt<uint8_t>(0) == first_.sheet) formats_.ReadFormats(body, first_.column);
                break;
            default:
                // This relies on the cell opcodes being consecutive, from kError, 0x14, to
                // kString, 0x1A. A new cell opcode outside that range would need its own case.
                if (opcode >= kError && opcode <= kString) ReadWk3Cell(opcode, body);
        }
        sink_.UpdateImportProgress();
        // Only an EOF record, the end of the source or an exception stops the reading of these
        // files.
        return true;
    }

  private:
    enum : uint16_t {
        kPassword = 0x02,
        kDefaultWidth = 0x06,
        kColumnWidths = 0x07,
        kFormats = 0x13,
        kError = 0x14,
        kNotAvailable = 0x15,
        kLabel = 0x16,
        kNumber = 0x17,
        kSmallNumber = 0x18,
        kFormula = 0x19,
        kString = 0x1A,
    };

    void ReadDefaultWidth(const ByteReader& body) {
        if (body.ReadAt<uint8_t>(0) != 0) return;
        sink_.SendColumnWidths(first_.column, last_.column, body.ReadAt<uint8_t>(4));
    }

    void ReadColumnWidths(const ByteReader& body) {
        if (body.ReadAt<uint8_t>(0) != 0) return;
        // Entries are pairs of column and width. A single byte left at the end is ignored.
        for (ByteReader entries = body.From(4); entries.Holds(2);) {
            const auto column = entries.Read<uint8_t>();
            sink_.SendColumnWidths(column, column, entries.Read<uint8_t>());
        }
    }

    void ReadWk3Cell(uint16_t opcode, ByteReader body) {
        const auto [row, sheet, column] = body.Read<Wk3Address>();
        // Cells of further sheets would otherwise land on the addresses of the first one.
        if (sheet != first_.sheet) return;
        const RangeOrigin origin{first_.row, first_.column};
        // The grid is keyed by the row and column of the file, so the lookup takes them as read,
        // while the sink gets them relative to the origin.
        const FormattedCell cell{sink_, origin.Relative(row, column), formats_.At(row, column)};
        switch (opcode) {
            case kError: return cell.SendText("Err");
            case kNotAvailable: return cell.SendText("NaN");
            case kLabel: return cell.SendText(LabelText(body));
            case kString: return cell.SendText(TerminatedText(body));
            case kSmallNumber: return cell.SendNumber(DecodeSmallNumber(body.Read<int16_t>()));
            case kNumber:
            case kFormula: return cell.SendNumber(ReadExtendedReal(body));
        }
    }

    CellSink& sink_;
    Wk3Address first_;
    Wk3Address last_;
    FormatGrid formats_;
};

// The reader is held by value for the whole loop, because its origin or formats must carry over
// from record to record.
template <typename Reader>
void ReadToEnd(Source& source, Reader reader) {
    while (!source.AtEnd()) {
        const auto [opcode, body] = ReadRecord(source);
        // EOF is tested first, so neither reader has to know that opcode.
        if (opcode == kEof || !reader.Handle(opcode, body)) return;
    }
}

}  // namespace

std::optional<FileTypeCode> CheckLotusType(std::string_view bytes) {
    const std::optional<BinaryRecord> bof = FirstRecord(bytes);
    // The size is checked before the version word is read, so a truncated BOF is just an unknown
    // file.
    if (!bof || bof->id != kBof || !bof->body.Holds(sizeof(uint16_t))) return std::nullopt;
    for (const auto& [word, version] : kVersions) {
        // For WK3 and WK4 the body must hold a complete Wk3Bof, as ReadLotusRecords reads it
        // without a further check.
        if (word == bof->body.ReadAt<uint16_t>(0) && (!HasSheets(version) || bof->body.Holds(sizeof(Wk3Bof))))
            return version;
    }
    return std::nullopt;
}

void ReadLotusRecords(Source& source, CellSink& sink) {
    // An unknown version throws before anything has been sent to the sink.
    const std::optional<FileTypeCode> version = CheckLotusType(source.Rest());
    if (!version) throw ImportError("lotimp", VLI_BAD_FORMAT);
    sink.SendBeginOfCells(*version);
    // This consumes the BOF, so the loops start at the record after it. WKS and WK1 need nothing
    // more from its body.
    ByteReader bof = ReadRecord(source).body;
    if (HasSheets(*version)) {
        ReadToEnd(source, Wk3Reader(sink, bof.Read<Wk3Bof>()));
    } else {
        ReadToEnd(source, Wk1Reader(sink));
    }
}

}  // namespace varnholt::sheetimport
