/*
 * Shows dataset rows in a table and takes typing into its cells. Text goes from the cell editor
 * through the delegate to the model's setData, which writes it into the dataset field; only then
 * does the OnEnter callback run, so it finds the new value in the row. The current row is kept the
 * same in the grid and the dataset in both directions, with one flag that stops the two from
 * answering each other. Whether a cell can be typed into depends on its column and on the
 * podeEditar callback.
 */
#include "order_item_grid.h"

#include "order_item_dataset.h"

#include "core/ui/dialogs.h"
#include "core/utils/conversion_error.h"
#include "core/utils/number_routines.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// the order grid's columns: field, title, typing
const ColunaGradeItens kColunas[] = {
    {"ITEM", "Item", false},
    {"PRODUTO", "Produto", true},
    {"DESCRICAO", "Descrição da Mercadoria", false},
    {"MEDIDA", "Medida", false},
    {"MARCA", "Marca", false},
    {"QTD", "Quantidade", true},
    {"VALOR", "Valor Unitário", true},
    {"DESCONTO_PERCENTUAL", "% Desconto", true},
    {"DESCONTO", "Valor Desconto", true},
    {"VALOR_COM_DESCONTO", "Valor Líquido", false},
    {"TOTAL", "Total", false},
    {"COMISSAO", "% Comissão", true},
};

bool enter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

// The cell editor's Enter: the typed text is written first, then the form's
// handler runs on the cell.
class DelegadoItens : public QStyledItemDelegate
{
public:
    explicit DelegadoItens(GradeItens *grade) : QStyledItemDelegate(grade), grade_(grade) {}

protected:
    // Takes over Enter inside a cell editor so that writing, closing and the callback happen in a
    // fixed order.
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        auto *editor = qobject_cast<QWidget *>(obj);
        if (editor && ev->type() == QEvent::KeyPress && enter(static_cast<QKeyEvent *>(ev))) {
            // Noted before the editor closes, so the callback gets the field that was typed in.
            const QString campo = grade_->campoAtual();
            emit commitData(editor);
            // NoHint closes the editor without opening the next cell; where to go is left to the
            // callback.
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            grade_->setFocus();
            // A value the field refused has already been told to the user, so the callback does
            // not run on it.
            if (grade_->OnEnter && !grade_->modelo()->recusado())
                grade_->OnEnter(campo);
            // Kept from the base delegate, which would commit and close the editor on Enter too.
            return true;
        }
        return QStyledItemDelegate::eventFilter(obj, ev);
    }

private:
    GradeItens *grade_;
};

// An empty list means the order grid's own columns. colunas_ and the columns given to the base are
// built in the same order, so one index serves both.
ModeloItens::ModeloItens(QObject *parent, std::vector<ColunaGradeItens> colunas_dadas)
    : DataSetModel(parent), colunas_(std::move(colunas_dadas))
{
    if (colunas_.empty())
        colunas_.assign(std::begin(kColunas), std::end(kColunas));
    std::vector<GridColumn> colunas;
    for (const ColunaGradeItens &c : colunas_) {
        GridColumn g;
        g.fieldName = QString::fromLatin1(c.campo);
        g.title = QString::fromUtf8(c.titulo);
        colunas.push_back(g);
    }
    setColumns(colunas);
}

// An index out of range, such as the -1 of a grid with no current cell, answers an empty name.
QString ModeloItens::campo(int coluna) const
{
    return coluna >= 0 && coluna < int(colunas_.size()) ? QString::fromLatin1(colunas_[coluna].campo) : QString();
}

int ModeloItens::coluna(const QString &campo) const
{
    for (int i = 0; i < int(colunas_.size()); ++i)
        if (campo == QLatin1String(colunas_[i].campo))
            return i;
    return -1;
}

// Typing needs both an editable column and a podeEditar that answers true; with no callback set
// the whole grid is read-only.
Qt::ItemFlags ModeloItens::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = DataSetModel::flags(index);
    const int c = index.column();
    if (c >= 0 && c < int(colunas_.size()) && colunas_[c].editavel && podeEditar && podeEditar())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloItens::data(const QModelIndex &index, int role) const
{
    if (role == Qt::ForegroundRole && corLiquido && campo(index.column()) == QLatin1String("VALOR_COM_DESCONTO")) {
        const QColor c = corLiquido(index.row());
        // An invalid colour means no special colour, and the base decides.
        if (c.isValid())
            return c;
    }
    if (role == Qt::EditRole) // a cell is typed anew, as a clerk types a code over it
        return QString();
    return DataSetModel::data(index, role);
}

// Writes typed text into the field of its row, converted by the field's type. False means nothing
// was written to the field.
bool ModeloItens::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !dataSource() || !dataSource()->DataSet())
        return false;
    // Cleared at each attempt, so the delegate sees the outcome of this cell and not of an earlier
    // one.
    recusado_ = false;
    ClientDataSet &ds = *dataSource()->DataSet();
    // Fields belong to the current record, so the dataset moves to the cell's row first; grid row
    // 0 is RecNo 1.
    if (index.row() + 1 != ds.RecNo())
        ds.setRecNo(index.row() + 1);
    if (ds.State() == DataSetState::Browse)
        ds.Edit();
    Field &f = ds.FieldByName(campo(index.column()));
    const QString texto = value.toString().trimmed();
    try {
        if (texto.isEmpty()) {
            // Empty text makes the field null, not 0.
            f.Clear();
        } else if (f.DataType() == FieldType::Integer || f.DataType() == FieldType::LargeInt) {
            bool ok = false;
            texto.toLongLong(&ok);
            // Text such as "12a" is turned away here. Digits too long for a long long fail the
            // conversion but match the pattern, so they go on to setTypedValue.
            if (!ok && !texto.contains(QRegularExpression(QStringLiteral("^-?\\d+$"))))
                return false;
            f.setTypedValue(texto); // a code beyond the column is told, not wrapped
        } else if (f.DataType() == FieldType::Decimal || f.DataType() == FieldType::Float) {
            f.setTypedValue(QVariant::fromValue(TextoParaValor(texto)));
        } else {
            f.setAsString(texto);
        }
    } catch (const ErroConversao &) {
        return false;
    } catch (const DbError &e) {
        // a value the field refuses: told, the cell keeps what it had
        recusado_ = true;
        Dialogs::Warning(e.message());
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

// The order's item grid: it uses the default columns and declares the quantity and price bounds on
// the dataset.
GradeItens::GradeItens(DataSource *itens, QWidget *parent) : QTableView(parent), modelo_(new ModeloItens(this))
{
    setObjectName(QStringLiteral("dbgITEM"));
    if (itens && itens->DataSet())
        DeclararLimitesDoItem(*itens->DataSet());
    montar(itens);
}

// For other lists, with their own name and columns; no bounds are declared here.
GradeItens::GradeItens(DataSource *linhas, const QString &nome, std::vector<ColunaGradeItens> colunas, QWidget *parent)
    : QTableView(parent), modelo_(new ModeloItens(this, std::move(colunas)))
{
    setObjectName(nome);
    montar(linhas);
}

void GradeItens::montar(DataSource *linhas)
{
    modelo_->setDataSource(linhas);
    setModel(modelo_);
    setItemDelegate(new DelegadoItens(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Double click is left out of the edit triggers, as it has its own signal, duploClique.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    verticalHeader()->hide();
    // the description takes the width the other columns leave
    if (const int descricao = modelo_->coluna(QStringLiteral("DESCRICAO")); descricao >= 0)
        horizontalHeader()->setSectionResizeMode(descricao, QHeaderView::Stretch);
    connect(modelo_, &DataSetModel::currentRowChanged, this, &GradeItens::seguirDados);
    // Connected after setModel, which gives the view a new selection model; made earlier, the
    // connection would be to the old one.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &GradeItens::seguirSelecao);
}

QString GradeItens::campoAtual() const { return modelo_->campo(currentIndex().column()); }

// Goes to the given column on the dataset's current row, or on the first row when there is none.
// An unknown column or an empty grid changes nothing.
void GradeItens::focarCampo(const QString &campo)
{
    const int c = modelo_->coluna(campo);
    const int linha = std::max(0, modelo_->currentRow());
    if (c < 0 || linha >= modelo_->rowCount())
        return;
    // The flag keeps seguirSelecao from moving the dataset in reply to this change.
    sincronizando_ = true;
    setCurrentIndex(modelo_->index(linha, c));
    sincronizando_ = false;
    setFocus();
}

// Writes and closes an open cell editor without running OnEnter. The editor is found as the
// focused widget inside the viewport, so focus elsewhere leaves it alone.
void GradeItens::fecharEditor()
{
    QWidget *editor = QApplication::focusWidget();
    if (state() == QAbstractItemView::EditingState && editor && viewport()->isAncestorOf(editor)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    setFocus();
}

// The dataset moved, so the grid follows, staying in its column or taking the first when no cell
// is current.
void GradeItens::seguirDados(int row)
{
    if (sincronizando_ || row < 0 || row >= modelo_->rowCount())
        return;
    sincronizando_ = true;
    setCurrentIndex(modelo_->index(row, std::max(0, currentIndex().column())));
    sincronizando_ = false;
}

// The user moved in the grid, so the dataset follows. Nothing is done when it already stands on
// that row.
void GradeItens::seguirSelecao()
{
    ClientDataSet *ds = modelo_->dataSource() ? modelo_->dataSource()->DataSet() : nullptr;
    const int row = currentIndex().row();
    if (sincronizando_ || !ds || !ds->Active() || row < 0 || row >= ds->RecordCount() || row + 1 == ds->RecNo())
        return;
    sincronizando_ = true;
    ds->setRecNo(row + 1);
    sincronizando_ = false;
}

// Enter on a cell not being edited runs the callback and goes no further, even with no callback
// set; during editing the delegate handles it.
void GradeItens::keyPressEvent(QKeyEvent *e)
{
    if (enter(e) && state() != QAbstractItemView::EditingState) {
        if (OnEnter)
            OnEnter(campoAtual());
        return;
    }
    QTableView::keyPressEvent(e);
}

void GradeItens::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The base handles the click first, so the signal goes out after the view has dealt with it.
    QTableView::mouseDoubleClickEvent(e);
    emit duploClique();
}
