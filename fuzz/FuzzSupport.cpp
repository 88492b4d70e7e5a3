/*
 * Keeps one work folder for the whole process and gives each fuzz input a scope that empties it
 * and installs fresh shell services. The folder is made the first time TheFolder runs, which is at
 * the latest the first FuzzScope constructor, and removed with its contents when statics are
 * destroyed at normal exit. A FuzzScope puts its own shell services in place and puts back the
 * previous ones when it ends, so scopes must end in reverse order. The file helpers take bare
 * names inside the folder, and a failed write aborts through FUZZ_CHECK.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Made on first use, removed when the process ends normally.
struct ProcessFolder {
    std::string path;
    ProcessFolder()
    {
        const char* base = std::getenv("VRD_FUZZ_TMP");
        // A non-empty VRD_FUZZ_TMP wins; otherwise /dev/shm when it is a directory, else the
        // system temp folder.
        std::string root = base && *base ? base : (fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string());
        std::string pattern = root + "/vrd_fuzz_XXXXXX";
        // mkdtemp fills in the XXXXXX inside the buffer itself, so pattern then holds the folder's
        // real name.
        if (!::mkdtemp(pattern.data())) {
            std::perror("vrd fuzz: no work folder");
            std::abort();
        }
        // The trailing '/' lets Path append a name directly.
        path = pattern + "/";
    }
    ~ProcessFolder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

ProcessFolder& TheFolder()
{
    static ProcessFolder folder;
    return folder;
}

void EmptyFolder()
{
    std::error_code ignored;
    // Only the entries go, the folder stays; errors are ignored, so an entry that cannot be
    // removed stays without notice.
    for (const auto& entry : fs::directory_iterator(TheFolder().path, ignored))
        fs::remove_all(entry.path(), ignored);
}

} // namespace

void FuzzFailure(const char* condition, const std::string& what, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", file, line, condition, what.c_str());
    std::fflush(stderr);
    std::abort();
}

FuzzScope::FuzzScope()
{
    EmptyFolder();
    m_previousShell = SetShellServices(&m_shell);
}

FuzzScope::~FuzzScope()
{
    SetShellServices(m_previousShell);
}

const std::string& FuzzScope::Folder()
{
    return TheFolder().path;
}

std::string FuzzScope::Path(const char* name)
{
    return Folder() + name;
}

std::string FuzzScope::Write(const char* name, const void* data, size_t size)
{
    const std::string path = Path(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    out.close();
    // Checked after close, so a failure while flushing at close counts as a failed write too.
    FUZZ_CHECK(out.good(), "cannot write " + path);
    return path;
}

std::string FuzzScope::CopyFromSource(const char* relative, const char* name)
{
    const std::vector<BYTE> bytes = Read(std::string(VRD_SOURCE_DIR "/") + relative);
    // An empty source file is reported as missing, since Read also gives empty on failure.
    FUZZ_CHECK(!bytes.empty(), std::string("missing ") + relative);
    return Write(name, bytes.data(), bytes.size());
}

std::vector<BYTE> FuzzScope::Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}
