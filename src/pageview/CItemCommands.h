// The item commands of the page view: data set, filter, properties, location sheet,
// net diameter alignment, stacking order, delete and refresh. They work on the view's
// selected item; each Can* is the command's enabling rule, each On* its handler.
#pragma once

#include "platform/types.h"

class CDialogModel;
class CTavixDocItem;
class CTavixDocPage;
class CTavixDocument;
class IDocCommandView;

class CItemCommands {
public:
    static constexpr const char* kLocationCaption = "位置／ｻｲｽﾞ";
    // The net diameter offered when no round net is selected (mm).
    static constexpr double kDefaultNetDiameter = 60.0;

    explicit CItemCommands(IDocCommandView& view) : m_view(view) {}

    // The selected item's data link is on.
    BOOL CanUseItemData();
    // The current page holds a round net (category 1).
    BOOL HasRoundNet();

    BOOL CanDataSet();
    BOOL CanFilter();
    // Properties, location, forward, backward.
    BOOL CanEditItem();
    // Sub-items (with a parent item) cannot be deleted.
    BOOL CanDeleteItem();
    BOOL CanRefresh();
    BOOL CanAlignNetSize();

    void OnDataSet();
    void OnFilter();
    void OnProperties();
    void OnLocation();
    void OnAlignNetSize();
    void OnBringForward();
    void OnSendBackward();
    void OnDeleteItem();
    void OnRefresh();

    // Gives every round net of the page the diameter d (0.01 mm), each about its own
    // centre.
    static void SetRoundNetDiameter(CTavixDocPage& page, int d);

private:
    CTavixDocument* Document();
    CTavixDocPage* CurrentPage();
    CDialogModel* DialogOwner();
    // The selected item while the item commands may run on it, else null.
    CTavixDocItem* Selected();
    // After an item's own dialog: TRUE from it means the item changed.
    void AfterItemDialog(BOOL changed);
    void AfterItemChange();

    IDocCommandView& m_view;
};
