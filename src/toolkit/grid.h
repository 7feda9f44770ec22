#pragma once

// A grid of editable text cells with one fixed header row, on a QTableView. The header row
// is served as the view's header, so it stays in place while the rows scroll; cells the
// user edits are stored at once.

#include <QAbstractTableModel>
#include <QTableView>
#include <string>
#include <vector>

#include "toolkit/control.h"

namespace zev::tk {

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Row 0 is the header, rows 1.. the cells.
    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);
    // Rows removed lose their cells; rows added are empty.
    void SetDataRows(int rows);
    void SetColumns(int columns);

private:
    int columns_ = 5;
    std::vector<QString> header_;
    std::vector<std::vector<QString>> rows_;
};

class StringGrid : public Control<QTableView> {
    Q_OBJECT
public:
    StringGrid(QWidget* parent, const std::string& name);

    int ColCount() const;
    void SetColCount(int columns);
    // The row count includes the header row; it is at least 1.
    int RowCount() const;
    void SetRowCount(int rows);

    // Column and row sizes without the one-pixel grid line.
    int ColWidth(int column) const;
    void SetColWidth(int column, int width);
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int height);

    // Row 0 is the header row.
    std::string Cell(int column, int row) const;
    void SetCell(int column, int row, const std::string& text);

    // Whether the user may select a block of cells (dragging, Shift with a click or an
    // arrow key) instead of a single cell.
    void SetRangeSelect(bool range);
    // Selects the block of cells between two corners (rows counted with the header as row
    // 0; the header itself cannot be selected).
    void SelectCells(int left, int top, int right, int bottom);
    void ClearSelection();
    // The rows (1 for the first row under the header) and the columns that hold selected
    // cells, ascending; both empty when nothing is selected.
    std::vector<int> SelectedRows() const;
    std::vector<int> SelectedColumns() const;

    // Whether a cell is being edited.
    bool Editing() const { return state() == QAbstractItemView::EditingState; }
    // Stores the text of a cell that is being edited.
    void CommitEdit();

private:
    GridModel* model_;
    int rowHeight_ = 24;
};

} // namespace zev::tk
