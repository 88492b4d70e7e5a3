// "ﾍﾟｰｼﾞ並べ替え": moves pages up and down the document's order while the dialog is
// open. Every entry remembers the index its page had when the dialog opened, so moved
// entries keep their old numbers. "閉じる" (IDOK) ends with IDOK when the order
// changed and makes the page that was current current again; otherwise IDCANCEL.
// Closing with Esc keeps the moves already made.
#pragma once

#include "DocumentResources.h"
#include "platform/CDialogModel.h"

#include <vector>

class CTavixDocument;

class CPageSortDlg : public CDialogModel {
public:
    // The result of a dialog opened without a valid document and page.
    static constexpr int kResultNoDocument = 3;

    explicit CPageSortDlg(CDialogModel* parent = nullptr);

    // The document (not owned) and its current page; taken only when current is a
    // valid page index of the document.
    void SetDocument(int current, CTavixDocument* document);

    // Without a document ends at once with kResultNoDocument.
    BOOL OnInitDialog() override;
    // IDC_PAGE_UP, IDC_PAGE_DOWN; the rest as the base.
    BOOL OnCommand(int controlId) override;
    // LBN_SELCHANGE of the list updates the buttons.
    BOOL OnNotify(int controlId, int code) override;
    void OnOK() override;

    void OnMoveUp();
    void OnMoveDown();

    // The page index an entry had when the dialog opened; -1 out of range.
    int GetItemData(int entry) const;
    // Some entry is not at its first place.
    BOOL IsOrderChanged() const;
    // A move reordered the document (even if later moves undid it).
    BOOL HasSwapped() const { return m_swapped; }

private:
    void FillList();
    void UpdateButtons();
    // Moves the list entry at from to to (adjacent), with its item data.
    void MoveEntry(int from, int to);

    std::vector<int> m_itemData;
    int m_current = 0;
    int m_count = 0;
    int m_last = 0;
    CTavixDocument* m_document = nullptr; // not owned
    BOOL m_swapped = FALSE;
};
