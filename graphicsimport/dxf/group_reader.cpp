#include "graphicsimport/dxf/group_reader.h"

#include "runtime/import/import_error.h"

namespace varnholt::graphicsimport::dxf {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF\r\n\x1A\0"sv;
constexpr int kUnknownCode = 100'000;

// The bytes of a number in a binary file, where a code is one byte; 0 for a code that has no number.
constexpr size_t BinaryNumberSize(int code) {
    const auto within = [code](int first, int last) { return code >= first && code <= last; };
    if (within(10, 59) || within(140, 147) || within(210, 239)) return sizeof(double);
    if (within(60, 79) || within(170, 178)) return sizeof(int16_t);
    return 0;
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
    if (binary_) bytes_.Skip(kBinarySentinel.size());
}

const Group& GroupReader::Next() {
    do {
        binary_ ? ReadBinaryGroup() : ReadAsciiGroup();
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
    if (bytes_.AtEnd()) Fail();
    const int code = bytes_.Read<uint8_t>();
    if (code < kFirstX) {
        const size_t length = bytes_.Rest().find('\0');
        if (length == std::string_view::npos) Fail();
        group_ = {code, {bytes_.ReadBytes(length + 1).substr(0, length)}};
        return;
    }
    const size_t size = BinaryNumberSize(code);
    if (size == 0 || !bytes_.Holds(size)) Fail();
    group_ = {code, {bytes_.ReadBytes(size), true}};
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
