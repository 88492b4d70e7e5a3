// An SXF writer drawing from a recording DC, its author set, with a folder of its own for
// the files a test writes.
#pragma once

#include "cadexport/CSxfWriter.h"
#include "platform/CRecordDC.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

class SxfWriterFixture : public ::testing::Test {
protected:
    SxfWriterFixture()
    {
        m_writer.SetDC(&m_dc);
        m_writer.SetAuthorInfo("geologist", "survey office");
    }

    std::string Path(const char* name) const { return m_folder.PathOf(name); }

    TestFolder m_folder{"vrd_sxf"};
    CRecordDC m_dc;
    CSxfWriter m_writer;
};
