// The math text formatter: draws and measures text that carries formatting instructions, through a drawing
// table laid out as the imaging library's.
//
//     {...}                      a group: face, style, size and colour changes end with it
//     \b \i \ul \strike \plain   style
//     \fs150                     size, in percent of the size in force
//     \up50 \dn50                moves the pen, in percent of the text height
//     \f"Symbol"                 face
//     \rgbr255 \rgbg0 \rgbb0     one component of the colour
//     \black \blue \green \cyan \red \magenta \yellow \white \gray
//     \a65 \date \time           the character of a code, MM/DD/YY and HH:MM:SS
//     \sp1 \rp1                  saves and restores the pen's position, 1 to 20
//     \{ \} \\                   these characters themselves
//
// Every instruction ends with a blank. A line feed starts a line and a tab moves to the next tab stop. In
// place of a text with a fault in it, "*** Math Text Error ***" is drawn or measured.
#pragma once

#include "varnholt/output.h"

namespace varnholt {

struct TextBounds;
struct TextExtent;
struct WorldPoint2D;

inline constexpr char kMathTextLibrary[] = "KTMATH2.DLL";
inline constexpr uint16_t kMathTextVersion = 2;

// A registered caller, numbered from 1.
enum MtxCallerHandle : uint16_t {};

struct MtxInfoBlock {
    uint16_t requested_version = 0;
    uint16_t granted_version = 0;  // Written also when the request is refused.
    uint16_t name_flags = 0;       // kLongNameWanted.
    uint16_t reserved = 0;
    char name[80] = {};
};
static_assert(sizeof(MtxInfoBlock) == 88);

// The exports follow, each under its two names.

// MTX_INFO, KFMTXINFO.
using MtxInfoEntry = BOOL(MtxInfoBlock* info);

// MTX_INIT, KHMTXCALLERINIT. The table must outlive the caller. Answers 0 when it fails, which it does from
// the moment the last caller is done until the library is loaded afresh.
using MtxInitEntry = MtxCallerHandle(const ClientInitBlock* client, const ImaEntryTable* drawing);

// MTX_DONE, KFMTXCALLERDONE. Closes the caller's contexts, and answers whether none was left open.
using MtxDoneEntry = BOOL(MtxCallerHandle caller);

// MTX_CLOSECONTEXT, KFMTXCLOSECONTEXT. The formatter opens a context for a GDC on its first use; close it
// before the GDC is destroyed. Answers 0 when there is none.
using MtxCloseContextEntry = BOOL(MtxCallerHandle caller, GDC gdc);

// MTX_TEXTOUT, KFMTXTEXTOUT. Draws with the GDC's alignment. `bounds` may be null or all zero; otherwise it
// is what MTX_GETTEXTBOUNDS gave for this text, and saves measuring it again.
using MtxTextOutEntry = BOOL(MtxCallerHandle caller, GDC gdc, const WorldPoint2D* at, const char* text,
                             const TextBounds* bounds);

// MTX_GETTEXTBOUNDS, KFMTXGETTEXTBOUNDS. The box of all lines, from the start of the first. Faults in the
// text are not reported.
using MtxGetTextBoundsEntry = BOOL(MtxCallerHandle caller, GDC gdc, const char* text, TextBounds* bounds);

// MTX_GETTEXTEXTENT, KFMTXGETTEXTEXTENT. The size of the first line.
using MtxGetTextExtentEntry = BOOL(MtxCallerHandle caller, GDC gdc, const char* text, TextExtent* extent);

// MTX_SETTABSTOPS, KFMTXSETTABSTOPS. One value is the distance between tab stops, in average character
// widths; any other count sets that back to 10.
using MtxSetTabStopsEntry = BOOL(MtxCallerHandle caller, GDC gdc, int16_t count, const float* stops);

}  // namespace varnholt
