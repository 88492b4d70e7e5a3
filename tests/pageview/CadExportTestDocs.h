// Analysis documents for the CAD export tests: the borehole sample as the current data
// set and pages with every kind of item the program places (lines, texts, the
// stereonets, the rose and the depth graphs that are registered), and the small helpers
// the export tests share (a temporary folder, a UI that can stop a run while it pumps,
// the DXF entities of a file, the entities a recorded page should give).
#pragma once

#include "FakeCommandView.h"

#include "data/CDataSetList.h"
#include "data/ShellServices.h"
#include "depthgraphs/DepthGraphItemKinds.h"
#include "document/CDocItemText.h"
#include "document/CItemFactory.h"
#include "document/CPointArray.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "nets/CGcDiagram.h"
#include "nets/NetItemKinds.h"
#include "platform/CScriptedUi.h"
#include "platform/PathUtil.h"
#include "support/ExamplePage.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace cadtest {

namespace fs = std::filesystem;

// The shell with a data-set list of its own and a fixed first unique id.
class ExportShell : public CDefaultShellServices {
public:
    ExportShell() : CDefaultShellServices(7000) {}
    CDataSetList& GetDataSetList() override { return list; }
    CDataSetList list;
};

// Scripted answers, and a hook that runs whenever the run lets the user interface pump
// its waiting events (where a user's Esc would arrive).
class PumpingUi : public CScriptedUi {
public:
    int PumpWaitingMessage() override
    {
        ++pumps;
        if (onPump)
            onPump(pumps);
        return 0;
    }
    int pumps = 0;
    std::function<void(int)> onPump;
};

inline std::string SamplePath(const char* name)
{
    return std::string(VRD_SOURCE_DIR) + "/samples/" + name;
}

// Opens the sample into the shell's list and makes it the current data set.
inline bool OpenSample(ExportShell& shell, const char* name = "bh-small.tvq")
{
    DWORD error = 0;
    const int index = shell.list.OpenFile(nullptr, SamplePath(name).c_str(), &error);
    if (index < 0)
        return false;
    shell.list.SetCurrentTable(shell.list.GetTable(index));
    return true;
}

using examplepage::AddText;
using examplepage::Place;
using examplepage::PlaceGreatCircles;

inline bool AddLine(CTavixDocPage& page, std::initializer_list<POINT> points)
{
    CPointArray array;
    for (POINT p : points)
        array.Add(p);
    return page.AddLineItem(array) >= 0;
}

// Four A4 pages: (1) a line, a text and a pole diagram; (2) a great-circle diagram, a
// count diagram and a rose; (3) the depth graphs that are registered and a title;
// (4) nothing. The sample must be the current data set.
inline void BuildEveryKindDocument(CTavixDocument& doc)
{
    ASSERT_TRUE(doc.OnNewDocument());
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(doc.AddPage());
    CTavixDocPage& first = *doc.GetPage(0);
    ASSERT_TRUE(AddLine(first, {POINT{1500, 2000}, POINT{19500, 2000}, POINT{19500, 2600}}));
    ASSERT_NE(AddText(first, "BH-1 不連続面\n極点図", RECT{2000, 3000, 12000, 5000}, 12), nullptr);
    ASSERT_NE(Place(first, CTavixDocItem::kTypePaiDiagram, POINT{4000, 7000}, SIZE{12000, 12000}), nullptr);

    CTavixDocPage& second = *doc.GetPage(1);
    ASSERT_NE(PlaceGreatCircles(second, POINT{2000, 2000}, SIZE{8000, 8000}), nullptr);
    ASSERT_NE(Place(second, CTavixDocItem::kTypeCntDiagram, POINT{11000, 2000}, SIZE{8000, 8000}), nullptr);
    ASSERT_NE(Place(second, CTavixDocItem::kTypeRoseDiagram, POINT{6000, 16000}, SIZE{8000, 8000}), nullptr);

    CTavixDocPage& third = *doc.GetPage(2);
    ASSERT_NE(AddText(third, "深度分布", RECT{2000, 1000, 12000, 2000}), nullptr);
    for (int type : {int(CTavixDocItem::kTypeAcmWidthGraph), int(CTavixDocItem::kTypeAcmCountGraph),
                     int(CTavixDocItem::kTypeCrkFreqGraph), int(CTavixDocItem::kTypeCrkDensityGraph),
                     int(CTavixDocItem::kTypeDisperGraph), int(CTavixDocItem::kTypeAvtdGraph),
                     int(CTavixDocItem::kTypeApparentGraph), int(CTavixDocItem::kTypeRockmassGraph)}) {
        const int placed = third.GetItemCount();
        if (CItemFactory::IsRegistered(type)) {
            EXPECT_NE(Place(third, type, POINT{5000 + 3000 * (placed - 1), 4000}), nullptr) << type;
        }
    }
}

// A folder of its own, removed with everything in it.
class TempFolder {
public:
    TempFolder()
    {
        char tmpl[] = "/tmp/vrd_cadcmdXXXXXX";
        m_path = mkdtemp(tmpl) ? tmpl : "";
    }
    ~TempFolder()
    {
        if (!m_path.empty())
            fs::remove_all(m_path);
    }
    CString Path(const char* name) const { return CString((m_path + "/" + name).c_str()); }
    const std::string& Native() const { return m_path; }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_path))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string m_path;
};

// --- DXF files

struct DxfEntity {
    std::string type;
    std::vector<std::pair<int, std::string>> groups;
    // The first value of the code as a number; NaN when there is none.
    double Number(int code) const
    {
        for (const auto& [c, v] : groups)
            if (c == code)
                return std::atof(v.c_str());
        return std::nan("");
    }
};

// The entities of the ENTITIES section in file order.
inline std::vector<DxfEntity> DxfEntities(const std::string& bytes)
{
    std::vector<DxfEntity> entities;
    std::istringstream in(bytes);
    std::string code, value;
    bool inside = false, sectionName = false;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (!code.empty() && code.back() == '\r')
            code.pop_back();
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        const int c = std::atoi(code.c_str());
        if (sectionName) {
            inside = c == 2 && value == "ENTITIES";
            sectionName = false;
            continue;
        }
        if (c == 0 && value == "SECTION") {
            sectionName = true;
            continue;
        }
        if (!inside)
            continue;
        if (c == 0) {
            if (value == "ENDSEC") {
                inside = false;
                continue;
            }
            entities.push_back(DxfEntity{value, {}});
        } else if (!entities.empty()) {
            entities.back().groups.emplace_back(c, value);
        }
    }
    return entities;
}

// Runs tests/cadexport/check_dxf.py (ezdxf) on the files: 0 when every file reads and
// audits cleanly, 3 without ezdxf.
inline int CheckDxf(const std::vector<std::string>& paths, std::string* output)
{
    const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    std::string command = python + " '" + std::string(VRD_SOURCE_DIR) + "/tests/cadexport/check_dxf.py'";
    for (const std::string& path : paths)
        command += " '" + path + "'";
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output->append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The entity kinds a recording of the page's primitives stands for, in order: one per
// outline, fill and symbol; the texts as one "MTEXT" (a text may wrap into several MTEXT
// entities, so a run of them counts once on both sides).
inline std::vector<std::string> ExpectedKinds(const std::vector<std::string>& log)
{
    std::vector<std::string> kinds;
    auto add = [&](const std::string& kind) {
        if (kind == "MTEXT" && !kinds.empty() && kinds.back() == "MTEXT")
            return;
        kinds.push_back(kind);
    };
    for (const std::string& entry : log) {
        const std::string op = entry.substr(0, entry.find(' '));
        if (op == "Line")
            add("LINE");
        else if (op == "Circle")
            add("CIRCLE");
        else if (op == "Arc")
            add("ARC");
        else if (op == "Rectangle")
            add("LWPOLYLINE");
        else if (op.rfind("Fill", 0) == 0)
            add("HATCH");
        else if (op == "Symbol")
            add("INSERT");
        else if (op == "Text" || op == "TextInRect")
            add("MTEXT");
    }
    return kinds;
}

inline std::vector<std::string> WrittenKinds(const std::vector<DxfEntity>& entities)
{
    std::vector<std::string> kinds;
    for (const DxfEntity& e : entities)
        if (!(e.type == "MTEXT" && !kinds.empty() && kinds.back() == "MTEXT"))
            kinds.push_back(e.type);
    return kinds;
}

}   // namespace cadtest
