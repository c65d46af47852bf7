// Reads values straight from the tables of a TrueType file, and makes odd faces out of a good one.
#pragma once

#include <string>

#include "tests/fonts/engine_fixture.h"

namespace varnholt::test {

class TrueTypeFile {
  public:
    static constexpr size_t kAverageWidthField = 2;  // Of the table "OS/2".

    explicit TrueTypeFile(std::string_view path) : bytes_(ReadFile(path)) {}

    const std::string& bytes() const { return bytes_; }

    int Word(std::string_view table, size_t offset) const { return WordAt(Table(table) + offset); }
    void SetWord(std::string_view table, size_t offset, int value);

    // For a character of ASCII.
    int Advance(char character) const;
    Box BoxOf(char character) const;

    // Leaves the face one glyph: rings of points off the curve, each going round a square.
    void SetOnlyGlyph(char character, int contours, int points_per_contour);

  private:
    int WordAt(size_t offset) const;
    size_t LongAt(size_t offset) const;
    size_t DirectoryEntry(std::string_view table) const;
    size_t Table(std::string_view table) const { return LongAt(DirectoryEntry(table) + 8); }
    void ReplaceTable(std::string_view table, const std::string& contents);

    // The first glyphs of the Liberation faces are three special ones and then ASCII.
    static int GlyphOf(char character) { return character - ' ' + 3; }

    std::string bytes_;
};

}  // namespace varnholt::test
