#include "BenchDxf.h"

#include <fstream>

namespace {

std::string Trimmed(const std::string& line)
{
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

bool ReadDxfEntityCounts(const std::string& path, DxfEntityCounts& counts)
{
    counts.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    // Group code and value lines in pairs; a section starts with (0, SECTION) (2, name).
    std::string codeLine, value, section;
    bool sectionStarts = false, found = false;
    while (std::getline(file, codeLine) && std::getline(file, value)) {
        const std::string code = Trimmed(codeLine);
        value = Trimmed(value);
        if (code == "2" && sectionStarts) {
            section = value;
            found = found || section == "ENTITIES";
        }
        if (code != "0")
            continue;
        sectionStarts = value == "SECTION";
        if (value == "ENDSEC" || value == "SECTION" || value == "EOF")
            section.clear();
        else if (section == "ENTITIES")
            ++counts[value];
    }
    return found;
}

std::string DxfEntityTally::Compare(const DxfEntityCounts& file, int extraPolylines) const
{
    DxfEntityCounts expected = m_counts;
    if (extraPolylines > 0)
        expected["LWPOLYLINE"] += extraPolylines;
    auto count = [](const DxfEntityCounts& counts, const std::string& kind) {
        const auto it = counts.find(kind);
        return it == counts.end() ? 0 : it->second;
    };
    DxfEntityCounts kinds = expected;
    kinds.insert(file.begin(), file.end());
    kinds.insert({"MTEXT", 0});
    std::string differences;
    for (const auto& [kind, unused] : kinds) {
        const bool text = kind == "MTEXT";
        const int want = text ? m_texts : count(expected, kind), got = count(file, kind);
        if (text ? got < want : got != want)
            differences += (differences.empty() ? " " : ", ") + kind + " " + std::to_string(got) + (text ? " for " : " of ") + std::to_string(want) +
                           (text ? " texts" : "");
    }
    return differences.empty() ? std::string() : "entities in the file against what the page's items drew:" + differences;
}

int DxfEntityTally::Symbol(const POINT*, int, int kind, COLORREF, int, double)
{
    // Kinds 0..8: circle to water-level mark.
    if (kind < 0 || kind > 8)
        return 0;
    ++m_counts["INSERT"];
    return 1;
}

int DxfEntityTally::Outline(const char* kind)
{
    if (!m_nullPen)
        ++m_counts[kind];
    return 1;
}

int DxfEntityTally::Fill(int brushStyle)
{
    if (brushStyle != kNullBrush)
        ++m_counts["HATCH"];
    return 1;
}

int DxfEntityTally::AddText(const char* text)
{
    for (const char* p = text; p && *p; ++p) {
        if (*p != '\r' && *p != '\n') {
            ++m_texts;
            break;
        }
    }
    return 1;
}
