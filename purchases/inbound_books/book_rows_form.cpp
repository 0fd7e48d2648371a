/*
 * Runs the form on which an invoice's fiscal book rows are seen and the ICMS ones typed. Montar
 * receives a definition with the datasets, columns and texts of one side and must run before the
 * form is shown; FormShow then opens the invoice and keeps its number in numero_. Keys arrive in
 * FormKeyDown, and Enter in an ICMS cell reaches enterNaColuna, which asks the pure book row rules
 * what to fill, puts the row in edit if needed and moves the cursor on. The PIS/COFINS, IPI,
 * substitution and accumulator grids are for reading.
 */
#include "book_rows_form.h"

#include "core/access/form_launcher.h"
#include "core/data/datasource.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/working_context.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"

#include <QKeyEvent>

#include <algorithm>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{

// the columns of the ICMS rows that take typing, in the order Enter follows
const QStringList &ordemLivroICMS()
{
    // Must hold the same field names as the editable columns of the grid built in Montar: a column
    // missing here would be skipped by Enter.
    static const QStringList o = {QStringLiteral("CST_ICMS"),       QStringLiteral("CFOP"),
                                  QStringLiteral("VALOR_CONTABIL"), QStringLiteral("BASE_CALCULO"),
                                  QStringLiteral("ALIQUOTA"),       QStringLiteral("VALOR_ICMS"),
                                  QStringLiteral("ISENTAS"),        QStringLiteral("OUTRAS")};
    return o;
}

Decimal valorLivro(ClientDataSet &ds, const char *campo)
{
    const Field &f = ds.FieldByName(QString::fromLatin1(campo));
    // An empty column counts as zero, so the rules never have to tell null from 0.
    return f.IsNull() ? Decimal() : f.AsDecimal();
}

void definirLivro(ClientDataSet &ds, const char *campo, const std::optional<Decimal> &v)
{
    // No value means the rule leaves the column as it stands; a zero is a value and is written, as
    // when a zero base resets the rate.
    if (v)
        ds.FieldByName(QString::fromLatin1(campo)).setValue(QVariant::fromValue(*v));
}

DBGrid *gradeLivro(const char *nome, ClientDataSet *dados, const ColunasLivroFiscal &colunas, QWidget *pai)
{
    auto *g = new DBGrid(QString::fromLatin1(nome), new DataSource(dados, pai), pai);
    std::vector<GridColumn> c;
    for (const auto &[campo, titulo] : colunas) {
        GridColumn col;
        col.fieldName = QString::fromLatin1(campo);
        col.title = QString::fromUtf8(titulo);
        c.push_back(col);
    }
    g->setColumns(c);
    // No key or click opens a cell here, so these rows cannot be typed over.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

} // namespace

FormularioLivroFiscal::FormularioLivroFiscal(QWidget *parent) : ManutencaoBase(parent) {}

FormularioLivroFiscal::~FormularioLivroFiscal() = default;

void FormularioLivroFiscal::Montar(DefinicaoLivroFiscal d)
{
    // The definition is moved into the member first; from here on the code must read def_, since d
    // has been emptied into it.
    def_ = std::move(d);
    setObjectName(def_.classe);
    setCaption(QStringLiteral("LANÇAMENTOS FISCAIS"));
    setNavigationKeys(true);
    DATASOURCE = new DataSource(def_.icms, this);
    DATASOURCE->setObjectName(QStringLiteral("DATASOURCE"));
    setAvisoSair(def_.mensagens->graveInformacoes);
    MontarAcoes(DATASOURCE, {2, 3, 4, 5, 6, 7, 8, 9});

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(TB_OPCAO);
    pgEscrita = new QTabWidget(this);
    pgEscrita->setObjectName(QStringLiteral("pgEscrita"));

    auto *modelo = new ModeloGradeEditavel({{QStringLiteral("SEQUENCIA"), QStringLiteral("Seq."), false, 40},
                                            {QStringLiteral("CST_ICMS"), QStringLiteral("CST"), true, 50},
                                            {QStringLiteral("NOME_CST"), QStringLiteral("Descrição CST"), false, 160},
                                            {QStringLiteral("CFOP"), QStringLiteral("CFOP"), true, 60},
                                            {QStringLiteral("NOME_CFOP"), QStringLiteral("Descrição CFOP"), false, 200},
                                            {QStringLiteral("VALOR_CONTABIL"), QStringLiteral("Valor Contábil"), true, 100},
                                            {QStringLiteral("BASE_CALCULO"), QStringLiteral("Base Cálculo ICMS"), true, 100},
                                            {QStringLiteral("ALIQUOTA"), QStringLiteral("Aliquota"), true, 70},
                                            {QStringLiteral("VALOR_ICMS"), QStringLiteral("Valor ICMS"), true, 90},
                                            {QStringLiteral("ISENTAS"), QStringLiteral("Isentas"), true, 90},
                                            {QStringLiteral("OUTRAS"), QStringLiteral("Outras"), true, 90}});
    // Asked at the time of editing, so the columns marked true accept typing just while the row is
    // in edit or insert state.
    modelo->podeEditar = [this] { return editando(); };
    dbgICMS = new GradeEditavel(modelo, DATASOURCE, this);
    dbgICMS->setObjectName(QStringLiteral("dbgICMS"));
    dbgICMS->OnEnter = [this](const QString &campo) { enterNaColuna(campo); };
    pgEscrita->addTab(dbgICMS, QStringLiteral("ICMS"));
    dbgFederal = gradeLivro("dbgFederal", def_.federal, def_.colunasFederal, this);
    pgEscrita->addTab(dbgFederal, QStringLiteral("PIS/COFINS"));
    dbgIPI = gradeLivro("dbgIPI", def_.ipi, def_.colunasIpi, this);
    pgEscrita->addTab(dbgIPI, QStringLiteral("IPI"));
    dbgSubstituicao = gradeLivro("dbgSubstituicao", def_.substituicao, def_.colunasSubstituicao, this);
    pgEscrita->addTab(dbgSubstituicao, QStringLiteral("Substituição Tributária"));
    dbgAcumulador = gradeLivro("dbgAcumulador", def_.acumulador, def_.colunasAcumulador, this);
    pgEscrita->addTab(dbgAcumulador, QStringLiteral("Acumuladores"));
    root->addWidget(pgEscrita, 1);

    MontarBarraTeclas({QStringLiteral("F2 - Novo"), QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                       QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"), QStringLiteral("F9 - Sair")});
    root->addWidget(SB_OPCAO);
    // Whatever changes the dataset's state, a key, a button or a rule, the buttons follow it.
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { AtualizarBotoes(); });
    resize(1000, 560);
}

// The rights are looked up under the class name in the definition, so the two sides can be granted
// separately.
DireitosCadastro FormularioLivroFiscal::direitos() const { return DireitosDoFormulario(def_.classe); }

void FormularioLivroFiscal::FormShow()
{
    ManutencaoBase::FormShow();
    // Zero stands for no invoice: NovaLinha and Excluir then do nothing.
    numero_ = AbrirNota();
    pgEscrita->setCurrentIndex(0);
    AtualizarBotoes();
    dbgICMS->setFocus();
}

void FormularioLivroFiscal::NovaLinha(bool zerada)
{
    // A second new row cannot start while one is being typed; that one must be saved or cancelled
    // first.
    if (numero_ == 0 || editando() || !direitos().incluir)
        return;
    ClientDataSet &r = linhas();
    // after the highest line, whatever order the rows stand in: never a
    // line number the invoice has
    int sequencia = 0;
    for (int i = 1; i <= r.RecordCount(); ++i) {
        r.setRecNo(i);
        sequencia = std::max(sequencia, int(r.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger()));
    }
    r.Append();
    // Company, invoice number and line place the row in its invoice; the user cannot type them in
    // the grid, so they are set here.
    r.FieldByName(QStringLiteral("EMPRESA")).setValue(EmpresaAtual);
    r.FieldByName(QStringLiteral("NUMERO")).setValue(numero_);
    r.FieldByName(QStringLiteral("SEQUENCIA")).setValue(sequencia + 1);
    // Insert asks for zeros and F2 leaves the values null; valorLivro reads both as zero, so Enter
    // fills the row the same way.
    if (zerada)
        for (const char *campo : {"VALOR_CONTABIL", "VALOR_ICMS", "BASE_CALCULO", "ISENTAS", "ALIQUOTA", "OUTRAS"})
            r.FieldByName(QString::fromLatin1(campo)).setValue(QVariant::fromValue(Decimal()));
    AtualizarBotoes();
    dbgICMS->setFocus();
    dbgICMS->focarCampo(ordemLivroICMS().first());
}

void FormularioLivroFiscal::Manutencao(ClientDataSet &dados, int tag)
{
    switch (tag) {
    // The standard new action is diverted so that the row gets its invoice number and line; tags
    // not handled here go on to the base class.
    case 2:
        NovaLinha(false);
        return;
    case 7: // nothing to search or print here
    case 8:
        return;
    default:
        break;
    }
    ManutencaoBase::Manutencao(dados, tag);
}

void FormularioLivroFiscal::Excluir(ClientDataSet &)
{
    // every book row of the invoice, of every table, at once
    if (numero_ == 0 || !Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    // A refusal by the database is shown and not passed on, so the reopening below runs in either
    // case and the grids show what is really stored.
    try {
        ExcluirEscrituracao(numero_);
    } catch (const DbError &e) {
        MostrarRecusa(e);
    }
    ReabrirEscrituracao(numero_);
    // These two are closed after the reopening; the other order could leave them open again.
    def_.ipi->Close();
    def_.substituicao->Close();
    AtualizarBotoes();
}

bool FormularioLivroFiscal::Grava()
{
    // Text still in the cell editor is not yet in the row, so the editor is closed before the base
    // class saves.
    if (dbgICMS->editandoCelula())
        dbgICMS->fecharEditor();
    return ManutencaoBase::Grava();
}

// Answers whether the current row may be written. A row already in edit or insert passes at once;
// otherwise the change right is needed and there must be a row. Callers test the answer before
// setting a field.
bool FormularioLivroFiscal::poeEmEdicao()
{
    ClientDataSet &r = linhas();
    if (editando())
        return true;
    if (r.IsEmpty() || !direitos().alterar)
        return false;
    r.Edit();
    AtualizarBotoes();
    return true;
}

bool FormularioLivroFiscal::regraCFOP()
{
    ClientDataSet &r = linhas();
    const Field &f = r.FieldByName(QStringLiteral("CFOP"));
    // A CFOP of "0", or text that reads as the number 0, counts as not filled in.
    if (f.IsNull() || f.AsString().trimmed().isEmpty() || f.AsInteger() == 0) {
        Dialogs::Warning(def_.mensagens->informeCfop);
        return false;
    }
    const QString recusa = RecusaCFOPEntrada(f.AsString(), UfParceiro(), UfEmpresa(), *def_.mensagens);
    if (recusa.isEmpty())
        return true;
    Dialogs::Warning(recusa);
    // The refused CFOP is cleared if the row can be edited; without the change right it stays, but
    // the answer is still a refusal and holds the cursor.
    if (poeEmEdicao())
        r.FieldByName(QStringLiteral("CFOP")).Clear();
    return false;
}

void FormularioLivroFiscal::enterNaColuna(const QString &campo)
{
    ClientDataSet &r = linhas();
    // A new row not yet saved is let through even if the dataset still reports itself empty.
    if (!r.Active() || (r.IsEmpty() && !editando()))
        return;
    // The CFOP is checked before anything is filled; a refusal keeps the cursor in the column, so
    // Enter cannot pass it.
    if (campo == QLatin1String("CFOP") && !regraCFOP()) {
        dbgICMS->focarCampo(campo);
        return;
    }
    // Listed in the member order of LinhaLivroICMS; all are decimals, so a swap would compile and
    // give wrong amounts. The copy is taken before any write, so the rule sees one consistent row.
    const LinhaLivroICMS linha{valorLivro(r, "VALOR_CONTABIL"), valorLivro(r, "BASE_CALCULO"),
                               valorLivro(r, "ALIQUOTA"),       valorLivro(r, "VALOR_ICMS"),
                               valorLivro(r, "ISENTAS"),        valorLivro(r, "OUTRAS")};
    const EfeitoEnterLivro e = RegraEnterLivroEntrada(campo, linha, def_.mensagens->baseDifere);
    if (!e.aviso.isEmpty())
        Dialogs::Information(e.aviso);
    // The row goes into edit just when the rule has something to write, so walking through a
    // finished row with Enter need not open it. Enter on a value of 1000 fills the base with 1000;
    // rate 18 then fills 180.00 of ICMS.
    if (e.escreve() && poeEmEdicao()) {
        definirLivro(r, "BASE_CALCULO", e.baseCalculo);
        definirLivro(r, "ALIQUOTA", e.aliquota);
        definirLivro(r, "VALOR_ICMS", e.valorIcms);
        definirLivro(r, "ISENTAS", e.isentas);
        definirLivro(r, "OUTRAS", e.outras);
    }
    const QStringList &ordem = ordemLivroICMS();
    const int i = ordem.indexOf(campo);
    // After OUTRAS, index 7, the remainder is 0 and the cursor returns to CST_ICMS in the same
    // row. A column outside the list has index -1 and also leads to the first.
    dbgICMS->focarCampo(ordem[(i + 1) % ordem.size()]);
}

void FormularioLivroFiscal::pesquisarCFOP()
{
    const QString escolha = ::AbrirPesquisa(QStringLiteral("TPESQUISA_CFOP"));
    activateWindow();
    // Esc answers nothing, or "0": the CFOP stays as it was
    if (escolha.trimmed().isEmpty() || escolha.trimmed() == QLatin1String("0") || !poeEmEdicao())
        return;
    linhas().FieldByName(QStringLiteral("CFOP")).setAsString(escolha.trimmed());
    // The chosen CFOP is not checked against the states here; the cursor stays on it so that the
    // next Enter does that.
    dbgICMS->focarCampo(QStringLiteral("CFOP"));
}

// True means the key ends here, false leaves it to the focused widget. The order of the tests
// matters: a cell being typed comes first, then the ICMS grid, then Esc for all the grids, and the
// base class gets the rest.
bool FormularioLivroFiscal::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    // An open cell editor is a child of the grid and takes the focus itself, so descendants count
    // as the grid too.
    const bool naGrade = foco == dbgICMS || (foco && dbgICMS->isAncestorOf(foco));
    const bool outraGrade =
        foco && (foco == dbgFederal || foco == dbgIPI || foco == dbgSubstituicao || foco == dbgAcumulador);
    // a cell being typed keeps Enter, the arrows and Esc: its editor writes
    // the text and Enter then runs the column's rule
    if (naGrade && dbgICMS->editandoCelula()
        && (TeclaEnter(e) || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Escape))
        return false;
    if (naGrade && !dbgICMS->editandoCelula()) {
        switch (e->key()) {
        case Qt::Key_F1:
            // On another column F1 leaves the switch and ends in the base class.
            if (dbgICMS->campoAtual() != QLatin1String("CFOP"))
                break;
            pesquisarCFOP();
            return true;
        case Qt::Key_Insert:
            NovaLinha(true);
            return true;
        case Qt::Key_Delete:
            // Removes the current ICMS row alone, unlike Excluir. The key is consumed even when a
            // condition fails, so the grid never acts on it.
            if (!editando() && direitos().deletar && !linhas().IsEmpty()
                && Dialogs::Confirm(QStringLiteral("Confirma a exclusão ? ")))
                ApagarRegistro(linhas()); // written at once: no deletion waits for a save that may never come
            AtualizarBotoes();
            return true;
        case Qt::Key_Down:
            // a row being typed is saved before the cursor leaves it; the last
            // row gets no empty row after it
            if (editando() && !Grava())
                return true;
            // On row 3 of 3 the key stops here; on row 2 of 3 the answer is false and the grid
            // moves down.
            return linhas().IsEmpty() || linhas().RecNo() >= linhas().RecordCount();
        default:
            break;
        }
        if (TeclaEnter(e) || e->key() == Qt::Key_Up)
            return false; // the grid's own
    }
    if ((naGrade || outraGrade) && e->key() == Qt::Key_Escape) {
        // Esc saves a pending row before closing; if the save fails, the form stays open with the
        // row still in it.
        if (editando() && !Grava())
            return true;
        Close();
        return true;
    }
    return ManutencaoBase::FormKeyDown(e);
}
