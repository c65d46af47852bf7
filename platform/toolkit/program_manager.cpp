/*
 * Writes program groups and items as files under the user's XDG directories. A group is a
 * directory entry and a menu file that gathers whatever carries the group's category; an item is a
 * desktop entry with that category. The two meet only through the slug of the group's name, so
 * both must derive it in the same way. After each item the MIME index is built anew from the
 * entries on disk.
 */
#include "platform/toolkit/program_manager.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include <QMimeDatabase>

#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/replacing_file.h"
#include "platform/kernel/text.h"
#include "platform/toolkit/registration.h"

namespace platform::toolkit {
namespace {

namespace fs = std::filesystem;

std::string UserFile(const char* variable, std::string_view under_home, const std::string& name) {
    const std::string_view chosen = TextOrEmpty(std::getenv(variable));
    // The variable counts only if it holds an absolute path; otherwise the usual place under HOME
    // is taken.
    return JoinPath(chosen.starts_with('/') ? std::string(chosen)
                                            : JoinPath(TextOrEmpty(std::getenv("HOME")), under_home),
                    name);
}

bool WriteUserFile(const char* variable, std::string_view under_home, const std::string& name,
                   const std::string& text) {
    const std::string path = UserFile(variable, under_home, name);
    // Without a usable HOME the path may come out relative, and nothing is written then, rather
    // than something below the current directory.
    return IsAbsolutePath(path) && CreateDirectories(DirectoryOf(path)) && ReplaceFile(path, text);
}

std::string DataFile(const std::string& name) { return UserFile("XDG_DATA_HOME", ".local/share", name); }

bool WriteDataFile(const std::string& name, const std::string& text) {
    return WriteUserFile("XDG_DATA_HOME", ".local/share", name, text);
}

// Makes a name fit for file names, categories and XML: "Word Tools 2.0" becomes "word-tools-2-0".
// Slashes and markup characters turn into dashes like the rest.
std::string Slug(std::string_view name) {
    std::string slug = ToLower(name);
    std::ranges::replace_if(slug, [](char c) { return !IsLetter(c) && !IsDigit(c); }, '-');
    return slug;
}

std::string Line(std::string_view key, std::string_view value) {
    std::string line = std::string(key) + '=';
    // A line end in the value is written as \n, so the value cannot start a line of its own in the
    // entry.
    for (const char c : TextToUtf8(value)) line += c == '\\' ? "\\\\" : c == '\n' ? "\\n" : std::string(1, c);
    return line + '\n';
}

// One argument of a command. Line escapes its backslashes once more.
std::string Quoted(std::string_view argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        // These characters keep a special meaning inside the quotes. The argument a$b becomes
        // "a\$b" here, and Line then writes it as "a\\$b".
        if (std::string_view("\"`$\\").find(c) != std::string_view::npos) quoted += '\\';
        // A percent sign starts a field code in a command, so a literal one is doubled.
        quoted.append(c == '%' ? 2 : 1, c);
    }
    return quoted + '"';
}

// The desktop's names for the kinds of files, as far as it knows them, each followed by a semicolon.
std::string MimeTypesOf(const std::vector<std::string>& extensions) {
    const QMimeDatabase database;
    std::vector<std::string> types;
    for (const std::string& extension : extensions) {
        // Goes by the name alone, so no such file has to exist.
        const QMimeType type = database.mimeTypeForFile(QString::fromStdString("file." + extension),
                                                        QMimeDatabase::MatchExtension);
        // The default type means that the extension is unknown. Extensions that share a type, as
        // htm and html do, add it once.
        if (!type.isDefault() && std::ranges::count(types, type.name().toStdString()) == 0)
            types.push_back(type.name().toStdString());
    }
    std::string list;
    for (const std::string& type : types) list += type + ';';
    return list;
}

// File managers find the programs for a kind of file in the index of each directory of desktop entries. It
// lists every entry of the directory and below, an entry in a subdirectory under its path with dashes.
bool UpdateMimeIndex() {
    const std::string directory = DataFile("applications");
    // Starts empty and is filled from every entry found, so the index keeps the types of other
    // programs and loses those of entries that are gone. The set lists an entry once even if it
    // names a type twice.
    std::map<std::string, std::set<std::string>> entries_by_type;
    std::error_code error;
    for (const auto& file :
         fs::recursive_directory_iterator(directory, fs::directory_options::skip_permission_denied, error)) {
        if (file.path().extension() != ".desktop" || !file.is_regular_file(error)) continue;
        // The entry tools/edit.desktop gets the name tools-edit.desktop.
        std::string id = file.path().lexically_relative(directory).string();
        std::ranges::replace(id, '/', '-');
        const std::string types =
            GetPrivateProfileString("Desktop Entry", "MimeType", "", file.path().string());
        for (const std::string_view type : Split(types, ';')) {
            if (!Trim(type).empty()) entries_by_type[std::string(Trim(type))].insert(id);
        }
    }
    std::string index = "[MIME Cache]\n";
    for (const auto& [type, entries] : entries_by_type) {
        index += type + '=';
        for (const std::string& entry : entries) index += entry + ';';
        index += '\n';
    }
    return !error && WriteDataFile("applications/mimeinfo.cache", index);
}

}  // namespace

bool CreateProgmanGroup(const std::string& group) {
    const std::string slug = Slug(group);
    const std::string menu =
        "<?xml version=\"1.0\"?>\n"
        "<Menu><Name>Applications</Name>\n  <Menu><Name>" +
        slug + "</Name><Directory>" + slug +
        ".directory</Directory>\n"
        "    <Include><Category>X-" +
        slug + "</Category></Include></Menu>\n</Menu>\n";
    // The directory entry comes first, since the menu refers to it. It alone holds the group's
    // name as given; the menu holds the slug.
    return WriteDataFile("desktop-directories/" + slug + ".directory",
                         "[Desktop Entry]\nType=Directory\n" + Line("Name", group)) &&
           WriteUserFile("XDG_CONFIG_HOME", ".config", "menus/applications-merged/" + slug + ".menu", menu);
}

bool CreateProgmanItem(const std::string& group, const ProgmanItem& item) {
    const std::string program = item.program == kNotepad ? "xdg-open" : FullPath(item.program);
    // An item with a document is bound to that one file, so it claims no types and needs no
    // lookup.
    const std::string mime_types = item.document.empty() ? MimeTypesOf(ExtensionsOpenedWith(program)) : "";
    // %F stands for the files the user opens. It stays outside the quotes because field codes are
    // not allowed within them.
    const std::string arguments = !item.document.empty() ? ' ' + Quoted(FullPath(item.document))
                                  : !mime_types.empty()  ? " %F"
                                                         : "";
    // The X- category is what the group's menu file includes.
    std::string entry = "[Desktop Entry]\nType=Application\n" + Line("Name", item.description) +
                        Line("TryExec", program) + Line("Exec", Quoted(program) + arguments) +
                        Line("Categories", "Office;X-" + Slug(group) + ';');
    if (!mime_types.empty()) entry += Line("MimeType", mime_types);
    if (!item.working_directory.empty()) entry += Line("Path", FullPath(item.working_directory));
    // The file name holds the group as well, so items with the same description in two groups stay
    // apart. The index is updated last because it reads this entry back from the disk.
    return WriteDataFile("applications/" + Slug(group + ' ' + item.description) + ".desktop", entry) &&
           UpdateMimeIndex();
}

}  // namespace platform::toolkit
