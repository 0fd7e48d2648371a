#include "batch_consult.h"

#include "core/access/form_launcher.h"
#include "core/data/named_statement.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"
#include "core/ui/read_only_table.h"
#include "core/utils/number_routines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace sql_nomeado;

namespace
{

QString textoData(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString esquerda(const QString &s, int largura) { return PadL(s.left(largura), largura, QLatin1Char(' '), PadDireita); }
QString zeros(long long v, int largura) { return PadL(QString::number(v), largura, QLatin1Char('0')); }
const QString kRegra = Replicate(QLatin1Char('-'), 96);

} // namespace

std::optional<ProdutoLote> ProdutoDoLotePorCodigoBarras(Connection &c, int empresa, const QString &codigo)
{
    if (codigo.trimmed().isEmpty())
        return std::nullopt;
    LinhaLida l(c, QStringLiteral("SELECT FIRST 1 PRODUTO, DESCRICAO, ESTOQUE FROM PRODUTO WHERE EMPRESA = :EMPRESA "
                                  "AND CODIGOBARRAS = :CODIGO ORDER BY PRODUTO"));
    if (!l.p("EMPRESA", empresa).p("CODIGO", codigo.trimmed()).abrir())
        return std::nullopt;
    return ProdutoLote{l.i("PRODUTO"), l.t("DESCRICAO"), l.d("ESTOQUE")};
}

std::vector<EntradaLote> EntradasDoProduto(Connection &c, int empresa, int produto)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT N.NUMERO, N.NF, N.ENTRADA, N.COMPRA, C.FORNECEDOR, F.FANTASIA, F.FONEI, "
                                  "I.LOTE, I.QTD FROM NF_ENTRADA N "
                                  "JOIN COMPRA C ON C.COMPRA = N.COMPRA "
                                  "JOIN FORNECEDOR F ON F.FORNECEDOR = C.FORNECEDOR "
                                  "JOIN NF_ENTRADA_ITEM I ON I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO "
                                  "WHERE C.EMPRESA = :EMPRESA AND N.EMPRESA = :EMPRESA AND I.PRODUTO = :PRODUTO "
                                  "ORDER BY N.ENTRADA DESC, N.NUMERO DESC, I.ITEM"),
                   {{"EMPRESA", empresa}, {"PRODUTO", produto}});
    std::vector<EntradaLote> r = LinhasDaLeitura<EntradaLote>(
        *q, {{"NUMERO", &EntradaLote::numero},
             {"NF", &EntradaLote::nf},
             {"COMPRA", &EntradaLote::compra},
             {"FORNECEDOR", &EntradaLote::fornecedor},
             {"FANTASIA", &EntradaLote::fantasia},
             {"FONEI", &EntradaLote::fonei},
             {"LOTE", &EntradaLote::lote},
             {"QTD", &EntradaLote::qtd}});
    for (int i = 0; i < int(r.size()); ++i)
        r[size_t(i)].entrada = dbvalue::toDate(q->value(QStringLiteral("ENTRADA"), i));
    return r;
}

std::vector<VendaLote> VendasDoLote(Connection &c, int empresa, int produto, const QString &lote)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT P.PEDIDO, P.CLIENTE, CL.FANTASIA, CL.RAZAO, CL.ENDERECO, CL.BAIRRO, "
                                  "CL.FONEI AS FONE1, CL.FONEII AS FONE2, CI.DESCRICAO AS CIDADE, CI.UF, P.EMISSAO, "
                                  "I.QTD FROM PEDIDO P "
                                  "JOIN PEDIDO_ITEM I ON I.EMPRESA = P.EMPRESA AND I.PEDIDO = P.PEDIDO "
                                  "JOIN CLIENTE CL ON CL.CLIENTE = P.CLIENTE "
                                  "LEFT JOIN CIDADE CI ON CI.CIDADE = CL.CIDADE "
                                  "WHERE P.EMPRESA = :EMPRESA AND I.PRODUTO = :PRODUTO AND I.LOTE = :LOTE "
                                  "ORDER BY P.EMISSAO, P.PEDIDO, I.ITEM"),
                   {{"EMPRESA", empresa}, {"PRODUTO", produto}, {"LOTE", lote.trimmed()}});
    std::vector<VendaLote> r = LinhasDaLeitura<VendaLote>(*q, {{"PEDIDO", &VendaLote::pedido},
                                                               {"CLIENTE", &VendaLote::cliente},
                                                               {"FANTASIA", &VendaLote::fantasia},
                                                               {"RAZAO", &VendaLote::razao},
                                                               {"ENDERECO", &VendaLote::endereco},
                                                               {"BAIRRO", &VendaLote::bairro},
                                                               {"FONE1", &VendaLote::fone1},
                                                               {"FONE2", &VendaLote::fone2},
                                                               {"CIDADE", &VendaLote::cidade},
                                                               {"UF", &VendaLote::uf},
                                                               {"QTD", &VendaLote::qtd}});
    for (int i = 0; i < int(r.size()); ++i)
        r[size_t(i)].emissao = dbvalue::toDate(q->value(QStringLiteral("EMISSAO"), i));
    return r;
}

void MontarImpressaoLote(TextReport &rel, const ImpressaoLote &d, const QDate &hoje)
{
    constexpr int N = Estilo::Normal, B = Estilo::Negrito;
    rel.TamanhoQteLinhas = 66;
    rel.TamanhoQteColunas = 96;
    rel.TitulodoRelatorio = QStringLiteral("Lote");
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
    rel.OnNewPage = [&](int pagina) {
        rel.ImpF(1, 1, kRegra, N);
        rel.ImpF(2, 1, EmpresaFantasia, N);
        rel.ImpF(2, 77, QStringLiteral("PAGINA.:") + zeros(pagina, 3), N);
        rel.ImpF(3, 1, QStringLiteral("CONTROLE DE VENDA DE PRODUTO POR LOTE"), B);
        rel.ImpF(3, 77, QStringLiteral("EMISSÃO:") + textoData(hoje), B);
        rel.ImpF(4, 1,
                 QStringLiteral("PRODUTO: ") + zeros(d.produto.produto, 7) + QLatin1Char('-') +
                     esquerda(d.produto.descricao, 45),
                 N);
        rel.ImpF(5, 1, QStringLiteral("NR LOTE: ") + d.lote, B);
        rel.ImpF(5, 50, QStringLiteral("ESTOQUE ATUAL: ") + TextoNumero(d.produto.estoque), B);
        rel.ImpF(6, 1, kRegra, N);
    };
    rel.Abrir();
    int L = 7;
    const EntradaLote &e = d.entrada;
    rel.ImpF(L++, 1, QStringLiteral("FORNECEDOR: ") + zeros(e.fornecedor, 5) + QLatin1Char('-') + esquerda(e.fantasia, 50),
             B);
    rel.ImpF(L, 1, QStringLiteral("DATA ENTRADA : ") + textoData(e.entrada), B);
    rel.ImpF(L, 35, QStringLiteral("NOTA FISCAL  : ") + QString::number(e.numero), B);
    rel.ImpF(L++, 60, QStringLiteral("QTDD: ") + TextoNumero(e.qtd), B);
    rel.ImpF(L++, 1, kRegra, N);
    rel.ImpF(L++, 1,
             QStringLiteral("EMISSAO  PEDIDO   CLIENTE FANTASIA                 RAZAO SOCIAL                            "
                            "QTD  "),
             N);
    rel.ImpF(L++, 1, kRegra, N);
    Decimal soma;
    for (const VendaLote &v : d.vendas) {
        rel.ImpF(L, 1, textoData(v.emissao), N);
        rel.ImpF(L, 12, QString::number(v.pedido), N);
        rel.ImpF(L, 20, zeros(v.cliente, 5), N);
        rel.ImpF(L, 26, esquerda(v.fantasia, 25), N);
        rel.ImpF(L, 52, esquerda(v.razao, 30), N);
        rel.ImpVal(L, 88, v.qtd, QStringLiteral("#####0"), N);
        soma += v.qtd.roundHalfEven(0);
        if (++L > 63) {
            rel.Novapagina();
            L = 7;
        }
    }
    rel.ImpF(L++, 1, kRegra, N);
    rel.ImpF(L, 1, QString::number(d.vendas.size()) + QStringLiteral(" Registro(s)"), N);
    rel.ImpVal(L, 88, soma, QStringLiteral("#####0"), N);
}

TCONSULTA_LOTE::TCONSULTA_LOTE(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TCONSULTA_LOTE"));
    setCaption(QStringLiteral("VENDA DE PRODUTOS"));
    setKeyPreview(true);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(ComNome(new QLabel(QStringLiteral("CONSULTA DE LOTE"), this), "lblTitulo"));
    auto *campos = new QGridLayout;
    raiz->addLayout(campos);
    campos->addWidget(new QLabel(QStringLiteral("Produto"), this), 0, 0);
    txtProduto = ComNome(new QLineEdit(this), "txtProduto");
    txtProduto->setMaxLength(13);
    campos->addWidget(txtProduto, 0, 1);
    lblDescricao = ComNome(new QLabel(this), "lblDescricao");
    campos->addWidget(lblDescricao, 0, 2);
    lblEstoque = ComNome(new QLabel(this), "lblEstoque");
    campos->addWidget(lblEstoque, 0, 3);
    campos->addWidget(new QLabel(QStringLiteral("Lote"), this), 1, 0);
    txtLote = ComNome(new QLineEdit(this), "txtLote");
    txtLote->setMaxLength(20);
    campos->addWidget(txtLote, 1, 1);
    grdEntradas = TabelaLeitura(this, "grdEntradas",
                                {QStringLiteral("NF"), QStringLiteral("ENTRADA"), QStringLiteral("COMPRA"),
                                 QStringLiteral("FORNECEDOR"), QStringLiteral("FANTASIA"), QStringLiteral("LOTE"),
                                 QStringLiteral("QTD")});
    raiz->addWidget(grdEntradas);
    grdVendas = TabelaLeitura(this, "grdVendas",
                              {QStringLiteral("EMISSAO"), QStringLiteral("PEDIDO"), QStringLiteral("CLIENTE"),
                               QStringLiteral("FANTASIA"), QStringLiteral("RAZAO"), QStringLiteral("QTD")});
    raiz->addWidget(grdVendas);
    auto *dados = new QGridLayout;
    raiz->addLayout(dados);
    const auto campo = [&](int linha, int coluna, const QString &rotulo, const char *nome) {
        dados->addWidget(new QLabel(rotulo, this), linha, coluna);
        auto *l = ComNome(new QLabel(this), nome);
        dados->addWidget(l, linha, coluna + 1);
        return l;
    };
    lblCidade = campo(0, 0, QStringLiteral("CIDADE"), "lblCidade");
    lblEndereco = campo(0, 2, QStringLiteral("ENDERECO"), "lblEndereco");
    lblBairro = campo(1, 0, QStringLiteral("BAIRRO"), "lblBairro");
    lblFone1 = campo(1, 2, QStringLiteral("FONE 1"), "lblFone1");
    lblFone2 = campo(1, 4, QStringLiteral("FONE 2"), "lblFone2");
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    QPushButton *imprimir = BotaoForm(this, "btnImprimir", QStringLiteral("&Imprimir"));
    QPushButton *sair = BotaoForm(this, "btnSair", QStringLiteral("&Sair"));
    botoes->addWidget(imprimir);
    botoes->addWidget(sair);
    lblStatus = ComNome(new QLabel(this), "lblStatus");
    raiz->addWidget(lblStatus);
    connect(imprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(sair, &QPushButton::clicked, this, [this] { Close(); });
    connect(grdEntradas, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { escolherEntrada(linha); });
    connect(grdVendas, &QTableWidget::currentCellChanged, this, [this](int linha, int, int, int) { mostrarVenda(linha); });
    txtProduto->setFocus();
}

bool TCONSULTA_LOTE::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const int k = e->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    const bool grade = w == grdEntradas || w == grdVendas;
    if (grade) {
        if (k == Qt::Key_Escape) {
            txtProduto->setFocus();
            return true;
        }
        if (enter && w == grdEntradas) {
            escolherEntrada(grdEntradas->currentRow());
            return true;
        }
        return false; // Up and Down move in the grid
    }
    if (w == txtProduto && k == Qt::Key_F1) {
        const QString escolhido = AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO")).trimmed();
        if (!escolhido.isEmpty() && escolhido != QLatin1String("0") && VIVudorov) {
            LinhaLida l(VIVudorov->CONEXAO,
                        QStringLiteral("SELECT CODIGOBARRAS FROM PRODUTO WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO"));
            if (l.p("EMPRESA", EmpresaAtual).p("PRODUTO", escolhido.toLongLong()).abrir())
                txtProduto->setText(l.t("CODIGOBARRAS"));
        }
        txtProduto->setFocus();
        return true;
    }
    if (enter && w == txtProduto) {
        consultarProduto();
        return true;
    }
    if (enter && w == txtLote) {
        abrirVendas();
        return true;
    }
    if (enter || k == Qt::Key_Down || k == Qt::Key_Up) {
        if (qobject_cast<QPushButton *>(w) && enter)
            return false; // Enter presses the button
        SelectNext(k != Qt::Key_Up);
        return true;
    }
    if (k == Qt::Key_Escape) {
        Close();
        return true;
    }
    return false;
}

void TCONSULTA_LOTE::consultarProduto()
{
    if (!VIVudorov)
        return;
    const auto p = ProdutoDoLotePorCodigoBarras(VIVudorov->CONEXAO, EmpresaAtual, txtProduto->text());
    if (!p)
        return; // nothing changes
    produto_ = p;
    lblDescricao->setText(p->descricao);
    lblEstoque->setText(TextoNumero(p->estoque));
    entradas_ = EntradasDoProduto(VIVudorov->CONEXAO, EmpresaAtual, p->produto);
    grdEntradas->setRowCount(int(entradas_.size()));
    for (int i = 0; i < int(entradas_.size()); ++i) {
        const EntradaLote &e = entradas_[size_t(i)];
        const QString celulas[] = {QString::number(e.nf), textoData(e.entrada),   QString::number(e.compra),
                                   QString::number(e.fornecedor), e.fantasia, e.lote,
                                   TextoNumero(e.qtd)};
        for (int c = 0; c < 7; ++c)
            grdEntradas->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    if (!entradas_.empty()) {
        grdEntradas->setCurrentCell(0, 0);
        grdEntradas->setFocus();
    }
}

void TCONSULTA_LOTE::escolherEntrada(int linha)
{
    if (linha < 0 || linha >= int(entradas_.size()) || entradas_[size_t(linha)].lote.isEmpty())
        return;
    txtLote->setText(entradas_[size_t(linha)].lote);
    abrirVendas();
}

void TCONSULTA_LOTE::abrirVendas()
{
    if (!VIVudorov || !produto_)
        return;
    lblStatus->setText(QStringLiteral("Processando... Aguarde por favor."));
    vendas_ = VendasDoLote(VIVudorov->CONEXAO, EmpresaAtual, produto_->produto, txtLote->text());
    grdVendas->setRowCount(int(vendas_.size()));
    for (int i = 0; i < int(vendas_.size()); ++i) {
        const VendaLote &v = vendas_[size_t(i)];
        const QString celulas[] = {textoData(v.emissao), QString::number(v.pedido), QString::number(v.cliente),
                                   v.fantasia,      v.razao,                   TextoNumero(v.qtd)};
        for (int c = 0; c < 6; ++c)
            grdVendas->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    if (!vendas_.empty())
        grdVendas->setCurrentCell(0, 0);
    mostrarVenda(vendas_.empty() ? -1 : 0);
    lblStatus->setText(QStringLiteral("PROCESSAMENTO CONCLUIDO..."));
}

void TCONSULTA_LOTE::mostrarVenda(int linha)
{
    const VendaLote v = linha >= 0 && linha < int(vendas_.size()) ? vendas_[size_t(linha)] : VendaLote{};
    lblCidade->setText(v.cidade);
    lblEndereco->setText(v.endereco);
    lblBairro->setText(v.bairro);
    lblFone1->setText(v.fone1);
    lblFone2->setText(v.fone2);
}

void TCONSULTA_LOTE::Imprimir()
{
    ImpressaoLote d;
    if (produto_)
        d.produto = *produto_;
    d.lote = txtLote->text().trimmed();
    const int linha = grdEntradas->currentRow();
    if (linha >= 0 && linha < int(entradas_.size()))
        d.entrada = entradas_[size_t(linha)];
    d.vendas = vendas_;
    TextReport rel;
    MontarImpressaoLote(rel, d, QDate::currentDate());
    rel.Fechar();
}
