// The data properties dialog ("不連続面ﾃﾞｰﾀ ﾌﾟﾛﾊﾟﾃｨ"): title and comment of a data table,
// the notation of its orientation column and the name of its position column. The
// caller reads the table in (LoadFrom), runs DoModal and after OK writes it back
// (StoreTo); the table is not touched before that.
//
// Choices: notation 0 strike/dip (101), 1 dip direction/dip (102), 2 code 103 (no list
// item); position 0 "深度", 1 "距離", 2 another name (no list item); -1 no such column.
// A choice without a list item shows no selection and stays as it was unless the user
// picks an item.
#pragma once

#include "DataResources.h"
#include "platform/CDialogModel.h"

class CDataColumn;
class CDataTable;
class COrientColumn;

class CDataPropDlg : public CDialogModel {
public:
    explicit CDataPropDlg(CDialogModel* parent = nullptr);

    void LoadFrom(CDataTable& table);
    // TRUE when the notation or the position choice differs from the one read.
    BOOL StoreTo(CDataTable& table);

    void DoDataExchange(CDataExchange* pDX) override;

    CString m_title;
    CString m_comment;
    int m_notation = -1;
    int m_position = -1;

    int GetInitialNotation() const { return m_initialNotation; }
    int GetInitialPosition() const { return m_initialPosition; }

private:
    int m_initialNotation = -1;
    int m_initialPosition = -1;
    CDataColumn* m_positionColumn = nullptr;
    COrientColumn* m_orientColumn = nullptr;
};
