// Compiles formulas of the form "destination = expression": over the worksheet's columns for the Transform
// command, or over names that the host lists for an equation.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "worksheet/formula/operations.h"

namespace varnholt::worksheet {

struct FormulaVariable {
    static constexpr int32_t kRowNumber = -1;  // row(), counted from 1.
    static constexpr int32_t kHostValue = -2;

    int32_t column = kHostValue;
    uint8_t operand = 0;
    std::string name;  // In lower case; none for row() and the columns of a range.
};

struct Formula {
    std::vector<ParseOp> code;
    std::vector<double> operands;  // The constants' values, and 0 for the variables.
    std::vector<FormulaVariable> variables;
};

// The ids of the parser's messages in the library's string table.
enum : uint16_t {
    IDS_MISSING_EQUATION = 10038,
    IDS_ILLEGAL_EXPRESSION = 10041,
    IDS_CLOSE_PAREN_EXPECTED,
    IDS_MISSING_ARGUMENT,
    IDS_BAD_INTERVAL,
    IDS_TOO_COMPLEX,
    IDS_INVALID_NUMBER,
    IDS_INVALID_COLUMN,
    IDS_NAME_EXPECTED = 10062,
    IDS_UNDEFINED_VARIABLE,
    IDS_INVALID_NAME,
};

struct ParseError : std::exception {
    ParseError(uint16_t id, std::string marked, const char* text = nullptr)
        : string_id(id), marked_text(std::move(marked)), ready_text(text) {}
    const char* what() const noexcept override { return "The formula does not compile"; }

    uint16_t string_id;
    std::string marked_text;  // The message's argument: what was parsed, with " ? " before the fault.
    const char* ready_text;   // The message when the string id is 0, as it is only for a list of names.
};

// A formula over columns. What stands left of the first "=" is not looked at. Throws ParseError.
Formula ParseFormula(std::string_view text);

// The variables of a list of names that are separated by blanks. Throws ParseError.
Formula ParseVariableNames(std::string_view names);

// The place among the variables of the one that is named left of "=", or -1.
int FindDestination(const Formula& names, std::string_view text);

// An equation over those variables, whose expression must not use the destination. Throws ParseError.
Formula ParseEquation(Formula names, int destination, std::string_view text);

}  // namespace varnholt::worksheet
