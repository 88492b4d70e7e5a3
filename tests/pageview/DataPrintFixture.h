// The data list print-out's test fixture: a small table printed on a recording printer DC.
#pragma once

#include "data/CDataFileInfo.h"
#include "data/CDataTable.h"
#include "data/CRealColumn.h"
#include "data/CTextColumn.h"
#include "document/CDrawContext.h"
#include "document/CFontAttr.h"
#include "document/CPageSetupRec.h"
#include "document/TextMeasure.h"
#include "pageview/CDataPrintSetDlg.h"
#include "pageview/CDiscoDataPrint.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline constexpr int kPrinterDpi = 300;

// A table of records with a depth column (unit m) and a remark column, each 96 screen
// pixels (1 inch) wide, on A4 with the default margins and a 10-point font.
class DataPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setup.paper = SIZE{21000, 29700};
        setup.margins = RECT{2000, 2000, 1500, 1500};
        font.SetPointSize(10);
        info.SetPath("C:\\data\\bh1.tvq");
        MakeTable(3);
    }

    void MakeTable(int records)
    {
        table = CDataTable();
        table.SetTitle("孔1");
        CRealColumn depth("深度", CRealColumn::kCodeDepth, NumberFormatPair{3, 2});
        CTextColumn remark("備考");
        depth.SetWidth(96);
        remark.SetWidth(96);
        for (int i = 0; i < records; ++i) {
            depth.AddValue(1.5 * (i + 1));
            remark.AddValue(("r" + std::to_string(i + 1)).c_str());
        }
        table.AddColumn(depth);
        table.AddColumn(remark);
    }

    CDiscoDataPrint& Print()
    {
        print.SetTable(&table);
        print.SetFileInfo(&info);
        return print;
    }

    // The sheet on a 300-dpi printer.
    std::vector<CRecordDC::Record> Sheet(int page)
    {
        CRecordDC dc(CRecordDC::PrinterCaps(kPrinterDpi, 2480, 3508, 0, 0));
        CDrawContext context;
        context.InitFromDC(&dc);
        context.SetZoomPercent(100);
        Print().PrintPage(&dc, context, page);
        return dc.Records();
    }
    static std::vector<std::string> Texts(const std::vector<CRecordDC::Record>& records)
    {
        std::vector<std::string> texts;
        for (const auto& r : records)
            if (r.kind == CRecordDC::Kind::DrawText)
                texts.push_back(r.text);
        return texts;
    }
    static int Device(int page) { return int(page * kPrinterDpi / 2540.0 + 0.5); }

    // The paper height that leaves room for lines record lines and half a line more on
    // the first page (the head as the last pagination had it).
    void SetRoomForLines(int lines)
    {
        Print().Paginate();
        const int line = print.GetLineHeight();
        const int offset = print.GetFirstTableTop() - int(setup.margins.top);
        setup.paper.cy = setup.margins.top + setup.margins.bottom + offset + 2 * line + lines * line + line / 2;
    }

    CScriptedUi ui;
    PrinterPageSetup setup;
    CPageSetupRec record;
    CFontAttr font;
    CDataFileInfo info;
    CDataTable table;
    CDiscoDataPrint print{&setup, &record, &font};
};
