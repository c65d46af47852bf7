/*
 * Checks the rows and columns of a request before a document's cells are touched, and reports
 * those that are out of range.
 */
#include "worksheet/shell/addresses.h"

#include "platform/kernel/profile.h"

namespace varnholt::worksheet {
namespace {

constexpr char kModule[] = "wksio";

enum class Detail { kOnlyWhenDebugging, kAlways };

bool Refuse(ReportSite site, const WksDoc& document, const char* fault,
            Detail detail = Detail::kOnlyWhenDebugging) {
    // Read only once an address has been refused, so valid calls cost no lookup. Guarded matters
    // because the callers are noexcept, and an exception leaving them would end the program.
    const bool debugging =
        Guarded([&] { return GetProfileInt(document.caller->application_name, "bug", 0) != 0; });
    if (debugging) return ReportDiagnostic(site, fault);
    return ReportInternalError(site, detail == Detail::kAlways ? fault : nullptr);
}

}  // namespace

bool StoreCell(WksDoc& document, int32_t row, int32_t column, const Cell& cell) noexcept {
    // The column is tested first, so when both are wrong only the column is reported. Its fault is
    // named even without the debugging setting, unlike that of the row.
    if (!IsValidColumn(column))
        return Refuse(kModule, document, "SetCell: Invalid column\r\n", Detail::kAlways);
    if (!IsValidRow(row)) return Refuse(kModule, document, "SetCell: Invalid row\r\n");
    return Reported(kModule, [&] {
        document.cells.SetCell(row, column, cell);
        return true;
    });
}

bool CheckReadAddress(const WksDoc& document, int32_t row, int32_t column) noexcept {
    if (!IsValidColumn(column)) return Refuse(kModule, document, "   GetCell: Invalid column\r\n");
    return IsValidRow(row) || Refuse(kModule, document, "   GetCell: Invalid row\r\n");
}

bool CheckColumn(const WksDoc& document, int32_t column) noexcept {
    return IsValidColumn(column) || Refuse(kModule, document, "   GetColExtents: Invalid column\r\n");
}

}  // namespace varnholt::worksheet
