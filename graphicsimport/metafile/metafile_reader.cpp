/*
 * Finds the metafile inside its wrapping, checks its header and feeds its records to a Player one
 * by one. CheckMetafile stops after the header, while ReadMetafile goes on to the end record or
 * the size that the header states. The units per inch are taken before the wrapping is passed, as
 * the source is still at its start then.
 */
#include "graphicsimport/metafile/metafile_reader.h"

#include "graphicsimport/metafile/player.h"
#include "platform/graphics/metafile_format.h"

namespace varnholt::graphicsimport::metafile {
namespace {

constexpr uint64_t kWord = sizeof(uint16_t);

void SeekClipboardPicture(Source& source) {
    const auto head = source.Read<ClipboardFileHeader>();
    for (int i = 0; i < head.format_count; ++i) {
        const auto entry = source.Read<ClipboardFileEntry>();
        // The first metafile picture wins. Its data begins with a METAFILEPICT, and the metafile
        // follows that.
        if (entry.format == kMetafilePictureFormat) return source.Seek(entry.offset + sizeof(METAFILEPICT));
    }
    throw ImportError("wmfio", KTI_BAD_FORMAT);
}

// Moves to the metafile's header.
void DetectMetafileSource(Source& source) {
    // Both probes read at offset 0 without moving, so a plain metafile stays at its header.
    const auto placeable = source.ReadAt<PlaceableHeader>(0);
    if (placeable.key == kPlaceableKey) {
        source.Skip(sizeof placeable);
    } else if (source.ReadAt<ClipboardFileHeader>(0).file_id == kClipboardFileId) {
        SeekClipboardPicture(source);
    }
}

METAHEADER ReadMetafileHeader(Source& source) {
    const auto header = source.Read<METAHEADER>();
    if (header.header_words * kWord != sizeof header) throw ImportError("wmfio", KTI_READ_ERROR);
    return header;
}

}  // namespace

void CheckMetafile(Source& source) {
    DetectMetafileSource(source);
    ReadMetafileHeader(source);
}

void ReadMetafile(Source& source, DrawingSink& sink, DeviceState initial, const TextWidth& text_width) {
    sink.Begin();
    const int units_per_inch = UnitsPerInch(source.Rest());
    DetectMetafileSource(source);
    const uint64_t start = source.position();
    const METAHEADER header = ReadMetafileHeader(source);
    Player player(sink, std::move(initial), header.object_count, units_per_inch, text_width);
    // The file's size counts from the header, not from the wrapping.
    while (source.position() < start + header.file_words * kWord) {
        const auto head = source.Read<METARECORD>();
        // A record's size includes its own head. A smaller one would make the unsigned subtraction
        // below wrap.
        if (head.words > header.largest_record_words || head.words * kWord < sizeof head)
            throw ImportError("wmfio", KTI_BAD_FORMAT);
        // Some writers count more into the file's size than follows this record.
        if (head.function == META_EOF) break;
        // The whole block is taken first, so the next record is found however little of this one
        // is used.
        player.Play(head.function, source.ReadBlock(head.words * kWord - sizeof head));
        sink.Progress();
    }
    sink.End();
}

}  // namespace varnholt::graphicsimport::metafile
