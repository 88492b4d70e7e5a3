/*
 * Writes a fixed sequence of table records through api.table: one layer, sixteen predefined
 * colours, ten user colours, fifteen predefined line types, four user line types, nine line widths
 * and two text fonts, in that order. Negative return codes are counted as failures, and when codes
 * is non-null every return code is appended to it.
 */
#include "SxfTestSupport.h"

namespace sxftest {

int WriteStandardTables(const Api& api, std::vector<int>* codes)
{
    int failures = 0;
    // Every record goes through this lambda, so codes, when given, ends up with 57 entries in call
    // order, including the negative ones.
    auto call = [&](int table, const void* record) {
        const int r = api.table(table, record);
        if (r < 0)
            ++failures;
        if (codes)
            codes->push_back(r);
    };
    // Value-initialised so that fields not set here are zero.
    SxfLayerRecord layer{};
    SetName(layer.name, "Varndel");
    layer.flag = 1;
    call(SXF_TABLE_LAYER, &layer);

    const char* colours[] = {"black",    "red",   "green",  "blue",       "yellow",    "magenta",
                             "cyan",     "white", "deeppink", "brown",    "orange",    "lightgreen",
                             "lightblue", "lavender", "lightgray", "darkgray"};
    for (const char* name : colours) {
        SxfNameRecord r{};
        SetName(r.name, name);
        call(SXF_TABLE_PREDEFINED_COLOUR, &r);
    }
    const int user[][3] = {{128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},     {128, 0, 128},
                           {0, 128, 128},   {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164}};
    for (const auto& c : user) {
        SxfUserColourRecord r{c[0], c[1], c[2]};
        call(SXF_TABLE_USER_COLOUR, &r);
    }
    const char* types[] = {"continuous",
                           "dashed",
                           "dashed spaced",
                           "long dashed dotted",
                           "long dashed double-dotted",
                           "long dashed triplicate-dotted",
                           "dotted",
                           "chain",
                           "chain double dash",
                           "dashed dotted",
                           "double-dashed dotted",
                           "dashed double-dotted",
                           "double-dashed double-dotted",
                           "dashed triplicate-dotted",
                           "double-dashed triplicate-dotted"};
    for (const char* name : types) {
        SxfNameRecord r{};
        SetName(r.name, name);
        call(SXF_TABLE_PREDEFINED_LINE_TYPE, &r);
    }
    struct UserType {
        const char* name;
        int count;
        // Six slots are the most any entry below uses; count says how many are meaningful.
        double pitch[6];
    };
    const UserType userTypes[] = {{"dashed_vrdl", 2, {6.0, 2.0}},
                                  {"dotted_vrdl", 2, {1.0, 1.0}},
                                  {"chain_vrdl", 4, {3.0, 2.0, 1.0, 2.0}},
                                  {"chain double dash_vrdl", 6, {3.0, 1.0, 1.0, 1.0, 1.0, 1.0}}};
    for (const UserType& t : userTypes) {
        SxfUserLineTypeRecord r{};
        SetName(r.name, t.name);
        r.segmentCount = t.count;
        // Copies only the first count pitches, so for dashed_vrdl r.pitch gets 6.0 and 2.0 and the
        // rest stay zero from r{}.
        for (int i = 0; i < t.count; ++i)
            r.pitch[i] = t.pitch[i];
        call(SXF_TABLE_USER_LINE_TYPE, &r);
    }
    // Widths are written in ascending order.
    for (double w : {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0}) {
        SxfLineWidthRecord r{w};
        call(SXF_TABLE_LINE_WIDTH, &r);
    }
    for (const char* face : {"ＭＳ 明朝", "ＭＳ ゴシック"}) {
        SxfNameRecord r{};
        SetName(r.name, face);
        call(SXF_TABLE_TEXT_FONT, &r);
    }
    // Zero means every api.table call returned a non-negative code.
    return failures;
}

} // namespace sxftest
