/*
 * Drives the payable settlement form, from picking a bill to writing its payment. Novo starts an
 * entry with the server's date, a new number and the selected bill; Enter on a field then runs
 * that field's step through FormKeyDown. Salvar, Grava and entrarHistorico are the ways to save,
 * and each runs ValidarDados before gravar. The steps share fatura_ (the bill read), cheque_ (a
 * cheque issued but not yet written) and inserindo_ (an entry is open), while globals such as
 * FaturaPagar and BaixaPagar carry the selection between forms.
 */
#include "settlement_form.h"

#include "payable_numbers.h"
#include "payable_rules.h"

#include "core/access/form_launcher.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"
#include "titles/settlement_common.h"
#include "titles/settlement_format.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

// Reads a yes/no flag by its first letter, a capital S; an empty flag counts as no.
bool sim(const QString &flag) { return flag.startsWith(QLatin1Char('S')); }

// the payable side of the settlement form
const LadoFormBaixa &ladoFormPagar()
{
    static const LadoFormBaixa lado{
        .baixa = &LadoBaixaPagar, .classe = "TBAIXA_PAGAR", .titulo = "MANUTENÇÃO DE CONTAS A PAGAR",
        .rotuloAberto = "Valor Pagar", .nomeAberto = "lblValorPagar", .rotuloParte = "Fornecedor",
        .nomeParte = "lblFornecedor", .rotuloData = "Data Pagamento", .nomeData = "dbDataPagamento",
        .rotuloValor = "Valor Pago", .nomeValor = "dbValorPago", .rotuloJuros = "Juros Pago",
        .rotuloDesconto = "Desconto Obtido", .rotuloEspecie = "Espécie Pagamento", .rotuloCheque = "Número Cheque",
        .textoCheque = "Abrir Lançamento  -  Emissão Cheques", .rotuloConta = "Debitar Conta Movimento",
        .nota = "(Valor Pago + Juros - Desconto)", .textoTitulo = "Título Pago com Sucesso",
        .nomeTitulo = "chkTituloPago", .textoConfirmada = "Baixa confirmada na conta de movimento",
        .confirmadaPrimeiro = true, .menuBaixa = "MNUBaixaTitulosPagar", .planosLado = "PAGAR",
        .abaPlanos = "Contas Pagar", .informeEspecie = "Atenção: Informe a espécie de pagamento !",
        .informePlano = "Atenção: Informe o plano de contas !",
        .baixaNaoAutorizada = "ATENÇÃO: BAIXA NÃO AUTORIZADA !!!",
        .semLancarCaixa = "Atenção: Esse pagamento não será debitado na conta!!!\rConfirma a operação ?",
        .lerAviso = &LerDadosAvisoPagar, .tituloAviso = "Aviso de pagamento", .rotuloAviso = "Valor Pago",
        .assuntoAviso = "Aviso de Pagamento ", .faturaSelecionada = &FaturaPagar, .baixaSelecionada = &BaixaPagar
    };
    return lado;
}

} // namespace

TBAIXA_PAGAR::TBAIXA_PAGAR(QWidget *parent)
    : FormularioBaixa(ladoFormPagar(), parent), dbDataPagamento(dbData), dbValorPago(dbValor),
      lblValorPagar(lblValorAberto), lblFornecedor(lblParte), chkTituloPago(chkTitulo)
{
    // The cheque button and Enter on the species field lead to the same emitirCheque, which
    // repeats its own checks because it can be reached both ways.
    connect(cmdCheque, &QPushButton::clicked, this, [this] { emitirCheque(); });
    limpar();
}

void TBAIXA_PAGAR::Limpo()
{
    // The bill and the cheque are dropped together, since the cheque was drawn up for that bill's
    // payment and must not go out with another.
    fatura_ = FaturaPagarBaixa{};
    cheque_.reset();
}

void TBAIXA_PAGAR::Salvar()
{
    // A species that posts nothing to the cash account needs a confirmation first; declining
    // leaves the form as it was, with nothing checked or written.
    if (!sim(LerEspecieBaixa(conexao(), codigoDe(dbEspecie)).lancarCaixa) &&
        !Dialogs::Confirm(QStringLiteral("Atenção essa baixa não será debitada na conta movimento !\rDeseja continuar ?")))
        return;
    if (ValidarDados())
        gravar();
}

QString TBAIXA_PAGAR::HistoricoDaBaixa() const { return HistoricoPagamento(NomeProprio(fatura_.razao), fatura_.titulo); }

void TBAIXA_PAGAR::FaturaDaBaixa(int fatura, const QDate &data)
{
    fatura_ = LerFaturaPagar(conexao(), EmpresaAtual, fatura);
    // The date goes in before mostrarFatura, which counts the days late up to the date standing in
    // this field.
    dbDataPagamento->setText(TextoData(data));
    mostrarFatura();
}

void TBAIXA_PAGAR::Novo()
{
    // The date and time come from the database server, so the number, payment date and time stamp
    // of an entry do not depend on the workstation's clock.
    const QDateTime servidor = DataHoraServidor(VIVudorov->SP_HOST_DATETIME);
    dataServidor_ = servidor.date();
    // Clearing comes before the fields are filled; done later it would wipe the new entry.
    limpar();
    BaixaPagar = NumeroBaixaPagar(conexao());
    inserindo_ = true;
    dbNumero->setText(QString::number(BaixaPagar));
    // 0 in FaturaPagar means that no bill was selected, and the field is then left empty for the
    // user to type one.
    if (FaturaPagar)
        dbFatura->setText(QString::number(FaturaPagar));
    fatura_ = LerFaturaPagar(conexao(), EmpresaAtual, FaturaPagar);
    if (fatura_.existe) {
        dbEspecie->setText(QString::number(fatura_.especie));
        dbContaCorrente->setText(QString::number(fatura_.contaEspecie));
        dbPlanoContas->setText(QString::number(fatura_.planoContas));
        // Runs once the species code is in its field and inserindo_ is set, because it reads the
        // first and needs the second to enable the cheque button.
        entrarEspecie();
    }
    dbCheque->setText(QStringLiteral("0"));
    dbDataPagamento->setText(TextoData(dataServidor_));
    dbJuros->setText(TextoDinheiro(Decimal()));
    mostrarFatura();
    if (fatura_.existe) {
        // The whole open amount is proposed; the user may lower it for a part payment.
        dbValorPago->setText(TextoDinheiro(fatura_.aberto()));
        const Decimal desconto = DescontoAteVencimento(fatura_.valorDesconto, fatura_.vencimento, QDate::currentDate());
        dbDescontos->setText(TextoDinheiro(desconto));
        if (desconto > Decimal())
            Dialogs::Information(QStringLiteral("Essa parcela possui um desconto até o vencimento !!!"));
    }
    lblUsuario->setText(NomeProprio(UsuarioAtual));
    lblTerminal->setText(NomeProprio(NomeTerminal));
    lblData->setText(TextoData(servidor.date()));
    lblHora->setText(servidor.time().toString(QStringLiteral("hh:mm:ss")));
    ocultarConfirmacoes();
    atualizarTotal();
    atualizarBotoes();
    dbFatura->setFocus();
}

// Shows fatura_ in the labels. When no bill was found the number, amount and days late are blanked
// instead of showing zeros.
void TBAIXA_PAGAR::mostrarFatura()
{
    const FaturaPagarBaixa &f = fatura_;
    const QDate pagamento = QDate::fromString(dbDataPagamento->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    lblTitulo->setText(f.titulo);
    // Instalment 2 of 6 shows as "2/6".
    lblParcela->setText(f.existe ? QStringLiteral("%1/%2").arg(f.parcela).arg(f.parcelas) : QString());
    lblValorPagar->setText(f.existe ? TextoDinheiro(f.aberto()) : QString());
    lblDiasAtraso->setText(f.existe ? QString::number(DiasAtraso(f.vencimento, pagamento)) : QString());
    lblFornecedor->setText(NomeProprio(f.razao));
    lblEmissao->setText(TextoData(f.emissao));
    lblEmissaoSemana->setText(DiaSemana(f.emissao));
    lblVencimento->setText(TextoData(f.vencimento));
    lblVencimentoSemana->setText(DiaSemana(f.vencimento));
    // Set only for a bill that exists, so an unsuccessful read leaves the previous selection in
    // place.
    if (f.existe)
        ContaSelecionada = f.planoFornecedor;
}

bool TBAIXA_PAGAR::entrarFatura()
{
    // Read into a local first: a number that is not found leaves the bill already loaded, and its
    // labels, untouched. The false answer makes FormKeyDown stop the Enter there.
    const FaturaPagarBaixa f = LerFaturaPagar(conexao(), EmpresaAtual, codigoDe(dbFatura));
    if (!f.existe) {
        Dialogs::Information(QString::fromUtf8(kAvisoFaturaPagarInexistente));
        return false;
    }
    fatura_ = f;
    mostrarFatura();
    // In a new entry another bill replaces whatever amount was typed with its own open amount.
    if (inserindo_)
        dbValorPago->setText(TextoDinheiro(f.aberto()));
    ocultarConfirmacoes();
    return true;
}

// Applies the chosen species: shows its name, decides whether a cheque may be issued and, in a new
// entry, sets the chart account back to the bill's.
void TBAIXA_PAGAR::entrarEspecie()
{
    const EspecieBaixa e = LerEspecieBaixa(conexao(), codigoDe(dbEspecie));
    lblNomeEspecie->setText(NomeProprio(e.descricao));
    // All three conditions are needed: an open entry, a species that exists and one that pays by
    // cheque.
    cmdCheque->setEnabled(inserindo_ && e.existe && sim(e.lancarCheque));
    if (!e.existe || !sim(e.lancarCheque)) {
        cheque_.reset(); // a species that does not pay by cheque drops one issued before
        dbCheque->setText(QStringLiteral("0"));
    }
    if (!e.existe) {
        Dialogs::Information(QStringLiteral("Espécie de pagamento não encontrada !"));
        return;
    }
    if (!inserindo_)
        return;
    if (fatura_.existe)
        dbPlanoContas->setText(QString::number(fatura_.planoContas));
}

void TBAIXA_PAGAR::emitirCheque()
{
    if (!inserindo_ || !sim(LerEspecieBaixa(conexao(), codigoDe(dbEspecie)).lancarCheque))
        return;
    // the issue form proposes the account's next cheque for the payment's total; it writes
    // nothing: the cheque comes back and is written with the settlement
    ::Query proximo(&conexao());
    proximo.setSQL(QStringLiteral("SELECT CHEQUE FROM CONTA_CORRENTE WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"));
    proximo.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    proximo.setParam(QStringLiteral("CODIGO"), codigoDe(dbContaCorrente));
    proximo.Open();
    // An account that is not found proposes cheque 0.
    NumeroCheque = proximo.IsEmpty() ? 0 : int(dbvalue::toInt(proximo.value(QStringLiteral("CHEQUE"))));
    ContaChequeEmitido = codigoDe(dbContaCorrente);
    // The issue form takes its proposal from these globals, so they are all filled before it
    // opens.
    ValorCheque = TotalPago(valorDe(dbValorPago), valorDe(dbJuros), valorDe(dbDescontos));
    HistoricoCheque = QStringLiteral("PAGTO REF: ") + fatura_.titulo;
    NominalCheque = fatura_.razao;
    PlanoCheque = fatura_.planoContas;
    // Zeroed so that a number found here after the form closes can only come from this issue, not
    // from an earlier cheque.
    NumeroChequeEmitido = 0;
    cheque_.reset();
    PrepararChequeParaPagamento();
    AbrirFormulario(QStringLiteral("TEMISSAO_CHEQUE"));
    activateWindow();
    // Empty when the user left without issuing; the cheque field then goes back to 0.
    cheque_ = ChequeParaPagamento();
    if (cheque_) {
        // The number recorded in the global is preferred, and the cheque's own number is used when
        // the global is still 0.
        dbCheque->setText(QString::number(NumeroChequeEmitido ? NumeroChequeEmitido : cheque_->numero.toInt()));
        // The account field follows the cheque, so that the payment is debited to the account the
        // cheque is drawn on.
        dbContaCorrente->setText(QString::number(cheque_->contaCorrente));
        lblNomeContaCorrente->setText(
            NomeProprio(LerContaMovimento(conexao(), EmpresaAtual, cheque_->contaCorrente).descricao));
    } else {
        dbCheque->setText(QStringLiteral("0"));
    }
    dbPlanoContas->setFocus();
}

// Checks species, account and chart account in turn and puts the focus on the first one that is
// missing. The general checks come only after the user confirms, and the form closes only when the
// save succeeded.
void TBAIXA_PAGAR::entrarHistorico()
{
    // the quick save: the same checks as F5
    if (!LerEspecieBaixa(conexao(), codigoDe(dbEspecie)).existe) {
        Dialogs::Information(QStringLiteral("ESPECIE DE PAGAMENTO INEXISTENTE !!!"));
        dbEspecie->setFocus();
        return;
    }
    if (!LerContaMovimento(conexao(), EmpresaAtual, codigoDe(dbContaCorrente)).existe) {
        Dialogs::Information(QStringLiteral("CONTA CORRENTE NAO ENCONTRADA !!!"));
        dbContaCorrente->setFocus();
        return;
    }
    if (!PlanoContasExiste(conexao(), EmpresaAtual, codigoDe(dbPlanoContas))) {
        Dialogs::Information(QStringLiteral("PLANO DE CONTAS INEXISTENTE !!!"));
        dbPlanoContas->setFocus();
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma a baixa ?")) || !ValidarDados())
        return;
    if (gravar()) {
        dbNumero->setFocus();
        Close();
    }
}

// Outside a new entry this answers false at once, with no checks run and nothing written.
bool TBAIXA_PAGAR::Grava() { return inserindo_ && ValidarDados() && gravar(); }

// Gathers the fields into one record, adds the postings where the species asks for them and writes
// it all in one call. Callers run ValidarDados first; here only the date is tested again. A false
// answer leaves the entry open.
bool TBAIXA_PAGAR::gravar()
{
    const EspecieBaixa especie = LerEspecieBaixa(conexao(), codigoDe(dbEspecie));
    const ContaMovimento conta = LerContaMovimento(conexao(), EmpresaAtual, codigoDe(dbContaCorrente));
    const std::optional<QDate> data = DataDigitada();
    if (!data)
        return false;
    const QDate pagamento = *data;
    DadosBaixaPagar d;
    // Must come first: the number, accounts, interest and discounts read from d further down are
    // not set anywhere else in this method.
    PreencherBaixa(d);
    d.valorPago = valorDe(dbValorPago);
    d.dataPagamento = pagamento;
    d.atraso = DiasAtraso(fatura_.vencimento, dataServidor_);
    d.cheque = cheque_;
    const bool lancar = sim(especie.lancarCaixa);
    if (lancar) {
        const PlanosPagamento planos = LerPlanosPagamento(conexao(), EmpresaAtual);
        ContasPagamento c;
        c.empresa = EmpresaAtual;
        c.numero = d.numero;
        c.dataPagamento = pagamento;
        c.titulo = fatura_.titulo;
        c.razao = fatura_.razao;
        c.contaCorrente = d.contaCorrente;
        // An account whose chart account does not exist passes 0 instead of a code that leads
        // nowhere.
        c.planoMovimento = conta.planoExiste ? conta.planoContas : 0;
        c.planoPagar = fatura_.planoContas;
        c.planoBaixa = d.planoContas;
        c.planoJuro = planos.juro;
        c.planoDesconto = planos.desconto;
        c.valorPago = d.valorPago;
        c.juros = d.juros;
        c.descontos = d.descontos;
        // The notices gathered while the postings are built are shown one by one, but they do not
        // stop the save.
        QStringList avisos;
        d.lancamentos = LancamentosDoPagamento(c, &avisos);
        for (const QString &a : avisos)
            Dialogs::Information(a);
    }
    // On a refusal nothing below runs: inserindo_, the fields and the cheque stay as they are, so
    // the user can correct the entry and save again.
    if (!GravarBaixa([&] { return BaixarParcelaPagar(conexao(), EmpresaAtual, d); }))
        return false;
    inserindo_ = false;
    BaixaPagar = d.numero;
    // The paid bill is deselected, or the next Novo would propose it again.
    FaturaPagar = 0;
    // Clearing comes before the confirmations are shown, so that it cannot undo them. d is a local
    // record and still holds the number for the notice offered at the end.
    limpar();
    chkBaixaConfirmada->setVisible(true);
    // Ticked only if the payment was posted to the cash account, while the paid mark beside it is
    // ticked for each saved settlement.
    chkBaixaConfirmada->setChecked(lancar);
    chkTituloPago->setVisible(true);
    chkTituloPago->setChecked(true);
    pnlStatus->setText(QStringLiteral("Concluído..."));
    atualizarBotoes();
    OferecerAviso("Deseja enviar aviso de pagamento ?", d.numero);
    return true;
}

// Gives the shared form the first chance at a key, then runs the step of the focused field on
// Enter. Returning true stops the key here; falling out of the chain passes it on to Form.
bool TBAIXA_PAGAR::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (TeclaDaBaixa(e, true))
        return true;
    if (enter) {
        // Left empty on purpose of the chain: a field that the shared form has dealt with skips
        // the tests below and still reaches Form::FormKeyDown.
        if (EnterDaBaixa(foco)) {
        } else if (foco == dbFatura) {
            if (!entrarFatura())
                return true;
        } else if (foco == dbDataPagamento && inserindo_) {
            // the interest of the days late counts to the payment date typed
            const QDate pagamento = QDate::fromString(dbDataPagamento->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
            // With no bill or an unreadable date the interest already in the field is kept;
            // otherwise it is worked out again and replaces a typed value.
            if (fatura_.existe && pagamento.isValid()) {
                const int dias = DiasAtraso(fatura_.vencimento, pagamento);
                lblDiasAtraso->setText(QString::number(dias));
                dbJuros->setText(TextoDinheiro(ArredondarDinheiro(JurosAtraso(fatura_.aberto(), fatura_.juroMora, dias))));
            }
        } else if (foco == dbValorPago && inserindo_) {
            const auto v = ValorDigitado(dbValorPago->text());
            // The open amount is read again from the database, so a payment made meanwhile on
            // another workstation counts. Paying exactly the open amount passes; text that is not
            // an amount is refused like one that is too high.
            if (!v || *v > LerFaturaPagar(conexao(), EmpresaAtual, codigoDe(dbFatura)).aberto()) {
                if (FormRegistry::registrado(QStringLiteral("TfrmErro_Pagar"))) {
                    AbrirFormulario(QStringLiteral("TfrmErro_Pagar"));
                    activateWindow();
                } else
                    Dialogs::Warning(QStringLiteral("VALOR A PAGAR INFORMADO\rMAIOR QUE O VALOR EM ABERTO !!!\r"
                                                    "CORRIJA O VALOR DO PAGAMENTO."));
                // The refused amount becomes zero and the key is consumed, so this Enter does not
                // go on to the next field.
                dbValorPago->setText(TextoDinheiro(Decimal()));
                return true;
            }
        } else if (foco == dbEspecie) {
            entrarEspecie();
            if (inserindo_ && sim(LerEspecieBaixa(conexao(), codigoDe(dbEspecie)).lancarCheque)) {
                // emitirCheque sets the focus itself, so the key stops here; passed on, it could
                // move the focus once more.
                emitirCheque(); // on to the chart account
                return true;
            }
        } else if (foco == dbContaCorrente) {
            const ContaMovimento conta = LerContaMovimento(conexao(), EmpresaAtual, codigoDe(dbContaCorrente));
            lblNomeContaCorrente->setText(NomeProprio(conta.descricao));
            // Only a warning: the Enter still goes on, and the account stays in the field.
            if (conta.existe && !conta.planoExiste)
                Dialogs::Warning(QStringLiteral("Conta Movimento sem plano de contas !!!\rCorrija o cadastro da CONTA "
                                                "MOVIMENTO para conseguir fazer a baixa."));
        } else if (foco == dbHistorico && inserindo_) {
            entrarHistorico();
            // The key is consumed because entrarHistorico may have closed the form or moved the
            // focus to a field to correct.
            return true;
        }
    }
    return Form::FormKeyDown(e);
}
