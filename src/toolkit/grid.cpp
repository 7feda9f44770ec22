/*
 * Keeps a table of strings in a model and shows it in a table view. The model numbers its data
 * rows from 0, while callers of Cell() and SetCell() count the header as row 0 and the first data
 * row as 1. Text set by code and text typed by the user both end in GridModel::SetCell(), which
 * stores it and signals the view. Size changes keep the header and the rows at columns_ strings
 * and happen between Qt's begin and end calls. StringGrid adds sizes, selection and editing, and
 * hides the grid line from the widths and heights its callers pass.
 */
#include "toolkit/grid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>
#include <set>

namespace zev::tk {

// ---------------------------------------------------------------------------------------
// GridModel

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent), header_(5) {}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent stands for a cell, and the cells of a table have no rows below them.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // Display and edit roles give the same string, so an editor opens with the text the cell
    // shows. Row and column are not range checked here: the index has to fit the model's present
    // size.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // Adding 1 turns the model row into a grid row, so an edit in model row 0 lands in grid row 1
    // and not in the header. SetCell() sends dataChanged itself.
    SetCell(index.column(), index.row() + 1, value.toString());
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columns_)
        return {};
    return header_[static_cast<std::size_t>(section)];
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without ItemIsEditable the view's edit triggers would open no editor.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QString GridModel::Cell(int column, int row) const
{
    // The row may equal rows_.size() because the header is counted: with 4 data rows, rows 0 to 4
    // are valid and row 4 is rows_[3]. Positions outside give an empty string.
    if (column < 0 || column >= columns_ || row < 0 || row > static_cast<int>(rows_.size()))
        return {};
    if (row == 0)
        return header_[static_cast<std::size_t>(column)];
    return rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)];
}

void GridModel::SetCell(int column, int row, const QString& text)
{
    if (column < 0 || column >= columns_ || row < 0 || row > static_cast<int>(rows_.size()))
        return;
    if (row == 0) {
        header_[static_cast<std::size_t>(column)] = text;
        emit headerDataChanged(Qt::Horizontal, column, column);
        return;
    }
    QString& cell = rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)];
    // Storing the same text again sends no signal, so the view has nothing to redraw.
    if (cell == text)
        return;
    cell = text;
    const QModelIndex changed = index(row - 1, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

void GridModel::SetDataRows(int rows)
{
    rows = std::max(rows, 0);
    const int current = static_cast<int>(rows_.size());
    if (rows < current) {
        // Qt wants the first and last row of the change, announced before rows_ is touched: going
        // from 4 rows to 2 removes rows 2 to 3, going from 2 to 5 inserts rows 2 to 4.
        beginRemoveRows(QModelIndex(), rows, current - 1);
        rows_.resize(static_cast<std::size_t>(rows));
        endRemoveRows();
    } else if (rows > current) {
        beginInsertRows(QModelIndex(), current, rows - 1);
        // New rows are built columns_ wide, since data() and Cell() index into a row without
        // checking its own length.
        rows_.resize(static_cast<std::size_t>(rows),
                     std::vector<QString>(static_cast<std::size_t>(columns_)));
        endInsertRows();
    }
}

void GridModel::SetColumns(int columns)
{
    columns = std::max(columns, 1);
    // A reset makes the view drop its selection and section sizes, so an unchanged count must not
    // cause one.
    if (columns == columns_)
        return;
    beginResetModel();
    columns_ = columns;
    header_.resize(static_cast<std::size_t>(columns));
    for (auto& row : rows_)
        row.resize(static_cast<std::size_t>(columns));
    endResetModel();
}

// ---------------------------------------------------------------------------------------
// StringGrid

StringGrid::StringGrid(QWidget* parent, const std::string& name)
    : Control(parent, name), model_(new GridModel(this))
{
    // The model has to be set first: the size setters below work on the header sections it
    // provides. As a child of the grid it is deleted with it.
    setModel(model_);
    model_->SetDataRows(4);
    verticalHeader()->hide();
    QHeaderView* header = horizontalHeader();
    // The header stands for row 0 of the grid, so a click on it must not select a column, nor a
    // drag move one.
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    // Going through the setters adds the grid line: the sections become 65 wide and 25 high.
    SetDefaultColWidth(64);
    SetDefaultRowHeight(24);
}

int StringGrid::ColCount() const
{
    return model_->columnCount();
}

void StringGrid::SetColCount(int columns)
{
    // A reset of the model forgets the section sizes: the columns that stay keep theirs.
    std::vector<int> widths;
    // Going from 5 columns to 3 restores three widths; going from 3 to 5 restores three and leaves
    // the two new ones at the default size. ColCount() is asked again after the change because the
    // model raises a count below 1 to 1.
    widths.reserve(static_cast<std::size_t>(ColCount()));
    for (int c = 0; c < ColCount(); ++c)
        widths.push_back(columnWidth(c));
    Nested([&] { model_->SetColumns(columns); });
    for (int c = 0; c < ColCount() && c < static_cast<int>(widths.size()); ++c)
        horizontalHeader()->resizeSection(c, widths[static_cast<std::size_t>(c)]);
}

int StringGrid::RowCount() const
{
    return model_->rowCount() + 1;
}

void StringGrid::SetRowCount(int rows)
{
    // A count of 5 gives 4 data rows; 1 or less leaves the header alone.
    Nested([&] { model_->SetDataRows(std::max(rows, 1) - 1); });
}

int StringGrid::ColWidth(int column) const
{
    return columnWidth(column) - 1;
}

void StringGrid::SetColWidth(int column, int width)
{
    // Qt's section includes the grid line drawn at its right edge.
    horizontalHeader()->resizeSection(column, std::max(width, 0) + 1);
}

void StringGrid::SetDefaultColWidth(int width)
{
    // The default size serves columns added later; the loop then overwrites widths that were set
    // for single columns.
    horizontalHeader()->setDefaultSectionSize(std::max(width, 0) + 1);
    for (int c = 0; c < ColCount(); ++c)
        SetColWidth(c, width);
}

void StringGrid::SetDefaultRowHeight(int height)
{
    // At height 24 the header takes 24 pixels and a row 25, so 4 rows need 24 + 100 = 124, which
    // is 5 x 25 - 1.
    rowHeight_ = std::max(height, 1);
    // Each row is its height plus the grid line under it; the header row has its own bottom
    // edge, so n rows under the header need (n + 1) x (height + 1) - 1 pixels.
    verticalHeader()->setDefaultSectionSize(rowHeight_ + 1);
    horizontalHeader()->setFixedHeight(rowHeight_);
}

std::string StringGrid::Cell(int column, int row) const
{
    return FromQString(model_->Cell(column, row));
}

void StringGrid::SetCell(int column, int row, const std::string& text)
{
    model_->SetCell(column, row, ToQString(text));
}

void StringGrid::SetRangeSelect(bool range)
{
    setSelectionMode(range ? QAbstractItemView::ContiguousSelection
                           : QAbstractItemView::SingleSelection);
}

void StringGrid::SelectCells(int left, int top, int right, int bottom)
{
    // The corners may come in any order: left 3, top 4, right 1, bottom 2 selects columns 1 to 3
    // and model rows 1 to 3. A corner in the header gives model row -1, an invalid index, and the
    // selection stays as it was.
    const QModelIndex first = model_->index(std::min(top, bottom) - 1, std::min(left, right));
    const QModelIndex last = model_->index(std::max(top, bottom) - 1, std::max(left, right));
    if (!first.isValid() || !last.isValid())
        return;
    selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

void StringGrid::ClearSelection()
{
    clearSelection();
}

std::vector<int> StringGrid::SelectedRows() const
{
    // The set drops repeats and sorts: a block of 2 columns by 3 rows has six indexes but yields
    // three rows.
    std::set<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.insert(index.row() + 1);
    return {rows.begin(), rows.end()};
}

std::vector<int> StringGrid::SelectedColumns() const
{
    std::set<int> columns;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        columns.insert(index.column());
    return {columns.begin(), columns.end()};
}

void StringGrid::CommitEdit()
{
    // With no edit in progress there is nothing to store. Otherwise commitData() has the delegate
    // write the editor's text through setData(), and the editor stays open.
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex()); editor != nullptr) {
        commitData(editor);
        return;
    }
    // The delegate's editor is the focused child of the viewport.
    if (QWidget* editor = focusWidget(); editor != nullptr && editor != this)
        commitData(editor);
}

} // namespace zev::tk
