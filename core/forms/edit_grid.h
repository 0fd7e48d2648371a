// A grid whose cells take typing: the rows of a client dataset with a
// declared list of columns, some of which take typing while the form says
// so. What is typed into a cell is written into its field (a value the field
// refuses is told and the cell keeps what it had); Enter in a cell, after
// the text is written, goes to the form's handler with the cell's field.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/db_grid.h"

#include <QTableView>

#include <functional>
#include <vector>

// one column: its field, its title, whether it takes typing
struct ColunaGrade {
    QString campo;
    QString titulo;
    bool editavel = false;
    int largura = 0; // pixels; 0: the view's
};

class ModeloGradeEditavel : public DataSetModel
{
    Q_OBJECT
public:
    explicit ModeloGradeEditavel(std::vector<ColunaGrade> colunas, QObject *parent = nullptr);
    // whether the cells take typing now (the document is being edited)
    std::function<bool()> podeEditar;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QString campo(int coluna) const;
    int coluna(const QString &campo) const;
    const std::vector<ColunaGrade> &colunasGrade() const { return colunas_; }
    // the last text typed into a cell was refused (and told): the cell keeps
    // its value and the cursor stays on it
    bool recusado() const { return recusado_; }

private:
    std::vector<ColunaGrade> colunas_;
    bool recusado_ = false;
};

class GradeEditavel : public QTableView
{
    Q_OBJECT
public:
    // the grid takes the model (its parent becomes the grid)
    GradeEditavel(ModeloGradeEditavel *modelo, DataSource *dados, QWidget *parent = nullptr);

    ModeloGradeEditavel *modeloGrade() const { return modelo_; }
    // the column of the current cell
    QString campoAtual() const;
    void focarCampo(const QString &campo);
    // writes what is being typed in a cell and closes its editor
    void fecharEditor();
    // a cell's editor is open
    bool editandoCelula() const { return state() == QAbstractItemView::EditingState; }

    // Enter in a cell of this field
    std::function<void(const QString &campo)> OnEnter;
    // a "." typed into a cell enters "," (the decimal comma of the amounts),
    // as both keys of a keypad do in grids of amounts
    bool pontoViraVirgula = false;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

signals:
    void duploClique();

private:
    friend class DelegadoGrade;
    void seguirDados(int row);
    void seguirSelecao();
    ModeloGradeEditavel *modelo_;
    bool sincronizando_ = false;
};
#pragma GCC visibility pop
