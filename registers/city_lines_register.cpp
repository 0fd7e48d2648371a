/*
 * Keeps a master record and its city lines in step across two datasets. The lines are read again
 * after the steps that can bring another record on show, are changed in memory, and go to the
 * database in the same transaction as the record. CadastroBase does the record's own work, and the
 * overrides here wrap it and bring the lines along. While Grava has adiando_ set, a refusal is
 * parked in recusa_, and mostrarRecusaAdiada shows it once the transaction scope has closed.
 */
#include "city_lines_register.h"

#include "city_forms.h"

#include "core/data/connection.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"

#include <QKeyEvent>

#include <algorithm>

DefinicaoCadastro DefinicaoCadastroComCidades(const QString &classe, const QString &titulo, const QString &tabela,
                                              const QString &colunaCodigo)
{
    DefinicaoCadastro d;
    d.classe = classe;
    d.titulo = titulo;
    d.tabela = tabela;
    d.chave = {QStringLiteral("EMPRESA"), colunaCodigo};
    d.campoNome = QStringLiteral("DESCRICAO");
    d.codigo = ModoCodigo::MaiorMaisUm;
    // Captures nothing and reads EmpresaAtual when called, so the key follows the company current
    // at that moment, not the one current when the declaration was built.
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.enterCarregaCodigo = true;
    d.zoomListagem = 121;
    return d;
}

CampoCadastro PainelCidades(const QString &teclas)
{
    CampoCadastro cidades{QStringLiteral("pnCidades"), QString(), teclas};
    cidades.proprio = true;
    return cidades;
}

// The two line arguments are kept as pointers, so the caller's query and dataset must outlive the
// form.
CadastroComCidades::CadastroComCidades(DefinicaoCadastro def, DefinicaoLinhasCidades linhas, ::Query &consulta,
                                       ClientDataSet &dados, ::Query &sqlLinhas, ClientDataSet &linhasDados,
                                       QWidget *parent)
    : CadastroBase(std::move(def), consulta, dados, parent), defLinhas_(std::move(linhas)), sqlLinhas_(&sqlLinhas),
      linhas_(&linhasDados)
{
    // typing into the record on show starts no edit: "alter" does, under its right
    setAutoEdit(DATASOURCE, false);
    dsCidades = new DataSource(linhas_, this);
    dsCidades->setObjectName(QStringLiteral("dsCidades"));
}

void CadastroComCidades::carregarLinhas()
{
    ClientDataSet &r = Dados();
    // A record being inserted counts as on show even when the dataset has no rows yet. Without a
    // record, code 0 is passed, so the query still gets both of its parameters.
    const bool comRegistro = r.Active() && (!r.IsEmpty() || r.State() == DataSetState::Insert);
    const QVariant codigo = comRegistro ? r.FieldByName(defLinhas_.colunaCodigo).Value() : QVariant(0);
    AbrirConsulta(*sqlLinhas_, *linhas_, {EmpresaAtual, codigo});
}

void CadastroComCidades::FormShow()
{
    CadastroBase::FormShow();
    carregarLinhas();
}

void CadastroComCidades::NovoRegistro(ClientDataSet &dados)
{
    dados.FieldByName(QStringLiteral("ANOTACAO")).setAsString(QStringLiteral("."));
}

void CadastroComCidades::Manutencao(ClientDataSet &dados, int tag)
{
    CadastroBase::Manutencao(dados, tag);
    // The base runs first because both branches depend on the state it leaves. On tag 6 the
    // pending line changes are dropped only if the record really left editing; otherwise they stay
    // with it.
    if (tag == 2)
        carregarLinhas(); // the new record's lines: none
    else if (tag == 6 && !editando())
        linhas_->CancelUpdates();
}

void CadastroComCidades::AbrirPesquisa()
{
    CadastroBase::AbrirPesquisa();
    carregarLinhas();
}

bool CadastroComCidades::FormKeyDown(QKeyEvent *e)
{
    // These keys apply while the focus is on the grid itself and no cell is being typed into; in a
    // cell, Delete or Esc must keep its editing meaning.
    if (grade_ && focusWidget() == grade_ && !gradeEditando()) {
        switch (e->key()) {
        case Qt::Key_Insert: IncluirLinha(); return true;
        case Qt::Key_Delete: ExcluirLinha(); return true;
        // F1 is consumed even in a column without a city search, so the base never sees it from
        // the grid.
        case Qt::Key_F1:
            if (pesquisaNaCelula())
                PesquisarCidadeDaLinha();
            return true;
        case Qt::Key_Escape:
            if (QWidget *w = controle(defLinhas_.controleNome))
                w->setFocus();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Returns before the base is called, so its own handling of Enter and the arrows
            // cannot act on them.
            return false; // the grid's own moves
        default: break;
        }
    }
    // Enter in the code of a record on show loads the record typed there
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Worked out before the base call, since handling Enter may move the focus or change the
    // record's state.
    const bool carregava = enter && Dados().State() != DataSetState::Insert &&
                           focusWidget() == controle(defLinhas_.controleCodigo);
    const bool r = CadastroBase::FormKeyDown(e);
    if (carregava && !editando())
        carregarLinhas();
    return r;
}

void CadastroComCidades::IncluirLinha()
{
    if (!editando())
        return;
    ClientDataSet &l = *linhas_;
    // Closes a line still being edited, so the walk below sees its number and Append starts from
    // browse state.
    l.CheckBrowseMode();
    long long maior = 0;
    for (l.First(); !l.Eof(); l.Next())
        maior = std::max(maior, l.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger());
    l.Append();
    l.FieldByName(QStringLiteral("EMPRESA")).setValue(Dados().FieldByName(QStringLiteral("EMPRESA")).Value());
    l.FieldByName(defLinhas_.colunaCodigo).setValue(Dados().FieldByName(defLinhas_.colunaCodigo).Value());
    l.FieldByName(QStringLiteral("SEQUENCIA")).setAsInteger(maior + 1);
    if (grade_)
        grade_->setFocus();
    // Called last, when the key is filled and the grid has the focus, so an override can rely on
    // the key and move the focus elsewhere.
    NovaLinha(l);
}

void CadastroComCidades::ExcluirLinha()
{
    ClientDataSet &l = *linhas_;
    // An appended line that is not posted yet still counts as a line to remove, even if the
    // dataset is otherwise empty.
    if (!l.Active() || (l.IsEmpty() && l.State() != DataSetState::Insert))
        return;
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão dessa Cidade ")))
        return;
    if (l.State() == DataSetState::Insert) {
        l.Cancel(); // a line never written
        return;
    }
    l.Delete();
    // a record not yet written takes its lines with it on save
    if (Dados().State() == DataSetState::Insert)
        return;
    if (const std::optional<DbError> recusa = AplicarOuDesfazer(l))
        MostrarRecusa(*recusa);
}

void CadastroComCidades::PesquisarCidadeDaLinha()
{
    if (!Dados().Active() || (Dados().IsEmpty() && Dados().State() != DataSetState::Insert))
        return; // no record on show
    ClientDataSet &l = *linhas_;
    if (!l.Active() || (l.IsEmpty() && l.State() != DataSetState::Insert))
        return; // no line to take the city
    TPESQUISA_CIDADE pesquisa;
    pesquisa.setParent(this, pesquisa.windowFlags() | Qt::Dialog);
    const QString codigo = ExecutarPesquisa(pesquisa);
    activateWindow();
    // Grava returns false unless the record is being edited, so the record goes into edit here;
    // otherwise the line's new city could not be saved.
    if (!editando()) {
        Dados().Edit();
        AtualizarBotoes();
    }
    if (codigo.isEmpty())
        return;
    // A line already in insert or edit keeps that state, and with it the values entered so far;
    // only a browsing line has to be opened.
    if (l.State() == DataSetState::Browse)
        l.Edit();
    l.FieldByName(QStringLiteral("CIDADE")).setAsInteger(codigo.toLongLong());
    // Puts the city into the dataset's pending changes; the database gets it when the lines are
    // applied.
    l.Post();
}

bool CadastroComCidades::aplicarLinhas()
{
    ClientDataSet &l = *linhas_;
    // The dataset belongs to the caller, so its handler is borrowed for this one call and put back
    // on the normal path and on an exception alike.
    const auto anterior = l.OnReconcileError;
    l.OnReconcileError = [this](ClientDataSet &, const DbError &e, UpdateKind, ReconcileAction &a) {
        // The first error is kept, so a later one cannot hide the cause.
        if (!recusa_)
            recusa_ = e;
        a = ReconcileAction::Abort;
    };
    int erros = 0;
    try {
        // Zero tolerated errors: the first refused line stops the run.
        erros = l.ApplyUpdates(0);
    } catch (...) {
        l.OnReconcileError = anterior;
        throw;
    }
    l.OnReconcileError = anterior;
    // Covers errors counted without the handler having stored one, so a failed save still has a
    // message to show.
    if (erros > 0 && !recusa_)
        recusa_ = DbError(QStringLiteral("A gravação foi recusada pelo banco de dados."));
    return erros == 0;
}

void CadastroComCidades::MostrarRecusa(const DbError &erro)
{
    // Reached from inside the transaction through the base's save. Parking the error avoids
    // holding the transaction open while the user reads a message; the first refusal wins here
    // too.
    if (adiando_) {
        if (!recusa_)
            recusa_ = erro;
        return;
    }
    CadastroBase::MostrarRecusa(erro);
}

void CadastroComCidades::mostrarRecusaAdiada()
{
    // Cleared first, so a refusal raised from here on is shown at once instead of being parked.
    adiando_ = false;
    if (recusa_) {
        const DbError e = *recusa_;
        recusa_.reset();
        CadastroBase::MostrarRecusa(e);
    }
}

bool CadastroComCidades::Grava()
{
    // Moves text still sitting in a control into the record before the state is tested and
    // anything is written.
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (!editando())
        return false;
    ClientDataSet &l = *linhas_;
    // A half-typed line must be posted here to be among the changes applied below.
    l.CheckBrowseMode();
    Connection &conexao = *Consulta().connection();
    bool gravou = false;
    adiando_ = true;
    recusa_.reset();
    try {
        TransactionScope tx(conexao);
        gravou = CadastroBase::Grava();
        if (gravou) {
            // the lines follow the record's key as written (another
            // workstation may have taken the code shown)
            const QVariant empresa = Dados().FieldByName(QStringLiteral("EMPRESA")).Value();
            const QVariant codigo = Dados().FieldByName(defLinhas_.colunaCodigo).Value();
            // If the record was shown as 12 but written as 13, its lines still carry 12 and are
            // rekeyed to 13 before they are applied. Lines that already match are skipped, so they
            // gain no needless update.
            for (l.First(); !l.Eof(); l.Next()) {
                if (l.FieldByName(defLinhas_.colunaCodigo).Value() == codigo &&
                    l.FieldByName(QStringLiteral("EMPRESA")).Value() == empresa)
                    continue;
                l.Edit();
                l.FieldByName(QStringLiteral("EMPRESA")).setValue(empresa);
                l.FieldByName(defLinhas_.colunaCodigo).setValue(codigo);
                l.Post();
            }
            gravou = aplicarLinhas();
        }
        if (gravou)
            tx.commit();
    } catch (...) {
        // Without this reset the next refusal outside a save would be parked and never shown. The
        // scope has already been left uncommitted by the time this runs.
        adiando_ = false;
        recusa_.reset();
        throw;
    }
    // This happens when the record was accepted but a line was refused: the record is back in
    // browse with changes still pending, and editing must resume for another save to be possible.
    if (!gravou && Dados().State() == DataSetState::Browse && Dados().ChangeCount() > 0)
        Dados().Edit(); // the record's write went with the transaction: still to be saved
    mostrarRecusaAdiada();
    AtualizarBotoes();
    return gravou;
}
