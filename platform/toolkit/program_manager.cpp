#include "platform/toolkit/program_manager.h"

#include <cstdlib>

#include <QMimeDatabase>

#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/replacing_file.h"
#include "platform/kernel/text.h"
#include "platform/toolkit/registration.h"

namespace platform::toolkit {
namespace {

bool WriteUserFile(const char* variable, std::string_view under_home, const std::string& name,
                   const std::string& text) {
    const std::string_view chosen = TextOrEmpty(std::getenv(variable));
    const std::string path =
        JoinPath(chosen.starts_with('/') ? std::string(chosen)
                                         : JoinPath(TextOrEmpty(std::getenv("HOME")), under_home),
                 name);
    return IsAbsolutePath(path) && CreateDirectories(DirectoryOf(path)) && ReplaceFile(path, text);
}

bool WriteDataFile(const std::string& name, const std::string& text) {
    return WriteUserFile("XDG_DATA_HOME", ".local/share", name, text);
}

std::string Slug(std::string_view name) {
    std::string slug = ToLower(name);
    std::ranges::replace_if(slug, [](char c) { return !IsLetter(c) && !IsDigit(c); }, '-');
    return slug;
}

std::string Line(std::string_view key, std::string_view value) {
    std::string line = std::string(key) + '=';
    for (const char c : TextToUtf8(value)) line += c == '\\' ? "\\\\" : c == '\n' ? "\\n" : std::string(1, c);
    return line + '\n';
}

// One argument of a command. Line escapes its backslashes once more.
std::string Quoted(std::string_view argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        if (std::string_view("\"`$\\").find(c) != std::string_view::npos) quoted += '\\';
        quoted.append(c == '%' ? 2 : 1, c);
    }
    return quoted + '"';
}

// The desktop's names for the kinds of files, as far as it knows them, each followed by a semicolon.
std::string MimeTypesOf(const std::vector<std::string>& extensions) {
    const QMimeDatabase database;
    std::vector<std::string> types;
    for (const std::string& extension : extensions) {
        const QMimeType type = database.mimeTypeForFile(QString::fromStdString("file." + extension),
                                                        QMimeDatabase::MatchExtension);
        if (!type.isDefault() && std::ranges::count(types, type.name().toStdString()) == 0)
            types.push_back(type.name().toStdString());
    }
    std::string list;
    for (const std::string& type : types) list += type + ';';
    return list;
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
    return WriteDataFile("desktop-directories/" + slug + ".directory",
                         "[Desktop Entry]\nType=Directory\n" + Line("Name", group)) &&
           WriteUserFile("XDG_CONFIG_HOME", ".config", "menus/applications-merged/" + slug + ".menu", menu);
}

bool CreateProgmanItem(const std::string& group, const ProgmanItem& item) {
    const std::string program = item.program == kNotepad ? "xdg-open" : FullPath(item.program);
    const std::string mime_types = item.document.empty() ? MimeTypesOf(ExtensionsOpenedWith(program)) : "";
    const std::string arguments = !item.document.empty() ? ' ' + Quoted(FullPath(item.document))
                                  : !mime_types.empty()  ? " %F"
                                                         : "";
    std::string entry = "[Desktop Entry]\nType=Application\n" + Line("Name", item.description) +
                        Line("TryExec", program) + Line("Exec", Quoted(program) + arguments) +
                        Line("Categories", "Office;X-" + Slug(group) + ';');
    if (!mime_types.empty()) entry += Line("MimeType", mime_types);
    if (!item.working_directory.empty()) entry += Line("Path", FullPath(item.working_directory));
    return WriteDataFile("applications/" + Slug(group + ' ' + item.description) + ".desktop", entry);
}

}  // namespace platform::toolkit
