/*
 * Reads a DXF file as pairs of code and value lines, keeping the entities of its ENTITIES section
 * and the block names of its BLOCKS section. It then tallies the entities per kind, notes the
 * first entity that lacks groups it needs, and gathers the MTEXT characters, sorted, and the
 * INSERT points in hundredths. DxfEntityTally's drawing calls count what a page's items drew, and
 * its Compare checks a read file against those counts and characters. CompareInsertPoints matches
 * the file's INSERT points against the page's points.
 */
#include "BenchDxf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

namespace {

std::string Trimmed(const std::string& line)
{
    // A line of only spaces, tabs and CRs gives an empty string.
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// One entity's groups, code and value, in the file's order.
using Groups = std::vector<std::pair<int, std::string>>;

int CountOf(const Groups& groups, int code)
{
    return int(std::count_if(groups.begin(), groups.end(), [code](const auto& g) { return g.first == code; }));
}

const std::string* ValueOf(const Groups& groups, int code)
{
    // The first group with the code wins; later duplicates are ignored.
    for (const auto& [c, value] : groups)
        if (c == code)
            return &value;
    return nullptr;
}

bool IsNumber(const std::string* value)
{
    if (!value || value->empty())
        return false;
    char* end = nullptr;
    // The whole value must parse: "1.5" is a number, while "1.5x" and "" are not.
    std::strtod(value->c_str(), &end);
    return *end == '\0';
}

bool HasNumbers(const Groups& groups, std::initializer_list<int> codes)
{
    // Every code must be present with a numeric value; an empty list of codes gives true.
    return std::all_of(codes.begin(), codes.end(), [&](int code) { return IsNumber(ValueOf(groups, code)); });
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The characters of an MTEXT value with its format codes undone (as CDxfMText encodes a
// text), white space left out.
void AddTextChars(const std::string& value, std::string& out)
{
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // A backslash or caret at the very end has no follower, so it falls through and is kept as
        // an ordinary character.
        if (c == '\\' && i + 1 < value.size()) {
            ++i;   // "\P" a line break, "\\", "\{", "\}" the character itself
            if (value[i] != 'P')
                out += value[i];
        } else if (c == '^' && i + 1 < value.size()) {
            ++i;   // "^ " the caret, "^X" a control character
            if (value[i] == ' ')
                out += '^';
        } else if (c == '%' && value.compare(i, 3, "%{}") == 0) {
            out += '%';
            // Skips the two braces after the percent sign.
            i += 2;
        } else if (!IsSpace(c)) {
            out += c;
        }
    }
}

// What is missing from the entity, "" when nothing is.
std::string MissingOf(const std::string& kind, const Groups& groups, const std::set<std::string>& blocks)
{
    if (kind == "INSERT") {
        const std::string* name = ValueOf(groups, 2);
        if (!name || name->empty())
            return "no block name";
        // The block must be one the BLOCKS section named; an empty or missing name fails before
        // that.
        if (!blocks.count(*name))
            return "block \"" + *name + "\" not in the BLOCKS section";
        return HasNumbers(groups, {10, 20}) ? std::string() : "no point";
    }
    if (kind == "LINE")
        return HasNumbers(groups, {10, 20, 11, 21}) ? std::string() : "no end points";
    if (kind == "CIRCLE" || kind == "ARC")
        return HasNumbers(groups, {10, 20, 40}) ? std::string() : "no centre or radius";
    if (kind == "LWPOLYLINE") {
        const std::string* n = ValueOf(groups, 90);
        // A missing or non-numeric count becomes -1 and fails; e.g. a count of 3 needs exactly
        // three 10 groups and three 20 groups.
        const int vertices = IsNumber(n) ? std::atoi(n->c_str()) : -1;
        if (vertices < 2 || CountOf(groups, 10) != vertices || CountOf(groups, 20) != vertices)
            return "vertex count " + (n ? *n : std::string("missing")) + " with " +
                   std::to_string(CountOf(groups, 10)) + " vertices";
        return {};
    }
    if (kind == "MTEXT") {
        if (!HasNumbers(groups, {10, 20, 40}))
            return "no point or height";
        // Exactly one code-1 group is required; code-3 groups are not counted here.
        return CountOf(groups, 1) == 1 ? std::string() : "no text";
    }
    // Kinds not listed above need nothing.
    return {};
}

} // namespace

bool ReadDxfContents(const std::string& path, DxfContents& contents)
{
    // Contents are reset first, so a failed open leaves them empty.
    contents = DxfContents{};
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    // Group code and value lines in pairs; a section starts with (0, SECTION) (2, name).
    // Each entity's groups are kept until the next (0, ...) ends it.
    std::string codeLine, value, section, kind;
    Groups groups;
    std::set<std::string> blocks;
    std::vector<std::pair<std::string, Groups>> entities;
    bool sectionStarts = false, found = false;
    auto endEntity = [&] {
        if (section == "BLOCKS" && kind == "BLOCK")
            if (const std::string* name = ValueOf(groups, 2))
                blocks.insert(*name);
        if (section == "ENTITIES" && !kind.empty())
            entities.emplace_back(kind, std::move(groups));
        groups.clear();
        kind.clear();
    };
    while (std::getline(file, codeLine) && std::getline(file, value)) {
        const std::string code = Trimmed(codeLine);
        // Values of codes 1 and 3 are text, so their spaces are kept and only a trailing CR from a
        // CRLF file is removed.
        if (code != "1" && code != "3")
            value = Trimmed(value);
        else if (!value.empty() && value.back() == '\r')
            value.pop_back();
        // Only the code-2 group right after (0, SECTION) names the section; other code-2 groups,
        // such as block names, do not.
        if (code == "2" && sectionStarts) {
            section = value;
            found = found || section == "ENTITIES";
        }
        if (code != "0") {
            // The group is kept even when it named the section; kind is empty after SECTION, so
            // the next endEntity drops it.
            groups.emplace_back(std::atoi(code.c_str()), value);
            continue;
        }
        endEntity();
        // Set here so that the next pair's code 2 is read as the section name.
        sectionStarts = value == "SECTION";
        if (value == "ENDSEC" || value == "SECTION" || value == "EOF")
            section.clear();
        else
            kind = value;
    }
    // Flushes the last entity when the file ends without EOF; a final unpaired line is ignored by
    // the loop.
    endEntity();
    for (const auto& [entityKind, entityGroups] : entities) {
        ++contents.counts[entityKind];
        // Only the first faulty entity is reported.
        if (contents.fault.empty()) {
            const std::string missing = MissingOf(entityKind, entityGroups, blocks);
            if (!missing.empty())
                contents.fault =
                    entityKind + " " + std::to_string(contents.counts[entityKind]) + " of the file: " + missing;
        }
        if (entityKind == "MTEXT")
            for (const auto& [code, text] : entityGroups)
                if (code == 1 || code == 3)
                    AddTextChars(text, contents.textChars);
        if (entityKind == "INSERT" && HasNumbers(entityGroups, {10, 20})) {
            const double x = std::strtod(ValueOf(entityGroups, 10)->c_str(), nullptr);
            const double y = std::strtod(ValueOf(entityGroups, 20)->c_str(), nullptr);
            // Points are stored as rounded hundredths, e.g. 3.25 gives 325.
            contents.insertPoints.push_back(POINT{LONG(std::lround(x * 100)), LONG(std::lround(y * 100))});
        }
    }
    std::sort(contents.textChars.begin(), contents.textChars.end());
    // False also when the file opened but held no ENTITIES section.
    return found;
}

namespace {

bool Before(const POINT& a, const POINT& b)
{
    return a.x != b.x ? a.x < b.x : a.y < b.y;
}

bool Same(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

int DistinctOf(std::vector<POINT> sorted)
{
    // Takes a copy, so the caller's vector is unchanged; the input must already be sorted for
    // unique to count distinct points.
    return int(std::unique(sorted.begin(), sorted.end(), Same) - sorted.begin());
}

} // namespace

std::string CompareInsertPoints(const DxfContents& file, const std::vector<POINT>& page, int pageHeight,
                                const char* what, int* distinct)
{
    std::vector<POINT> inserts = file.insertPoints, wanted;
    wanted.reserve(page.size());
    for (const POINT& p : page)
        wanted.push_back(POINT{p.x, pageHeight - p.y});
    std::sort(inserts.begin(), inserts.end(), Before);
    std::sort(wanted.begin(), wanted.end(), Before);
    const int fileDistinct = DistinctOf(inserts);
    if (distinct)
        *distinct = fileDistinct;
    // The INSERTs left over when each wanted point takes one standing there.
    std::vector<POINT> elsewhere;
    // Both lists are sorted by the same order, so set_difference on these multisets lets each
    // wanted point take one INSERT standing there; e.g. two INSERTs at one point against one
    // wanted point leave one over.
    std::set_difference(inserts.begin(), inserts.end(), wanted.begin(), wanted.end(), std::back_inserter(elsewhere),
                        Before);
    // Equal sizes with nothing left over means the two lists match exactly, repeats included.
    if (elsewhere.empty() && inserts.size() == wanted.size())
        return {};
    char first[64] = "";
    if (!elsewhere.empty())
        std::snprintf(first, sizeof first, ", the first at (%.2f, %.2f)", elsewhere[0].x / 100.0,
                      elsewhere[0].y / 100.0);
    return "the file's INSERTs: " + std::to_string(elsewhere.size()) + " of " + std::to_string(inserts.size()) +
           " stand at none of " + what + first + "; the file holds " + std::to_string(fileDistinct) +
           " distinct points, " + what + " " + std::to_string(DistinctOf(wanted)) + " (" +
           std::to_string(wanted.size()) + " in all)";
}

std::string DxfEntityTally::Compare(const DxfContents& contents, int extraPolylines) const
{
    if (!contents.fault.empty())
        return contents.fault;
    const DxfEntityCounts& file = contents.counts;
    DxfEntityCounts expected = m_counts;
    if (extraPolylines > 0)
        expected["LWPOLYLINE"] += extraPolylines;
    auto count = [](const DxfEntityCounts& counts, const std::string& kind) {
        const auto it = counts.find(kind);
        return it == counts.end() ? 0 : it->second;
    };
    DxfEntityCounts kinds = expected;
    // insert keeps existing entries, so kinds is only the union of kind names, with counts read
    // through the lambda; MTEXT is always checked, even when neither side holds it.
    kinds.insert(file.begin(), file.end());
    kinds.insert({"MTEXT", 0});
    std::string differences;
    for (const auto& [kind, unused] : kinds) {
        const bool text = kind == "MTEXT";
        const int want = text ? m_texts : count(expected, kind), got = count(file, kind);
        // MTEXT may exceed the drawn texts but not fall short; every other kind must match
        // exactly.
        if (text ? got < want : got != want)
            differences += (differences.empty() ? " " : ", ") + kind + " " + std::to_string(got) + (text ? " for " : " of ") + std::to_string(want) +
                           (text ? " texts" : "");
    }
    if (!differences.empty())
        return "entities in the file against what the page's items drew:" + differences;
    std::string drawn = m_textChars;
    std::sort(drawn.begin(), drawn.end());
    // Both sides are sorted characters without white space, so the texts must hold the same
    // characters in any order and split.
    if (drawn != contents.textChars)
        return "the file's texts hold " + std::to_string(contents.textChars.size()) + " characters for the " +
               std::to_string(drawn.size()) + " the page's items drew, or others";
    return {};
}

// Points, colour and the other parameters are ignored; only the kind decides.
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
    // Outlines drawn with the null pen leave no entity, so they are not counted.
    if (!m_nullPen)
        ++m_counts[kind];
    return 1;
}

int DxfEntityTally::Fill(int brushStyle)
{
    // Fills with the null brush are not counted; any other brush style counts one HATCH.
    if (brushStyle != kNullBrush)
        ++m_counts["HATCH"];
    return 1;
}

int DxfEntityTally::AddText(const char* text)
{
    bool line = false;
    for (const char* p = text; p && *p; ++p) {
        // A text counts once when it holds any character other than CR or LF; a null or empty text
        // adds nothing.
        line = line || (*p != '\r' && *p != '\n');
        if (!IsSpace(*p))
            m_textChars += *p;
    }
    m_texts += line;
    return 1;
}
