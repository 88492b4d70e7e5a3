// The text of one SXF file form. CSxfLibrary checks every call and record first and
// hands only valid ones on; a form writer turns them into the text of its form,
// collected in Pending() until the library writes it to the file.
#pragma once

#include "platform/CString.h"

#include "sxflib/SxfRecords.h"

struct SxfHeaderInfo {
    CString fileName;     // the file's name without its folder (CP932)
    CString timeStamp;    // "2024-05-01T12:00:00"
    CString author;
    CString organisation;
    CString systemName;
    CString authorisation; // the fourth text of the open call
};

class CSxfFormWriter {
public:
    virtual ~CSxfFormWriter() = default;

    // Header and the start of the data section.
    virtual void Begin(const SxfHeaderInfo& header) = 0;

    // Table entries, in the order of the calls.
    virtual void Layer(const CString& name, int flag) = 0;
    virtual void PredefinedColour(const CString& name) = 0;
    virtual void UserColour(const SxfUserColourRecord& record) = 0;
    virtual void PredefinedLineType(const CString& name) = 0;
    virtual void UserLineType(const CString& name, const SxfUserLineTypeRecord& record) = 0;
    virtual void LineWidth(double width) = 0;
    virtual void TextFont(const CString& name) = 0;

    // Assemblies. Each Begin returns the positive id of the assembly; the features
    // that follow belong to it until EndAssembly, which the library calls before the
    // next assembly and before End.
    virtual int BeginSheet(const CString& name, const SxfSheetRecord& record) = 0;
    virtual int BeginFigure(const CString& name, int flag) = 0;
    virtual int BeginCompositeCurve(const SxfCompositeCurveRecord& record) = 0;
    virtual void EndAssembly() = 0;

    // Features; each returns the positive id of what it wrote.
    virtual int Line(const SxfLineRecord& record) = 0;
    virtual int Circle(const SxfCircleRecord& record) = 0;
    virtual int Arc(const SxfArcRecord& record) = 0;
    virtual int Polyline(const SxfPolylineRecord& record) = 0;
    virtual int Text(const SxfTextRecord& record, const CString& text) = 0;
    virtual int Locate(const SxfLocateRecord& record, const CString& name) = 0;
    virtual int FillColour(const SxfFillColourRecord& record) = 0;
    virtual int FillHatching(const SxfFillHatchingRecord& record) = 0;

    // The end of the data section and of the file.
    virtual void End() = 0;

    CString& Pending() { return m_out; }

protected:
    // ISO-10303-21; HEADER section with the given description; DATA;
    void WriteHeader(const char* description, const SxfHeaderInfo& header);
    // '...' around the encoded text.
    static CString Quote(const CString& text, bool commentSafe = false);

    CString m_out;
};
