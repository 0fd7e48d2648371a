#include "invoice_consult_form.h"

#include "consult_support.h"

#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/ui/dialogs.h"
#include "core/ui/read_only_table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

Connection &conexao() { return VIVudorov->CONEXAO; }
QString dinheiro(const Decimal &v) { return FormatFloat(QStringLiteral("###,##0.00"), v); }
QString textoDia(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

void PreencherLinha(QTableWidget *g, int linha, const QStringList &celulas)
{
    for (int c = 0; c < celulas.size(); ++c)
        g->setItem(linha, c, new QTableWidgetItem(celulas[c]));
}

} // namespace

// ---------------------------------------------------------------- invoice consult

TfrmConsultaContabilidade::TfrmConsultaContabilidade(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmConsultaContabilidade"));
    setCaption(QStringLiteral("Consulta Contabilidade"));
    setNavigationKeys(true);
    auto *topo = new QWidget(this);
    auto *g = new QGridLayout(topo);
    txtNotaFiscal = CampoContabil(topo, "txtNotaFiscal", 110);
    int linha = 0;
    auto par = [&](const char *rotulo, QWidget *w, int col = 0) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), topo), linha, col);
        g->addWidget(w, linha, col + 1);
    };
    par("Nota Fiscal", txtNotaFiscal);
    ++linha;
    par("Cliente", lblCliente = PainelContabil(topo, "lblCliente"));
    par("Cidade", lblCidade = PainelContabil(topo, "lblCidade"), 2);
    ++linha;
    par("Total", lblTotal = PainelContabil(topo, "lblTotal"));
    par("ICMS", lblICMS = PainelContabil(topo, "lblICMS"), 2);
    ++linha;
    par("Plano Contas", lblPlanoContas = PainelContabil(topo, "lblPlanoContas"));
    ++linha;
    par("Pedido", lblPedido = PainelContabil(topo, "lblPedido"));
    par("Total", lblTotalPedido = PainelContabil(topo, "lblTotalPedido"), 2);
    ++linha;
    par("Plano Pagamento", lblPlanoPagamento = PainelContabil(topo, "lblPlanoPagamento"));
    lblFinanceiro = new QLabel(QStringLiteral("FINANCEIRO DO PEDIDO :"), this);
    lblFinanceiro->setObjectName(QStringLiteral("lblFinanceiro"));
    dbgParcelas = TabelaLeitura(this, "dbgParcelas",
                                {QStringLiteral("Fatura"), QStringLiteral("Parcela"), QStringLiteral("Valor"),
                                 QStringLiteral("Valor Recebido"), QStringLiteral("Vencimento"), QStringLiteral("Banco"),
                                 QStringLiteral("Boleto")});
    lblBaixa = new QLabel(QStringLiteral("BAIXA DA FATURA :"), this);
    lblBaixa->setObjectName(QStringLiteral("lblBaixa"));
    dbgBaixas = TabelaLeitura(this, "dbgBaixas",
                              {QStringLiteral("Baixa"), QStringLiteral("Valor Recebido"), QStringLiteral("Data"),
                               QStringLiteral("Atraso"), QStringLiteral("Juros"), QStringLiteral("Descontos"),
                               QStringLiteral("Total"), QStringLiteral("Espécie"), QStringLiteral("Conta"),
                               QStringLiteral("Contabilidade")});
    auto *rodape = new QWidget(this);
    auto *h = new QHBoxLayout(rodape);
    h->addWidget(new QLabel(QStringLiteral("TOTAL RECEBIDO"), rodape));
    h->addWidget(lblTotalRecebido = PainelContabil(rodape, "lblTotalRecebido"));
    h->addWidget(new QLabel(QStringLiteral("DIFERENÇA NF/BAIXA"), rodape));
    h->addWidget(lblDiferenca = PainelContabil(rodape, "lblDiferenca"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(topo);
    v->addWidget(lblFinanceiro);
    v->addWidget(dbgParcelas, 1);
    v->addWidget(lblBaixa);
    v->addWidget(dbgBaixas, 1);
    v->addWidget(rodape);
    connect(dbgParcelas, &QTableWidget::cellDoubleClicked, this, [this] { abrirBaixas(); });
}

void TfrmConsultaContabilidade::FormShow()
{
    txtNotaFiscal->setText(NumeroNFSaida ? QString::number(NumeroNFSaida) : QString());
    Form::FormShow();
}

void TfrmConsultaContabilidade::mostrarNota(const NotaConsulta *n)
{
    lblCliente->setText(n ? QStringLiteral("%1 - %2").arg(n->cliente).arg(n->razao) : QString());
    lblCidade->setText(n ? n->cidade + QStringLiteral(" / ") + n->uf : QString());
    lblTotal->setText(n ? dinheiro(n->total) : QString());
    lblICMS->setText(n ? dinheiro(n->icms) : QString());
    lblPlanoContas->setText(n ? QString::number(n->planoContas) : QString());
    lblPedido->setText(n ? QString::number(n->pedido) : QString());
}

void TfrmConsultaContabilidade::consultarNota()
{
    const std::vector<NotaConsulta> notas = NotasDoNumero(conexao(), EmpresaAtual, txtNotaFiscal->text().trimmed().toInt());
    if (notas.empty()) {
        mostrarNota(nullptr);
        lblTotalPedido->clear();
        lblPlanoPagamento->clear();
        return;
    }
    size_t escolhida = 0;
    if (notas.size() > 1) {
        // several invoices of the company share the number: the user picks
        QString opcoes;
        for (size_t i = 0; i < notas.size(); ++i)
            opcoes += QStringLiteral("\n%1 - Modelo %2 Série %3 de %4")
                          .arg(i + 1)
                          .arg(notas[i].modelo)
                          .arg(notas[i].serie, textoDia(notas[i].emissao));
        const QString resposta =
            Dialogs::InputBox(QStringLiteral("Nota Fiscal"), QStringLiteral("Mais de uma nota com este número:") + opcoes +
                                                                 QStringLiteral("\nInforme a opção:"),
                              QStringLiteral("1"));
        bool ok = false;
        const int opcao = resposta.trimmed().toInt(&ok);
        if (!ok || opcao < 1 || opcao > int(notas.size()))
            return;
        escolhida = size_t(opcao - 1);
    }
    const NotaConsulta &n = notas[escolhida];
    mostrarNota(&n);
    const std::optional<ReceberConsulta> r = ReceberConsultaDoPedido(conexao(), EmpresaAtual, n.pedido);
    lblTotalPedido->setText(r ? dinheiro(r->total) : QString());
    lblPlanoPagamento->setText(r ? r->plano : QString());
    if (!r)
        return;
    parcelas_ = ParcelasDoReceber(conexao(), r->receber);
    dbgParcelas->setRowCount(int(parcelas_.size()));
    for (int i = 0; i < int(parcelas_.size()); ++i) {
        const ParcelaConsulta &p = parcelas_[size_t(i)];
        PreencherLinha(dbgParcelas, i,
                       {QString::number(p.fatura), QString::number(p.parcela), dinheiro(p.valor), dinheiro(p.valorRecebido),
                        textoDia(p.vencimento), QString::number(p.banco), p.boleto});
    }
    if (!parcelas_.empty())
        dbgParcelas->setCurrentCell(0, 0);
    const TotaisConsulta t = TotaisDoReceber(conexao(), EmpresaAtual, r->receber, n.total);
    lblTotalRecebido->setText(dinheiro(t.recebido));
    lblDiferenca->setText(dinheiro(t.diferenca));
    lblFinanceiro->setText(QStringLiteral("FINANCEIRO DO PEDIDO :") + PadL(QString::number(r->pedido), 6));
}

void TfrmConsultaContabilidade::abrirBaixas()
{
    const int i = dbgParcelas->currentRow();
    if (i < 0 || i >= int(parcelas_.size()) || parcelas_[size_t(i)].fatura == 0)
        return;
    const int fatura = parcelas_[size_t(i)].fatura;
    const std::vector<BaixaConsulta> baixas = BaixasDaFatura(conexao(), EmpresaAtual, fatura);
    dbgBaixas->setRowCount(int(baixas.size()));
    for (int l = 0; l < int(baixas.size()); ++l) {
        const BaixaConsulta &b = baixas[size_t(l)];
        PreencherLinha(dbgBaixas, l,
                       {QString::number(b.numero), dinheiro(b.valorRecebido), textoDia(b.data), QString::number(b.atraso),
                        dinheiro(b.juros), dinheiro(b.descontos), dinheiro(b.total), b.especie, b.conta,
                        QString::number(b.contabilidade)});
    }
    lblBaixa->setText(QStringLiteral("BAIXA DA FATURA :") + PadL(QString::number(fatura), 6));
}

bool TfrmConsultaContabilidade::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (foco == dbgParcelas || foco == dbgBaixas) {
        if (e->key() == Qt::Key_Escape) {
            txtNotaFiscal->setFocus();
            return true;
        }
        if (enter && foco == dbgParcelas) {
            abrirBaixas();
            return true;
        }
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)
            return false;
    }
    if (enter && foco == txtNotaFiscal) {
        consultarNota();
        return true;
    }
    return Form::FormKeyDown(e);
}

// ---------------------------------------------------------------- pending entries

TfrmContabilidade_Pendente::TfrmContabilidade_Pendente(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmContabilidade_Pendente"));
    setCaption(QStringLiteral("Lançamentos Não Transmitido"));
    setNavigationKeys(true);
    dbgDias = TabelaLeitura(this, "dbgDias", {QStringLiteral("Data"), QStringLiteral("Lançamento")});
    rbPendentes = ComNome(new QRadioButton(QStringLiteral("Lançamentos Pendentes"), this), "rbPendentes");
    rbTransferidos = ComNome(new QRadioButton(QStringLiteral("Lançamentos Transferido"), this), "rbTransferidos");
    rbPendentes->setChecked(true);
    dbgLancamentos = TabelaLeitura(this, "dbgLancamentos",
                                   {QStringLiteral("Lançamento"), QStringLiteral("Histórico"), QStringLiteral("Valor")});
    lblDebito = PainelContabil(this, "lblDebito");
    lblCredito = PainelContabil(this, "lblCredito");
    cmdConfirmar = BotaoForm(this, "cmdConfirmar", QStringLiteral("&Confirmar a Transferência para Contabilidade"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    auto *v = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    h->addWidget(dbgDias, 1);
    auto *direita = new QVBoxLayout;
    auto *radios = new QHBoxLayout;
    radios->addWidget(rbPendentes);
    radios->addWidget(rbTransferidos);
    direita->addLayout(radios);
    direita->addWidget(dbgLancamentos, 1);
    auto *contas = new QGridLayout;
    contas->addWidget(new QLabel(QStringLiteral("Débito"), this), 0, 0);
    contas->addWidget(lblDebito, 0, 1);
    contas->addWidget(new QLabel(QStringLiteral("Crédito"), this), 1, 0);
    contas->addWidget(lblCredito, 1, 1);
    direita->addLayout(contas);
    h->addLayout(direita, 3);
    v->addLayout(h, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdConfirmar);
    botoes->addStretch();
    botoes->addWidget(cmdSair);
    v->addLayout(botoes);
    connect(dbgDias, &QTableWidget::cellDoubleClicked, this, [this] { MostrarDia(); });
    connect(dbgLancamentos, &QTableWidget::currentCellChanged, this, [this] { mostrarLancamento(); });
    connect(cmdConfirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmContabilidade_Pendente::FormShow()
{
    CarregarDias();
    Form::FormShow();
}

void TfrmContabilidade_Pendente::CarregarDias()
{
    dias_ = DiasPendentes(conexao(), EmpresaAtual);
    dbgDias->setRowCount(int(dias_.size()));
    for (int i = 0; i < int(dias_.size()); ++i)
        PreencherLinha(dbgDias, i, {textoDia(dias_[size_t(i)].data), QString::number(dias_[size_t(i)].lancamentos)});
    if (!dias_.empty())
        dbgDias->setCurrentCell(0, 0);
}

void TfrmContabilidade_Pendente::MostrarDia()
{
    const int i = dbgDias->currentRow();
    if (i < 0 || i >= int(dias_.size()) || dias_[size_t(i)].lancamentos == 0)
        return;
    lancamentos_ = LancamentosDoDia(conexao(), EmpresaAtual, dias_[size_t(i)].data,
                                    rbPendentes->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
    dbgLancamentos->setRowCount(int(lancamentos_.size()));
    for (int l = 0; l < int(lancamentos_.size()); ++l) {
        const LancamentoDoDia &x = lancamentos_[size_t(l)];
        PreencherLinha(dbgLancamentos, l, {QString::number(x.lancamento), x.historico, dinheiro(x.valor)});
    }
    if (!lancamentos_.empty())
        dbgLancamentos->setCurrentCell(0, 0);
    mostrarLancamento();
}

void TfrmContabilidade_Pendente::mostrarLancamento()
{
    const int i = dbgLancamentos->currentRow();
    const bool ha = i >= 0 && i < int(lancamentos_.size());
    lblDebito->setText(ha ? lancamentos_[size_t(i)].contaDebito + QStringLiteral(" - ") +
                                lancamentos_[size_t(i)].debitoDescricao
                          : QString());
    lblCredito->setText(ha ? lancamentos_[size_t(i)].contaCredito + QStringLiteral(" - ") +
                                 lancamentos_[size_t(i)].creditoDescricao
                           : QString());
}

void TfrmContabilidade_Pendente::Confirmar()
{
    const int i = dbgDias->currentRow();
    if (i < 0 || i >= int(dias_.size()))
        return;
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Operação ?")))
        return;
    ConfirmarTransferencia(conexao(), EmpresaAtual, dias_[size_t(i)].data);
    Dialogs::Information(QStringLiteral("Concluido !!!"));
    CarregarDias();
    dbgLancamentos->setRowCount(0);
    lancamentos_.clear();
    mostrarLancamento();
}
