#include "graphicsimport/dxf/group_reader.h"

#include "runtime/import/import_error.h"

namespace varnholt::graphicsimport::dxf {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF\r\n\x1A\0"sv;
constexpr int kUnknownCode = 100'000;

// Releases up to 12 write a code in one byte, with this one before each of the codes of extended data.
constexpr uint8_t kWideCodeEscape = 255;

// How a value lies in a binary file. A number has its size, a chunk of bytes a length byte before it.
constexpr uint8_t kNoValue = 0;
constexpr uint8_t kText = 0xFF;
constexpr uint8_t kChunk = 0xFE;
constexpr int kHighestCode = 1071;

constexpr std::array<uint8_t, kHighestCode + 1> BinaryValueTable() {
    const struct {
        int first;
        int last;
        uint8_t value;
    } ranges[] = {
        {0, 9, kText},       {10, 59, 8},          {60, 79, 2},       {90, 99, 4},
        {100, 109, kText},   {110, 149, 8},        {160, 169, 8},     {170, 179, 2},
        {210, 239, 8},       {270, 289, 2},        {290, 299, 1},     {300, 309, kText},
        {310, 319, kChunk},  {320, 369, kText},    {370, 389, 2},     {390, 399, kText},
        {400, 409, 2},       {410, 419, kText},    {420, 429, 4},     {430, 439, kText},
        {440, 459, 4},       {460, 469, 8},        {470, 481, kText}, {kComment, kComment, kText},
        {1000, 1009, kText}, {1004, 1004, kChunk}, {1010, 1059, 8},   {1060, 1070, 2},
        {1071, 1071, 4},
    };
    // Of two ranges the later counts.
    std::array<uint8_t, kHighestCode + 1> table{};
    for (const auto& range : ranges) {
        for (int code = range.first; code <= range.last; ++code) table[code] = range.value;
    }
    return table;
}
constexpr std::array<uint8_t, kHighestCode + 1> kBinaryValues = BinaryValueTable();

// Releases from 13 on write every code in two bytes. A file starts with a marker, or else a comment.
bool HasWideCodes(std::string_view groups) {
    const auto starts_with_code = [groups](int code) {
        return groups.size() >= 2 && static_cast<uint8_t>(groups[0]) == (code & 0xFF) &&
               static_cast<uint8_t>(groups[1]) == code >> 8;
    };
    return starts_with_code(kMarker) || starts_with_code(kComment);
}

// A line ends in a line feed, in a carriage return, or in a line feed after carriage returns, of which each
// transfer in text mode has added one.
size_t LineEndLength(std::string_view end) {
    constexpr size_t kMostReturns = 8;
    size_t returns = 0;
    while (returns < end.size() && returns < kMostReturns && end[returns] == '\r') ++returns;
    if (returns == end.size()) return returns;
    return end[returns] == '\n' ? returns + 1 : 1;
}

}  // namespace

GroupReader::GroupReader(const Source& source) : binary_(source.Rest().starts_with(kBinarySentinel)) {
    bytes_ = ByteReader(binary_ ? source.Rest() : source.RestOfText());
    if (binary_) {
        bytes_.Skip(kBinarySentinel.size());
        wide_codes_ = HasWideCodes(bytes_.Rest());
    } else if (bytes_.Rest().starts_with(kByteOrderMark)) {
        bytes_.Skip(kByteOrderMark.size());
    }
}

const Group& GroupReader::Next() {
    do {
        binary_ ? ReadBinaryGroup() : ReadAsciiGroup();
        ++groups_read_;
    } while (group_.code == kComment);
    return group_;
}

void GroupReader::ReadAsciiGroup() {
    const std::string_view digits = ReadLine();
    int code = digits.empty() ? kUnknownCode : 0;
    for (const char digit : digits) {
        if (!IsDigit(digit)) Fail();
        code = std::min(code * 10 + (digit - '0'), kUnknownCode);
    }
    group_ = {code, {ReadLine()}};
}

void GroupReader::ReadBinaryGroup() {
    int code = wide_codes_ ? ReadBinaryNumber<uint16_t>() : ReadBinaryNumber<uint8_t>();
    if (code == kWideCodeEscape && !wide_codes_) code = ReadBinaryNumber<uint16_t>();
    const uint8_t value = code <= kHighestCode ? kBinaryValues[code] : kNoValue;
    if (value == kText) {
        const size_t length = bytes_.Rest().find('\0');
        if (length == std::string_view::npos) Fail();
        group_ = {code, {bytes_.ReadBytes(length + 1).substr(0, length)}};
        return;
    }
    const size_t size = value == kChunk ? ReadBinaryNumber<uint8_t>() : value;
    if (value == kNoValue || !bytes_.Holds(size)) Fail();
    group_ = {code, {bytes_.ReadBytes(size), true}};
}

template <typename Number>
Number GroupReader::ReadBinaryNumber() {
    if (!bytes_.Holds(sizeof(Number))) Fail();
    return bytes_.Read<Number>();
}

// Without its leading blanks and its end.
inline std::string_view GroupReader::ReadLine() {
    const std::string_view rest = bytes_.Rest();
    if (rest.empty()) Fail();
    ++line_;
    size_t begin = 0;
    while (begin < rest.size() && (rest[begin] == ' ' || rest[begin] == '\t')) ++begin;
    size_t end = begin;
    while (end < rest.size() && rest[end] != '\r' && rest[end] != '\n') ++end;
    bytes_.Skip(end + LineEndLength(rest.substr(end)));
    return rest.substr(begin, end - begin);
}

void GroupReader::Fail() const { throw ImportError("dxfio.c", KTI_BAD_FORMAT, line_); }

}  // namespace varnholt::graphicsimport::dxf
