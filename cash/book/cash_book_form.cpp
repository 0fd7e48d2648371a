/*
 * Runs the screen where one movement account is worked day by day: its rows are typed in a grid,
 * its balances shown, and rows are saved, deleted, reconciled, posted to the journal or printed as
 * cheques. Rows live in the data module's shared CAIXA dataset, and the screen adds the account
 * (conta_, 0 when none is loaded), its type and the day lock. CarregarConta has to succeed before
 * CarregarDia opens the rows and works out the lock. Edits gather in the dataset's change log
 * until gravar applies them in one transaction and recarregar reads the day again. FormKeyDown
 * turns keys into these calls, while enterNaGrade leads Enter from column to column.
 */
#include "cash_book_form.h"

#include "cash_book.h"
#include "cash_book_item_form.h"
#include "cash/cash_form_support.h"

#include "cash/cheques/cheque_layout.h"
#include "cash/cheques/cheque_reports.h"
#include "cash_book_prints.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/supervisor_release.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/dberror.h"
#include "core/forms/edit_grid.h"
#include "core/forms/register_form.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"
#include "core/ui/money_display.h"
#include "core/utils/text_routines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace {

using namespace caixa_forms;

// The dataset belongs to the data module, not to this form, so whatever opens, moves or closes it
// here does so for its other users too.
ClientDataSet &caixa()
{
    return DMCaixa->CAIXA;
}

QString saldo(const Decimal &v)
{
    return FormatFloat(QStringLiteral("###,###,##0.00"), v);
}

QString texto(const char *campo)
{
    return caixa().FieldByName(QString::fromLatin1(campo)).AsString();
}

Decimal valor(const char *campo)
{
    return caixa().FieldByName(QString::fromLatin1(campo)).AsDecimal();
}

long long inteiro(const char *campo)
{
    return caixa().FieldByName(QString::fromLatin1(campo)).AsInteger();
}

// Writes into the current row, so the row has to be in edit or insert state: Novo calls this after
// Append, and the other callers test Editando() first.
void definir(const char *campo, const QVariant &v)
{
    caixa().FieldByName(QString::fromLatin1(campo)).setValue(v);
}

} // namespace

// Builds the controls and wires the grid to the shared dataset. It loads nothing; FormShow asks
// for the account and fetches the rows.
TLCT_CAIXA::TLCT_CAIXA(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TLCT_CAIXA"));
    setCaption(QStringLiteral("CONTAS MOVIMENTO"));
    setNavigationKeys(true);

    txtConta = new QLineEdit(this);
    txtConta->setObjectName(QStringLiteral("txtConta"));
    txtConta->setMaximumWidth(90);
    lblNomeConta = painel(this, "lblNomeConta", 260);
    txtData = new QLineEdit(this);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setInputMask(QStringLiteral("99/99/9999;_"));
    txtData->setMaximumWidth(100);
    lblDiaSemana = painel(this, "lblDiaSemana", 120);

    // The source is owned by the form while the dataset behind it is not, which is why the
    // destructor has to part the two.
    dados_ = new DataSource(&caixa(), this);
    ShowAsMoney(dados_, {QStringLiteral("CREDITO"), QStringLiteral("DEBITO")});
    GravarLinhasDigitadasPeloLancador(caixa());
    auto *modelo = new ModeloGradeEditavel({
        {QStringLiteral("PLANO_CONTAS"), QStringLiteral("Código"), true, 80},
        {QStringLiteral("NOME_PLANO"), QStringLiteral("Plano Contas"), false, 220},
        {QStringLiteral("HISTORICO"), QStringLiteral("Histórico"), true, 340},
        {QStringLiteral("TIPO"), QStringLiteral("C/D"), false, 40},
        {QStringLiteral("CREDITO"), QStringLiteral("Crédito"), true, 110},
        {QStringLiteral("DEBITO"), QStringLiteral("Débito"), true, 110},
    });
    // Asked through the form at the moment of use, so a lock set by CarregarDia or lifted by
    // Destravar takes effect without rebuilding the grid.
    modelo->podeEditar = [this] { return Editando() && !travado_; };
    grdCaixa = new GradeEditavel(modelo, dados_, this);
    grdCaixa->setObjectName(QStringLiteral("grdCaixa"));
    grdCaixa->setToolTip(QStringLiteral("Pressione a tecla <INSERT> para incluir o lançamento"));
    grdCaixa->OnEnter = [this](const QString &campo) { enterNaGrade(campo); };
    connect(grdCaixa, &GradeEditavel::duploClique, this, [this] { Contabilizar(); });
    // Both signals lead to mostrarLinha, so the panels under the grid follow a move to another row
    // as well as a change inside the current one.
    connect(dados_, &DataSource::dataChanged, this, [this] { mostrarLinha(); });
    connect(dados_, &DataSource::fieldChanged, this, [this](const QString &) { mostrarLinha(); });

    pnlCheque = painel(this, "pnlCheque");
    pnlVencimento = painel(this, "pnlVencimento");
    pnlNominal = painel(this, "pnlNominal", 220);
    pnlConciliado = painel(this, "pnlConciliado", 40);
    pnlDataConciliado = painel(this, "pnlDataConciliado");
    pnlContabilidade = painel(this, "pnlContabilidade");
    pnlUsuario = painel(this, "pnlUsuario", 140);
    pnlTerminal = painel(this, "pnlTerminal", 140);
    pnlLactoData = painel(this, "pnlLactoData");
    pnlLactoHora = painel(this, "pnlLactoHora", 80);
    pnlSaldoAnterior = painel(this, "pnlSaldoAnterior", 130);
    pnlCreditos = painel(this, "pnlCreditos", 130);
    pnlDebitos = painel(this, "pnlDebitos", 130);
    pnlSaldoAtual = painel(this, "pnlSaldoAtual", 130);
    pnlSaldoConciliar = painel(this, "pnlSaldoConciliar", 130);
    for (QLabel *l : {pnlSaldoAnterior, pnlCreditos, pnlDebitos, pnlSaldoAtual, pnlSaldoConciliar})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnImprimir = BotaoForm(this, "btnImprimir", QStringLiteral("F8 - Imprimir"));
    connect(btnImprimir, &QPushButton::clicked, this, [this] { EmitirCheque(); });
    lblStatus = new QLabel(
        QStringLiteral("F2 - Novo   F3 - Alterar   F4 - Excluir   F5 - Gravar   F6 - Cancelar   F9 - Sair"), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    montarMenu();

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Conta"), this));
    topo->addWidget(txtConta);
    topo->addWidget(lblNomeConta, 1);
    topo->addWidget(new QLabel(QStringLiteral("Data"), this));
    topo->addWidget(txtData);
    topo->addWidget(lblDiaSemana);

    auto *linha = new QGridLayout;
    // Each label and panel pair takes two grid columns: pair 3 puts its label in column 6 (3 * 2)
    // and its panel in column 7.
    auto par = [&](int r, int c, const QString &rotulo, QWidget *w) {
        linha->addWidget(new QLabel(rotulo, this), r, c * 2);
        linha->addWidget(w, r, c * 2 + 1);
    };
    par(0, 0, QStringLiteral("Cheque"), pnlCheque);
    par(0, 1, QStringLiteral("Vencimento"), pnlVencimento);
    par(0, 2, QStringLiteral("Nominal"), pnlNominal);
    par(0, 3, QStringLiteral("Conciliado"), pnlConciliado);
    par(0, 4, QStringLiteral("Data"), pnlDataConciliado);
    par(1, 0, QStringLiteral("Contabilidade"), pnlContabilidade);
    par(1, 1, QStringLiteral("Usuário"), pnlUsuario);
    par(1, 2, QStringLiteral("Terminal"), pnlTerminal);
    par(1, 3, QStringLiteral("Data"), pnlLactoData);
    par(1, 4, QStringLiteral("Hora"), pnlLactoHora);

    auto *saldos = new QGridLayout;
    const std::pair<const char *, QLabel *> caixas[] = {{"Saldo Anterior R$", pnlSaldoAnterior},
                                                        {"Créditos R$", pnlCreditos},
                                                        {"Débitos R$", pnlDebitos},
                                                        {"Saldo Atual R$", pnlSaldoAtual},
                                                        {"Saldo Conciliar", pnlSaldoConciliar}};
    // The bound has to match the number of entries in caixas; a sixth balance needs both changed.
    for (int i = 0; i < 5; ++i) {
        saldos->addWidget(new QLabel(QString::fromUtf8(caixas[i].first), this), 0, i);
        saldos->addWidget(caixas[i].second, 1, i);
    }
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Pressione a tecla F11 para lançamento padronizado"), this));
    rodape->addStretch(1);
    rodape->addWidget(btnImprimir);

    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(grdCaixa, 1);
    v->addLayout(linha);
    v->addLayout(saldos);
    v->addLayout(rodape);
    v->addWidget(lblStatus);
    resize(1000, 620);
}

// The shared dataset outlives the form, so the source is detached before the widgets it feeds are
// destroyed.
TLCT_CAIXA::~TLCT_CAIXA()
{
    dados_->setDataSet(nullptr);
}

// Answers an invalid date when the field is incomplete or holds a day that does not exist, such as
// 31/02/2024. CarregarDia tests isValid() before it queries.
QDate TLCT_CAIXA::Dia() const
{
    return QDate::fromString(txtData->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// True for a changed row as well as a new one. It is the gate for nearly every command here: new,
// delete, reconcile, post and close are turned away while a row is open, and cancel works only
// then.
bool TLCT_CAIXA::Editando() const
{
    const DataSetState s = caixa().State();
    return s == DataSetState::Edit || s == DataSetState::Insert;
}

// Starts from a closed dataset, because the shared CAIXA may still hold rows opened elsewhere,
// then offers the account search at once. Leaving the search without a choice keeps the focus on
// the account field.
void TLCT_CAIXA::FormShow()
{
    Form::FormShow();
    // This is the workstation's date; the lock and the deletion rule compare with the server's
    // date instead.
    txtData->setText(dataTexto(QDate::currentDate()));
    if (caixa().Active())
        caixa().Close();
    AjustarGerador(conexao(), QStringLiteral("CAIXA"), QStringLiteral("NUMERO"), QStringLiteral("GEN_CAIXA"));
    txtConta->setFocus();
    const QString codigo = AbrirPesquisa(QStringLiteral("TPESQUISA_CONTA_CORRENTE"));
    if (!codigo.isEmpty()) {
        txtConta->setText(codigo);
        if (CarregarConta()) {
            // the book opens on today's rows of the account picked
            CarregarDia();
            txtData->setFocus();
        }
    }
}

// Builds the F10 menu. Entries that only open another form share the abrir helper; the others hand
// over the current row, account or day.
void TLCT_CAIXA::montarMenu()
{
    mnuFerramentas = new QMenu(this);
    mnuFerramentas->setObjectName(QStringLiteral("mnuFerramentas"));
    auto item = [this](const char *nome, const char *texto, std::function<void()> f) {
        QAction *a = mnuFerramentas->addAction(QString::fromUtf8(texto));
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, [f] { f(); });
    };
    // Keeps only the pointer to the class name, so callers must pass text that lives as long as
    // the menu, as the string literals below do.
    auto abrir = [](const char *classe) { return [classe] { AbrirFormulario(QString::fromLatin1(classe)); }; };
    item("mnuEmissaoCheques", "&A - Emissão de Cheques", abrir("TEMISSAO_CHEQUE"));
    item("mnuRecibo", "B - Emissão de Recibo", [this] {
        if (!caixa().Active() || caixa().IsEmpty())
            return;
        // The receipt form takes its data from these shared variables, so they must all be set
        // before it opens. The payer is the company itself, and the receiver is cleared so that
        // nothing from an earlier receipt remains.
        ReciboValor = valor("DEBITO");
        ReciboJuros = Decimal();
        ReciboSacado = EmpresaRazao;
        ReciboSacadoCNPJ = EmpresaCNPJ;
        ReciboEmitente.clear();
        ReciboEmitenteCNPJ.clear();
        ReciboReferente = texto("HISTORICO");
        AbrirFormulario(QStringLiteral("TRECIBO"));
    });
    item("mnuChequeEmitido", "&C - Consultar Cheque Emitido", abrir("TCHEQUE_EMITIDO"));
    item("mnuPedido", "&D - Consultar Pedido", abrir("TLCT_VENDA"));
    item("mnuExtratoClientes", "&E - Extrato de Clientes", abrir("TEXTRATO_CLIENTE"));
    item("mnuExtratoFornecedores", "&F - Extrato de Fornecedores", abrir("TEXTRATO_FORNECEDOR"));
    item("mnuChequesCompensar", "&G - Relatório - Cheques a Compensar", [this] {
        if (conta_ == 0)
            return;
        TextReport r;
        RelatorioChequesConciliar(conexao(), r,
                                  {EmpresaAtual, conta_,
                                   DMCaixa->CONTA.FieldByName(QStringLiteral("CONTA_CORRENTE")).AsString(),
                                   DMCaixa->CONTA.FieldByName(QStringLiteral("DESCRICAO")).AsString(), {}, {}});
        r.Fechar();
    });
    item("mnuConciliacao", "&H - Conciliação Bancária Nesta Data", [this] {
        if (conta_ == 0)
            return;
        TextReport r;
        RelatorioConciliacaoBancaria(conexao(), r, EmpresaAtual, conta_, Dia());
        r.Fechar();
    });
    item("mnuExtratoConta", "I - Extrato - Conta Corrente", [this] {
        if (conta_ == 0) {
            Dialogs::Warning(QStringLiteral("Informe a conta movimento !"));
            txtConta->setFocus();
            return;
        }
        TextReport r;
        RelatorioExtratoConta(conexao(), r, EmpresaAtual, conta_, Dia());
        r.Fechar();
    });
    // The one report here that needs no loaded account: it covers all accounts and takes only the
    // company and the day.
    item("mnuExtratoGeral", "&J - Extrato analítico (Todas Conta Corrente)", [this] {
        Dialogs::Information(QStringLiteral("Atenção ") + UsuarioAtual +
                             QStringLiteral(", Será impresso o extrato do movimento de todas as contas !\n\nNo dia:") +
                             txtData->text());
        TextReport r;
        RelatorioExtratoGeral(conexao(), r, EmpresaAtual, Dia());
        r.Fechar();
    });
    item("mnuAuditoria", "&K - Audioria Digital  CNAB240", abrir("TfrmImportarExtratoCNAB240"));
}

// Looks up the typed account and keeps what the other methods need from it. State is reset before
// anything can fail, so an empty, non-numeric or unknown code leaves conta_ at 0, the value the
// rest of the form reads as no account. Rows are not loaded here; CarregarDia does that.
bool TLCT_CAIXA::CarregarConta()
{
    travado_ = false;
    conta_ = 0;
    planoConta_ = 0;
    lblNomeConta->clear();
    if (caixa().Active())
        caixa().Close();
    const QString codigo = txtConta->text().trimmed();
    if (codigo.isEmpty())
        return false;
    bool ok = false;
    const int n = codigo.toInt(&ok);
    // The conversion is tested first, so a code that is no number never reaches the query and gets
    // the same warning as an unknown account.
    if (!ok || !AbrirConsulta(DMCaixa->SQL_CONTA, DMCaixa->CONTA, {EmpresaAtual, n})) {
        Dialogs::Warning(QStringLiteral("Atenção: Conta Corrente Inexistente !!!"));
        txtConta->setFocus();
        return false;
    }
    ClientDataSet &conta = DMCaixa->CONTA;
    planoConta_ = int(conta.FieldByName(QStringLiteral("PLANO_CONTAS")).AsInteger());
    // A missing chart account only warns. The account still loads, and planoConta_ keeps the code
    // that gravar later hands to the journal posting.
    if (!AbrirConsulta(DMCaixa->SQL_PLANO, DMCaixa->PLANO, {EmpresaAtual, planoConta_}))
        Dialogs::Warning(QStringLiteral("O Plano de contas da Conta de Movimento não foi encontrado !!!\n"
                                        "Corrija o cadastro da conta de movimento para evitar erros !!!"));
    // Set only after the lookup succeeded, so a conta_ other than 0 means tipoConta_ and
    // encerrada_ are filled from the same account.
    conta_ = n;
    tipoConta_ = conta.FieldByName(QStringLiteral("TIPO")).AsString().trimmed();
    encerrada_ = conta.FieldByName(QStringLiteral("ENCERRADA")).AsString().trimmed();
    lblNomeConta->setText(conta.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    return true;
}

// Opens the rows of the day, then fills the balances, the cheque warning and the lock. The weekday
// label is refreshed even when there is no account or the date is invalid; nothing else is.
void TLCT_CAIXA::CarregarDia()
{
    const QDate dia = Dia();
    lblDiaSemana->setText(DiaSemana(dia));
    if (conta_ == 0 || !dia.isValid())
        return;
    AbrirConsulta(DMCaixa->SQL_CAIXA, caixa(), {conta_, dia, EmpresaAtual});
    // The figures come from the database, not from the rows in the grid, so edits not yet saved do
    // not count. With 100.00 before the day, 50.00 of credits and 30.00 of debits, the current
    // balance shows 120.00.
    const SaldosCaixa s = ProcessarSaldos(conexao(), EmpresaAtual, conta_, dia);
    pnlSaldoAnterior->setText(saldo(s.anterior));
    pnlCreditos->setText(saldo(s.creditos));
    pnlDebitos->setText(saldo(s.debitos));
    pnlSaldoAtual->setText(saldo(s.atual));
    pnlSaldoConciliar->setText(saldo(s.conciliar));
    const QString aviso = AvisoChequesVencendo(UsuarioAtual, s.chequesVencendo);
    if (!aviso.isEmpty())
        Dialogs::Warning(aviso);
    // Judged afresh at every load of a day, which also ends an unlock given by Destravar. For an
    // account of type "C" shown on 10/03 while the server is on 11/03 this is true; a bank account
    // on the same day gives false.
    travado_ = ::DiaTravado(tipoConta_, dia, hojeNoServidor());
    if (travado_)
        Dialogs::Warning(QString::fromUtf8(AvisoDiaTravado));
    mostrarLinha();
}

// Reopens the same day and returns to the row that was current, found by NUMERO because its
// position may have changed. When that row is gone, or there was none (numero 0), the last row
// becomes current. The lock is left as it was, so an unlocked day stays unlocked after a save.
void TLCT_CAIXA::recarregar()
{
    const int numero = caixa().Active() && !caixa().IsEmpty() ? int(inteiro("NUMERO")) : 0;
    AbrirConsulta(DMCaixa->SQL_CAIXA, caixa(), {conta_, Dia(), EmpresaAtual});
    for (caixa().First(); !caixa().Eof(); caixa().Next())
        if (inteiro("NUMERO") == numero)
            return;
    caixa().Last();
}

// Runs at every row or field change, also when the dataset is closed or empty; the panels are then
// cleared so they do not go on showing the previous row.
void TLCT_CAIXA::mostrarLinha()
{
    const bool linha = caixa().Active() && !caixa().IsEmpty();
    auto mostrar = [&](QLabel *l, const char *campo, bool data = false) {
        if (!linha) {
            l->clear();
            return;
        }
        l->setText(data ? dataTexto(caixa().FieldByName(QString::fromLatin1(campo)).AsDate()) : texto(campo));
    };
    mostrar(pnlCheque, "CHEQUE");
    mostrar(pnlVencimento, "VENCIMENTO", true);
    mostrar(pnlNominal, "NOMINAL");
    mostrar(pnlConciliado, "CONCILIADO");
    mostrar(pnlDataConciliado, "CONCILIADO_DATA", true);
    mostrar(pnlContabilidade, "CONTABILIDADE");
    mostrar(pnlUsuario, "LACTO_USUARIO");
    mostrar(pnlTerminal, "LACTO_TERMINAL");
    mostrar(pnlLactoData, "LACTO_DATA", true);
    mostrar(pnlLactoHora, "LACTO_HORA");
}

// Adds a row at the end with its defaults and leaves it open for typing; nothing reaches the
// database until gravar. Missing rights end it silently, while a closed account or a locked day
// gives a message.
void TLCT_CAIXA::Novo()
{
    if (Editando() || conta_ == 0 || !caixa().Active())
        return;
    if (!DireitosDoFormulario(QStringLiteral("TLCT_CAIXA")).incluir)
        return;
    const QString recusa = RecusaNovoLancamento(encerrada_, travado_, Dia(), hojeNoServidor());
    if (!recusa.isEmpty()) {
        Dialogs::Warning(recusa);
        return;
    }
    caixa().Last();
    caixa().Append();
    definir("EMPRESA", EmpresaAtual);
    definir("DATA", Dia());
    // The number is taken now rather than at the save, because gravar uses it to post the row and
    // recarregar to find it again.
    definir("NUMERO", TDMCaixa::Ultimo(conexao()));
    definir("CONTA_CORRENTE", conta_);
    definir("PLANO_CONTAS", 0);
    definir("HISTORICO", QString());
    definir("TIPO", QStringLiteral("C"));
    definir("CREDITO", QVariant::fromValue(Decimal()));
    definir("DEBITO", QVariant::fromValue(Decimal()));
    // A typed row counts as reconciled on its own day, so it enters the day's balances as soon as
    // it is saved, not the amount still to reconcile.
    definir("CONCILIADO", QStringLiteral("S"));
    definir("CONCILIADO_DATA", Dia());
    definir("DEVOLVIDO", QStringLiteral("N"));
    // Zero means no journal entry yet; enterNaGrade and Contabilizar both rely on it to decide
    // whether to post.
    definir("CONTABILIDADE", 0);
    definir("LACTO_USUARIO", NomeProprio(UsuarioAtual));
    definir("LACTO_TERMINAL", NomeProprio(NomeTerminal));
    definir("LACTO_DATA", hojeNoServidor());
    definir("LACTO_HORA", QTime::currentTime());
    LancamentoContabil = 0;
    grdCaixa->setFocus();
    grdCaixa->focarCampo(QStringLiteral("PLANO_CONTAS"));
}

// On a locked day this ends without a message, since CarregarDia has already given the warning.
void TLCT_CAIXA::Alterar()
{
    if (Editando() || travado_ || !caixa().Active() || caixa().IsEmpty())
        return;
    if (!DireitosDoFormulario(QStringLiteral("TLCT_CAIXA")).alterar)
        return;
    caixa().Edit();
    grdCaixa->setFocus();
}

void TLCT_CAIXA::Cancelar()
{
    if (!Editando() || !Dialogs::Confirm(QStringLiteral("Deseja Cancelar?")))
        return;
    grdCaixa->fecharEditor();
    caixa().Cancel();
}

bool TLCT_CAIXA::Gravar()
{
    return gravar(false);
}

// Saves the open row and any changes still waiting and, when asked, posts the row to the journal.
// The row is first checked and posted to the dataset in memory, then written to the database.
// False means the save did not go through; true also covers having nothing to save.
bool TLCT_CAIXA::gravar(bool contabilizar)
{
    grdCaixa->fecharEditor();
    if (!caixa().Active())
        return false;
    if (Editando()) {
        if (!PermissaoAlterar())
            return false;
        const QString recusa = ValidarLancamento(valor("CREDITO"), valor("DEBITO"));
        if (!recusa.isEmpty()) {
            Dialogs::Warning(recusa);
            grdCaixa->focarCampo(QStringLiteral("CREDITO"));
            return false;
        }
        // The side follows the amounts, not what was typed or suggested earlier. Credit is tested
        // last and so wins: with a debit of 20.00 and a credit of 50.00, TIPO becomes "D" and then
        // "C".
        if (valor("DEBITO").sign() > 0)
            definir("TIPO", QStringLiteral("D"));
        if (valor("CREDITO").sign() > 0)
            definir("TIPO", QStringLiteral("C"));
        try {
            caixa().Post();
        } catch (const std::exception &e) {
            Dialogs::Warning(QString::fromUtf8(e.what()));
            return false;
        }
    }
    // Having no row open does not mean nothing is pending: a row posted with the Down key waits in
    // the change log until it is applied here. A request to post goes on even without changes,
    // since the row may have been saved earlier.
    if (caixa().ChangeCount() == 0 && !contabilizar)
        return true;
    const int numero = int(inteiro("NUMERO"));
    try {
        // The cash row and its journal entry share one transaction, so neither is kept without the
        // other. The row is applied first because the posting looks it up by number.
        TransactionScope tx(conexao());
        if (caixa().ChangeCount() > 0)
            AplicarNaTransacao(caixa(), RegistroAlteradoPorOutroUsuario().message());
        if (contabilizar)
            ContabilizarLancamento(EmpresaAtual, numero, planoConta_);
        tx.commit();
        // The change log is cleared only after the commit; when the database refuses, the changes
        // stay pending and can be saved again.
        caixa().MergeChangeLog();
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return false;
    }
    // The posting writes CONTABILIDADE straight to the table, so only this reload brings the
    // entry's number into the dataset, where Contabilizar reads it next.
    recarregar();
    return true;
}

// Enter moves from the chart account to the history, then to the amount on the row's side. From an
// amount it either posts and saves the row or goes on to the next column.
void TLCT_CAIXA::enterNaGrade(const QString &campo)
{
    if (campo == QLatin1String("PLANO_CONTAS")) {
        if (!Editando())
            return;
        // Code 0 asks for a standard entry, which fills both the chart account and the history.
        // F11 arrives here by setting the code to 0 itself.
        if (inteiro("PLANO_CONTAS") == 0) {
            const QString escolha = AbrirPesquisa(QStringLiteral("TPESQUISA_LANCAMENTO"));
            if (escolha.isEmpty())
                return;
            Query q(&conexao());
            // The LEFT JOIN keeps a standard entry whose history is missing, so its chart account
            // is still filled in.
            q.setSQL(QStringLiteral("SELECT L.CONTA_CREDITO, H.DESCRICAO FROM LANCAMENTO_PADRAO L LEFT JOIN "
                                    "HISTORICO_PADRAO H ON H.EMPRESA = L.EMPRESA AND H.CODIGO = L.HISTORICO "
                                    "WHERE L.EMPRESA = :EMPRESA AND L.LANCAMENTO = :LANCAMENTO"));
            q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
            q.setParam(QStringLiteral("LANCAMENTO"), escolha.toInt());
            q.Open();
            if (!q.IsEmpty()) {
                definir("PLANO_CONTAS", q.value(QStringLiteral("CONTA_CREDITO")));
                definir("HISTORICO", dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))));
            }
            grdCaixa->focarCampo(QStringLiteral("HISTORICO"));
            return;
        }
        // the chart account as typed (the row's computed names follow only when it is saved)
        Query plano(&conexao());
        plano.setSQL(QStringLiteral("SELECT TIPO, HISTORICO_PADRAO, CENTRO_CUSTO FROM PLANO_CONTAS "
                                    "WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"));
        plano.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        plano.setParam(QStringLiteral("CODIGO"), inteiro("PLANO_CONTAS"));
        plano.Open();
        // The focus stays on the code, so it can be corrected before going on.
        if (plano.IsEmpty()) {
            Dialogs::Warning(QStringLiteral("Atenção: Conta não encontrada !!!"));
            return;
        }
        const QString tipo = dbvalue::toString(plano.value(QStringLiteral("TIPO"))).trimmed();
        // Any other type in the chart of accounts leaves the row's TIPO as it was, "C" on a new
        // row.
        if (tipo == QLatin1String("C") || tipo == QLatin1String("D"))
            definir("TIPO", tipo);
        const QString padrao = dbvalue::toString(plano.value(QStringLiteral("HISTORICO_PADRAO")));
        // Without a standard history, whatever the row already holds is kept.
        if (!padrao.isEmpty())
            definir("HISTORICO", padrao);
        definir("CENTRO_CUSTO", plano.value(QStringLiteral("CENTRO_CUSTO")));
        grdCaixa->focarCampo(QStringLiteral("HISTORICO"));
    } else if (campo == QLatin1String("HISTORICO")) {
        grdCaixa->focarCampo(texto("TIPO").trimmed() == QLatin1String("D") ? QStringLiteral("DEBITO")
                                                                           : QStringLiteral("CREDITO"));
    } else if (campo == QLatin1String("CREDITO") || campo == QLatin1String("DEBITO")) {
        if (!Editando())
            return;
        // TIPO is set here as well as in gravar, because a row without a chart account is not
        // saved at this point. With code 0 and a credit of 50.00, TIPO becomes "C" and the focus
        // just moves on to DEBITO.
        if (valor("DEBITO").sign() > 0)
            definir("TIPO", QStringLiteral("D"));
        if (valor("CREDITO").sign() > 0)
            definir("TIPO", QStringLiteral("C"));
        // a row with a chart account and no journal entry yet is posted, which saves it
        if (inteiro("PLANO_CONTAS") != 0 && inteiro("CONTABILIDADE") == 0 &&
            (valor("DEBITO").sign() > 0 || valor("CREDITO").sign() > 0))
            gravar(true);
        else if (campo == QLatin1String("CREDITO"))
            grdCaixa->focarCampo(QStringLiteral("DEBITO"));
        else
            grdCaixa->focarCampo(QStringLiteral("PLANO_CONTAS"));
    } else {
        grdCaixa->focarCampo(QStringLiteral("PLANO_CONTAS"));
    }
}

// The release prompt appears only for users who are not supervisors themselves, because the first
// test already settles it for those who are.
bool TLCT_CAIXA::liberacaoSupervisor()
{
    return UsuarioSuper == QLatin1String("S") || PedirLiberacaoSupervisor();
}

// Deletes the current row for good after checking rights, date, supervisor release and
// confirmation, in that order. With confirmarNumero, as the Delete key calls it, the question
// names the row's number.
void TLCT_CAIXA::Excluir(bool confirmarNumero)
{
    if (Editando() || !caixa().Active() || caixa().IsEmpty())
        return;
    if (!DireitosDoFormulario(QStringLiteral("TLCT_CAIXA")).deletar)
        return;
    const QDate hoje = hojeNoServidor();
    const QDate dataLinha = caixa().FieldByName(QStringLiteral("DATA")).AsDate();
    // Without confirmarNumero the date rule applies every time; with it, only while the day is
    // locked. A cash box row of 10/03 on server day 11/03 is refused either way at first, but
    // after Destravar the Delete key gets past this test.
    if ((!confirmarNumero || travado_) && ExclusaoNegada(tipoConta_, dataLinha, hoje)) {
        Dialogs::Warning(QString::fromUtf8(AvisoExclusaoNegada));
        return;
    }
    if (!liberacaoSupervisor())
        return;
    const QString pergunta = confirmarNumero ? QStringLiteral("Confirma a exclusão ? \n\nLançamento:[%1]").arg(inteiro("NUMERO"))
                                             : QStringLiteral("Confirma a Exclusão?");
    if (!Dialogs::Confirm(pergunta))
        return;
    try {
        TransactionScope tx(conexao());
        caixa().Delete();
        AplicarNaTransacao(caixa(), RegistroAlteradoPorOutroUsuario().message());
        tx.commit();
        caixa().MergeChangeLog();
    } catch (const DbError &e) {
        // The row has already left the dataset in memory, so it is brought back when the database
        // refuses the deletion.
        caixa().CancelUpdates();
        Dialogs::Error(e.message());
    }
}

// Switches the reconciled flag of the current row directly in the database, not through the
// dataset, so the rows must be read again afterwards.
void TLCT_CAIXA::AlternarConciliado()
{
    if (Editando() || !caixa().Active() || caixa().IsEmpty())
        return;
    try {
        // The flag as shown on screen goes along, so that a change made meanwhile at another
        // workstation is noticed instead of being switched back.
        AlternarConciliacao(conexao(), EmpresaAtual, int(inteiro("NUMERO")), texto("CONCILIADO"), Dia());
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
    } catch (const std::runtime_error &e) {
        Dialogs::Warning(QString::fromUtf8(e.what()));
        return;
    }
    recarregar();
}

// Lifts the lock of the day on screen, with a supervisor's release. It lasts through saves and
// reloads of the rows, until CarregarDia judges the day again.
void TLCT_CAIXA::Destravar()
{
    if (!liberacaoSupervisor())
        return;
    Dialogs::Information(QStringLiteral("O Caixa esta destravado !"));
    travado_ = false;
}

// Opens the journal entry of the current row, posting the row first if it has none. The journal
// form is told which entry to show through LancamentoContabil, so that is set before the form
// opens.
void TLCT_CAIXA::Contabilizar()
{
    if (!caixa().Active() || caixa().IsEmpty() || inteiro("NUMERO") == 0 || Editando())
        return;
    const int existente = int(inteiro("CONTABILIDADE"));
    if (existente > 0) {
        LancamentoContabil = existente;
        AbrirFormulario(QStringLiteral("TfrmContabilidade"));
        return;
    }
    if (texto("CONTABILIZAR") != QLatin1String("S")) {
        Dialogs::Warning(QStringLiteral("Atenção: Contabilização Não Autorizada !!!"));
        return;
    }
    // gravar reloads the day and returns to the same row, so CONTABILIDADE is read here from the
    // fresh data.
    if (gravar(true)) {
        LancamentoContabil = int(inteiro("CONTABILIDADE"));
        AbrirFormulario(QStringLiteral("TfrmContabilidade"));
    }
}

// Prints the current row as a cheque, with the row's debit as its amount; a row lacking the data a
// cheque needs is refused before the printer is opened.
void TLCT_CAIXA::EmitirCheque()
{
    if (!caixa().Active() || caixa().IsEmpty())
        return;
    const QString recusa =
        ChequeSemDadosParaImprimir(caixa().FieldByName(QStringLiteral("VENCIMENTO")).AsDate(), texto("CHEQUE"));
    if (!recusa.isEmpty()) {
        Dialogs::Warning(recusa);
        return;
    }
    TextReport r;
    r.OpcoesPreview.Preview = Dialogs::Confirm(QStringLiteral("DESEJAR VER O PREVIEW DE IMPRESSÃO"));
    AbrirRelatorioCheque(r);
    DadosCheque d;
    d.valor = valor("DEBITO");
    d.nominal = texto("NOMINAL");
    d.cidade = EmpresaNomeCidade;
    d.emissao = QDate::currentDate();
    d.vencimento = caixa().FieldByName(QStringLiteral("VENCIMENTO")).AsDate();
    ImprimirCheque(r, d);
    r.Fechar();
    // Moves on to the next row so that pressing F8 again prints the following cheque; on the last
    // row it stays.
    if (caixa().RecNo() < caixa().RecordCount())
        caixa().Next();
}

// Refuses to close while a row is open, so that typed data is not lost unnoticed. Otherwise the
// shared dataset is closed, so the next form to use it does not start with this day's rows.
bool TLCT_CAIXA::FormCloseQuery()
{
    if (Editando()) {
        Dialogs::Warning(QStringLiteral("Atenção: Grave as Informações Antes de Sair !"));
        return false;
    }
    if (caixa().Active())
        caixa().Close();
    return Form::FormCloseQuery();
}

// Keys are tried in order: unlock, the maintenance keys, the other function keys, those of the
// grid, then those of the account and date fields. True means the key is used up; the rest goes to
// the base form or, inside the grid, back to the grid.
bool TLCT_CAIXA::FormKeyDown(QKeyEvent *e)
{
    // An open cell editor is a child widget of the grid and holds the focus itself, so the second
    // test is needed while a cell is being typed.
    const bool naGrade = focusWidget() == grdCaixa || grdCaixa->isAncestorOf(focusWidget());
    if (e->modifiers() & Qt::ControlModifier && e->key() == Qt::Key_A) {
        Destravar();
        return true;
    }
    if (TeclaDeManutencao(e, {[this] { Novo(); }, [this] { Alterar(); }, [this] { Excluir(); }, [this] { Gravar(); },
                               [this] { Cancelar(); }, [this] { return Editando(); }, [this] { Close(); }}))
        return true;
    switch (e->key()) {
    case Qt::Key_F7:
        Contabilizar();
        return true;
    case Qt::Key_F8:
        EmitirCheque();
        return true;
    case Qt::Key_F10:
        if (!Editando())
            mnuFerramentas->popup(mapToGlobal(rect().center()));
        return true;
    case Qt::Key_F12:
        if (Editando())
            return true;
        // The item form receives the account, its closing mark and the lock as they stand here, so
        // a day unlocked in this form is passed on unlocked.
        AbrirFormularioCom<TLCT_CAIXA_ITEM>(QStringLiteral("TLCT_CAIXA_ITEM"), [this](TLCT_CAIXA_ITEM &item) {
            item.DefinirConta(conta_, tipoConta_, encerrada_, travado_, Dia());
        });
        // Rows may have been added in the item form, so the day is read again.
        if (conta_ != 0)
            recarregar();
        return true;
    default:
        break;
    }
    if (naGrade) {
        if (e->key() == Qt::Key_Escape) {
            txtConta->setFocus();
            return true;
        }
        if (e->key() == Qt::Key_Insert) {
            Novo();
            return true;
        }
        // While a cell is being edited, Delete has to erase text in it, not remove the whole row.
        if (e->key() == Qt::Key_Delete && !grdCaixa->editandoCelula()) {
            Excluir(true);
            return true;
        }
        if (e->key() == Qt::Key_Space && !Editando()) {
            AlternarConciliado();
            return true;
        }
        // Zeroing the code makes enterNaGrade take its standard entry branch, as if Enter had been
        // pressed on an empty code.
        if (e->key() == Qt::Key_F11 && Editando() && grdCaixa->campoAtual() == QLatin1String("PLANO_CONTAS")) {
            definir("PLANO_CONTAS", 0);
            enterNaGrade(QStringLiteral("PLANO_CONTAS"));
            return true;
        }
        // Only fills in the code chosen; the type, history and cost centre follow when Enter is
        // pressed on the column.
        if (e->key() == Qt::Key_F1 && Editando() && grdCaixa->campoAtual() == QLatin1String("PLANO_CONTAS")) {
            const QString codigo = AbrirPesquisa(QStringLiteral("TPESQUISA_PLANO_CONTAS_CAIXA"));
            if (!codigo.isEmpty())
                definir("PLANO_CONTAS", codigo.toInt());
            return true;
        }
        if (e->key() == Qt::Key_Down && Editando()) {
            grdCaixa->fecharEditor();
            caixa().Post();
            return true;
        }
        return false; // the grid's own keys (Enter goes to its handler)
    }
    if (focusWidget() == txtConta && e->key() == Qt::Key_F1) {
        const QString codigo = AbrirPesquisa(QStringLiteral("TPESQUISA_CONTA_CORRENTE"));
        if (!codigo.isEmpty()) {
            txtConta->setText(codigo);
            if (CarregarConta())
                txtData->setFocus();
        }
        return true;
    }
    // A code that fails to load stops here, keeping the focus on the field. A good one falls
    // through to the base form, which handles Enter as a navigation key.
    if (focusWidget() == txtConta && enter(e)) {
        if (!CarregarConta())
            return true;
    } else if (focusWidget() == txtData && enter(e)) {
        CarregarDia();
        grdCaixa->setFocus();
        return true;
    }
    return Form::FormKeyDown(e);
}

// Registers the form under the class name by which the launcher opens it. The factory creates a
// new form at each call, without a parent.
[[gnu::cold]] void RegistrarCaixa()
{
    FormRegistry::registrar(QStringLiteral("TLCT_CAIXA"), [] { return new TLCT_CAIXA; });
}
