// A page item drawn into the recording CAD writer, and the entries of its log: what the
// depth-graph tests check their drawing with.
#pragma once

#include "document/CDrawContext.h"
#include "document/CRecordCadWriter.h"
#include "document/CTavixDocItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// The log of drawing the item (or running draw) into a recording writer; failing names a
// primitive that fails; failures receives the count the context kept.
inline std::vector<std::string> CadLogOf(const std::function<void(CDrawContext&)>& draw, int* failures = nullptr,
                                         const char* failing = nullptr)
{
    CRecordCadWriter writer;
    if (failing)
        writer.SetFailing(failing);
    CDrawContext context;
    context.AttachCadWriter(&writer);
    draw(context);
    if (failures)
        *failures = context.GetCadFailureCount();
    EXPECT_EQ(writer.GroupDepth(), 0);
    return writer.Log();
}

inline std::vector<std::string> CadLog(CTavixDocItem& item, int* failures = nullptr, const char* failing = nullptr)
{
    return CadLogOf([&](CDrawContext& context) { item.Draw(nullptr, context); }, failures, failing);
}

inline int CountPrefix(const std::vector<std::string>& log, const std::string& prefix)
{
    return int(std::count_if(log.begin(), log.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
}

// Whether the entry ends with the tail (a colour, a text).
inline bool EndsWith(const std::string& entry, const std::string& tail)
{
    return entry.size() >= tail.size() && entry.compare(entry.size() - tail.size(), tail.size(), tail) == 0;
}

// A "Text l,t,r,b alignment text" entry taken apart.
struct CadText {
    RECT box{};
    int alignment = 0;
    std::string text;
};

inline std::vector<CadText> CadTexts(const std::vector<std::string>& log)
{
    std::vector<CadText> texts;
    for (const std::string& e : log) {
        if (e.rfind("Text ", 0) != 0)
            continue;
        std::istringstream in(e.substr(5));
        CadText t;
        char comma;
        int l = 0, tp = 0, r = 0, b = 0;
        in >> l >> comma >> tp >> comma >> r >> comma >> b >> t.alignment;
        in.get();
        std::getline(in, t.text);
        t.box = RECT{l, tp, r, b};
        texts.push_back(t);
    }
    return texts;
}

// The texts of the entries with the alignment, in log order.
inline std::vector<std::string> TextsAligned(const std::vector<std::string>& log, int alignment)
{
    std::vector<std::string> out;
    for (const CadText& t : CadTexts(log))
        if (t.alignment == alignment)
            out.push_back(t.text);
    return out;
}
