// A reader of the feature-comment form for the tests, written from its description
// (docs/sxf.md), independent of the writer: the data section holds comments
//     /*SXF
//     #10 = line_feature('1','1','1','1','0','0','10','10')
//     SXF*/
// whose arguments are '...' values (numbers, or lists "(a,b,...)") or \'...\' texts;
// a text's contents follow the exchange-structure string rules ('' for an apostrophe,
// \\ for a backslash, \X2\hhhh...\X0\ for other characters) and are decoded to UTF-8.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>


namespace sfc {

// One argument of a feature: text is set only for a \'...\' argument, whose value then holds
// decoded UTF-8, while a '...' argument keeps its characters as written, list parentheses
// included.
struct Argument {
    bool text = false;
    std::string value; // decoded text, or the value between the apostrophes

    // strtod of the leading number of value; anything after it is ignored, and a value with no
    // number gives 0.
    double Number() const;
    // atoi of value: "10" gives 10, "2.5" gives 2, and a list or a text gives 0.
    int Int() const;
    // The numbers of a "(a,b,...)" list.
    std::vector<double> Numbers() const;
};

// One feature comment: number is the n of "#n", name the word before the argument list, args in
// written order.
struct Feature {
    int number = 0;
    std::string name;
    std::vector<Argument> args;
};

// The result of a read: the features that parsed, in file order, and one message per problem; a
// line that fails is left out while the others stay.
struct File {
    std::vector<Feature> features;
    std::vector<std::string> errors;
    bool Good() const { return errors.empty(); }
    // Pointers into features, in file order; they stay valid while this File lives and its
    // features are not changed.
    std::vector<const Feature*> Named(const std::string& name) const;
};

// The text must use CRLF line ends, as the writer's files do.
File Read(const std::string& text);
// Reads the file as bytes; a file that cannot be opened reads as empty text and so reports no data
// section.
File ReadFile(const std::string& path);

// --- Implementation -------------------------------------------------------------

inline double Argument::Number() const
{
    char* end = nullptr;
    const double v = std::strtod(value.c_str(), &end);
    return v;
}

inline int Argument::Int() const
{
    return std::atoi(value.c_str());
}

inline std::vector<double> Argument::Numbers() const
{
    std::vector<double> out;
    // Anything not wrapped in parentheses, a text included, yields an empty list; "()" yields none
    // as well, since its inner text is empty.
    if (value.size() < 2 || value.front() != '(' || value.back() != ')')
        return out;
    std::string inner = value.substr(1, value.size() - 2);
    std::stringstream ss(inner);
    std::string item;
    // Each comma-separated item goes through strtod, so "(3,1,1)" gives 3, 1, 1 and an empty item
    // gives 0.
    while (std::getline(ss, item, ','))
        out.push_back(std::strtod(item.c_str(), nullptr));
    return out;
}

inline std::vector<const Feature*> File::Named(const std::string& name) const
{
    std::vector<const Feature*> out;
    for (const Feature& f : features) {
        if (f.name == name)
            out.push_back(&f);
    }
    return out;
}

namespace detail {

typedef unsigned char BYTE;

inline void AppendUtf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

inline bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Parses "name(args)" of one comment body; false on a syntax error.
inline bool ParseBody(const std::string& s, Feature& f, std::string& error)
{
    size_t i = 0;
    // The name is everything before the first '(', spaces included.
    while (i < s.size() && s[i] != '(')
        f.name += s[i++];
    if (i >= s.size() || f.name.empty()) {
        error = "no argument list";
        return false;
    }
    ++i;
    // An empty list "()" is good only when nothing follows it.
    if (i < s.size() && s[i] == ')')
        return i + 1 == s.size() ? true : (error = "text after the arguments", false);
    for (;;) {
        Argument a;
        // A backslash and an apostrophe open a text, and the same pair closes it; it is checked
        // first at each place, so it always ends the text.
        if (s.compare(i, 2, "\\'") == 0) {
            a.text = true;
            i += 2;
            for (;;) {
                if (i >= s.size()) {
                    error = "unterminated text";
                    return false;
                }
                if (s.compare(i, 2, "\\'") == 0) {
                    i += 2;
                    break;
                }
                // Two apostrophes stand for one, and two backslashes for one.
                if (s.compare(i, 2, "''") == 0) {
                    a.value += '\'';
                    i += 2;
                } else if (s.compare(i, 2, "\\\\") == 0) {
                    a.value += '\\';
                    i += 2;
                } else if (s.compare(i, 4, "\\X2\\") == 0) {
                    i += 4;
                    while (s.compare(i, 4, "\\X0\\") != 0) {
                        if (i + 4 > s.size() || !IsHex(s[i]) || !IsHex(s[i + 1]) || !IsHex(s[i + 2]) ||
                            !IsHex(s[i + 3])) {
                            error = "bad \\X2\\ run";
                            return false;
                        }
                        AppendUtf8(a.value, unsigned(std::stoul(s.substr(i, 4), nullptr, 16)));
                        i += 4;
                    }
                    i += 4;
                } else if (s[i] == '\\' || s[i] == '\'' || BYTE(s[i]) < 0x20 || BYTE(s[i]) > 0x7E) {
                    error = "bad character in a text";
                    return false;
                } else {
                    a.value += s[i++];
                }
            }
        } else if (i < s.size() && s[i] == '\'') {
            // A value runs to the next apostrophe and so holds none; "'(0,297)'" keeps its
            // parentheses for Numbers.
            const size_t end = s.find('\'', i + 1);
            if (end == std::string::npos) {
                error = "unterminated value";
                return false;
            }
            a.value = s.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            error = "an argument is neither a value nor a text";
            return false;
        }
        f.args.push_back(a);
        // After each argument comes a comma and another argument, or a ')' that must be the body's
        // last character.
        if (i < s.size() && s[i] == ',') {
            ++i;
            continue;
        }
        if (i < s.size() && s[i] == ')' && i + 1 == s.size())
            return true;
        error = "bad argument separator";
        return false;
    }
}

} // namespace detail

inline File Read(const std::string& text)
{
    File file;
    // The comment delimiters with their CRLFs; a feature's line lies between them.
    const std::string open = "/*SXF\r\n";
    const std::string close = "\r\nSXF*/";
    const size_t data = text.find("DATA;\r\n");
    const size_t endsec = text.rfind("ENDSEC;\r\nEND-ISO-10303-21;");
    // The first DATA line and the last trailer bound the data section.
    if (data == std::string::npos || endsec == std::string::npos || endsec < data) {
        file.errors.push_back("no data section");
        return file;
    }
    // 7 skips the length of "DATA;\r\n".
    size_t i = data + 7;
    while (i < endsec) {
        // Every byte of the data section must belong to a feature comment; the first stray byte
        // ends the read, with its offset.
        if (text.compare(i, open.size(), open) != 0) {
            file.errors.push_back("text outside a feature comment at " + std::to_string(i));
            return file;
        }
        i += open.size();
        const size_t end = text.find(close, i);
        // A close found past the data section's end does not count.
        if (end == std::string::npos || end > endsec) {
            file.errors.push_back("unterminated feature comment");
            return file;
        }
        const std::string line = text.substr(i, end - i);
        i = end + close.size();
        // One CRLF after a comment is skipped, so comments may stand on lines of their own.
        if (text.compare(i, 2, "\r\n") == 0)
            i += 2;
        // "#n = body", all on one line.
        const size_t eq = line.find(" = ");
        if (line.empty() || line[0] != '#' || eq == std::string::npos || line.find('\n') != std::string::npos) {
            file.errors.push_back("bad feature line: " + line);
            // A malformed line is recorded and skipped; reading goes on with the next comment.
            continue;
        }
        Feature f;
        // atoi stops at the first non-digit, so "#10 = ..." gives 10.
        f.number = std::atoi(line.c_str() + 1);
        std::string error;
        // The body starts after " = "; a body that fails keeps no feature.
        if (!detail::ParseBody(line.substr(eq + 3), f, error)) {
            file.errors.push_back(error + ": " + line);
            continue;
        }
        file.features.push_back(std::move(f));
    }
    return file;
}

inline File ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return Read(ss.str());
}

} // namespace sfc
