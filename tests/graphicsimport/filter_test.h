// The fixture of the tests that import through a loaded graphics filter.
#pragma once

#include <gtest/gtest.h>

#include "tests/graphicsimport/record_dump.h"
#include "tests/support/import_run.h"

namespace varnholt::test {

class FilterTest : public testing::Test {
  protected:
    explicit FilterTest(const char* library) : run_(host_, PackageFile(library)) {}

    // These import a memory image or a file, and keep the dumps of its records.
    ImportResult Import(std::string_view bytes, const char* options = "", uint16_t flags = IMPF_READ) {
        return run_.Image(bytes, Prepare(options, flags));
    }
    ImportResult ImportFile(const std::string& path, const char* options = "", uint16_t flags = IMPF_READ) {
        return run_.File(path, Prepare(options, flags));
    }

    // The records between the first and the end record of an import that is to succeed.
    Lines Objects(std::string_view bytes, const char* options = "", uint16_t flags = IMPF_READ) {
        EXPECT_EQ(Import(bytes, options, flags), IMPR_DONE);
        return ObjectsOf(records_);
    }

    // Expects an import to end with a message, and without the end record.
    void ExpectFailure(std::string_view bytes, uint16_t id, const char* options = "") {
        host_.messages.clear();
        EXPECT_EQ(Import(bytes, options), id) << bytes;
        EXPECT_EQ(host_.TakeMessageIds(), std::vector{id}) << bytes;
        EXPECT_EQ(std::ranges::count(records_, "end"), 0) << bytes;
    }

    // The open dialog of that template name.
    HWND Dialog(std::string_view name) const {
        for (const Prompt& prompt : host_.prompts) {
            if (prompt.name == name && IsWindow(prompt.window)) return prompt.window;
        }
        return {};
    }

    TestHost host_;
    GraphicsImportRun run_;
    Lines records_;
    Lines attributes_;

    // Sees each record after it has been kept, and answers whether to go on.
    std::function<bool(const DrawingRecord&)> on_record_ = [](const DrawingRecord&) { return true; };

  private:
    GraphicsImportRun::Receiver Prepare(const char* options, uint16_t flags) {
        records_.clear();
        attributes_.clear();
        run_.options = options;
        run_.flags = flags;
        return [this](const void* sent) {
            const auto& record = *static_cast<const DrawingRecord*>(sent);
            records_.push_back(DumpRecord(record));
            attributes_.push_back(DumpAttributes(record));
            return on_record_(record);
        };
    }
};

}  // namespace varnholt::test
