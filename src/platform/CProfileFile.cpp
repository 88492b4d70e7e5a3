#include "platform/CProfileFile.h"

#include "platform/FileAccess.h"
#include "platform/PathUtil.h"
#include "platform/cp932.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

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

bool SameName(const std::string& a, const char* b)
{
    return CompareNoCaseCp932(a.c_str(), b) == 0;
}

std::string Unquote(const std::string& v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

} // namespace

CProfileFile::Line CProfileFile::ParseLine(std::string text)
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

BOOL CProfileFile::Load(const char* fileName)
{
    m_lines.clear();
    m_changed = false;
    m_fileName = fileName ? fileName : "";
    if (m_fileName.IsEmpty())
        return FALSE;
    const std::string path = ToNativePath(m_fileName);
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? TRUE : FALSE;
    std::string data;
    char buf[8192];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            close(fd);
            return FALSE;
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
        m_lines.push_back(ParseLine(data.substr(pos, end - pos)));
        pos = next;
    }
    return TRUE;
}

// Index of the header of the first section called name, m_lines.size() when there is none.
size_t CProfileFile::FindSection(const char* name) const
{
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Line::section && SameName(m_lines[i].name, name))
            return i;
    }
    return m_lines.size();
}

// One past the last line of the section whose header is at index header.
size_t CProfileFile::SectionEnd(size_t header) const
{
    size_t i = header + 1;
    while (i < m_lines.size() && m_lines[i].kind != Line::section)
        ++i;
    return i;
}

size_t CProfileFile::FindEntry(size_t header, size_t end, const char* key) const
{
    for (size_t i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == Line::entry && SameName(m_lines[i].name, key))
            return i;
    }
    return end;
}

BOOL CProfileFile::GetString(const char* section, const char* key, std::string* value) const
{
    if (!section || !key)
        return FALSE;
    const std::string s = Trim(section), k = Trim(key);
    const size_t header = FindSection(s.c_str());
    if (header >= m_lines.size())
        return FALSE;
    const size_t end = SectionEnd(header);
    const size_t entry = FindEntry(header, end, k.c_str());
    if (entry >= end)
        return FALSE;
    if (value)
        *value = Unquote(m_lines[entry].value);
    return TRUE;
}

void CProfileFile::WriteString(const char* section, const char* key, const char* value)
{
    if (!section)
        return;
    const std::string s = Trim(section);
    const size_t header = FindSection(s.c_str());
    const bool hasSection = header < m_lines.size();
    const size_t end = hasSection ? SectionEnd(header) : m_lines.size();

    if (!key) {
        if (hasSection) {
            m_lines.erase(m_lines.begin() + std::ptrdiff_t(header), m_lines.begin() + std::ptrdiff_t(end));
            m_changed = true;
        }
        return;
    }

    const std::string k = Trim(key);
    const size_t entry = hasSection ? FindEntry(header, end, k.c_str()) : end;
    if (!value) {
        if (entry < end) {
            m_lines.erase(m_lines.begin() + std::ptrdiff_t(entry));
            m_changed = true;
        }
        return;
    }

    // A line end inside the value would start a new line of the file.
    std::string v(value);
    v = Trim(v.substr(0, v.find_first_of("\r\n")));
    m_changed = true;
    if (entry < end) {
        m_lines[entry] = ParseLine(m_lines[entry].name + "=" + v);
        return;
    }
    size_t at = header + 1;
    if (!hasSection) {
        m_lines.push_back(ParseLine("[" + s + "]"));
        at = m_lines.size();
    } else {
        // After the last entry of the section, before blank lines and comments that
        // lead into the next section.
        for (size_t i = header + 1; i < end; ++i) {
            if (m_lines[i].kind == Line::entry)
                at = i + 1;
        }
    }
    m_lines.insert(m_lines.begin() + std::ptrdiff_t(at), ParseLine(k + "=" + v));
}

BOOL CProfileFile::Save()
{
    if (!m_changed)
        return TRUE;
    if (m_fileName.IsEmpty())
        return FALSE;
    std::string data;
    for (const Line& line : m_lines) {
        data += line.text;
        data += "\r\n";
    }
    CSafeFileWriter writer;
    if (!writer.Open(m_fileName, true) || writer.Write(data.data(), int64_t(data.size())) != int64_t(data.size())
        || !writer.Commit())
        return FALSE;
    m_changed = false;
    return TRUE;
}
