// The columns of a borehole-system table: the seven the .atr attribute file describes
// (depth, strike/dip, Sort, aperture, Form, Condition, Remark) and how the .atr template
// builds them, the order such a table keeps, and the check a "@BEGIN_TEMPLATE@" block's
// columns must pass.
#pragma once

#include "data/NumberFormatPair.h"
#include "platform/types.h"

class CDataTable;
class CHorvAtrFile;

inline constexpr NumberFormatPair kHorvDepthFormat{.unit = 3, .decimals = 3};
inline constexpr NumberFormatPair kHorvApertureFormat{.unit = 1, .decimals = 2};

// One of the seven columns (0..6) without category names; its index or -1.
int AddHorvColumn(CDataTable& table, CHorvAtrFile& atr, int column);
// One of the seven columns with the attribute file's category names (an empty category 0
// first, the Sort names numbered, the open-crack and grout marks); its index or -1.
int AddAtrColumn(CDataTable& table, CHorvAtrFile& atr, int column);
// The seven columns from the attribute file at path. FALSE with error: the attribute
// reader's (87, 110, 1006, 30), or 8; 0 on success.
BOOL BuildTableFromAtr(const char* path, CDataTable& table, DWORD& error);
// The fixed order of a borehole-system table: 100, 101, 104, 105, 106, 107, 108; no more
// than seven columns.
void ArrangeHorvColumns(CDataTable& table);
// Exactly one column each with codes 100, 101, 104, 105, and one to three with 106, 107,
// 108 or 111.
BOOL CheckHorvColumns(const CDataTable& table);
