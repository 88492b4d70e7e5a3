// What the harnesses share. Each harness defines LLVMFuzzerTestOneInput: it reads one
// input as the program reads that kind of file and, when the read succeeds, saves what it
// got, reads that back and checks that nothing changed on the way. A failed check aborts,
// which the fuzzer (and the replay test) report as a crash with the input that caused it.
#pragma once

#include "data/ShellServices.h"
#include "platform/CScriptedUi.h"
#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Prints the failed condition and what it was about, then aborts.
[[noreturn]] void FuzzFailure(const char* condition, const std::string& what, const char* file, int line);

#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition))                                                                          \
            FuzzFailure(#condition, (what), __FILE__, __LINE__);                                   \
    } while (0)

// The files of one input. Every input gets fresh shell services (ids, data-set and
// template lists) and scripted UI services that cancel every dialog and file request
// unless the harness says otherwise, so inputs do not leak into each other. Files go to a
// folder of this process (on a memory file system where there is one), emptied for each
// input.
class FuzzScope {
public:
    FuzzScope();
    ~FuzzScope();
    FuzzScope(const FuzzScope&) = delete;
    FuzzScope& operator=(const FuzzScope&) = delete;

    // The folder of this input's files, ending in '/'.
    static const std::string& Folder();
    // Path of a file in the folder.
    static std::string Path(const char* name);
    // Writes the bytes to a file in the folder; its path.
    static std::string Write(const char* name, const void* data, size_t size);
    // Copies a file of the source tree (path relative to it) into the folder; its path.
    static std::string CopyFromSource(const char* relative, const char* name);
    // The whole file, or empty when it cannot be read.
    static std::vector<BYTE> Read(const std::string& path);

    CScriptedUi& Ui() { return m_ui; }
    CDefaultShellServices& Shell() { return m_shell; }

private:
    CDefaultShellServices m_shell;
    IShellServices* m_previousShell = nullptr;
    CScriptedUi m_ui;
};
