/*
 * Enters, shows and saves the settlement of a receivable bill on top of FormularioBaixa, which
 * gets its texts and widget names from one LadoFormBaixa. Novo starts an entry: it fixes the date,
 * loads the bill into fatura_ and proposes the amounts. FormKeyDown then handles Enter field by
 * field until entrarHistorico asks for confirmation and calls Grava, which fills a DadosBaixa and
 * inserts it in a transaction. inserindo_ tells a new entry from a settlement on display, and
 * globals such as FaturaReceber, BaixaReceber and ChequeSelecionado carry the selection between
 * this form and the others.
 */
#include "settlement_form.h"

#include "receipt_print.h"
#include "settlement_module.h"
#include "settlement_rules.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "settlement_format.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace
{

// the receivable side of the settlement form
const LadoFormBaixa &ladoFormReceber()
{
    // One static object serves every instance of the form, so the reference passed to the base
    // stays valid. The function pointers and selection variables in it are what bind the shared
    // form to receivables.
    static const LadoFormBaixa lado{
        .baixa = &LadoBaixaReceber, .classe = "TBAIXA_RECEBER", .titulo = "MANUTENÇÃO DE CONTAS A RECEBER",
        .rotuloAberto = "Valor Receber", .nomeAberto = "lblValorReceber", .rotuloParte = "Cliente",
        .nomeParte = "lblCliente", .rotuloData = "Data Recebimento", .nomeData = "dbDataRecebimento",
        .rotuloValor = "Valor Recebido", .nomeValor = "dbValorRecebido", .rotuloJuros = "Juros Recebido",
        .rotuloDesconto = "Desconto Concedido", .rotuloEspecie = "Espécie Recebimento",
        .rotuloCheque = "Código Cheque", .textoCheque = "...", .rotuloConta = "Creditar Conta Movimento",
        .nota = "(Valor Recebido + Juros - Desconto)", .textoTitulo = "Título Recebido com Sucesso",
        .nomeTitulo = "chkTituloRecebido", .textoConfirmada = "Baixa confirmada na Conta de movimento",
        .chequeDigitado = true, .menuBaixa = "MNUBaixaTitulosReceber", .planosLado = "RECEBER",
        .abaPlanos = "Contas Receber", .planosComoAlerta = true,
        .informeEspecie = "Atenção: Informe a espécie de recebimento !",
        .informePlano = "Atenção: Infomre o plano de contas !",
        .baixaNaoAutorizada = "Atenção: Baixa não autorizada !",
        .semLancarCaixa = "Atenção: Esse recebimento não será creditado na conta!!!\nConfirma a operação ?",
        .encerradaComoAlerta = true, .lancarCaixaExato = true, .lerAviso = &LerDadosAviso,
        .tituloAviso = "Aviso de recebimento", .rotuloAviso = "Valor Recebido",
        .assuntoAviso = "Aviso de Recebimento ", .faturaSelecionada = &FaturaReceber,
        .baixaSelecionada = &BaixaReceber
    };
    return lado;
}

} // namespace

// The receivable names are set to the base's own widget pointers, so dbValorRecebido and dbValor
// are one field. This works because the base is constructed before these members.
TBAIXA_RECEBER::TBAIXA_RECEBER(QWidget *parent)
    : FormularioBaixa(ladoFormReceber(), parent), dbDataRecebimento(dbData), dbValorRecebido(dbValor),
      lblValorReceber(lblValorAberto), lblCliente(lblParte), chkTituloRecebido(chkTitulo)
{
    MNURapido = new QMenu(this);
    MNURapido->setObjectName(QStringLiteral("MNURapido"));
    MNURapido->addAction(QStringLiteral("&A - Lançamento Caixa"), this, [] { AbrirFormulario(QStringLiteral("TLCT_CAIXA")); });
    MNURapido->addAction(QStringLiteral("&B - Lançamento Cheques"), this,
                         [] { AbrirFormulario(QStringLiteral("TLCT_CHEQUE")); });
    MNURapido->addAction(QStringLiteral("&C - Consultar Boleto Bancário"), this, [this] {
        AbrirFormulario(QStringLiteral("TCONSULTA_BOLETO"));
        // FaturaReceber is read after the call returns, so a bill selected meanwhile lands in the
        // entry. Outside an entry the bill on screen is left alone.
        if (inserindo_ && FaturaReceber) {
            dbFatura->setText(QString::number(FaturaReceber));
            entrarFatura();
        }
    });
    // The button runs the same cheque step as Enter on the species, with its own refusal text; the
    // focus moves on to the account whether or not the cheque form was opened.
    connect(cmdCheque, &QPushButton::clicked, this, [this] {
        passoCheque(QStringLiteral("ACESSO NEGADO !!!"));
        dbContaCorrente->setFocus();
    });
    limpar();
}

int TBAIXA_RECEBER::NumeroBaixa() { return TDMReceber().NumeroBaixa(); }

bool TBAIXA_RECEBER::validarDados() { return ValidarDados(); }

void TBAIXA_RECEBER::Limpo()
{
    // An empty FaturaBaixa has existe false, so padroes proposes no amounts until another bill is
    // loaded.
    fatura_ = FaturaBaixa{};
    dbCheque->setEnabled(false);
}

void TBAIXA_RECEBER::Salvar() { Grava(); }

QString TBAIXA_RECEBER::HistoricoDaBaixa() const { return HistoricoRecebimento(NomeProprio(fatura_.razao), fatura_.titulo); }

// Shows the bill as of the given date: the days late are counted to data, not to today. The date
// must be set before mostrarFatura, which reads it.
void TBAIXA_RECEBER::FaturaDaBaixa(int fatura, const QDate &data)
{
    fatura_ = LerFaturaBaixa(conexao(), EmpresaAtual, fatura);
    dataCalculoJuros_ = data;
    mostrarFatura();
}

void TBAIXA_RECEBER::Novo()
{
    // The interest date starts as the server's date, not the workstation's, and must be set before
    // padroes works out the days late and the interest. Typing another receipt date changes it
    // later.
    dataCalculoJuros_ = DataServidor(VIVudorov->SP_HOST_DATETIME);
    limpar();
    BaixaReceber = NumeroBaixa();
    // From here on Grava accepts the entry, a typed bill brings its default amounts and the cheque
    // step is open.
    inserindo_ = true;
    dbNumero->setText(QString::number(BaixaReceber));
    if (FaturaReceber)
        dbFatura->setText(QString::number(FaturaReceber));
    fatura_ = LerFaturaBaixa(conexao(), EmpresaAtual, FaturaReceber);
    // The species, account and chart account are proposals taken from the title and its species;
    // without a bill they stay as limpar left them.
    if (fatura_.existe) {
        dbEspecie->setText(QString::number(fatura_.especie));
        dbContaCorrente->setText(QString::number(fatura_.contaEspecie));
        dbPlanoContas->setText(QString::number(fatura_.planoContas));
    }
    dbCheque->setText(QStringLiteral("0"));
    dbDataRecebimento->setText(TextoData(dataCalculoJuros_));
    padroes();
    const QDateTime servidor = DataHoraServidor(VIVudorov->SP_HOST_DATETIME);
    lblUsuario->setText(NomeProprio(UsuarioAtual));
    lblTerminal->setText(NomeProprio(NomeTerminal));
    lblData->setText(TextoData(servidor.date()));
    lblHora->setText(servidor.time().toString(QStringLiteral("hh:mm:ss")));
    ocultarConfirmacoes();
    atualizarBotoes();
    dbFatura->setFocus();
}

void TBAIXA_RECEBER::mostrarFatura()
{
    const FaturaBaixa &f = fatura_;
    lblTitulo->setText(f.titulo);
    lblParcela->setText(f.existe ? ParcelaDeParcelas(f.parcela, f.parcelas) : QString());
    lblValorReceber->setText(f.existe ? TextoDinheiro(f.aberto()) : QString());
    lblDiasAtraso->setText(f.existe ? QString::number(DiasAtraso(f.vencimento, dataCalculoJuros_)) : QString());
    lblCliente->setText(NomeProprio(f.razao));
    lblEmissao->setText(TextoData(f.emissao));
    lblEmissaoSemana->setText(DiaSemana(f.emissao));
    lblVencimento->setText(TextoData(f.vencimento));
    lblVencimentoSemana->setText(DiaSemana(f.vencimento));
    // ContaSelecionada takes the customer's chart account, not the title's; without a bill the
    // earlier selection stays.
    if (f.existe)
        ContaSelecionada = f.planoCliente;
}

// the days late and the three defaults of a new settlement of the bill
void TBAIXA_RECEBER::padroes()
{
    // Labels come first, so a missing bill still blanks them before the return below.
    mostrarFatura();
    if (!fatura_.existe)
        return;
    const int dias = DiasAtraso(fatura_.vencimento, dataCalculoJuros_);
    // Proposes what is still open, not the bill's full value: a bill of 100.00 with 40.00 already
    // received offers 60.00. The interest is worked out on that open part too.
    dbValorRecebido->setText(TextoDinheiro(fatura_.aberto()));
    dbJuros->setText(TextoDinheiro(JurosAtraso(fatura_.aberto(), fatura_.juroMora, dias)));
    dbDescontos->setText(TextoDinheiro(fatura_.valorDesconto));
    lblDiasAtraso->setText(QString::number(dias));
    atualizarTotal();
}

bool TBAIXA_RECEBER::entrarFatura()
{
    // Read into a local first, so an unknown number leaves fatura_ and the labels on the previous
    // bill.
    const FaturaBaixa f = LerFaturaBaixa(conexao(), EmpresaAtual, codigoDe(dbFatura));
    if (!f.existe) {
        Dialogs::Information(QString::fromUtf8(kAvisoFaturaInexistente));
        return false;
    }
    fatura_ = f;
    // The default amounts are filled in for a new entry alone; on a settlement being shown they
    // would overwrite its recorded values.
    if (inserindo_)
        padroes();
    else
        mostrarFatura();
    ocultarConfirmacoes();
    return true;
}

void TBAIXA_RECEBER::passoCheque(const QString &recusa)
{
    const EspecieBaixa e = LerEspecieBaixa(conexao(), codigoDe(dbEspecie));
    // Does nothing outside an entry or when the species' lancarCheque does not start with S.
    if (!inserindo_ || !e.lancarCheque.startsWith(QLatin1Char('S')))
        return;
    // ChequeSelecionado carries the number both ways: the typed one goes to the cheque form, and
    // whatever is selected there comes back into dbCheque. After a refusal the field gets its own
    // number back.
    ChequeSelecionado = codigoDe(dbCheque);
    ClienteSelecionado = fatura_.cliente;
    PedidoSelecionado = fatura_.pedido;
    if (UsuarioSuper == QLatin1String("S") || AcessoMenu(QStringLiteral("MNULancamentoCheque")))
        AbrirFormulario(QStringLiteral("TLCT_CHEQUE"));
    else
        Dialogs::Information(recusa);
    dbCheque->setText(QString::number(ChequeSelecionado));
}

void TBAIXA_RECEBER::entrarEspecie()
{
    const EspecieBaixa e = LerEspecieBaixa(conexao(), codigoDe(dbEspecie));
    lblNomeEspecie->setText(NomeProprio(e.descricao));
    // The cheque field and button are set before the checks below, so an unknown species switches
    // them off as well.
    const bool cheque = e.existe && e.lancarCheque.startsWith(QLatin1Char('S'));
    dbCheque->setEnabled(cheque);
    cmdCheque->setEnabled(cheque);
    if (!e.existe) {
        Dialogs::Information(QStringLiteral("Espécie de pagamento inexistente !"));
        return;
    }
    if (e.baixa == QLatin1String("N")) {
        Dialogs::Information(QStringLiteral("Atenção: Baixa não autorizada "));
        return;
    }
    if (!inserindo_)
        return;
    // The cheque step comes before the account, which is then overwritten with the species' own,
    // even if another had been typed. A settlement on display leaves earlier and keeps its
    // account.
    passoCheque(QStringLiteral("Acesso Negado !"));
    dbContaCorrente->setText(QString::number(e.contaCorrente));
    lblNomeContaCorrente->setText(NomeProprio(LerContaMovimento(conexao(), EmpresaAtual, e.contaCorrente).descricao));
}

void TBAIXA_RECEBER::entrarHistorico()
{
    if (!LerEspecieBaixa(conexao(), codigoDe(dbEspecie)).existe)
        Dialogs::Information(QStringLiteral("Espécie sem registro !!!"));
    if (!LerContaMovimento(conexao(), EmpresaAtual, codigoDe(dbContaCorrente)).existe) {
        Dialogs::Information(QStringLiteral("Conta Corrente sem registro !!!"));
        return;
    }
    if (!PlanoContasExiste(conexao(), EmpresaAtual, codigoDe(dbPlanoContas))) {
        Dialogs::Information(QStringLiteral("Plano Contas sem registro !!!"));
        return;
    }
    // The focus goes back to the number only after a successful save; a refusal or a failed Grava
    // leaves it where it was. Grava runs validarDados itself, so the checks above do not replace
    // it.
    if (Dialogs::Confirm(QStringLiteral("Confirma a Baixa ?")) && Grava())
        dbNumero->setFocus();
}

// Answers true once the settlement has been inserted. It is false, with nothing written, outside
// an entry, on failed validation, on an unreadable date, or when GravarBaixa reports failure.
bool TBAIXA_RECEBER::Grava()
{
    if (!inserindo_ || !validarDados())
        return false;
    // Species and account are read again from the codes in the fields, because a code may have
    // been changed without Enter and the labels would then be out of date.
    const EspecieBaixa especie = LerEspecieBaixa(conexao(), codigoDe(dbEspecie));
    const ContaMovimento conta = LerContaMovimento(conexao(), EmpresaAtual, codigoDe(dbContaCorrente));
    const std::optional<QDate> data = DataDigitada();
    if (!data)
        return false;
    const QDate recebimento = *data;
    DadosBaixa d;
    PreencherBaixa(d);
    d.valorRecebido = valorDe(dbValorRecebido);
    d.dataRecebimento = recebimento;
    // The days late stored count to the receipt date in the field, not to dataCalculoJuros_, which
    // follows that field only when Enter is pressed on it.
    d.atraso = DiasAtraso(fatura_.vencimento, recebimento);
    d.cheque = codigoDe(dbCheque);
    // The species decides whether the settlement also posts journal and cash entries: exactly S
    // composes them below; with another value this block is skipped and just the settlement data
    // goes to InserirBaixa.
    const bool lancar = especie.lancarCaixa == QLatin1String("S");
    if (lancar) {
        const PlanosEmpresaBaixa planos = LerPlanosEmpresaBaixa(conexao(), EmpresaAtual);
        ContasBaixa c;
        c.empresa = EmpresaAtual;
        c.numero = d.numero;
        c.dataRecebimento = recebimento;
        c.titulo = fatura_.titulo;
        c.razao = fatura_.razao;
        c.pedido = fatura_.pedido;
        c.notaFiscal = PesquisarNF(conexao(), EmpresaAtual, fatura_.pedido);
        c.contaCorrente = d.contaCorrente;
        // An account whose chart account does not exist passes 0 instead of the dangling number.
        c.planoMovimento = conta.planoExiste ? conta.planoContas : 0;
        c.planoTitulo = fatura_.planoContas;
        c.planoBaixa = d.planoContas;
        c.planoJuro = planos.juro;
        c.planoDesconto = planos.desconto;
        c.valorRecebido = d.valorRecebido;
        c.juros = d.juros;
        c.descontos = d.descontos;
        QStringList avisos;
        // The entries are composed from the figures gathered above, and the notices raised on the
        // way are shown now, before the transaction opens, so no dialog waits on the user while
        // rows are locked. They inform only; the save goes on.
        d.lancamentos = LancamentosDaBaixa(c, &avisos);
        for (const QString &a : avisos)
            Dialogs::Information(a);
    }
    TDMReceber dmr;
    // The transaction begins and commits inside the lambda, so each run of it has a transaction of
    // its own and inserts the same d prepared outside. The commit is not reached if InserirBaixa
    // throws.
    if (!GravarBaixa([&] {
            TransactionScope ts(conexao());
            const int n = dmr.InserirBaixa(d);
            ts.commit();
            return n;
        }))
        return false;
    depoisDeGravar(d.numero, lancar);
    return true;
}

void TBAIXA_RECEBER::depoisDeGravar(int numero, bool lancouCaixa)
{
    inserindo_ = false;
    // Set before the receipt is offered, because EmitirRecibo finds the settlement through
    // BaixaReceber.
    BaixaReceber = numero;
    if (Dialogs::Confirm(QStringLiteral("Deseja emitir o recibo agora ?")))
        EmitirRecibo();
    chkBaixaConfirmada->setVisible(lancouCaixa);
    chkBaixaConfirmada->setChecked(lancouCaixa);
    chkTituloRecebido->setVisible(true);
    chkTituloRecebido->setChecked(true);
    // Cleared so that the next Novo does not bring back the bill just settled. The status text is
    // written after limpar, and the notice takes the number from the parameter, not from the
    // fields.
    FaturaReceber = 0;
    limpar();
    pnlStatus->setText(QStringLiteral("Concluído..."));
    atualizarBotoes();
    OferecerAviso("Deseja enviar aviso de recebimento ?", numero);
}

void TBAIXA_RECEBER::EmitirRecibo()
{
    DadosRecibo r = LerDadosRecibo(conexao(), EmpresaAtual, BaixaReceber);
    // Number 0 is the default of DadosRecibo and stands for a settlement that was not found;
    // nothing is printed then.
    if (!r.numero)
        return;
    r.empresaFantasia = EmpresaFantasia;
    r.empresaCNPJ = EmpresaCNPJ;
    r.usuario = UsuarioAtual;
    r.terminal = NomeTerminal;
    r.servidor = DataHoraServidor(VIVudorov->SP_HOST_DATETIME);
    TextReport rel;
    PrepararRecibo(rel);
    rel.Abrir();
    ImprimirRecibo(rel, r);
    rel.Fechar();
}

// True means the key is used up here; otherwise it goes on to Form::FormKeyDown. F10 and the keys
// of the base come first, then Enter according to the focused field. The branches that return true
// after a refused value keep that Enter from the base handler.
bool TBAIXA_RECEBER::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->key() == Qt::Key_F10) {
        MNURapido->popup(mapToGlobal(QPoint(500, 120)));
        return true;
    }
    if (TeclaDaBaixa(e, false))
        return true;
    if (enter) {
        // The branch is empty on purpose: an Enter already dealt with by EnterDaBaixa skips the
        // fields below but still reaches Form::FormKeyDown.
        if (EnterDaBaixa(foco)) {
        } else if (foco == dbFatura && inserindo_) {
            if (!entrarFatura())
                return true;
        } else if (foco == dbDataRecebimento && inserindo_) {
            // the interest counts to the receipt date typed
            const QDate digitada = QDate::fromString(dbDataRecebimento->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
            // A text that is no valid date keeps the earlier interest date. The days late and the
            // interest are worked out again either way, which replaces an interest typed by hand.
            if (digitada.isValid())
                dataCalculoJuros_ = digitada;
            if (fatura_.existe) {
                const int dias = DiasAtraso(fatura_.vencimento, dataCalculoJuros_);
                lblDiasAtraso->setText(QString::number(dias));
                dbJuros->setText(TextoDinheiro(JurosAtraso(fatura_.aberto(), fatura_.juroMora, dias)));
            }
        } else if (foco == dbValorRecebido && inserindo_) {
            const auto v = ValorDigitado(dbValorRecebido->text());
            // The open balance is read afresh from the database, not taken from fatura_, so a
            // receipt posted meanwhile elsewhere counts. With 100.00 due and 40.00 received, 60.00
            // passes and 60.01 is refused; a text that gives no amount is refused too. The field
            // is then set to zero.
            if (!v || *v > LerSaldoParcela(conexao(), EmpresaAtual, codigoDe(dbFatura)).aberto()) {
                if (FormRegistry::registrado(QStringLiteral("TfrmErro_Receber"))) {
                    AbrirFormulario(QStringLiteral("TfrmErro_Receber"));
                    activateWindow(); // the form's keys work again once the alert is gone
                } else
                    Dialogs::Warning(QString::fromUtf8(kAvisoValorAcimaDoAberto));
                dbValorRecebido->setText(TextoDinheiro(Decimal()));
                return true;
            }
        } else if (foco == dbEspecie) {
            entrarEspecie();
        } else if (foco == dbContaCorrente) {
            const ContaMovimento conta = LerContaMovimento(conexao(), EmpresaAtual, codigoDe(dbContaCorrente));
            lblNomeContaCorrente->setText(NomeProprio(conta.descricao));
            // An unknown account stops here, while one without a chart account gives a warning and
            // lets the Enter go on.
            if (!conta.existe) {
                Dialogs::Information(QStringLiteral("CONTA CORRENTE INEXISTENTE !!!"));
                return true;
            }
            if (!conta.planoExiste)
                Dialogs::Warning(QStringLiteral("Conta Movimento sem plano de contas !!!\nCorrija o cadastro da CONTA "
                                                "MOVIMENTO para conseguir fazer a baixa."));
        } else if (foco == dbHistorico && inserindo_) {
            entrarHistorico();
            // entrarHistorico may have saved and moved the focus to dbNumero, so the same Enter
            // must not go on to the base handler.
            return true;
        }
    }
    return Form::FormKeyDown(e);
}
