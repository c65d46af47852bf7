#include <cstdlib>

#include "fuzz/fuzz_target.h"
#include "platform/kernel/ini_document.h"

// Whatever the file holds, a key that is set reads back and one that is removed is gone.
void FuzzOne(std::string_view input) {
    using platform::IniDocument;
    const IniDocument document{std::string(input)};
    for (const std::string& key : document.Keys("a")) {
        if (!document.Find("A", key)) std::abort();
    }
    const std::string_view value = input.substr(0, 8);
    if (const auto text = document.Edited("a", "k", value);
        text && IniDocument(*text).Find("a", "k") != value)
        std::abort();
    if (IniDocument(document.Edited("a", "k", std::nullopt).value()).Find("a", "k")) std::abort();
}
