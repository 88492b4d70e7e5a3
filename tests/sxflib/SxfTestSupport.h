// Shared pieces of the SXF library tests: the two forms' functions side by side, a
// temporary folder, and record builders.
#pragma once

#include "sxflib/SxfLib.h"
#include "sxflib/SxfRecords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace sxftest {

// Expected texts are written as u8 literals; the readers return UTF-8 bytes.
inline std::string U8(const char8_t* s)
{
    // The cast only reinterprets the char8_t bytes as char, so the result holds the same UTF-8
    // bytes the readers return and compares directly with their output.
    return std::string(reinterpret_cast<const char*>(s));
}


// Api bundles one output form's open, table, assembly, feature and close functions with its label,
// file extension and mode, so a test written against an Api runs unchanged for either form.
struct Api {
    const char* label;
    const char* extension;
    int mode;
    SxfOpenFn open;
    SxfWriteTableFn table;
    SxfWriteAssemblyFn assembly;
    SxfWriteFeatureFn feature;
    SxfCloseFn close;

    int Open(const std::string& path) const
    {
        // Every argument except the path and mode is fixed, so the two forms are opened alike; the
        // result is whatever the form's open function returns.
        return open(path.c_str(), 1, 0.001, 0.001, 0.001, 2, mode, "author", "organisation", "Varndel", "");
    }
};

// The two forms differ in their function set, file extension and the mode passed to open (1 here,
// 2 for kAp202).
inline const Api kFeatureComment = {"sfc", ".sfc", 1, SXFopen_part21, SXFwrite_table,
                                    SXFwrite_assembly_name, SXFwrite_next_feature, SXFclose_part21};
inline const Api kAp202 = {"p21", ".p21", 2, SXFopen_AP202, SXFwrite_table_AP202,
                           SXFwrite_assembly_name_AP202, SXFwrite_next_feature_AP202, SXFclose_AP202};

class TempDir {
public:
    TempDir()
    {
        // mkdtemp replaces the trailing XXXXXX in place and creates the folder; if it fails,
        // m_path stays empty and File then yields the bare name.
        char tmpl[] = "/tmp/vrd_sxfXXXXXX";
        if (mkdtemp(tmpl))
            m_path = tmpl;
    }
    ~TempDir()
    {
        // The error_code overload keeps remove_all from throwing out of the destructor; any
        // failure to delete is ignored.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    // Names of everything in the folder (temporary files included).
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> out;
        // Names come in directory_iterator order, which is unspecified.
        for (const auto& e : std::filesystem::directory_iterator(m_path))
            out.push_back(e.path().filename().string());
        return out;
    }

private:
    std::filesystem::path m_path;
};

inline void SetName(char (&buffer)[SXF_TEXT_SIZE], const char* name)
{
    // Zeroing the whole buffer and copying at most SXF_TEXT_SIZE - 1 bytes keeps the last byte a
    // terminator even for a name that fills the buffer, since strncpy alone writes none then.
    std::memset(buffer, 0, sizeof buffer);
    std::strncpy(buffer, name, SXF_TEXT_SIZE - 1);
}

inline SxfLineRecord Line(double x1, double y1, double x2, double y2, int colour = 1, int type = 1, int width = 1)
{
    // Values land in SxfLineRecord's declared member order, so reordering its fields would
    // silently change what each argument sets.
    return SxfLineRecord{1, colour, type, width, x1, y1, x2, y2};
}

inline SxfPolylineRecord Polyline(const std::vector<double>& x, const std::vector<double>& y, int colour = 1)
{
    // The point count comes from x alone; y is stored as given, so x and y must have the same
    // length.
    SxfPolylineRecord r{1, colour, 1, 1, int(x.size()), x, y};
    return r;
}

inline SxfCompositeFigureRecord Figure(const char* name, int flag)
{
    // Value-initialised with {}, so every field not set below is zero.
    SxfCompositeFigureRecord r{};
    SetName(r.name, name);
    r.flag = flag;
    return r;
}

inline SxfLocateRecord Locate(const char* name, double x, double y, double scale, double angle = 0)
{
    SxfLocateRecord r{};
    r.layer = 1;
    SetName(r.name, name);
    r.x = x;
    r.y = y;
    r.angle = angle;
    r.xScale = r.yScale = scale;
    return r;
}

inline SxfTextRecord Text(const char* text, double x, double y, int font = 1, int colour = 1)
{
    SxfTextRecord r{};
    r.layer = 1;
    r.colour = colour;
    r.font = font;
    SetName(r.text, text);
    r.x = x;
    r.y = y;
    r.height = 3.5;
    r.width = 20.0;
    r.basePoint = 7;
    r.direction = 1;
    return r;
}

inline SxfSheetRecord Sheet(int width, int height, int code)
{
    SxfSheetRecord r{};
    SetName(r.name, "VRDL_Paper");
    r.paperCode = code;
    // A square sheet counts as orientation 1, e.g. 297 x 210 gives 1 and 210 x 297 gives 0.
    r.orientation = width >= height ? 1 : 0;
    r.width = width;
    r.height = height;
    return r;
}

// The tables every file of the program begins with. Returns the number of failed
// calls; codes receives every result in call order.
int WriteStandardTables(const Api& api, std::vector<int>* codes = nullptr);

} // namespace sxftest
