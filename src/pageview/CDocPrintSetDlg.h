// "ﾄﾞｷｭﾒﾝﾄ印刷設定": the page-number footer of an analysis document (printed or not,
// format, horizontal position, height above the paper's bottom edge in mm, font) and
// colour or monochrome printing.
#pragma once

#include "document/CFontAttr.h"
#include "platform/CDialogModel.h"

#include "PrintResources.h"

class CTavixDocument;

class CDocPrintSetDlg : public CDialogModel {
public:
    static constexpr const char* kCaption = "ﾄﾞｷｭﾒﾝﾄ印刷設定";
    static constexpr const char* kBadOffset = "印刷位置が不正です。";

    explicit CDocPrintSetDlg(CDialogModel* parent = nullptr);

    // The document's settings into the fields. A format or position the dialog cannot
    // show (a damaged document) is shown as the default one, "( n / n )" and centred.
    void LoadFromDocument(const CTavixDocument& document);
    // The fields back into the document; the footer height in 0.01 mm.
    void StoreToDocument(CTavixDocument& document) const;

    void DoDataExchange(CDataExchange* pDX) override;
    // A footer height below 0 is refused with "印刷位置が不正です。".
    void OnOK() override;
    // 1146: the font dialog on the dialog's page-number font.
    BOOL OnCommand(int controlId) override;

    int m_printPageNumber = FALSE;
    int m_format = -1;
    int m_position = -1;
    // 0 monochrome, 1 colour.
    int m_color = -1;
    double m_footerHeight = 0.0;
    CFontAttr m_font;
};
