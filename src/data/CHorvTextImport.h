// The .hvi file of the borehole system: a "@BEGIN_TEMPLATE@" block that gives the columns
// (CTemplateBlock), then the data block "@BEGIN_HORV_DATA@" .. "@END_HORV_DATA@" with its
// "[Header]" (Version), "[Boring]" (Title, Subtitle) and "[Discontinuity]" sections, one
// record a line: depths, dip direction and dip, aperture, and the category codes.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

#include <vector>

class CDataFileInfo;
class CDataTable;
class CDialogModel;
class CTextFileReader;

class CHorvTextImport {
public:
    DWORD GetError() const { return m_error; }

    // Reads a .hvi file (template block and data block) into a new table the caller
    // owns. first: 1 recorded depth, 0 corrected depth; second: 1 display names, 0 short
    // names. nullptr with the error: the reader's, the template reader's, 1006 a damaged
    // data block or a negative aperture, 8 out of memory. Lines refused for an
    // orientation out of range are left out and listed in GetRefusedLines.
    CDataTable* Import(const char* path, int first, int second);
    // The data block of an opened .hvi into a table that has the template's columns and
    // no records yet.
    BOOL ReadDataBlock(CDataTable& table, CTextFileReader& reader);
    // 1-based line numbers of the records the last import left out because their dip
    // direction was not 0..360 or their dip not 0..90.
    const std::vector<int>& GetRefusedLines() const { return m_refusedLines; }
    // Tells the user which lines were left out (nothing when none were).
    void ReportRefusedLines() const;
    // Asks the read options, imports and reports refused lines; the table (the caller's)
    // and in record the file record of kind 4 with the options as its auxiliary text.
    CDataTable* OpenTable(CDialogModel* parent, const char* path, CDataFileInfo& record);

    // The read-options dialog: first 1 recorded depth, 0 corrected; second 1 display
    // names, 0 short names. 1 and 1 when the dialog cannot run.
    static void AskReadOptions(CDialogModel* parent, int& first, int& second);
    // The read options as a .hvi record keeps them: "<first><second>", "11" for example.
    static CString ReadOptionsText(int first, int second);

private:
    DWORD m_error = 0;
    std::vector<int> m_refusedLines;
};
