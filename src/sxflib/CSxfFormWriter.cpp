/*
 * Builds the ISO 10303-21 header that both form writers share into m_out, the buffer the library
 * later drains through Pending(). Quote wraps each header text in single quotes after passing it
 * through SxfEncodeString.
 */
#include "sxflib/CSxfFormWriter.h"

#include "sxflib/SxfText.h"

// Shown to readers as the program that wrote the file; "$$" separates the SXF
// version the file follows.
static const char kPreprocessor[] = "Varndel sxflib 1.0$$3.0";

CString CSxfFormWriter::Quote(const CString& text, bool commentSafe)
{
    return "'" + SxfEncodeString(text, commentSafe) + "'";
}

void CSxfFormWriter::WriteHeader(const char* description, const SxfHeaderInfo& header)
{
    m_out += "ISO-10303-21;\r\n";
    m_out += "HEADER;\r\n";
    m_out += "FILE_DESCRIPTION(('";
    m_out += description;
    m_out += "'),'2;1');\r\n";
    // FILE_NAME takes the name, the time stamp, the author list, the organisation list, the
    // preprocessor text, the system name and the authorisation, in that order. The author and
    // organisation each sit in a parenthesised list of one entry.
    m_out += "FILE_NAME(" + Quote(header.fileName) + "," + Quote(header.timeStamp) + ",(" + Quote(header.author) +
             "),(" + Quote(header.organisation) + ")," + Quote(CString(kPreprocessor)) + "," +
             Quote(header.systemName) + "," + Quote(header.authorisation) + ");\r\n";
    m_out += "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\n";
    m_out += "ENDSEC;\r\n";
    // The header ends with "DATA;", so whatever the form writer appends next opens the data
    // section.
    m_out += "DATA;\r\n";
}
