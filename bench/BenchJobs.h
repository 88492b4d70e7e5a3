// Jobs the benchmarks run in a fresh process of this program, for figures that only a
// fresh process gives: the first read of a file, the open of a document with its peak
// memory. The benchmark starts the program again with a variable naming the job in its
// environment; the job prints one line of "key value" pairs (or "error <text>") and ends.
#pragma once

#include <map>
#include <string>
#include <vector>

// The variables naming the jobs; each one's value is the job's file.
constexpr const char* kOpenDocumentJob = "VRD_BENCH_OPEN_DOCUMENT";
constexpr const char* kFirstReadJob = "VRD_BENCH_FIRST_READ";

// The jobs (defined beside their benchmarks); each returns the process's exit code.
int OpenDocumentJob(const char* document);
int FirstReadJob(const char* path);

// When this process was started as a job, does it and returns the exit code; -1
// otherwise.
int RunBenchChildJob();

// Ends the job with the line "error <why>".
[[noreturn]] void FailJob(const std::string& why);

// Runs the program (looked up on PATH) with the arguments and environment; what it wrote
// to its standard output, or nothing with false when it could not run or failed.
bool RunProgram(const char* program, char* const argv[], char* const env[], std::string& output);

// Runs this program with the variables ("NAME=value") added to its environment; its
// output line parsed: the values by key. False with *error set when it did not run, or
// its line was "error <text>" (then *error is the text).
bool RunSelfJob(const std::vector<std::string>& variables, std::map<std::string, double>& values, std::string* error);

// The peak memory of this process so far, in MB.
double PeakMb();

// The median of the values; 0 for none.
double Median(std::vector<double> values);
