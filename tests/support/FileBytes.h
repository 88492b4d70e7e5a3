// Whole files as byte strings, for tests of readers and writers.
#pragma once

#include "platform/FileAccess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

// "" when the file cannot be read.
inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the file's contents.
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The bytes write puts into a fresh file and the count it returned; {"", -1} when no file
// could be made.
inline std::pair<std::string, int> WrittenBytes(const std::function<int(CFile&)>& write)
{
    char tmpl[] = "/tmp/vrd_writtenXXXXXX";
    if (!mkdtemp(tmpl))
        return {"", -1};
    const std::string path = std::string(tmpl) + "/out.txt";
    int result = 0;
    {
        CFile file;
        if (!file.Create(path.c_str()))
            return {"", -1};
        result = write(file);
    }
    std::string bytes = ReadBytes(path);
    std::filesystem::remove_all(tmpl);
    return {bytes, result};
}
