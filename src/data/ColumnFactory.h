// Creates an empty column of a kind (1 real, 2 orientation, 3 non-negative, 4 category,
// 5 text) with the kind's defaults; nullptr for any other kind or when memory runs out.
#pragma once

class CDataColumn;

CDataColumn* CreateColumn(int kind);
