/*
 * Shows the records of a client dataset as a grid and writes what is typed into a cell to its
 * field. The editor's text goes from the delegate through commitData to the model's setData, which
 * converts it by field type; recusado_ then tells the delegate whether OnEnter may run. The grid
 * keeps its current cell and the dataset's record in step in both directions, with sincronizando_
 * stopping one side from answering the other.
 */
#include "edit_grid.h"

#include "core/ui/dialogs.h"
#include "core/utils/conversion_error.h"
#include "core/utils/number_routines.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>

namespace {
bool enter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }
} // namespace

// The cell editor's Enter: the typed text is written first, then the form's
// handler runs on the cell.
class DelegadoGrade : public QStyledItemDelegate
{
public:
    explicit DelegadoGrade(GradeEditavel *grade) : QStyledItemDelegate(grade), grade_(grade) {}

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        auto *editor = qobject_cast<QWidget *>(obj);
        if (editor && ev->type() == QEvent::KeyPress && grade_->pontoViraVirgula) {
            // also the key that opened the editor: the view hands it on to it
            const auto *k = static_cast<QKeyEvent *>(ev);
            // The comma sent below passes through this filter again, but its text is no longer a
            // dot, so it reaches the editor; returning true drops the dot itself.
            if (k->text() == QLatin1String(".")) {
                QKeyEvent virgula(QEvent::KeyPress, Qt::Key_Comma, k->modifiers(), QStringLiteral(","),
                                  k->isAutoRepeat(), ushort(k->count()));
                QApplication::sendEvent(editor, &virgula);
                return true;
            }
        }
        if (editor && ev->type() == QEvent::KeyPress && enter(static_cast<QKeyEvent *>(ev))) {
            // Read before the commit, because writing the value may move the current cell.
            const QString campo = grade_->campoAtual();
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            grade_->setFocus();
            // A refused value leaves the cursor on the cell instead of letting the handler move
            // on.
            if (grade_->OnEnter && !grade_->modeloGrade()->recusado())
                grade_->OnEnter(campo);
            return true;
        }
        return QStyledItemDelegate::eventFilter(obj, ev);
    }

private:
    GradeEditavel *grade_;
};

// The view columns are built in the order of colunas_, so a view column number is also an index
// into colunas_; flags, campo and setData rely on that.
ModeloGradeEditavel::ModeloGradeEditavel(std::vector<ColunaGrade> colunas, QObject *parent)
    : DataSetModel(parent), colunas_(std::move(colunas))
{
    std::vector<GridColumn> g;
    for (const ColunaGrade &c : colunas_) {
        GridColumn col;
        col.fieldName = c.campo;
        col.title = c.titulo;
        col.width = c.largura;
        g.push_back(col);
    }
    setColumns(g);
}

QString ModeloGradeEditavel::campo(int coluna) const
{
    return coluna >= 0 && coluna < int(colunas_.size()) ? colunas_[size_t(coluna)].campo : QString();
}

int ModeloGradeEditavel::coluna(const QString &campo) const
{
    for (int i = 0; i < int(colunas_.size()); ++i)
        if (campo == colunas_[size_t(i)].campo)
            return i;
    return -1;
}

Qt::ItemFlags ModeloGradeEditavel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = DataSetModel::flags(index);
    const int c = index.column();
    // Without a podeEditar handler the cells stay as the base model leaves them; the test also
    // avoids calling an empty function, which would throw.
    if (c >= 0 && c < int(colunas_.size()) && colunas_[size_t(c)].editavel && podeEditar && podeEditar())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloGradeEditavel::data(const QModelIndex &index, int role) const
{
    // The empty string, in place of the field's own value, also makes the delegate open a text
    // editor whatever the field type. Committed untouched, it reaches setData as empty text, which
    // clears the field.
    if (role == Qt::EditRole) // a cell is typed anew, as a clerk types a code over it
        return QString();
    return DataSetModel::data(index, role);
}

bool ModeloGradeEditavel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !dataSource() || !dataSource()->DataSet())
        return false;
    recusado_ = false;
    ClientDataSet &ds = *dataSource()->DataSet();
    // Rows count from 0 and RecNo from 1: row 4 is record 5. The record must be current before
    // Edit, which acts on the current record.
    if (index.row() + 1 != ds.RecNo())
        ds.setRecNo(index.row() + 1);
    if (ds.State() == DataSetState::Browse)
        ds.Edit();
    Field &f = ds.FieldByName(campo(index.column()));
    const QString texto = value.toString().trimmed();
    try {
        if (texto.isEmpty()) {
            f.Clear();
        } else if (f.DataType() == FieldType::Integer || f.DataType() == FieldType::LargeInt) {
            bool ok = false;
            texto.toLongLong(&ok);
            // Digits too long for 64 bits fail the conversion yet match the pattern, so they go on
            // to the field, while 12a ends here.
            if (!ok && !texto.contains(QRegularExpression(QStringLiteral("^-?\\d+$"))))
                return false;
            f.setTypedValue(texto); // a code beyond the column is told, not wrapped
        } else if (f.DataType() == FieldType::Decimal || f.DataType() == FieldType::Float) {
            f.setTypedValue(QVariant::fromValue(TextoParaValor(texto)));
        } else if (f.DataType() == FieldType::Date) {
            const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
            // 31/02/2024 has the right shape but is no date, so it is refused here.
            if (!d.isValid()) {
                recusado_ = true;
                Dialogs::Warning(QStringLiteral("Data inválida: ") + texto);
                return false;
            }
            f.setAsDate(d);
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

GradeEditavel::GradeEditavel(ModeloGradeEditavel *modelo, DataSource *dados, QWidget *parent)
    : QTableView(parent), modelo_(modelo)
{
    modelo_->setParent(this);
    modelo_->setDataSource(dados);
    setModel(modelo_);
    setItemDelegate(new DelegadoGrade(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Double click is left out of the triggers, so it can serve duploClique without opening an
    // editor.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    verticalHeader()->hide();
    for (int i = 0; i < int(modelo_->colunasGrade().size()); ++i)
        if (const int w = modelo_->colunasGrade()[size_t(i)].largura; w > 0)
            setColumnWidth(i, w);
    connect(modelo_, &DataSetModel::currentRowChanged, this, &GradeEditavel::seguirDados);
    // The selection model watched here is the one setModel created, so this connection must follow
    // that call.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &GradeEditavel::seguirSelecao);
}

QString GradeEditavel::campoAtual() const { return modelo_->campo(currentIndex().column()); }

void GradeEditavel::focarCampo(const QString &campo)
{
    const int c = modelo_->coluna(campo);
    // currentRow may be negative; row 0 is tried then, and an empty grid fails the next test and
    // leaves the focus where it was.
    const int linha = std::max(0, modelo_->currentRow());
    if (c < 0 || linha >= modelo_->rowCount())
        return;
    sincronizando_ = true;
    setCurrentIndex(modelo_->index(linha, c));
    sincronizando_ = false;
    setFocus();
}

void GradeEditavel::fecharEditor()
{
    QWidget *editor = QApplication::focusWidget();
    // The editor is recognised as the focused widget inside the viewport; if the focus is
    // elsewhere nothing is committed.
    if (state() == QAbstractItemView::EditingState && editor && viewport()->isAncestorOf(editor)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    setFocus();
}

void GradeEditavel::seguirDados(int row)
{
    if (sincronizando_ || row < 0 || row >= modelo_->rowCount())
        return;
    sincronizando_ = true;
    // Keeps the column and changes the row; with no current cell it takes column 0.
    setCurrentIndex(modelo_->index(row, std::max(0, currentIndex().column())));
    sincronizando_ = false;
}

void GradeEditavel::seguirSelecao()
{
    ClientDataSet *ds = modelo_->dataSource() ? modelo_->dataSource()->DataSet() : nullptr;
    const int row = currentIndex().row();
    if (sincronizando_ || !ds || !ds->Active() || row < 0 || row >= ds->RecordCount() || row + 1 == ds->RecNo())
        return;
    sincronizando_ = true;
    ds->setRecNo(row + 1);
    sincronizando_ = false;
}

void GradeEditavel::keyPressEvent(QKeyEvent *e)
{
    // While an editor is open its Enter belongs to the delegate.
    if (enter(e) && state() != QAbstractItemView::EditingState) {
        if (OnEnter)
            OnEnter(campoAtual());
        return;
    }
    QTableView::keyPressEvent(e);
}

void GradeEditavel::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTableView::mouseDoubleClickEvent(e);
    emit duploClique();
}
