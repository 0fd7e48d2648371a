/*
 * Keeps a numbered document of the working company and its grids of lines on top of the register
 * base. FormKeyDown is the entry for keys: one pressed in a grid goes to TeclaNaGrade with that
 * grid's dataset, the others go to the memo, number box and header rules and then to the base.
 * Grids and datasets are paired by position, so grades_ and LinhasDoDocumento must keep the same
 * order. The constructor of a form builds the number box before EnterNoNumero can run, since that
 * step uses caixa_ untested. GravarDocumento saves through the base's transaction and then opens
 * the document again by its number.
 */
#include "document_form.h"

#include "edit_grid.h"
#include "field_layout.h"
#include "record_values.h"

#include "core/data/conflict_retry.h"
#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include <algorithm>

namespace
{

// The global module is touched only when no connection is given. The form keeps the address of the
// result, so the connection must outlive the form.
Connection &conexaoDoDocumento(Connection *c) { return c ? *c : VIVudorov->CONEXAO; }

bool ehMemo(const QStringList &memos, const QString &foco)
{
    // With "dbObs*" the star is cut and "dbObs", "dbObs1" and "dbObsNota" all match; without the
    // star the whole name must be equal.
    for (const QString &m : memos)
        if (m.endsWith(QLatin1Char('*')) ? foco.startsWith(m.chopped(1)) : foco == m)
            return true;
    return false;
}

} // namespace

DefinicaoCadastro CabecalhoDocumento(const QString &classe, const QString &titulo, const QString &tabela,
                                     const QString &colunaNumero)
{
    DefinicaoCadastro d;
    d.classe = classe;
    d.titulo = titulo;
    d.tabela = tabela;
    // The order of the key columns matters: the company comes first, as chavePai supplies one
    // value, for EMPRESA, and the number completes the key.
    d.chave = {QStringLiteral("EMPRESA"), colunaNumero};
    d.codigo = ModoCodigo::Digitado;
    d.comConsultar = true;
    d.comImprimir = true;
    // The company is read each time the function is called, not when the declaration is built.
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações Antes de Sair !");
    return d;
}

DefinicaoDocumento DocumentoNumerado(const QString &caixa, const QString &painel, const QString &colunaNumero,
                                     const QString &tabela, const QString &gerador, const char *sqlUltimo)
{
    DefinicaoDocumento d;
    d.caixaNumero = caixa;
    d.painelNumero = painel;
    d.colunaNumero = colunaNumero;
    d.tabela = tabela;
    d.gerador = gerador;
    // Only the pointer is kept, so the SQL text must live as long as the form does; a string
    // literal meets this.
    d.sqlUltimo = sqlUltimo;
    return d;
}

// The base is constructed before conexao_ exists, so the connection is resolved from the parameter
// for each of them.
CadastroDocumento::CadastroDocumento(DefinicaoCadastro def, DefinicaoDocumento doc, Connection *conexao,
                                     QWidget *parent)
    : CadastroBase(std::move(def), &conexaoDoDocumento(conexao), parent), doc_(std::move(doc)),
      conexao_(&conexaoDoDocumento(conexao))
{
}

// Here the base gets only the query and the dataset; the connection serves this class's own steps,
// such as the generator and the highest number.
CadastroDocumento::CadastroDocumento(DefinicaoCadastro def, DefinicaoDocumento doc, Connection &conexao,
                                     ::Query &consulta, ClientDataSet &dados, QWidget *parent)
    : CadastroBase(std::move(def), consulta, dados, parent), doc_(std::move(doc)), conexao_(&conexao)
{
}

int CadastroDocumento::NumeroDocumento()
{
    // A new record on an empty dataset has no stored row yet, so the insert state is accepted too.
    // A number still null counts as 0.
    ClientDataSet &ds = Dados();
    return ds.Active() && (!ds.IsEmpty() || ds.State() == DataSetState::Insert)
               ? int(ds.FieldByName(doc_.colunaNumero).IsNull() ? 0 : ds.FieldByName(doc_.colunaNumero).AsInteger())
               : 0;
}

long long CadastroDocumento::MostraUltimo()
{
    // Without a query the panel is given 0 and the database is not asked.
    return MostrarUltimo(ultimo_, doc_.sqlUltimo ? UltimoDaEmpresa(ConexaoDocumento(), doc_.sqlUltimo) : 0);
}

QLineEdit *CadastroDocumento::MontarCaixaNumero()
{
    // The box gets a function rather than a number, so it can ask for the current one whenever it
    // needs it.
    caixa_ = CaixaNumero(*this, doc_.caixaNumero, doc_.painelNumero, [this] { return NumeroDocumento(); });
    return caixa_;
}

QLabel *CadastroDocumento::MontarUltimo()
{
    ultimo_ = PainelUltimo(*this, doc_.painelUltimo.isEmpty() ? doc_.painelNumero : doc_.painelUltimo,
                           doc_.nomeUltimo, doc_.rotuloUltimo);
    return ultimo_;
}

// ---------------------------------------------------------------- the header

void CadastroDocumento::MostrarDocumento(int numero)
{
    AbrirNoTamanho(this, QSize(kLarguraMaximaJanela, kAlturaMaximaJanela));
    Form::FormShow();
    if (PageControl)
        PageControl->setCurrentIndex(0);
    {
        // The block ends the waiting notice before the focus is moved to the number box.
        AguardeProcessando aguarde;
        // The generator is adjusted before the document is opened, so a number drawn from then on
        // starts from the table's highest one.
        if (!doc_.gerador.isEmpty())
            AjustarGerador(ConexaoDocumento(), doc_.tabela, doc_.colunaNumero, doc_.gerador);
        MostraUltimo();
        AbrirDocumento(numero);
    }
    if (caixa_)
        caixa_->setFocus();
}

void CadastroDocumento::EnterNoNumero()
{
    const int numero = NumeroDigitado(caixa_);
    if (numero == 0) {
        // While a document is being edited, 0 does nothing: the edit is neither dropped nor
        // replaced by a new record.
        if (!editando() && direitos().incluir)
            Manutencao(Dados(), 2);
        return;
    }
    // unsaved edits are dropped only when the user says so
    if (editando() && !PodeDeixarPara(numero))
        return;
    AguardeProcessando aguarde;
    // The lines are dropped even when the header is not in edit, as they can hold pending changes
    // of their own. The header is cancelled after them, and only then is the other document
    // opened.
    DescartarLinhas();
    if (editando())
        Dados().Cancel();
    AbrirDocumento(numero);
    // The result of the opening is not tested: the number typed is put back in the box even when
    // no such document was found.
    caixa_->setText(QString::number(numero));
}

const CodigoDoCabecalho *CadastroDocumento::CodigoDe(const QString &controle) const
{
    // The first entry for a control wins. The pointer returned goes into doc_.codigos and holds
    // only while that list is unchanged.
    for (const CodigoDoCabecalho &c : doc_.codigos)
        if (controle == c.controle)
            return &c;
    return nullptr;
}

void CadastroDocumento::PesquisarNoCabecalho(const QString &controle)
{
    const CodigoDoCabecalho *cod = CodigoDe(controle);
    if (!cod || !editando())
        return;
    const QString escolha = Pesquisar(cod->pesquisa);
    // The window is brought forward again whether or not a code was picked.
    activateWindow();
    if (escolha.isEmpty())
        return;
    // Text still waiting in a control goes into the record first, so that the comparison below
    // sees what the user typed.
    FieldDataLink::UpdateRecord(DATASOURCE);
    Field &campo = Dados().FieldByName(cod->coluna);
    // the code it held already (a new record's default) is named again, as
    // its row may have been registered from the search just now: cleared
    // first, so that the record's names are looked up once more
    if (campo.AsString().trimmed() == escolha.trimmed())
        campo.setValue(QVariant());
    campo.setValue(escolha);
}

void CadastroDocumento::FocarControle(const QString &nome)
{
    if (QWidget *w = controle(nome))
        MostrarControle(w);
}

void CadastroDocumento::CopiarValores(ClientDataSet &dados, const Row &valores,
                                      std::initializer_list<const char *> colunas)
{
    // Values and columns are paired by position, and a null still uses up its place: 5, null, 7
    // over A, B, C sets A and C and leaves B as it was. Columns past the end of the row are left
    // alone.
    size_t i = 0;
    for (const char *c : colunas) {
        if (i < valores.size() && !dbvalue::isNull(valores[i]))
            DefinirCampo(dados, c, valores[i]);
        ++i;
    }
}

void CadastroDocumento::DescartarLinhas()
{
    for (ClientDataSet *l : LinhasDoDocumento()) {
        if (!l->Active())
            continue;
        // The row being typed is closed before the pending changes of the whole dataset are
        // undone.
        if (DadosEmEdicao(*l))
            l->Cancel();
        l->CancelUpdates();
    }
}

bool CadastroDocumento::CancelarDocumento(ClientDataSet &dados)
{
    // The state is taken before the base acts, to tell an edit that was cancelled from no edit at
    // all. If the document is still in edit afterwards, the lines are kept.
    const bool estava = editando();
    // The call names the base, so an override of Manutencao may call this method without coming
    // back to itself.
    CadastroBase::Manutencao(dados, 6);
    if (!estava || editando())
        return false;
    DescartarLinhas();
    return true;
}

// ---------------------------------------------------------------- the quick menu

QAction *CadastroDocumento::EntradaDoMenu(QMenu *menu, const char *nome, const char *rotulo, std::function<void()> faz)
{
    QAction *a = menu->addAction(QString::fromUtf8(rotulo));
    a->setObjectName(QString::fromLatin1(nome));
    // The form is the context of the connection, so the entry stops calling `faz` once the form is
    // destroyed.
    connect(a, &QAction::triggered, this, [faz = std::move(faz)] { faz(); });
    return a;
}

void CadastroDocumento::MostrarMenuDocumento(QMenu *menu)
{
    // The position is in screen coordinates, and popup returns at once without waiting for a
    // choice.
    if (Dados().Active() && !Dados().IsEmpty())
        menu->popup(doc_.posicaoMenu);
}

// ---------------------------------------------------------------- the item grid

GradeEditavel *CadastroDocumento::MontarGradeItens(ModeloGradeEditavel *modelo, DataSource *dados,
                                                   const QString &painel, const QString &nome,
                                                   std::function<bool()> podeEditar)
{
    // The default asks editando() at each call, so the cells open and close with the document with
    // no further step.
    modelo->podeEditar = podeEditar ? std::move(podeEditar) : std::function<bool()>([this] { return editando(); });
    auto *g = new GradeEditavel(modelo, dados, this);
    g->setObjectName(nome);
    g->OnEnter = [this, g](const QString &campo) { EnterNaLinha(*g, campo); };
    // The order of these calls decides the dataset of each grid: the first one registered uses the
    // first entry of LinhasDoDocumento.
    grades_.push_back(g);
    if (!painel.isEmpty())
        ColocarNoPainel(painel, g);
    return g;
}

GradeEditavel *CadastroDocumento::GradeDoFoco() const
{
    // While a cell is being typed the focus is in its editor, a widget inside the grid, so
    // ancestors are tested as well as the grid itself.
    QWidget *w = focusWidget();
    if (!w)
        return nullptr;
    for (GradeEditavel *g : grades_)
        if (w == g || g->isAncestorOf(w))
            return g;
    return nullptr;
}

void CadastroDocumento::LiberarDigitacao(std::initializer_list<GradeEditavel *> grades, bool sim)
{
    // Typing or the edit key opens a cell; a double click does not.
    const auto gatilhos =
        sim ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed : QAbstractItemView::NoEditTriggers;
    for (GradeEditavel *g : grades)
        g->setEditTriggers(gatilhos);
}

namespace {

// a line's code: its first column that takes typing, past a line number
// the form keeps
QString colunaDoCodigo(const GradeEditavel &grade)
{
    for (const ColunaGrade &c : grade.modeloGrade()->colunasGrade())
        if (c.editavel)
            return c.campo;
    // With no column open to typing, column 1 stands in for the code.
    return grade.modeloGrade()->campo(1);
}

} // namespace

void CadastroDocumento::EnterNaLinha(GradeEditavel &grade, const QString &campo)
{
    SeguirNaGrade(grade, campo, colunaDoCodigo(grade));
}

void CadastroDocumento::SeguirNaGrade(GradeEditavel &grade, const QString &campo, const QString &codigo)
{
    const int k = grade.modeloGrade()->coluna(campo);
    // A column that is not found and the last one both give an empty name, which sends the focus
    // to the code. With columns 0 to 2, Enter in 1 goes to 2, and Enter in 2 asks for 3 and goes
    // back.
    const QString seguinte = k < 0 ? QString() : grade.modeloGrade()->campo(k + 1);
    grade.focarCampo(seguinte.isEmpty() ? codigo : seguinte);
}

bool CadastroDocumento::TeclaNaGrade(GradeEditavel &grade, ClientDataSet &linhas, QKeyEvent *e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool temLinhas = linhas.Active() && !linhas.IsEmpty();
    switch (e->key()) {
    case Qt::Key_Insert:
        // Editing is not tested here: IncluirLinha itself decides whether a line may be added.
        if (IncluirLinha(grade))
            grade.focarCampo(colunaDoCodigo(grade));
        return true;
    case Qt::Key_Delete:
        // The key is taken even when nothing can be deleted, so the grid does not act on it.
        if (!editando() || !temLinhas)
            return true;
        // an empty question: the line goes at once
        if (doc_.confirmaExclusao.isEmpty() || Dialogs::Confirm(doc_.confirmaExclusao)) {
            // The line goes before LinhaExcluida is called, so totals worked out there no longer
            // count it.
            linhas.Delete();
            LinhaExcluida(grade);
        }
        return true;
    case Qt::Key_F1: {
        // the line being typed counts, the list's first one too
        const bool naLinha = temLinhas || (linhas.Active() && DadosEmEdicao(linhas));
        if (!editando() || (!naLinha && !doc_.buscaSemLinhas))
            return true;
        // on an empty list the search is of a new line's code (the search adds it)
        const QString coluna = naLinha ? grade.campoAtual() : colunaDoCodigo(grade);
        const std::optional<BuscaDaColuna> busca = BuscaNaColuna(grade, coluna);
        if (!busca)
            return true;
        const QString escolha = Pesquisar(busca->pesquisa);
        activateWindow();
        // The state is tested again because the search may have added the first line in the
        // meantime.
        if (!escolha.isEmpty() && linhas.Active() && (!linhas.IsEmpty() || DadosEmEdicao(linhas))) {
            if (!DadosEmEdicao(linhas))
                linhas.Edit();
            linhas.FieldByName(busca->destino).setValue(escolha.toInt());
            linhas.Post();
            grade.focarCampo(coluna);
        }
        return true;
    }
    case Qt::Key_F11:
        if (temLinhas)
            TeclaF11NaLinha(grade);
        return true;
    case Qt::Key_Down:
        if (doc_.baixo == RegraBaixo::DaGrade)
            return false;
        if (doc_.baixo == RegraBaixo::SoGrava) {
            if (!grade.editandoCelula() && DadosEmEdicao(linhas))
                linhas.Post();
            return false;
        }
        if (DadosEmEdicao(linhas))
            linhas.Post();
        return linhas.RecNo() >= linhas.RecordCount(); // no new line past the last
    case Qt::Key_Escape:
        if (grade.editandoCelula())
            return false; // the cell's editor drops what was typed
        FocarControle(doc_.focoEsc.isEmpty() ? doc_.caixaNumero : doc_.focoEsc);
        return true;
    case Qt::Key_T:
    case Qt::Key_C:
        // Without Ctrl these are plain letters and must reach the cell.
        if (!ctrl)
            return false;
        if (temLinhas)
            TributacaoDaLinha(grade, e->key() == Qt::Key_T);
        return true;
    default:
        break;
    }
    // F1 and F11 have returned above; the other function keys go to the base, so they work from
    // inside the grid too.
    if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12)
        return CadastroBase::FormKeyDown(e);
    return false;
}

int CadastroDocumento::ProximaLinha(ClientDataSet &linhas)
{
    long long maior = 0;
    if (linhas.Active()) {
        const int coluna = linhas.FieldByName(QStringLiteral("ITEM")).index();
        for (int r = 0; r < linhas.RecordCount(); ++r) {
            const QVariant &v = linhas.cell(r, coluna);
            maior = std::max(maior, dbvalue::isNull(v) ? 0LL : dbvalue::toInt(v));
        }
    }
    return int(maior + 1);
}

void CadastroDocumento::NovaLinha(ClientDataSet &linhas, int item)
{
    // A line still being typed is posted before the dataset moves away from it.
    if (DadosEmEdicao(linhas))
        linhas.Post();
    if (!linhas.IsEmpty())
        linhas.Last();
    linhas.Append();
    DefinirCampo(linhas, "EMPRESA", EmpresaAtual);
    // The header must have its number by now, or the line is written with 0. The new line is left
    // unposted for the caller to fill in.
    linhas.FieldByName(doc_.colunaNumero).setValue(NumeroDocumento());
    DefinirCampo(linhas, "ITEM", item);
}

// ---------------------------------------------------------------- the totals panel

void CadastroDocumento::EsticarPainel(const QString &painel)
{
    if (QWidget *p = controle(painel); p && p->layout())
        if (auto *caixa = qobject_cast<QBoxLayout *>(p->layout()))
            caixa->addStretch(1);
}

QLabel *CadastroDocumento::TotalNoPainel(const QString &painel, const QString &rotulo, const QString &nome, int largura)
{
    ColocarNoPainel(painel, new QLabel(rotulo, this));
    auto *total = new QLabel(this);
    total->setObjectName(nome);
    total->setFrameShape(QFrame::StyledPanel);
    total->setMinimumWidth(largura);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ColocarNoPainel(painel, total);
    return total;
}

// ---------------------------------------------------------------- the save

void CadastroDocumento::GravarLinhas(ClientDataSet &linhas, const QString &recusa)
{
    // The row still being typed is posted first, so that it is among the changes applied.
    if (DadosEmEdicao(linhas))
        linhas.Post();
    AplicarNaTransacao(linhas, recusa);
}

Row CadastroDocumento::LerSobTrava(Connection &c, ClientDataSet &dados, const char *travar, const char *ler,
                                   std::initializer_list<const char *> colunas)
{
    const auto porSql = [travar](Connection &conexao, int numero) {
        ::Query trava(&conexao);
        trava.setSQL(QString::fromLatin1(travar));
        trava.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        trava.setParam(QStringLiteral("NUMERO"), numero);
        // The count of rows updated tells whether the document still exists: zero means it is
        // gone.
        return ExecutarAguardando(trava) > 0;
    };
    return LerSobTrava(c, dados, porSql, ler, colunas);
}

Row CadastroDocumento::LerSobTrava(Connection &c, ClientDataSet &dados,
                                   const std::function<bool(Connection &, int numero)> &travar, const char *ler,
                                   std::initializer_list<const char *> colunas)
{
    const int numero = NumeroDocumento();
    // The lock comes before the read, so the values compared below cannot change before the
    // transaction ends.
    if (!travar(c, numero))
        throw RegistroAlteradoPorOutroUsuario();
    const auto lida = PrimeiraLinha(c, ler, {EmpresaAtual, numero});
    if (!lida)
        throw RegistroAlteradoPorOutroUsuario();
    size_t i = 0;
    for (const char *coluna : colunas) {
        // The comparison is with the value as it was read, not as edited. If SITUACAO was read as
        // 1 and the user set 2, a row still at 1 passes and a row at 3 is refused. A result with
        // fewer values than `colunas` is refused too.
        if (i >= lida->size() ||
            TextoDoValor((*lida)[i]) != TextoDoValor(dados.FieldByName(QString::fromLatin1(coluna)).OldValue()))
            throw RegistroAlteradoPorOutroUsuario();
        ++i;
    }
    return *lida;
}

bool CadastroDocumento::GravarDocumento(const std::function<void()> &antes,
                                        const std::function<void(Connection &)> &tambem)
{
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (!editando())
        return false;
    // The number is kept now because the document is opened again by it after the save.
    const int numero = NumeroDocumento();
    bool gravou = false;
    {
        AguardeProcessando aguarde;
        // This runs before the transaction starts, so the values it sets in the record are there
        // to be saved.
        if (antes)
            antes();
        gravou = GravarNumaTransacao(tambem);
    }
    if (!gravou)
        return false; // told by the base; the document stays as typed, in edit
    AbrirDocumento(numero);
    MostraUltimo();
    return true;
}

// ---------------------------------------------------------------- keys

bool CadastroDocumento::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const QString foco = w ? w->objectName() : QString();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (GradeEditavel *g = GradeDoFoco()) {
        std::vector<ClientDataSet *> linhas = LinhasDoDocumento();
        const size_t k = size_t(std::find(grades_.begin(), grades_.end(), g) - grades_.begin());
        // A grid with no dataset at its position falls through to the header's rules.
        if (k < linhas.size())
            return TeclaNaGrade(*g, *linhas[k], e);
    }
    // Memos are tested before Enter is handled below, otherwise a new line in the text would be
    // treated as a move to the next control.
    if (ehMemo(doc_.memos, foco)) {
        if (e->key() == Qt::Key_Escape) {
            FocarControle(doc_.caixaNumero);
            return true;
        }
        if (enter || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)
            return false; // the memo keeps its lines
    }
    if (e->key() == Qt::Key_F1) {
        // F1 ends here even when the control has no search of its own; it does not reach the base.
        PesquisarNoCabecalho(foco);
        return true;
    }
    if (enter && caixa_ && foco == caixa_->objectName()) {
        EnterNoNumero();
        return true;
    }
    // The form's own step runs first, and its false keeps the base from handling this Enter.
    if (enter && !EnterNoCabecalho(foco))
        return true;
    return CadastroBase::FormKeyDown(e);
}
