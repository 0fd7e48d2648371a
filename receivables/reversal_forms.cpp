#include "reversal_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/forms/field_layout.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "settlement_format.h"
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

bool DireitoEstornoRecebimento()
{
    return UsuarioSuper == QLatin1String("S") || AcessoMenu(QStringLiteral("MNUEstornoRecebimento"));
}

TVISUALISAR_RECEBIMENTO::TVISUALISAR_RECEBIMENTO(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TVISUALISAR_RECEBIMENTO"));
    setCaption(QStringLiteral("RECEBIMENTOS DA FATURA"));
    setNavigationKeys(true);
    dbgRecebimentos = new QTableWidget(this);
    dbgRecebimentos->setObjectName(QStringLiteral("dbgRecebimentos"));
    const QStringList colunas = {QStringLiteral("Número Baixa"), QStringLiteral("Emissão"), QStringLiteral("Vencimento"),
                                 QStringLiteral("Data Baixa"),   QStringLiteral("Atraso"),  QStringLiteral("Valor"),
                                 QStringLiteral("Juros"),        QStringLiteral("Descontos"), QStringLiteral("Espécie"),
                                 QStringLiteral("Total"),        QStringLiteral("Cheque")};
    dbgRecebimentos->setColumnCount(int(colunas.size()));
    dbgRecebimentos->setHorizontalHeaderLabels(colunas);
    dbgRecebimentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgRecebimentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgRecebimentos->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgRecebimentos->verticalHeader()->hide();
    connect(dbgRecebimentos, &QTableWidget::currentCellChanged, this, [this] { mostrarAtual(); });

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
    linha("Creditado Conta Movimento", lblContaMovimento);
    linha("Plano Contas", lblPlanoContas);
    linha("Histórico", lblHistorico);
    linha("Usuário", lblUsuario);
    linha("Terminal", lblTerminal);
    linha("Data", lblData);
    linha("Hora", lblHora);
    linha("Total", pnlTotal);

    cmdCheque = BotaoForm(this, "cmdCheque", QStringLiteral("Abrir Cadastro Cheque"));
    cmdEstornar = BotaoForm(this, "cmdEstornar", QStringLiteral("Estonar Recebimento"));
    connect(cmdCheque, &QPushButton::clicked, this, [this] { AbrirCheque(); });
    connect(cmdEstornar, &QPushButton::clicked, this, [this] { Estornar(); });
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdCheque);
    botoes->addWidget(cmdEstornar);
    botoes->addStretch();
    auto *v = new QVBoxLayout(this);
    v->addWidget(dbgRecebimentos, 1);
    v->addWidget(baixo);
    v->addLayout(botoes);
}

void TVISUALISAR_RECEBIMENTO::FormShow()
{
    Form::FormShow();
    Carregar();
}

void TVISUALISAR_RECEBIMENTO::Carregar()
{
    baixas_ = FaturaReceber ? LerBaixasDaFatura(conexao(), EmpresaAtual, FaturaReceber) : std::vector<BaixaDaFatura>{};
    dbgRecebimentos->setRowCount(int(baixas_.size()));
    Decimal total;
    for (int r = 0; r < int(baixas_.size()); ++r) {
        const BaixaDaFatura &b = baixas_[size_t(r)];
        const QStringList celulas = {QString::number(b.numero), TextoData(b.emissao),         TextoData(b.vencimento),
                                     TextoData(b.dataRecebimento),   QString::number(b.atraso), TextoDinheiro(b.valorRecebido),
                                     TextoDinheiro(b.juros),         TextoDinheiro(b.descontos),     b.especie,
                                     TextoDinheiro(b.total),         QString::number(b.cheque)};
        for (int c = 0; c < int(celulas.size()); ++c)
            dbgRecebimentos->setItem(r, c, new QTableWidgetItem(celulas[c]));
        total += b.total;
    }
    pnlTotal->setText(FormatFloat(QStringLiteral("#,###,##0.00"), total));
    if (!baixas_.empty())
        dbgRecebimentos->setCurrentCell(0, 0);
    mostrarAtual();
}

const BaixaDaFatura *TVISUALISAR_RECEBIMENTO::atual() const
{
    const int r = dbgRecebimentos->currentRow();
    return r >= 0 && r < int(baixas_.size()) ? &baixas_[size_t(r)] : nullptr;
}

void TVISUALISAR_RECEBIMENTO::mostrarAtual()
{
    const BaixaDaFatura *b = atual();
    lblContaMovimento->setText(b ? b->contaCorrente : QString());
    lblPlanoContas->setText(b ? b->planoContas : QString());
    lblHistorico->setText(b ? b->historico : QString());
    lblUsuario->setText(b ? b->lactoUsuario : QString());
    lblTerminal->setText(b ? b->lactoTerminal : QString());
    lblData->setText(b ? TextoData(b->lactoData) : QString());
    lblHora->setText(b ? b->lactoHora : QString());
}

void TVISUALISAR_RECEBIMENTO::AbrirCheque()
{
    const BaixaDaFatura *b = atual();
    ChequeSelecionado = b ? b->cheque : 0;
    AbrirFormulario(QStringLiteral("TLCT_CHEQUE"));
}

void TVISUALISAR_RECEBIMENTO::Estornar()
{
    if (!DireitoEstornoRecebimento()) {
        Dialogs::Information(QStringLiteral("Acesso Nagado !"));
        return;
    }
    const BaixaDaFatura *b = atual();
    BaixaReceber = b ? b->numero : 0;
    AbrirFormulario(QStringLiteral("TfrmEstornoRecebimento"));
}

TfrmEstornoRecebimento::TfrmEstornoRecebimento(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmEstornoRecebimento"));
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
    lblCliente = RotuloValor(pagina, "lblCliente");
    lblTitulo = RotuloValor(pagina, "lblTitulo");
    lblParcela = RotuloValor(pagina, "lblParcela");
    lblVencimento = RotuloValor(pagina, "lblVencimento");
    lblValor = RotuloValor(pagina, "lblValor");
    lblValorRecebido = RotuloValor(pagina, "lblValorRecebido");
    lblDataRecebimento = RotuloValor(pagina, "lblDataRecebimento");
    linha("Número", txtNumero);
    linha("Fatura", lblFatura);
    linha("Cliente", lblCliente);
    linha("Documento", lblTitulo);
    linha("Parcela", lblParcela);
    linha("Vencimento", lblVencimento);
    linha("Valor", lblValor);
    linha("Valor Recebido", lblValorRecebido);
    linha("Data Recebimento", lblDataRecebimento);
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

void TfrmEstornoRecebimento::FormShow()
{
    Form::FormShow();
    txtNumero->setText(QString::number(BaixaReceber));
    mostrar(LerBaixaEstorno(conexao(), EmpresaAtual, BaixaReceber));
    txtNumero->setFocus();
}

void TfrmEstornoRecebimento::mostrar(const BaixaEstorno &b)
{
    mostrada_ = b;
    lblFatura->setText(b.existe ? QString::number(b.fatura) : QString());
    lblCliente->setText(b.cliente.left(82));
    lblTitulo->setText(b.titulo);
    lblParcela->setText(b.existe ? QString::number(b.parcela) : QString());
    lblVencimento->setText(TextoData(b.vencimento));
    lblValor->setText(b.existe ? TextoDinheiro(b.valor) : QString());
    lblValorRecebido->setText(b.existe ? TextoDinheiro(b.valorRecebido) : QString());
    lblDataRecebimento->setText(TextoData(b.dataRecebimento));
}

bool TfrmEstornoRecebimento::Carregar()
{
    const BaixaEstorno b = LerBaixaEstorno(conexao(), EmpresaAtual, txtNumero->text().trimmed().toInt());
    mostrar(b);
    if (!b.existe) {
        Dialogs::Information(QString::fromUtf8(kAvisoBaixaNaoEncontrada));
        txtNumero->setFocus();
    }
    return b.existe;
}

void TfrmEstornoRecebimento::Confirmar()
{
    if (txtNumero->text().trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe o número da baixa !"));
        return;
    }
    if (!DireitoEstornoRecebimento()) {
        Dialogs::Information(QStringLiteral("Acesso Nagado !"));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma o estorno do recebimento ?")))
        return;
    if (!mostrada_.existe)
        return; // nothing loaded: nothing to change
    const int numero = mostrada_.numero;
    bool feito = false;
    try {
        AguardeProcessando aguarde;
        feito = RepetirEmConflito(conexao(), [&] {
            TransactionScope ts(conexao());
            const bool r = EstornarBaixa(conexao(), EmpresaAtual, numero);
            ts.commit();
            return r;
        });
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return;
    }
    txtNumero->clear();
    mostrar(BaixaEstorno{});
    if (!feito) {
        Dialogs::Information(QString::fromUtf8(kAvisoBaixaNaoEncontrada));
    } else {
        Dialogs::Information(QStringLiteral("Realizado com sucesso !"));
    }
    txtNumero->setFocus();
}

bool TfrmEstornoRecebimento::FormKeyDown(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == txtNumero) {
        if (!Carregar())
            return true;
    }
    return Form::FormKeyDown(e);
}
