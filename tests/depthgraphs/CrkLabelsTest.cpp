// The numbers the crack density and crack frequency graphs write beside their marks and
// bars, on their own and inside the rock-mass chart: on a device every one of them is
// drawn, as the CAD export writes them, however closely the records crowd.
#include "CadLog.h"
#include "DepthTestData.h"

#include "depthgraphs/CCrkDensityGraph.h"
#include "depthgraphs/CCrkFreqGraph.h"
#include "depthgraphs/CRockmassGraph.h"
#include "document/CDrawContext.h"
#include "platform/CRecordDC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// A face no other text of the graphs uses: the labels are the texts in it.
constexpr const char* kLabelFace = "Crack Numbers";

// The texts drawn on the device in the face.
std::multiset<std::string> DeviceTexts(const CRecordDC& dc, const char* face)
{
    std::multiset<std::string> texts;
    for (const CRecordDC::Record& r : dc.Records())
        if ((r.kind == CRecordDC::Kind::DrawText || r.kind == CRecordDC::Kind::TextOut) &&
            std::strcmp(r.font.lfFaceName, face) == 0)
            texts.insert(r.text);
    return texts;
}

// The texts written into the CAD log while the writer's font has the face.
std::multiset<std::string> CadTextsInFace(const std::vector<std::string>& log, const char* face)
{
    const std::string setFont = std::string("SetFont ") + face + " ";
    std::multiset<std::string> texts;
    bool inFace = false;
    for (const std::string& e : log) {
        if (e.rfind("SetFont ", 0) == 0)
            inFace = e.rfind(setFont, 0) == 0;
        else if (e == "ResetFont")
            inFace = false;
        else if (inFace && e.rfind("Text ", 0) == 0)
            texts.insert(CadTexts({e}).front().text);
    }
    return texts;
}

class CrkLabelsTest : public DepthPageTest {
protected:
    template <class Graph>
    Graph* PlaceAt(int type)
    {
        return Place<Graph>(type, POINT{6000, 3000});
    }
};

// The large borehole sample crowds a thousand open cracks and hundreds of bins into a
// graph a few centimetres long: their labels print over each other, and each still shows.
TEST_F(CrkLabelsTest, EveryLabelIsDrawnOnTheDeviceAsTheCadExportWritesIt)
{
    RegisterFile(std::string(VRD_SOURCE_DIR) + "/samples/bh-large.tvq");
    CCrkDensityGraph* density = PlaceAt<CCrkDensityGraph>(CTavixDocItem::kTypeCrkDensityGraph);
    CCrkFreqGraph* freq = PlaceAt<CCrkFreqGraph>(CTavixDocItem::kTypeCrkFreqGraph);
    CRockmassGraph* chart = PlaceAt<CRockmassGraph>(CTavixDocItem::kTypeRockmassGraph);
    ASSERT_NE(density, nullptr);
    ASSERT_NE(freq, nullptr);
    ASSERT_NE(chart, nullptr);
    // Bins of 10 cm, so that the counts crowd too; the grout row adds its counts and shares.
    for (CCrkFreqGraph* f : {freq, chart->GetFreqGraph()}) {
        ASSERT_TRUE(f->SetCollection(0.1, f->GetStartDepth()));
        ASSERT_TRUE(f->ComputeTable());
        f->ShowGrout(TRUE);
    }
    struct Case {
        const char* name;
        CTavixDocItem* item;
        CFontAttr& font;
    };
    const Case cases[] = {
        {"density graph", density, density->GetNumberFont()},
        {"frequency graph", freq, freq->GetValueFont()},
        {"density graph in the rock-mass chart", chart, chart->GetDensityGraph()->GetNumberFont()},
        {"frequency graph in the rock-mass chart", chart, chart->GetFreqGraph()->GetValueFont()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString previous = c.font.GetFaceName();
        c.font.SetFaceName(kLabelFace);
        const std::multiset<std::string> written = CadTextsInFace(CadLog(*c.item), kLabelFace);
        EXPECT_GT(written.size(), 300u);
        for (const int zoom : {100, 50}) {
            SCOPED_TRACE(zoom);
            CRecordDC dc;
            CDrawContext context(&dc);
            context.SetZoomPercent(zoom);
            c.item->Draw(&dc, context);
            const std::multiset<std::string> drawn = DeviceTexts(dc, kLabelFace);
            EXPECT_EQ(drawn.size(), written.size());
            EXPECT_TRUE(drawn == written);
        }
        c.font.SetFaceName(previous.c_str());
    }
}

// Each label's box on the device holds the label as the device measures it, upright and
// lying, alone and in the rock-mass chart: a box narrower than its text cuts the label,
// an empty one hides it.
TEST_F(CrkLabelsTest, EveryLabelBoxHoldsItsText)
{
    RegisterFile(std::string(VRD_SOURCE_DIR) + "/samples/bh-small.tvq");
    CCrkDensityGraph* density = PlaceAt<CCrkDensityGraph>(CTavixDocItem::kTypeCrkDensityGraph);
    CRockmassGraph* chart = PlaceAt<CRockmassGraph>(CTavixDocItem::kTypeRockmassGraph);
    ASSERT_NE(density, nullptr);
    ASSERT_NE(chart, nullptr);
    density->GetNumberFont().SetFaceName(kLabelFace);
    chart->GetDensityGraph()->GetNumberFont().SetFaceName(kLabelFace);
    for (const int direction : {CRockmassGraph::kDirectionVertical, CRockmassGraph::kDirectionHorizontal}) {
        density->SetDirection(direction);
        chart->SetDirection(direction);
        ASSERT_EQ(density->GetDirection(), direction);
        for (CTavixDocItem* item : std::initializer_list<CTavixDocItem*>{density, chart})
            for (const int zoom : {100, 50}) {
                SCOPED_TRACE(testing::Message() << "direction " << direction << ", "
                                                << (item == chart ? "in the chart" : "alone") << ", zoom " << zoom);
                CRecordDC dc;
                CDrawContext context(&dc);
                context.SetZoomPercent(zoom);
                item->Draw(&dc, context);
                int labels = 0;
                std::vector<std::string> cut;   // the labels whose box does not hold them
                for (const CRecordDC::Record& r : dc.Records()) {
                    if (r.kind != CRecordDC::Kind::DrawText || std::strcmp(r.font.lfFaceName, kLabelFace) != 0)
                        continue;
                    ++labels;
                    CRecordDC measure;
                    measure.SelectObject(CFont(r.font));
                    const SIZE text = measure.GetTextExtent(r.text.c_str());
                    if (r.rect.right - r.rect.left < text.cx || r.rect.bottom - r.rect.top < text.cy ||
                        (r.format & DT_NOCLIP))
                        cut.push_back(r.text);
                }
                EXPECT_GT(labels, 5);
                EXPECT_EQ(cut.size(), 0u) << "the first: " << (cut.empty() ? "" : cut.front());
            }
    }
}

} // namespace
