// The layout of a Windows metafile, and of the two wrappings that it has as a file.
#pragma once

#include "platform/kernel/byte_reader.h"
#include "platform/kernel/types.h"

namespace platform {

// The functions of the records. The high byte is the number of parameter words, where that is fixed.
enum : uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_SETPALENTRIES = 0x0037,
    META_CREATEPALETTE = 0x00F7,
    META_CREATEBRUSH = 0x00F8,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_RESTOREDC = 0x0127,
    META_PAINTREGION = 0x012B,
    META_SELECTCLIPREGION = 0x012C,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SETVIEWPORTORG = 0x020D,
    META_SETVIEWPORTEXT = 0x020E,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_SELECTPALETTE = 0x0234,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_CREATEBITMAPINDIRECT = 0x02FD,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D,
    META_CREATEBITMAP = 0x06FE,
    META_CREATEREGION = 0x06FF,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_DIBBITBLT = 0x0940,
    META_EXTTEXTOUT = 0x0A32,
    META_DIBSTRETCHBLT = 0x0B41,
    META_STRETCHDIB = 0x0F43,
};

inline constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
inline constexpr uint16_t kClipboardFileId = 0xC350;
inline constexpr uint16_t kMetafilePictureFormat = 3;

#pragma pack(push, 1)
struct METAHEADER {
    uint16_t type = 1;
    uint16_t header_words = 9;
    uint16_t version = 0x0300;
    uint32_t file_words = 0;  // With this header.
    uint16_t object_count = 0;
    uint32_t largest_record_words = 0;
    uint16_t parameter_count = 0;
};

// The head of a record. Its parameters follow, in the reverse order of the call's arguments.
struct METARECORD {
    uint32_t words = 0;  // With this head.
    uint16_t function = META_EOF;
};

// Precedes the metafile in a placeable file.
struct PlaceableHeader {
    uint32_t key = kPlaceableKey;
    uint16_t handle = 0;
    RECT bounds;
    uint16_t units_per_inch = 0;
    uint32_t reserved = 0;
    uint16_t checksum = 0;  // The exclusive or of the words before it.
};

// Of a metafile in any wrapping. Only a placeable one can say.
inline int UnitsPerInch(std::string_view file) {
    constexpr int kUsual = 1000;
    if (file.size() < sizeof(PlaceableHeader)) return kUsual;
    const auto header = ByteReader(file).Read<PlaceableHeader>();
    return header.key == kPlaceableKey && header.units_per_inch != 0 ? header.units_per_inch : kUsual;
}

// A clipboard file has this header, an entry for each format, and then their data.
struct ClipboardFileHeader {
    uint16_t file_id = kClipboardFileId;
    uint16_t format_count = 0;
};

struct ClipboardFileEntry {
    uint16_t format = 0;
    uint32_t length = 0;
    uint32_t offset = 0;
    char name[79] = {};
};

// Precedes the metafile in the data of kMetafilePictureFormat.
struct METAFILEPICT {
    int16_t map_mode = 0;
    int16_t x_extent = 0;
    int16_t y_extent = 0;
    uint16_t handle = 0;
};
#pragma pack(pop)

static_assert(sizeof(METAHEADER) == 18);
static_assert(sizeof(METARECORD) == 6);
static_assert(sizeof(PlaceableHeader) == 22);
static_assert(sizeof(ClipboardFileEntry) == 89);
static_assert(sizeof(METAFILEPICT) == 8);

}  // namespace platform
