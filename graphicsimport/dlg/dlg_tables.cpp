/*
 * Makes the first pass over the file: the header gives the projection's parameters, and each
 * element after it becomes an entry in DlgTables. Coordinates and line lists stay as views of the
 * file's bytes, while attribute pairs are turned into numbers at once. ParseDlgHeader has to run
 * before BuildReferenceTables, as it both supplies the parameters and moves the source to the
 * first element.
 */
#include "graphicsimport/dlg/dlg_tables.h"

#include <algorithm>
#include <set>

namespace varnholt::graphicsimport::dlg {
namespace {

// The header's records, counted from 1.
enum : size_t { kCodesRecord = 4, kFirstParameterRecord, kFirstCornerRecord = 11, kHeaderRecords = 15 };

// The offsets of the fields.
enum : size_t { kLevelField = 0, kReferenceSystemField = 6 };
// Which fields a record has depends on its letter. A line has its left and right area at 18 and
// 24, where a node or an area has the y of its point.
enum : size_t {
    kIdField = 1,
    kPointField = 6,
    kLeftAreaField = 18,
    kRightAreaField = 24,
    kLineCountField = 36,
    kCoordinateCountField = 42,
    kPairCountField = 48,
    kIslandCountField = 60,
};

constexpr size_t kIdWidth = 5;
constexpr size_t kParameterWidth = 24;
constexpr int32_t kFullTopologyLevel = 3;
constexpr int32_t kAlbersSystem = 3;

std::string_view HeaderRecord(const Source& source, size_t number) {
    // Record 4 starts at byte 240.
    return source.From((number - 1) * kRecordSize).ReadBytes(kRecordSize);
}

double Parameter(const Source& source, size_t index) {
    constexpr size_t kPerRecord = kListWidth / kParameterWidth;
    // Three parameters fit in a record, so index 7 is in the third parameter record, at offset 24.
    return RealAt(HeaderRecord(source, kFirstParameterRecord + index / kPerRecord),
                  index % kPerRecord * kParameterWidth, kParameterWidth);
}

class TableBuilder {
  public:
    TableBuilder(Source& source, DlgTables& tables) : source_(source), tables_(tables) {}

    // Takes one element with all its lists. Each reader has to take every list in the file's
    // order, used or not, or the next call would start in the middle of one.
    void ReadElement() {
        const std::string_view record = source_.ReadBytes(kRecordSize);
        switch (record.front()) {
            case 'N': return ReadNode(record);
            case 'A': return ReadArea(record);
            case 'L': return ReadLine(record);
            default: throw ImportStopped(KTI_BAD_FORMAT);
        }
    }

  private:
    // Lines and nodes are later found by id less one, so a gap or a repeat would lead to the wrong
    // element.
    static void RequireNextId(std::string_view record, size_t count) {
        if (std::cmp_not_equal(IntegerAt(record, kIdField, kIdWidth), count + 1))
            throw ImportError("dlgimp.c", KTI_BAD_FORMAT);
    }

    void ReadNode(std::string_view record) {
        RequireNextId(record, tables_.nodes.size());
        const IdList lines(source_, IntegerAt(record, kLineCountField));
        // Built only to move the source past the node's attributes.
        const AttributeList passed_over(source_, IntegerAt(record, kPairCountField));
        // A node is free when no line meets it.
        tables_.nodes.push_back({PointAt(record, kPointField), lines.size() == 0});
    }

    // A list has room for no more islands than it has entries.
    void ReadArea(std::string_view record) {
        const IdList lines(source_, IntegerAt(record, kLineCountField));
        // A negative count becomes 0. The limit matters because SendDlgPolygon makes a size for
        // each ring, and the file could name any number. One ring is added for the outer boundary,
        // so 2 islands make 3 rings.
        const size_t islands = std::clamp<int64_t>(IntegerAt(record, kIslandCountField), 0, lines.size());
        tables_.areas.push_back({IntegerAt(record, kIdField, kIdWidth), PointAt(record, kPointField), lines,
                                 ReadPairs(record), islands + 1});
    }

    void ReadLine(std::string_view record) {
        RequireNextId(record, tables_.lines.size());
        // With the same area on both sides, the line bounds nothing.
        const bool is_free = IntegerAt(record, kLeftAreaField) == IntegerAt(record, kRightAreaField);
        const CoordinateList coordinates(source_, IntegerAt(record, kCoordinateCountField));
        tables_.lines.push_back({is_free, coordinates, ReadPairs(record)});
        // The total against which ReadLineList measures an area's list.
        tables_.coordinate_count += coordinates.size();
    }

    // Pairs of all lines and areas share one vector, and each element keeps only its start and
    // count there.
    PairRange ReadPairs(std::string_view record) {
        const AttributeList list(source_, IntegerAt(record, kPairCountField));
        // Made before the loop, while the size of the vector is still the index of the first new
        // pair.
        const PairRange range{tables_.pairs.size(), list.size()};
        for (size_t i = 0; i < list.size(); ++i) {
            tables_.pairs.push_back({Saturate<int16_t>(IntegerAt(list[i], 0)),
                                     Saturate<int16_t>(IntegerAt(list[i], kIntegerWidth))});
        }
        return range;
    }

    Source& source_;
    DlgTables& tables_;
};

}  // namespace

bool CheckDlgFormat(const Source& source) {
    // The size is tested first, so that the records looked at next are there.
    return source.Holds(kFirstCornerRecord, kRecordSize) &&
           IntegerAt(HeaderRecord(source, kCodesRecord), kLevelField) == kFullTopologyLevel &&
           HeaderRecord(source, kFirstCornerRecord).starts_with("SW");
}

std::optional<AlbersParameters> ParseDlgHeader(Source& source) {
    // Besides proving that the header is complete, this leaves the source at byte 1200, where the
    // elements begin.
    if (!SourceSeek(source, kHeaderRecords * kRecordSize)) return std::nullopt;
    const std::string_view codes = HeaderRecord(source, kCodesRecord);
    if (IntegerAt(codes, kLevelField) != kFullTopologyLevel ||
        IntegerAt(codes, kReferenceSystemField) != kAlbersSystem)
        return std::nullopt;

    const auto real = [&](size_t index) { return Parameter(source, index); };
    const auto angle = [&](size_t index) { return PackedDmsToRadians(real(index)); };
    // The order is that of the struct's members. Parameters 2 to 5 are packed angles, the others
    // plain numbers.
    return AlbersParameters{real(0), real(1), angle(2), angle(3), angle(4), angle(5), real(6), real(7)};
}

DlgTables BuildReferenceTables(Source& source, const AlbersParameters& parameters, DrawingSink& sink) {
    DlgTables tables{.parameters = parameters};
    // Stops when less than a whole record is left, so a file with no elements gives empty tables.
    for (TableBuilder builder(source, tables); source.Holds(kRecordSize); sink.Progress())
        builder.ReadElement();

    // A line end or padding may follow the last record, but not the start of another element.
    if (SourceRead(source, kRecordSize).find_first_of("NAL") == 0)
        throw ImportError("dlgimp.c", KTI_BAD_FORMAT);
    return tables;
}

// Keeps the order of first appearance, which the set alone would lose: (2, 1), (1, 1), (2, 1)
// gives (2, 1), (1, 1).
std::vector<AttributePair> DistinctPairs(const DlgTables& tables) {
    std::set<AttributePair> seen;
    std::vector<AttributePair> distinct;
    for (const AttributePair pair : tables.pairs) {
        if (seen.insert(pair).second) distinct.push_back(pair);
    }
    return distinct;
}

}  // namespace varnholt::graphicsimport::dlg
