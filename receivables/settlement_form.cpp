#include "settlement_form.h"

#include "receipt_print.h"
#include "settlement_module.h"
#include "settlement_rules.h"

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
#include "settlement_format.h"
#include "core/report/text_report.h"
#include "core/ui/actions.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>

namespace
{

Connection &conexao() { return VIVudorov->CONEXAO; }


std::optional<Decimal> valorDigitado(const QString &texto) { return ValorDigitado(texto); }
Decimal valor(const QLineEdit *e) { return valorDigitado(e->text()).value_or(Decimal()); }
int codigo(const QLineEdit *e) { return e->text().trimmed().toInt(); }

QLineEdit *campo(QWidget *pai, const char *nome, int largura = 110)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    return e;
}


bool supervisor() { return UsuarioSuper == QLatin1String("S"); }

} // namespace

TBAIXA_RECEBER::TBAIXA_RECEBER(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TBAIXA_RECEBER"));
    setCaption(QStringLiteral("MANUTENÇÃO DE CONTAS A RECEBER"));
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
    lblValorReceber = RotuloValor(pagina, "lblValorReceber");
    lblDiasAtraso = RotuloValor(pagina, "lblDiasAtraso");
    lblCliente = RotuloValor(pagina, "lblCliente");
    lblEmissao = RotuloValor(pagina, "lblEmissao");
    lblEmissaoSemana = RotuloValor(pagina, "lblEmissaoSemana");
    lblVencimento = RotuloValor(pagina, "lblVencimento");
    lblVencimentoSemana = RotuloValor(pagina, "lblVencimentoSemana");
    dbDataRecebimento = campo(pagina, "dbDataRecebimento");
    dbDataRecebimento->setReadOnly(true);
    dbDataRecebimento->setToolTip(QStringLiteral("Pressione <Enter> para calcular o valor do juro !"));
    dbValorRecebido = campo(pagina, "dbValorRecebido");
    dbJuros = campo(pagina, "dbJuros");
    dbDescontos = campo(pagina, "dbDescontos");
    dbEspecie = campo(pagina, "dbEspecie", 70);
    lblNomeEspecie = RotuloValor(pagina, "lblNomeEspecie");
    dbCheque = campo(pagina, "dbCheque", 70);
    cmdCheque = BotaoForm(pagina, "cmdCheque", QStringLiteral("..."));
    cmdCheque->setFixedWidth(28);
    dbContaCorrente = campo(pagina, "dbContaCorrente", 70);
    lblNomeContaCorrente = RotuloValor(pagina, "lblNomeContaCorrente");
    dbPlanoContas = campo(pagina, "dbPlanoContas", 70);
    lblNomePlanoContas = RotuloValor(pagina, "lblNomePlanoContas");
    dbHistorico = campo(pagina, "dbHistorico", 600);
    dbHistorico->setMaxLength(255);
    lblTotal = RotuloValor(pagina, "lblTotal");
    auto *nota = new QLabel(QStringLiteral("(Valor Recebido + Juros - Desconto)"), pagina);
    lblUsuario = RotuloValor(pagina, "lblUsuario");
    lblTerminal = RotuloValor(pagina, "lblTerminal");
    lblData = RotuloValor(pagina, "lblData");
    lblHora = RotuloValor(pagina, "lblHora");

    linha("Número Baixa", dbNumero);
    linha("Número Fatura", dbFatura);
    linha("Documento", lblTitulo);
    linha("Parcela", lblParcela);
    linha("Valor Receber", lblValorReceber);
    linha("Dias Atraso", lblDiasAtraso);
    linha("Cliente", lblCliente);
    linha("Data Emissão", lblEmissao, lblEmissaoSemana);
    linha("Data Vencimento", lblVencimento, lblVencimentoSemana);
    linha("Data Recebimento", dbDataRecebimento);
    linha("Valor Recebido", dbValorRecebido);
    linha("Juros Recebido", dbJuros);
    linha("Desconto Concedido", dbDescontos);
    linha("Espécie Recebimento", dbEspecie, lblNomeEspecie);
    linha("Código Cheque", dbCheque, cmdCheque);
    linha("Creditar Conta Movimento", dbContaCorrente, lblNomeContaCorrente);
    linha("Plano Contas", dbPlanoContas, lblNomePlanoContas);
    auto *h = new QLabel(QStringLiteral("Histórico"), pagina);
    h->setBuddy(dbHistorico);
    linhas->adicionarLinha(h, dbHistorico, LarguraCampo::Coluna);
    linha("Total", lblTotal, nota);
    linha("Usuário", lblUsuario);
    linha("Terminal", lblTerminal);
    linha("Data", lblData);
    linha("Hora", lblHora);

    chkTituloRecebido = new QCheckBox(QStringLiteral("Título Recebido com Sucesso"), this);
    chkTituloRecebido->setObjectName(QStringLiteral("chkTituloRecebido"));
    chkBaixaConfirmada = new QCheckBox(QStringLiteral("Baixa confirmada na Conta de movimento"), this);
    chkBaixaConfirmada->setObjectName(QStringLiteral("chkBaixaConfirmada"));
    for (QCheckBox *c : {chkTituloRecebido, chkBaixaConfirmada}) {
        c->setEnabled(false);
        c->setVisible(false);
    }
    pnlStatus = RotuloValor(this, "pnlStatus");

    auto *v = new QVBoxLayout(this);
    v->addWidget(barra);
    v->addWidget(new RolagemCampos(pagina, this), 1);
    v->addWidget(chkTituloRecebido);
    v->addWidget(chkBaixaConfirmada);
    v->addWidget(pnlStatus);

    MNURapido = new QMenu(this);
    MNURapido->setObjectName(QStringLiteral("MNURapido"));
    MNURapido->addAction(QStringLiteral("&A - Lançamento Caixa"), this, [] { AbrirFormulario(QStringLiteral("TLCT_CAIXA")); });
    MNURapido->addAction(QStringLiteral("&B - Lançamento Cheques"), this,
                         [] { AbrirFormulario(QStringLiteral("TLCT_CHEQUE")); });
    MNURapido->addAction(QStringLiteral("&C - Consultar Boleto Bancário"), this, [this] {
        AbrirFormulario(QStringLiteral("TCONSULTA_BOLETO"));
        if (inserindo_ && FaturaReceber) {
            dbFatura->setText(QString::number(FaturaReceber));
            entrarFatura();
        }
    });
    connect(cmdCheque, &QPushButton::clicked, this, [this] {
        passoCheque(QStringLiteral("ACESSO NEGADO !!!"));
        dbContaCorrente->setFocus();
    });
    for (QLineEdit *e : {dbValorRecebido, dbJuros, dbDescontos})
        connect(e, &QLineEdit::textChanged, this, [this] { atualizarTotal(); });
    limpar();
}

int TBAIXA_RECEBER::NumeroBaixa() { return TDMReceber().NumeroBaixa(); }

void TBAIXA_RECEBER::FormShow()
{
    Form::FormShow();
    const PlanosEmpresaBaixa planos = LerPlanosEmpresaBaixa(conexao(), EmpresaAtual);
    const struct {
        int plano;
        const char *nome;
    } contas[] = {{planos.baixa, "RECEBER/BAIXA"}, {planos.desconto, "RECEBER/DESCONTOS"}, {planos.juro, "RECEBER/JUROS"}};
    for (const auto &c : contas)
        if (!PlanoContasExiste(conexao(), EmpresaAtual, c.plano)) {
            Dialogs::Warning(QStringLiteral("Atenção: Plano de Contas %1 não encontrado nos parametros da empresa !!!")
                                 .arg(QLatin1String(c.nome)) +
                                 QStringLiteral("\nInforme-o em Arquivos > 4 - Configurações, aba \"Contas Receber\"."));
            setModalResult(mrCancel);
            return;
        }
    pnlStatus->clear();
    if (BaixaReceber)
        mostrarBaixa(BaixaReceber);
    if (FaturaReceber) {
        novo();
        dbDataRecebimento->setFocus();
    }
    atualizarBotoes();
}

bool TBAIXA_RECEBER::FormCloseQuery()
{
    if (inserindo_) {
        Dialogs::Information(QStringLiteral("Atenção: Grave as Informações !"));
        return false;
    }
    return Form::FormCloseQuery();
}

void TBAIXA_RECEBER::atualizarBotoes()
{
    const bool incluir = supervisor() || AcessoMenu(QStringLiteral("MNUBaixaTitulosReceber"));
    acoes->byTag(2)->setEnabled(!inserindo_ && incluir);
    acoes->byTag(5)->setEnabled(inserindo_);
    acoes->byTag(6)->setEnabled(inserindo_);
    acoes->byTag(9)->setEnabled(!inserindo_);
    for (QLineEdit *e : {dbValorRecebido, dbJuros, dbDescontos, dbEspecie, dbContaCorrente, dbPlanoContas, dbHistorico,
                         dbFatura})
        e->setReadOnly(!inserindo_);
    dbNumero->setReadOnly(inserindo_);
    if (!inserindo_)
        dbDataRecebimento->setReadOnly(true);
}

void TBAIXA_RECEBER::limpar()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    for (QLabel *l : {lblTitulo, lblParcela, lblValorReceber, lblDiasAtraso, lblCliente, lblEmissao, lblEmissaoSemana,
                      lblVencimento, lblVencimentoSemana, lblNomeEspecie, lblNomeContaCorrente, lblNomePlanoContas,
                      lblTotal, lblUsuario, lblTerminal, lblData, lblHora})
        l->clear();
    fatura_ = FaturaBaixa{};
    dbCheque->setEnabled(false);
    cmdCheque->setEnabled(false);
}

void TBAIXA_RECEBER::Manutencao(int tag)
{
    switch (tag) {
    case 2:
        novo();
        break;
    case 5:
        if (inserindo_)
            Grava();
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

void TBAIXA_RECEBER::novo()
{
    dataCalculoJuros_ = DataServidor(VIVudorov->SP_HOST_DATETIME);
    limpar();
    BaixaReceber = NumeroBaixa();
    inserindo_ = true;
    dbNumero->setText(QString::number(BaixaReceber));
    if (FaturaReceber)
        dbFatura->setText(QString::number(FaturaReceber));
    fatura_ = LerFaturaBaixa(conexao(), EmpresaAtual, FaturaReceber);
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
    for (QCheckBox *c : {chkTituloRecebido, chkBaixaConfirmada}) {
        c->setChecked(false);
        c->setVisible(false);
    }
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
    if (f.existe)
        ContaSelecionada = f.planoCliente;
}

// the days late and the three defaults of a new settlement of the bill
void TBAIXA_RECEBER::padroes()
{
    mostrarFatura();
    if (!fatura_.existe)
        return;
    const int dias = DiasAtraso(fatura_.vencimento, dataCalculoJuros_);
    dbValorRecebido->setText(TextoDinheiro(fatura_.aberto()));
    dbJuros->setText(TextoDinheiro(JurosAtraso(fatura_.aberto(), fatura_.juroMora, dias)));
    dbDescontos->setText(TextoDinheiro(fatura_.valorDesconto));
    lblDiasAtraso->setText(QString::number(dias));
    atualizarTotal();
}

void TBAIXA_RECEBER::atualizarTotal()
{
    lblTotal->setText(TextoDinheiro(TotalRecebido(valor(dbValorRecebido), valor(dbJuros), valor(dbDescontos))));
}

void TBAIXA_RECEBER::mostrarBaixa(int numero)
{
    limpar();
    const BaixaMostrada b = LerBaixaMostrada(conexao(), EmpresaAtual, numero);
    if (!b.existe)
        return;
    fatura_ = LerFaturaBaixa(conexao(), EmpresaAtual, b.fatura);
    dataCalculoJuros_ = b.dataRecebimento;
    mostrarFatura();
    dbNumero->setText(QString::number(b.numero));
    dbFatura->setText(QString::number(b.fatura));
    dbDataRecebimento->setText(TextoData(b.dataRecebimento));
    dbValorRecebido->setText(TextoDinheiro(b.valorRecebido));
    dbJuros->setText(TextoDinheiro(b.juros));
    dbDescontos->setText(TextoDinheiro(b.descontos));
    dbEspecie->setText(QString::number(b.especie));
    dbCheque->setText(QString::number(b.cheque));
    dbContaCorrente->setText(QString::number(b.contaCorrente));
    dbPlanoContas->setText(QString::number(b.planoContas));
    dbHistorico->setText(b.historico);
    lblDiasAtraso->setText(QString::number(b.atraso));
    lblNomeEspecie->setText(NomeProprio(LerEspecieBaixa(conexao(), b.especie).descricao));
    lblNomeContaCorrente->setText(NomeProprio(LerContaMovimento(conexao(), EmpresaAtual, b.contaCorrente).descricao));
    QString plano;
    PlanoContasExiste(conexao(), EmpresaAtual, b.planoContas, &plano);
    lblNomePlanoContas->setText(NomeProprio(plano));
    lblUsuario->setText(b.usuario);
    lblTerminal->setText(b.terminal);
    lblData->setText(TextoData(b.lactoData));
    lblHora->setText(b.lactoHora);
    atualizarTotal();
}

bool TBAIXA_RECEBER::entrarFatura()
{
    const FaturaBaixa f = LerFaturaBaixa(conexao(), EmpresaAtual, codigo(dbFatura));
    if (!f.existe) {
        Dialogs::Information(QString::fromUtf8(kAvisoFaturaInexistente));
        return false;
    }
    fatura_ = f;
    if (inserindo_)
        padroes();
    else
        mostrarFatura();
    for (QCheckBox *c : {chkTituloRecebido, chkBaixaConfirmada}) {
        c->setChecked(false);
        c->setVisible(false);
    }
    return true;
}

void TBAIXA_RECEBER::liberarData()
{
    if (!supervisor() && !PedirLiberacaoSupervisor())
        return;
    Dialogs::Information(QStringLiteral("Baixa com data retroativa liberada !!! !"));
    dbDataRecebimento->setReadOnly(false);
    dbDataRecebimento->setFocus();
}

void TBAIXA_RECEBER::passoCheque(const QString &recusa)
{
    const EspecieBaixa e = LerEspecieBaixa(conexao(), codigo(dbEspecie));
    if (!inserindo_ || !e.lancarCheque.startsWith(QLatin1Char('S')))
        return;
    ChequeSelecionado = codigo(dbCheque);
    ClienteSelecionado = fatura_.cliente;
    PedidoSelecionado = fatura_.pedido;
    if (supervisor() || AcessoMenu(QStringLiteral("MNULancamentoCheque")))
        AbrirFormulario(QStringLiteral("TLCT_CHEQUE"));
    else
        Dialogs::Information(recusa);
    dbCheque->setText(QString::number(ChequeSelecionado));
}

void TBAIXA_RECEBER::entrarEspecie()
{
    const EspecieBaixa e = LerEspecieBaixa(conexao(), codigo(dbEspecie));
    lblNomeEspecie->setText(NomeProprio(e.descricao));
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
    passoCheque(QStringLiteral("Acesso Negado !"));
    dbContaCorrente->setText(QString::number(e.contaCorrente));
    lblNomeContaCorrente->setText(NomeProprio(LerContaMovimento(conexao(), EmpresaAtual, e.contaCorrente).descricao));
}

void TBAIXA_RECEBER::entrarHistorico()
{
    if (!LerEspecieBaixa(conexao(), codigo(dbEspecie)).existe)
        Dialogs::Information(QStringLiteral("Espécie sem registro !!!"));
    if (!LerContaMovimento(conexao(), EmpresaAtual, codigo(dbContaCorrente)).existe) {
        Dialogs::Information(QStringLiteral("Conta Corrente sem registro !!!"));
        return;
    }
    if (!PlanoContasExiste(conexao(), EmpresaAtual, codigo(dbPlanoContas))) {
        Dialogs::Information(QStringLiteral("Plano Contas sem registro !!!"));
        return;
    }
    if (Dialogs::Confirm(QStringLiteral("Confirma a Baixa ?")) && Grava())
        dbNumero->setFocus();
}

bool TBAIXA_RECEBER::validarDados()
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
    for (QLineEdit *e : {dbValorRecebido, dbJuros, dbDescontos})
        if (!valorDigitado(e->text()))
            return recusa(QStringLiteral("'%1' não é um valor válido !").arg(e->text().trimmed()), e);
    const SaldoParcela saldo = LerSaldoParcela(conexao(), EmpresaAtual, codigo(dbFatura));
    if (!saldo.existe)
        return recusa(QString::fromUtf8(kAvisoFaturaInexistente), dbFatura);
    if (valor(dbValorRecebido) > saldo.aberto())
        return recusa(QString::fromUtf8(kAvisoValorAcimaDoAberto), dbValorRecebido);
    if (dbEspecie->text().trimmed().isEmpty())
        return recusa(QStringLiteral("Atenção: Informe a espécie de recebimento !"), dbEspecie);
    if (dbContaCorrente->text().trimmed().isEmpty())
        return recusa(QStringLiteral("Atenção: Informe a conta corrente !"), dbContaCorrente);
    if (dbPlanoContas->text().trimmed().isEmpty())
        return recusa(QStringLiteral("Atenção: Infomre o plano de contas !"), dbPlanoContas);
    const EspecieBaixa e = LerEspecieBaixa(conexao(), codigo(dbEspecie));
    if (!e.existe)
        return recusa(QStringLiteral("Atenção: Espécie Não Localizada !"), dbEspecie);
    const ContaMovimento conta = LerContaMovimento(conexao(), EmpresaAtual, codigo(dbContaCorrente));
    if (!conta.existe)
        return recusa(QStringLiteral("Atenção: Conta Movimento Não Localizada !"), dbContaCorrente);
    if (!PlanoContasExiste(conexao(), EmpresaAtual, codigo(dbPlanoContas)))
        return recusa(QStringLiteral("Atenção: Plano de Contas Não Localizado !"), dbPlanoContas);
    if (conta.encerrada)
        return recusa(QStringLiteral("A conta de movimento foi encerrada !!!"), dbContaCorrente);
    if (e.baixa == QLatin1String("N"))
        return recusa(QStringLiteral("Atenção: Baixa não autorizada !"), dbEspecie);
    if (e.lancarCaixa != QLatin1String("S") &&
        !Dialogs::Confirm(QStringLiteral("Atenção: Esse recebimento não será creditado na conta!!!\nConfirma a operação ?"))) {
        dbEspecie->setFocus();
        return false;
    }
    return true;
}

bool TBAIXA_RECEBER::Grava()
{
    if (!inserindo_ || !validarDados())
        return false;
    const EspecieBaixa especie = LerEspecieBaixa(conexao(), codigo(dbEspecie));
    const ContaMovimento conta = LerContaMovimento(conexao(), EmpresaAtual, codigo(dbContaCorrente));
    const QDate recebimento = QDate::fromString(dbDataRecebimento->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!recebimento.isValid()) {
        Dialogs::Warning(QStringLiteral("'%1' não é uma data válida !").arg(dbDataRecebimento->text().trimmed()));
        dbDataRecebimento->setFocus();
        return false;
    }
    DadosBaixa d;
    d.numero = codigo(dbNumero);
    d.fatura = codigo(dbFatura);
    d.valorRecebido = valor(dbValorRecebido);
    d.juros = valor(dbJuros);
    d.descontos = valor(dbDescontos);
    d.dataRecebimento = recebimento;
    d.atraso = DiasAtraso(fatura_.vencimento, recebimento);
    d.especie = codigo(dbEspecie);
    d.contaCorrente = codigo(dbContaCorrente);
    d.cheque = codigo(dbCheque);
    d.planoContas = codigo(dbPlanoContas);
    d.historico = dbHistorico->text().toUpper();
    d.lactoData = QDate::fromString(lblData->text(), QStringLiteral("dd/MM/yyyy"));
    d.lactoHora = QTime::fromString(lblHora->text(), QStringLiteral("hh:mm:ss"));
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
        c.planoMovimento = conta.planoExiste ? conta.planoContas : 0;
        c.planoTitulo = fatura_.planoContas;
        c.planoBaixa = d.planoContas;
        c.planoJuro = planos.juro;
        c.planoDesconto = planos.desconto;
        c.valorRecebido = d.valorRecebido;
        c.juros = d.juros;
        c.descontos = d.descontos;
        QStringList avisos;
        d.lancamentos = LancamentosDaBaixa(c, &avisos);
        for (const QString &a : avisos)
            Dialogs::Information(a);
    }
    try {
        AguardeProcessando aguarde;
        TDMReceber dmr;
        RepetirEmConflito(conexao(), [&] {
            TransactionScope ts(conexao());
            const int n = dmr.InserirBaixa(d);
            ts.commit();
            return n;
        });
    } catch (const BaixaRecusada &e) {
        Dialogs::Warning(e.mensagem());
        return false;
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return false;
    }
    depoisDeGravar(d.numero, lancar);
    return true;
}

void TBAIXA_RECEBER::depoisDeGravar(int numero, bool lancouCaixa)
{
    inserindo_ = false;
    BaixaReceber = numero;
    if (Dialogs::Confirm(QStringLiteral("Deseja emitir o recibo agora ?")))
        EmitirRecibo();
    chkBaixaConfirmada->setVisible(lancouCaixa);
    chkBaixaConfirmada->setChecked(lancouCaixa);
    chkTituloRecebido->setVisible(true);
    chkTituloRecebido->setChecked(true);
    FaturaReceber = 0;
    limpar();
    pnlStatus->setText(QStringLiteral("Concluído..."));
    atualizarBotoes();
    if (Dialogs::Confirm(QStringLiteral("Deseja enviar aviso de recebimento ?"))) {
        try {
            GerarHTML(numero);
        } catch (const std::runtime_error &e) {
            Dialogs::Error(QString::fromStdString(e.what()));
        }
    }
}

void TBAIXA_RECEBER::EmitirRecibo()
{
    DadosRecibo r = LerDadosRecibo(conexao(), EmpresaAtual, BaixaReceber);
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

void TBAIXA_RECEBER::GerarHTML(int numero)
{
    const DadosAviso a = LerDadosAviso(conexao(), EmpresaAtual, numero);
    const QDateTime agora = QDateTime::currentDateTime();
    const QString caminho = CaminhoAviso();
    GravarAviso(caminho, HtmlAviso(a, EmpresaFantasia, agora));
    EmailRemetente = EmpresaEmail.trimmed().isEmpty() ? EmpresaFantasia : EmpresaEmail.trimmed();
    EmailDestinatario = a.email;
    EmailMensagem = QStringLiteral("Segue anexo");
    EmailAssunto = QStringLiteral("Aviso de Recebimento ") + agora.date().toString(QStringLiteral("dd/MM/yy")) +
                   QStringLiteral("  -  ") + agora.time().toString(QStringLiteral("hh:mm:ss"));
    EmailAnexo1 = caminho;
    EmailAnexo2.clear();
    AbrirFormulario(QStringLiteral("TfrmEnviarEmail"));
}

void TBAIXA_RECEBER::buscar(QLineEdit *campo, const QString &classe)
{
    RetornoPesquisa.clear();
    AbrirFormulario(classe);
    const QString r = RetornoPesquisa.trimmed();
    if (!r.isEmpty() && r != QLatin1String("0"))
        campo->setText(r);
}

bool TBAIXA_RECEBER::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->key() == Qt::Key_A && (e->modifiers() & Qt::ControlModifier)) {
        liberarData();
        return true;
    }
    if (e->key() == Qt::Key_F10) {
        MNURapido->popup(mapToGlobal(QPoint(500, 120)));
        return true;
    }
    if (e->key() == Qt::Key_F1) {
        if (foco == dbContaCorrente && inserindo_)
            buscar(dbContaCorrente, QStringLiteral("TPESQUISA_CONTA_CORRENTE"));
        else if (foco == dbPlanoContas && inserindo_)
            buscar(dbPlanoContas, QStringLiteral("TPESQUISA_PLANO_CONTAS"));
        else if (foco == dbEspecie && inserindo_)
            buscar(dbEspecie, QStringLiteral("TPESQUISA_ESPECIE"));
        return true;
    }
    if (enter) {
        if (foco == dbNumero && !inserindo_) {
            BaixaReceber = codigo(dbNumero);
            mostrarBaixa(BaixaReceber);
        } else if (foco == dbFatura && inserindo_) {
            if (!entrarFatura())
                return true;
        } else if (foco == dbDataRecebimento && inserindo_) {
            // the interest counts to the receipt date typed
            const QDate digitada = QDate::fromString(dbDataRecebimento->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (digitada.isValid())
                dataCalculoJuros_ = digitada;
            if (fatura_.existe) {
                const int dias = DiasAtraso(fatura_.vencimento, dataCalculoJuros_);
                lblDiasAtraso->setText(QString::number(dias));
                dbJuros->setText(TextoDinheiro(JurosAtraso(fatura_.aberto(), fatura_.juroMora, dias)));
            }
        } else if (foco == dbValorRecebido && inserindo_) {
            const auto v = valorDigitado(dbValorRecebido->text());
            if (!v || *v > LerSaldoParcela(conexao(), EmpresaAtual, codigo(dbFatura)).aberto()) {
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
            const ContaMovimento conta = LerContaMovimento(conexao(), EmpresaAtual, codigo(dbContaCorrente));
            lblNomeContaCorrente->setText(NomeProprio(conta.descricao));
            if (!conta.existe) {
                Dialogs::Information(QStringLiteral("CONTA CORRENTE INEXISTENTE !!!"));
                return true;
            }
            if (!conta.planoExiste)
                Dialogs::Warning(QStringLiteral("Conta Movimento sem plano de contas !!!\nCorrija o cadastro da CONTA "
                                                "MOVIMENTO para conseguir fazer a baixa."));
        } else if (foco == dbPlanoContas) {
            QString nome;
            PlanoContasExiste(conexao(), EmpresaAtual, codigo(dbPlanoContas), &nome);
            lblNomePlanoContas->setText(NomeProprio(nome));
            if (inserindo_)
                dbHistorico->setText(HistoricoRecebimento(NomeProprio(fatura_.razao), fatura_.titulo));
        } else if (foco == dbHistorico && inserindo_) {
            entrarHistorico();
            return true;
        }
    }
    return Form::FormKeyDown(e);
}
