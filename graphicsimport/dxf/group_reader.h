// The lowest layer of a DXF file, ASCII or binary: a row of groups, each a code and a value. A group of code
// 0 is a marker; it names the object that the groups after it describe.
#pragma once

#include <array>
#include <bitset>

#include "runtime/numbers.h"
#include "runtime/source.h"
#include "varnholt/import.h"

namespace varnholt::graphicsimport::dxf {

enum GroupCode : int {
    kMarker = 0,
    kTextValue = 1,
    kName = 2,
    kLineTypeName = 6,
    kLayerName = 8,
    kVariableName = 9,
    kFirstX = 10,  // Point n has its x at kFirstX + n and its y at kFirstY + n.
    kFirstY = 20,
    kRadius = 40,
    kHeight = 40,
    kStartWidth = 40,
    kEndWidth = 41,
    kScaleX = 41,
    kScaleY = 42,
    kDashLength = 49,
    kRotation = 50,
    kStartAngle = 50,
    kEndAngle = 51,
    kObliqueAngle = 51,
    kColourNumber = 62,
    kFlags = 70,
    kHorizontalJustification = 72,
    kVerticalJustification = 73,
    kDashCount = 73,
    kCodesInUse = 74,
    kComment = 999,
};

// Of names: of layers, line types, blocks and entity types.
inline constexpr size_t kLongestName = 79;

// A value as it lies in the source. Most are passed over, so it is converted only when asked for.
struct Value {
    std::string_view bytes;
    bool binary = false;

    std::string_view AsName() const { return bytes.substr(0, kLongestName); }
    std::string_view AsText() const { return bytes.substr(0, 254); }
    double AsReal() const { return binary ? ByteReader(bytes).Read<double>() : TextToDouble(bytes); }
    int16_t AsInt() const { return binary ? ByteReader(bytes).Read<int16_t>() : TextToInt(bytes); }
};

struct Group {
    int code = kComment;
    Value value;
};

// The groups of one object, by code. Of two with one code the later counts.
class Fields {
  public:
    void Set(const Group& group) {
        if (group.code >= kCodesInUse) return;
        present_[group.code] = true;
        values_[group.code] = group.value;
    }
    void Clear() { present_.reset(); }
    void Remove(int code) { present_[code] = false; }

    bool Has(int code) const { return present_[code]; }
    bool HasPoint(int index) const { return Has(kFirstX + index) && Has(kFirstY + index); }

    // Whether both are there and the first stands later in the source.
    bool Follows(int code, int other) const {
        return Has(code) && Has(other) && values_[code].bytes.data() > values_[other].bytes.data();
    }

    std::string_view Name(int code, std::string_view fallback = {}) const {
        return Has(code) ? values_[code].AsName() : fallback;
    }
    std::string_view Text(int code) const { return Has(code) ? values_[code].AsText() : ""; }
    double Real(int code, double fallback = 0) const { return Has(code) ? values_[code].AsReal() : fallback; }
    int Int(int code, int fallback = 0) const { return Has(code) ? values_[code].AsInt() : fallback; }
    DrawingPoint Point(int index = 0) const { return {Real(kFirstX + index), Real(kFirstY + index)}; }

  private:
    std::bitset<kCodesInUse> present_;
    std::array<Value, kCodesInUse> values_;
};

// A copy reads on from the same place by itself, which is how a block is read again for each insertion. The
// end of the source and a group that cannot be read are the error KTI_BAD_FORMAT. A binary file gives the
// groups of its ASCII twin, whatever the release: one-byte codes with the two-byte ones of extended data
// behind an escape, or two-byte codes throughout.
class GroupReader {
  public:
    explicit GroupReader(const Source& source);

    bool is_binary() const { return binary_; }
    size_t position() const { return bytes_.position(); }

    // The lines read so far; 0 throughout in a binary file.
    int64_t line() const { return line_; }

    // The groups read so far, comments too. A binary file and its ASCII twin have the same.
    uint64_t groups_read() const { return groups_read_; }

    // Passes over comments.
    const Group& Next();

    // These read on to the next marker.
    void ReadFields(Fields& fields) {
        while (Next().code != kMarker) fields.Set(group_);
    }
    void SkipFields() {
        while (Next().code != kMarker) continue;
    }

    // The name in the marker that has just been read.
    std::string_view marker() const { return group_.value.bytes; }

  private:
    void ReadAsciiGroup();
    void ReadBinaryGroup();
    template <typename Number>
    Number ReadBinaryNumber();
    std::string_view ReadLine();
    [[noreturn]] void Fail() const;

    ByteReader bytes_;
    bool binary_;
    bool wide_codes_ = false;  // Of a binary file: each code has two bytes.
    int64_t line_ = 0;
    uint64_t groups_read_ = 0;
    Group group_;
};

}  // namespace varnholt::graphicsimport::dxf
