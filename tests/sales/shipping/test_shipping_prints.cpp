// The prints of a shipping list: the layouts against their goldens (line,
// column, attributes, text), where an order's instalments stand against its
// closing lines, the headers of the loading and brand lists, and the rows
// the delivery list and the manifest read from the database.
#include "sales/shipping/shipping_list.h"
#include "sales/shipping/shipping_prints.h"

#include "tests/sales/prints/print_golden.h"
#include "shipping_seed.h"

#include "core/kernel/working_context.h"
#include "testdb.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace
{

using golden_impressao::escritas;

// compares with goldens/<nome>.txt; the goldens hold no clock, so a write
// of the time alone (hh:mm) is masked as well
void conferir(const ReportDocument &doc, const char *nome)
{
    QString atual = golden_impressao::mascarar(escritas(doc).join(QLatin1Char('\n'))) + QLatin1Char('\n');
    atual.replace(QRegularExpression(QStringLiteral("\\] \\d\\d:\\d\\d\\n")), QStringLiteral("] <HM>\n"));
    const QString caminho = QStringLiteral(ERP_GOLDENS_IMPRESSAO "/") + QString::fromLatin1(nome) + QStringLiteral(".txt");
    QFile f(caminho);
    if (qEnvironmentVariableIsSet("ERP_ATUALIZAR_GOLDENS")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(atual.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    const QStringList esperado = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList obtido = atual.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(esperado.size(), obtido.size()); ++i)
        ASSERT_EQ(i < obtido.size() ? obtido[i].toStdString() : std::string(),
                  i < esperado.size() ? esperado[i].toStdString() : std::string())
            << nome << " write " << i + 1;
}

DadosImpressaoRomaneio lista()
{
    DadosImpressaoRomaneio d;
    d.romaneio = 7;
    d.rota = QStringLiteral("CENTRO - ARAUCARIA");
    d.empresaFantasia = d.fantasia = QStringLiteral("LOJA TESTE");
    d.cnpj = QStringLiteral("11.222.333/0001-81");
    d.usuario = QStringLiteral("JOAO SILVA");
    d.transportador = QStringLiteral("TRANSPORTES RAPIDO");
    d.transportadorPessoa = QStringLiteral("J");
    d.transportadorCnpj = QStringLiteral("22.333.444/0001-55");
    return d;
}

PedidoImpresso pedido(int numero, const char *situacao, const char *razao)
{
    PedidoImpresso p;
    p.pedido = numero;
    p.cliente = 10;
    p.situacao = QString::fromLatin1(situacao);
    p.razao = QString::fromLatin1(razao);
    p.fantasia = QStringLiteral("MERCADO BOM");
    p.cidade = QStringLiteral("CURITIBA");
    p.cidadeCodigo = 7;
    p.uf = QStringLiteral("PR");
    p.nomeVendedor = QStringLiteral("ANA");
    p.vendedor = 1;
    p.nomeEspecie = QStringLiteral("BOLETO");
    p.nomePlano = QStringLiteral("30/60/90");
    p.emissao = QDate(2026, 12, 1);
    p.subtotal = Decimal(110);
    p.desconto = Decimal(10);
    p.total = Decimal(100);
    p.pesoBruto = Decimal(600);
    p.pesoLiquido = Decimal(590);
    return p;
}

// the lines of page `pagina` on which something was written
std::vector<int> linhasEscritas(const ReportDocument &doc, int pagina)
{
    std::vector<int> v;
    const ReportPage &pg = doc.pages[size_t(pagina - 1)];
    for (int n = 1; n <= pg.lineCount(); ++n)
        for (const ReportCell &c : pg.line(n))
            if (!c.vazia()) {
                v.push_back(n);
                break;
            }
    return v;
}

QString textoDaLinha(const ReportDocument &doc, int pagina, int linha)
{
    QString s;
    for (const ReportCell &c : doc.pages[size_t(pagina - 1)].line(linha))
        s.append(c.vazia() ? QChar(' ') : QChar(c.ch));
    return s;
}

} // namespace

TEST(ShippingPrints, AListWithoutOrdersPrintsItsHeadersAndFootersOnly)
{
    const DadosImpressaoRomaneio d = lista();
    const struct {
        const char *golden;
        void (*imprimir)(TextReport &, const DadosImpressaoRomaneio &);
    } casos[] = {{"romaneio_vazio_pedidos", ImprimirPedidosRomaneio},
                 {"romaneio_vazio_entrega", ImprimirEntrega},
                 {"romaneio_vazio_manifesto", ImprimirManifesto}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.golden);
        TextReport rel;
        k.imprimir(rel, d);
        EXPECT_EQ(rel.PaginaAtual(), 1);
        conferir(rel.Documento(), k.golden);
    }
}

TEST(ShippingPrints, TheProtocolTotalsApprovedOrdersAndNamesTheOthers)
{
    DadosImpressaoRomaneio d = lista();
    d.pedidos = {pedido(500, "S", "ALFA COMERCIO LTDA"), pedido(501, "B", "BETA MERCADO LTDA")};
    TextReport rel;
    ImprimirProtocolo(rel, d);
    conferir(rel.Documento(), "romaneio_protocolo");
    EXPECT_TRUE(textoDaLinha(rel.Documento(), 1, 8).contains(QStringLiteral("BLOQUEADO    ")));
    EXPECT_TRUE(textoDaLinha(rel.Documento(), 1, 10).contains(QStringLiteral("2 Registro(s)")));
    EXPECT_TRUE(textoDaLinha(rel.Documento(), 1, 10).trimmed().endsWith(QStringLiteral("100,00")));
}

TEST(ShippingPrints, AnOrderOfEightInstalmentsNeverOverprintsItsClosingLines)
{
    DadosImpressaoRomaneio d = lista();
    PedidoImpresso p = pedido(500, "S", "ALFA COMERCIO LTDA");
    for (int k = 1; k <= 2; ++k) {
        ItemImpresso i;
        i.item = k;
        i.qtd = Decimal(2);
        i.valor = Decimal(25);
        i.medida = QStringLiteral("UN");
        i.descricao = QStringLiteral("PRODUTO %1").arg(k);
        p.itens.push_back(i);
    }
    for (int k = 1; k <= 8; ++k) {
        ParcelaImpressa pa;
        pa.titulo = QStringLiteral("PD0000500");
        pa.fatura = 100 + k;
        pa.parcela = k;
        pa.parcelas = 8;
        pa.dias = 30 * k;
        pa.valor = Decimal::fromString(QStringLiteral("12.50"));
        pa.vencimento = QDate(2026, 12, 1).addDays(30 * k);
        pa.banco = k % 2 ? QStringLiteral("BANCO DO BRASIL S/A") : QString();
        p.parcelas.push_back(pa);
    }
    d.pedidos = {p};
    TextReport rel;
    ImprimirPedidosRomaneio(rel, d);
    const ReportDocument &doc = rel.Documento();
    conferir(doc, "romaneio_pedido_8_parcelas");
    ASSERT_EQ(rel.PaginaAtual(), 2);
    // page 1: the table stops before line 59 and the closing lines wait for the last page
    const std::vector<int> primeira = linhasEscritas(doc, 1);
    EXPECT_LT(primeira.back(), 59);
    EXPECT_TRUE(textoDaLinha(doc, 1, primeira.back()).contains(QStringLiteral("+---------+")));
    const std::vector<int> segunda = linhasEscritas(doc, 2);
    EXPECT_TRUE(textoDaLinha(doc, 2, 59).startsWith(QStringLiteral("Produtos  R$:")));
    EXPECT_TRUE(textoDaLinha(doc, 2, 64).startsWith(QStringLiteral("PESO LIQUIDO:")));
    for (int n : segunda)
        if (n >= 59 && n <= 64)
            EXPECT_FALSE(textoDaLinha(doc, 2, n).contains(QStringLiteral("|"))) << n;
    // the eight instalments, each once
    int linhas = 0;
    for (int pg = 1; pg <= 2; ++pg)
        for (int n : linhasEscritas(doc, pg))
            linhas += textoDaLinha(doc, pg, n).contains(QStringLiteral(" dias")) ? 1 : 0;
    EXPECT_EQ(linhas, 8);
}

TEST(ShippingPrints, LoadingAndBrandListsPrintTheirHeaderOnThFirstPageOnly)
{
    DadosImpressaoRomaneio d = lista();
    for (int k = 1; k <= 70; ++k) {
        ProdutoCarregado p;
        p.produto = k;
        p.descricao = QStringLiteral("PRODUTO %1").arg(k, 2, 10, QLatin1Char('0'));
        p.marca = k <= 35 ? QStringLiteral("ACME") : QStringLiteral("ZETA");
        p.medida = QStringLiteral("UN");
        p.referencia = QStringLiteral("R%1").arg(k);
        p.qtd = Decimal(k);
        p.pesoBruto = Decimal(2 * k);
        d.produtos.push_back(p);
    }
    const struct {
        const char *golden;
        void (*imprimir)(TextReport &, const DadosImpressaoRomaneio &);
        const char *titulo;
    } casos[] = {{"romaneio_carregamento", ImprimirCarregamento, "Romaneio de Carregamento 7"},
                 {"romaneio_marca", ImprimirSeparacaoMarca, "ROMANEIO DE CARREGAMENTO 7"}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.golden);
        TextReport rel;
        k.imprimir(rel, d);
        conferir(rel.Documento(), k.golden);
        ASSERT_EQ(rel.PaginaAtual(), 2);
        EXPECT_TRUE(textoDaLinha(rel.Documento(), 1, 3).startsWith(QString::fromLatin1(k.titulo)));
        // the second page goes on at line 2 with rows, no header
        EXPECT_EQ(linhasEscritas(rel.Documento(), 2).front(), 2);
        for (int pg = 2; pg <= 2; ++pg)
            for (int n : linhasEscritas(rel.Documento(), pg))
                EXPECT_FALSE(textoDaLinha(rel.Documento(), pg, n).contains(QStringLiteral("CARREGAMENTO"),
                                                                             Qt::CaseInsensitive));
    }
}

class ShippingPrintRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        carga::rotaECarga(db.conn());
        carga::pedido(db.conn(), 500);
        carga::pedido(db.conn(), 501);
        EmpresaFantasia = QStringLiteral("LOJA TESTE");
        CabecalhoRomaneio cab;
        cab.empresa = 1;
        cab.romaneio = 7;
        cab.codigoRota = 1;
        cab.rota = QStringLiteral("CENTRO");
        cab.transportador = 1;
        std::vector<PedidoDoRomaneio> g = PedidosDoRomaneio(db.conn(), 1, 0, 1);
        for (PedidoDoRomaneio &p : g)
            p.marcado = true;
        const ResultadoRomaneio r =
            AprovarRomaneio(db.conn(), cab, g, {QStringLiteral("JOAO"), QStringLiteral("CAIXA"), QDate(2026, 12, 1)});
        ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char(' ')).toStdString();
    }
    TestDatabase db;
};

TEST_F(ShippingPrintRows, TheDeliveryListShowsAnOrderOnceWithTheInstalmentsOfAllItsReceivables)
{
    // a second receivable of order 500
    semente::exec(db.conn(), QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, "
                                            "PLANO, ESPECIE, PEDIDO) VALUES (900, 1, 10, 'AV0000500', '2026-12-01', 5, 1, "
                                            "1, 500)"));
    semente::exec(db.conn(), QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, "
                                            "DIAS, VALOR_RECEBIDO, BANCO, CODIGO_COBRANCA) VALUES (9000, 900, 1, 5, '2026-12-15', 14, 0, 237, "
                                            "1)"));
    // another company's order carrying the same list number stays out
    semente::exec(db.conn(), QStringLiteral("UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, "
                                            "FANTASIA, RAZAO, CNPJ, ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, PLANO_RECEBER, "
                                            "NFCE_CONSUMIDOR) VALUES (2, 0, 0, 0, 7, 'OUTRA', 'OUTRA LTDA', "
                                            "'11.222.333/0002-62', 'RUA', 'CENTRO', '80.000-000', 0, 0, 0) MATCHING (EMPRESA)"));
    semente::exec(db.conn(), QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, EMISSAO, ESPECIE, FORMAPGTO, SITUACAO, "
                                            "CLIENTE, VENDEDOR, TRANSPORTADOR, ROMANEIO, TOTAL) VALUES (2, 900, "
                                            "'2026-12-01', 1, 1, 'S', 10, 1, 1, 7, 999)"));
    const DadosImpressaoRomaneio d = LerImpressaoRomaneio(db.conn(), 1, 7, ImpressaoRomaneio::Entrega);
    ASSERT_EQ(d.pedidos.size(), 2u);
    EXPECT_EQ(d.pedidos[0].pedido, 500);
    ASSERT_EQ(d.pedidos[0].parcelas.size(), 4u);
    EXPECT_EQ(d.pedidos[0].parcelas[0].fatura, 9000); // by due date
    EXPECT_EQ(d.transportador, QStringLiteral("TRANSPORTES RAPIDO"));
    ASSERT_EQ(d.especies.size(), 1u);
    EXPECT_EQ(d.especies[0].pedidos, 2);
    TextReport rel;
    ImprimirEntrega(rel, d);
    conferir(rel.Documento(), "romaneio_entrega_dois_receber");
}

TEST_F(ShippingPrintRows, TheManifestListsTheCompanysStandingInvoicesOfTheList)
{
    const char *nota = "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, NF, CLIENTE, PEDIDO, CANCELADA, TOTAL, ICMS, PESOBRUTO, "
                       "ROMANEIO, EMISSAO, TRANSACAO, SITUACAO_DOCUMENTO, MODELO, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, "
                       "LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (%1, %2, %3, 10, %4, '%5', 100, 12, "
                       "600, 7, '2026-12-01', 2, 0, 55, 1, 1, '1', 'JOAO', 'CAIXA', '2026-12-01', '10:00:00')";
    semente::exec(db.conn(), QString::fromLatin1(nota).arg(1).arg(1).arg(55).arg(500).arg(QStringLiteral("N")));
    semente::exec(db.conn(), QString::fromLatin1(nota).arg(1).arg(2).arg(56).arg(501).arg(QStringLiteral("S")));
    const DadosImpressaoRomaneio d = LerImpressaoRomaneio(db.conn(), 1, 7, ImpressaoRomaneio::Manifesto);
    ASSERT_EQ(d.notas.size(), 1u);
    EXPECT_EQ(d.notas[0].nf, 55);
    EXPECT_EQ(d.notas[0].razao, QStringLiteral("MERCADO BOM LTDA"));
}
