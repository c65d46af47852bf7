// Writes the groups of a DXF file, each a code and a value, in the ASCII or the binary form. Whether all went
// well is for the file to say.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/kernel/replacing_file.h"

namespace varnholt::output::dxf {

enum class Form { kAscii, kBinary };

class GroupWriter {
  public:
    GroupWriter(platform::ReplacingFile& file, Form form);

    // The text must hold no control character.
    void Text(uint8_t code, std::string_view text);
    void Integer(uint8_t code, int16_t value);

    // NaN is written as 0, and what exceeds a 32-bit float as the largest one.
    void Real(uint8_t code, double value);

  private:
    template <typename Number, typename... Format>
    void WriteNumber(uint8_t code, Number value, Format... format);
    void WriteCode(uint8_t code);

    platform::ReplacingFile& file_;
    Form form_;
};

}  // namespace varnholt::output::dxf
