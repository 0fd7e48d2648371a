/*
 * Edits one CAIXA row in plain fields bound through a DataSource, with the dataset's own state
 * deciding what is allowed. FormKeyDown hands the maintenance keys to Novo, Alterar, Excluir,
 * Gravar and Cancelar: the first two open an edit, Gravar posts it and applies it in a
 * transaction, Cancelar drops it. The account, its type, the closed flag and the day lock are not
 * looked up here, so DefinirConta has to supply them before Novo or Alterar can judge a row. The
 * dataset belongs to the cash data module, so cursor moves and cancelled updates take effect
 * beyond this form.
 */
#include "cash_book_item_form.h"

#include "cash_book.h"

#include "cash/cash_form_support.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/supervisor_release.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/dberror.h"
#include "core/forms/register_form.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTime>
#include <QVBoxLayout>

namespace {

using namespace caixa_forms;

ClientDataSet &caixa()
{
    return DMCaixa->CAIXA;
}

// Takes a pointer to member, so direito(&DireitosCadastro::incluir) reads that one flag from the
// rights filed under this form's name, not under the cash book's.
bool direito(bool DireitosCadastro::*qual)
{
    return DireitosDoFormulario(QStringLiteral("TLCT_CAIXA_ITEM")).*qual;
}

} // namespace

TLCT_CAIXA_ITEM::TLCT_CAIXA_ITEM(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TLCT_CAIXA_ITEM"));
    setCaption(QStringLiteral("MANUTENÇÃO DE CAIXA"));
    setNavigationKeys(true);
    dados_ = new DataSource(&caixa(), this);
    GravarLinhasDigitadasPeloLancador(caixa());
    dados_->AntesDeEditar = [] { return false; }; // typing starts no edit: F2 or F3 do
    // A width of 0 sets no maximum, which lets the history field stretch with the grid.
    auto campo = [this](const char *nome, const char *coluna, int largura) {
        auto *e = new DBEdit(QString::fromLatin1(nome), dados_, QString::fromLatin1(coluna), this);
        if (largura > 0)
            e->setMaximumWidth(largura);
        return e;
    };
    dbLancamento = campo("dbLancamento", "NUMERO", 100);
    dbConta = campo("dbConta", "CONTA_CORRENTE", 90);
    lblNomeConta = new QLabel(this);
    lblNomeConta->setObjectName(QStringLiteral("lblNomeConta"));
    dbData = campo("dbData", "DATA", 100);
    dbPlano = campo("dbPlano", "PLANO_CONTAS", 90);
    lblNomePlano = new QLabel(this);
    lblNomePlano->setObjectName(QStringLiteral("lblNomePlano"));
    dbHistorico = campo("dbHistorico", "HISTORICO", 0);
    dbHistorico->setCharCase(CharCase::UpperCase);
    dbDebito = campo("dbDebito", "DEBITO", 140);
    dbCredito = campo("dbCredito", "CREDITO", 140);
    lblStatus = new QLabel(
        QStringLiteral("F2 - Novo   F3 - Alterar   F4 - Excluir   F5 - Gravar   F6 - Cancelar   F9 - Sair"), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));

    auto *g = new QGridLayout;
    int r = 0;
    // Captures the row counter r by reference and advances it. The history row is placed by hand
    // further down because its field spans two columns, so it has to advance r itself.
    auto linha = [&](const QString &rotulo, QWidget *a, QWidget *b = nullptr) {
        g->addWidget(new QLabel(rotulo, this), r, 0);
        g->addWidget(a, r, 1);
        if (b)
            g->addWidget(b, r, 2);
        ++r;
    };
    linha(QStringLiteral("Lançamento"), dbLancamento);
    linha(QStringLiteral("Conta Movimento"), dbConta, lblNomeConta);
    linha(QStringLiteral("Data"), dbData);
    linha(QStringLiteral("Plano Contas"), dbPlano, lblNomePlano);
    g->addWidget(new QLabel(QStringLiteral("Histórico"), this), r, 0);
    g->addWidget(dbHistorico, r++, 1, 1, 2);
    linha(QStringLiteral("R$ Débito"), dbDebito);
    linha(QStringLiteral("R$ Crédito"), dbCredito);
    g->setColumnStretch(2, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch(1);
    v->addWidget(lblStatus);
    resize(620, 320);
    // The two names are plain labels, not bound controls, so they follow the current row only
    // through this signal.
    connect(dados_, &DataSource::dataChanged, this, [this] { mostrarNomes(); });
}

TLCT_CAIXA_ITEM::~TLCT_CAIXA_ITEM()
{
    // dados_ is a child object, destroyed only after this body has run; detaching it first cuts
    // the tie to the module's dataset while the form is still whole.
    dados_->setDataSet(nullptr);
}

// Takes a snapshot: a later change of the account or of its lock is not seen here until this is
// called again.
void TLCT_CAIXA_ITEM::DefinirConta(int conta, const QString &tipo, const QString &encerrada, bool travado,
                                   const QDate &dia)
{
    conta_ = conta;
    tipo_ = tipo;
    encerrada_ = encerrada;
    travado_ = travado;
    dia_ = dia;
}

void TLCT_CAIXA_ITEM::FormShow()
{
    Form::FormShow();
    mostrarNomes();
    dbLancamento->setFocus();
}

// The form can be shown over a closed dataset, so Novo, Alterar, Excluir and the key handler test
// this before they touch a row.
bool TLCT_CAIXA_ITEM::disponivel() const
{
    return caixa().Active();
}

// Append leaves the dataset in Insert and Edit leaves it in Edit. Both hold unsaved input, so both
// bar a second edit, a deletion and closing the form.
bool TLCT_CAIXA_ITEM::Editando() const
{
    return caixa().State() == DataSetState::Edit || caixa().State() == DataSetState::Insert;
}

void TLCT_CAIXA_ITEM::mostrarNomes()
{
    // The order of the test matters: IsEmpty is asked only of an open dataset. With no row, both
    // labels are cleared instead of keeping the previous names.
    const bool linha = disponivel() && !caixa().IsEmpty();
    lblNomeConta->setText(linha ? caixa().FieldByName(QStringLiteral("NOME_CC")).AsString() : QString());
    lblNomePlano->setText(linha ? caixa().FieldByName(QStringLiteral("NOME_PLANO")).AsString() : QString());
}

void TLCT_CAIXA_ITEM::Novo()
{
    if (!disponivel() || Editando() || !direito(&DireitosCadastro::incluir))
        return;
    // Read once and used for the refusal test, DATA, CONCILIADO_DATA and LACTO_DATA, so these
    // agree even if midnight passes meanwhile. LACTO_HORA comes from the local clock instead.
    const QDate hoje = hojeNoServidor();
    // the cash book's rule for a new row (it is dated today, which no lock closes)
    const QString recusa = RecusaNovoLancamento(encerrada_, travado_, hoje, hoje);
    if (!recusa.isEmpty()) {
        Dialogs::Warning(recusa);
        return;
    }
    caixa().Last();
    caixa().Append();
    auto definir = [](const char *c, const QVariant &v) { caixa().FieldByName(QString::fromLatin1(c)).setValue(v); };
    definir("EMPRESA", EmpresaAtual);
    definir("DATA", hoje);
    definir("NUMERO", TDMCaixa::Ultimo(conexao()));
    definir("CONTA_CORRENTE", conta_);
    definir("PLANO_CONTAS", 0);
    definir("HISTORICO", QString());
    // Provisional: Gravar sets TIPO again from whichever amount is positive.
    definir("TIPO", QStringLiteral("D"));
    definir("CREDITO", QVariant::fromValue(Decimal()));
    definir("DEBITO", QVariant::fromValue(Decimal()));
    // A new row starts out reconciled as of today, so once saved it meets the CONCILIADO = 'S'
    // condition of the printed statements.
    definir("CONCILIADO", QStringLiteral("S"));
    definir("CONCILIADO_DATA", hoje);
    definir("DEVOLVIDO", QStringLiteral("N"));
    definir("LACTO_USUARIO", NomeProprio(UsuarioAtual));
    definir("LACTO_TERMINAL", NomeProprio(NomeTerminal));
    definir("LACTO_DATA", hoje);
    definir("LACTO_HORA", QTime::currentTime());
    dbPlano->setFocus();
}

void TLCT_CAIXA_ITEM::Alterar()
{
    if (!disponivel() || Editando() || caixa().IsEmpty() || !direito(&DireitosCadastro::alterar))
        return;
    // Both conditions must hold to refuse: the flag handed over by DefinirConta, and the lock rule
    // applied to this row's own date and the account type.
    if (travado_ && DiaTravado(tipo_, caixa().FieldByName(QStringLiteral("DATA")).AsDate(), hojeNoServidor())) {
        Dialogs::Warning(QString::fromUtf8(AvisoDiaTravado));
        return;
    }
    caixa().Edit();
    dbPlano->setFocus();
}

bool TLCT_CAIXA_ITEM::Gravar()
{
    if (!Editando())
        return false;
    // the same checks as every other save of a hand-typed row
    const Decimal debito = caixa().FieldByName(QStringLiteral("DEBITO")).AsDecimal();
    const Decimal credito = caixa().FieldByName(QStringLiteral("CREDITO")).AsDecimal();
    // The credit goes first. Both arguments are Decimal, so swapping them would still compile.
    const QString recusa = ValidarLancamento(credito, debito);
    if (!recusa.isEmpty()) {
        Dialogs::Warning(recusa);
        dbCredito->setFocus();
        return false;
    }
    if (!PermissaoAlterar())
        return false;
    // TIPO follows the positive amount: debit 150.00 with credit 0 gives D. The credit is tested
    // last, so C would win if both were positive, and with neither positive TIPO keeps its value.
    if (debito.sign() > 0)
        caixa().FieldByName(QStringLiteral("TIPO")).setValue(QStringLiteral("D"));
    if (credito.sign() > 0)
        caixa().FieldByName(QStringLiteral("TIPO")).setValue(QStringLiteral("C"));
    try {
        // Post moves the typed values into the change log, which is what gets applied.
        // MergeChangeLog waits until after the commit, so the log is cleared only once the
        // database holds the row.
        caixa().Post();
        TransactionScope tx(conexao());
        AplicarNaTransacao(caixa(), RegistroAlteradoPorOutroUsuario().message());
        tx.commit();
        caixa().MergeChangeLog();
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return false;
    } catch (const std::exception &e) {
        Dialogs::Warning(QString::fromUtf8(e.what()));
        return false;
    }
    mostrarNomes();
    return true;
}

void TLCT_CAIXA_ITEM::Cancelar()
{
    // The question is asked only when an edit is open; otherwise the key does nothing.
    if (!Editando() || !Dialogs::Confirm(QStringLiteral("Deseja Cancelar?")))
        return;
    caixa().Cancel();
}

// Unlike Alterar, this does not look at travado_: the refusal rests on the account type and the
// row's date alone.
void TLCT_CAIXA_ITEM::Excluir()
{
    if (!disponivel() || Editando() || caixa().IsEmpty() || !direito(&DireitosCadastro::deletar))
        return;
    // the cash book's deletion rule and its supervisor's release
    if (ExclusaoNegada(tipo_, caixa().FieldByName(QStringLiteral("DATA")).AsDate(), hojeNoServidor())) {
        Dialogs::Warning(QString::fromUtf8(AvisoExclusaoNegada));
        return;
    }
    // A user flagged S skips the release; for others a refused release ends the deletion before
    // the confirmation is asked.
    if (UsuarioSuper != QLatin1String("S") && !PedirLiberacaoSupervisor())
        return;
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    try {
        TransactionScope tx(conexao());
        caixa().Delete();
        AplicarNaTransacao(caixa(), RegistroAlteradoPorOutroUsuario().message());
        tx.commit();
        caixa().MergeChangeLog();
    } catch (const DbError &e) {
        // Delete has already taken the row out of the local data, so cancelling brings it back
        // into the grid. This drops whatever else is pending in the change log too.
        caixa().CancelUpdates();
        Dialogs::Error(e.message());
    }
}

bool TLCT_CAIXA_ITEM::FormCloseQuery()
{
    // Offers no choice to save or discard: the user has to finish with Gravar or Cancelar before
    // the form closes.
    if (Editando()) {
        Dialogs::Warning(QStringLiteral("Atenção: Grave as Informações Antes de Sair !"));
        return false;
    }
    return Form::FormCloseQuery();
}

bool TLCT_CAIXA_ITEM::FormKeyDown(QKeyEvent *e)
{
    if (!disponivel())
        return Form::FormKeyDown(e); // only Esc closes
    // The callbacks are matched by position, and most have the same shape, so exchanging two of
    // them would compile and silently swap their keys.
    if (TeclaDeManutencao(e, {[this] { Novo(); }, [this] { Alterar(); }, [this] { Excluir(); }, [this] { Gravar(); },
                               [this] { Cancelar(); }, [this] { return Editando(); }, [this] { Close(); }}))
        return true;
    // The qualifier is needed: the local variable is already in scope in its own initializer and
    // would hide the function.
    const bool enter = caixa_forms::enter(e);
    QWidget *foco = focusWidget();
    // The key is consumed even when Gravar refuses, so the focus stays on the field that Gravar
    // chose.
    if (foco == dbDebito && enter && Editando()) {
        Gravar();
        return true;
    }
    // While browsing, the number field works as a search. There is no return here, so Enter still
    // goes on to the base form's handling. Text that is not a number is searched as 0.
    if (foco == dbLancamento && enter && !Editando()) {
        const long long numero = dbLancamento->text().trimmed().toLongLong();
        // The search walks the dataset's real cursor, so the position is kept for a miss. On a
        // hit, the break before Next leaves the cursor on the found row.
        const int atual = caixa().RecNo();
        bool achou = false;
        for (caixa().First(); !caixa().Eof(); caixa().Next())
            if (caixa().FieldByName(QStringLiteral("NUMERO")).AsInteger() == numero) {
                achou = true;
                break;
            }
        if (!achou && atual > 0)
            caixa().setRecNo(atual);
    }
    if (foco == dbPlano && Editando() && e->key() == Qt::Key_F1) {
        const QString codigo = AbrirPesquisa(QStringLiteral("TPESQUISA_PLANO_CONTAS_CAIXA"));
        // An empty code means nothing was chosen, and the plan already in the row stays.
        if (!codigo.isEmpty())
            caixa().FieldByName(QStringLiteral("PLANO_CONTAS")).setValue(codigo.toInt());
        return true;
    }
    if (foco == dbConta && Editando() && e->key() == Qt::Key_F1) {
        const QString codigo = AbrirPesquisa(QStringLiteral("TPESQUISA_CONTA_CORRENTE"));
        if (!codigo.isEmpty())
            caixa().FieldByName(QStringLiteral("CONTA_CORRENTE")).setValue(codigo.toInt());
        return true;
    }
    return Form::FormKeyDown(e);
}

// The factory creates the form without a parent or an account, so whoever opens it by name still
// has to call DefinirConta.
[[gnu::cold]] void RegistrarLancamentoCaixa()
{
    FormRegistry::registrar(QStringLiteral("TLCT_CAIXA_ITEM"), [] { return new TLCT_CAIXA_ITEM; });
}
