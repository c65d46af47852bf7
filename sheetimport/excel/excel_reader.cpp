/*
 * Walks the records from a BOF to its EOF and sends the cells to the sink. A record is tried as a
 * cell first and then as a setting; settings such as formats, date system and origin stay in the
 * reader and act on the cells after them, so the order in the file matters. For a workbook the
 * global part is read first and yields the formats and the list of sheets. The reader then jumps
 * to the picked sheet and reads it with that state still in place.
 */
#include "sheetimport/excel/excel_reader.h"

#include <bit>

#include "runtime/import/import_error.h"
#include "sheetimport/binary_record.h"
#include "sheetimport/date_text.h"
#include "sheetimport/excel/biff.h"
#include "sheetimport/excel/cell_formats.h"
#include "sheetimport/excel/stream_finder.h"

namespace varnholt::sheetimport {
namespace {

using namespace biff;

// A record body of this size or more is reported as a read error.
constexpr size_t kImpossibleLength = 0x8000;

// BIFF2 keeps the indexes of XF records and formats in six bits.
constexpr uint8_t kIndexBits = 0x3F;

// The two lowest bits are flags, the other 30 an integer or the top of a double. 4939 is 1234 with
// both flags set and gives 12.34; 0x3FF00000 has none and gives 1.0. The signed shift keeps
// negative integers negative.
double DecodeRk(uint32_t rk) {
    constexpr uint32_t kHundredths = 1;
    constexpr uint32_t kInteger = 2;
    const double value = rk & kInteger
                             ? static_cast<int32_t>(rk) >> 2
                             : std::bit_cast<double>(uint64_t{rk & ~(kHundredths | kInteger)} << 32);
    return rk & kHundredths ? value / 100 : value;
}

// A text after its length, cut to what the record holds.
template <typename Length>
std::string_view CountedText(ByteReader body) {
    // The reader is a copy, so the caller's position does not move. The text is a view into the
    // stream's bytes.
    const auto length = body.Read<Length>();
    return body.Rest().substr(0, length);
}

// The result of a formula is a text of at most 255 bytes, whatever its length says, cut before a character of
// UTF-8 that would be split.
template <typename Length>
std::string_view FormulaText(ByteReader body) {
    constexpr size_t kLongestResult = 255;
    return CutText(CountedText<Length>(body), kLongestResult);
}

// Widths are stored in 256ths of a character.
uint16_t ReadWidth(ByteReader& body) { return body.Read<uint16_t>() >> 8; }

// Counts the parts whose EOF must not be taken for the end of the sheet. In the versions before
// BIFF5 only a chart counts.
bool OpensSubstream(const BinaryRecord& record) {
    if (record.id == kBof5) return true;
    return (record.id == kBof2 || record.id == kBof3 || record.id == kBof4) &&
           record.body.Holds(sizeof(Bof)) && record.body.ReadAt<Bof>(0).document_type == kChart;
}

class ExcelReader {
  public:
    ExcelReader(Source& source, CellSink& sink, const BiffStream& stream)
        : source_(source),
          sink_(sink),
          version_(stream.version),
          stream_start_(stream.start),
          stream_(stream.BytesIn(source.bytes())) {
        // Has to come before any FORMAT record, which may replace a built-in format. In earlier
        // versions formats are numbered by counting from 0, and the 48 entries made here would
        // shift them all.
        if (version_ == FileTypeCode::kBiff5) formats_.DefineBuiltInFormats();
    }

    // Reads from a BOF to its EOF. False when the data ends before that.
    bool ReadSubstream() {
        // Passes over the opening BOF, which would otherwise count as an embedded part and use up
        // the final EOF.
        NextRecord();

        // An embedded chart repeats its values in records like those of cells.
        size_t open_substreams = 0;
        while (!stream_.AtEnd()) {
            const BinaryRecord record = NextRecord();
            if (record.id == kEof) {
                // The count is compared before it is lowered. With one chart open, the first EOF
                // brings it from 1 to 0 and the next one ends the sheet.
                if (open_substreams-- == 0) return true;
            } else if (OpensSubstream(record)) {
                ++open_substreams;
            } else if (open_substreams == 0) {
                if (ReadCell(record.id, record.body)) continue;
                ReadSetting(record.id, record.body);
            }
            sink_.UpdateImportProgress();
        }
        return false;
    }

    // Excel closes each part of a workbook, so one that is left open has been cut short.
    void ReadWorkbook(const SheetPicker& pick_worksheet) {
        if (!ReadSubstream()) throw TruncatedInput();
        if (sheet_names_.empty()) return;
        const std::optional<size_t> sheet = pick_worksheet(sheet_names_);
        if (!sheet) return;
        // The positions count from the start of the stream. The checked access throws if the
        // picker answers an index that is not in the list.
        stream_.Seek(sheet_positions_.at(*sheet));
        // A position without a whole record counts as a cut file, one that leads to anything but a
        // worksheet as a bad format.
        if (!FirstRecord(stream_.Rest())) throw TruncatedInput();
        if (!StartsWorksheet(stream_.Rest())) throw ImportError("xlsimp", VLI_BAD_FORMAT);
        if (!ReadSubstream()) throw TruncatedInput();
    }

  private:
    BinaryRecord NextRecord() {
        const BinaryRecord record = ReadRecord(stream_);
        if (record.body.size() >= kImpossibleLength) throw ImportError("xlsio", VLI_READ_ERROR);
        // A stream out of a compound file starts at 0, so there the progress follows the stream
        // and not the place in the file.
        source_.Seek(stream_start_ + stream_.position());
        return record;
    }

    // False for a record that holds no cell.
    bool ReadCell(uint16_t id, ByteReader body) {
        switch (id) {
            // The head is read while the arguments are evaluated, which moves body on to the value
            // before the called method reads it. The other cases work the same way.
            case kNumber: ReadValue<double>(ReadHead(body), body); break;
            case kNumber2: ReadValue<double>(ReadHead2(body), body); break;
            case kInteger2: ReadValue<uint16_t>(ReadHead2(body), body); break;
            case kRk: ReadRk(ReadHead(body), body); break;
            case kMulRk: ReadMulRk(body); break;
            case kLabel:
            case kRichString: ReadText<uint16_t>(ReadHead(body), body); break;
            case kLabel2: ReadText<uint8_t>(ReadHead2(body), body); break;
            case kBoolErr: ReadBoolErr(ReadHead(body), body); break;
            case kBoolErr2: ReadBoolErr(ReadHead2(body), body); break;
            case kBlank:
            case kBlank2: sink_.SendEmptyCell(ReadAddress(body)); break;
            case kFormula3:
            case kFormula4: ReadFormula(ReadHead(body), body); break;
            case kFormula:
                // BIFF2 and BIFF5 share this id, but a BIFF2 cell has three bytes of attributes
                // where BIFF5 has a two-byte XF index.
                ReadFormula(version_ == FileTypeCode::kBiff2 ? ReadHead2(body) : ReadHead(body), body);
                break;
            // The text belongs to the last FORMULA record, which left its address in
            // formula_cell_.
            case kString: sink_.SendTextCell(formula_cell_, FormulaText<uint16_t>(body)); break;
            case kString2: sink_.SendTextCell(formula_cell_, FormulaText<uint8_t>(body)); break;
            default: return false;
        }
        return true;
    }

    void ReadSetting(uint16_t id, ByteReader body) {
        switch (id) {
            case kDimensions:
            case kDimensions2: return ReadDimensions(body);
            case kFormat2: return formats_.AppendFormat(CountedText<uint8_t>(body));
            case kFormat4: return ReadFormat(body);
            case kXf2: return formats_.AppendXf(body.ReadAt<uint8_t>(2) & kIndexBits);
            case kXf3:
            case kXf4: return formats_.AppendXf(body.ReadAt<uint8_t>(1));
            case kXf5: return formats_.AppendXf(body.ReadAt<uint16_t>(2));
            // Stays in force for the cells that follow, until the next IXFE record.
            case kIxfe: ixfe_ = body.Read<uint16_t>(); return;
            case kDateSystem: return ReadDateSystem(body);
            case kFilePass: throw ImportError("xlsimp", VLI_ENCRYPTED);
            case kColumnWidth2: return ReadColumnWidths<uint8_t>(body, 0);
            case kColumnInfo: return ReadColumnWidths<uint16_t>(body, CFF_ALIGNMENT);
            // The column bits and the standard width may come in either order. Each record tries
            // to send, and nothing goes out until both are there.
            case kGcw: standard_columns_ = CountedText<uint16_t>(body); return SendStandardWidths();
            case kStandardWidth: standard_width_ = ReadWidth(body); return SendStandardWidths();
            case kBoundSheet: return ReadBoundSheet(body);
        }
    }

    struct CellHead {
        CellAddress address;
        DateFormat format;
    };

    CellAddress ReadAddress(ByteReader& body) const {
        // The row is read in a statement of its own because C++ does not fix the order in which
        // arguments are evaluated.
        const auto row = body.Read<uint16_t>();
        return origin_.Relative(row, body.Read<uint16_t>());
    }

    CellHead ReadHead(ByteReader& body) const {
        // Braces are evaluated from left to right, so the address is read before the XF index.
        return {ReadAddress(body), formats_.OfXf(body.Read<uint16_t>())};
    }

    // A BIFF2 cell has three bytes of attributes. They name an XF, defer to the IXFE record before the cell,
    // or name the format themselves.
    CellHead ReadHead2(ByteReader& body) const {
        const CellAddress address = ReadAddress(body);
        // The upper two bits are masked off: 0x45 names XF 5, 0xBF becomes 63 and defers to IXFE,
        // and 0x40 becomes 0, which leaves the choice to the format index in the next byte.
        const int xf = body.Read<uint8_t>() & kIndexBits;
        const int format_index = body.Read<uint8_t>() & kIndexBits;
        body.Skip(1);
        return {address,
                xf == 0 ? formats_.OfIndex(format_index) : formats_.OfXf(xf == kIndexBits ? ixfe_ : xf)};
    }

    void SendNumber(const CellHead& cell, double value) {
        SendFormattedNumber(sink_, cell.address, value, cell.format, date_system_);
    }

    template <typename Number>
    void ReadValue(const CellHead& cell, ByteReader& body) {
        SendNumber(cell, body.Read<Number>());
    }

    void ReadRk(const CellHead& cell, ByteReader& body) { SendNumber(cell, DecodeRk(body.Read<uint32_t>())); }

    template <typename Length>
    void ReadText(const CellHead& cell, ByteReader& body) {
        sink_.SendTextCell(cell.address, CountedText<Length>(body));
    }

    void ReadMulRk(ByteReader& body) {
        constexpr size_t kEntrySize = 6;
        CellAddress address = ReadAddress(body);
        // The last column stands at the very end of the record. Columns 3 to 5 give 3 entries; a
        // last column before the first gives none.
        int count = body.ReadAt<uint16_t>(body.size() - 2) - body.ReadAt<uint16_t>(2) + 1;
        // The two extra bytes are that last column, which must not be read as part of an entry
        // when the count is too high.
        for (; count > 0 && body.Holds(kEntrySize + 2); --count, ++address.column)
            ReadRk({address, formats_.OfXf(body.Read<uint16_t>())}, body);
    }

    void ReadBoolErr(const CellHead& cell, ByteReader& body) {
        const bool value = body.Read<uint8_t>() != 0;
        const bool is_error = body.Read<uint8_t>() != 0;
        // A boolean is sent as the number 1 or 0, an error as an empty cell.
        is_error ? sink_.SendEmptyCell(cell.address) : sink_.SendNumberCell(cell.address, value);
    }

    // A result that is no number hides in the bits of a NaN.
    void ReadFormula(const CellHead& cell, ByteReader& body) {
        constexpr uint16_t kNoNumber = 0xFFFF;
        enum : uint8_t { kTextFollows = 0, kBoolean = 1 };

        // Set before any return, since a STRING record that follows has no address of its own.
        formula_cell_ = cell.address;
        const ByteReader result = body.ReadBlock(sizeof(double));
        // These are the top two bytes of the double. With all their bits set it is a NaN, so no
        // ordinary number is mistaken for another kind of result.
        if (result.ReadAt<uint16_t>(6) != kNoNumber) return SendNumber(cell, result.ReadAt<double>(0));
        switch (result.ReadAt<uint8_t>(0)) {
            // Nothing is sent yet; the STRING record brings the text.
            case kTextFollows: return;
            case kBoolean: return sink_.SendNumberCell(cell.address, result.ReadAt<uint8_t>(2));
            default: return sink_.SendEmptyCell(cell.address);
        }
    }

    // Some programs write an origin that lies beyond the end of the range.
    void ReadDimensions(ByteReader body) {
        const auto read_origin = [&body] {
            const auto first = body.Read<uint16_t>();
            // The second number is the end of the range: 3 and 10 give the origin 3, while 12 and
            // 10 give 0. Rows are read first, then columns.
            return first < body.Read<uint16_t>() ? first : uint16_t{0};
        };
        origin_.row = read_origin();
        origin_.column = read_origin();
    }

    void ReadFormat(ByteReader body) {
        const auto index = body.Read<uint16_t>();
        const std::string_view text = CountedText<uint8_t>(body);
        // BIFF4 also has the leading field, which is read to get past it and then left unused.
        version_ == FileTypeCode::kBiff5 ? formats_.DefineFormat(index, text) : formats_.AppendFormat(text);
    }

    void ReadDateSystem(ByteReader body) {
        if (body.Read<uint16_t>() == 1) date_system_ = DateSystem::k1904;
    }

    template <typename Column>
    void ReadColumnWidths(ByteReader body, ColumnFormatFlags more_flags) {
        const auto first = body.Read<Column>();
        const auto last = body.Read<Column>();
        sink_.SendColumnWidths(first, last, ReadWidth(body), more_flags);
    }

    void SendStandardWidths() {
        if (!standard_width_) return;
        // Each byte covers eight columns, and bits beyond the last column of the sheet are
        // ignored.
        const int columns = std::min(static_cast<int>(standard_columns_.size()) * 8, kColumnCount);
        for (int column = 0; column < columns; ++column) {
            // Column 10 is bit 2 of byte 1.
            if (standard_columns_[column / 8] >> column % 8 & 1)
                sink_.SendColumnWidths(column, column, *standard_width_);
        }
    }

    // Charts, macro sheets and modules have other types.
    void ReadBoundSheet(const ByteReader& body) {
        constexpr uint8_t kWorksheetType = 0;
        // The comparison relies on the type codes rising with the version.
        if (version_ < FileTypeCode::kBiff4) throw ImportError("xlsio", VLI_BAD_FORMAT);
        if (body.ReadAt<uint8_t>(5) != kWorksheetType) return;
        // Name and position are added together and only for worksheets, so the index that the
        // picker answers fits both lists.
        sheet_names_.emplace_back(CountedText<uint8_t>(body.From(6)));
        sheet_positions_.push_back(body.ReadAt<uint32_t>(0));
    }

    Source& source_;  // Only follows the stream, to show the progress.
    CellSink& sink_;
    FileTypeCode version_;
    size_t stream_start_;
    ByteReader stream_;

    RangeOrigin origin_;
    CellAddress formula_cell_;
    CellFormats formats_;
    uint16_t ixfe_ = 0;
    DateSystem date_system_ = DateSystem::k1900;
    std::optional<uint16_t> standard_width_;
    std::string_view standard_columns_;  // A bit for each column that has the standard width.
    std::vector<std::string> sheet_names_;
    std::vector<uint32_t> sheet_positions_;
};

}  // namespace

void ReadBiffRecords(Source& source, CellSink& sink, const SheetPicker& pick_worksheet) {
    // Has to outlive the reader, which keeps views into the bytes of a stream taken from a
    // compound file.
    const std::optional<BiffStream> stream = CheckBiffType(source.bytes());
    if (!stream) throw ImportError("xlsimp", VLI_BAD_FORMAT);
    sink.SendBeginOfCells(stream->version);
    ExcelReader reader(source, sink, *stream);
    if (stream->is_workbook) {
        reader.ReadWorkbook(pick_worksheet);
    } else {
        // The result is ignored, so a lone worksheet that merely lacks its EOF keeps the cells
        // already sent.
        reader.ReadSubstream();
    }
}

}  // namespace varnholt::sheetimport
