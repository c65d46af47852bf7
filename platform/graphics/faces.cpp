/*
 * Keeps one process-wide list of TrueType and Type 1 faces built from fontconfig's patterns, and
 * answers enumeration and matching from it. The list is sorted so that faces of one family and
 * type stand side by side, which lets the enumerators report groups in a single pass. Its entries
 * are filled in later: enumeration reads a face's design, and matching opens its file and keeps it
 * open. UseFontFiles swaps the contents of the whole list.
 */
#include "platform/graphics/faces.h"

#include <cmath>
#include <tuple>

#include <fontconfig/fontconfig.h>

#include "platform/graphics/font_file.h"
#include "platform/kernel/text.h"

namespace platform {
namespace {

struct InstalledFace {
    // The file is opened for this the first time, and closed again.
    const std::optional<FaceDesign>& Design() {
        // The flag is separate from `design` so that a file that failed to open is remembered and
        // not tried again at each enumeration.
        if (!is_examined) {
            if (const auto opened = FontFile::Open(path, index)) design = opened->design();
            is_examined = true;
        }
        return design;
    }

    std::string family;  // Cut to what a LOGFONT holds.
    std::string full_name;
    std::string path;
    int index = 0;
    FontType type = TRUETYPE_FONTTYPE;
    int16_t weight = FW_NORMAL;
    bool italic = false;

    bool is_examined = false;
    std::optional<FaceDesign> design;
    std::shared_ptr<const FontFile> file;  // Stays open once the face has been used.
};

using FaceList = std::vector<std::shared_ptr<InstalledFace>>;

// Whoever asks for any face of a kind gets the first in the list.
constexpr std::string_view kUsualFamilies[] = {"Liberation Sans", "Liberation Serif", "Liberation Mono"};

constexpr int kWeightStep = 100;

// The view points into the pattern's own memory and lasts no longer than the pattern. A property
// that is absent gives an empty view, which also ends the loop in FamilyOf.
std::string_view TextOf(const FcPattern* pattern, const char* property, int place = 0) {
    FcChar8* text = nullptr;
    if (FcPatternGetString(pattern, property, place, &text) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(text);
}

// A range is not an integer to fontconfig, so the weight of a variable font comes back as nothing
// here.
std::optional<int> NumberOf(const FcPattern* pattern, const char* property) {
    int number = 0;
    if (FcPatternGetInteger(pattern, property, 0, &number) != FcResultMatch) return std::nullopt;
    return number;
}

// The last English name is the narrowest, such as "DejaVu Sans Condensed", within which weight and slant
// alone tell the faces apart.
std::string FamilyOf(const FcPattern* pattern) {
    // The first name is the fallback for a face without an English one. Names and languages are
    // parallel lists, so the same place is read from both.
    std::string_view name = TextOf(pattern, FC_FAMILY);
    for (int i = 1; !TextOf(pattern, FC_FAMILY, i).empty(); ++i) {
        if (TextOf(pattern, FC_FAMILYLANG, i) == "en") name = TextOf(pattern, FC_FAMILY, i);
    }
    // Cut after the conversion, since the limit counts converted bytes, and one byte is left for
    // the terminating zero. A name handed out by enumeration can so come back in a LOGFONT and
    // still match.
    return TextFromUtf8(name).substr(0, sizeof LOGFONT::face_name - 1);
}

// Null for other formats, and for a variable font's range of weights; its named instances are listed as well.
std::shared_ptr<InstalledFace> FaceOf(const FcPattern* pattern) {
    const std::string_view format = TextOf(pattern, FC_FONTFORMAT);
    const std::optional<int> weight = NumberOf(pattern, FC_WEIGHT);
    if ((format != "TrueType" && format != "Type 1") || !weight) return nullptr;
    auto face = std::make_shared<InstalledFace>();
    face->family = FamilyOf(pattern);
    face->full_name = TextFromUtf8(TextOf(pattern, FC_FULLNAME));
    face->path = TextOf(pattern, FC_FILE);
    face->index = NumberOf(pattern, FC_INDEX).value_or(0);
    face->type = format == "TrueType" ? TRUETYPE_FONTTYPE : DEVICE_FONTTYPE;
    // Fontconfig has its own scale, on which regular is 80; that becomes 400 here. The result is a
    // whole hundred from 100 to 900, so 1000 becomes 900.
    face->weight = static_cast<int16_t>(std::clamp<int>(
        MulDiv(FcWeightToOpenType(*weight), 1, kWeightStep) * kWeightStep, FW_THIN, FW_HEAVY));
    face->italic = NumberOf(pattern, FC_SLANT).value_or(FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    return face->family.empty() ? nullptr : face;
}

// Serves as both the sort key and the test for duplicates. "Liberation Serif" has rank 1 and a
// family outside the usual ones rank 3, so those follow by name. The tuple holds a view into the
// face and must not outlive it.
auto IdentityOf(const std::shared_ptr<InstalledFace>& face) {
    const auto rank = std::ranges::find(kUsualFamilies, face->family) - std::begin(kUsualFamilies);
    return std::tuple(rank, std::string_view(face->family), face->type, face->weight, face->italic);
}

// A face that is installed more than once is listed once.
FaceList ListOf(const FcFontSet* fonts) {
    FaceList faces;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        if (auto face = FaceOf(fonts->fonts[i])) faces.push_back(std::move(face));
    }
    // The path breaks ties, so among duplicates the one whose path sorts first is kept, whatever
    // order fontconfig lists them in. Removing duplicates needs this sort, as it compares
    // neighbours only.
    std::ranges::sort(faces, {}, [](const auto& face) {
        return std::pair(IdentityOf(face), std::string_view(face->path));
    });
    faces.erase(std::ranges::unique(faces, {}, IdentityOf).begin(), faces.end());
    return faces;
}

// The set belongs to fontconfig's current configuration and is not freed here.
FaceList MachineFaces() { return ListOf(FcConfigGetFonts(nullptr, FcSetSystem)); }

// Never destroyed: a library may still ask while the process exits.
FaceList& Faces() {
    static auto* faces = new FaceList(MachineFaces());
    return *faces;
}

// `full_name` points into the face, so the description is valid only while the face's entry lives.
EnumeratedFace Describe(const InstalledFace& face, const FaceDesign& design) {
    EnumeratedFace described{.type = face.type, .em = design.em, .full_name = face.full_name.c_str()};
    LOGFONT& font = described.font;
    font.height = Saturate<int16_t>(design.metrics.height);
    font.width = Saturate<int16_t>(design.metrics.average_width);
    font.weight = face.weight;
    font.italic = face.italic;
    font.char_set = design.char_set;
    font.pitch_and_family = design.pitch_and_family;
    SetField(font.face_name, face.family);
    return described;
}

}  // namespace

std::shared_ptr<const FontFile> OpenInstalledFace(const LOGFONT& font) {
    const int weight = font.weight != 0 ? font.weight : int{FW_NORMAL};
    const auto distance = [&](const InstalledFace& face) {
        // Slant is compared before weight. For an upright 700, an upright 400 gives (false, 300)
        // and beats an italic 700 with (true, 0).
        return std::pair(face.italic != (font.italic != 0), std::abs(face.weight - weight));
    };
    std::shared_ptr<InstalledFace> nearest;
    for (const auto& face : Faces()) {
        if (font.out_precision == OUT_TT_ONLY_PRECIS && face->type != TRUETYPE_FONTTYPE) continue;
        if (!EqualsIgnoreCase(face->family, FieldText(font.face_name))) continue;
        // A tie keeps the face listed earlier: for 500, with 400 and 600 of one type and slant,
        // that is 400.
        if (!nearest || distance(*face) < distance(*nearest)) nearest = face;
    }
    if (!nearest) return nullptr;
    // The open file is kept in the entry and shared by later calls. A caller's pointer keeps it
    // open even after UseFontFiles has replaced the list.
    if (!nearest->file) nearest->file = FontFile::Open(nearest->path, nearest->index);
    return nearest->file;
}

bool EnumFontFamilies(FontFamilyProc* proc, void* data) {
    const InstalledFace* previous = nullptr;
    for (const auto& face : Faces()) {
        // Works because the list is sorted by family, then type. A family that has both types is
        // reported twice, Type 1 first.
        const bool is_first = !previous || previous->family != face->family || previous->type != face->type;
        if (is_first && !proc(face->family.c_str(), face->type, data)) return false;
        previous = face.get();
    }
    return true;
}

bool EnumFontFaces(std::string_view family, FontType type, FontFaceProc* proc, void* data) {
    for (const auto& face : Faces()) {
        // The family must match exactly here, case included. Design() comes last because it may
        // open the file, which other families are spared.
        if (face->type != type || face->family != family || !face->Design()) continue;
        const EnumeratedFace described = Describe(*face, *face->Design());
        if (!proc(&described, data)) return false;
    }
    return true;
}

std::vector<std::string> FontFiles() {
    std::vector<std::string> paths;
    // A file that holds several listed faces appears once for each.
    for (const auto& face : Faces()) paths.push_back(face->path);
    return paths;
}

void UseFontFiles(const std::vector<std::string>& paths) {
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(FcFontSetCreate(), FcFontSetDestroy);
    for (const std::string& path : paths)
        FcFileScan(fonts.get(), nullptr, nullptr, nullptr, reinterpret_cast<const FcChar8*>(path.c_str()),
                   FcTrue);
    // ListOf copies what it needs out of the patterns, so the scanned set can be freed on return.
    // Names passed to earlier callbacks dangle once the old entries are released.
    Faces() = paths.empty() ? MachineFaces() : ListOf(fonts.get());
}

}  // namespace platform
