#include <algorithm>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "platform/kernel/ini_document.h"
#include "platform/kernel/text.h"

// A merge of a profile with an unchanged package keeps the person's text as it is, with or without a base.
// The input holds the base, the person's profile and the package's, separated by form feeds.
void FuzzMerge(std::string_view input) {
    std::vector<std::string_view> parts = platform::Split(input, '\f');
    parts.resize(std::max<size_t>(parts.size(), 3));
    const std::string_view base = parts[0], own = parts[1], offered = parts[2];
    platform::MergedProfileText(base, own, offered);
    platform::MergedProfileText(std::nullopt, own, offered);
    if (platform::MergedProfileText(base, own, base) != own) std::abort();
    if (platform::MergedProfileText(std::nullopt, own, own) != own) std::abort();
}

// Whatever the file holds, a key that is set reads back and one that is removed is gone.
void FuzzOne(std::string_view input) {
    FuzzMerge(input);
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
