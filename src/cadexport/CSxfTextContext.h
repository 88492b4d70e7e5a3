// What the SXF writer measures and wraps texts with. All instances share one measuring
// DC (the reference screen's, see platform/MeasureDC.h), one line list, one text
// wrapper and the measuring DC's resolution; the live instances are counted, and the
// last one to go frees them.
#pragma once

#include "platform/types.h"

class CDC;
class CTextLineList;
class CTextWrapper;

class CSxfTextContext {
public:
    CSxfTextContext();
    virtual ~CSxfTextContext();
    CSxfTextContext(const CSxfTextContext&) = delete;
    CSxfTextContext& operator=(const CSxfTextContext&) = delete;

    // Creates the line list and the wrapper when missing; with a reference DC, a new
    // measuring DC replaces the previous one (null keeps it). TRUE when a measuring DC
    // exists.
    BOOL Attach(CDC* reference);

    // Width and height of one line of text with the measuring DC's font, in mm.
    // FALSE without a measuring DC.
    BOOL MeasureText(const char* text, double* width, double* height) const;

    static CDC* GetMeasureDC() { return s_dc; }
    static CTextLineList* GetLineList() { return s_lines; }
    static CTextWrapper* GetWrapper() { return s_wrapper; }
    static int GetResolutionX() { return s_resolutionX; }
    static int GetResolutionY() { return s_resolutionY; }
    static int GetInstanceCount() { return s_instances; }

private:
    static CDC* s_dc;
    static CTextLineList* s_lines;
    static CTextWrapper* s_wrapper;
    static int s_resolutionX;
    static int s_resolutionY;
    static int s_instances;
};
