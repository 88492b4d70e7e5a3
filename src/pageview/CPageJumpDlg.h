// "指定ﾍﾟｰｼﾞ": a list of the document's pages to go to. "ｼﾞｬﾝﾌﾟ" (IDOK) takes the
// selected page, "閉じる" (IDCANCEL) leaves the selection at the current page.
#pragma once

#include "DocumentResources.h"
#include "platform/CDialogModel.h"

class CPageJumpDlg : public CDialogModel {
public:
    explicit CPageJumpDlg(CDialogModel* parent = nullptr);

    // Taken only for count > 0 and 0 <= current < count.
    void SetPages(int current, int count);
    // The chosen page index (the current one until the user jumps).
    int GetSelection() const { return m_selection; }
    int GetPageCount() const { return m_count; }

    // The list shows "ﾍﾟｰｼﾞ n" for every page with the current one selected.
    BOOL OnInitDialog() override;
    // Without a selection the dialog ends as cancelled.
    void OnOK() override;

private:
    int m_selection = 0;
    int m_count = 0;
};
