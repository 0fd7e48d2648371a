/*
 * Runs three Qt screens over the cash book: one issues, changes, deletes and prints cheques, one
 * looks a cheque up and reconciles it, and one lists an account's cheques still to clear. They
 * pass the current cheque along through the globals ContaChequeEmitido and NumeroChequeEmitido,
 * which a save or a chosen list row sets and the lookup screen reads when shown. Database writes
 * run in a transaction repeated on conflict, except for a cheque typed for a payment, which is
 * handed back unwritten. A form keeps the CAIXA NUMERO of its cheque in lancamento_, where zero
 * means there is no row to act on.
 */
#include "issued_cheque_forms.h"

#include "cash/book/cash_book.h"
#include "cheque_layout.h"
#include "cheque_reports.h"

#include "cash/cash_form_support.h"
#include "titles/settlement_common.h"

#include "core/access/form_launcher.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using namespace caixa_forms;

// The zeros in the mask keep a nil amount visible with two decimals instead of blank, while the #
// positions show only digits that exist.
QString valorTexto(const Decimal &v)
{
    return FormatFloat(QStringLiteral("###,###,##0.00"), v);
}

// The parent owns the field. The object name is set so that the widget can be found by name, and a
// largura of zero leaves the width unlimited.
QLineEdit *campo(QWidget *pai, const char *nome, int largura = 0)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (largura > 0)
        e->setMaximumWidth(largura);
    return e;
}

// the movement account of the working company: false when none
bool lerConta(int codigo, ContaMovimento &conta)
{
    // conta is replaced whether or not the account exists, so what it held before the call is lost
    // even when the answer is false.
    conta = LerContaMovimento(conexao(), EmpresaAtual, codigo);
    return conta.existe;
}

const QString kContaInexistente = QStringLiteral("ATENÇÃO: Conta Corrente Inexistente !!!");

// The second widget takes the spare width of the row. Without one a stretch takes it, which keeps
// a lone field at the left. The layout has no parent until the grid's addLayout adopts it.
QHBoxLayout *linhaDeCampo(QWidget *a, QWidget *b = nullptr)
{
    auto *h = new QHBoxLayout;
    h->addWidget(a);
    if (b)
        h->addWidget(b, 1);
    else
        h->addStretch(1);
    return h;
}

} // namespace

// ================================================================ TEMISSAO_CHEQUE

TEMISSAO_CHEQUE::TEMISSAO_CHEQUE(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TEMISSAO_CHEQUE"));
    setCaption(QStringLiteral("MANUTENÇÃO DE CHEQUES"));
    setNavigationKeys(true);

    txtConta = campo(this, "txtConta", 90);
    lblNomeConta = painel(this, "lblNomeConta");
    txtCheque = campo(this, "txtCheque", 120);
    txtData = campo(this, "txtData", 100);
    // With this mask an untouched field answers "//" from text(), not an empty string. Dates are
    // therefore read through lerData and judged by whether the result is valid, never by testing
    // the text for emptiness.
    txtData->setInputMask(QStringLiteral("99/99/9999;_"));
    txtValor = campo(this, "txtValor", 140);
    txtVencimento = campo(this, "txtVencimento", 100);
    txtVencimento->setInputMask(QStringLiteral("99/99/9999;_"));
    txtNominal = campo(this, "txtNominal");
    // The limit also cuts text set by code: a payee longer than 40 characters that Novo copies
    // from NominalCheque arrives here shortened. The 100 of txtHistorico works the same way.
    txtNominal->setMaxLength(40);
    txtPlano = campo(this, "txtPlano", 90);
    lblNomePlano = painel(this, "lblNomePlano");
    txtHistorico = campo(this, "txtHistorico");
    txtHistorico->setMaxLength(100);
    btnEmissao = BotaoForm(this, "btnEmissao", QStringLiteral("&B - Emissão do Cheque"));
    btnCopia = BotaoForm(this, "btnCopia", QStringLiteral("&A - Cópia do Cheque"));
    lblStatus = new QLabel(QStringLiteral("F2 - Novo  F3 - Alterar  F4 - Excluir  F5 - Gravar  F6 - Cancelar  F9 - Sair"),
                           this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    connect(btnEmissao, &QPushButton::clicked, this, [this] { ImprimirCheque(); });
    connect(btnCopia, &QPushButton::clicked, this, [this] { ImprimirCopia(); });

    auto *g = new QGridLayout;
    int r = 0;
    // The label uses r before addLayout raises it, so label and field share a row and the next
    // call starts on the following one.
    auto linha = [&](const QString &rotulo, QLayout *l) {
        g->addWidget(new QLabel(rotulo, this), r, 0);
        g->addLayout(l, r++, 1);
    };
    linha(QStringLiteral("Conta Movimento"), linhaDeCampo(txtConta, lblNomeConta));
    linha(QStringLiteral("Número Cheque"), linhaDeCampo(txtCheque));
    linha(QStringLiteral("Data Emissão"), linhaDeCampo(txtData));
    linha(QStringLiteral("Valor"), linhaDeCampo(txtValor));
    linha(QStringLiteral("Vencimento"), linhaDeCampo(txtVencimento));
    linha(QStringLiteral("Nominal"), linhaDeCampo(txtNominal, new QWidget(this)));
    linha(QStringLiteral("Plano Contas"), linhaDeCampo(txtPlano, lblNomePlano));
    linha(QStringLiteral("Histórico"), linhaDeCampo(txtHistorico, new QWidget(this)));
    g->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnEmissao);
    botoes->addWidget(btnCopia);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(botoes);
    v->addStretch(1);
    v->addWidget(lblStatus);
    resize(640, 360);

    // Comes last because it touches the eight input fields, which must exist by then. The form
    // opens read-only until Novo or Alterar is called.
    definirModo(Modo::Navegando);
}

// The payment mode is read once per showing and kept in the form. Gravar and the key handler work
// from this copy, since the shared mode ends as soon as the cheque is handed over.
void TEMISSAO_CHEQUE::FormShow()
{
    Form::FormShow();
    // opened by a payment: the save hands the cheque back instead of writing it
    paraPagamento_ = ChequeEmModoPagamento();
    txtConta->setFocus();
}

// Sets the mode and the fields' editability together, so the two cannot drift apart. Fields become
// read-only rather than disabled and can still take the focus, which is what lets Enter on
// txtHistorico print a cheque that is merely being shown.
void TEMISSAO_CHEQUE::definirModo(Modo m)
{
    modo_ = m;
    const bool editando = m != Modo::Navegando;
    for (QLineEdit *e : {txtConta, txtCheque, txtData, txtValor, txtVencimento, txtNominal, txtPlano, txtHistorico})
        e->setReadOnly(!editando);
    // the account of a cheque already written stays
    if (m == Modo::Alterando)
        txtConta->setReadOnly(true);
}

// Checks the account typed and fills the form's account data from it. False means the cheque
// cannot go on this account and the focus is back on txtConta. proporNumero is true only while a
// new cheque is typed, because an existing cheque must keep its number.
bool TEMISSAO_CHEQUE::carregarConta(bool proporNumero)
{
    ContaMovimento conta;
    bool ok = false;
    // An empty or non-numeric text fails the conversion and is reported like an account that does
    // not exist.
    const int codigo = txtConta->text().trimmed().toInt(&ok);
    lblNomeConta->clear();
    if (!ok || !lerConta(codigo, conta)) {
        Dialogs::Warning(kContaInexistente);
        txtConta->setFocus();
        return false;
    }
    lblNomeConta->setText(conta.descricao);
    // Kept for ImprimirCopia, which prints the bank, branch and account number without reading the
    // account again.
    nomeBanco_ = conta.nomeBanco;
    agencia_ = conta.agencia;
    numeroConta_ = conta.numero;
    if (conta.tipo == QLatin1String("C")) {
        Dialogs::Error(QString::fromUtf8(AvisoChequeEmContaCaixa));
        txtConta->setFocus();
        return false;
    }
    if (proporNumero) {
        // A counter of 0 offers cheque 1, a counter of 57 offers 57. The offer is remembered in
        // proposto_ so that Gravar can tell an untouched number from one the user typed.
        // Confirming the account again while adding replaces whatever number was in the field.
        proposto_ = QString::number(std::max(1, conta.cheque));
        txtCheque->setText(proposto_);
    }
    return true;
}

// Shows the chart account's name and, when asked to, copies its standard text into the history. An
// unknown code leaves the name blank without a message. Only Enter on txtPlano asks for the copy;
// the other callers pass false so that a history loaded or preset is not overwritten.
void TEMISSAO_CHEQUE::carregarPlano(bool copiarPadrao)
{
    lblNomePlano->clear();
    Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT DESCRICAO, HISTORICO_PADRAO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND "
                            "CODIGO = :CODIGO"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("CODIGO"), txtPlano->text().trimmed().toInt());
    q.Open();
    if (q.IsEmpty())
        return;
    lblNomePlano->setText(dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))));
    const QString padrao = dbvalue::toString(q.value(QStringLiteral("HISTORICO_PADRAO")));
    if (copiarPadrao && Editando() && !padrao.isEmpty())
        txtHistorico->setText(padrao.toUpper());
}

// Prepares a new cheque from the values the opener left in the globals, or from defaults. Nothing
// is written or reserved here: the number shown is only an offer until the save.
void TEMISSAO_CHEQUE::Novo()
{
    if (Editando())
        return;
    // the account the opener left: the payment's, or the cash book's
    int conta = ContaChequeEmitido;
    // The tests run in this order because the data module may be absent and its dataset closed or
    // empty. With no account from either source conta stays 0, and the account and number fields
    // start blank. A saved cheque also leaves its account in ContaChequeEmitido, so the next new
    // cheque starts on the same one.
    if (conta == 0 && DMCaixa && DMCaixa->CONTA.Active() && !DMCaixa->CONTA.IsEmpty())
        conta = int(DMCaixa->CONTA.FieldByName(QStringLiteral("CODIGO")).AsInteger());
    ContaMovimento dados;
    // Done before a field is touched, so a refusal leaves the cheque on the screen as it was.
    if (conta != 0 && lerConta(conta, dados) && dados.tipo == QLatin1String("C")) {
        Dialogs::Error(QString::fromUtf8(AvisoChequeEmContaCaixa));
        return;
    }
    lancamento_ = 0;
    const QDate hoje = hojeNoServidor();
    txtConta->setText(conta != 0 ? QString::number(conta) : QString());
    lblNomeConta->setText(dados.descricao);
    nomeBanco_ = dados.nomeBanco;
    agencia_ = dados.agencia;
    numeroConta_ = dados.numero;
    proposto_ = conta != 0 ? QString::number(std::max(1, dados.cheque)) : QString();
    // A number preset by the opener wins over the offer, but proposto_ still holds the account's
    // own. With counter 120 and NumeroCheque 200 the field shows 200 and the save sends 200 as a
    // given number; with no preset it shows 120 and the save treats it as the offer.
    txtCheque->setText(NumeroCheque != 0 ? QString::number(NumeroCheque) : proposto_);
    txtData->setText(dataTexto(hoje));
    // The due date offered counts calendar days from the server's date: 10 March gives 9 April.
    txtVencimento->setText(dataTexto(hoje.addDays(30)));
    txtValor->setText(valorTexto(ValorCheque));
    txtNominal->setText(NominalCheque.toUpper());
    txtPlano->setText(PlanoCheque != 0 ? QString::number(PlanoCheque) : QString());
    txtHistorico->setText(HistoricoCheque.toUpper());
    // Passes false so that the history just taken from HistoricoCheque survives.
    carregarPlano(false);
    definirModo(Modo::Incluindo);
    txtConta->setFocus();
}

void TEMISSAO_CHEQUE::Alterar()
{
    // A change needs a row to update. lancamento_ receives one when Gravar writes a new cheque,
    // and Novo and Excluir set it back to zero.
    if (Editando() || lancamento_ == 0)
        return;
    definirModo(Modo::Alterando);
    txtCheque->setFocus();
}

void TEMISSAO_CHEQUE::Cancelar()
{
    if (!Editando() || !Dialogs::Confirm(QStringLiteral("Deseja Cancelar?")))
        return;
    // Editing ends first, then the stored row is read again to undo what was typed. For a new
    // cheque there is no row, so the typed text stays on the screen, read-only.
    definirModo(Modo::Navegando);
    if (lancamento_ != 0)
        mostrar(lancamento_);
}

// Turns the screen into a ChequeEmitido and stops at the first problem, with its message in erro.
// It checks that the amount can be read, that an account is given and that the issue date is
// valid. Whether the amount is above zero or the number is free is left to the callers and to
// GravarChequeEmitido.
bool TEMISSAO_CHEQUE::lerTela(ChequeEmitido &ch, QString &erro) const
{
    ch.contaCorrente = txtConta->text().trimmed().toInt();
    ch.numero = txtCheque->text().trimmed();
    ch.data = lerData(txtData->text());
    // An invalid due date is let through on purpose of the two saves: a new cheque then gets the
    // routine's default of 30 days after issue, a changed one stores NULL.
    ch.vencimento = lerData(txtVencimento->text());
    const auto valor = Decimal::parse(txtValor->text());
    if (!valor) {
        erro = QStringLiteral("Atenção: Informe o valor do cheque !");
        return false;
    }
    ch.valor = *valor;
    ch.nominal = txtNominal->text().trimmed().toUpper();
    ch.planoContas = txtPlano->text().trimmed().toInt();
    ch.historico = txtHistorico->text().trimmed().toUpper();
    if (ch.contaCorrente == 0) {
        erro = kContaInexistente;
        return false;
    }
    if (!ch.data.isValid()) {
        erro = QStringLiteral("Atenção: Informe a data de emissão do cheque !");
        return false;
    }
    return true;
}

// Saves in one of three ways: hand the cheque to the payment, write a new row, or update the row
// shown. True means that step succeeded and editing has ended; false leaves the form as it was, so
// the user can correct the input and try again.
bool TEMISSAO_CHEQUE::Gravar()
{
    if (!Editando())
        return false;
    ChequeEmitido ch;
    QString erro;
    if (!lerTela(ch, erro)) {
        Dialogs::Warning(erro);
        return false;
    }
    // the cost centre of the chart account
    {
        // An unknown chart account leaves the cost centre at 0 and does not stop the save.
        Query q(&conexao());
        q.setSQL(QStringLiteral("SELECT CENTRO_CUSTO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"));
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        q.setParam(QStringLiteral("CODIGO"), ch.planoContas);
        q.Open();
        if (!q.IsEmpty())
            ch.centroCusto = int(dbvalue::toInt(q.value(QStringLiteral("CENTRO_CUSTO"))));
    }

    // GravarChequeEmitido does not run on this path, so number and amount are checked here before
    // the form closes. An empty number, which the routine would fill in by itself, is refused
    // because the opener is told the number through NumeroChequeEmitido.
    if (modo_ == Modo::Incluindo && paraPagamento_) {
        // the payment writes the cheque in its own transaction
        if (ch.numero.isEmpty() || ch.valor.sign() <= 0) {
            Dialogs::Warning(ch.numero.isEmpty() ? QStringLiteral("Atenção: Informe o número do cheque !")
                                                 : QStringLiteral("Atenção: Informe o valor do cheque !"));
            return false;
        }
        ContaChequeEmitido = ch.contaCorrente;
        NumeroChequeEmitido = ch.numero.toInt();
        EntregarChequeParaPagamento(ch);
        paraPagamento_ = false;
        // Must come before Close(), because FormCloseQuery refuses to close a form that is still
        // editing.
        definirModo(Modo::Navegando);
        // the payment's cheque is handed back: the form goes, so that no further
        // cheque is written from it beside the one the payment writes
        Close();
        return true;
    }

    try {
        if (modo_ == Modo::Incluindo) {
            // the number offered and left as it was: the account's next free
            // one when saving, so that two stations never write the same
            if (!proposto_.isEmpty() && ch.numero == proposto_)
                ch.numero.clear();
            // Declared outside the lambda so that the number of the attempt that commits is still
            // there afterwards; a repeated attempt simply overwrites it. If 120 was offered and
            // another station took it meanwhile, the cleared number lets this cheque become 121.
            // Had 120 been typed over a different offer, it would be refused as already issued.
            QString numero;
            // The whole transaction is the unit that is repeated. Each attempt opens its own scope
            // and commits as its last step, so the lambda must hold nothing that may not run
            // twice.
            const int lancamento = RepetirEmConflito(conexao(), [&] {
                TransactionScope tx(conexao());
                const int n = GravarChequeEmitido(conexao(), EmpresaAtual, ch, &numero);
                tx.commit();
                return n;
            });
            lancamento_ = lancamento;
            ContaChequeEmitido = ch.contaCorrente;
            NumeroChequeEmitido = numero.toInt();
        } else {
            RepetirEmConflito(conexao(), [&] {
                TransactionScope tx(conexao());
                Query q(&conexao());
                // The WHERE clause does the locking without holding a lock while the user types.
                // The row is updated only if it is still unreconciled and still carries the cheque
                // number, payee and history that mostrar last read.
                q.setSQL(QStringLiteral(
                    "UPDATE CAIXA SET DATA = :DATA, VENCIMENTO = :VENCIMENTO, DEBITO = :DEBITO, NOMINAL = :NOMINAL, "
                    "PLANO_CONTAS = :PLANO, CENTRO_CUSTO = :CUSTO, HISTORICO = :HISTORICO "
                    "WHERE NUMERO = :NUMERO AND EMPRESA = :EMPRESA AND CONCILIADO = 'N' AND CHEQUE = :CHEQUE "
                    "AND COALESCE(NOMINAL, '') = :LIDO_NOMINAL AND HISTORICO = :LIDO_HISTORICO"));
                q.setParam(QStringLiteral("DATA"), ch.data);
                // An invalid date is sent as NULL.
                q.setParam(QStringLiteral("VENCIMENTO"), ch.vencimento.isValid() ? QVariant(ch.vencimento) : QVariant());
                q.setParam(QStringLiteral("DEBITO"), QVariant::fromValue(ch.valor));
                q.setParam(QStringLiteral("NOMINAL"), ch.nominal);
                q.setParam(QStringLiteral("PLANO"), ch.planoContas);
                q.setParam(QStringLiteral("CUSTO"), ch.centroCusto);
                q.setParam(QStringLiteral("HISTORICO"), ch.historico);
                q.setParam(QStringLiteral("NUMERO"), lancamento_);
                q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
                q.setParam(QStringLiteral("CHEQUE"), lidoCheque_);
                q.setParam(QStringLiteral("LIDO_NOMINAL"), lidoNominal_);
                q.setParam(QStringLiteral("LIDO_HISTORICO"), lidoHistorico_);
                // No row updated means it was deleted, reconciled or altered in one of the
                // compared columns since it was read. The exception leaves before the commit.
                if (ExecutarAguardando(q) == 0)
                    throw RegistroAlteradoPorOutroUsuario();
                tx.commit();
            });
        }
    } catch (const ChequeRecusado &e) {
        Dialogs::Warning(QString::fromUtf8(e.what()));
        return false;
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return false;
    }
    definirModo(Modo::Navegando);
    // Reading the row back shows the number the routine assigned and renews the values the next
    // change will be compared with.
    mostrar(lancamento_);
    return true;
}

// Loads a CAIXA row into the fields. It does not change the mode, so callers end editing first.
void TEMISSAO_CHEQUE::mostrar(int lancamento)
{
    Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT CONTA_CORRENTE, CHEQUE, DATA, DEBITO, VENCIMENTO, NOMINAL, PLANO_CONTAS, HISTORICO "
                            "FROM CAIXA WHERE NUMERO = :NUMERO AND EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("NUMERO"), lancamento);
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.Open();
    // The row is gone. Clearing lancamento_ makes Alterar and Excluir do nothing, while the fields
    // keep their last contents.
    if (q.IsEmpty()) {
        lancamento_ = 0;
        return;
    }
    txtConta->setText(dbvalue::toString(q.value(QStringLiteral("CONTA_CORRENTE"))));
    // These three are kept exactly as read, apart from the editable fields, because the UPDATE in
    // Gravar compares them with the stored row.
    lidoCheque_ = dbvalue::toString(q.value(QStringLiteral("CHEQUE")));
    lidoNominal_ = dbvalue::toString(q.value(QStringLiteral("NOMINAL")));
    lidoHistorico_ = dbvalue::toString(q.value(QStringLiteral("HISTORICO")));
    txtCheque->setText(lidoCheque_);
    txtData->setText(dataTexto(dbvalue::toDate(q.value(QStringLiteral("DATA")))));
    txtValor->setText(valorTexto(dbvalue::toDecimal(q.value(QStringLiteral("DEBITO")))));
    txtVencimento->setText(dataTexto(dbvalue::toDate(q.value(QStringLiteral("VENCIMENTO")))));
    txtNominal->setText(lidoNominal_);
    txtPlano->setText(dbvalue::toString(q.value(QStringLiteral("PLANO_CONTAS"))));
    txtHistorico->setText(lidoHistorico_);
    ContaMovimento conta;
    if (lerConta(txtConta->text().toInt(), conta)) {
        lblNomeConta->setText(conta.descricao);
        nomeBanco_ = conta.nomeBanco;
        agencia_ = conta.agencia;
        numeroConta_ = conta.numero;
    }
    carregarPlano(false);
}

// Deletes the row of the cheque shown after confirmation. Only the CAIXA row is addressed; the
// account's cheque counter is not lowered here.
void TEMISSAO_CHEQUE::Excluir()
{
    if (Editando() || lancamento_ == 0 || !Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    try {
        RepetirEmConflito(conexao(), [&] {
            TransactionScope tx(conexao());
            Query q(&conexao());
            // a cheque that cleared meanwhile is no longer this form's to delete
            q.setSQL(QStringLiteral("DELETE FROM CAIXA WHERE NUMERO = :NUMERO AND EMPRESA = :EMPRESA AND CONCILIADO = 'N'"));
            q.setParam(QStringLiteral("NUMERO"), lancamento_);
            q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
            // Zero rows means the cheque was reconciled or removed by someone else. The form then
            // keeps its contents, since the clearing below runs only after a commit.
            if (ExecutarAguardando(q) == 0)
                throw RegistroAlteradoPorOutroUsuario();
            tx.commit();
        });
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return;
    }
    lancamento_ = 0;
    for (QLineEdit *e : {txtConta, txtCheque, txtData, txtValor, txtVencimento, txtNominal, txtPlano, txtHistorico})
        e->clear();
    lblNomeConta->clear();
    lblNomePlano->clear();
}

namespace {
// Takes the print data from the screen, not from the database, so unsaved edits are printed as
// they stand. An amount that cannot be read becomes a default Decimal instead of stopping the
// print.
DadosCheque dadosDaTela(const TEMISSAO_CHEQUE &f)
{
    DadosCheque d;
    d.valor = Decimal::parse(f.txtValor->text()).value_or(Decimal());
    d.nominal = f.txtNominal->text().trimmed().toUpper();
    d.cidade = EmpresaNomeCidade;
    d.emissao = QDate::currentDate();
    d.vencimento = lerData(f.txtVencimento->text());
    return d;
}
} // namespace

void TEMISSAO_CHEQUE::ImprimirCheque()
{
    // An empty answer means the cheque may be printed; otherwise the text is the reason shown to
    // the user.
    const QString recusa = ChequeSemDadosParaImprimir(lerData(txtVencimento->text()), txtCheque->text());
    if (!recusa.isEmpty()) {
        Dialogs::Warning(recusa);
        return;
    }
    const bool preview = Dialogs::Confirm(QStringLiteral("Deseja ver o preview de impressão do cheque ?"));
    TextReport r;
    // Set before the report is opened. In the print call further down, the leading :: is needed
    // because this method has the same name as the free function and would hide it.
    r.OpcoesPreview.Preview = preview;
    AbrirRelatorioCheque(r);
    ::ImprimirCheque(r, dadosDaTela(*this));
    r.Fechar();
}

void TEMISSAO_CHEQUE::ImprimirCopia()
{
    const QString recusa = ChequeSemDadosParaImprimir(lerData(txtVencimento->text()), txtCheque->text());
    if (!recusa.isEmpty()) {
        Dialogs::Warning(recusa);
        return;
    }
    TextReport r;
    AbrirRelatorioCopiaCheque(r);
    // The copy carries what the cheque itself does not: its number, the history and the bank data
    // last stored by carregarConta, Novo or mostrar.
    ImprimirCopiaCheque(r, dadosDaTela(*this),
                        {txtCheque->text().trimmed(), nomeBanco_, agencia_, numeroConta_,
                         txtHistorico->text().trimmed().toUpper()});
    r.Fechar();
}

// Blocks closing while a cheque is being typed, so the user has to save with F5 or cancel with F6
// first.
bool TEMISSAO_CHEQUE::FormCloseQuery()
{
    if (Editando()) {
        Dialogs::Warning(QStringLiteral("Atenção: Gravar as informações !"));
        return false;
    }
    return Form::FormCloseQuery();
}

// Tries the maintenance keys first, then the keys of the focused field, then the base form. True
// means the key is used up. After a successful lookup the code falls through, so that the base
// form still sees the Enter.
bool TEMISSAO_CHEQUE::FormKeyDown(QKeyEvent *e)
{
    // The actions are matched by position: new, change, delete, save, cancel, the test for editing
    // and exit, so their order must not be altered.
    if (TeclaDeManutencao(e, {[this] { Novo(); }, [this] { Alterar(); }, [this] { Excluir(); }, [this] { Gravar(); },
                               [this] { Cancelar(); }, [this] { return Editando(); }, [this] { Close(); }}))
        return true;
    QWidget *foco = focusWidget();
    if (foco == txtConta && Editando() && e->key() == Qt::Key_F1) {
        const QString codigo = AbrirPesquisa(QStringLiteral("TPESQUISA_CONTA_CORRENTE"));
        if (!codigo.isEmpty()) {
            txtConta->setText(codigo);
            carregarConta(modo_ == Modo::Incluindo);
        }
        return true;
    }
    if (foco == txtConta && Editando() && enter(e)) {
        // In a change the argument is false, so pressing Enter on the account does not replace the
        // cheque's number with a new offer.
        if (!carregarConta(modo_ == Modo::Incluindo))
            return true;
    }
    if (foco == txtPlano && Editando() && e->key() == Qt::Key_F1) {
        const QString codigo = AbrirPesquisa(QStringLiteral("TPESQUISA_PLANO_CONTAS_CAIXA"));
        if (!codigo.isEmpty()) {
            txtPlano->setText(codigo);
            carregarPlano(false);
        }
        return true;
    }
    // Has no test for editing because carregarPlano makes it before copying the standard text;
    // outside editing only the name is refreshed.
    if (foco == txtPlano && enter(e))
        carregarPlano(true);
    if (foco == txtHistorico && enter(e)) {
        // save, then print the cheque written
        if (Editando()) {
            // Copied before the save because Gravar clears paraPagamento_ when it hands the cheque
            // over. Testing the member afterwards would go on to print a cheque that has not been
            // written yet.
            const bool paraPagamento = paraPagamento_;
            if (!Gravar() || paraPagamento)
                return true; // handed back to the payment, the form has closed
        }
        ImprimirCheque();
        return true;
    }
    return Form::FormKeyDown(e);
}

// ================================================================ TCHEQUE_EMITIDO

TCHEQUE_EMITIDO::TCHEQUE_EMITIDO(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TCHEQUE_EMITIDO"));
    setCaption(QStringLiteral("Cheque Emitido"));
    setNavigationKeys(true);
    txtConta = campo(this, "txtConta", 90);
    lblDescricao = painel(this, "lblDescricao");
    txtCheque = campo(this, "txtCheque", 120);
    lblValor = painel(this, "lblValor");
    lblEmissao = painel(this, "lblEmissao");
    lblVencimento = painel(this, "lblVencimento");
    lblHistorico = painel(this, "lblHistorico");
    txtCompensacao = campo(this, "txtCompensacao", 100);
    txtCompensacao->setInputMask(QStringLiteral("99/99/9999;_"));
    cboCompensado = new QComboBox(this);
    cboCompensado->setObjectName(QStringLiteral("cboCompensado"));
    // The order matters: ConsultarCheque selects index 0 for a reconciled cheque and 1 for the
    // rest.
    cboCompensado->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
    btnConciliar = BotaoForm(this, "btnConciliar", QStringLiteral("&Conciliar"));
    btnFechar = BotaoForm(this, "btnFechar", QStringLiteral("&Fechar"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    connect(btnConciliar, &QPushButton::clicked, this, [this] { Conciliar(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { Close(); });

    auto *g = new QGridLayout;
    int r = 0;
    auto linha = [&](const QString &rotulo, QLayout *l) {
        g->addWidget(new QLabel(rotulo, this), r, 0);
        g->addLayout(l, r++, 1);
    };
    linha(QStringLiteral("Conta Corrente"), linhaDeCampo(txtConta, lblDescricao));
    linha(QStringLiteral("Cheque"), linhaDeCampo(txtCheque));
    linha(QStringLiteral("Valor"), linhaDeCampo(lblValor));
    linha(QStringLiteral("Emissão"), linhaDeCampo(lblEmissao));
    linha(QStringLiteral("Vencimento"), linhaDeCampo(lblVencimento));
    linha(QStringLiteral("Histórico"), linhaDeCampo(lblHistorico, new QWidget(this)));
    linha(QStringLiteral("Data Compensação"), linhaDeCampo(txtCompensacao));
    linha(QStringLiteral("Compensado"), linhaDeCampo(cboCompensado));
    g->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnConciliar);
    botoes->addWidget(btnFechar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(botoes);
    v->addWidget(lblStatus);
    resize(560, 320);
}

// Opens on the cheque the other screens left in the globals. The account is checked first and an
// unknown one skips the cheque lookup; with both globals at zero the form simply starts empty.
void TCHEQUE_EMITIDO::FormShow()
{
    Form::FormShow();
    txtConta->setText(ContaChequeEmitido != 0 ? QString::number(ContaChequeEmitido) : QString());
    txtCheque->setText(NumeroChequeEmitido != 0 ? QString::number(NumeroChequeEmitido) : QString());
    if (ContaChequeEmitido != 0 && ConsultarConta() && NumeroChequeEmitido != 0)
        ConsultarCheque();
    txtConta->setFocus();
}

bool TCHEQUE_EMITIDO::ConsultarConta()
{
    ContaMovimento conta;
    lblDescricao->clear();
    if (!lerConta(txtConta->text().trimmed().toInt(), conta)) {
        Dialogs::Warning(kContaInexistente);
        txtConta->setFocus();
        return false;
    }
    lblDescricao->setText(conta.descricao);
    return true;
}

// Finds the cheque by account and number and fills the panels. True means lancamento_ names a row
// that Conciliar can work on.
bool TCHEQUE_EMITIDO::ConsultarCheque()
{
    // Reset before the query, so that after a failed lookup Conciliar cannot act on the cheque
    // found earlier.
    lancamento_ = 0;
    for (QLabel *l : {lblValor, lblEmissao, lblVencimento, lblHistorico})
        l->clear();
    Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT NUMERO, DATA, DEBITO, VENCIMENTO, HISTORICO, CONCILIADO, CONCILIADO_DATA FROM CAIXA "
                            "WHERE EMPRESA = :EMPRESA AND CONTA_CORRENTE = :CONTA AND CHEQUE = :CHEQUE ORDER BY NUMERO"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("CONTA"), txtConta->text().trimmed().toInt());
    q.setParam(QStringLiteral("CHEQUE"), txtCheque->text().trimmed());
    q.Open();
    if (q.IsEmpty()) {
        AbrirFormulario(QStringLiteral("TfrmRegistro_Inexistente"));
        txtCheque->setFocus();
        return false;
    }
    // Takes the first row in NUMERO order: if entries 40 and 75 carry the same cheque number on
    // the account, 40 is the one shown and reconciled.
    lancamento_ = int(dbvalue::toInt(q.value(QStringLiteral("NUMERO"))));
    lblValor->setText(valorTexto(dbvalue::toDecimal(q.value(QStringLiteral("DEBITO")))));
    lblEmissao->setText(dataTexto(dbvalue::toDate(q.value(QStringLiteral("DATA")))));
    lblVencimento->setText(dataTexto(dbvalue::toDate(q.value(QStringLiteral("VENCIMENTO")))));
    lblHistorico->setText(dbvalue::toString(q.value(QStringLiteral("HISTORICO"))));
    const QDate compensado = dbvalue::toDate(q.value(QStringLiteral("CONCILIADO_DATA")));
    txtCompensacao->setText(dataTexto(compensado));
    // Only "S" counts as reconciled, with padding blanks trimmed; other values, NULL included,
    // show as NÃO.
    cboCompensado->setCurrentIndex(
        dbvalue::toString(q.value(QStringLiteral("CONCILIADO"))).trimmed() == QLatin1String("S") ? 0 : 1);
    return true;
}

// Reconciles the cheque last found, using the date typed. It does nothing until ConsultarCheque
// has succeeded.
void TCHEQUE_EMITIDO::Conciliar()
{
    if (lancamento_ == 0)
        return;
    const QDate compensacao = lerData(txtCompensacao->text());
    try {
        RepetirEmConflito(conexao(), [&] {
            TransactionScope tx(conexao());
            ConciliarChequeEmitido(conexao(), EmpresaAtual, lancamento_, compensacao);
            tx.commit();
        });
    } catch (const DbError &e) {
        // Database failures are caught ahead of the general runtime_error, so they appear as
        // errors. What remains is a refusal with a message for the user, shown as a warning with
        // the focus on the date.
        Dialogs::Error(e.message());
        return;
    } catch (const std::runtime_error &e) {
        Dialogs::Warning(QString::fromUtf8(e.what()));
        txtCompensacao->setFocus();
        return;
    }
    lblStatus->setText(QStringLiteral("CONCLUIDO"));
    txtCheque->setFocus();
}

bool TCHEQUE_EMITIDO::FormKeyDown(QKeyEvent *e)
{
    // A failed lookup uses up the Enter, so the focus stays where the lookup put it; a successful
    // one passes the key on to the base form.
    if (enter(e) && focusWidget() == txtConta) {
        if (!ConsultarConta())
            return true;
    } else if (enter(e) && focusWidget() == txtCheque) {
        if (!ConsultarCheque())
            return true;
    }
    return Form::FormKeyDown(e);
}

// ================================================================ TfrmConsulta_Cheque_Conciliar

TfrmConsulta_Cheque_Conciliar::TfrmConsulta_Cheque_Conciliar(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmConsulta_Cheque_Conciliar"));
    setCaption(QStringLiteral("CHEQUES - COMPENSAR"));
    setNavigationKeys(true);
    txtConta = campo(this, "txtConta", 90);
    lblDescricao = painel(this, "lblDescricao");
    txtInicio = campo(this, "txtInicio", 100);
    txtInicio->setInputMask(QStringLiteral("99/99/9999;_"));
    txtFim = campo(this, "txtFim", 100);
    txtFim->setInputMask(QStringLiteral("99/99/9999;_"));
    // The six columns follow the SELECT in Listar by position, and abrirCheque reads the cheque
    // number from column 1. A change of order has to be made in the three places together.
    grdCheques = new QTableWidget(0, 6, this);
    grdCheques->setObjectName(QStringLiteral("grdCheques"));
    grdCheques->setHorizontalHeaderLabels({QStringLiteral("Emissão"), QStringLiteral("Cheque"),
                                           QStringLiteral("Vencimento"), QStringLiteral("Debito"),
                                           QStringLiteral("Nominal"), QStringLiteral("Histórico")});
    grdCheques->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCheques->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCheques->verticalHeader()->hide();
    grdCheques->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    btnImprimir = BotaoForm(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnSair = BotaoForm(this, "btnSair", QStringLiteral("&Sair"));
    connect(btnImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Conta Corrente"), this));
    topo->addWidget(txtConta);
    topo->addWidget(lblDescricao, 1);
    topo->addWidget(new QLabel(QStringLiteral("Vencimento"), this));
    topo->addWidget(txtInicio);
    topo->addWidget(new QLabel(QStringLiteral("até"), this));
    topo->addWidget(txtFim);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("F10 - Conciliar Cheque"), this));
    rodape->addWidget(new QLabel(QStringLiteral("F02 - Consultar Cheque"), this));
    rodape->addStretch(1);
    rodape->addWidget(btnImprimir);
    rodape->addWidget(btnSair);
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(grdCheques, 1);
    v->addLayout(rodape);
    resize(900, 500);
}

void TfrmConsulta_Cheque_Conciliar::FormShow()
{
    Form::FormShow();
    // The period starts from the shared DataInicial and DataFinal and may be changed before
    // listing.
    txtInicio->setText(DataInicial);
    txtFim->setText(DataFinal);
    txtConta->setFocus();
}

bool TfrmConsulta_Cheque_Conciliar::ConsultarConta()
{
    ContaMovimento conta;
    // Cleared first so that after a failed lookup Listar shows nothing instead of the former
    // account's cheques.
    conta_ = 0;
    lblDescricao->clear();
    if (!lerConta(txtConta->text().trimmed().toInt(), conta)) {
        Dialogs::Warning(kContaInexistente);
        txtConta->setFocus();
        return false;
    }
    conta_ = conta.codigo;
    numeroConta_ = conta.numero;
    descricao_ = conta.descricao;
    lblDescricao->setText(conta.descricao);
    return true;
}

void TfrmConsulta_Cheque_Conciliar::Listar()
{
    grdCheques->setRowCount(0);
    if (conta_ == 0)
        return;
    Query q(&conexao());
    // Rows without a cheque number are other cash entries and are left out, as are reconciled
    // ones. BETWEEN includes both ends, so 01/03 to 31/03 lists cheques due on either day, while a
    // row without a due date never matches.
    q.setSQL(QStringLiteral("SELECT DATA, CHEQUE, VENCIMENTO, DEBITO, NOMINAL, HISTORICO FROM CAIXA "
                            "WHERE EMPRESA = :EMPRESA AND CONTA_CORRENTE = :CONTA AND CONCILIADO <> 'S' "
                            "AND COALESCE(CHEQUE, '') <> '' AND VENCIMENTO BETWEEN :INICIO AND :FIM "
                            "ORDER BY VENCIMENTO, CHEQUE"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("CONTA"), conta_);
    q.setParam(QStringLiteral("INICIO"), lerData(txtInicio->text()));
    q.setParam(QStringLiteral("FIM"), lerData(txtFim->text()));
    q.Open();
    int linha = 0;
    // The rows must exist before setItem is called, since the table does not grow by itself. It
    // takes ownership of the items.
    grdCheques->setRowCount(int(q.rows().size()));
    for (const Row &r : q.rows()) {
        const QStringList textos = {dataTexto(dbvalue::toDate(r[0])), dbvalue::toString(r[1]),
                                    dataTexto(dbvalue::toDate(r[2])), valorTexto(dbvalue::toDecimal(r[3])),
                                    dbvalue::toString(r[4]), dbvalue::toString(r[5])};
        for (int c = 0; c < textos.size(); ++c)
            grdCheques->setItem(linha, c, new QTableWidgetItem(textos[c]));
        ++linha;
    }
    // Makes the first cheque current, so F10 works as soon as the focus reaches the grid.
    if (linha > 0)
        grdCheques->setCurrentCell(0, 0);
}

void TfrmConsulta_Cheque_Conciliar::abrirCheque()
{
    const int linha = grdCheques->currentRow();
    // Without an account or a current row the globals stay untouched, and the lookup screen opens
    // on whatever cheque they already name.
    if (conta_ != 0 && linha >= 0 && grdCheques->item(linha, 1)) {
        ContaChequeEmitido = conta_;
        NumeroChequeEmitido = grdCheques->item(linha, 1)->text().toInt();
    }
    AbrirFormulario(QStringLiteral("TCHEQUE_EMITIDO"));
}

void TfrmConsulta_Cheque_Conciliar::Imprimir()
{
    if (conta_ == 0 && !ConsultarConta())
        return;
    TextReport r;
    // The report gets the connection and the period on the screen, not the rows of the grid, so it
    // can be printed without listing first.
    RelatorioChequesConciliar(conexao(), r,
                              {EmpresaAtual, conta_, numeroConta_, descricao_, lerData(txtInicio->text()),
                               lerData(txtFim->text())});
    r.Fechar();
}

bool TfrmConsulta_Cheque_Conciliar::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    // Tested before the focus, so F2 opens the lookup screen from every field, even with an empty
    // list.
    if (e->key() == Qt::Key_F2) {
        abrirCheque();
        return true;
    }
    if (foco == grdCheques) {
        if (e->key() == Qt::Key_F10) {
            if (grdCheques->rowCount() > 0)
                abrirCheque();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            txtConta->setFocus();
            return true;
        }
        // Answering false leaves these keys to the table, so the arrows move between cheques
        // instead of between the form's fields.
        if (enter(e) || e->key() == Qt::Key_Down || e->key() == Qt::Key_Up)
            return false; // the grid's own keys
    }
    if (foco == txtConta && e->key() == Qt::Key_F1) {
        const QString codigo = AbrirPesquisa(QStringLiteral("TPESQUISA_CONTA_CORRENTE"));
        if (!codigo.isEmpty()) {
            txtConta->setText(codigo);
            ConsultarConta();
        }
        return true;
    }
    if (foco == txtConta && enter(e) && !txtConta->text().trimmed().isEmpty() && !ConsultarConta())
        return true;
    // Enter on the end date is what runs the listing; the focus then moves to the grid, where F10
    // opens the chosen cheque.
    if (foco == txtFim && enter(e)) {
        Listar();
        grdCheques->setFocus();
        return true;
    }
    return Form::FormKeyDown(e);
}

// Ties each form's name to a function that creates it without a parent. The names must match those
// passed to AbrirFormulario, such as TCHEQUE_EMITIDO in abrirCheque. The cold attribute tells the
// compiler that this code runs rarely.
[[gnu::cold]] void RegistrarChequesEmitidos()
{
    FormRegistry::registrar(QStringLiteral("TEMISSAO_CHEQUE"), [] { return new TEMISSAO_CHEQUE; });
    FormRegistry::registrar(QStringLiteral("TCHEQUE_EMITIDO"), [] { return new TCHEQUE_EMITIDO; });
    FormRegistry::registrar(QStringLiteral("TfrmConsulta_Cheque_Conciliar"),
                            [] { return new TfrmConsulta_Cheque_Conciliar; });
}
