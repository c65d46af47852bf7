// The import filters of the profile, and running one of them over a file.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/client.h"
#include "host/drawing.h"
#include "varnholt/cell_records.h"
#include "varnholt/drawing_records.h"

namespace varnholt::host {

struct Filter {
    enum Family { kTable, kDrawing };

    Family family;
    std::string extension;
    std::string library;
};

std::vector<Filter> ListFilters(const Client& client);

// By the file's extension.
std::optional<Filter> FindFilter(const Client& client, std::string_view path);

// The same, throwing HostError when there is none.
Filter RequireFilter(const Client& client, std::string_view path);

// These throw Stopped or HostError unless the whole file was read, and pass on what the receiver throws. In a
// window, a drawing's filter shows its options and its status.
void ImportCells(const Client& client, const Filter& filter, const std::string& path,
                 const std::function<void(const CellRecord&)>& receiver);
void ImportDrawing(const Client& client, const Filter& filter, const std::string& path,
                   const std::function<void(const DrawingRecord&)>& receiver);
std::shared_ptr<const Drawing> LoadDrawing(const Client& client, const Filter& filter,
                                           const std::string& path);

}  // namespace varnholt::host
