#include "shipping_tool_forms.h"

#include "shipping_list.h"
#include "shipping_prints.h"

#include "core/access/form_launcher.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/dialogs.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace sql_nomeado;

namespace
{

Connection &conexao() { return VIVudorov->CONEXAO; }

QLabel *painel(const QString &nome, QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(120);
    return l;
}

QString celula(const QVariant &v, const char *mascara)
{
    if (dbvalue::isNull(v))
        return QString();
    if (*mascara)
        return FormatFloat(QString::fromLatin1(mascara), dbvalue::toDecimal(v));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return dbvalue::toString(v).trimmed();
}

} // namespace

QTableWidget *NovaGrade(const QString &nome, const std::vector<ColunaConsulta> &colunas, QWidget *pai)
{
    auto *g = new QTableWidget(0, int(colunas.size()), pai);
    g->setObjectName(nome);
    QStringList t;
    for (const ColunaConsulta &c : colunas)
        t << QString::fromUtf8(c.titulo);
    g->setHorizontalHeaderLabels(t);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

void PreencherGrade(QTableWidget *grade, const Query &q, const std::vector<ColunaConsulta> &colunas,
                    const std::function<QColor(int linha)> &cor)
{
    grade->setRowCount(q.RecordCount());
    for (int r = 0; r < q.RecordCount(); ++r) {
        const QColor fundo = cor ? cor(r) : QColor();
        for (int c = 0; c < int(colunas.size()); ++c) {
            auto *item =
                new QTableWidgetItem(celula(q.value(QString::fromLatin1(colunas[size_t(c)].campo), r), colunas[size_t(c)].mascara));
            if (*colunas[size_t(c)].mascara)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (fundo.isValid())
                item->setBackground(fundo);
            grade->setItem(r, c, item);
        }
    }
    if (q.RecordCount() > 0)
        grade->setCurrentCell(0, 0);
}

// ---- lists waiting for approval

namespace
{
const std::vector<ColunaConsulta> kColunasPendentes = {{"ROMANEIO", "Romaneio"},
                                                       {"ROTA", "Rota"},
                                                       {"PEDIDOS", "Pedidos"},
                                                       {"PESO_BRUTO", "Peso Bruto", "####0.000"},
                                                       {"PESO_LIQUIDO", "Peso Liquido", "####0.000"},
                                                       {"TOTAL", "Total", "###,##0.00"},
                                                       {"NOME", "Transportador"}};
}

TfrmRomaneioPendente::TfrmRomaneioPendente(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmRomaneioPendente"));
    setCaption(QStringLiteral("Romaneio a Faturar"));
    setNavigationKeys(true);
    resize(820, 420);
    auto *v = new QVBoxLayout(this);
    dbgRomaneios = NovaGrade(QStringLiteral("dbgRomaneios"), kColunasPendentes, this);
    v->addWidget(dbgRomaneios);
    connect(dbgRomaneios, &QTableWidget::cellDoubleClicked, this, [this] { AbrirRomaneio(); });
}

void TfrmRomaneioPendente::FormShow()
{
    Form::FormShow();
    Carregar();
}

void TfrmRomaneioPendente::Carregar()
{
    auto q = abrir(conexao(),
                   QStringLiteral("SELECT R.ROMANEIO, R.ROTA, R.PEDIDOS, R.PESO_BRUTO, R.PESO_LIQUIDO, R.TOTAL, T.NOME "
                                  "FROM ROMANEIO R LEFT JOIN TRANSPORTADOR T ON T.TRANSPORTADOR = R.TRANSPORTADOR "
                                  "WHERE R.EMPRESA = :EMPRESA AND R.SITUACAO = 'N' ORDER BY R.ROMANEIO"),
                   {{"EMPRESA", EmpresaAtual}});
    numeros_.clear();
    for (int r = 0; r < q->RecordCount(); ++r)
        numeros_.push_back(inteiro(*q, "ROMANEIO", r));
    PreencherGrade(dbgRomaneios, *q, kColunasPendentes);
}

void TfrmRomaneioPendente::AbrirRomaneio()
{
    const int r = dbgRomaneios->currentRow();
    if (r < 0 || r >= int(numeros_.size()))
        return;
    RomaneioSelecionado = numeros_[size_t(r)];
    AbrirFormulario(QStringLiteral("TLCT_ROMANEIO"));
    Carregar();
}

// ---- cancel tool

TfrmCancelarRomaneio::TfrmCancelarRomaneio(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmCancelarRomaneio"));
    setCaption(QStringLiteral("Cancelamento de Romaneio"));
    setKeyPreview(true);
    auto *g = new QGridLayout(this);
    int l = 0;
    auto par = [&](const char *texto, QWidget *w) {
        g->addWidget(new QLabel(QString::fromUtf8(texto), this), l, 0);
        g->addWidget(w, l++, 1);
    };
    txtRomaneio = new QLineEdit(this);
    txtRomaneio->setObjectName(QStringLiteral("txtRomaneio"));
    par("Número Romaneio", txtRomaneio);
    lblPedidos = painel(QStringLiteral("lblPedidos"), this);
    lblFinanceiros = painel(QStringLiteral("lblFinanceiros"), this);
    lblFiscais = painel(QStringLiteral("lblFiscais"), this);
    lblData = painel(QStringLiteral("lblData"), this);
    lblHora = painel(QStringLiteral("lblHora"), this);
    lblRota = painel(QStringLiteral("lblRota"), this);
    lblUsuario = painel(QStringLiteral("lblUsuario"), this);
    lblTerminal = painel(QStringLiteral("lblTerminal"), this);
    lblTransportador = painel(QStringLiteral("lblTransportador"), this);
    par("Pedidos Faturado", lblPedidos);
    par("Lançamentos Financeiro", lblFinanceiros);
    par("Lançamentos Fiscais", lblFiscais);
    par("Data", lblData);
    par("Hora", lblHora);
    par("Rota", lblRota);
    par("Usuário", lblUsuario);
    par("Terminal", lblTerminal);
    par("Transportador", lblTransportador);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setEnabled(false);
    cmdFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    cmdFechar->setObjectName(QStringLiteral("cmdFechar"));
    g->addWidget(cmdOk, l, 0);
    g->addWidget(cmdFechar, l++, 1);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    g->addWidget(lblStatus, l, 0, 1, 2);
    connect(cmdOk, &QPushButton::clicked, this, [this] { Cancelar(); });
    connect(cmdFechar, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmCancelarRomaneio::Resumo()
{
    romaneio_ = txtRomaneio->text().trimmed().toInt();
    const ResumoRomaneio r = ::Resumo(conexao(), EmpresaAtual, romaneio_);
    lblPedidos->setText(QString::number(r.pedidos));
    lblFinanceiros->setText(QString::number(r.financeiros));
    lblFiscais->setText(QString::number(r.fiscais));
    lblData->setText(r.data.toString(QStringLiteral("dd/MM/yyyy")));
    lblHora->setText(r.hora);
    lblRota->setText(r.rota);
    lblUsuario->setText(r.usuario);
    lblTerminal->setText(r.terminal);
    lblTransportador->setText(r.transportador);
    cmdOk->setEnabled(r.existe);
    if (!r.existe)
        romaneio_ = 0;
}

void TfrmCancelarRomaneio::Cancelar()
{
    if (romaneio_ == 0)
        return;
    if (Dialogs::Question(Dialogs::Kind::Warning, QStringLiteral("Confirma a Operação ?"),
                          Dialogs::Buttons(Dialogs::Yes | Dialogs::No)) != Dialogs::Yes)
        return;
    lblStatus->setText(QStringLiteral("Atualizando... Financeiro..."));
    const ResultadoRomaneio r = CancelarRomaneio(conexao(), EmpresaAtual, romaneio_);
    if (!r.ok) {
        lblStatus->clear();
        Dialogs::Warning(r.mensagem.join(QLatin1Char('\n')));
        return;
    }
    lblStatus->setText(QStringLiteral("concluido..."));
    Resumo();
}

bool TfrmCancelarRomaneio::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && focusWidget() == txtRomaneio) {
        Resumo();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    return Form::FormKeyDown(e);
}

// ---- brand separation

TFrmRomaneioMarca::TFrmRomaneioMarca(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TFrmRomaneioMarca"));
    setCaption(QStringLiteral("Produtos Por Marca"));
    setNavigationKeys(true);
    auto *g = new QGridLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Separação por Marca"), this);
    g->addWidget(titulo, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Informe o Romaneio"), this), 1, 0);
    txtRomaneio = new QLineEdit(this);
    txtRomaneio->setObjectName(QStringLiteral("txtRomaneio"));
    g->addWidget(txtRomaneio, 1, 1);
    pnRota = painel(QStringLiteral("pnRota"), this);
    g->addWidget(pnRota, 2, 0, 1, 2);
    cmdImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    g->addWidget(cmdImprimir, 3, 0);
    g->addWidget(cmdSair, 3, 1);
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TFrmRomaneioMarca::FormShow()
{
    Form::FormShow();
    txtRomaneio->setText(RomaneioMarcaAtual ? QString::number(RomaneioMarcaAtual) : QString());
    MostrarRota();
}

void TFrmRomaneioMarca::MostrarRota()
{
    LinhaLida r(conexao(), QStringLiteral("SELECT ROTA FROM ROMANEIO WHERE ROMANEIO = :ROMANEIO AND EMPRESA = :EMPRESA"));
    pnRota->setText(r.p("ROMANEIO", txtRomaneio->text().trimmed().toInt()).p("EMPRESA", EmpresaAtual).abrir()
                        ? r.t("ROTA")
                        : QString());
}

void TFrmRomaneioMarca::Imprimir()
{
    if (RomaneioMarcaAtual == 0)
        return;
    TextReport rel;
    {
        AguardeProcessando espera;
        ImprimirSeparacaoMarca(rel, LerImpressaoRomaneio(conexao(), EmpresaAtual, RomaneioMarcaAtual,
                                                         ImpressaoRomaneio::Marca));
    }
    rel.Fechar();
}

bool TFrmRomaneioMarca::FormKeyDown(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == txtRomaneio)
        MostrarRota();
    return Form::FormKeyDown(e);
}

// ---- ready-delivery balance

namespace
{
const std::vector<ColunaConsulta> kColunasResumo = {{"PRODUTO", "PRODUTO"},
                                                    {"DESCRICAO", "DESCRICAO"},
                                                    {"QTDD_SAIDA", "SAIDA", "####0"},
                                                    {"QTDD_ENTREGA", "ENTREGA", "####0"},
                                                    {"TOTAL_SAIDA", "TOTAL SAIDA", "###,##0.00"},
                                                    {"TOTAL_ENTREGA", "TOTAL ENTREGA", "###,##0.00"},
                                                    {"SALDO", "SALDO", "####0"}};
const std::vector<ColunaConsulta> kColunasVendas = {
    {"PEDIDO", "PEDIDO"}, {"RAZAO", "RAZAO"}, {"CIDADE", "CIDADE"}, {"UF", "UF"}};
const QColor kVermelhoClaro(255, 128, 128);
} // namespace

TfrmProntoEntrega::TfrmProntoEntrega(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmProntoEntrega"));
    setCaption(QStringLiteral("Pronta Entrega"));
    setKeyPreview(true);
    resize(900, 600);
    auto *v = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Pedido de Pronta Entrega NR:"), this));
    txtPedido = new QLineEdit(this);
    txtPedido->setObjectName(QStringLiteral("txtPedido"));
    linha->addWidget(txtPedido);
    v->addLayout(linha);
    v->addWidget(new QLabel(QStringLiteral("RESUMO SAIDA X PRONTA ENTREGA"), this));
    dbgResumo = NovaGrade(QStringLiteral("dbgResumo"), kColunasResumo, this);
    v->addWidget(dbgResumo, 2);
    v->addWidget(new QLabel(QStringLiteral("PEDIDOS REFERENTE A PRONTA ENTREGA"), this));
    dbgPedidos = NovaGrade(QStringLiteral("dbgPedidos"), kColunasVendas, this);
    v->addWidget(dbgPedidos, 1);
    connect(dbgPedidos, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        if (r < 0 || r >= int(vendas_.size()))
            return;
        PedidoSelecionado = vendas_[size_t(r)];
        AbrirFormulario(QStringLiteral("TLCT_VENDA"));
    });
}

void TfrmProntoEntrega::Carregar()
{
    bool ok = false;
    pedido_ = txtPedido->text().trimmed().toInt(&ok);
    if (!ok) {
        Dialogs::Error(QStringLiteral("'%1' não é um valor inteiro válido").arg(txtPedido->text()));
        return;
    }
    const SaldoProntaEntrega s = LerSaldoProntaEntrega(conexao(), EmpresaAtual, pedido_);
    PreencherGrade(dbgResumo, *s.resumo, kColunasResumo, [&](int r) {
        return decimal(*s.resumo, "SALDO", r) < Decimal() ? kVermelhoClaro : QColor();
    });
    PreencherGrade(dbgPedidos, *s.vendas, kColunasVendas);
    vendas_.clear();
    for (int r = 0; r < s.vendas->RecordCount(); ++r)
        vendas_.push_back(inteiro(*s.vendas, "PEDIDO", r));
}

void TfrmProntoEntrega::Imprimir()
{
    TextReport rel;
    ImprimirSaldoProntaEntrega(rel, pedido_, EmpresaFantasia, LerSaldoProntaEntrega(conexao(), EmpresaAtual, pedido_));
    rel.Fechar();
}

bool TfrmProntoEntrega::FormKeyDown(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() == txtPedido) {
            Carregar();
            return true;
        }
        break;
    case Qt::Key_F10: Imprimir(); return true;
    case Qt::Key_Escape: Close(); return true;
    default: break;
    }
    return Form::FormKeyDown(e);
}

// ---- open orders by salesperson

namespace
{
const std::vector<ColunaConsulta> kColunasVendedores = {
    {"VENDEDOR", "VENDEDOR"}, {"NOME", "NOME"}, {"PEDIDOS", "PEDIDOS"}, {"TOTAL", "TOTAL", "###,##0.00"}};
const std::vector<ColunaConsulta> kColunasAbertos = {{"PEDIDO", "PEDIDO"},          {"EMISSAO", "Emissão"},
                                                     {"CLIENTE", "CLIENTE"},        {"RAZAO", "Razão Social"},
                                                     {"CIDADE", "Cidade"},          {"UF", "UF"},
                                                     {"PLANO", "Plano Pagamento"}, {"ESPECIE", "Espécie"},
                                                     {"TOTAL", "Total", "###,##0.00"}};
} // namespace

TfrmPedidoFaturar::TfrmPedidoFaturar(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmPedidoFaturar"));
    setCaption(QStringLiteral("Pedidos a Faturar"));
    setNavigationKeys(true);
    resize(900, 600);
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Selecione e vendedor com clique duplo do mouse"), this));
    dbgVendedores = NovaGrade(QStringLiteral("dbgVendedores"), kColunasVendedores, this);
    v->addWidget(dbgVendedores, 1);
    v->addWidget(new QLabel(QStringLiteral("Selecione o pedido com clique duplo do mouse"), this));
    dbgPedidos = NovaGrade(QStringLiteral("dbgPedidos"), kColunasAbertos, this);
    v->addWidget(dbgPedidos, 2);
    connect(dbgVendedores, &QTableWidget::cellDoubleClicked, this, [this] { CarregarPedidos(); });
    connect(dbgPedidos, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        if (r < 0 || r >= int(pedidos_.size()))
            return;
        PedidoSelecionado = pedidos_[size_t(r)];
        AbrirFormulario(QStringLiteral("TLCT_VENDA"));
    });
}

void TfrmPedidoFaturar::FormShow()
{
    Form::FormShow();
    CarregarVendedores();
}

void TfrmPedidoFaturar::CarregarVendedores()
{
    AguardeProcessando espera;
    auto q = abrir(conexao(),
                   QStringLiteral("SELECT P.VENDEDOR, V.NOME, COUNT(*) AS PEDIDOS, SUM(P.TOTAL) AS TOTAL FROM PEDIDO P "
                                  "LEFT JOIN VENDEDOR V ON V.VENDEDOR = P.VENDEDOR WHERE P.EMPRESA = :EMPRESA AND "
                                  "P.SITUACAO IN ('N', 'B', 'L') GROUP BY P.VENDEDOR, V.NOME ORDER BY V.NOME"),
                   {{"EMPRESA", EmpresaAtual}});
    vendedores_.clear();
    for (int r = 0; r < q->RecordCount(); ++r)
        vendedores_.push_back(inteiro(*q, "VENDEDOR", r));
    PreencherGrade(dbgVendedores, *q, kColunasVendedores);
}

void TfrmPedidoFaturar::CarregarPedidos()
{
    const int r = dbgVendedores->currentRow();
    if (r < 0 || r >= int(vendedores_.size()))
        return;
    VendedorSelecionado = QString::number(vendedores_[size_t(r)]);
    AguardeProcessando espera;
    auto q = abrir(conexao(),
                   QStringLiteral("SELECT P.PEDIDO, P.EMISSAO, P.CLIENTE, CL.RAZAO, CI.DESCRICAO AS CIDADE, CI.UF, "
                                  "F.DESCRICAO AS PLANO, E.DESCRICAO AS ESPECIE, P.TOTAL FROM PEDIDO P "
                                  "LEFT JOIN CLIENTE CL ON CL.CLIENTE = P.CLIENTE LEFT JOIN CIDADE CI ON CI.CIDADE = "
                                  "CL.CIDADE LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = P.FORMAPGTO LEFT JOIN ESPECIE E ON "
                                  "E.ESPECIE = P.ESPECIE WHERE P.EMPRESA = :EMPRESA AND P.VENDEDOR = :VENDEDOR AND "
                                  "P.SITUACAO IN ('N', 'B', 'L') ORDER BY CL.RAZAO, P.PEDIDO"),
                   {{"EMPRESA", EmpresaAtual}, {"VENDEDOR", vendedores_[size_t(r)]}});
    pedidos_.clear();
    for (int k = 0; k < q->RecordCount(); ++k)
        pedidos_.push_back(inteiro(*q, "PEDIDO", k));
    PreencherGrade(dbgPedidos, *q, kColunasAbertos);
}
