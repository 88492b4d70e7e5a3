// One SXF library: the state of one file being written in one form, and the checks
// that every call and record passes before the form writer sees it. The ten SXF
// functions (SxfLib.h) drive one instance per form.
//
// Calling order: Open; tables; assemblies, each followed by its features; Close. The
// drawing sheet is the last assembly. Every failure is a negative result with a Win32
// error number (GetError, and the thread's GetLastError): ERROR_INVALID_HANDLE for a
// call while no file is open, ERROR_INVALID_PARAMETER for a call out of order or a
// record that is not valid, the file's own error for a failed open or write. A
// refused record writes nothing. The file is written to a temporary file in the
// target's folder and renamed into place by Close only when every call since Open
// succeeded; otherwise Close removes it, the previous file stays, and Close fails.
#pragma once

#include "platform/FileAccess.h"
#include "platform/types.h"

#include "sxflib/SxfRecords.h"

#include <memory>
#include <set>
#include <string>

class CSxfFormWriter;

class CSxfLibrary {
public:
    enum Form { formFeatureComment = 1, formAP202 = 2 };

    explicit CSxfLibrary(Form form);
    ~CSxfLibrary();
    CSxfLibrary(const CSxfLibrary&) = delete;
    CSxfLibrary& operator=(const CSxfLibrary&) = delete;

    // 0, or -1. The file is a CP932 program path; access must be 1 (write), level 2
    // and mode this library's form; the tolerances must be above 0. Null texts are empty.
    int Open(const char* file, int access, double tolerance1, double tolerance2, double tolerance3, int level,
             int mode, const char* author, const char* organisation, const char* systemName,
             const char* fourthText);
    // The code of the entry (1-based, user colours and line types from 17), or -1.
    int WriteTable(int tableCode, const void* record);
    // The assembly's positive id (a composite curve's is what fills name as their
    // boundary), or -1.
    int WriteAssembly(int assemblyCode, const void* record);
    // The feature's positive id, or -1.
    int WriteFeature(const char* featureName, const void* record);
    // 0 when the file was put in place, else -1 (nothing was put in place).
    int Close();

    BOOL IsOpen() const { return m_writer != nullptr; }
    DWORD GetError() const { return m_error; }

private:
    int Fail(DWORD error);
    // Writes what the form writer produced; -1 when the file cannot take it.
    int Flush(int result);
    void Reset();

    bool ValidLayer(int code) const { return code >= 1 && code <= m_layers; }
    bool ValidColour(int code) const;
    bool ValidLineType(int code) const;
    bool ValidLineWidth(int code) const { return code >= 1 && code <= m_widths; }
    bool ValidPen(int layer, int colour, int lineType, int lineWidth) const;
    bool IsCurve(int id) const { return m_curveIds.count(id) != 0; }
    bool ValidInnerBoundaries(int count, const std::vector<int>& ids) const;

    int WriteFeatureChecked(const std::string& name, const void* record);

    Form m_form;
    std::unique_ptr<CSxfFormWriter> m_writer; // non-null while a file is open
    CSafeFileWriter m_file;
    bool m_failed = false;   // some call since Open failed: Close will not keep the file
    bool m_ioFailed = false; // the file itself failed: nothing more can be written
    DWORD m_error = 0;

    int m_layers = 0;
    int m_predefinedColours = 0;
    int m_userColours = 0;
    int m_predefinedLineTypes = 0;
    int m_userLineTypes = 0;
    int m_widths = 0;
    int m_fonts = 0;

    int m_assembly = 0; // code of the open assembly, 0 before the first
    bool m_sheet = false;
    std::string m_figure; // name of the open composite figure
    std::set<std::string> m_figureNames; // every composite figure begun
    std::set<std::string> m_finishedFigures; // those that can be placed
    std::set<int> m_curveIds;
};
