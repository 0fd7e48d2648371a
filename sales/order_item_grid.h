// The item grid of the order form (dbgITEM), and of the other documents
// whose lines are typed the same way: the rows of VIVudorov.ITEM with
// the order form's columns; the product, quantity, price, discount and
// commission cells take typing while the order is being edited. Enter in a
// cell (after what was typed there is written into the item) goes to the
// form's handler, which applies the item rules and moves on.
#pragma once

#include "core/ui/db_grid.h"

#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <vector>

// a column of an item grid: the field, its title, whether it takes typing
struct ColunaGradeItens {
    const char *campo;
    const char *titulo;
    bool editavel;
};

class ModeloItens : public DataSetModel
{
    Q_OBJECT
public:
    // the order's columns unless others are given
    explicit ModeloItens(QObject *parent = nullptr, std::vector<ColunaGradeItens> colunas = {});
    // whether the cells take typing now (the order is being edited)
    std::function<bool()> podeEditar;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // the colour of the net price cell of a row (invalid: the normal one)
    std::function<QColor(int row)> corLiquido;
    QString campo(int coluna) const;
    int coluna(const QString &campo) const;
    // the last text typed into a cell was refused (and told): the cell keeps
    // its value and the cursor stays on it
    bool recusado() const { return recusado_; }

private:
    std::vector<ColunaGradeItens> colunas_;
    bool recusado_ = false;
};

class GradeItens : public QTableView
{
    Q_OBJECT
public:
    GradeItens(DataSource *itens, QWidget *parent = nullptr);
    // a grid of another document's lines: its own columns, named `nome`,
    // the order's bounds not declared (the description column, when there
    // is one, takes the width left)
    GradeItens(DataSource *linhas, const QString &nome, std::vector<ColunaGradeItens> colunas,
               QWidget *parent = nullptr);

    ModeloItens *modelo() const { return modelo_; }
    // the column of the current cell
    QString campoAtual() const;
    void focarCampo(const QString &campo);
    // writes what is being typed in a cell and closes its editor
    void fecharEditor();
    // a cell's editor is open
    bool editandoCelula() const { return state() == QAbstractItemView::EditingState; }

    // Enter in a cell of this field
    std::function<void(const QString &campo)> OnEnter;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

signals:
    void duploClique();

private:
    friend class DelegadoItens;
    void montar(DataSource *linhas);
    void seguirDados(int row);
    void seguirSelecao();
    ModeloItens *modelo_;
    bool sincronizando_ = false;
};
