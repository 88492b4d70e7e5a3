#include "platform/Profile.h"

#include "platform/PathUtil.h"
#include "platform/cp932.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Line {
    enum Kind { other, section, entry };
    Kind kind = other;
    std::string text;   // the line as it is in the file, without its line end
    std::string name;   // section or key name, trimmed
    std::string value;  // entry value, trimmed
};

std::string Trim(std::string_view s)
{
    // Space and tab are never trail bytes, so trimming byte by byte is safe.
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return std::string(s.substr(b, e - b));
}

// Byte index of the first c outside double-byte characters, npos when there is none.
size_t FindChar(const std::string& s, char c)
{
    const int length = int(s.size());
    for (int i = 0; i < length; i += CharLengthAt(s.data(), i, length)) {
        if (s[size_t(i)] == c)
            return size_t(i);
    }
    return std::string::npos;
}

Line ParseLine(std::string text)
{
    Line line;
    line.text = std::move(text);
    const std::string t = Trim(line.text);
    if (t.empty() || t[0] == ';')
        return line;
    if (t[0] == '[') {
        const size_t close = FindChar(t, ']');
        line.kind = Line::section;
        line.name = Trim(std::string_view(t).substr(1, close == std::string::npos ? std::string::npos : close - 1));
        return line;
    }
    const size_t eq = FindChar(t, '=');
    if (eq == std::string::npos)
        return line;
    line.kind = Line::entry;
    line.name = Trim(std::string_view(t).substr(0, eq));
    // Callers get the value as a zero-terminated string, so a zero byte in the file ends
    // it; it is cut there before trimming and unquoting, or a value that ends in a space
    // or a quote before the zero byte would not read back the same once written.
    std::string_view value = std::string_view(t).substr(eq + 1);
    value = value.substr(0, value.find('\0'));
    line.value = Trim(value);
    return line;
}

enum class LoadResult { ok, missing, failed };

LoadResult Load(const char* fileName, std::vector<Line>& lines)
{
    lines.clear();
    const std::string path = ToNativePath(fileName);
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? LoadResult::missing : LoadResult::failed;
    std::string data;
    char buf[8192];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            close(fd);
            return LoadResult::failed;
        }
        if (n == 0)
            break;
        data.append(buf, size_t(n));
    }
    close(fd);
    // A line ends at CR LF, LF or a CR alone: the writer never puts a CR inside a value,
    // so a value read with one could not be written back as it was read.
    size_t pos = 0;
    while (pos < data.size()) {
        size_t end = data.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = data.size();
        size_t next = end < data.size() ? end + 1 : end;
        if (end < data.size() && data[end] == '\r' && next < data.size() && data[next] == '\n')
            ++next;
        lines.push_back(ParseLine(data.substr(pos, end - pos)));
        pos = next;
    }
    return LoadResult::ok;
}

bool SameName(const std::string& a, const char* b)
{
    return CompareNoCaseCp932(a.c_str(), b) == 0;
}

// Index of the header of the first section called name, lines.size() when there is none.
size_t FindSection(const std::vector<Line>& lines, const char* name)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == Line::section && SameName(lines[i].name, name))
            return i;
    }
    return lines.size();
}

// One past the last line of the section whose header is at index header.
size_t SectionEnd(const std::vector<Line>& lines, size_t header)
{
    size_t i = header + 1;
    while (i < lines.size() && lines[i].kind != Line::section)
        ++i;
    return i;
}

size_t FindEntry(const std::vector<Line>& lines, size_t header, size_t end, const char* key)
{
    for (size_t i = header + 1; i < end; ++i) {
        if (lines[i].kind == Line::entry && SameName(lines[i].name, key))
            return i;
    }
    return end;
}

bool WriteAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// Writes the lines to a temporary file beside the target and renames it over the target.
bool Save(const char* fileName, const std::vector<Line>& lines)
{
    std::string data;
    for (const Line& line : lines) {
        data += line.text;
        data += "\r\n";
    }
    const std::string path = ToNativePath(fileName);
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    struct stat st;
    const mode_t mode = stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, data) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    if (ok)
        ok = rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        unlink(temp.c_str());
    return ok;
}

std::string Unquote(const std::string& v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                               char* buffer, DWORD size, const char* fileName)
{
    if (!buffer || size == 0)
        return 0;
    std::string result;
    if (section && key) {
        result = defaultValue ? defaultValue : "";
        std::vector<Line> lines;
        if (fileName && Load(fileName, lines) == LoadResult::ok) {
            const std::string s = Trim(section), k = Trim(key);
            const size_t header = FindSection(lines, s.c_str());
            if (header < lines.size()) {
                const size_t end = SectionEnd(lines, header);
                const size_t entry = FindEntry(lines, header, end, k.c_str());
                if (entry < end)
                    result = Unquote(lines[entry].value);
            }
        }
    }
    const int maxBytes = size - 1 > 0x7FFFFFFF ? 0x7FFFFFFF : int(size - 1);
    const int n = SafeTruncateLength(result.c_str(), int(result.size()), maxBytes);
    std::memcpy(buffer, result.data(), size_t(n));
    buffer[n] = '\0';
    return DWORD(n);
}

UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* fileName)
{
    char buf[64];
    if (GetPrivateProfileStringA(section, key, "", buf, sizeof buf, fileName) == 0)
        return UINT(defaultValue);
    const char* p = buf;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    UINT v = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        v = v * 10 + UINT(*p - '0');
    return negative ? UINT(0) - v : v;
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName)
{
    if (!fileName || !*fileName)
        return FALSE;
    if (!section)
        return (!key && !value) ? TRUE : FALSE;  // a flush; nothing is cached

    std::vector<Line> lines;
    const LoadResult loaded = Load(fileName, lines);
    if (loaded == LoadResult::failed)
        return FALSE;

    const std::string s = Trim(section);
    const size_t header = FindSection(lines, s.c_str());
    const bool hasSection = header < lines.size();
    const size_t end = hasSection ? SectionEnd(lines, header) : lines.size();

    if (!key) {
        if (!hasSection)
            return TRUE;
        lines.erase(lines.begin() + std::ptrdiff_t(header), lines.begin() + std::ptrdiff_t(end));
        return Save(fileName, lines) ? TRUE : FALSE;
    }

    const std::string k = Trim(key);
    const size_t entry = hasSection ? FindEntry(lines, header, end, k.c_str()) : end;
    if (!value) {
        if (entry >= end)
            return TRUE;
        lines.erase(lines.begin() + std::ptrdiff_t(entry));
        return Save(fileName, lines) ? TRUE : FALSE;
    }

    // A line end inside the value would start a new line of the file.
    std::string v(value);
    v = Trim(v.substr(0, v.find_first_of("\r\n")));
    if (entry < end) {
        lines[entry] = ParseLine(lines[entry].name + "=" + v);
    } else {
        size_t at = header + 1;
        if (!hasSection) {
            lines.push_back(ParseLine("[" + s + "]"));
            at = lines.size();
        } else {
            // After the last entry of the section, before blank lines and comments that
            // lead into the next section.
            for (size_t i = header + 1; i < end; ++i) {
                if (lines[i].kind == Line::entry)
                    at = i + 1;
            }
        }
        lines.insert(lines.begin() + std::ptrdiff_t(at), ParseLine(k + "=" + v));
    }
    return Save(fileName, lines) ? TRUE : FALSE;
}
