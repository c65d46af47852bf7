// KFESYM2: the stroke faces that the caller's profile declares, each from a SYM file.

#include "fonts/engines/engine_frame.h"
#include "fonts/engines/symbol/face_line.h"
#include "fonts/engines/symbol/sym_file.h"
#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/profile.h"
#include "runtime/locator.h"

namespace varnholt::fonts {
namespace {

enum : uint16_t {
    kSymbolPathKey = 2000,
    kDuplicateSymbols = 10200,
    kFileNotFound = 10201,
    kBadFaceLine = 10202,
    kCannotOpenFile = 10203,
    kInvalidFile = 10204,
};

constexpr StringResource kStrings[] = {
    {kLongName, "Varnholt Symbol"},
    {kShortName, "KFESYM"},
    {kDefaultExtension, "SYM"},
    {kTypefacesSection, "Typefaces,KFESYM"},
    {kOptionsSection, "Options,KFESYM"},
    {kHelpFile, "KFESYM.HLP"},
    {kSymbolPathKey, "%SymbolPath"},
    {kDuplicateSymbols, "Duplicate symbols found: "},
    {kFileNotFound, "Symbol file not found: "},
    {kBadFaceLine, "Error parsing .INI file line: "},
    {kCannotOpenFile, "Can't open symbol file: "},
    {kInvalidFile, "Invalid symbol file: "},
};

class SymbolFace : public Face {
  public:
    SymbolFace(const FaceRecord& record, std::string path) : Face(record), path_(std::move(path)) {}

    std::string_view FileName() const override { return FileNameOf(path_); }
    std::shared_ptr<const void> Open() override { return Glyphs(); }

    std::string RenderOutline(int code) override {
        const auto glyphs = Glyphs();
        const std::optional<SymGlyph>& glyph = (*glyphs)[code];
        if (!glyph) throw MessageAbout("symgen", kCodeUnavailable, code);
        return StrokedOutline(StrokesOf(*glyph));
    }

  private:
    FaceData MeasureFace() override { return MeasureSymbols(*Glyphs(), record()); }

    // The file stays loaded while anyone holds it.
    std::shared_ptr<const SymGlyphs> Glyphs() {
        auto glyphs = loaded_.lock();
        if (!glyphs) loaded_ = glyphs = std::make_shared<const SymGlyphs>(Load());
        return glyphs;
    }

    SymGlyphs Load() const {
        const auto contents = FileContents::Read(path_);
        if (!contents) throw FileError("symio", kCannotOpenFile);
        auto result = ReadSymFile(contents->bytes());
        if (const auto* fault = std::get_if<SymFault>(&result))
            throw FileError("symio", *fault == SymFault::kDuplicateCode ? kDuplicateSymbols : kInvalidFile);
        return std::get<SymGlyphs>(std::move(result));
    }

    EngineMessage FileError(ReportSite site, uint16_t id) const {
        return {site, id, LoadModuleString(id) + path_};
    }

    std::string path_;
    std::weak_ptr<const SymGlyphs> loaded_;
};

// A bare name is taken from the profile's directory, or else found as the package's other files are.
std::string PathOf(std::string file, std::string_view directory) {
    if (FileNameOf(file).find('.') == std::string_view::npos)
        file.append(".").append(LoadModuleString(kDefaultExtension));
    if (!DirectoryOf(file).empty()) return file;
    if (!directory.empty()) return JoinPath(directory, file);
    return LocateFile(LibraryInstance(), file).value_or(file);
}

FaceTable ListSymbolFaces(const CallerInstance& instance) {
    const char* section = LoadModuleString(kTypefacesSection);
    const auto value_of = [&](std::string_view key) {
        return GetPrivateProfileString(section, key, "", instance.profile_path);
    };
    const auto warn = [&](ReportSite site, uint16_t id, const std::string& subject) {
        ReportMessage(instance, site, id, (LoadModuleString(id) + subject).c_str(), MSG_WARNING);
    };
    const std::string directory = value_of(LoadModuleString(kSymbolPathKey));
    FaceTable faces;
    for (const std::string& key : GetPrivateProfileKeys(section, instance.profile_path)) {
        if (key.starts_with('%')) continue;
        const std::optional<FaceLine> line = ParseFaceLine(key, value_of(key));
        if (!line) {
            warn("syminter", kBadFaceLine, key);
        } else if (const std::string path = PathOf(line->file, directory); !FileExists(path)) {
            warn("syminter", kFileNotFound, path);
        } else {
            faces.push_back(std::make_unique<SymbolFace>(line->record, path));
        }
    }
    return faces;
}

}  // namespace

const EngineDescriptor& ThisEngine() {
    static constexpr EngineDescriptor kEngine = {.plugin_id = 101,
                                                 .version_text = "1.04",
                                                 .strings = kStrings,
                                                 .bad_code_message = kBadParameter,
                                                 .ListFaces = ListSymbolFaces};
    return kEngine;
}

}  // namespace varnholt::fonts
