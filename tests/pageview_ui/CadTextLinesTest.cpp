// The CAD files hold a page's texts in the lines the page shows them in. The page is drawn
// on a device that measures as the program's reference screen does (real fonts, 96 dpi,
// zoom 100) and records every text line it is given; the same page is exported with the
// program's measuring DC, and the CAD texts must be the device's lines, line for line.
// Only real font metrics show a text that fits its box on the page but not in a writer's
// own measure, so this needs Qt.
#include "cadexport/CCadExportJob.h"
#include "cadexport/CCadPageWriter.h"
#include "cadexport/CDxfEntitiesSection.h"
#include "cadexport/CDxfEntity.h"
#include "cadexport/CDxfMText.h"
#include "cadexport/CadExportKinds.h"
#include "data/CDataSetList.h"
#include "data/ShellServices.h"
#include "document/CDrawContext.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "platform/CScriptedUi.h"
#include "platform/MeasureDC.h"
#include "platform/cp932.h"
#include "platform/qt/CQtDC.h"
#include "platform/qt/QtMeasureDC.h"
#include "support/EveryKindPage.h"
#include "support/QtTestApp.h"
#include "support/SfcReader.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

class SampleShell : public CDefaultShellServices {
public:
    SampleShell() : CDefaultShellServices(7000) {}
    CDataSetList& GetDataSetList() override { return list; }
    CDataSetList list;
};

// The image a recorder paints on: 96 dpi, as the measuring DC's; a base class so that
// it outlives the painter.
struct Surface {
    QImage image;
    explicit Surface(QSize size) : image(size, QImage::Format_RGB32)
    {
        const int dotsPerMeter = qRound(kMeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);
    }
};

// A Qt device that measures as the measuring DC does and keeps every text line drawn.
class LineRecorder : private Surface, public CQtDC {
public:
    explicit LineRecorder(QSize size) : Surface(size), CQtDC(&image) { SetRoundExtentsUp(true); }
    std::vector<std::string> lines;

protected:
    void DoTextOut(const TextRun& run, const char* text, int length) override
    {
        lines.emplace_back(text, size_t(length));
        CQtDC::DoTextOut(run, text, length);
    }
    void DoDrawText(const RECT& rect, UINT format, const char* text, int length, const std::vector<TextLine>& drawn,
                    int lineHeight, int ascent) override
    {
        for (const TextLine& line : drawn)
            lines.push_back(line.text);
        CQtDC::DoDrawText(rect, format, text, length, drawn, lineHeight, ascent);
    }
};

// A line as the files hold it: tabs written as spaces; blank lines are not written.
std::vector<std::string> Written(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (std::string line : lines) {
        std::replace(line.begin(), line.end(), '\t', ' ');
        if (line.find_first_not_of(' ') != std::string::npos)
            out.push_back(line);
    }
    return out;
}

// The lines of cad that the device did not draw (as many times), and the other way
// round, in UTF-8 for the failure message; 0 differing lines when both are empty.
struct LineDiff {
    std::vector<std::string> onlyInCad, onlyOnPage;
    std::string Describe() const
    {
        std::ostringstream out;
        out << onlyInCad.size() << " CAD lines the page does not show:";
        for (const std::string& s : onlyInCad)
            out << " [" << Cp932ToUtf8(s) << "]";
        out << "\n" << onlyOnPage.size() << " page lines missing in CAD:";
        for (const std::string& s : onlyOnPage)
            out << " [" << Cp932ToUtf8(s) << "]";
        return out.str();
    }
};

LineDiff Compare(const std::vector<std::string>& page, const std::vector<std::string>& cad)
{
    std::map<std::string, int> count;
    for (const std::string& s : page)
        ++count[s];
    LineDiff diff;
    for (const std::string& s : cad)
        if (count[s]-- <= 0)
            diff.onlyInCad.push_back(s);
    for (const auto& [s, n] : count)
        for (int i = 0; i < n; ++i)
            diff.onlyOnPage.push_back(s);
    return diff;
}

struct SamplePage {
    const char* sample;
    bool turned;
    // Placed as the fuzz seeds were, with the fixed metrics of the measuring DC that is
    // there without Qt: the boxes sized then (the filter boxes) are narrower than their
    // text in a real font, so that the page wraps them. Otherwise placed as the program
    // places them.
    bool seedMetrics;
};

std::string Name(const SamplePage& c)
{
    return std::string(c.sample) + (c.turned ? " turned" : " upright") + (c.seedMetrics ? " seed" : " placed");
}

void PrintTo(const SamplePage& c, std::ostream* out)
{
    *out << Name(c);
}

class CadTextLines : public ::testing::TestWithParam<SamplePage> {
protected:
    void SetUp() override
    {
        m_previousFactory = SetMeasureDCFactory({});
        if (!GetParam().seedMetrics)
            InstallQtMeasureDC();
        SetShellServices(&m_shell);
        DWORD error = 0;
        const std::string path = std::string(VRD_SOURCE_DIR) + "/samples/" + GetParam().sample;
        const int index = m_shell.list.OpenFile(nullptr, path.c_str(), &error);
        ASSERT_GE(index, 0) << path;
        m_shell.list.SetCurrentTable(m_shell.list.GetTable(index));
        ASSERT_TRUE(m_doc.OnNewDocument());
        ASSERT_TRUE(m_doc.AddPage());
        ASSERT_TRUE(AddEveryKind(*m_doc.GetPage(0), GetParam().turned));
        // Drawn and exported with the real fonts.
        InstallQtMeasureDC();
    }
    void TearDown() override
    {
        SetShellServices(nullptr);
        SetMeasureDCFactory(m_previousFactory);
    }

    // The lines the page's items draw on a recording device at 100 %.
    std::vector<std::string> PageLines()
    {
        CTavixDocPage& page = *m_doc.GetPage(0);
        RECT all{0, 0, m_doc.GetPaperSize().cx, m_doc.GetPaperSize().cy};
        for (int i = 0; i < page.GetItemCount(); ++i) {
            const RECT r = page.GetItem(i)->GetRect();
            all.right = std::max({all.right, r.left, r.right});
            all.bottom = std::max({all.bottom, r.top, r.bottom});
        }
        // The device covers every item (with room for labels beside them), so that
        // nothing is left out as outside what can be seen.
        LineRecorder device(QSize((all.right + 5000) * kMeasureDpi / 2540, (all.bottom + 5000) * kMeasureDpi / 2540));
        CDrawContext context;
        context.InitFromDC(&device);
        context.SetZoomPercent(100);
        context.SetColorOutput(TRUE);
        for (int i = 0; i < page.GetItemCount(); ++i)
            page.GetItem(i)->Draw(&device, context);
        return Written(device.lines);
    }

    // The text lines of the page exported as the kind, in the order written.
    std::vector<std::string> CadLines(int kind)
    {
        CCadExportJob job;
        job.SetKind(kind);
        const SIZE paper = m_doc.GetPaperSize();
        EXPECT_TRUE(job.Open(nullptr, paper.cx, paper.cy, FALSE, TRUE));
        if (!job.GetWriter())
            return {};
        CTavixDocPage& page = *m_doc.GetPage(0);
        for (int i = 0; i < page.GetItemCount(); ++i)
            page.GetItem(i)->Draw(job.GetDC(), *job.GetDrawContext());
        job.EndPage();
        std::vector<std::string> lines;
        if (kind == kCadExportDxf) {
            const CDxfEntityList& entities = job.GetWriter()->GetEntities()->GetEntityList();
            for (int i = 0; i < entities.GetCount(); ++i)
                if (entities.GetAt(i)->GetType() == CDxfEntity::kMText)
                    lines.push_back(static_cast<const CDxfMText*>(entities.GetAt(i))->GetText().c_str());
            return lines;
        }
        TestFolder folder("cadtext");
        const std::string path = folder.PathOf("page.sfc");
        EXPECT_TRUE(job.Save(path.c_str()));
        const sfc::File file = sfc::ReadFile(path);
        EXPECT_TRUE(file.Good());
        for (const sfc::Feature* text : file.Named("text_string_feature"))
            if (text->args.size() > 3)
                lines.push_back(Utf8ToCp932(text->args[3].value));
        return lines;
    }

    SampleShell m_shell;
    CScriptedUi m_ui;
    CTavixDocument m_doc;
    MeasureDCFactory m_previousFactory;
};

TEST_P(CadTextLines, DxfAndSxfHoldTheLinesThePageDraws)
{
    const std::vector<std::string> page = PageLines();
    ASSERT_FALSE(page.empty());
    for (int kind : {int(kCadExportDxf), int(kCadExportSxfSfc)}) {
        SCOPED_TRACE(GetCadExportExtension(kind));
        const std::vector<std::string> cad = CadLines(kind);
        const LineDiff diff = Compare(page, cad);
        EXPECT_TRUE(diff.onlyInCad.empty() && diff.onlyOnPage.empty()) << diff.Describe();
        // The DXF entities keep the order drawn; an SXF file lists each group's texts
        // with the group.
        if (kind == kCadExportDxf && diff.onlyInCad.empty() && diff.onlyOnPage.empty()) {
            const auto differ = std::mismatch(page.begin(), page.end(), cad.begin(), cad.end());
            EXPECT_TRUE(differ.first == page.end())
                << "line " << (differ.first - page.begin()) << ": page [" << Cp932ToUtf8(*differ.first) << "], DXF ["
                << Cp932ToUtf8(*differ.second) << "]";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SamplePages, CadTextLines,
                         ::testing::Values(SamplePage{"bh-small.tvq", false, true},
                                           SamplePage{"bh-small.tvq", true, true},
                                           SamplePage{"bh-large.tvq", false, true},
                                           SamplePage{"bh-large.tvq", true, true},
                                           SamplePage{"bh-small.tvq", false, false},
                                           SamplePage{"bh-small.tvq", true, false}),
                         [](const ::testing::TestParamInfo<SamplePage>& info) {
                             std::string name = Name(info.param);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
