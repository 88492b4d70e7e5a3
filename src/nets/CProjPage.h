// The projection page ("投影法") of the net diagrams' sheets: hemisphere and projection.
#pragma once

#include "platform/CPropertyPageModel.h"

class CProjPage : public CPropertyPageModel {
public:
    enum { kUpper = 0, kLower = 1 };
    enum { kWulff = 0, kSchmidt = 1 };

    CProjPage();
    void DoDataExchange(CDataExchange* pDX) override;

    int m_hemisphere = -1;   // kUpper / kLower
    int m_projection = -1;   // kWulff / kSchmidt
};
