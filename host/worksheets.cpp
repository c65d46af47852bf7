/*
 * Opens the worksheet library for the lifetime of a Worksheets object: the constructor passes the
 * client's details to the library's init export, which receives table_ to fill, and the destructor
 * calls wksDone through that table.
 */
#include "host/worksheets.h"

#include "host/errors.h"

namespace varnholt::host {

Worksheets::Worksheets(const Client& client, HWND mdi_client)
    : library_(LoadVersioned(kWorksheetLibrary, kWorksheetInfoExport, kWorksheetVersion)) {
    const ClientInitBlock block = client.InitBlock(kWorksheetVersion);
    WksInitRequest request{.instance = block.instance,
                           .mdi_client = mdi_client,
                           .frame = block.owner,
                           .dialog_owner = block.owner,
                           .application_name = block.name,
                           .profile_path = block.profile_path,
                           .callback = block.callback,
                           .import_options = client.options().c_str()};
    auto* init = library_.Find<WksInitEntry>(kWorksheetInitExport);
    // A missing export fails like a refused init. The accelerators are read from the request only
    // after this call.
    Require(init && init(&request, &table_));
    accelerators_ = request.accelerators;
}

Worksheets::~Worksheets() { table_.wksDone(GetProgramModule()); }

}  // namespace varnholt::host
