// The benchmarks' large inputs, and the floor of reading text.
#pragma once

#include <string>
#include <string_view>

#include "tests/support/test_host.h"

namespace varnholt::bench {

// Has bench/workloads.py write one of its inputs, such as "table_dat", and answers the file's path.
std::string WriteWorkload(const test::TestHost& host, const std::string& name);

// Converts every number in a text with std::from_chars and does nothing else.
void ParseBareNumbers(std::string_view text);

}  // namespace varnholt::bench
