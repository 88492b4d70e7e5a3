// A reader of ISO 10303-21 exchange structures for the tests, written from the
// grammar of the standard (clear text encoding), independent of the writer:
//   exchange_file = "ISO-10303-21;" header_section data_section {data_section}
//                   "END-ISO-10303-21;"
//   header_section = "HEADER;" header_entity header_entity header_entity
//                    {header_entity} "ENDSEC;"
//   data_section  = "DATA" ["(" parameter_list ")"] ";" {entity_instance} "ENDSEC;"
//   entity_instance = "#"n "=" (simple_record | "(" simple_record {simple_record} ")") ";"
//   simple_record = keyword "(" [parameter {"," parameter}] ")"
//   parameter     = keyword "(" parameter ")" | "$" | "*" | integer | real | string
//                 | "#"n | enumeration | binary | "(" [parameter {"," parameter}] ")"
// Comments /* ... */ count as white space. Strings are decoded to UTF-8 (the \S\, \P?\,
// \X\hh, \X2\...\X0\ and \X4\...\X0\ directives, '' and \\). Read() collects every
// error it finds; a file is good when errors is empty.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>


namespace p21 {

// One parameter as read from a record; kind says which of the other fields hold it, and those not
// used by that kind keep their defaults.
struct Value {
    // Null is "$", Omitted is "*", and Typed is a keyword wrapped around exactly one parameter,
    // such as LENGTH_MEASURE(2.5).
    enum Kind { Null, Omitted, Integer, Real, String, Reference, Enumeration, Binary, List, Typed };
    Kind kind = Null;
    long long integer = 0;
    double real = 0;
    std::string text;             // String (UTF-8), Enumeration, Binary, Typed (the type name)
    int reference = 0;
    std::vector<Value> items;     // List, Typed (one item)

    // An Integer is widened to double; for every other kind this returns real, which stays 0
    // unless the value is a Real.
    double Number() const { return kind == Integer ? double(integer) : real; }
};

// A keyword and its parameters in file order, used both for header entities and for the parts of
// an instance.
struct Record {
    std::string name;
    std::vector<Value> params;
};

struct Instance {
    int id = 0;
    // A complex instance keeps its records in the order they appear inside the outer parentheses.
    std::vector<Record> records; // one for a simple instance, several for a complex one
    bool complex = false;
    // The record of the given type (or nullptr).
    const Record* Find(const std::string& name) const;
};

// The result of Read: header records in file order, instances keyed by their number, and the
// errors met on the way.
struct File {
    std::vector<Record> header;
    std::map<int, Instance> instances;
    // Holds each number once: a second definition of the same number is reported and left out of
    // both order and instances.
    std::vector<int> order; // instance names in file order
    std::vector<std::string> errors;

    bool Good() const { return errors.empty(); }
    // Instances whose (only or any) record has this type.
    std::vector<const Instance*> OfType(const std::string& name) const;
    // Builds the whole OfType list just to count it, so the cost grows with the number of
    // instances.
    size_t Count(const std::string& name) const { return OfType(name).size(); }
    // nullptr when no instance has that number, unlike instances.at, which throws.
    const Instance* Get(int id) const;
    // The first header record of that name, or nullptr.
    const Record* HeaderRecord(const std::string& name) const;
};

// Parses text held in memory; the text only needs to live for the length of the call.
File Read(const std::string& text);
// Reads the whole file as bytes and parses it; a file that cannot be opened gives a File whose
// only error names the path.
File ReadFile(const std::string& path);

// Every reference inside a value, recursively.
void CollectReferences(const Value& value, std::vector<int>& out);

// --- Implementation -------------------------------------------------------------

inline const Record* Instance::Find(const std::string& name) const
{
    // With several records of the same name, the first one wins.
    for (const Record& r : records) {
        if (r.name == name)
            return &r;
    }
    return nullptr;
}

inline std::vector<const Instance*> File::OfType(const std::string& name) const
{
    std::vector<const Instance*> out;
    for (int id : order) {
        // at() cannot throw here, because EntityInstance adds a number to order and to instances
        // together.
        const Instance& inst = instances.at(id);
        if (inst.Find(name))
            out.push_back(&inst);
    }
    return out;
}

inline const Instance* File::Get(int id) const
{
    auto it = instances.find(id);
    return it == instances.end() ? nullptr : &it->second;
}

inline const Record* File::HeaderRecord(const std::string& name) const
{
    for (const Record& r : header) {
        if (r.name == name)
            return &r;
    }
    return nullptr;
}

// Appends without clearing out, depth first, keeping duplicates: a list (#3,#3) adds 3 twice.
inline void CollectReferences(const Value& value, std::vector<int>& out)
{
    if (value.kind == Value::Reference)
        out.push_back(value.reference);
    for (const Value& item : value.items)
        CollectReferences(item, out);
}

namespace detail {

// tUserKeyword comes from a keyword written after '!'; tError carries its message in text and ends
// the token stream.
enum TokenKind {
    tEnd, tKeyword, tUserKeyword, tInstanceName, tInteger, tReal, tString, tEnumeration, tBinary,
    tLParen, tRParen, tComma, tSemicolon, tEquals, tDollar, tStar, tError
};

struct Token {
    TokenKind kind = tEnd;
    std::string text; // keyword, decoded string, enumeration, binary digits, error message
    long long integer = 0;
    double real = 0;
    // The byte offset where the token starts, quoted in every error message.
    size_t offset = 0;
};

// Encodes one code point in one to four bytes; for example 0xE9 gives 0xC0|(0xE9>>6) = 0xC3 and
// 0x80|(0xE9&0x3F) = 0xA9.
inline void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Only upper-case hex digits count, so a lower-case digit ends a binary or fails a \X directive.
inline bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

inline int HexValue(char c)
{
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

// Turns the text into tokens on demand, one Next() at a time; it refers to the caller's string,
// which must outlive it.
class Lexer {
public:
    explicit Lexer(const std::string& s) : m_s(s) {}

    // Skips white space and comments, then chooses the token by its first character; past the end,
    // every call returns tEnd.
    Token Next()
    {
        SkipSpace();
        Token t;
        t.offset = m_i;
        if (m_i >= m_s.size()) {
            t.kind = tEnd;
            return t;
        }
        const char c = m_s[m_i];
        switch (c) {
        case '(': ++m_i; t.kind = tLParen; return t;
        case ')': ++m_i; t.kind = tRParen; return t;
        case ',': ++m_i; t.kind = tComma; return t;
        case ';': ++m_i; t.kind = tSemicolon; return t;
        case '=': ++m_i; t.kind = tEquals; return t;
        case '$': ++m_i; t.kind = tDollar; return t;
        case '*': ++m_i; t.kind = tStar; return t;
        case '\'': return String();
        case '"': return Binary();
        case '#': return InstanceName();
        // A dot opens an enumeration only when an upper-case letter follows, so ".T." is an
        // enumeration while a lone "." is an error.
        case '.':
            if (m_i + 1 < m_s.size() && std::isupper(BYTE(m_s[m_i + 1])))
                return Enumeration();
            return Error("stray '.'");
        // The text after '!' is read the same way as a plain keyword, and only its kind differs.
        case '!': {
            ++m_i;
            Token k = Keyword();
            if (k.kind != tKeyword)
                return Error("bad user-defined keyword");
            k.kind = tUserKeyword;
            return k;
        }
        default:
            break;
        }
        // Keywords begin with an upper-case letter.
        if (std::isupper(BYTE(c)))
            return Keyword();
        // Numbers begin with a digit or a sign; Number rejects a sign that has no digit after it.
        if (std::isdigit(BYTE(c)) || c == '+' || c == '-')
            return Number();
        // Any other character is an error, and the rest of the text is given up.
        return Error(std::string("unexpected character '") + c + "'");
    }

    // The special tokens "ISO-10303-21" and "END-ISO-10303-21" contain '-', which no
    // other token does: they are matched as whole words.
    bool Accept(const char* word)
    {
        // Unlike Next, this only moves on when the word matches, so the caller may try a word and
        // fall back to Next.
        SkipSpace();
        const size_t n = std::char_traits<char>::length(word);
        if (m_s.compare(m_i, n, word) == 0) {
            m_i += n;
            return true;
        }
        return false;
    }

    size_t Position() const { return m_i; }

private:
    typedef unsigned char BYTE;

    void SkipSpace()
    {
        for (;;) {
            while (m_i < m_s.size() && (m_s[m_i] == ' ' || m_s[m_i] == '\r' || m_s[m_i] == '\n' || m_s[m_i] == '\t'))
                ++m_i;
            if (m_s.compare(m_i, 2, "/*") == 0) {
                const size_t end = m_s.find("*/", m_i + 2);
                m_i = end == std::string::npos ? m_s.size() : end + 2;
                continue;
            }
            return;
        }
    }

    // Moving to the end makes every later Next return tEnd, so a single lexical error stops the
    // scan.
    Token Error(const std::string& message)
    {
        Token t;
        t.kind = tError;
        t.offset = m_i;
        t.text = message;
        m_i = m_s.size();
        return t;
    }

    // Takes upper-case letters, digits and underscores; a lower-case letter ends the keyword and
    // is then lexed as an unexpected character.
    Token Keyword()
    {
        Token t;
        t.kind = tKeyword;
        t.offset = m_i;
        while (m_i < m_s.size() && (std::isupper(BYTE(m_s[m_i])) || std::isdigit(BYTE(m_s[m_i])) || m_s[m_i] == '_'))
            t.text += m_s[m_i++];
        return t;
    }

    // A token is a real only when it has a decimal point, and an exponent is read only after that
    // point: "-12.5E+3" gives -12500, while "1E5" stops at the E and gives the integer 1.
    Token Number()
    {
        Token t;
        t.offset = m_i;
        std::string s;
        if (m_s[m_i] == '+' || m_s[m_i] == '-')
            s += m_s[m_i++];
        if (m_i >= m_s.size() || !std::isdigit(BYTE(m_s[m_i])))
            return Error("sign without digits");
        while (m_i < m_s.size() && std::isdigit(BYTE(m_s[m_i])))
            s += m_s[m_i++];
        if (m_i < m_s.size() && m_s[m_i] == '.') {
            s += m_s[m_i++];
            while (m_i < m_s.size() && std::isdigit(BYTE(m_s[m_i])))
                s += m_s[m_i++];
            if (m_i < m_s.size() && m_s[m_i] == 'E') {
                s += m_s[m_i++];
                if (m_i < m_s.size() && (m_s[m_i] == '+' || m_s[m_i] == '-'))
                    s += m_s[m_i++];
                if (m_i >= m_s.size() || !std::isdigit(BYTE(m_s[m_i])))
                    return Error("exponent without digits");
                while (m_i < m_s.size() && std::isdigit(BYTE(m_s[m_i])))
                    s += m_s[m_i++];
            }
            t.kind = tReal;
            t.real = std::strtod(s.c_str(), nullptr);
            t.text = s;
            return t;
        }
        t.kind = tInteger;
        t.integer = std::strtoll(s.c_str(), nullptr, 10);
        t.text = s;
        return t;
    }

    // At most nine digits, so every name fits in an int (999999999 is below 2^31).
    Token InstanceName()
    {
        Token t;
        t.offset = m_i++;
        std::string digits;
        while (m_i < m_s.size() && std::isdigit(BYTE(m_s[m_i])))
            digits += m_s[m_i++];
        if (digits.empty() || digits.size() > 9)
            return Error("bad entity instance name");
        t.kind = tInstanceName;
        t.integer = std::strtoll(digits.c_str(), nullptr, 10);
        return t;
    }

    // The name between the two dots, without the dots: ".UNKNOWN." gives UNKNOWN.
    Token Enumeration()
    {
        Token t;
        t.offset = m_i++;
        while (m_i < m_s.size() && (std::isupper(BYTE(m_s[m_i])) || std::isdigit(BYTE(m_s[m_i])) || m_s[m_i] == '_'))
            t.text += m_s[m_i++];
        if (m_i >= m_s.size() || m_s[m_i] != '.')
            return Error("unterminated enumeration");
        ++m_i;
        t.kind = tEnumeration;
        return t;
    }

    // The first digit must be 0 to 3 and is kept in text along with the rest, so "0FF" stays
    // "0FF".
    Token Binary()
    {
        Token t;
        t.offset = m_i++;
        if (m_i >= m_s.size() || m_s[m_i] < '0' || m_s[m_i] > '3')
            return Error("bad binary");
        while (m_i < m_s.size() && IsHex(m_s[m_i]))
            t.text += m_s[m_i++];
        if (m_i >= m_s.size() || m_s[m_i] != '"')
            return Error("unterminated binary");
        ++m_i;
        t.kind = tBinary;
        return t;
    }

    // Reads n hex digits as one value.
    bool Hex(size_t n, uint32_t* value)
    {
        *value = 0;
        for (size_t k = 0; k < n; ++k) {
            if (m_i >= m_s.size() || !IsHex(m_s[m_i]))
                return false;
            *value = (*value << 4) | uint32_t(HexValue(m_s[m_i++]));
        }
        return true;
    }

    // Reads up to the closing quote, turning '' into one quote and applying the directives; any
    // byte outside 0x20 to 0x7E is an error.
    Token String()
    {
        Token t;
        t.offset = m_i++;
        std::string out;
        for (;;) {
            if (m_i >= m_s.size())
                return Error("unterminated string");
            const BYTE c = BYTE(m_s[m_i]);
            if (c == '\'') {
                if (m_i + 1 < m_s.size() && m_s[m_i + 1] == '\'') {
                    out += '\'';
                    m_i += 2;
                    continue;
                }
                ++m_i;
                break;
            }
            if (c < 0x20 || c > 0x7E)
                return Error("character outside the basic alphabet in a string");
            if (c != '\\') {
                out += char(c);
                ++m_i;
                continue;
            }
            // Control directives.
            if (m_s.compare(m_i, 2, "\\\\") == 0) {
                out += '\\';
                m_i += 2;
            } else if (m_s.compare(m_i, 4, "\\X2\\") == 0) {
                m_i += 4;
                std::vector<uint32_t> units;
                while (m_s.compare(m_i, 4, "\\X0\\") != 0) {
                    uint32_t u;
                    if (!Hex(4, &u))
                        return Error("bad \\X2\\ run");
                    units.push_back(u);
                }
                m_i += 4;
                if (units.empty())
                    return Error("empty \\X2\\ run");
                // A surrogate with no partner is passed to AppendUtf8 on its own.
                for (size_t k = 0; k < units.size(); ++k) {
                    uint32_t u = units[k];
                    if (u >= 0xD800 && u < 0xDC00 && k + 1 < units.size() && units[k + 1] >= 0xDC00 &&
                        units[k + 1] < 0xE000) {
                        u = 0x10000 + ((u - 0xD800) << 10) + (units[k + 1] - 0xDC00);
                        ++k;
                    }
                    AppendUtf8(out, u);
                }
            } else if (m_s.compare(m_i, 4, "\\X4\\") == 0) {
                m_i += 4;
                while (m_s.compare(m_i, 4, "\\X0\\") != 0) {
                    uint32_t u;
                    if (!Hex(8, &u))
                        return Error("bad \\X4\\ run");
                    AppendUtf8(out, u);
                }
                m_i += 4;
            } else if (m_s.compare(m_i, 3, "\\X\\") == 0) {
                m_i += 3;
                uint32_t u;
                if (!Hex(2, &u))
                    return Error("bad \\X\\ directive");
                AppendUtf8(out, u);
            } else if (m_s.compare(m_i, 3, "\\S\\") == 0) {
                m_i += 3;
                if (m_i >= m_s.size())
                    return Error("bad \\S\\ directive");
                // The upper half of ISO 8859-1, the default page of \P?\.
                AppendUtf8(out, uint32_t(BYTE(m_s[m_i++])) + 0x80);
            } else if (m_i + 3 < m_s.size() && m_s[m_i + 1] == 'P' && m_s[m_i + 2] >= 'A' && m_s[m_i + 2] <= 'I' &&
                       m_s[m_i + 3] == '\\') {
                m_i += 4;
            } else {
                return Error("bad control directive in a string");
            }
        }
        t.kind = tString;
        t.text = out;
        return t;
    }

    // A reference to the text passed in, not a copy.
    const std::string& m_s;
    size_t m_i = 0;
};

// Recursive descent with one token of lookahead in m_tok: each rule starts with m_tok on its first
// token and leaves it on the token after its end; the first syntax error stops the parse.
class Parser {
public:
    Parser(const std::string& text, File& file) : m_lex(text), m_file(file) {}

    void Run()
    {
        // Tried before the first Next, which would otherwise read "ISO" as a keyword and "-10303"
        // as a number.
        if (!m_lex.Accept("ISO-10303-21"))
            return Fail("missing ISO-10303-21");
        Advance();
        if (!Expect(tSemicolon))
            return;
        Advance();
        if (!ExpectKeyword("HEADER") || !Semicolon())
            return;
        // At least the three mandatory header entities.
        while (m_tok.kind == tKeyword && m_tok.text != "ENDSEC") {
            Record r;
            if (!SimpleRecord(r) || !Expect(tSemicolon))
                return;
            Advance();
            m_file.header.push_back(std::move(r));
        }
        if (!ExpectKeyword("ENDSEC") || !Semicolon())
            return;
        if (m_file.header.size() < 3 || m_file.header[0].name != "FILE_DESCRIPTION" ||
            m_file.header[1].name != "FILE_NAME" || m_file.header[2].name != "FILE_SCHEMA")
            return Fail("the header does not start with FILE_DESCRIPTION, FILE_NAME, FILE_SCHEMA");
        int sections = 0;
        while (m_tok.kind == tKeyword && m_tok.text == "DATA") {
            Advance();
            // The section's own parameters are read for their syntax and then thrown away.
            if (m_tok.kind == tLParen) {
                std::vector<Value> params;
                if (!ParameterList(params))
                    return;
            }
            if (!Expect(tSemicolon))
                return;
            Advance();
            while (m_tok.kind == tInstanceName) {
                if (!EntityInstance())
                    return;
            }
            // The semicolon after ENDSEC is checked but not passed, so that Accept can look at the
            // raw text for the end keyword before anything else is lexed.
            if (!ExpectKeyword("ENDSEC") || !Expect(tSemicolon))
                return;
            ++sections;
            // The end keyword contains '-': look for it before the next token.
            if (m_lex.Accept("END-ISO-10303-21")) {
                Advance();
                if (!Expect(tSemicolon))
                    return;
                Advance();
                if (m_tok.kind != tEnd)
                    return Fail("text after END-ISO-10303-21;");
                if (sections == 0)
                    return Fail("no DATA section");
                CheckReferences();
                return;
            }
            // Lexes the token after "ENDSEC;": another DATA keeps the loop going, anything else
            // falls through to the error below.
            Advance();
        }
        Fail("missing END-ISO-10303-21");
    }

private:
    // A lexical error is recorded here as it arrives; the token stays tError, so the next Expect
    // fails too.
    void Advance()
    {
        m_tok = m_lex.Next();
        if (m_tok.kind == tError)
            Fail(m_tok.text);
    }

    // Every message gets the offset of the token the parser is on.
    void Fail(const std::string& message)
    {
        if (m_file.errors.empty() || m_file.errors.back() != message)
            m_file.errors.push_back(message + " at offset " + std::to_string(m_tok.offset));
    }

    // Only checks the kind and does not move on; callers Advance themselves.
    bool Expect(TokenKind kind)
    {
        if (m_tok.kind != kind) {
            Fail("unexpected token");
            return false;
        }
        return true;
    }

    // Unlike Expect, this moves past the keyword when it matches.
    bool ExpectKeyword(const char* word)
    {
        if (m_tok.kind != tKeyword || m_tok.text != word) {
            Fail(std::string("expected ") + word);
            return false;
        }
        Advance();
        return true;
    }

    bool Semicolon()
    {
        if (!Expect(tSemicolon))
            return false;
        Advance();
        return true;
    }

    // At the keyword, with m_tok left after the closing ")".
    bool SimpleRecord(Record& r)
    {
        if (m_tok.kind != tKeyword && m_tok.kind != tUserKeyword) {
            Fail("expected a keyword");
            return false;
        }
        r.name = m_tok.text;
        Advance();
        if (!Expect(tLParen))
            return false;
        return ParameterList(r.params);
    }

    // At "(": [parameter {"," parameter}] ")"
    bool ParameterList(std::vector<Value>& out)
    {
        // An empty list "()" is allowed, but a trailing comma as in "(1,)" fails in Parameter at
        // the ")".
        Advance();
        if (m_tok.kind == tRParen) {
            Advance();
            return true;
        }
        for (;;) {
            Value v;
            if (!Parameter(v))
                return false;
            out.push_back(std::move(v));
            if (m_tok.kind == tComma) {
                Advance();
                continue;
            }
            if (!Expect(tRParen))
                return false;
            Advance();
            return true;
        }
    }

    // Every scalar case breaks to the shared Advance at the end; a list returns at once because
    // ParameterList has already moved past its ")".
    bool Parameter(Value& v)
    {
        switch (m_tok.kind) {
        case tDollar: v.kind = Value::Null; break;
        case tStar: v.kind = Value::Omitted; break;
        case tInteger: v.kind = Value::Integer; v.integer = m_tok.integer; break;
        case tReal: v.kind = Value::Real; v.real = m_tok.real; break;
        case tString: v.kind = Value::String; v.text = m_tok.text; break;
        case tInstanceName: v.kind = Value::Reference; v.reference = int(m_tok.integer); break;
        case tEnumeration: v.kind = Value::Enumeration; v.text = m_tok.text; break;
        case tBinary: v.kind = Value::Binary; v.text = m_tok.text; break;
        case tLParen:
            v.kind = Value::List;
            return ParameterList(v.items);
        // Exactly one parameter inside the parentheses: LENGTH_MEASURE(2.5) gives a Typed value
        // named LENGTH_MEASURE whose single item is Real 2.5.
        case tKeyword:
        case tUserKeyword: {
            v.kind = Value::Typed;
            v.text = m_tok.text;
            Advance();
            if (!Expect(tLParen))
                return false;
            Advance();
            Value inner;
            if (!Parameter(inner))
                return false;
            v.items.push_back(std::move(inner));
            if (!Expect(tRParen))
                return false;
            break;
        }
        default:
            Fail("expected a parameter");
            return false;
        }
        Advance();
        return true;
    }

    bool EntityInstance()
    {
        Instance inst;
        inst.id = int(m_tok.integer);
        Advance();
        if (!Expect(tEquals))
            return false;
        Advance();
        // A complex instance is "(" followed by records with no separators and then ")", as in
        // (A(1)B(2)).
        if (m_tok.kind == tLParen) {
            inst.complex = true;
            Advance();
            while (m_tok.kind == tKeyword || m_tok.kind == tUserKeyword) {
                Record r;
                if (!SimpleRecord(r))
                    return false;
                inst.records.push_back(std::move(r));
            }
            if (inst.records.empty()) {
                Fail("empty complex instance");
                return false;
            }
            if (!Expect(tRParen))
                return false;
            Advance();
        } else {
            Record r;
            if (!SimpleRecord(r))
                return false;
            inst.records.push_back(std::move(r));
        }
        if (!Expect(tSemicolon))
            return false;
        Advance();
        // A repeated number is an error that does not stop the parse: the first definition is kept
        // and this one is dropped.
        if (m_file.instances.count(inst.id)) {
            Fail("instance #" + std::to_string(inst.id) + " defined twice");
            return true;
        }
        m_file.order.push_back(inst.id);
        m_file.instances[inst.id] = std::move(inst);
        return true;
    }

    // Runs only after a complete file; the map gives ascending instance numbers, and a missing
    // number referred to twice gives two errors.
    void CheckReferences()
    {
        for (const auto& [id, inst] : m_file.instances) {
            std::vector<int> refs;
            for (const Record& r : inst.records) {
                for (const Value& p : r.params)
                    CollectReferences(p, refs);
            }
            for (int ref : refs) {
                if (!m_file.instances.count(ref))
                    m_file.errors.push_back("#" + std::to_string(id) + " refers to missing #" + std::to_string(ref));
            }
        }
    }

    Lexer m_lex;
    File& m_file;
    // The lookahead token; it is kind tEnd until Run's first Advance.
    Token m_tok;
};

} // namespace detail

// Parsing stops at the first syntax error, so later syntax errors go unreported, while duplicate
// numbers and dangling references are each listed.
inline File Read(const std::string& text)
{
    File file;
    detail::Parser(text, file).Run();
    return file;
}

inline File ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        File file;
        file.errors.push_back("cannot open " + path);
        return file;
    }
    std::stringstream ss;
    // The whole file is read into memory before parsing, so Read gets it as one string.
    ss << in.rdbuf();
    return Read(ss.str());
}

} // namespace p21
