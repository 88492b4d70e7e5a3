/*
 * Parse reads the arguments once, left to right, and sorts each into a name, a print switch, the
 * help request or an unknown option, without stopping at any of them. AppUsage is the fixed text
 * shown for --help and after an unknown option.
 */
#include "app/AppCommandLine.h"

#include "platform/PathUtil.h"

AppCommandLine AppCommandLine::Parse(const std::vector<CString>& arguments)
{
    AppCommandLine line;
    bool namesOnly = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const CString& argument = arguments[i];
        // An empty argument is neither a name nor an option.
        if (argument.IsEmpty())
            continue;
        // "-" alone starts with '-' but is not "--", so it becomes the unknown option when none
        // came before.
        if (namesOnly || argument[0] != '-') {
            line.files.push_back(GetFullPath(argument));
        } else if (argument == "--") {
            namesOnly = true;
        } else if (argument == "--help" || argument == "-h") {
            line.help = true;
        } else if (argument == "--print" || argument == "--print-to") {
            line.print = true;
            // The target is kept as given and is not made a full path. For example, ["--print-to",
            // "out.pdf", "a.tvp"] gives the target out.pdf and the full path of a.tvp as the name.
            // A --print-to at the very end leaves print set with an empty target.
            if (argument == "--print-to" && i + 1 < arguments.size())
                line.printTarget = arguments[++i];
        } else if (line.unknownOption.IsEmpty()) {
            // Only the first unknown option is kept; later ones are dropped.
            line.unknownOption = argument;
        }
    }
    return line;
}

std::string AppUsage()
{
    return "Usage: varndel [OPTION]... [--] [FILE]\n"
           "Opens FILE, an analysis document (.tvp) or discontinuity data (.tvq, .vrx, .hvi,\n"
           "  .hvt, .csv); a plain start opens no document. When the program already runs\n"
           "  on this display with the same settings folder, the file opens in its window.\n"
           "\n"
           "  --print FILE            print FILE on the default printer (into FILE with the\n"
           "                            extension .pdf when no printer is installed)\n"
           "  --print-to TARGET FILE  print FILE on the printer TARGET, or into TARGET when\n"
           "                            it ends in .pdf\n"
           "                          both print without a window and end the program\n"
           "  --                      the arguments after it are file names\n"
           "  -h, --help              print this help and end\n"
           "\n"
           "Qt's own options (-platform, -display, -style ...) are taken as well.\n";
}
