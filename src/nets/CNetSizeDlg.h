// "ﾈｯﾄ図ｻｲｽﾞ揃え": asks for the diameter every round net of the page is given. The
// caller seeds m_diameter (mm) and m_upperLimit (0.01 mm, the larger paper side); on
// IDOK m_diameter is at least 8 mm and at most twice the limit.
#pragma once

#include "NetsResources.h"
#include "platform/CDialogModel.h"

class CNetSizeDlg : public CDialogModel {
public:
    static constexpr double kMinDiameter = 8.0;

    explicit CNetSizeDlg(CDialogModel* parent = nullptr);

    double m_diameter = 0.0;   // mm
    int m_upperLimit = 29700;  // 0.01 mm

    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
