// The settings file (an INI file read by the private-profile functions). The template list
// loads its entries from it as the program does at start-up (with one attribute file in
// the template folder) and the other settings the program keeps there are read. Then the
// round trip: the list saved and loaded again has the same entries, and the values of
// every other key the file names read the same after the save and after a write of a key
// of their own section.
#include "FuzzSupport.h"
#include "data/CIniFile.h"
#include "data/CTemplateList.h"
#include "platform/Profile.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

struct EntrySnapshot {
    std::string path;
    std::string title;
    bool operator==(const EntrySnapshot&) const = default;
};

std::vector<EntrySnapshot> Entries(const CTemplateList& list)
{
    std::vector<EntrySnapshot> entries;
    for (int i = 0; i < list.GetCount(); ++i)
        entries.push_back(EntrySnapshot{list.GetPath(i), list.GetTitle(i)});
    return entries;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string Describe(const std::vector<EntrySnapshot>& entries)
{
    std::string text = "{";
    for (const EntrySnapshot& e : entries)
        text += " [" + e.path + " | " + e.title + "]";
    return text + " }";
}

// Section and key names as the file seems to give them (a rough reading: the check
// compares the program's own answers before and after, whatever the names are).
std::vector<std::pair<std::string, std::string>> NamedKeys(const uint8_t* data, size_t size)
{
    std::vector<std::pair<std::string, std::string>> keys;
    std::string section;
    size_t start = 0;
    while (start < size && keys.size() < 24) {
        size_t end = start;
        while (end < size && data[end] != '\n')
            ++end;
        std::string line(reinterpret_cast<const char*>(data + start), end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        line.erase(0, first);
        if (line[0] == '[') {
            section = Trimmed(line.substr(1, line.find(']') == std::string::npos ? std::string::npos : line.find(']') - 1));
        } else if (const size_t eq = line.find('='); eq != std::string::npos && eq > 0 && !section.empty()) {
            keys.emplace_back(section, Trimmed(line.substr(0, eq)));
        }
    }
    return keys;
}

// A name a program would pass: printable ASCII, no brackets, '=' or ';', nothing to trim.
bool IsPlainName(const std::string& name)
{
    if (name.empty() || name.front() == ' ' || name.back() == ' ')
        return false;
    for (char c : name)
        if (c < 0x20 || c > 0x7E || c == '[' || c == ']' || c == '=' || c == ';')
            return false;
    return true;
}

std::string Value(const std::string& section, const std::string& key, const std::string& file)
{
    char buffer[600];
    GetPrivateProfileString(section.c_str(), key.c_str(), "(none)", buffer, sizeof buffer, file.c_str());
    return buffer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScope scope;
    // Relative paths in the file are taken from the folder of this input's files.
    std::filesystem::current_path(scope.Folder());
    const std::string path = scope.Write("varndel.opt", data, size);
    const std::string folder = scope.Path("Template/");
    std::filesystem::create_directory(folder);
    scope.CopyFromSource("tests/fixtures/horv/sample_v2.atr", "Template/borehole.atr");

    CIniFile settings;
    settings.SetPath(path.c_str());
    CTemplateList list;
    list.SetTemplateFolder(folder.c_str());
    FUZZ_CHECK(list.LoadProfile(settings), "the template list does not load");
    char buffer[256];
    settings.GetString("SxfOption", "Author", "", buffer, int(sizeof buffer));
    settings.GetString("SxfOption", "Organization", "", buffer, int(sizeof buffer));

    const auto keys = NamedKeys(data, size);
    std::vector<std::string> before;
    for (const auto& [section, key] : keys)
        before.push_back(Value(section, key, path));

    FUZZ_CHECK(list.SaveProfile(settings), "the template list does not save");
    CTemplateList again;
    again.SetTemplateFolder(folder.c_str());
    again.LoadProfile(settings);
    FUZZ_CHECK(Entries(again) == Entries(list), "the template entries changed through the settings file: "
                                                    + Describe(Entries(list)) + " became " + Describe(Entries(again)));
    FUZZ_CHECK(again.GetDefaultIndex() == list.GetDefaultIndex(), "the standard template changed");

    for (size_t i = 0; i < keys.size(); ++i) {
        const auto& [section, key] = keys[i];
        if (!IsPlainName(section) || !IsPlainName(key) || CString(section.c_str()).CompareNoCase("DatTemplate") == 0)
            continue; // names no caller passes, or the section the save writes
        const std::string what = "[" + section + "] " + key;
        FUZZ_CHECK(Value(section, key, path) == before[i], what + " changed with the save of another section");
        // A new key beside it leaves it as it was.
        if (!WritePrivateProfileString(section.c_str(), "VrdFuzzKey", "added", path.c_str()))
            continue;
        FUZZ_CHECK(Value(section, "VrdFuzzKey", path) == "added" || CString(key.c_str()).CompareNoCase("VrdFuzzKey") == 0,
                   what + ": a key written beside it does not read back");
        if (CString(key.c_str()).CompareNoCase("VrdFuzzKey") != 0)
            FUZZ_CHECK(Value(section, key, path) == before[i], what + " changed with a write beside it");
    }
    return 0;
}
