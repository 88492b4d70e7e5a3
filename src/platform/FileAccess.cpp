/*
 * POSIX versions of the Win32-style file calls. Each errno is turned into a Win32 error number,
 * which is kept in the object's m_error or passed to SetLastError. CFile wraps one descriptor.
 * CFileFinder reads and sorts a whole folder listing at FindFirst and then walks through it.
 * CSafeFileWriter writes into a hidden temporary file beside the target and renames it over the
 * target only at Commit; Abandon or the destructor deletes the temporary file instead. The
 * g_faults settings let tests limit how much can be written and make flushes fail.
 */
#include "platform/FileAccess.h"

#include "platform/PathUtil.h"
#include "platform/cp932.h"
#include "platform/errors.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Seconds between 1601-01-01 and 1970-01-01.
constexpr uint64_t kEpochDifference = 11644473600ull;

// One setting for the whole process, replaced by SetFileWriteFaults. It affects every write made
// through CFile::Write and every CFile::Flush.
FileWriteFaults g_faults;

// ::write, with the room a test left on the "disk"; ENOSPC beyond it.
ssize_t WriteWithFaults(int fd, const char* data, size_t count)
{
    // A negative room means no limit. With room 100, a write of 300 bytes writes at most 100, room
    // falls to 0, and the next call fails with ENOSPC, so CFile::Write returns 100 with
    // ERROR_DISK_FULL.
    if (g_faults.room < 0)
        return ::write(fd, data, count);
    if (g_faults.room == 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t r = ::write(fd, data, std::min(count, size_t(g_faults.room)));
    if (r > 0)
        g_faults.room -= r;
    return r;
}

FILETIME ToFileTime(const struct timespec& ts)
{
    // FILETIME counts 100-nanosecond ticks from 1601 as an unsigned number, so earlier times
    // become a zero FILETIME. A tv_sec of 0 gives 116444736000000000 ticks.
    if (ts.tv_sec < -int64_t(kEpochDifference))
        return FILETIME{};
    const uint64_t ticks = (uint64_t(int64_t(ts.tv_sec) + int64_t(kEpochDifference))) * 10000000ull
        + uint64_t(ts.tv_nsec / 100);
    return FileTimeFromUInt64(ticks);
}

std::string ParentFolder(const std::string& native)
{
    // "a/b/c" gives "a/b", "/c" gives "/", and a bare name gives ".".
    const size_t slash = native.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return native.substr(0, slash);
}

// The Win32 number for an errno; ENOENT tells a missing file from a missing folder.
DWORD ErrorFromErrno(int e, const std::string& native, DWORD fallback)
{
    switch (e) {
    case ENOENT: {
        struct stat st;
        // The missing file's parent is checked: if it is an existing folder, only the file is
        // missing.
        return (::stat(ParentFolder(native).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    default:
        // Each caller supplies the number that fits its own operation for errnos not listed here.
        return fallback;
    }
}

BYTE FoldCase(BYTE c)
{
    return (c >= 'a' && c <= 'z') ? BYTE(c - 'a' + 'A') : c;
}

bool MatchFrom(const char* p, int pi, int pn, const char* s, int si, int sn)
{
    // Matches a pattern against a name one character at a time, where a character is one or two
    // bytes. A run of stars is collapsed into one star. A star at the end of the pattern matches
    // whatever is left of the name. Any other star tries each character boundary from si to the
    // end.
    while (pi < pn) {
        const char pc = p[pi];
        if (pc == '*') {
            while (pi < pn && p[pi] == '*')
                ++pi;
            if (pi == pn)
                return true;
            // Stepping by character length keeps a star from splitting a double-byte character. At
            // k == sn the step is 1, which ends the loop.
            for (int k = si; k <= sn; k += (k < sn ? CharLengthAt(s, k, sn) : 1)) {
                if (MatchFrom(p, pi, pn, s, k, sn))
                    return true;
            }
            return false;
        }
        if (si >= sn)
            return false;
        const int slen = CharLengthAt(s, si, sn);
        // A '?' consumes one whole character, so it matches both bytes of a double-byte character.
        if (pc == '?') {
            ++pi;
            si += slen;
            continue;
        }
        const int plen = CharLengthAt(p, pi, pn);
        if (plen != slen)
            return false;
        // Single-byte characters match without regard to ASCII case; double-byte characters must
        // match byte for byte.
        if (plen == 1) {
            if (FoldCase(BYTE(pc)) != FoldCase(BYTE(s[si])))
                return false;
        } else if (std::memcmp(p + pi, s + si, 2) != 0) {
            return false;
        }
        pi += plen;
        si += slen;
    }
    return si == sn;
}

} // namespace

bool MatchFileNamePattern(const char* pattern, const char* name)
{
    if (!pattern || !name)
        return false;
    const int pn = int(std::strlen(pattern));
    const int sn = int(std::strlen(name));
    // With the pattern "*.*" and the name "README", the first match fails because it needs a '.'.
    // The name has no '.', so the pattern without ".*" ("*") is tried, and it matches.
    if (MatchFrom(pattern, 0, pn, name, 0, sn))
        return true;
    // As on Windows, "*.*" and "name.*" also take names without an extension.
    return pn >= 2 && pattern[pn - 2] == '.' && pattern[pn - 1] == '*' && !std::strchr(name, '.')
        && MatchFrom(pattern, 0, pn - 2, name, 0, sn);
}

// --- CFile ---------------------------------------------------------------------

CFile::~CFile()
{
    Close();
}

CFile::CFile(CFile&& other) noexcept : m_fd(other.m_fd), m_error(other.m_error)
{
    // The moved-from object gets -1, so its destructor does not close the descriptor that has been
    // taken over.
    other.m_fd = -1;
}

CFile& CFile::operator=(CFile&& other) noexcept
{
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        m_error = other.m_error;
        other.m_fd = -1;
    }
    return *this;
}

BOOL CFile::OpenWith(const char* path, int flags)
{
    // Any file already open is closed first, so one CFile can be opened again.
    Close();
    if (!path || !*path) {
        m_error = ERROR_BAD_PATHNAME;
        return FALSE;
    }
    const std::string native = ToNativePath(path);
    int fd;
    do {
        // The open is retried if a signal interrupts it. O_CLOEXEC keeps the descriptor out of
        // child processes, and 0666 is reduced by the umask for a new file.
        fd = ::open(native.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        m_error = ErrorFromErrno(errno, native, ERROR_OPEN_FAILED);
        return FALSE;
    }
    struct stat st;
    // Opening a folder read-only succeeds on POSIX, so the folder is refused here with
    // ERROR_ACCESS_DENIED.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        m_error = ERROR_ACCESS_DENIED;
        return FALSE;
    }
    m_fd = fd;
    m_error = 0;
    return TRUE;
}

BOOL CFile::OpenRead(const char* path)
{
    // After a successful open, a sequential read-ahead hint is given; its result is ignored.
    if (!OpenWith(path, O_RDONLY))
        return FALSE;
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return TRUE;
}

BOOL CFile::Create(const char* path)
{
    // O_TRUNC empties an existing file.
    return OpenWith(path, O_WRONLY | O_CREAT | O_TRUNC);
}

int64_t CFile::Read(void* buffer, int64_t count)
{
    if (m_fd < 0) {
        m_error = ERROR_INVALID_HANDLE;
        return -1;
    }
    // A null buffer is allowed only with a count of 0.
    if (count < 0 || (!buffer && count > 0)) {
        m_error = ERROR_INVALID_PARAMETER;
        return -1;
    }
    char* p = static_cast<char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        // The file is read in pieces of at most 1 GiB. The loop stops at the count or at the end
        // of the file.
        const ssize_t r = ::read(m_fd, p + done, size_t(std::min<int64_t>(count - done, 1 << 30)));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            m_error = ERROR_READ_FAULT;
            return -1;
        }
        // The end of the file returns fewer bytes than were asked for, with error 0 and not a
        // failure.
        if (r == 0)
            break;
        done += r;
    }
    m_error = 0;
    return done;
}

int64_t CFile::Write(const void* buffer, int64_t count)
{
    if (m_fd < 0) {
        m_error = ERROR_INVALID_HANDLE;
        return 0;
    }
    if (count < 0 || (!buffer && count > 0)) {
        m_error = ERROR_INVALID_PARAMETER;
        return 0;
    }
    const char* p = static_cast<const char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        const ssize_t r = WriteWithFaults(m_fd, p + done, size_t(std::min<int64_t>(count - done, 1 << 30)));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            // Returns the bytes written before the failure, so the caller can see how far the
            // write got.
            m_error = (errno == ENOSPC || errno == EDQUOT) ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
            return done;
        }
        // A write that makes no progress counts as a fault; without this check the loop would
        // never end.
        if (r == 0) {
            m_error = ERROR_WRITE_FAULT;
            return done;
        }
        done += r;
    }
    m_error = 0;
    return done;
}

int64_t CFile::Seek(int64_t offset, SeekOrigin origin)
{
    if (m_fd < 0) {
        m_error = ERROR_INVALID_HANDLE;
        return -1;
    }
    int whence;
    switch (origin) {
    case begin: whence = SEEK_SET; break;
    case current: whence = SEEK_CUR; break;
    case end: whence = SEEK_END; break;
    default:
        m_error = ERROR_INVALID_PARAMETER;
        return -1;
    }
    const off_t r = ::lseek(m_fd, off_t(offset), whence);
    if (r < 0) {
        // lseek reports a position that would be negative as EINVAL, which becomes
        // ERROR_NEGATIVE_SEEK.
        m_error = errno == EINVAL ? ERROR_NEGATIVE_SEEK : ERROR_INVALID_PARAMETER;
        return -1;
    }
    m_error = 0;
    return int64_t(r);
}

int64_t CFile::GetPosition()
{
    // Seeking 0 bytes from the current position returns that position.
    return Seek(0, current);
}

int64_t CFile::GetLength()
{
    struct stat st;
    // The length comes from fstat on the open descriptor, not from the path.
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) {
        m_error = ERROR_INVALID_HANDLE;
        return -1;
    }
    m_error = 0;
    return int64_t(st.st_size);
}

BOOL CFile::GetLastWriteTime(FILETIME* lastWrite)
{
    struct stat st;
    if (m_fd < 0 || !lastWrite || ::fstat(m_fd, &st) != 0) {
        // A closed file gives ERROR_INVALID_HANDLE; a null output pointer or an fstat failure
        // gives ERROR_INVALID_PARAMETER.
        m_error = m_fd < 0 ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER;
        return FALSE;
    }
    *lastWrite = ToFileTime(st.st_mtim);
    m_error = 0;
    return TRUE;
}

BOOL CFile::Flush()
{
    if (m_fd < 0) {
        m_error = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    // A test's flushFails setting fails the flush without calling fsync.
    if (g_faults.flushFails || ::fsync(m_fd) != 0) {
        m_error = ERROR_WRITE_FAULT;
        return FALSE;
    }
    m_error = 0;
    return TRUE;
}

BOOL CFile::Close()
{
    // Closing a closed file succeeds and leaves m_error as it was.
    if (m_fd < 0)
        return TRUE;
    const int r = ::close(m_fd);
    m_fd = -1;
    // On Linux the descriptor is released even when close reports EINTR.
    if (r != 0 && errno != EINTR) {
        // The descriptor has already been set to -1, so a failed close is never retried on a
        // number that may have been reused.
        m_error = ERROR_WRITE_FAULT;
        return FALSE;
    }
    return TRUE;
}

// --- free functions --------------------------------------------------------------

BOOL GetFileSizeAndTime(const char* path, uint64_t* size, FILETIME* lastWrite)
{
    // Both outputs are optional. stat follows symbolic links, and the last error is set on every
    // path.
    if (!path || !*path) {
        SetLastError(ERROR_BAD_PATHNAME);
        return FALSE;
    }
    const std::string native = ToNativePath(path);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) {
        SetLastError(ErrorFromErrno(errno, native, ERROR_FILE_NOT_FOUND));
        return FALSE;
    }
    if (size)
        *size = uint64_t(st.st_size);
    if (lastWrite)
        *lastWrite = ToFileTime(st.st_mtim);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL GetFileStamp(const char* path, uint64_t* size, FILETIME* lastWrite, uint64_t* identity)
{
    // Unlike GetFileSizeAndTime, this sets no last error, and it writes all three outputs without
    // checking them, so callers must pass all three.
    if (!path || !*path)
        return FALSE;
    struct stat st;
    // The identity is the device number shifted 40 bits and XORed with the inode number. It
    // changes when another file takes the place of this one, even if size and time are the same.
    if (::stat(ToNativePath(path).c_str(), &st) != 0)
        return FALSE;
    *size = uint64_t(st.st_size);
    *lastWrite = ToFileTime(st.st_mtim);
    *identity = (uint64_t(st.st_dev) << 40) ^ uint64_t(st.st_ino);
    return TRUE;
}

BOOL DoesFileExist(const char* path)
{
    // stat succeeds for folders too, so a folder counts as existing.
    return GetFileSizeAndTime(path, nullptr, nullptr);
}

BOOL RemoveFile(const char* path)
{
    if (!path || !*path) {
        SetLastError(ERROR_BAD_PATHNAME);
        return FALSE;
    }
    const std::string native = ToNativePath(path);
    if (::unlink(native.c_str()) != 0) {
        SetLastError(ErrorFromErrno(errno, native, ERROR_ACCESS_DENIED));
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL IsReadOnlyFile(const char* path)
{
    struct stat st;
    if (!path || !*path || ::stat(ToNativePath(path).c_str(), &st) != 0)
        return FALSE;
    // Only a regular file with no write bit for anyone counts as read-only; folders and missing
    // paths give FALSE.
    return (S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) ? TRUE : FALSE;
}

// --- CFileFinder -------------------------------------------------------------------

BOOL CFileFinder::FindFirst(const char* pattern)
{
    Close();
    if (!pattern || !*pattern) {
        m_error = ERROR_BAD_PATHNAME;
        return FALSE;
    }
    // The folder part keeps its trailing separator, so GetFilePath only has to append the name. An
    // empty folder part means the current directory.
    const int nameAt = FindLastPathSeparator(pattern) + 1;
    m_folder = CString(pattern, nameAt);
    const char* namePattern = pattern + nameAt;
    // A pattern that ends in a separator has no name part, so nothing is found.
    if (!*namePattern) {
        m_error = ERROR_FILE_NOT_FOUND;
        return FALSE;
    }
    const std::string nativeFolder = m_folder.IsEmpty() ? std::string(".") : ToNativePath(m_folder);
    DIR* dir = ::opendir(nativeFolder.c_str());
    if (!dir) {
        m_error = ERROR_PATH_NOT_FOUND;
        return FALSE;
    }
    while (const dirent* d = ::readdir(dir)) {
        if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0)
            continue;
        Entry e;
        e.name = FromNativePath(d->d_name);
        if (!MatchFileNamePattern(namePattern, e.name))
            continue;
        struct stat st;
        std::string full = nativeFolder + "/" + d->d_name;
        // An entry that stat cannot read is still listed, as a file with zero size and zero time.
        if (::stat(full.c_str(), &st) == 0) {
            e.directory = S_ISDIR(st.st_mode);
            e.size = e.directory ? 0 : uint64_t(st.st_size);
            e.lastWrite = ToFileTime(st.st_mtim);
        }
        m_entries.push_back(std::move(e));
    }
    ::closedir(dir);
    if (m_entries.empty()) {
        m_error = ERROR_FILE_NOT_FOUND;
        return FALSE;
    }
    // Names are sorted without regard to case. Ties are broken by bytes, so "A.txt" comes before
    // "a.txt" and the order is always the same.
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        const int c = CompareNoCaseCp932(a.name, b.name);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    m_index = 0;
    m_error = 0;
    return TRUE;
}

BOOL CFileFinder::FindNext()
{
    // The index goes past the last entry, so the getters then return an empty name, zero or false.
    if (m_index + 1 >= m_entries.size()) {
        m_index = m_entries.size();
        m_error = ERROR_NO_MORE_FILES;
        return FALSE;
    }
    ++m_index;
    m_error = 0;
    return TRUE;
}

void CFileFinder::Close()
{
    m_entries.clear();
    m_folder.Empty();
    m_index = 0;
}

const CString& CFileFinder::GetFileName() const
{
    // A static empty string lets the getter return a reference when there is no current entry.
    static const CString empty;
    return m_index < m_entries.size() ? m_entries[m_index].name : empty;
}

CString CFileFinder::GetFilePath() const
{
    return m_folder + GetFileName();
}

bool CFileFinder::IsDirectory() const
{
    return m_index < m_entries.size() && m_entries[m_index].directory;
}

uint64_t CFileFinder::GetSize() const
{
    return m_index < m_entries.size() ? m_entries[m_index].size : 0;
}

FILETIME CFileFinder::GetLastWriteTime() const
{
    return m_index < m_entries.size() ? m_entries[m_index].lastWrite : FILETIME{};
}

// --- CSafeFileWriter ---------------------------------------------------------------

namespace {

// Temporary files of killed saves are only taken away once no save can still be
// writing them.
constexpr time_t kStaleTemporaryAge = 10 * 60;

// The file a save to path writes: path itself, or the file its chain of symbolic
// links ends at (which need not exist yet). Empty for a chain that does not end.
std::string FollowLinks(std::string path)
{
    // At most 40 links are followed. A relative link is taken from the link's own folder: /d/x
    // pointing to "y" gives /d/y.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        // A link text that fills the whole buffer may have been cut off, so it is refused.
        if (n <= 0 || size_t(n) >= link.size())
            return std::string();
        link.resize(size_t(n));
        path = link[0] == '/' ? link : ParentFolder(path) + "/" + link;
    }
    return std::string();
}

bool IsTemporaryLetters(const char* s, size_t length)
{
    // Exactly six ASCII letters or digits, the shape of what mkostemp puts in place of XXXXXX.
    if (length != 6)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (!((s[i] >= 'A' && s[i] <= 'Z') || (s[i] >= 'a' && s[i] <= 'z') || (s[i] >= '0' && s[i] <= '9')))
            return false;
    return true;
}

// Whether entry is a temporary file name this program gives a save to name:
// ".NAME.XXXXXX" (the safe writer), ".NAME.PID.part" (PDF print-outs of earlier
// versions) and, with legacy, "NAME.XXXXXX" (settings files of earlier versions).
bool IsTemporaryName(const std::string& entry, const std::string& name, bool legacy)
{
    const auto suffixAfter = [&](const std::string& prefix, std::string* suffix) {
        // At least one byte must follow the prefix.
        if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0)
            return false;
        *suffix = entry.substr(prefix.size());
        return true;
    };
    std::string suffix;
    if (suffixAfter("." + name + ".", &suffix)) {
        if (IsTemporaryLetters(suffix.data(), suffix.size()))
            return true;
        const size_t digits = suffix.find_first_not_of("0123456789");
        // For the name "doc", ".doc.123.part" leaves "123.part". The digits end at 3, followed by
        // ".part", so it matches. ".doc.part" has no digits and does not match.
        return digits > 0 && digits != std::string::npos && suffix.compare(digits, std::string::npos, ".part") == 0;
    }
    return legacy && suffixAfter(name + ".", &suffix) && IsTemporaryLetters(suffix.data(), suffix.size());
}

// Removes what saves to folder/name that were killed part way left behind.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name, bool legacy)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    // Only regular files older than ten minutes are taken. lstat keeps symbolic links from being
    // followed.
    const time_t limit = std::time(nullptr) - kStaleTemporaryAge;
    std::vector<std::string> stale;
    while (const dirent* d = ::readdir(dir)) {
        if (!IsTemporaryName(d->d_name, name, legacy))
            continue;
        const std::string path = folder + "/" + d->d_name;
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < limit)
            stale.push_back(path);
    }
    ::closedir(dir);
    // Files are removed only after the listing is closed, so the folder does not change while it
    // is being read.
    for (const std::string& path : stale)
        ::unlink(path.c_str());
}

} // namespace

void SetFileWriteFaults(const FileWriteFaults& faults)
{
    // The whole set is replaced, so the room counter starts again from the new value.
    g_faults = faults;
}

CSafeFileWriter::~CSafeFileWriter()
{
    // An uncommitted save leaves the target as it was and deletes its temporary file.
    Abandon();
}

BOOL CSafeFileWriter::Open(const char* targetPath, bool legacyTemporaries)
{
    Abandon();
    if (!targetPath || !*targetPath) {
        m_error = ERROR_BAD_PATHNAME;
        return FALSE;
    }
    // The links are followed so that the rename replaces the file at the end of the links and
    // leaves the links in place.
    m_target = FollowLinks(ToNativePath(targetPath));
    const size_t slash = m_target.find_last_of('/');
    const std::string name = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
    if (m_target.empty() || name.empty()) {
        // An empty result from FollowLinks (a chain that does not end, or a bad link) gives
        // ERROR_ACCESS_DENIED. A path that ends in '/' has no name and gives ERROR_BAD_PATHNAME.
        m_error = m_target.empty() ? ERROR_ACCESS_DENIED : ERROR_BAD_PATHNAME;
        m_target.clear();
        return FALSE;
    }
    // The new file gets the old one's permissions, or the usual ones for a new file. A
    // read-only file is not replaced, as Windows would not replace it, nor is anything
    // but a regular file.
    struct stat st;
    mode_t mode;
    if (::stat(m_target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            m_error = ERROR_ACCESS_DENIED;
            m_target.clear();
            return FALSE;
        }
        mode = st.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so the old value is put back at once. With a
        // umask of 022, the mode is 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    const std::string folder = ParentFolder(m_target);
    RemoveStaleTemporaries(folder, name, legacyTemporaries);
    // The temporary file is in the target's own folder, so the rename at Commit stays within one
    // file system.
    std::string temp = folder + "/." + name + ".XXXXXX";
    // mkostemp creates the file for its owner only, so the mode worked out above is applied to the
    // descriptor afterwards.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        m_error = ErrorFromErrno(errno, m_target, ERROR_OPEN_FAILED);
        // A missing file is expected before a save; the only thing that can be missing here is the
        // folder.
        if (m_error == ERROR_FILE_NOT_FOUND)
            m_error = ERROR_PATH_NOT_FOUND;
        m_target.clear();
        return FALSE;
    }
    ::fchmod(fd, mode);
    m_temp = temp;
    // m_file now owns the descriptor and closes it.
    m_file.Attach(fd);
    m_error = 0;
    return TRUE;
}

CString CSafeFileWriter::GetTemporaryPath() const
{
    return m_temp.empty() ? CString() : FromNativePath(m_temp);
}

int64_t CSafeFileWriter::Write(const void* buffer, int64_t count)
{
    if (!m_file.IsOpen()) {
        // The first error is kept; later calls do not overwrite it.
        if (m_error == 0)
            m_error = ERROR_INVALID_HANDLE;
        return 0;
    }
    const int64_t written = m_file.Write(buffer, count);
    // A short write sets an error, which makes Commit refuse.
    if (written != count && m_error == 0)
        m_error = m_file.GetError() ? m_file.GetError() : ERROR_WRITE_FAULT;
    return written;
}

BOOL CSafeFileWriter::Commit()
{
    if (!m_file.IsOpen()) {
        if (m_error == 0)
            m_error = ERROR_INVALID_HANDLE;
        Abandon();
        return FALSE;
    }
    // Any earlier failure, also of a write made through File(), refuses the commit.
    if (m_error == 0 && m_file.GetError() != 0)
        m_error = m_file.GetError();
    // The data is flushed to storage before the rename, so the target is never replaced by a file
    // whose data has not been written.
    if (m_error == 0 && !m_file.Flush())
        m_error = m_file.GetError();
    if (m_error == 0 && !m_file.Close())
        m_error = ERROR_WRITE_FAULT;
    // rename replaces the target in one step; readers see either the old file or the new one.
    if (m_error == 0 && ::rename(m_temp.c_str(), m_target.c_str()) != 0)
        m_error = ErrorFromErrno(errno, m_target, ERROR_WRITE_FAULT);
    if (m_error != 0) {
        // Abandon resets m_error, so the error is saved and put back afterwards.
        const DWORD error = m_error;
        Abandon();
        m_error = error;
        return FALSE;
    }
    // Clearing the temporary path keeps a later Abandon from deleting the file that now has the
    // target's name.
    m_temp.clear();
    // Make the rename itself durable.
    const int dirFd = ::open(ParentFolder(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    m_target.clear();
    return TRUE;
}

void CSafeFileWriter::Abandon()
{
    // Any error from closing is ignored; the temporary file is deleted and the writer is ready to
    // be opened again.
    m_file.Close();
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
    m_temp.clear();
    m_target.clear();
    m_error = 0;
}
