/*
 * Turns a SYLK source into calls on a cell sink. ReadSylkRecords checks the first line, announces
 * the file type and leaves the rest to SylkReader, whose loop picks a handler by the record's
 * letter. The reader's members carry the cell position, the pictures and the date system from one
 * record to the next, so the order of records decides what a cell gets. Format records set up
 * pictures that a later cell record looks up when its value is a number.
 */
#include "sheetimport/sylk/sylk_reader.h"

#include "platform/kernel/text.h"
#include "runtime/import/import_error.h"
#include "sheetimport/date_text.h"
#include "sheetimport/sylk/picture_table.h"
#include "sheetimport/sylk/sylk_record.h"

namespace varnholt::sheetimport {
namespace {

constexpr size_t kShortestLine = 3;  // With its line end.
constexpr int32_t kDateSystem1904 = 4;

// The letters of the ;F field, in the order of NumberFormatKind and of ColumnAlignment.
constexpr std::string_view kKindLetters = "DFEG%$";
constexpr std::string_view kAlignmentLetters = "DLCR";

// The ;F field: a letter for the kind, the digits, and a letter for the alignment.
void ReadNumberFormat(SylkRecord& record, ColumnFormat& format) {
    // FF2R, for example, has its first F taken as the field letter. The second is at index 1 of
    // the kinds, then come 2 digits, and R is at index 3 of the alignments. An unknown kind letter
    // is passed over without its flag, and the digits are still read.
    const char kind_letter = record.ReadCharacter();
    if (!kind_letter) return;
    if (const size_t kind = kKindLetters.find(kind_letter); kind != std::string_view::npos) {
        format.kind = static_cast<NumberFormatKind>(kind);
        format.flags |= CFF_KIND;
    }
    format.digits = Saturate<uint16_t>(record.ReadInteger());
    format.flags |= CFF_DIGITS;
    // At the end of the field the character is 0, which is not among the letters, so the alignment
    // stays unset.
    const size_t alignment = kAlignmentLetters.find(record.ReadCharacter());
    if (alignment != std::string_view::npos) {
        format.alignment = static_cast<ColumnAlignment>(alignment);
        format.flags |= CFF_ALIGNMENT;
    }
}

// Whether a line marks the end of the data in place of an E record. Carriage returns alone are a short line.
bool EndsData(const SylkLine& line) {
    // An E with a bare line feed is 2 characters long and ends the data here. With a carriage
    // return as well it is 3, and the E case in Read ends it.
    return line.text.empty() || line.text.starts_with(kCtrlZ) ||
           line.text.size() + line.end_length < kShortestLine;
}

class SylkReader {
  public:
    explicit SylkReader(CellSink& sink) : sink_(sink) {}

    // From the second line on.
    void Read(Source& source) {
        for (int64_t line_number = 2;; ++line_number) {
            const SylkLine line = ReadSylkLine(source);
            if (EndsData(line)) return;
            SylkRecord record(line.text, line_number, line.has_end);
            switch (record.letter()) {
                case 'C': ReadSylkCell(record); continue;
                case 'F': ReadSylkFormat(record); break;
                case 'P': ReadPicture(record); break;
                case 'O': ReadOptions(record); break;
                case 'E': return;
            }
            sink_.UpdateImportProgress();
        }
    }

  private:
    void ReadSylkCell(SylkRecord& record) {
        char field = record.NextField();
        // The loop stops at K with the position at the value, so X and Y count only when they come
        // before it. C;X3;K5 goes to column index 2 in the row of the record before.
        for (; field && field != 'K'; field = record.NextField()) {
            if (field == 'X') cell_.column = record.ReadIndex();
            if (field == 'Y') cell_.row = record.ReadIndex();
        }
        // Asked for only now, since X and Y may have moved the cell.
        const int32_t picture = pictures_.TakeNumber(cell_);
        if (!field) return sink_.SendEmptyCell(cell_);
        current_picture_ = pictures_.default_number();
        ParseSylkValue(record, picture);
    }

    void ParseSylkValue(const SylkRecord& record, int32_t picture) {
        // A text without its closing quote falls through to the end, where it is either an error
        // of reading, if the data stops there, or a reported bad format.
        if (record.GoesOnWith("\"")) {
            if (const auto text = record.QuotedText()) return sink_.SendTextCell(cell_, *text);
        } else if (const auto number = record.Number()) {
            return SendFormattedNumber(sink_, cell_, *number, SylkCellFormat(record, picture), date_system_);
        }
        if (record.GoesOnWith("TRUE")) return sink_.SendNumberCell(cell_, 1);
        if (record.GoesOnWith("FALSE")) return sink_.SendNumberCell(cell_, 0);

        // An error value such as #N/A leaves the cell empty without a report.
        const bool is_error_value = record.GoesOnWith("#");
        if (!is_error_value && record.ValueMayBeCut()) record.FailCut();
        // The cell is left empty whatever the answer: the rest of the table is worth having.
        if (!is_error_value) sink_.Report("slkio", VLI_BAD_FORMAT, record.line_number(), MSG_QUERY);
        sink_.SendEmptyCell(cell_);
    }

    // Called only for numbers, so an unknown picture number does no harm to a text cell. For a
    // number it stops the whole import, after the warning.
    DateFormat SylkCellFormat(const SylkRecord& record, int32_t picture) {
        if (const auto format = pictures_.Format(picture)) return *format;
        sink_.Report("slkio", VLI_BAD_FORMAT, record.line_number(), MSG_WARNING);
        throw ImportStopped(VLI_BAD_FORMAT);
    }

    void ReadSylkFormat(SylkRecord& record) {
        std::optional<int32_t> picture;
        ColumnFormat format;
        bool is_for_cell = true;
        bool names_cell = false;
        // Fields take effect in the order they stand. C and R use the picture and format gathered
        // so far, so ;P and ;F have to come before them. D uses current_picture_, which may stem
        // from an earlier record.
        while (const char field = record.NextField()) {
            switch (field) {
                case 'P': picture = current_picture_ = record.ReadInteger(); break;
                case 'F': ReadNumberFormat(record, format); break;
                case 'K': format.flags |= CFF_THOUSANDS; break;
                case 'W': ReadWidths(record); break;
                case 'X': cell_.column = record.ReadIndex(); break;
                case 'Y': cell_.row = record.ReadIndex(); break;
                case 'C': FormatColumn(record.ReadIndex(), picture, format); break;
                case 'R':
                    if (picture) pictures_.SetForRow(record.ReadIndex(), *picture);
                    break;
                case 'D': pictures_.SetDefault(current_picture_); break;
            }
            if (field == 'C' || field == 'R' || field == 'D') is_for_cell = false;
            if (field == 'X' || field == 'Y') names_cell = true;
        }
        // A record that names a cell cancels a picture still waiting for the next one. P3 alone
        // waits for the next cell, while P3;Y5;X2 belongs to row index 4, column index 1.
        if (names_cell) pictures_.SetForNextCell(std::nullopt);
        if (picture && is_for_cell)
            names_cell ? pictures_.SetForCell(cell_, *picture) : pictures_.SetForNextCell(picture);
    }

    void FormatColumn(int32_t column, std::optional<int32_t> picture, const ColumnFormat& format) {
        if (picture) pictures_.SetForColumn(column, *picture);
        if (format.flags != CFF_ATTRIBUTES) sink_.SendColumnFormat(column, format);
    }

    void ReadWidths(SylkRecord& record) {
        // W1 3 12 gives the columns of index 0 to 2 the width 12. ReadInteger skips the spaces
        // between them.
        const int32_t first = record.ReadIndex();
        const int32_t last = record.ReadIndex();
        sink_.SendColumnWidths(first, last, Saturate<uint16_t>(record.ReadInteger()));
    }

    // The fonts of ;F and ;E are numbered among the pictures. Writers put them after the pictures.
    void ReadPicture(SylkRecord& record) {
        const char field = record.NextField();
        if (field == 'P' || field == 'F' || field == 'E') pictures_.Add(record.RestOfLine());
    }

    void ReadOptions(SylkRecord& record) {
        while (const char field = record.NextField()) {
            // Numbers are sent as they are read, so the change holds only for cells after this
            // record.
            if (field == 'V' && record.ReadInteger() == kDateSystem1904) date_system_ = DateSystem::k1904;
        }
    }

    CellSink& sink_;
    CellAddress cell_;  // Carries over from record to record.
    PictureTable pictures_;
    int32_t current_picture_ = 0;  // The latest of ;P, until a cell's value: what ;D makes the default.
    DateSystem date_system_ = DateSystem::k1900;
};

}  // namespace

std::optional<FileTypeCode> CheckSylkType(Source& source) {
    SkipByteOrderMark(source);
    const std::string_view line = ReadSylkLine(source).text;
    // Without a semicolon the whole line is the code. ID may be in either case, but ;PWKS has to
    // match exactly and follow it directly.
    const std::string_view code = line.substr(0, line.find(';'));
    if (!EqualsIgnoreCase(code, "ID")) return std::nullopt;
    return line.substr(code.size()).starts_with(";PWKS") ? FileTypeCode::kOwnSylk : FileTypeCode::kSylk;
}

void ReadSylkRecords(Source& source, CellSink& sink) {
    const std::optional<FileTypeCode> file_type = CheckSylkType(source);
    if (!file_type) throw ImportError("slkimp", VLI_BAD_FORMAT, 1);
    sink.SendBeginOfCells(*file_type);
    SylkReader(sink).Read(source);
}

}  // namespace varnholt::sheetimport
