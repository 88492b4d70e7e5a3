/*
 * Totals both sides, then reports the first text whose counts differ.
 */
#include "DrawnTexts.h"

std::string CompareTexts(const char* what, const DrawnTexts& expected, const DrawnTexts& drawn)
{
    int wanted = 0, got = 0;
    for (const auto& [text, n] : expected)
        wanted += n;
    for (const auto& [text, n] : drawn)
        got += n;
    std::string first;
    // Both maps are walked, so a text on one side only counts as 0 on the other.
    for (const DrawnTexts* side : {&expected, &drawn}) {
        for (const auto& [text, n] : *side) {
            const auto e = expected.find(text), d = drawn.find(text);
            const int ne = e == expected.end() ? 0 : e->second, nd = d == drawn.end() ? 0 : d->second;
            // Equal totals can still differ: expected {"a":2}, drawn {"a":1,"b":1} gives "what: 2
            // drawn for 2 ("a" 1 times for 2)".
            if (ne != nd && first.empty())
                first = " (\"" + text + "\" " + std::to_string(nd) + " times for " + std::to_string(ne) + ")";
        }
    }
    if (first.empty())
        return {};
    return std::string(what) + ": " + std::to_string(got) + " drawn for " + std::to_string(wanted) + first;
}
