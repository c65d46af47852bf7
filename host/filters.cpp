/*
 * Picks an import filter by a file's extension and runs it, turning the library's callbacks into
 * calls of a C++ receiver. The filter lists are read from two sections of the client's profile
 * whenever they are asked for, so nothing is cached here. An import binds the filter's library,
 * adds the host's callbacks to a copy of its entry table, and passes records to the receiver while
 * ImportFile is still running. LoadDrawing supplies a receiver that gathers the records into a
 * Drawing.
 */
#include "host/filters.h"

#include "host/attribute_dialogs.h"
#include "host/errors.h"
#include "host/record_parts.h"
#include "platform/graphics/metafile_format.h"
#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "runtime/import/import_error.h"
#include "runtime/plugin_binding.h"

namespace varnholt::host {
namespace {

constexpr char kTableSection[] = "KT Worksheet Import Filters";
constexpr char kDrawingSection[] = "Graphics Import Filters";

// What a receiver throws waits here until the filter has returned.
template <typename Record>
struct Delivery {
    // The address is the host_data that Import put in the request. An exception must not unwind
    // through the filter's own frames, so a failure is answered with false instead.
    static BOOL OutputCallback(const void* record, uintptr_t address) {
        auto& delivery = *reinterpret_cast<Delivery*>(address);
        try {
            delivery.receiver(*static_cast<const Record*>(record));
        } catch (...) {
            delivery.exception = std::current_exception();
        }
        return !delivery.exception;
    }

    // Only a reference: the receiver has to live until the import returns.
    const std::function<void(const Record&)>& receiver;
    std::exception_ptr exception;
};

template <typename Table>
PluginLibrary<Table> Bind(const Filter& filter, const char* info_export, uint16_t version) {
    PluginLibrary<Table> library;
    if (library.Bind(Client::Locate(filter.library), info_export, version) != BindResult::kBound)
        throw HostError("cannot load " + filter.library);
    return library;
}

// The table must be the caller's own copy, since its OutputCallback is overwritten, and must live
// until the filter returns, since the request points to it.
template <typename Record>
ImportResult Import(const ClientInitBlock& client, HostCallbackTable& table, ImportRequest request,
                    const std::function<void(const Record&)>& receiver) {
    const PluginInstance instance = CreateInstance(table, client);
    Require(instance != nullptr);
    Delivery<Record> delivery{receiver};
    table.OutputCallback = Delivery<Record>::OutputCallback;
    request.callbacks = &table;
    request.host_data = reinterpret_cast<uintptr_t>(&delivery);
    const ImportResult result = table.ImportFile(instance.get(), &request);
    // Comes before the result is judged, so that the receiver's own error is reported rather than
    // the result of the import it broke off.
    if (delivery.exception) std::rethrow_exception(delivery.exception);
    if (result == IMPR_CANTOPEN) throw HostError(std::string("Unable to open ") + request.file_name);
    return result;
}

// The metafile filter gives the widths of lines in inches, and all else in the file's own units.
double LineWidthUnit(const BeginRecord& begin, const std::string& path) {
    constexpr uint16_t kMetafileFilter = 121;
    if (begin.plugin_id != kMetafileFilter) return 1;
    // A file that cannot be read at this point counts as empty and does not end the import.
    const auto contents = FileContents::Read(path);
    return UnitsPerInch(contents ? contents->bytes() : "");
}

}  // namespace

// The two sections are laid out differently. A table's value holds library and extension, so
// "A.DLL;XYZ" gives extension XYZ and library A.DLL, and a value without a semicolon is passed
// over. For a drawing the key is the extension and the whole value the library.
std::vector<Filter> ListFilters(const Client& client) {
    std::vector<Filter> filters;
    for (const std::string& key : GetPrivateProfileKeys(kTableSection, client.profile())) {
        const std::string value = GetPrivateProfileString(kTableSection, key, "", client.profile());
        const std::vector<std::string_view> fields = Split(value, ';');
        if (fields.size() >= 2)
            filters.push_back({Filter::kTable, std::string(fields[1]), std::string(fields[0])});
    }
    for (const std::string& key : GetPrivateProfileKeys(kDrawingSection, client.profile())) {
        filters.push_back(
            {Filter::kDrawing, key, GetPrivateProfileString(kDrawingSection, key, "", client.profile())});
    }
    return filters;
}

// The first match wins. As tables are listed before drawings, an extension found in both sections
// goes to the table filter.
std::optional<Filter> FindFilter(const Client& client, std::string_view path) {
    for (const Filter& filter : ListFilters(client)) {
        if (EqualsIgnoreCase(filter.extension, ExtensionOf(path))) return filter;
    }
    return std::nullopt;
}

Filter RequireFilter(const Client& client, std::string_view path) {
    auto filter = FindFilter(client, path);
    if (!filter) throw HostError("no filter reads files named like " + std::string(path));
    return *filter;
}

void ImportCells(const Client& client, const Filter& filter, const std::string& path,
                 const std::function<void(const CellRecord&)>& receiver) {
    const auto library = Bind<SheetImportEntryTable>(filter, kSheetImportExport, kSheetImportVersion);
    SheetImportEntryTable table = library.table();
    const ImportRequest request{
        .flags = IMPF_CHECK | IMPF_READ, .file_name = path.c_str(), .options = client.options().c_str()};
    const ImportResult result = Import(client.InitBlock(kSheetImportVersion), table, request, receiver);
    // Runs before the result is judged, so it is reached after an unfinished import too.
    client.CheckSheet();
    Require(result == IMPR_DONE);
}

void ImportDrawing(const Client& client, const Filter& filter, const std::string& path,
                   const std::function<void(const DrawingRecord&)>& receiver) {
    constexpr uint16_t kAttended =
        IMPF_OPTIONS | IMPF_PROJECTION | IMPF_WAITCURSOR | IMPF_STATUS | IMPF_DISABLEOWNER;
    const auto library = Bind<ImportEntryTable>(filter, kGraphicsImportExport, kGraphicsImportVersion);
    ImportEntryTable table = library.table();
    table.ColorDialog = ColorDialog;
    table.LineAttributeDialog = LineAttributeDialog;
    table.DrawLineSample = DrawLineSample;
    ImportRequest request{
        .flags = IMPF_CHECK | IMPF_READ, .file_name = path.c_str(), .options = client.options().c_str()};
    if (client.window()) request.flags |= kAttended;
    const ImportResult result = Import(client.InitBlock(kGraphicsImportVersion), table, request, receiver);
    // When the filter has explained itself already, this is passed over and Require throws
    // Stopped, which carries no second message.
    if ((result == IMPR_WRONGTYPE || result == KTI_BAD_FORMAT) && !client.has_explained())
        throw HostError("Import file is of incorrect format or type\n" + path);
    Require(result == IMPR_DONE);
}

std::shared_ptr<const Drawing> LoadDrawing(const Client& client, const Filter& filter,
                                           const std::string& path) {
    const auto drawing = std::make_shared<Drawing>();
    // The unit is set before the record is added. If the import throws, the half-filled drawing is
    // dropped with it.
    ImportDrawing(client, filter, path, [&](const DrawingRecord& record) {
        if (record.type == DR_BEGIN) drawing->line_width_unit = LineWidthUnit(As<BeginRecord>(record), path);
        drawing->Add(record);
    });
    return drawing;
}

}  // namespace varnholt::host
