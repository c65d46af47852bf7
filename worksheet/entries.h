// The entries of the WksEntryTable, where they are described.
#pragma once

#include "varnholt/worksheet.h"

namespace varnholt::worksheet {

HWKS wksCreate(HINSTANCE caller);
// Returns the locks that remain; a positive number means that the document still exists. A bad
// handle gives -1.
int16_t wksDestroy(HWKS hWks);
int16_t wksLock(HWKS hWks);
int16_t wksUnlock(HWKS hWks);
// False for a bad handle too, so false alone does not prove that a document is unmodified.
BOOL wksIsDirty(HWKS hWks);
int16_t wksGetFileName(HWKS hWks, char* buffer, int16_t size);
int16_t wksGetDocName(HWKS hWks, char* buffer, int16_t size);

HWND wksCreateWindow(HWKS hWks, const RECT* rect, uint16_t flags);
BOOL wksDestroyWindow(HWND window);
BOOL wksAssociate(HWND window, HWKS hWks);
int16_t wksGetWindows(HWKS hWks, HWND* windows, int16_t capacity);

BOOL wksSetCell(HWKS hWks, int32_t row, int32_t column, const void* data, CellKind kind);
CellKind wksGetCell(HWKS hWks, int32_t row, int32_t column, void* buffer, int16_t size);
BOOL wksGetFormattedCell(HWKS hWks, int32_t row, int32_t column, char* buffer, int16_t size);
void WksGetUsedLimits(HWKS hWks, UsedExtents* extents);
int32_t wksGetColumnInfo(HWKS hWks, ColumnInfoQuery query, int32_t column, void* out);
int32_t WksCommand(ColumnPairQuery code, HWKS hWks, int32_t column_a, int32_t column_b, void* out);

// The handle returned carries one lock, which the host gives back with wksDestroy. Null means
// cancelled or failed, and an existing document may be returned if the flags allow reuse.
HWKS wksLoadFile(HINSTANCE caller, HWND owner, const char* path, uint16_t flags);
HWKS wksQueryLoadFile(HINSTANCE caller, HWND owner, uint16_t flags);
int16_t wksSaveFile(HWND owner, HWKS hWks, const char* path);
int16_t wksQuerySaveFile(HWND owner, HWKS hWks);

// Either error pointer may be null. If given, error_text needs room for kEquationTextSize
// characters.
HEQUATION CreateEquation(const char* text, const char* names, uint16_t* error_code, char* error_text);
BOOL Destroy(HEQUATION hEquation);
// `values` has one number for each listed name, in the order of the list, and receives the result
// in the destination's place.
BOOL Evaluate(HEQUATION hEquation, double* values);
MathErrorKind GetEvalError(HEQUATION hEquation, char* text, MathErrorRecord* record);

}  // namespace varnholt::worksheet
