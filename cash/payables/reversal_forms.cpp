#include "reversal_forms.h"

#include "settlement_module.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/forms/field_layout.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "cash/settlement_format.h"
#include "core/ui/dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

Connection &conexao() { return VIVudorov->CONEXAO; }


} // namespace

bool DireitoEstornoPagamento()
{
    return UsuarioSuper == QLatin1String("S") || AcessoMenu(QStringLiteral("MNUEstornoPagamento"));
}

TVISUALISAR_PAGAMENTO::TVISUALISAR_PAGAMENTO(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TVISUALISAR_PAGAMENTO"));
    setCaption(QStringLiteral("PAGAMENTO DA FATURA"));
    setNavigationKeys(true);
    dbgPagamentos = new QTableWidget(this);
    dbgPagamentos->setObjectName(QStringLiteral("dbgPagamentos"));
    const QStringList colunas = {QStringLiteral("Número Baixa"), QStringLiteral("Emissão"), QStringLiteral("Vencimento"),
                                 QStringLiteral("Data Baixa"),   QStringLiteral("Atraso"),  QStringLiteral("Valor"),
                                 QStringLiteral("Juros"),        QStringLiteral("Descontos"), QStringLiteral("Total"),
                                 QStringLiteral("Espécie"),      QStringLiteral("Cheque")};
    dbgPagamentos->setColumnCount(int(colunas.size()));
    dbgPagamentos->setHorizontalHeaderLabels(colunas);
    dbgPagamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPagamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPagamentos->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgPagamentos->verticalHeader()->hide();
    connect(dbgPagamentos, &QTableWidget::currentCellChanged, this, [this] { mostrarAtual(); });
    connect(dbgPagamentos, &QTableWidget::cellDoubleClicked, this, [this] {
        if (const BaixaPagarDaFatura *b = atual())
            BaixaPagar = b->numero;
    });

    auto *baixo = new QWidget(this);
    auto *linhas = new LayoutCampos(baixo);
    auto linha = [&](const char *rotulo, QLabel *valor) {
        linhas->adicionarLinha(new QLabel(QString::fromUtf8(rotulo), baixo), valor, LarguraCampo::Natural);
    };
    lblContaMovimento = RotuloValor(baixo, "lblContaMovimento");
    lblPlanoContas = RotuloValor(baixo, "lblPlanoContas");
    lblHistorico = RotuloValor(baixo, "lblHistorico");
    lblUsuario = RotuloValor(baixo, "lblUsuario");
    lblTerminal = RotuloValor(baixo, "lblTerminal");
    lblData = RotuloValor(baixo, "lblData");
    lblHora = RotuloValor(baixo, "lblHora");
    pnlTotal = RotuloValor(baixo, "pnlTotal");
    linha("Debitado Conta Movimento", lblContaMovimento);
    linha("Plano Contas", lblPlanoContas);
    linha("Histórico", lblHistorico);
    linha("Usuário", lblUsuario);
    linha("Terminal", lblTerminal);
    linha("Data", lblData);
    linha("Hora", lblHora);
    linha("Total", pnlTotal);

    cmdCheque = BotaoForm(this, "cmdCheque", QStringLiteral("Visualizar Cheque"));
    cmdEstornar = BotaoForm(this, "cmdEstornar", QStringLiteral("Estonar Pagamento"));
    connect(cmdCheque, &QPushButton::clicked, this, [this] { AbrirCheque(); });
    connect(cmdEstornar, &QPushButton::clicked, this, [this] { Estornar(); });
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdCheque);
    botoes->addWidget(cmdEstornar);
    botoes->addStretch();
    auto *v = new QVBoxLayout(this);
    v->addWidget(dbgPagamentos, 1);
    v->addWidget(baixo);
    v->addLayout(botoes);
}

void TVISUALISAR_PAGAMENTO::FormShow()
{
    Form::FormShow();
    Carregar();
}

void TVISUALISAR_PAGAMENTO::Carregar()
{
    baixas_ = FaturaPagar ? LerBaixasDaFaturaPagar(conexao(), EmpresaAtual, FaturaPagar) : std::vector<BaixaPagarDaFatura>{};
    dbgPagamentos->setRowCount(int(baixas_.size()));
    Decimal total;
    for (int r = 0; r < int(baixas_.size()); ++r) {
        const BaixaPagarDaFatura &b = baixas_[size_t(r)];
        const QStringList celulas = {QString::number(b.numero), TextoData(b.emissao),         TextoData(b.vencimento),
                                     TextoData(b.dataPagamento),   QString::number(b.atraso), TextoDinheiro(b.valorPago),
                                     TextoDinheiro(b.juros),         TextoDinheiro(b.descontos),     TextoDinheiro(b.total),
                                     b.especie,                      QString::number(b.cheque)};
        for (int c = 0; c < int(celulas.size()); ++c)
            dbgPagamentos->setItem(r, c, new QTableWidgetItem(celulas[c]));
        total += b.total;
    }
    pnlTotal->setText(FormatFloat(QStringLiteral("#,###,##0.00"), total));
    // as after summing them: the current row is the last settlement
    if (!baixas_.empty())
        dbgPagamentos->setCurrentCell(int(baixas_.size()) - 1, 0);
    mostrarAtual();
}

const BaixaPagarDaFatura *TVISUALISAR_PAGAMENTO::atual() const
{
    const int r = dbgPagamentos->currentRow();
    return r >= 0 && r < int(baixas_.size()) ? &baixas_[size_t(r)] : nullptr;
}

void TVISUALISAR_PAGAMENTO::mostrarAtual()
{
    const BaixaPagarDaFatura *b = atual();
    lblContaMovimento->setText(b ? b->contaCorrente : QString());
    lblPlanoContas->setText(b ? b->planoContas : QString());
    lblHistorico->setText(b ? b->historico : QString());
    lblUsuario->setText(b ? b->lactoUsuario : QString());
    lblTerminal->setText(b ? b->lactoTerminal : QString());
    lblData->setText(b ? TextoData(b->lactoData) : QString());
    lblHora->setText(b ? b->lactoHora : QString());
}

void TVISUALISAR_PAGAMENTO::AbrirCheque()
{
    const BaixaPagarDaFatura *b = atual();
    ContaChequeEmitido = b ? b->codigoConta : 0;
    NumeroChequeEmitido = b ? b->cheque : 0;
    AbrirFormulario(QStringLiteral("TCHEQUE_EMITIDO"));
}

void TVISUALISAR_PAGAMENTO::Estornar()
{
    if (!DireitoEstornoPagamento()) {
        Dialogs::Information(QStringLiteral("Acesso negado !"));
        return;
    }
    const BaixaPagarDaFatura *b = atual();
    BaixaPagar = b ? b->numero : 0;
    AbrirFormulario(QStringLiteral("TfrmEstornoPagamento"));
}

bool TVISUALISAR_PAGAMENTO::FormKeyDown(QKeyEvent *e)
{
    // a double click or Enter on a row picks its settlement
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == dbgPagamentos) {
        if (const BaixaPagarDaFatura *b = atual())
            BaixaPagar = b->numero;
        return true;
    }
    return Form::FormKeyDown(e);
}

TfrmEstornoPagamento::TfrmEstornoPagamento(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmEstornoPagamento"));
    setCaption(QStringLiteral("Estorno"));
    setNavigationKeys(true);
    auto *pagina = new QWidget(this);
    auto *linhas = new LayoutCampos(pagina);
    txtNumero = new QLineEdit(pagina);
    txtNumero->setObjectName(QStringLiteral("txtNumero"));
    txtNumero->setMaximumWidth(110);
    auto linha = [&](const char *rotulo, QWidget *valor) {
        linhas->adicionarLinha(new QLabel(QString::fromUtf8(rotulo), pagina), valor, LarguraCampo::Natural);
    };
    lblFatura = RotuloValor(pagina, "lblFatura");
    lblFornecedor = RotuloValor(pagina, "lblFornecedor");
    lblTitulo = RotuloValor(pagina, "lblTitulo");
    lblParcela = RotuloValor(pagina, "lblParcela");
    lblVencimento = RotuloValor(pagina, "lblVencimento");
    lblValor = RotuloValor(pagina, "lblValor");
    lblValorPago = RotuloValor(pagina, "lblValorPago");
    lblDataPagamento = RotuloValor(pagina, "lblDataPagamento");
    linha("Número Baixa", txtNumero);
    linha("Fatura", lblFatura);
    linha("Fornecedor", lblFornecedor);
    linha("Documento", lblTitulo);
    linha("Parcela", lblParcela);
    linha("Vencimento", lblVencimento);
    linha("Valor", lblValor);
    linha("Valor Pagamento", lblValorPago);
    linha("Data Pagamento", lblDataPagamento);
    cmdConfirmar = BotaoForm(this, "cmdConfirmar", QStringLiteral("&Confirmar"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    connect(cmdConfirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdConfirmar);
    botoes->addWidget(cmdSair);
    auto *v = new QVBoxLayout(this);
    v->addWidget(pagina);
    v->addLayout(botoes);
}

void TfrmEstornoPagamento::FormShow()
{
    Form::FormShow();
    txtNumero->setText(QString::number(BaixaPagar));
    mostrar(LerBaixaPagarEstorno(conexao(), EmpresaAtual, BaixaPagar));
    txtNumero->setFocus();
}

void TfrmEstornoPagamento::mostrar(const BaixaPagarEstorno &b)
{
    mostrada_ = b;
    lblFatura->setText(b.existe ? QString::number(b.fatura) : QString());
    lblFornecedor->setText(b.fornecedor.left(82));
    lblTitulo->setText(b.titulo);
    lblParcela->setText(b.existe ? QString::number(b.parcela) : QString());
    lblVencimento->setText(TextoData(b.vencimento));
    lblValor->setText(b.existe ? TextoDinheiro(b.valor) : QString());
    lblValorPago->setText(b.existe ? TextoDinheiro(b.valorPago) : QString());
    lblDataPagamento->setText(TextoData(b.dataPagamento));
}

bool TfrmEstornoPagamento::Carregar()
{
    const BaixaPagarEstorno b = LerBaixaPagarEstorno(conexao(), EmpresaAtual, txtNumero->text().trimmed().toInt());
    mostrar(b);
    if (!b.existe) {
        Dialogs::Information(QString::fromUtf8(kAvisoBaixaPagarNaoEncontrada));
        txtNumero->setFocus();
    }
    return b.existe;
}

void TfrmEstornoPagamento::Confirmar()
{
    if (txtNumero->text().trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe o número da baixa !"));
        return;
    }
    if (!DireitoEstornoPagamento()) {
        Dialogs::Information(QStringLiteral("Acesso negado !"));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma o estorno do pagamento ?")))
        return;
    if (!mostrada_.existe)
        return; // nothing loaded: nothing to change
    const int numero = mostrada_.numero;
    bool feito = false;
    try {
        AguardeProcessando aguarde;
        feito = RepetirEmConflito(conexao(), [&] {
            TransactionScope ts(conexao());
            const bool r = EstornarBaixaPagar(conexao(), EmpresaAtual, numero);
            ts.commit();
            return r;
        });
    } catch (const BaixaPagarRecusada &e) {
        Dialogs::Warning(e.mensagem());
        return;
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return;
    }
    txtNumero->clear();
    mostrar(BaixaPagarEstorno{});
    if (!feito) {
        Dialogs::Information(QString::fromUtf8(kAvisoBaixaPagarNaoEncontrada));
    } else {
        Dialogs::Information(QStringLiteral("Realizado com sucesso !"));
    }
    txtNumero->setFocus();
}

bool TfrmEstornoPagamento::FormKeyDown(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == txtNumero) {
        if (!Carregar())
            return true;
    }
    return Form::FormKeyDown(e);
}
