// VLSETUP.LOG: a summary of the machine, then a line for each step. It is complete after every line.
#pragma once

#include "setup/setupapi.h"

namespace varnholt::setup {

class SetupLog {
  public:
    explicit SetupLog(SetupApi& api) : api_(api) {}

    // Replaces the log of an earlier run.
    void Create();

    // Does nothing before Create.
    void LogLine(const std::string& text);
    void Delete();

  private:
    void Append(const std::string& text, bool to_existing);

    SetupApi& api_;
    std::string path_;
};

// As MM/DD/YY.
std::string DateText();

}  // namespace varnholt::setup
