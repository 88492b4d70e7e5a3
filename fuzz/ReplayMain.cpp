// The harnesses without a fuzzer: fuzz_replay <harness> <input file or folder>...
// Folders are read in name order. Every input runs through the harness as the fuzzer
// would run it; a failed check aborts. A missing path is passed over, so that a harness
// without reproducers needs no empty folder; but a run that found no input at all fails.
#include "FuzzSupport.h"
#include "ReplayHarnesses.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    const ReplayHarness* harness = nullptr;
    for (const ReplayHarness& h : kReplayHarnesses)
        if (argc > 1 && std::strcmp(h.name, argv[1]) == 0)
            harness = &h;
    if (!harness) {
        std::fprintf(stderr, "usage: fuzz_replay <harness> <input>...; harnesses:");
        for (const ReplayHarness& h : kReplayHarnesses)
            std::fprintf(stderr, " %s", h.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::vector<fs::path> inputs;
    for (int i = 2; i < argc; ++i) {
        const fs::path path = argv[i];
        std::error_code error;
        if (fs::is_directory(path, error)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(path, error))
                if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else if (fs::is_regular_file(path, error)) {
            inputs.push_back(path);
        } else {
            std::printf("not there, passed over: %s\n", path.c_str());
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 1;
    }
    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::printf("%s (%zu bytes)\n", input.c_str(), bytes.size());
        std::fflush(stdout);
        harness->run(bytes.data(), bytes.size());
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
