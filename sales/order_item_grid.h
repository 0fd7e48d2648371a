// The item grid of the order form (dbgITEM): the rows of VIVudorov.ITEM with
// the order form's columns; the product, quantity, price, discount and
// commission cells take typing while the order is being edited. Enter in a
// cell (after what was typed there is written into the item) goes to the
// form's handler, which applies the item rules and moves on.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/edit_grid.h"

#include <functional>

class ModeloItens : public ModeloGradeEditavel
{
    Q_OBJECT
public:
    explicit ModeloItens(QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // the colour of the net price cell of a row (invalid: the normal one)
    std::function<QColor(int row)> corLiquido;
};

class GradeItens : public GradeEditavel
{
    Q_OBJECT
public:
    GradeItens(DataSource *itens, QWidget *parent = nullptr);
    ModeloItens *modelo() const { return static_cast<ModeloItens *>(modeloGrade()); }
};
#pragma GCC visibility pop
