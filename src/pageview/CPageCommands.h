// The page commands of the page view: previous, next, go to, add, delete and reorder
// pages. Each Can* is the command's enabling rule, each On* its handler; the view maps
// its command ids onto them.
#pragma once

#include "platform/types.h"

class CDialogModel;
class CTavixDocument;
class IDocCommandView;

class CPageCommands {
public:
    static constexpr const char* kDeletePrompt = "このページを削除します。よろしいですか？";
    static constexpr const char* kDeleteCaption = "ﾍﾟｰｼﾞ削除";

    explicit CPageCommands(IDocCommandView& view) : m_view(view) {}

    // Disabled without a current page.
    BOOL CanGoToPrevPage();
    BOOL CanGoToNextPage();
    // More than one page (jump, delete, order).
    BOOL HasSeveralPages();

    void OnAddPage();
    void OnPrevPage();
    void OnNextPage();
    void OnJumpPage();
    void OnDeletePage();
    void OnSortPages();

private:
    CTavixDocument* Document();
    CDialogModel* DialogOwner();

    IDocCommandView& m_view;
};
