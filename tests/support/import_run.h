// Runs imports through a loaded filter of either family.
#pragma once

#include <functional>

#include "tests/support/test_host.h"
#include "varnholt/import.h"

namespace varnholt::test {

// Loads one filter and hands each record it puts out to a receiver. The type of the table decides
// the family, and with it the export and version to bind. File and Image both run on the public
// flags, options and callbacks, so a test changes those before the call.
template <typename Table>
class ImportRun {
  public:
    static constexpr bool kIsGraphics = std::is_same_v<Table, ImportEntryTable>;

    // Takes a record, and answers whether to go on.
    using Receiver = std::function<bool(const void* record)>;

    ImportRun(const TestHost& host, const std::string& library_path)
        : filter(host, library_path, kIsGraphics ? kGraphicsImportExport : kSheetImportExport,
                 kIsGraphics ? kGraphicsImportVersion : kSheetImportVersion),
          callbacks(filter.library.table()) {
        // A plain function pointer can capture nothing, so the receiver travels as a number:
        // Request passes its address, which is turned back here. It has to live until the import
        // returns.
        callbacks.OutputCallback = [](const void* record, uintptr_t receiver) -> BOOL {
            return (*reinterpret_cast<const Receiver*>(receiver))(record);
        };
    }

    ImportResult File(const std::string& path, const Receiver& receiver) const {
        const ImportRequest request = Request(path.c_str(), receiver);
        return filter->ImportFile(filter.instance.get(), &request);
    }

    ImportResult Image(std::string_view bytes, const Receiver& receiver) const {
        const ImportRequest request = Request("Clipboard", receiver);
        // An empty view may hold a null pointer, so the filter gets an empty literal instead.
        return filter->ImportData(filter.instance.get(), &request, bytes.empty() ? "" : bytes.data(),
                                  bytes.size());
    }

    // Has to stand before callbacks, which starts as a copy of this library's table.
    LoadedPlugin<Table> filter;
    Table callbacks;
    uint16_t flags = IMPF_CHECK | IMPF_READ;
    std::string options;

  private:
    ImportRequest Request(const char* name, const Receiver& receiver) const {
        return {flags, name, &callbacks, reinterpret_cast<uintptr_t>(&receiver), options.c_str()};
    }
};

using SheetImportRun = ImportRun<SheetImportEntryTable>;
using GraphicsImportRun = ImportRun<ImportEntryTable>;

}  // namespace varnholt::test
