// The program's command line. A name is a document to open; "--print FILE" and
// "--print-to TARGET FILE" are the shell's print commands; "-h" and "--help" ask for the
// usage; after "--" every argument is a name, also one that starts with '-'. Qt takes
// its own options (-platform, -display, -style ...) out of the arguments when the
// application is made; any other argument that starts with '-' is an option the program
// does not take.
#pragma once

#include "platform/CString.h"

#include <string>
#include <vector>

struct AppCommandLine {
    // The names in order, as full paths (GetFullPath).
    std::vector<CString> files;
    // "--print" or "--print-to": print the first name and end without a window.
    bool print = false;
    // "--print-to TARGET": a printer, or a PDF file when it ends in ".pdf".
    CString printTarget;
    bool help = false;
    // The first option the program does not take; empty when there is none.
    CString unknownOption;

    // arguments: after the program name.
    static AppCommandLine Parse(const std::vector<CString>& arguments);
};

// What "varndel --help" prints: the options above and what a name opens.
std::string AppUsage();
