// A placement of a user symbol or a group: one SFIG_LOCATE record.
#pragma once

#include "platform/CString.h"

#include "cadexport/CSxfFeature.h"

class CSxfSymbolPlacement : public CSxfFeature {
public:
    CSxfSymbolPlacement();
    int Write() override;

    // A null or empty name leaves the placement as it is; FALSE then.
    BOOL Set(const char* name, CSxfPoint at, double xScale, double yScale, double angle);

    const CString& GetName() const { return m_name; }
    CSxfPoint GetPoint() const { return m_at; }
    double GetXScale() const { return m_xScale; }
    double GetYScale() const { return m_yScale; }
    double GetAngle() const { return m_angle; }

private:
    CString m_name;
    CSxfPoint m_at;
    double m_xScale = 1.0;
    double m_yScale = 1.0;
    double m_angle = 0.0;
};
