// What all tasks share.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "imaging/instance.h"
#include "imaging/registry.h"
#include "platform/kernel/handle_table.h"

namespace varnholt::imaging {

struct Gdc;

struct Process {
    OpRegistry registry;  // Empty until an IMAINIT has read it.
    std::vector<std::shared_ptr<ImaInstance>> instances;
    HandleTable<GDC, Gdc> contexts;
    std::optional<FaceRecord> default_face;

    // Takes the messages of the IMAINIT in progress, until its task has an instance.
    MessageCallback starting_callback = nullptr;
};

Process& ThisProcess();

// Null when the calling task has none.
std::shared_ptr<ImaInstance> FindTaskInstance();

const ImaEntryTable& EntryTable();

}  // namespace varnholt::imaging
