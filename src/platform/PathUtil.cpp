/*
 * Splits, joins and converts program paths, which are CP932 strings that may use either separator.
 * ToNativePath and FromNativePath convert to and from UTF-8 system paths with '/', and the folder
 * queries build their results with them.
 */
#include "platform/PathUtil.h"

#include "platform/cp932.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

bool IsPathSeparator(char c)
{
    return c == '\\' || c == '/';
}

int FindLastPathSeparator(const char* path)
{
    if (!path)
        return -1;
    const int length = int(std::strlen(path));
    int last = -1;
    // Steps by whole characters, so a double-byte character whose second byte equals '\\' is not
    // taken for a separator.
    for (int i = 0; i < length; i += CharLengthAt(path, i, length)) {
        if (IsPathSeparator(path[i]))
            last = i;
    }
    return last;
}

CString GetPathDirectory(const char* path)
{
    const int sep = FindLastPathSeparator(path);
    return sep < 0 ? CString() : CString(path, sep + 1);
}

CString GetPathFileName(const char* path)
{
    if (!path)
        return CString();
    // With no separator the index is -1, so the name starts at path itself. For "a\\b.txt" the
    // separator at 1 gives "b.txt".
    return CString(path + FindLastPathSeparator(path) + 1);
}

// Byte index of the extension's dot inside name, -1 when there is none.
static int FindExtension(const char* name)
{
    const int length = int(std::strlen(name));
    int dot = -1;
    // The last dot wins: in "x.tar.gz" the dot is at 5, so the title is "x.tar" and the extension
    // ".gz".
    for (int i = 0; i < length; i += CharLengthAt(name, i, length)) {
        if (name[i] == '.')
            dot = i;
    }
    return dot;
}

CString GetPathFileTitle(const char* path)
{
    const CString name = GetPathFileName(path);
    const int dot = FindExtension(name);
    return dot < 0 ? name : name.Left(dot);
}

CString GetPathExtension(const char* path)
{
    const CString name = GetPathFileName(path);
    const int dot = FindExtension(name);
    return dot < 0 ? CString() : name.Mid(dot);
}

CString ReplacePathExtension(const char* path, const char* extension)
{
    CString result = GetPathDirectory(path) + GetPathFileTitle(path);
    // A dot is added only when the extension lacks one. A null or empty extension just drops the
    // old one: ("d/a.txt", "csv") gives "d/a.csv".
    if (extension && *extension && *extension != '.')
        result += '.';
    return result + (extension ? extension : "");
}

bool IsAbsolutePath(const char* path)
{
    if (!path || !*path)
        return false;
    if (IsPathSeparator(path[0]))
        return true;
    const char drive = path[0];
    return ((drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z')) && path[1] == ':' &&
           IsPathSeparator(path[2]);
}

CString JoinPath(const char* directory, const char* name)
{
    CString result(directory);
    // Adds '/' only when directory is not empty and does not already end in either separator.
    if (!result.IsEmpty() && FindLastPathSeparator(result) != result.GetLength() - 1)
        result += '/';
    return result + (name ? name : "");
}

CString GetFullPath(const char* path)
{
    if (!path || !*path)
        return CString();
    std::filesystem::path full(ToNativePath(path));
    if (full.is_relative()) {
        std::error_code error;
        const std::filesystem::path current = std::filesystem::current_path(error);
        if (error)
            return CString(path); // no current folder to take it from
        full = current / full;
    }
    return FromNativePath(full.lexically_normal().string());
}

std::string ToNativePath(const char* path)
{
    if (!path)
        return std::string();
    std::string s(path);
    const int length = int(s.size());
    for (int i = 0; i < length; i += CharLengthAt(s.data(), i, length)) {
        if (s[size_t(i)] == '\\')
            s[size_t(i)] = '/';
    }
    return Cp932ToUtf8(s);
}

CString FromNativePath(const std::string& path)
{
    return CString(Utf8ToCp932(path));
}

CString GetHomeFolder()
{
    std::string home;
    // HOME is used only when it is absolute; otherwise the password database's folder, and failing
    // that the root.
    if (const char* env = std::getenv("HOME"); env && *env == '/')
        home = env;
    else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir == '/')
        home = user->pw_dir;
    else
        home = "/";
    if (home.back() != '/')
        home += '/';
    return FromNativePath(home);
}

CString GetProgramFolder()
{
    std::string buf(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
    // A failed or empty result, or one that filled the buffer and may be cut short, falls back to
    // "./".
    if (n <= 0 || size_t(n) >= buf.size())
        return CString("./");
    buf.resize(size_t(n));
    return GetPathDirectory(FromNativePath(buf));
}

// mkdir -p for a UTF-8 path.
static bool MakeDirectories(const std::string& dir)
{
    // Starting at 1 skips a leading '/'. Each prefix that ends at a separator, and the whole path,
    // is created, and an existing one is accepted. The final stat then checks that the path is a
    // folder.
    for (size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos == dir.size() || dir[pos] == '/') {
            const std::string part = dir.substr(0, pos);
            if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
    }
    struct stat st;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

CString GetSettingsFolder()
{
    // Where a Linux desktop keeps a user's settings, whatever folder the program is in.
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.config";
    }
    const std::string dir = base + "/varndel";
    // A failure to create the folder is ignored; the path is returned either way, with a trailing
    // '/'.
    MakeDirectories(dir);
    return FromNativePath(dir + "/");
}
