// File access for the program: paths are CP932 program paths (either separator) and
// are converted to the system's form here. Failures are results plus a Win32 error
// number: GetError() of the object, or GetLastError() for the free functions.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

#include <cstdint>
#include <vector>

// A file time as the data files store it: 100-nanosecond intervals since
// 1601-01-01 UTC, split into two unsigned 32-bit halves, low then high.
struct FILETIME {
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
    bool operator==(const FILETIME&) const = default;
};

constexpr uint64_t FileTimeToUInt64(const FILETIME& t)
{
    return uint64_t(t.dwLowDateTime) | (uint64_t(t.dwHighDateTime) << 32);
}
constexpr FILETIME FileTimeFromUInt64(uint64_t v)
{
    return FILETIME{DWORD(v & 0xFFFFFFFFu), DWORD(v >> 32)};
}

class CFile {
public:
    enum SeekOrigin { begin = 0, current = 1, end = 2 };

    CFile() = default;
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    CFile(CFile&& other) noexcept;
    CFile& operator=(CFile&& other) noexcept;

    // Opens an existing file for reading.
    BOOL OpenRead(const char* path);
    // Creates the file for writing, emptying it when it exists.
    BOOL Create(const char* path);
    BOOL IsOpen() const { return m_fd >= 0; }
    // Takes over an open descriptor (closed by Close or the destructor).
    void Attach(int fd) { Close(); m_fd = fd; m_error = 0; }

    // Bytes read (fewer only at the end of the file), or -1 (ERROR_READ_FAULT).
    int64_t Read(void* buffer, int64_t count);
    // Bytes written. Fewer than count is a failure: the error is set
    // (ERROR_DISK_FULL or ERROR_WRITE_FAULT) and the caller must give up.
    int64_t Write(const void* buffer, int64_t count);
    // The new position, or -1 (ERROR_NEGATIVE_SEEK, ERROR_INVALID_PARAMETER).
    int64_t Seek(int64_t offset, SeekOrigin origin);
    int64_t GetPosition();
    // Size in bytes, or -1.
    int64_t GetLength();
    BOOL GetLastWriteTime(FILETIME* lastWrite);
    // Writes the file's data through to the disk.
    BOOL Flush();
    // FALSE when closing reported a failure (a write that did not reach the disk).
    BOOL Close();

    DWORD GetError() const { return m_error; }
    int GetDescriptor() const { return m_fd; }

private:
    BOOL OpenWith(const char* path, int flags);

    int m_fd = -1;
    DWORD m_error = 0;
};

// Size and last-write time of the file at path; either pointer may be null.
// FALSE with GetLastError() (2, 3, 5, 161) when the file cannot be examined.
BOOL GetFileSizeAndTime(const char* path, uint64_t* size, FILETIME* lastWrite);

// Size, last-write time and identity of the file at path (the volume and the file's
// number on it: a file replaced by another, even of the same size and time, has another
// identity); FALSE when the file cannot be examined.
BOOL GetFileStamp(const char* path, uint64_t* size, FILETIME* lastWrite, uint64_t* identity);

// TRUE when a file or folder exists at path; otherwise FALSE with GetLastError()
// 161 for a null or empty path, 2 or 3 when it is not there.
BOOL DoesFileExist(const char* path);

// Deletes a file (not a folder). FALSE with GetLastError() on failure.
BOOL RemoveFile(const char* path);

// TRUE for a regular file without any write permission bit: what stands for the
// read-only attribute that keeps Windows from replacing a file (the owner's rights alone
// would not stop root). FALSE when there is no such file.
BOOL IsReadOnlyFile(const char* path);

// Walks the entries of one folder that match a pattern such as "C:\\data\\*.tvm" or
// "data/bh?.tvq": '*' and '?' in the last path element, ASCII letters compared
// without regard to case. "." and ".." are never returned; entries come sorted by
// name without regard to case.
class CFileFinder {
public:
    // FALSE with GetError() ERROR_FILE_NOT_FOUND when nothing matches,
    // ERROR_PATH_NOT_FOUND when the folder cannot be read.
    BOOL FindFirst(const char* pattern);
    // FALSE with ERROR_NO_MORE_FILES after the last entry.
    BOOL FindNext();
    void Close();

    // Of the current entry: name (CP932), folder + name as the pattern gave the
    // folder, and whether it is a folder.
    const CString& GetFileName() const;
    CString GetFilePath() const;
    bool IsDirectory() const;
    uint64_t GetSize() const;
    FILETIME GetLastWriteTime() const;

    DWORD GetError() const { return m_error; }

private:
    struct Entry {
        CString name;
        bool directory = false;
        uint64_t size = 0;
        FILETIME lastWrite;
    };
    std::vector<Entry> m_entries;
    CString m_folder; // with its trailing separator, or empty
    size_t m_index = 0;
    DWORD m_error = 0;
};

// Matches a CP932 name against a pattern of '*' and '?' (ASCII case ignored,
// a double-byte character counts as one for '?').
bool MatchFileNamePattern(const char* pattern, const char* name);

// Writes a file so that a failed or abandoned save leaves the previous file as it
// was: the data go to a temporary file beside the target, and Commit() flushes it to
// the disk and renames it over the target. Destroying the writer without a successful
// Commit() removes the temporary file. Every file the program saves goes through it:
// - a read-only target (no write permission bit, see IsReadOnlyFile) or one that is not
//   a regular file is refused with ERROR_ACCESS_DENIED and left as it is;
// - a target that is a symbolic link is saved into the file the link points to (the
//   temporary file goes beside that file), so the link stays a link;
// - temporary files of earlier saves to the same target that were killed part way are
//   removed when they are older than ten minutes.
class CSafeFileWriter {
public:
    CSafeFileWriter() = default;
    ~CSafeFileWriter();
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    // legacyTemporaries also removes stale "NAME.XXXXXX" files beside the target, as the
    // settings file's saves once named their temporary files.
    BOOL Open(const char* targetPath, bool legacyTemporaries = false);
    // Bytes written; a short write sets the error and makes Commit() fail.
    int64_t Write(const void* buffer, int64_t count);
    BOOL Write(const CString& text) { return Write(text.c_str(), text.GetLength()) == text.GetLength(); }
    BOOL Commit();
    void Abandon();

    bool IsOpen() const { return m_file.IsOpen(); }
    DWORD GetError() const { return m_error; }
    // For writers that need the open file itself (e.g. to seek back).
    CFile& File() { return m_file; }
    // The temporary file (a program path), for a writer that can only be given a file
    // name; empty when not open.
    CString GetTemporaryPath() const;

private:
    CFile m_file;
    std::string m_target; // native paths
    std::string m_temp;
    DWORD m_error = 0;
};

// Faults the file functions meet as a full or failing disk would give them, for the
// tests of every writer's failure path. room: bytes that writes may still add in all
// (-1 for no limit); a write beyond it fails with ERROR_DISK_FULL. flushFails: CFile::Flush
// fails with ERROR_WRITE_FAULT. The default value ends the faults.
struct FileWriteFaults {
    int64_t room = -1;
    bool flushFails = false;
};
void SetFileWriteFaults(const FileWriteFaults& faults);
