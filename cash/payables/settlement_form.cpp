#include "settlement_form.h"

#include "payable_numbers.h"
#include "payable_rules.h"

#include "cash/settlement_common.h"
#include "cash/settlement_format.h"
#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/supervisor_release.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/forms/field_layout.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/ui/actions.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{

Connection &conexao() { return VIVudorov->CONEXAO; }

Decimal valor(const QLineEdit *e) { return ValorDigitado(e->text()).value_or(Decimal()); }
int codigo(const QLineEdit *e) { return e->text().trimmed().toInt(); }

QLineEdit *campo(QWidget *pai, const char *nome, int largura = 110)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    return e;
}

bool supervisor() { return UsuarioSuper == QLatin1String("S"); }

bool sim(const QString &flag) { return flag.startsWith(QLatin1Char('S')); }

} // namespace

TBAIXA_PAGAR::TBAIXA_PAGAR(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TBAIXA_PAGAR"));
    setCaption(QStringLiteral("MANUTENÇÃO DE CONTAS A PAGAR"));
    setNavigationKeys(true);

    acoes = new ActionList(this, QStringLiteral("ActionList1"));
    AdicionarAcoesPadrao(acoes, {2, 5, 6, 9});
    acoes->OnExecute = [this](Action &a) { Manutencao(a.Tag()); };
    QToolBar *barra = BarraAcoes(this, acoes, {{"BT_Novo", 2}, {"BT_Gravar", 5}, {"BT_Cancelar", 6}, {"BT_Sair", 9}});

    auto *pagina = new QWidget(this);
    auto *linhas = new LayoutCampos(pagina);
    auto linha = [&](const char *rotulo, QWidget *controle, QWidget *aoLado = nullptr) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), pagina);
        l->setBuddy(controle);
        linhas->adicionarLinha(l, controle, LarguraCampo::Natural, aoLado);
    };
    dbNumero = campo(pagina, "dbNumero");
    dbFatura = campo(pagina, "dbFatura");
    lblTitulo = RotuloValor(pagina, "lblTitulo");
    lblParcela = RotuloValor(pagina, "lblParcela");
    lblValorPagar = RotuloValor(pagina, "lblValorPagar");
    lblDiasAtraso = RotuloValor(pagina, "lblDiasAtraso");
    lblFornecedor = RotuloValor(pagina, "lblFornecedor");
    lblEmissao = RotuloValor(pagina, "lblEmissao");
    lblEmissaoSemana = RotuloValor(pagina, "lblEmissaoSemana");
    lblVencimento = RotuloValor(pagina, "lblVencimento");
    lblVencimentoSemana = RotuloValor(pagina, "lblVencimentoSemana");
    dbDataPagamento = campo(pagina, "dbDataPagamento");
    dbDataPagamento->setReadOnly(true);
    dbDataPagamento->setToolTip(QStringLiteral("Pressione <Enter> para calcular o valor do juro !"));
    dbValorPago = campo(pagina, "dbValorPago");
    dbJuros = campo(pagina, "dbJuros");
    dbDescontos = campo(pagina, "dbDescontos");
    dbEspecie = campo(pagina, "dbEspecie", 70);
    lblNomeEspecie = RotuloValor(pagina, "lblNomeEspecie");
    dbCheque = campo(pagina, "dbCheque", 70);
    dbCheque->setReadOnly(true); // the cheque issued for the payment fills it
    cmdCheque = BotaoForm(pagina, "cmdCheque", QStringLiteral("Abrir Lançamento  -  Emissão Cheques"));
    dbContaCorrente = campo(pagina, "dbContaCorrente", 70);
    lblNomeContaCorrente = RotuloValor(pagina, "lblNomeContaCorrente");
    dbPlanoContas = campo(pagina, "dbPlanoContas", 70);
    lblNomePlanoContas = RotuloValor(pagina, "lblNomePlanoContas");
    dbHistorico = campo(pagina, "dbHistorico", 600);
    dbHistorico->setMaxLength(255);
    lblTotal = RotuloValor(pagina, "lblTotal");
    auto *nota = new QLabel(QStringLiteral("(Valor Pago + Juros - Desconto)"), pagina);
    lblUsuario = RotuloValor(pagina, "lblUsuario");
    lblTerminal = RotuloValor(pagina, "lblTerminal");
    lblData = RotuloValor(pagina, "lblData");
    lblHora = RotuloValor(pagina, "lblHora");

    linha("Número Baixa", dbNumero);
    linha("Número Fatura", dbFatura);
    linha("Documento", lblTitulo);
    linha("Parcela", lblParcela);
    linha("Valor Pagar", lblValorPagar);
    linha("Dias Atraso", lblDiasAtraso);
    linha("Fornecedor", lblFornecedor);
    linha("Data Emissão", lblEmissao, lblEmissaoSemana);
    linha("Data Vencimento", lblVencimento, lblVencimentoSemana);
    linha("Data Pagamento", dbDataPagamento);
    linha("Valor Pago", dbValorPago);
    linha("Juros Pago", dbJuros);
    linha("Desconto Obtido", dbDescontos);
    linha("Espécie Pagamento", dbEspecie, lblNomeEspecie);
    linha("Número Cheque", dbCheque, cmdCheque);
    linha("Debitar Conta Movimento", dbContaCorrente, lblNomeContaCorrente);
    linha("Plano Contas", dbPlanoContas, lblNomePlanoContas);
    auto *h = new QLabel(QStringLiteral("Histórico"), pagina);
    h->setBuddy(dbHistorico);
    linhas->adicionarLinha(h, dbHistorico, LarguraCampo::Coluna);
    linha("Total", lblTotal, nota);
    linha("Usuário", lblUsuario);
    linha("Terminal", lblTerminal);
    linha("Data", lblData);
    linha("Hora", lblHora);

    chkBaixaConfirmada = new QCheckBox(QStringLiteral("Baixa confirmada na conta de movimento"), this);
    chkBaixaConfirmada->setObjectName(QStringLiteral("chkBaixaConfirmada"));
    chkTituloPago = new QCheckBox(QStringLiteral("Título Pago com Sucesso"), this);
    chkTituloPago->setObjectName(QStringLiteral("chkTituloPago"));
    for (QCheckBox *c : {chkTituloPago, chkBaixaConfirmada}) {
        c->setEnabled(false);
        c->setVisible(false);
    }
    pnlStatus = RotuloValor(this, "pnlStatus");

    auto *v = new QVBoxLayout(this);
    v->addWidget(barra);
    v->addWidget(new RolagemCampos(pagina, this), 1);
    v->addWidget(chkBaixaConfirmada);
    v->addWidget(chkTituloPago);
    v->addWidget(pnlStatus);

    connect(cmdCheque, &QPushButton::clicked, this, [this] { emitirCheque(); });
    for (QLineEdit *e : {dbValorPago, dbJuros, dbDescontos})
        connect(e, &QLineEdit::textChanged, this, [this] { atualizarTotal(); });
    limpar();
}

void TBAIXA_PAGAR::FormShow()
{
    Form::FormShow();
    const PlanosPagamento planos = LerPlanosPagamento(conexao(), EmpresaAtual);
    const struct {
        int plano;
        const char *nome;
    } contas[] = {{planos.baixa, "PAGAR/BAIXA"}, {planos.desconto, "PAGAR/DESCONTOS"}, {planos.juro, "PAGAR/JUROS"}};
    for (const auto &c : contas)
        if (!PlanoContasExiste(conexao(), EmpresaAtual, c.plano)) {
            Dialogs::Information(QStringLiteral("Atenção: Plano de Contas %1 não encontrado nos parametros da empresa !!!")
                                     .arg(QLatin1String(c.nome)) +
                                 QStringLiteral("\nInforme-o em Arquivos > 4 - Configurações, aba \"Contas Pagar\"."));
            setModalResult(mrCancel);
            return;
        }
    pnlStatus->clear();
    if (BaixaPagar)
        mostrarBaixa(BaixaPagar);
    if (FaturaPagar) {
        novo();
        dbDataPagamento->setFocus();
    }
    atualizarBotoes();
}

bool TBAIXA_PAGAR::FormCloseQuery()
{
    if (inserindo_) {
        Dialogs::Information(QStringLiteral("Atenção: Grave as Informações !"));
        return false;
    }
    return Form::FormCloseQuery();
}

void TBAIXA_PAGAR::atualizarBotoes()
{
    const bool incluir = supervisor() || AcessoMenu(QStringLiteral("MNUBaixaTitulosPagar"));
    acoes->byTag(2)->setEnabled(!inserindo_ && incluir);
    acoes->byTag(5)->setEnabled(inserindo_);
    acoes->byTag(6)->setEnabled(inserindo_);
    acoes->byTag(9)->setEnabled(!inserindo_);
    for (QLineEdit *e : {dbValorPago, dbJuros, dbDescontos, dbEspecie, dbContaCorrente, dbPlanoContas, dbHistorico,
                         dbFatura})
        e->setReadOnly(!inserindo_);
    dbNumero->setReadOnly(inserindo_);
    if (!inserindo_)
        dbDataPagamento->setReadOnly(true);
}

void TBAIXA_PAGAR::limpar()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    for (QLabel *l : {lblTitulo, lblParcela, lblValorPagar, lblDiasAtraso, lblFornecedor, lblEmissao, lblEmissaoSemana,
                      lblVencimento, lblVencimentoSemana, lblNomeEspecie, lblNomeContaCorrente, lblNomePlanoContas,
                      lblTotal, lblUsuario, lblTerminal, lblData, lblHora})
        l->clear();
    fatura_ = FaturaPagarBaixa{};
    cheque_.reset();
    cmdCheque->setEnabled(false);
}

void TBAIXA_PAGAR::Manutencao(int tag)
{
    switch (tag) {
    case 2:
        novo();
        break;
    case 5:
        if (!inserindo_)
            break;
        if (!sim(LerEspecieBaixa(conexao(), codigo(dbEspecie)).lancarCaixa) &&
            !Dialogs::Confirm(QStringLiteral("Atenção essa baixa não será debitada na conta movimento !\rDeseja continuar ?")))
            break;
        if (ValidarDados())
            gravar();
        break;
    case 6:
        if (inserindo_ && Dialogs::Confirm(QStringLiteral("Deseja Cancelar?"))) {
            inserindo_ = false;
            limpar();
            atualizarBotoes();
        }
        break;
    case 9:
        Close();
        break;
    default:
        break;
    }
}

void TBAIXA_PAGAR::novo()
{
    const QDateTime servidor = DataHoraServidor(VIVudorov->SP_HOST_DATETIME);
    dataServidor_ = servidor.date();
    limpar();
    BaixaPagar = NumeroBaixaPagar(conexao());
    inserindo_ = true;
    dbNumero->setText(QString::number(BaixaPagar));
    if (FaturaPagar)
        dbFatura->setText(QString::number(FaturaPagar));
    fatura_ = LerFaturaPagar(conexao(), EmpresaAtual, FaturaPagar);
    if (fatura_.existe) {
        dbEspecie->setText(QString::number(fatura_.especie));
        dbContaCorrente->setText(QString::number(fatura_.contaEspecie));
        dbPlanoContas->setText(QString::number(fatura_.planoContas));
        entrarEspecie();
    }
    dbCheque->setText(QStringLiteral("0"));
    dbDataPagamento->setText(TextoData(dataServidor_));
    dbJuros->setText(TextoDinheiro(Decimal()));
    mostrarFatura();
    if (fatura_.existe) {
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
    for (QCheckBox *c : {chkTituloPago, chkBaixaConfirmada}) {
        c->setChecked(false);
        c->setVisible(false);
    }
    atualizarTotal();
    atualizarBotoes();
    dbFatura->setFocus();
}

void TBAIXA_PAGAR::mostrarFatura()
{
    const FaturaPagarBaixa &f = fatura_;
    const QDate pagamento = QDate::fromString(dbDataPagamento->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    lblTitulo->setText(f.titulo);
    lblParcela->setText(f.existe ? QStringLiteral("%1/%2").arg(f.parcela).arg(f.parcelas) : QString());
    lblValorPagar->setText(f.existe ? TextoDinheiro(f.aberto()) : QString());
    lblDiasAtraso->setText(f.existe ? QString::number(DiasAtraso(f.vencimento, pagamento)) : QString());
    lblFornecedor->setText(NomeProprio(f.razao));
    lblEmissao->setText(TextoData(f.emissao));
    lblEmissaoSemana->setText(DiaSemana(f.emissao));
    lblVencimento->setText(TextoData(f.vencimento));
    lblVencimentoSemana->setText(DiaSemana(f.vencimento));
    if (f.existe)
        ContaSelecionada = f.planoFornecedor;
}

void TBAIXA_PAGAR::atualizarTotal()
{
    lblTotal->setText(TextoDinheiro(TotalPago(valor(dbValorPago), valor(dbJuros), valor(dbDescontos))));
}

void TBAIXA_PAGAR::mostrarBaixa(int numero)
{
    limpar();
    const auto b = LerBaixaPagar(conexao(), EmpresaAtual, numero);
    if (!b)
        return;
    fatura_ = LerFaturaPagar(conexao(), EmpresaAtual, b->fatura);
    dbDataPagamento->setText(TextoData(b->dataPagamento));
    mostrarFatura();
    dbNumero->setText(QString::number(b->numero));
    dbFatura->setText(QString::number(b->fatura));
    dbValorPago->setText(TextoDinheiro(b->valorPago));
    dbJuros->setText(TextoDinheiro(b->juros));
    dbDescontos->setText(TextoDinheiro(b->descontos));
    dbEspecie->setText(QString::number(b->especie));
    dbCheque->setText(QString::number(b->cheque));
    dbContaCorrente->setText(QString::number(b->contaCorrente));
    dbPlanoContas->setText(QString::number(b->planoContas));
    dbHistorico->setText(b->historico);
    lblDiasAtraso->setText(QString::number(b->atraso));
    lblNomeEspecie->setText(NomeProprio(LerEspecieBaixa(conexao(), b->especie).descricao));
    lblNomeContaCorrente->setText(NomeProprio(LerContaMovimento(conexao(), EmpresaAtual, b->contaCorrente).descricao));
    QString plano;
    PlanoContasExiste(conexao(), EmpresaAtual, b->planoContas, &plano);
    lblNomePlanoContas->setText(NomeProprio(plano));
    lblUsuario->setText(b->usuario);
    lblTerminal->setText(b->terminal);
    lblData->setText(TextoData(b->lactoData));
    lblHora->setText(b->lactoHora.toString(QStringLiteral("hh:mm:ss")));
    atualizarTotal();
}

bool TBAIXA_PAGAR::entrarFatura()
{
    const FaturaPagarBaixa f = LerFaturaPagar(conexao(), EmpresaAtual, codigo(dbFatura));
    if (!f.existe) {
        Dialogs::Information(QString::fromUtf8(kAvisoFaturaPagarInexistente));
        return false;
    }
    fatura_ = f;
    mostrarFatura();
    if (inserindo_)
        dbValorPago->setText(TextoDinheiro(f.aberto()));
    for (QCheckBox *c : {chkTituloPago, chkBaixaConfirmada}) {
        c->setChecked(false);
        c->setVisible(false);
    }
    return true;
}

void TBAIXA_PAGAR::liberarData()
{
    if (!supervisor() && !PedirLiberacaoSupervisor())
        return;
    Dialogs::Information(QStringLiteral("Baixa com data retroativa liberada !!! !"));
    dbDataPagamento->setReadOnly(false);
    dbDataPagamento->setFocus();
}

void TBAIXA_PAGAR::entrarEspecie()
{
    const EspecieBaixa e = LerEspecieBaixa(conexao(), codigo(dbEspecie));
    lblNomeEspecie->setText(NomeProprio(e.descricao));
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
    if (!inserindo_ || !sim(LerEspecieBaixa(conexao(), codigo(dbEspecie)).lancarCheque))
        return;
    // the issue form proposes the account's next cheque for the payment's total; it writes
    // nothing: the cheque comes back and is written with the settlement
    ::Query proximo(&conexao());
    proximo.setSQL(QStringLiteral("SELECT CHEQUE FROM CONTA_CORRENTE WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"));
    proximo.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    proximo.setParam(QStringLiteral("CODIGO"), codigo(dbContaCorrente));
    proximo.Open();
    NumeroCheque = proximo.IsEmpty() ? 0 : int(dbvalue::toInt(proximo.value(QStringLiteral("CHEQUE"))));
    ContaChequeEmitido = codigo(dbContaCorrente);
    ValorCheque = TotalPago(valor(dbValorPago), valor(dbJuros), valor(dbDescontos));
    HistoricoCheque = QStringLiteral("PAGTO REF: ") + fatura_.titulo;
    NominalCheque = fatura_.razao;
    PlanoCheque = fatura_.planoContas;
    NumeroChequeEmitido = 0;
    cheque_.reset();
    PrepararChequeParaPagamento();
    AbrirFormulario(QStringLiteral("TEMISSAO_CHEQUE"));
    activateWindow();
    cheque_ = ChequeParaPagamento();
    if (cheque_) {
        dbCheque->setText(QString::number(NumeroChequeEmitido ? NumeroChequeEmitido : cheque_->numero.toInt()));
        dbContaCorrente->setText(QString::number(cheque_->contaCorrente));
        lblNomeContaCorrente->setText(
            NomeProprio(LerContaMovimento(conexao(), EmpresaAtual, cheque_->contaCorrente).descricao));
    } else {
        dbCheque->setText(QStringLiteral("0"));
    }
    dbPlanoContas->setFocus();
}

void TBAIXA_PAGAR::entrarHistorico()
{
    // the quick save: the same checks as F5
    if (!LerEspecieBaixa(conexao(), codigo(dbEspecie)).existe) {
        Dialogs::Information(QStringLiteral("ESPECIE DE PAGAMENTO INEXISTENTE !!!"));
        dbEspecie->setFocus();
        return;
    }
    if (!LerContaMovimento(conexao(), EmpresaAtual, codigo(dbContaCorrente)).existe) {
        Dialogs::Information(QStringLiteral("CONTA CORRENTE NAO ENCONTRADA !!!"));
        dbContaCorrente->setFocus();
        return;
    }
    if (!PlanoContasExiste(conexao(), EmpresaAtual, codigo(dbPlanoContas))) {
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

bool TBAIXA_PAGAR::ValidarDados()
{
    if (dbJuros->text().trimmed().isEmpty())
        dbJuros->setText(TextoDinheiro(Decimal()));
    if (dbDescontos->text().trimmed().isEmpty())
        dbDescontos->setText(TextoDinheiro(Decimal()));
    auto recusa = [](const QString &texto, QLineEdit *onde) {
        Dialogs::Warning(texto);
        onde->setFocus();
        return false;
    };
    for (QLineEdit *e : {dbValorPago, dbJuros, dbDescontos})
        if (!ValorDigitado(e->text()))
            return recusa(QStringLiteral("'%1' não é um valor válido !").arg(e->text().trimmed()), e);
    const FaturaPagarBaixa f = LerFaturaPagar(conexao(), EmpresaAtual, codigo(dbFatura));
    if (!f.existe)
        return recusa(QString::fromUtf8(kAvisoFaturaPagarInexistente), dbFatura);
    if (valor(dbValorPago) > f.aberto())
        return recusa(QString::fromUtf8(kAvisoPagoAcimaDoAberto), dbValorPago);
    if (dbEspecie->text().trimmed().isEmpty())
        return recusa(QStringLiteral("Atenção: Informe a espécie de pagamento !"), dbEspecie);
    if (dbContaCorrente->text().trimmed().isEmpty())
        return recusa(QStringLiteral("Atenção: Informe a conta corrente !"), dbContaCorrente);
    if (dbPlanoContas->text().trimmed().isEmpty())
        return recusa(QStringLiteral("Atenção: Informe o plano de contas !"), dbPlanoContas);
    const EspecieBaixa e = LerEspecieBaixa(conexao(), codigo(dbEspecie));
    if (!e.existe)
        return recusa(QStringLiteral("Atenção: Espécie Não Localizada !"), dbEspecie);
    const ContaMovimento conta = LerContaMovimento(conexao(), EmpresaAtual, codigo(dbContaCorrente));
    if (!conta.existe)
        return recusa(QStringLiteral("Atenção: Conta Movimento Não Localizada !"), dbContaCorrente);
    if (!PlanoContasExiste(conexao(), EmpresaAtual, codigo(dbPlanoContas)))
        return recusa(QStringLiteral("Atenção: Plano de Contas Não Localizado !"), dbPlanoContas);
    if (conta.encerrada) {
        Dialogs::Information(QStringLiteral("A conta de movimento foi encerrada !!!"));
        dbContaCorrente->setFocus();
        return false;
    }
    if (e.baixa == QLatin1String("N"))
        return recusa(QStringLiteral("ATENÇÃO: BAIXA NÃO AUTORIZADA !!!"), dbEspecie);
    if (!sim(e.lancarCaixa) &&
        !Dialogs::Confirm(QStringLiteral("Atenção: Esse pagamento não será debitado na conta!!!\rConfirma a operação ?"))) {
        dbEspecie->setFocus();
        return false;
    }
    return true;
}

bool TBAIXA_PAGAR::Grava() { return inserindo_ && ValidarDados() && gravar(); }

bool TBAIXA_PAGAR::gravar()
{
    const EspecieBaixa especie = LerEspecieBaixa(conexao(), codigo(dbEspecie));
    const ContaMovimento conta = LerContaMovimento(conexao(), EmpresaAtual, codigo(dbContaCorrente));
    const QDate pagamento = QDate::fromString(dbDataPagamento->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!pagamento.isValid()) {
        Dialogs::Warning(QStringLiteral("'%1' não é uma data válida !").arg(dbDataPagamento->text().trimmed()));
        dbDataPagamento->setFocus();
        return false;
    }
    DadosBaixaPagar d;
    d.numero = codigo(dbNumero);
    d.fatura = codigo(dbFatura);
    d.valorPago = valor(dbValorPago);
    d.juros = valor(dbJuros);
    d.descontos = valor(dbDescontos);
    d.dataPagamento = pagamento;
    d.atraso = DiasAtraso(fatura_.vencimento, dataServidor_);
    d.especie = codigo(dbEspecie);
    d.contaCorrente = codigo(dbContaCorrente);
    d.planoContas = codigo(dbPlanoContas);
    d.historico = dbHistorico->text().toUpper();
    d.lactoData = QDate::fromString(lblData->text(), QStringLiteral("dd/MM/yyyy"));
    d.lactoHora = QTime::fromString(lblHora->text(), QStringLiteral("hh:mm:ss"));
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
        c.planoMovimento = conta.planoExiste ? conta.planoContas : 0;
        c.planoPagar = fatura_.planoContas;
        c.planoBaixa = d.planoContas;
        c.planoJuro = planos.juro;
        c.planoDesconto = planos.desconto;
        c.valorPago = d.valorPago;
        c.juros = d.juros;
        c.descontos = d.descontos;
        QStringList avisos;
        d.lancamentos = LancamentosDoPagamento(c, &avisos);
        for (const QString &a : avisos)
            Dialogs::Information(a);
    }
    try {
        AguardeProcessando aguarde;
        RepetirEmConflito(conexao(), [&] { return BaixarParcelaPagar(conexao(), EmpresaAtual, d); });
    } catch (const BaixaPagarRecusada &e) {
        Dialogs::Warning(e.mensagem());
        return false;
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return false;
    }
    inserindo_ = false;
    BaixaPagar = d.numero;
    FaturaPagar = 0;
    limpar();
    chkBaixaConfirmada->setVisible(true);
    chkBaixaConfirmada->setChecked(lancar);
    chkTituloPago->setVisible(true);
    chkTituloPago->setChecked(true);
    pnlStatus->setText(QStringLiteral("Concluído..."));
    atualizarBotoes();
    if (Dialogs::Confirm(QStringLiteral("Deseja enviar aviso de pagamento ?"))) {
        try {
            GerarHTML(d.numero);
        } catch (const std::runtime_error &e) {
            Dialogs::Error(QString::fromStdString(e.what()));
        }
    }
    return true;
}

void TBAIXA_PAGAR::GerarHTML(int numero)
{
    const DadosAviso a = LerDadosAvisoPagar(conexao(), EmpresaAtual, numero);
    const QDateTime agora = QDateTime::currentDateTime();
    const QString caminho = CaminhoAviso();
    GravarAviso(caminho, HtmlAvisoBaixa(a, EmpresaFantasia, agora,
                                        {QStringLiteral("Aviso de pagamento"), QStringLiteral("Valor Pago")}));
    // the sender is the company's own address (its e-mail settings)
    EmailRemetente = EmpresaEmail.trimmed().isEmpty() ? EmpresaFantasia : EmpresaEmail.trimmed();
    EmailDestinatario = a.email;
    EmailMensagem = QStringLiteral("Segue anexo");
    EmailAssunto = QStringLiteral("Aviso de Pagamento ") + agora.date().toString(QStringLiteral("dd/MM/yy")) +
                   QStringLiteral("  -  ") + agora.time().toString(QStringLiteral("hh:mm:ss"));
    EmailAnexo1 = caminho;
    EmailAnexo2.clear();
    AbrirFormulario(QStringLiteral("TfrmEnviarEmail"));
}

void TBAIXA_PAGAR::buscar(QLineEdit *campo, const QString &classe)
{
    RetornoPesquisa.clear();
    AbrirFormulario(classe);
    const QString r = RetornoPesquisa.trimmed();
    if (!r.isEmpty() && r != QLatin1String("0"))
        campo->setText(r);
}

bool TBAIXA_PAGAR::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->key() == Qt::Key_A && (e->modifiers() & Qt::ControlModifier)) {
        liberarData();
        return true;
    }
    if (e->key() == Qt::Key_F1) {
        if (foco == dbContaCorrente)
            buscar(dbContaCorrente, QStringLiteral("TPESQUISA_CONTA_CORRENTE"));
        else if (foco == dbPlanoContas)
            buscar(dbPlanoContas, QStringLiteral("TPESQUISA_PLANO_CONTAS"));
        else if (foco == dbEspecie && inserindo_)
            buscar(dbEspecie, QStringLiteral("TPESQUISA_ESPECIE"));
        return true;
    }
    if (enter) {
        if (foco == dbNumero && !inserindo_) {
            BaixaPagar = codigo(dbNumero);
            mostrarBaixa(BaixaPagar);
        } else if (foco == dbFatura) {
            if (!entrarFatura())
                return true;
        } else if (foco == dbDataPagamento && inserindo_) {
            // the interest of the days late counts to the payment date typed
            const QDate pagamento = QDate::fromString(dbDataPagamento->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (fatura_.existe && pagamento.isValid()) {
                const int dias = DiasAtraso(fatura_.vencimento, pagamento);
                lblDiasAtraso->setText(QString::number(dias));
                dbJuros->setText(TextoDinheiro(ArredondarDinheiro(JurosAtraso(fatura_.aberto(), fatura_.juroMora, dias))));
            }
        } else if (foco == dbValorPago && inserindo_) {
            const auto v = ValorDigitado(dbValorPago->text());
            if (!v || *v > LerFaturaPagar(conexao(), EmpresaAtual, codigo(dbFatura)).aberto()) {
                if (FormRegistry::registrado(QStringLiteral("TfrmErro_Pagar"))) {
                    AbrirFormulario(QStringLiteral("TfrmErro_Pagar"));
                    activateWindow();
                } else
                    Dialogs::Warning(QStringLiteral("VALOR A PAGAR INFORMADO\rMAIOR QUE O VALOR EM ABERTO !!!\r"
                                                    "CORRIJA O VALOR DO PAGAMENTO."));
                dbValorPago->setText(TextoDinheiro(Decimal()));
                return true;
            }
        } else if (foco == dbEspecie) {
            entrarEspecie();
            if (inserindo_ && sim(LerEspecieBaixa(conexao(), codigo(dbEspecie)).lancarCheque)) {
                emitirCheque(); // on to the chart account
                return true;
            }
        } else if (foco == dbContaCorrente) {
            const ContaMovimento conta = LerContaMovimento(conexao(), EmpresaAtual, codigo(dbContaCorrente));
            lblNomeContaCorrente->setText(NomeProprio(conta.descricao));
            if (conta.existe && !conta.planoExiste)
                Dialogs::Warning(QStringLiteral("Conta Movimento sem plano de contas !!!\rCorrija o cadastro da CONTA "
                                                "MOVIMENTO para conseguir fazer a baixa."));
        } else if (foco == dbPlanoContas) {
            QString nome;
            PlanoContasExiste(conexao(), EmpresaAtual, codigo(dbPlanoContas), &nome);
            lblNomePlanoContas->setText(NomeProprio(nome));
            if (inserindo_)
                dbHistorico->setText(HistoricoPagamento(NomeProprio(fatura_.razao), fatura_.titulo));
        } else if (foco == dbHistorico && inserindo_) {
            entrarHistorico();
            return true;
        }
    }
    return Form::FormKeyDown(e);
}
