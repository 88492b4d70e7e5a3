/*
 * Counts records into a grid for the AVTD diagram. Rows of the depth interval run from the start
 * depth down to the deepest record, and the columns are azimuth-interval classes over 360° plus
 * one extra column per row that holds the row's sum. Compute checks the settings, finds the
 * deepest depth, builds the empty cells with BuildCells and fills them with CountRecords.
 * ComputePercents must run afterwards to give each class cell its share and to set the lowest and
 * highest percentage. The cells sit row-major in one vector at row x classCount + column, and
 * drawing reads them through GetVisibleBands and GetCell.
 */
#include "depthgraphs/CAvtdGrid.h"

#include "data/CDataTable.h"
#include "data/CGraphDataSource.h"
#include "data/COrientColumn.h"
#include "data/CRealColumn.h"
#include "document/COrientColumnBind.h"

#include <algorithm>
#include <cmath>
#include <new>

int CAvtdGrid::CountClasses(int azimuthInterval)
{
    if (azimuthInterval <= 0 || azimuthInterval > kMaxAzimuthInterval)
        return 0;
    // A ceiling division: 10° gives 36 classes, and 7° gives 51 + 1 = 52, the last covering
    // 357..360.
    return 360 / azimuthInterval + (360 % azimuthInterval != 0 ? 1 : 0);
}

int CAvtdGrid::CountRows(double deepest, double start, double depthInterval)
{
    if (!(depthInterval > 0) || !std::isfinite(depthInterval) || !std::isfinite(deepest) || !std::isfinite(start))
        return -1;
    const double span = deepest - start;
    if (!std::isfinite(span))
        return -1;
    if (span < 0)
        return 0;
    // Every record at the start depth: one row holds them.
    if (span == 0)
        return 1;
    // Also a ceiling: deepest 12, start 0 and interval 5 give trunc 2 plus 1 for the remainder, so
    // 3 rows; deepest 10 gives exactly 2.
    double n = std::trunc(span / depthInterval);
    if (std::fmod(span, depthInterval) != 0)
        n += 1;
    // A count that is not a number or is above kMaxRows marks the grid as too fine.
    if (!(n >= 0) || n > double(kMaxRows))
        return -1;
    return int(n);
}

long long CAvtdGrid::CountCells(double deepest, double start, double depthInterval, int azimuthInterval)
{
    const int classes = CountClasses(azimuthInterval);
    const int rows = CountRows(deepest, start, depthInterval);
    if (classes <= 0 || rows < 0)
        return -1;
    // The extra column per row is the sum column. The product is taken in long long so it can be
    // checked against kMaxCells before any int conversion.
    const long long cells = (long long)rows * (classes + 1);
    return cells > kMaxCells ? -1 : cells;
}

BOOL CAvtdGrid::SetCellCount(int n)
{
    if (n < 0)
        return FALSE;
    if (n == 0) {
        // Swapping with an empty vector frees the memory as well as the size.
        std::vector<CAvtdCell>().swap(m_cells);
        m_cellCount = 0;
        return TRUE;
    }
    try {
        // On an allocation failure the previous cells and count stay as they were.
        m_cells.resize(size_t(n));
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    // Cells beyond a shrunk count, and new ones, start cleared.
    std::fill(m_cells.begin() + std::min<std::ptrdiff_t>(m_cellCount, n), m_cells.end(), CAvtdCell{});
    // m_cellCount is not raised here; BuildCells sets it once the cells are filled.
    m_cellCount = std::min(m_cellCount, n);
    return TRUE;
}

void CAvtdGrid::Clear()
{
    SetCellCount(0);
    m_classCount = 0;
    m_rowCount = 0;
    m_minPercent = 0;
    m_maxPercent = 0;
    m_total = 0;
}

BOOL CAvtdGrid::Compute(const CGraphDataSource* link, const COrientColumnBind& bind, int azimuthInterval,
                        double depthInterval, double start)
{
    // Bad settings return FALSE and leave the grid untouched; Recompute then empties it.
    if (!(depthInterval > 0) || !std::isfinite(depthInterval) || azimuthInterval <= 0 ||
        azimuthInterval > kMaxAzimuthInterval || !std::isfinite(start))
        return FALSE;
    const CDataTable* table = link ? link->GetTable() : nullptr;
    if (!table || table->GetRecordCount() <= 0) {
        Clear();
        // An empty table is not an error; only a missing one is.
        return table ? TRUE : FALSE;
    }
    const auto* depth = dynamic_cast<const CRealColumn*>(bind.GetDepthColumn());
    if (!depth || !dynamic_cast<const COrientColumn*>(bind.GetOrientColumn())) {
        Clear();
        return FALSE;
    }
    m_azimuthInterval = azimuthInterval;
    m_depthInterval = depthInterval;
    m_start = start;
    // The deepest of all records, filtered or not.
    const int n = depth->GetCount();
    // The deepest depth is taken over all depth values, filtered or not, so the rows do not move
    // when the filter changes. With no values the start depth gives a single row.
    double deepest = n > 0 ? depth->GetValue(0) : start;
    for (int r = 1; r < n; ++r)
        deepest = std::max(deepest, depth->GetValue(r));
    if (!BuildCells(deepest))
        return FALSE;
    CountRecords(link, bind);
    return TRUE;
}

BOOL CAvtdGrid::BuildCells(double deepest)
{
    // The counts are taken before Clear, which does not touch the settings they read.
    const long long cells = CountCells(deepest, m_start, m_depthInterval, m_azimuthInterval);
    const int rows = CountRows(deepest, m_start, m_depthInterval);
    const int columns = CountClasses(m_azimuthInterval) + 1;
    Clear();
    if (cells < 0 || !SetCellCount(int(cells)))
        return FALSE;
    // Each row's top is reached by repeated addition, and every cell of the row, the sum column
    // included, stores it.
    double top = m_start;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            m_cells[size_t(r) * size_t(columns) + size_t(c)] = CAvtdCell{top, 0, 0};
        top += m_depthInterval;
    }
    m_classCount = columns;
    m_rowCount = rows;
    m_cellCount = int(cells);
    return TRUE;
}

int CAvtdGrid::RowOf(double depth) const
{
    if (m_rowCount <= 0)
        return -1;
    // Example: start 0, interval 5 and depth 7 give k = 1, so row 1.
    const double k = std::floor((depth - m_start) / m_depthInterval);
    // Above the start (or not a number): in no row.
    if (!(k >= 0))
        return -1;
    if (k < double(m_rowCount))
        return int(k);
    // On the lower edge of the last row: the deepest record when the span is a whole
    // number of intervals.
    if (k == double(m_rowCount))
        return m_rowCount - 1;
    return -1;
}

int CAvtdGrid::ClassOf(int dipDirection) const
{
    if (dipDirection < 0 || dipDirection >= 360 || m_azimuthInterval <= 0)
        return -1;
    const int c = dipDirection / m_azimuthInterval;
    // The sum column is never a class, and a dip direction that is negative or 360 and above falls
    // in no class.
    return c < m_classCount - 1 ? c : -1;
}

void CAvtdGrid::CountRecords(const CGraphDataSource* link, const COrientColumnBind& bind)
{
    m_total = 0;
    const auto* depth = dynamic_cast<const CRealColumn*>(bind.GetDepthColumn());
    const auto* orient = dynamic_cast<const COrientColumn*>(bind.GetOrientColumn());
    const CDataTable* table = link ? link->GetTable() : nullptr;
    if (!depth || !orient || !table || m_cellCount <= 0)
        return;
    // Only records within all three counts are read, and only those the link shows.
    const int records = std::min({table->GetRecordCount(), depth->GetCount(), orient->GetCount()});
    for (int r = 0; r < records; ++r) {
        if (!link->IsRecordShown(r))
            continue;
        COrientation dipDir;
        orient->GetValue(r).GetDipDirDip(dipDir);
        const int row = RowOf(depth->GetValue(r));
        // The class comes from the strike field of the converted dip-direction value.
        const int column = ClassOf(dipDir.strike);
        if (row < 0 || column < 0)
            continue;
        ++m_cells[size_t(row) * size_t(m_classCount) + size_t(column)].count;
        // m_total counts only records that fell into a cell, so records above the start or outside
        // 0..359 are in no base.
        ++m_total;
    }
    for (int row = 0; row < m_rowCount; ++row) {
        CAvtdCell* cells = &m_cells[size_t(row) * size_t(m_classCount)];
        int sum = 0;
        for (int c = 0; c < m_classCount - 1; ++c)
            sum += cells[c].count;
        // The sum goes into each row's last column, which is the base of the row basis.
        cells[m_classCount - 1].count = sum;
    }
}

BOOL CAvtdGrid::ComputePercents(BOOL whole)
{
    if (m_cellCount <= 0 || m_total <= 0)
        return FALSE;
    m_minPercent = 100;
    m_maxPercent = 0;
    const int classes = m_classCount - 1;
    for (int row = 0; row < m_rowCount; ++row) {
        CAvtdCell* cells = &m_cells[size_t(row) * size_t(m_classCount)];
        const int base = whole ? m_total : cells[classes].count;
        for (int c = 0; c < classes; ++c) {
            if (base < 1) {
                cells[c].percent = 0;   // an empty row takes no part in the range
                continue;
            }
            // Truncating: 1 record of 3 gives 33. A row with no records gets 0 for every class.
            const int p = int((long long)cells[c].count * 100 / base);
            cells[c].percent = p;
            // The minimum ignores 0 %, so with no positive share it stays at 100 while the maximum
            // stays 0.
            if (p > 0 && p < m_minPercent)
                m_minPercent = p;
            if (p > m_maxPercent)
                m_maxPercent = p;
        }
    }
    return TRUE;
}

int CAvtdGrid::FindFirstRow(double min, double max) const
{
    for (int row = 0; row < m_rowCount; ++row) {
        const double top = m_cells[size_t(row) * size_t(m_classCount)].top;
        // Returns the first row whose top lies within min..max inclusive, or -1.
        if (top >= min && top <= max)
            return row;
    }
    return -1;
}

std::vector<CAvtdGrid::Band> CAvtdGrid::GetVisibleBands(double min, double max) const
{
    std::vector<Band> bands;
    if (!(min < max) || !(m_depthInterval > 0))
        return bands;
    for (int row = 0; row < m_rowCount; ++row) {
        const double top = m_cells[size_t(row) * size_t(m_classCount)].top;
        // The tops grow row by row, so the walk stops at the first row whose top is past max.
        if (top > max)
            break;
        const double end = top + m_depthInterval;
        // Wholly above the axis: its records do not show.
        if (end <= min)
            continue;
        // Example: tops 0, 5 and 10, interval 5 and axis 3..12 give bands (0, 3, 5), (1, 5, 10)
        // and (2, 10, 12).
        bands.push_back(Band{row, std::max(top, min), std::min(end, max)});
    }
    return bands;
}

const CAvtdCell* CAvtdGrid::GetCell(int column, int row) const
{
    // The sum column counts as a valid column here. Anything outside the grid gives null, and
    // GetCount and GetPercent then give 0.
    if (column < 0 || column >= m_classCount || row < 0 || row >= m_rowCount)
        return nullptr;
    return &m_cells[size_t(row) * size_t(m_classCount) + size_t(column)];
}

int CAvtdGrid::GetCount(int column, int row) const
{
    const CAvtdCell* cell = GetCell(column, row);
    return cell ? cell->count : 0;
}

int CAvtdGrid::GetPercent(int column, int row) const
{
    const CAvtdCell* cell = GetCell(column, row);
    return cell ? cell->percent : 0;
}
