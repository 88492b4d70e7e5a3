// The apparent-dip diagram as written into the CAD writer: the second section's traces in
// either layout, the depth axis made from the data, and the inclination the sheet shows
// in the 0..180 notation.
#include "ApparentTestData.h"
#include "CadLog.h"
#include "DepthTestData.h"

#include "depthgraphs/CApparentGraph.h"
#include "depthgraphs/CApparentPropSheet.h"
#include "document/CTavixDocPage.h"
#include "platform/CScriptedUi.h"

#include "DepthGraphResources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

namespace {

class ApparentDrawnTest : public DepthPageTest {
protected:
    CApparentGraph* Place(const std::vector<PlaneRec>& records)
    {
        Register(MakePlaneTable(records));
        const int index = m_page->CreateItemAt(CTavixDocItem::kTypeApparentGraph, 0, POINT{8000, 5000}, SIZE{0, 0});
        auto* graph = index < 0 ? nullptr : dynamic_cast<CApparentGraph*>(m_page->GetItem(index));
        if (graph)
            graph->GetTracePen().SetColor(kTraceColor);
        return graph;
    }
};

// The angle of a drawn segment with the page's y turned up, folded into (-90, 90].
double DrawnAngle(const Segment& s)
{
    double a = std::atan2(-(double(s.y2) - s.y1), double(s.x2) - s.x1) * 180.0 / M_PI;
    while (a > 90.0)
        a -= 180.0;
    while (a <= -90.0)
        a += 180.0;
    return a;
}

double Fold(double a)
{
    while (a > 90.0)
        a -= 180.0;
    while (a <= -90.0)
        a += 180.0;
    return a;
}

// Down a vertical hole the first section of azimuth c shows a plane at the angle r with
// tan r = -tan(dip) * sin(c - strike); the orthogonal second section sees the strike 90
// degrees further on, the mirror one the plane as it is, and both draw the angle negated.
// Lying, each angle turns by a right angle (the second one negated with it).
TEST_F(ApparentDrawnTest, SecondSectionTracesInBothLayouts)
{
    const std::vector<PlaneRec> planes = {{3.0, 10, 45}, {6.0, -70, 30}, {9.0, 40, -60}};
    struct Case {
        int kind;
        int direction;
    };
    const Case cases[] = {
        {CApparentGraph::kKindOrthogonal, CApparentGraph::kDirectionVertical},
        {CApparentGraph::kKindOrthogonal, CApparentGraph::kDirectionHorizontal},
        {CApparentGraph::kKindMirror, CApparentGraph::kDirectionVertical},
        {CApparentGraph::kKindMirror, CApparentGraph::kDirectionHorizontal},
    };
    const double azimuth = 30.0;
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " direction " + std::to_string(c.direction));
        CApparentGraph* graph = Place(planes);
        ASSERT_NE(graph, nullptr);
        ASSERT_TRUE(graph->SetSections(azimuth, -90, TRUE, c.kind));
        graph->SetDirection(c.direction);
        ASSERT_TRUE(graph->IsSecondSectionShown());
        const std::vector<std::string> log = CadLog(*graph);
        const std::vector<Segment> traces = Traces(log);
        const bool lying = c.direction == CApparentGraph::kDirectionHorizontal;
        if (c.kind == CApparentGraph::kKindOrthogonal) {
            // The end letters: B at the bottom (upright: left) edge of the first section and
            // A at the top (right) one, D and C likewise for the second; each centred on its
            // edge across the sections.
            std::map<std::string, int> across;
            for (const std::string& entry : log) {
                int l = 0, t = 0, r = 0, b = 0, align = 0;
                char text[8] = {};
                if (std::sscanf(entry.c_str(), "Text %d,%d,%d,%d %d %7s", &l, &t, &r, &b, &align, text) == 6)
                    across[text] = lying ? (t + b) / 2 : (l + r) / 2;
            }
            const RECT& s1 = graph->GetSection(0).sectionRect;
            const RECT& s2 = graph->GetSection(1).sectionRect;
            const std::map<std::string, int> expected = lying
                ? std::map<std::string, int>{{"B", s1.bottom}, {"A", s1.top}, {"D", s2.bottom}, {"C", s2.top}}
                : std::map<std::string, int>{{"B", s1.left}, {"A", s1.right}, {"D", s2.left}, {"C", s2.right}};
            for (const auto& [letter, at] : expected) {
                ASSERT_EQ(across.count(letter), 1u) << letter;
                EXPECT_NEAR(across[letter], at, 1) << letter;
            }
        }
        // First and second trace of each record in turn.
        ASSERT_EQ(traces.size(), 2 * planes.size());
        const RECT second = graph->GetSection(1).frameRect;
        for (size_t i = 0; i < planes.size(); ++i) {
            SCOPED_TRACE(i);
            const double k = M_PI / 180.0;
            const double strike1 = planes[i].strike;
            const double strike2 = c.kind == CApparentGraph::kKindOrthogonal ? strike1 + 90.0 : strike1;
            const double r1 = std::atan(-std::tan(planes[i].dip * k) * std::sin((azimuth - strike1) * k)) / k;
            const double r2 = std::atan(-std::tan(planes[i].dip * k) * std::sin((azimuth - strike2) * k)) / k;
            const double first = lying ? r1 + 90.0 : r1;
            const double secondAngle = lying ? -(r2 + 90.0) : -r2;
            EXPECT_NEAR(std::remainder(DrawnAngle(traces[2 * i]) - Fold(first), 180.0), 0.0, 0.15);
            EXPECT_NEAR(std::remainder(DrawnAngle(traces[2 * i + 1]) - Fold(secondAngle), 180.0), 0.0, 0.15);
            // The second trace lies in the second frame.
            for (const auto& [x, y] : {std::pair{traces[2 * i + 1].x1, traces[2 * i + 1].y1},
                                       std::pair{traces[2 * i + 1].x2, traces[2 * i + 1].y2}}) {
                EXPECT_GE(x, second.left);
                EXPECT_LE(x, second.right);
                EXPECT_GE(y, second.top);
                EXPECT_LE(y, second.bottom);
            }
        }
    }
}

// The depth axis runs from the shallowest depth cut toward zero (one lower when negative)
// to the deepest cut toward zero (one higher when not negative); every record in it is
// drawn.
TEST_F(ApparentDrawnTest, DepthAxisFromTheDataRange)
{
    struct Case {
        double top, bottom;
        double min, max;
    };
    const Case cases[] = {
        {0.5, 3.2, 0, 4},   {2.5, 12.0, 2, 13}, {0.99, 1.01, 0, 2}, {0.2, 0.8, 0, 1},
        {-0.5, 4.5, 0, 5},  {-1.5, 2.0, -2, 3}, {-3.5, -1.5, -4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + " " + std::to_string(c.bottom));
        CApparentGraph* graph = Place({{c.top, 10, 20}, {c.bottom, 20, 30}});
        ASSERT_NE(graph, nullptr);
        for (int s = 0; s < 2; ++s) {
            EXPECT_EQ(graph->GetSection(s).axis.GetMin(), c.min);
            EXPECT_EQ(graph->GetSection(s).axis.GetMax(), c.max);
        }
        const size_t inRange = size_t(c.top >= c.min) + size_t(c.bottom <= c.max);
        EXPECT_EQ(Traces(CadLog(*graph)).size(), inRange);
    }
}

// In the 0..180 notation the sheet shows the inclination plus 90 and takes it back so.
TEST_F(ApparentDrawnTest, SheetShowsTheInclinationInItsNotation)
{
    CApparentGraph* graph = Place(kPlanes);
    ASSERT_NE(graph, nullptr);
    struct Case {
        const char* notation;   // radio button pressed
        int typed;
        int inclination;        // kept by the diagram
    };
    const Case cases[] = {{"zero", 135, 45}, {"zero", 30, -60}, {"down", -30, -30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const bool zero = std::string(c.notation) == "zero";
        const int button = zero ? IDC_APPARENT_NOTATION_ZERO : IDC_APPARENT_NOTATION_DOWN;
        m_ui.Reset();
        m_ui.OnDialog<CApparentPropSheet>([&](CApparentPropSheet& s) {
            CApparentGraphPage& page = s.m_graphPage;
            page.CheckRadioButton(IDC_APPARENT_NOTATION_DOWN, IDC_APPARENT_NOTATION_ZERO, button);
            page.PressButton(button);
            page.SetDlgItemText(IDC_APPARENT_INCLINATION, std::to_string(c.typed).c_str());
            s.PressButton(IDOK);
        });
        ASSERT_TRUE(graph->OnProperties(nullptr));
        EXPECT_EQ(graph->GetInclination(), c.inclination);
        // Opened again, the sheet shows what was typed.
        CString shown;
        m_ui.Reset();
        m_ui.OnDialog<CApparentPropSheet>([&](CApparentPropSheet& s) {
            shown = s.m_graphPage.GetDlgItemText(IDC_APPARENT_INCLINATION);
            s.PressButton(IDCANCEL);
        });
        graph->OnProperties(nullptr);
        EXPECT_EQ(shown, CString(std::to_string(c.typed).c_str()));
        EXPECT_EQ(graph->GetInclination(), c.inclination);
    }
}

} // namespace
