/*
 * Hands an instance's caller data on in a new init block, under another interface version.
 */
#include "runtime/plugin_binding.h"

namespace varnholt {

ClientInitBlock ClientOf(const CallerInstance& instance, uint16_t interface_version) {
    return {interface_version,     instance.instance, instance.name,
            instance.profile_path, instance.callback, instance.owner};
}

}  // namespace varnholt
