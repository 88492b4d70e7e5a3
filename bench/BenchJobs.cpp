/*
 * Lets a benchmark run a job in a fresh copy of this program. The parent adds a variable to its
 * environment, spawns /proc/self/exe with stdout on a pipe, and parses the printed "key value"
 * pairs. The child finds the variable in RunBenchChildJob and reports through stdout or FailJob.
 */
#include "BenchJobs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

int RunBenchChildJob()
{
    // The open-document job is checked first, so if both variables are set, only it runs.
    if (const char* document = std::getenv(kOpenDocumentJob))
        return OpenDocumentJob(document);
    if (const char* path = std::getenv(kFirstReadJob))
        return FirstReadJob(path);
    return -1;
}

void FailJob(const std::string& why)
{
    std::printf("error %s\n", why.c_str());
    std::fflush(stdout);
    // _Exit runs no exit handlers and does not flush stdio, hence the fflush above.
    std::_Exit(1);
}

bool RunProgram(const char* program, char* const argv[], char* const env[], std::string& output)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program, &actions, nullptr, argv, env);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that read sees end of file once the child exits.
    close(out[1]);
    output.clear();
    char buffer[512];
    // Reading to end of file before waitpid keeps a child that writes a lot from blocking on a
    // full pipe.
    for (ssize_t n; rc == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool RunSelfJob(const std::vector<std::string>& variables, std::map<std::string, double>& values, std::string* error)
{
    // Copied because env needs non-const char pointers that stay valid until the spawn.
    std::vector<std::string> added = variables;
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    for (std::string& variable : added)
        env.push_back(variable.data());
    env.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    std::string output;
    values.clear();
    const bool ran = RunProgram(self, argv, env.data(), output);
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    // An "error " line wins even when the child exited with 0; substr(6) drops the prefix.
    if (output.rfind("error ", 0) == 0 || !ran) {
        if (error)
            *error = output.rfind("error ", 0) == 0 ? output.substr(6) : "the job failed: " + output;
        return false;
    }
    std::istringstream line(output);
    // For example, "ms 12.5 mb 40" gives ms = 12.5 and mb = 40.
    for (std::string key; line >> key;)
        line >> values[key];
    return true;
}

double PeakMb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return double(std::strtol(line.c_str() + 6, nullptr, 10)) / 1024.0;
    return 0;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // For example, {3, 1, 2, 4} gives (2 + 3) / 2 = 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
