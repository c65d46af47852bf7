/*
 * Describes a filter whose importer obeys the letters of its source, so that a test can bring
 * about records, warnings and failures at will. ThisFilter hands out the description, and through
 * it NewImporter makes a ScriptedImporter for a context. Check consumes the leading '>', and Read
 * drops one character before it starts, so the source must be back at its beginning between the
 * two.
 */
#include "tests/runtime/scripted_filter.h"

#include <algorithm>

#include "runtime/import/import_dialogs.h"
#include "runtime/import/import_filter.h"

namespace varnholt::test {
namespace {

// Goes up with each importer made. Nothing here resets it, so only a fresh load of the library
// starts it at zero.
int imports_since_load = 0;

constexpr int kOptionKeys = 20;

class ScriptedImporter : public Importer {
  public:
    explicit ScriptedImporter(ImportContext& context) : context_(context) { ++imports_since_load; }

    bool ReadOptions() override {
        const DialogTemplate layout{"OPTIONS", "Options",
                                    Row({Button(IDOK, "OK"), Button(kHelpButton, "&Help")})};
        // The flag is tested first, so no dialog appears unless asked for. A dialog that ends
        // without OK makes the whole step return false.
        if (context_.HasFlag(IMPF_OPTIONS) && !RunOptionsDialog(context_, layout, [](const Message& message) {
                if (message.id == WM_COMMAND && message.wparam == IDOK) EndDialog(message.window, 1);
                return 0;
            }))
            return false;
        // As every filter does, whether or not its dialog has run.
        if (!context_.options().AreRemembered()) return true;
        for (int key = 0; key < kOptionKeys; ++key) {
            context_.options().WriteProfileText("Key" + std::to_string(key),
                                                std::to_string(imports_since_load));
        }
        // Thrown after the loop, so the keys are already written when the import fails.
        if (context_.options().HasOption("Fail")) throw ImportError("script", FAMILY.inconsistent);
        return true;
    }

    bool Check(Source& source) override { return SourceGetc(source) == '>'; }

    void Read(Source& source) override {
        constexpr int kLine = 12;
        for (SourceGetc(source); !source.AtEnd();) {
            ScriptedRecord record{source.Read<char>(), imports_since_load, &context_};
            if (record.letter == '!') throw ImportError("script", FAMILY.inconsistent, kLine);
            // The value is dropped. With fewer than eight bytes left, the read fails.
            if (record.letter == '+') source.Read<double>();
            // The greatest of no bytes is undefined, so a '#' at the very end is sent as itself.
            // Otherwise "#adb" sends 'd' and ends the loop.
            if (record.letter == '#' && !source.AtEnd())
                record.letter = std::ranges::max(source.ReadBytes(source.remaining()));
            // A refusal to go on ends the reading without an error, and the '?' is not sent.
            if (record.letter == '?' && !context_.ReportImportError("script", 1, 0, MSG_WARNING)) return;
            context_.SendRecord(record);
        }
    }

  private:
    ImportContext& context_;
};

}  // namespace
}  // namespace varnholt::test

const varnholt::ImportFilter& varnholt::ThisFilter() {
    static const ImportFilter filter{.family = FAMILY,
                                     .plugin_id = 77,
                                     .capability = 5,
                                     .short_name = "TEST",
                                     .long_name = "Scripted Filter",
                                     .version_text = "1.23",
                                     .source_module = "testinter",
                                     .SetupImport = NewImporter<test::ScriptedImporter>,
                                     .credits = "Thanks"};
    return filter;
}
