// The pages the DXF tests write, built as the CAD writer builds them: page units
// converted by the page model, colours through the colour map, pen styles through the
// linetype names.
#pragma once

#include "cadexport/CCadColorMap.h"
#include "cadexport/CDxfBlockRecordTable.h"
#include "cadexport/CDxfBlocksSection.h"
#include "cadexport/CDxfDocument.h"
#include "cadexport/CDxfEntitiesSection.h"
#include "cadexport/CDxfGroup.h"
#include "cadexport/CDxfHatch.h"
#include "cadexport/CDxfMemoryStream.h"
#include "cadexport/CDxfObjectsSection.h"
#include "cadexport/CDxfRecord.h"
#include "cadexport/CDxfTablesSection.h"
#include "cadexport/DxfGroups.h"
#include "platform/gdi.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace dxftest {

struct Group {
    int code = 0;
    std::string value;
    bool operator==(const Group&) const = default;
};

// The groups of DXF text: pairs of CR LF lines, the code's padding removed. A pair
// that is not well formed gives the code -1.
inline std::vector<Group> ParseGroups(const std::string& bytes)
{
    std::vector<Group> groups;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t codeEnd = bytes.find("\r\n", pos);
        const size_t valueEnd = codeEnd == std::string::npos ? codeEnd : bytes.find("\r\n", codeEnd + 2);
        if (valueEnd == std::string::npos) {
            groups.push_back({-1, bytes.substr(pos)});
            break;
        }
        Group group;
        group.code = std::atoi(bytes.substr(pos, codeEnd - pos).c_str());
        group.value = bytes.substr(codeEnd + 2, valueEnd - codeEnd - 2);
        groups.push_back(group);
        pos = valueEnd + 2;
    }
    return groups;
}

inline std::string RecordBytes(CDxfRecord& record)
{
    CDxfMemoryStream out;
    return record.Write(out) ? out.Bytes() : std::string("(write failed)");
}

inline std::vector<Group> RecordGroups(CDxfRecord& record)
{
    return ParseGroups(RecordBytes(record));
}

// The value of the first group with the code, "(none)" when there is none.
inline std::string ValueOf(const std::vector<Group>& groups, int code)
{
    for (const Group& g : groups)
        if (g.code == code)
            return g.value;
    return "(none)";
}

inline int CountCode(const std::vector<Group>& groups, int code)
{
    int n = 0;
    for (const Group& g : groups)
        n += g.code == code ? 1 : 0;
    return n;
}

inline std::string Fixture(const char* name)
{
    return std::string(VRD_FIXTURES) + "/dxf/" + name;
}

// The whole file as the page model writes it.
inline std::string WrittenBytes(CDxfDocument& dxf)
{
    CDxfMemoryStream out;
    if (!dxf.Write(out))
        return std::string();
    return out.Bytes();
}

// Places a symbol as the writer's Symbol primitive does; FALSE when it fails.
inline BOOL AddSymbol(CDxfDocument& dxf, POINT at, int size, int kind, COLORREF color, int brushStyle,
                      double rotation)
{
    const CCadColorMap map;
    const char* name = dxf.GetBlocks()->FindOrAddSymbol(kind, map.GetCode(color, 0), brushStyle == BS_SOLID);
    if (!name)
        return FALSE;
    const CDxfPoint p = dxf.ToCadPoint(at);
    return dxf.GetEntities()->AddInsert(name, &p, CDxfDocument::ToCadLength(size), rotation);
}

// One of every entity, hatch boundary, symbol block and group situation on an A4 page
// with its frame. Text is measured on dc.
inline BOOL BuildFullPage(CDxfDocument& dxf, CDC* dc)
{
    const CCadColorMap map;
    dxf.SetDC(dc);
    if (!dxf.BeginPage(21000, 29700, TRUE))
        return FALSE;
    CDxfEntitiesSection* entities = dxf.GetEntities();
    CDxfObjectsSection* objects = dxf.GetObjects();
    BOOL ok = TRUE;

    // Group A: the outlines.
    ok &= objects->BeginGroup();
    const CDxfPoint from = dxf.ToCadPoint(POINT{0, 0});
    const CDxfPoint to = dxf.ToCadPoint(POINT{21000, 29700});
    ok &= entities->AddLine(&from, &to, CDxfTablesSection::GetLinetypeName(PS_DASH), map.GetCode(RGB(255, 0, 0), 0));
    const CDxfPoint centre = dxf.ToCadPoint(POINT{10500, 14850});
    ok &= entities->AddCircle(&centre, CDxfDocument::ToCadLength(2000), CDxfTablesSection::GetLinetypeName(PS_SOLID),
                              map.GetCode(RGB(0, 0, 0), 0));
    const CDxfPoint arcCentre = dxf.ToCadPoint(POINT{5000, 5000});
    ok &= entities->AddArc(&arcCentre, CDxfDocument::ToCadLength(1500), 30.0, 120.0,
                           CDxfTablesSection::GetLinetypeName(PS_DOT), map.GetCode(RGB(0x7F, 0x7F, 0x7F), 0));
    const CDxfBox rect = dxf.ToCadRect(RECT{2000, 3000, 6000, 5000});
    ok &= entities->AddRectangle(&rect, CDxfTablesSection::GetLinetypeName(PS_DASHDOT), map.GetCode(RGB(0, 128, 0), 0));
    objects->EndGroup();

    // Group B stays empty and is dropped.
    ok &= objects->BeginGroup();
    objects->EndGroup();

    // Group C: the fills, with a nested group of symbols, then the texts.
    ok &= objects->BeginGroup();
    const CDxfPoint disc = dxf.ToCadPoint(POINT{1000, 27700});
    ok &= entities->AddFilledCircle(&disc, CDxfDocument::ToCadLength(500), CDxfHatch::kSolid, map.GetCode(RGB(255, 0, 0), 0));
    const CDxfBox fill = dxf.ToCadRect(RECT{12000, 2000, 16000, 5000});
    ok &= entities->AddFilledRect(&fill, CDxfHatch::PatternFromHatchStyle(HS_CROSS), map.GetCode(RGB(0, 0, 255), 0));
    const CDxfPoint pie = dxf.ToCadPoint(POINT{15000, 19700});
    ok &= entities->AddFilledSector(&pie, CDxfDocument::ToCadLength(1000), 0.0, 90.0,
                                    CDxfHatch::PatternFromHatchStyle(HS_DIAGCROSS), map.GetCode(RGB(0, 255, 0), 0));

    ok &= objects->PushGroup();
    ok &= objects->BeginGroup();
    ok &= AddSymbol(dxf, POINT{3000, 8000}, 500, 0, RGB(255, 0, 0), BS_SOLID, 0.0);
    ok &= AddSymbol(dxf, POINT{4000, 8000}, 1000, 1, RGB(0, 0, 0), BS_NULL, 0.0);
    ok &= AddSymbol(dxf, POINT{5000, 8000}, 400, 2, RGB(0, 0, 255), BS_SOLID, 45.0);
    ok &= AddSymbol(dxf, POINT{6000, 8000}, 300, 3, RGB(0, 255, 0), BS_SOLID, 30.0);
    ok &= AddSymbol(dxf, POINT{7000, 8000}, 300, 4, RGB(255, 0, 255), BS_NULL, 0.0);
    ok &= AddSymbol(dxf, POINT{8000, 8000}, 250, 5, RGB(0, 0, 0), BS_NULL, 0.0);
    ok &= AddSymbol(dxf, POINT{9000, 8000}, 250, 6, RGB(255, 0, 0), BS_SOLID, 0.0);
    ok &= AddSymbol(dxf, POINT{10000, 8000}, 1000, 7, RGB(0, 0, 0), BS_SOLID, 0.0);
    ok &= AddSymbol(dxf, POINT{11000, 8000}, 800, 8, RGB(255, 255, 0), BS_NULL, 0.0);
    ok &= AddSymbol(dxf, POINT{3000, 9000}, 500, 0, RGB(255, 0, 0), BS_SOLID, 0.0);
    objects->EndGroup();
    objects->PopGroup();

    // Three paragraphs, the second empty, centred in a wide box; the user's backslash
    // and braces (and the 0x5C trail byte of 表) are drawn as they stand.
    const CDxfBox wide = dxf.ToCadRect(RECT{2000, 20000, 19000, 26000});
    ok &= entities->AddText("MS_GOTHIC", 10.0, map.GetCode(RGB(255, 0, 0), 0), "表\\計 {1}\n\nC:\\data\\bh1 ",
                            &wide, 5);
    // One paragraph wrapped to a 30 mm box, top left.
    const CDxfBox narrow = dxf.ToCadRect(RECT{10000, 20000, 13000, 24000});
    ok &= entities->AddText("STANDARD", 10.0, map.GetCode(RGB(0, 0, 0), 0), "ABCDEFGHIJKLMNOPQRSTUVWXYZ", &narrow, 1);
    objects->EndGroup();

    dxf.EndPage();
    return ok;
}

// The interpreter that has ezdxf: Debian's, else the first python3 on the path.
inline std::string Python()
{
    return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// Runs the ezdxf check on the files; the exit status (0 all files read and audited
// without error, 3 ezdxf missing, 127 no python) and the printed messages.
inline int RunEzdxf(const std::vector<std::string>& paths, std::string* output, const char* option = nullptr)
{
    std::string command = Python() + " '" + std::string(VRD_SOURCE_DIR) + "/tests/cadexport/check_dxf.py'";
    if (option)
        command += std::string(" ") + option;
    for (const std::string& path : paths)
        command += " '" + path + "'";
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        if (output)
            output->append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}   // namespace dxftest
