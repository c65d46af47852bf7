// Whether the tests run under the address sanitizer, which holds freed memory back for a while and whose
// shadow takes more address space than any limit of memory leaves.
#pragma once

namespace varnholt::test {

#ifdef __SANITIZE_ADDRESS__
inline constexpr bool kAddressSanitized = true;
#else
inline constexpr bool kAddressSanitized = false;
#endif

}  // namespace varnholt::test
