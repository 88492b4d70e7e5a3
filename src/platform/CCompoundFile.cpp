/*
 * Loads an OLE compound file wholly into a tree of CCompoundEntry values and writes such a tree
 * back, using libgsf both ways. Open reads the file into memory and hands it to OpenMemory, which
 * checks the signature, the size limit and the sector chains before libgsf parses it, then copies
 * each stream recursively under a byte budget and rejects names that saving would refuse.
 * SaveMemory checks names first and rebuilds the file through a libgsf memory output, which Save
 * hands to CSafeFileWriter. m_error holds the last result, and a failed open leaves an empty root
 * storage.
 */
#include "platform/CCompoundFile.h"

#include "platform/CompoundSectors.h"
#include "platform/FileAccess.h"
#include "platform/errors.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>

#include <strings.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>

namespace {

// The leading bytes HasSignature compares against.
const BYTE kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Real documents nest a few levels; a deeper tree is taken for a damaged directory.
constexpr int kMaxDepth = 32;
// The largest compound file the program reads. Its streams together never take more
// than the file itself, so this also bounds what one open copies.
constexpr size_t kMaxFileSize = size_t(256) << 20;

// Lets unique_ptr release libgsf objects with g_object_unref on every return path.
struct GObjectUnref {
    void operator()(void* p) const { if (p) g_object_unref(p); }
};
using InputPtr = std::unique_ptr<GsfInput, GObjectUnref>;
using OutputPtr = std::unique_ptr<GsfOutput, GObjectUnref>;

// Entry is CCompoundEntry or const CCompoundEntry.
template <typename Entry, typename Children>
Entry* FindChild(Children& children, const char* name)
{
    // A null name matches nothing.
    if (!name)
        return nullptr;
    for (Entry& child : children)
        if (::strcasecmp(child.name.c_str(), name) == 0)
            return &child;
    return nullptr;
}

// Reads the entries of a storage into entry.children. 0 or an error number. budget is what
// the streams still to be read may take together: each stream's bytes are distinct
// sectors of the file, so all of them never exceed its size.
DWORD ReadStorage(GsfInfile* storage, CCompoundEntry& entry, gsf_off_t& budget, int depth)
{
    // Each nested storage adds one, so recursion stops past 32 levels.
    if (depth > kMaxDepth)
        return ERROR_FILE_CORRUPT;
    // Only msole infiles carry a class id; otherwise classId keeps its zeros.
    if (GSF_IS_INFILE_MSOLE(storage))
        gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(storage), entry.classId.data());
    const int count = gsf_infile_num_children(storage);
    for (int i = 0; i < count; ++i) {
        InputPtr input(gsf_infile_child_by_index(storage, i));
        const char* name = gsf_infile_name_by_index(storage, i);
        if (!input || !name)
            return ERROR_FILE_CORRUPT;
        // The child is appended before it is filled, so an error leaves a partial tree, which
        // OpenMemory then clears.
        CCompoundEntry& child = entry.children.emplace_back();
        child.name = name;
        GsfInput* in = input.get();
        // An infile reporting zero or more children is taken as a storage; anything else is read
        // as a stream.
        if (GSF_IS_INFILE(in) && gsf_infile_num_children(GSF_INFILE(in)) >= 0) {
            child.storage = true;
            if (const DWORD error = ReadStorage(GSF_INFILE(in), child, budget, depth + 1))
                return error;
            continue;
        }
        const gsf_off_t size = gsf_input_size(in);
        // In a 1000-byte file a first stream of 800 bytes leaves a budget of 200, so a second one
        // of 300 is refused.
        if (size < 0 || size > budget)
            return ERROR_FILE_CORRUPT;
        budget -= size;
        child.data.resize(size_t(size));
        // A zero-size stream skips the read and stays empty.
        if (size > 0 && !gsf_input_read(in, size_t(size), child.data.data()))
            return ERROR_FILE_CORRUPT;
    }
    return 0;
}

bool IsValidName(const std::string& name)
{
    // Non-empty valid UTF-8 without any of the four separators.
    if (name.empty() || !g_utf8_validate(name.c_str(), gssize(name.size()), nullptr))
        return false;
    if (name.find_first_of("/\\:!") != std::string::npos)
        return false;
    glong units = 0;
    // The limit counts UTF-16 units, not characters: each character beyond the BMP takes two of
    // the 31.
    gunichar2* utf16 = g_utf8_to_utf16(name.c_str(), glong(name.size()), nullptr, &units, nullptr);
    g_free(utf16);
    return utf16 && units <= 31;
}

DWORD CheckNames(const CCompoundEntry& storage)
{
    for (size_t i = 0; i < storage.children.size(); ++i) {
        const CCompoundEntry& child = storage.children[i];
        if (!IsValidName(child.name))
            return ERROR_INVALID_PARAMETER;
        // Only earlier siblings are compared, so each pair is checked once, ignoring ASCII case as
        // Find does.
        for (size_t j = 0; j < i; ++j)
            if (::strcasecmp(storage.children[j].name.c_str(), child.name.c_str()) == 0)
                return ERROR_INVALID_PARAMETER;
        if (child.storage) {
            if (const DWORD error = CheckNames(child))
                return error;
        }
    }
    return 0;
}

// Writes the entries of a storage. false when libgsf refused something.
bool WriteStorage(GsfOutfile* out, const CCompoundEntry& storage)
{
    if (GSF_IS_OUTFILE_MSOLE(out))
        gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(out), storage.classId.data());
    for (const CCompoundEntry& child : storage.children) {
        // The third argument asks libgsf for a storage instead of a stream.
        OutputPtr output(gsf_outfile_new_child(out, child.name.c_str(), child.storage));
        if (!output)
            return false;
        // An empty stream is created but nothing is written to it.
        bool ok = child.storage ? WriteStorage(GSF_OUTFILE(output.get()), child)
                                : (child.data.empty()
                                   || gsf_output_write(output.get(), child.data.size(), child.data.data()));
        // Closing is always needed: the parent writes its directory from its children.
        ok = gsf_output_close(output.get()) && ok;
        if (!ok)
            return false;
    }
    return true;
}

// libgsf reports each fault of a damaged file on stderr; the caller reports the
// failure itself, so those messages are dropped.
void QuietReaderLog()
{
    static std::once_flag once;
    // call_once installs the handler once per process, even with several threads opening files.
    std::call_once(once, [] {
        // Only warnings and criticals of the "libgsf:msole" domain are dropped.
        g_log_set_handler("libgsf:msole", GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL),
                          [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    });
}

} // namespace

const CCompoundEntry* CCompoundEntry::Find(const char* childName) const
{
    return FindChild<const CCompoundEntry>(children, childName);
}

CCompoundEntry* CCompoundEntry::Find(const char* childName)
{
    return FindChild<CCompoundEntry>(children, childName);
}

bool CCompoundFile::HasSignature(const BYTE* data, size_t length)
{
    return data && length >= sizeof kSignature && std::equal(kSignature, kSignature + sizeof kSignature, data);
}

BOOL CCompoundFile::IsCompoundFile(const char* path)
{
    CFile file;
    if (!file.OpenRead(path)) {
        SetLastError(file.GetError());
        return FALSE;
    }
    BYTE head[sizeof kSignature] = {};
    // A file shorter than the signature reads fewer bytes and fails as ERROR_FILE_INVALID.
    const int64_t got = file.Read(head, sizeof head);
    if (got < 0) {
        SetLastError(file.GetError());
        return FALSE;
    }
    if (!HasSignature(head, size_t(got))) {
        SetLastError(ERROR_FILE_INVALID);
        return FALSE;
    }
    return TRUE;
}

BOOL CCompoundFile::Open(const char* path)
{
    Clear();
    CFile file;
    if (!file.OpenRead(path)) {
        m_error = file.GetError();
        return FALSE;
    }
    const int64_t length = file.GetLength();
    if (length < 0) {
        // Falls back to ERROR_READ_FAULT when the CFile reports no code.
        m_error = file.GetError() ? file.GetError() : ERROR_READ_FAULT;
        return FALSE;
    }
    // The limit is checked before allocating, so an oversized file fails without trying.
    if (uint64_t(length) > kMaxFileSize) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    std::vector<BYTE> bytes;
    try {
        bytes.resize(size_t(length));
    } catch (const std::bad_alloc&) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    // A short read counts as failure.
    if (file.Read(bytes.data(), length) != length) {
        m_error = file.GetError() ? file.GetError() : ERROR_READ_FAULT;
        return FALSE;
    }
    // bytes may go when Open returns: OpenMemory copies each stream out of it before releasing
    // libgsf's objects.
    return OpenMemory(bytes.data(), bytes.size());
}

BOOL CCompoundFile::OpenMemory(const BYTE* data, size_t length)
{
    Clear();
    // Signature first, so anything else reports ERROR_FILE_INVALID before the size is looked at.
    if (!HasSignature(data, length)) {
        m_error = ERROR_FILE_INVALID;
        return FALSE;
    }
    if (length > kMaxFileSize) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    // Chains that are shared or loop would have the same sectors copied again and again.
    try {
        m_error = CheckCompoundSectors(data, length);
    } catch (const std::bad_alloc&) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
    }
    if (m_error != 0)
        return FALSE;
    // Installed before libgsf parses, so its complaints about this file are dropped.
    QuietReaderLog();
    // FALSE leaves data with the caller; source and root are released before this function
    // returns.
    InputPtr source(gsf_input_memory_new(data, gsf_off_t(length), FALSE));
    if (!source) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    GError* gerror = nullptr;
    std::unique_ptr<GsfInfile, GObjectUnref> root(gsf_infile_msole_new(source.get(), &gerror));
    // The GError is only freed; success is judged by root alone.
    if (gerror)
        g_error_free(gerror);
    if (!root) {
        m_error = ERROR_FILE_CORRUPT;
        return FALSE;
    }
    try {
        // The budget starts at the file's length and shrinks by each stream read.
        gsf_off_t budget = gsf_off_t(length);
        m_error = ReadStorage(root.get(), m_root, budget, 0);
        // Names the format does not allow (empty, too long, with a separator, twice in one
        // storage) are damage; kept, they would make the file impossible to save.
        if (m_error == 0 && CheckNames(m_root) != 0)
            m_error = ERROR_FILE_CORRUPT;
    } catch (const std::bad_alloc&) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
    }
    if (m_error != 0) {
        const DWORD error = m_error;
        // Clear drops the partial tree; the failure code is kept in m_error.
        Clear();
        m_error = error;
        return FALSE;
    }
    return TRUE;
}

BOOL CCompoundFile::SaveMemory(std::vector<BYTE>& out)
{
    out.clear();
    // Names are checked before any output exists, failing with ERROR_INVALID_PARAMETER.
    if ((m_error = CheckNames(m_root)) != 0)
        return FALSE;
    OutputPtr sink(gsf_output_memory_new());
    // root is made only when sink exists; either missing reports ERROR_NOT_ENOUGH_MEMORY.
    std::unique_ptr<GsfOutfile, GObjectUnref> root(sink ? gsf_outfile_msole_new(sink.get()) : nullptr);
    if (!root) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    bool ok = WriteStorage(root.get(), m_root);
    // Closing the root writes its directory, so it runs even after WriteStorage failed.
    ok = gsf_output_close(GSF_OUTPUT(root.get())) && ok;
    // Closing the root closes the sink too.
    if (!gsf_output_is_closed(sink.get()))
        ok = gsf_output_close(sink.get()) && ok;
    if (!ok) {
        m_error = ERROR_WRITE_FAULT;
        return FALSE;
    }
    // The bytes belong to sink, so they are copied into out before sink is released at return.
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
    const gsf_off_t size = gsf_output_size(sink.get());
    try {
        out.assign(bytes, bytes + size);
    } catch (const std::bad_alloc&) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    return TRUE;
}

BOOL CCompoundFile::Save(const char* path)
{
    // A read-only file is not replaced, as Windows would not replace it.
    if (path && *path && IsReadOnlyFile(path)) {
        m_error = ERROR_OPEN_FAILED;
        return FALSE;
    }
    std::vector<BYTE> bytes;
    if (!SaveMemory(bytes))
        return FALSE;
    CSafeFileWriter writer;
    // A short write fails, and Commit runs only after the full write.
    if (!writer.Open(path) || writer.Write(bytes.data(), int64_t(bytes.size())) != int64_t(bytes.size())
        || !writer.Commit()) {
        m_error = writer.GetError() ? writer.GetError() : ERROR_WRITE_FAULT;
        return FALSE;
    }
    // Success resets m_error to 0.
    m_error = 0;
    return TRUE;
}

BOOL CCompoundFile::ReadStream(const char* name, std::vector<BYTE>& data)
{
    // Only direct children of the root are searched; a stream inside a sub-storage is not found.
    const CCompoundEntry* entry = m_root.Find(name);
    if (!entry || entry->storage) {
        m_error = ERROR_FILE_NOT_FOUND;
        return FALSE;
    }
    try {
        data = entry->data;
    } catch (const std::bad_alloc&) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    m_error = 0;
    return TRUE;
}

void CCompoundFile::SetStream(const char* name, std::vector<BYTE> data)
{
    // An existing entry of that name becomes a stream even if it was a storage, losing its
    // children; a null name gives an empty name, which SaveMemory rejects.
    CCompoundEntry* entry = m_root.Find(name);
    if (!entry) {
        entry = &m_root.children.emplace_back();
        entry->name = name ? name : "";
    }
    entry->storage = false;
    entry->children.clear();
    entry->data = std::move(data);
}

std::vector<const CCompoundEntry*> CCompoundFile::GetSubStorages() const
{
    std::vector<const CCompoundEntry*> storages;
    for (const CCompoundEntry& child : m_root.children)
        if (child.storage)
            storages.push_back(&child);
    // The pointers point into m_root.children and hold only until it changes: SetStream appending
    // or Open clearing may move or drop the entries.
    return storages;
}
