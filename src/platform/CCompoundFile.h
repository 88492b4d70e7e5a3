// OLE compound files (structured storage) read and written with libgsf. The whole tree
// of storages and streams is held in memory, so storages the program does not
// understand (embedded objects) can be written back unchanged.
#pragma once

#include "platform/types.h"

#include <array>
#include <string>
#include <vector>

// A storage (with children) or a stream (with bytes) of a compound file.
struct CCompoundEntry {
    // As the file stores it, in UTF-8: these names are identifiers copied through,
    // never shown, so they are not converted to CP932.
    std::string name;
    bool storage = false;
    std::vector<BYTE> data;               // a stream's bytes
    std::vector<CCompoundEntry> children; // a storage's entries
    std::array<BYTE, 16> classId{};       // a storage's class id

    // The child with this name (ASCII case ignored, as the format does), or null.
    const CCompoundEntry* Find(const char* childName) const;
    CCompoundEntry* Find(const char* childName);
};

class CCompoundFile {
public:
    // TRUE when the bytes begin with the compound-file signature.
    static bool HasSignature(const BYTE* data, size_t length);
    // TRUE when the file at path begins with the signature; otherwise FALSE with
    // GetLastError() (2, 3, 5 when it cannot be read, ERROR_FILE_INVALID when it is
    // something else).
    static BOOL IsCompoundFile(const char* path);

    // Reads the whole file. On failure the tree is empty and GetError() is the file's
    // error (2, 3, 5, 30), ERROR_FILE_INVALID for a file that is not a compound file,
    // ERROR_FILE_CORRUPT for a damaged one (also one whose sector chains are shared or
    // loop, whose streams together claim more than the file holds, or with a name Save
    // would refuse),
    // ERROR_NOT_ENOUGH_MEMORY (also for a file over 256 MiB).
    BOOL Open(const char* path);
    BOOL OpenMemory(const BYTE* data, size_t length);

    // Writes the tree as a new compound file. Save goes through a temporary file in
    // the same folder, so a failure leaves any previous file as it was; a read-only
    // file at path is kept and refused with ERROR_OPEN_FAILED. Names must be
    // 1 to 31 characters without '/', '\\', ':' or '!', unique within their storage
    // (ERROR_INVALID_PARAMETER otherwise).
    BOOL Save(const char* path);
    BOOL SaveMemory(std::vector<BYTE>& out);

    // The root storage: read from a file, or built by the caller for saving.
    CCompoundEntry& Root() { return m_root; }
    const CCompoundEntry& Root() const { return m_root; }
    void Clear() { m_root = MakeRoot(); }

    // A stream of the root storage, read fully. FALSE with ERROR_FILE_NOT_FOUND when
    // there is no such stream.
    BOOL ReadStream(const char* name, std::vector<BYTE>& data);
    // Replaces or adds a stream of the root storage.
    void SetStream(const char* name, std::vector<BYTE> data);
    // The storages of the root storage (the embedded objects of a document).
    std::vector<const CCompoundEntry*> GetSubStorages() const;

    DWORD GetError() const { return m_error; }

private:
    static CCompoundEntry MakeRoot()
    {
        CCompoundEntry root;
        root.storage = true;
        return root;
    }

    CCompoundEntry m_root = MakeRoot();
    DWORD m_error = 0;
};
