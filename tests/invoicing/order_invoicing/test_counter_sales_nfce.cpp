// Counter sales of fractional quantities, prices with cents and discounts,
// approved and invoiced as the till does: every NFC-e is built, keeps to
// the schema, and its totals are its items' sums and the stored invoice's
// to the cent, and so are the invoice's fiscal book rows.
#include "edocs/nfce/nfce_document.h"
#include "invoicing/order_invoicing.h"

#include "invoicing_seed.h"
#include "nfce_schema.h"

#include "register_db.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <random>

namespace
{

const QDate kDiaBalcao(2026, 12, 2);
constexpr int kVendas = 200;

// the sums of the item amounts of a document and its ICMSTot, by name
struct SomasDocumento {
    std::map<QString, Decimal> itens; // prod/vProd, ICMS vBC, vICMS, PIS vPIS...
    std::map<QString, Decimal> total; // ICMSTot's children
};

SomasDocumento somarDocumentoBalcao(const QByteArray &xml)
{
    SomasDocumento s;
    QXmlStreamReader r(xml);
    QStringList pilha;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            pilha << r.name().toString();
        } else if (r.isEndElement()) {
            pilha.removeLast();
        } else if (r.isCharacters() && !r.isWhitespace() && pilha.size() >= 2) {
            const QString folha = pilha.last();
            const QString pai = pilha.at(pilha.size() - 2);
            const std::optional<Decimal> lido = Decimal::parseInvariant(r.text().toString());
            if (!lido)
                continue; // names, codes and texts
            const Decimal v = *lido;
            if (pai == QLatin1String("ICMSTot"))
                s.total[folha] += v;
            else if (pai == QLatin1String("prod") && folha.startsWith(QLatin1Char('v')))
                s.itens[folha] += v;
            else if (pilha.contains(QLatin1String("det")) && pilha.contains(QLatin1String("ICMS")))
                s.itens[QStringLiteral("ICMS.") + folha] += v;
            else if (pilha.contains(QLatin1String("det")) &&
                     (folha == QLatin1String("vPIS") || folha == QLatin1String("vCOFINS")))
                s.itens[folha] += v;
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return s;
}

class CounterSalesNFCe : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        semente::cadastros(dm.CONEXAO);
        semente::faturamento(dm.CONEXAO);
        semente::municipioDaEmpresa(dm.CONEXAO);
        // the company's state registration and the products' unit, as the layout asks
        exec(QStringLiteral("UPDATE EMPRESA SET INSCRICAO = '9012345678' WHERE EMPRESA = 1"));
        exec(QStringLiteral("UPDATE OR INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UN') MATCHING (MEDIDA)"));
        exec(QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (40, '65', 'NFC-E')"));
        exec(QStringLiteral("INSERT INTO NFCE (EMPRESA, NUMERO, MODELO, SERIE, USUARIO, TERMINAL) "
                            "VALUES (1, 500, 40, 2, 'ANA', 'CAIXA1')"));
        // a second tax group: ICMS 12 % on a base reduced to 61.11 %, PIS
        // 0.65 %, COFINS 3 %
        exec(QStringLiteral("INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO) "
                            "VALUES (2, 'ICMS 12', 12, 'S', 'N')"));
        exec(QStringLiteral("UPDATE OR INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (2, 'REDUZIDA') "
                            "MATCHING (GRUPO)"));
        exec(QStringLiteral(
            "INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, UF_DESTINO, CFOP, "
            "ALIQUOTA, CST_ICMS, DESCRICAO, BC_ICMS, CST_PIS, ALIQUOTA_PIS, CST_COFINS, ALIQUOTA_COFINS, CST_IPI, "
            "ALIQUOTA_IPI, MENSAGEM, ALIQUOTA_SUBSTITUICAO, IVA_ALIQUOTA_INTERNA) VALUES (1, 2, 2, 1, 'PR', 'PR', "
            "5102, 2, 20, 'VENDA PR REDUZIDA', 61.11, 1, 0.65, 1, 3, 99, 0, 0, 0, 12)"));
        // the species the till takes besides cash
        exec(QStringLiteral("INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, FINANCEIRO) VALUES "
                            "(3, 1, 'CARTÃO DE CRÉDITO', 'N')"));
        exec(QStringLiteral("INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, FINANCEIRO) VALUES (4, 1, 'PIX', 'N')"));
        exec(QStringLiteral("INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, FINANCEIRO) VALUES "
                            "(5, 1, 'CARTAO DEBITO', 'N')"));
        for (int p = 1; p <= 5; ++p)
            semente::produto(dm.CONEXAO, p);
        exec(QStringLiteral("UPDATE PRODUTO SET ESTOQUE = 1000000, CODIGO_NCM = '12345678'"));
        exec(QStringLiteral("UPDATE PRODUTO SET GRUPO_TRIBUTACAO = 2 WHERE PRODUTO >= 4"));
    }

    Decimal dec(const QString &sql) { return dbvalue::toDecimal(scalar(sql)); }
};

TEST_F(CounterSalesNFCe, VendasGeradasFechamAoCentavoComOsItensEANota)
{
    std::mt19937 gerador(20261202);
    auto entre = [&](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(gerador); };
    // a whole number of hundredths or thousandths
    auto decimal = [](int unidades, int casas) {
        return Decimal(unidades).divide(Decimal(casas == 2 ? 100 : 1000), casas);
    };
    MontadorNFCe montador(dm.CONEXAO);
    const bool esquema = !PastaEsquemasNFe().isEmpty();
    for (int venda = 1; venda <= kVendas; ++venda) {
        SCOPED_TRACE(venda);
        const int pedido = 1000 + venda;
        // cash, credit card, PIX or debit card, with the layout's code of each
        const int especie = std::array{semente::kEspecieSemFinanceiro, 3, 4, 5}[std::size_t(entre(0, 3))];
        const char *tPag = especie == 3 ? "03" : especie == 4 ? "17" : especie == 5 ? "04" : "01";
        semente::pedido(dm.CONEXAO, pedido, semente::kTransacaoSimples, especie);
        const int itens = entre(1, 6);
        for (int i = 1; i <= itens; ++i) {
            const Decimal preco = decimal(entre(10, 19999), 2);
            // fractional quantities most of the time (weighed goods), whole ones now and then
            const Decimal qtd = entre(0, 3) == 0 ? Decimal(entre(1, 12)) : decimal(entre(1, 9999), 3);
            // a fifth of the items with a discount per unit, within the seller's 10 %
            const Decimal desconto =
                entre(0, 4) == 0 ? ArredondarDinheiro(preco * decimal(entre(1, 99), 3)) : Decimal();
            semente::item(dm.CONEXAO, pedido, i, entre(1, 5), preco.toString(2, QLatin1Char('.')),
                          qtd.toString(3, QLatin1Char('.')), desconto.toString(2, QLatin1Char('.')));
        }
        ASSERT_TRUE(semente::aprovar(dm.CONEXAO, pedido, kDiaBalcao));
        // a fifth with the invoice's discount in percent, a tenth with a discount value
        if (entre(0, 4) == 0)
            exec(QStringLiteral("UPDATE PEDIDO SET DESCONTO_NF = %1 WHERE PEDIDO = %2").arg(entre(1, 5)).arg(pedido));
        if (entre(0, 9) == 0)
            exec(QStringLiteral("UPDATE PEDIDO SET DESCONTO = 0.%1 WHERE PEDIDO = %2")
                     .arg(entre(10, 99))
                     .arg(pedido));

        const ResultadoNFe r =
            GerarNFCe(dm.CONEXAO, 1, pedido, AutorNota{QStringLiteral("JOAO SILVA"), QStringLiteral("CAIXA01"), kDiaBalcao});
        ASSERT_TRUE(r.ok) << r.mensagens.join(QStringLiteral(" | ")).toStdString();
        const DocumentoNFCe d =
            montador.Montar(1, r.numero, OpcoesDocumentoNFCe{QString(), {}, QStringLiteral("JOAO")});
        ASSERT_TRUE(d.gerado) << d.mensagens.join(QStringLiteral(" | ")).toStdString();

        const SomasDocumento s = somarDocumentoBalcao(d.xml);
        auto item = [&](const char *n) {
            const auto i = s.itens.find(QString::fromLatin1(n));
            return i == s.itens.end() ? Decimal() : i->second;
        };
        auto total = [&](const char *n) {
            const auto i = s.total.find(QString::fromLatin1(n));
            return i == s.total.end() ? Decimal() : i->second;
        };
        const QString nota = QStringLiteral("SELECT %1 FROM NF_SAIDA WHERE EMPRESA = 1 AND NUMERO = %2");
        auto gravado = [&](const char *coluna) {
            return ArredondarDinheiro(dec(nota.arg(QString::fromLatin1(coluna)).arg(r.numero)));
        };
        // the payment as the species pays, cards and PIX with their group
        const QString xml = QString::fromUtf8(d.xml);
        EXPECT_TRUE(xml.contains(QStringLiteral("<detPag><tPag>%1</tPag>").arg(QLatin1String(tPag))));
        EXPECT_EQ(xml.contains(QStringLiteral("<card><tpIntegra>2</tpIntegra></card>")), especie != 2);
        // the document's totals are its items' sums
        EXPECT_EQ(total("vProd"), item("vProd"));
        EXPECT_EQ(total("vDesc"), item("vDesc"));
        EXPECT_EQ(total("vBC"), item("ICMS.vBC"));
        EXPECT_EQ(total("vICMS"), item("ICMS.vICMS"));
        EXPECT_EQ(total("vPIS"), item("vPIS"));
        EXPECT_EQ(total("vCOFINS"), item("vCOFINS"));
        EXPECT_EQ(total("vNF"), total("vProd") - total("vDesc") + total("vFrete") + total("vSeg") + total("vOutro"));
        // and the stored invoice's
        EXPECT_EQ(total("vNF"), gravado("TOTAL"));
        EXPECT_EQ(total("vICMS"), gravado("ICMS"));
        EXPECT_EQ(total("vBC"), gravado("BASE_CALCULO_ICMS"));
        EXPECT_EQ(total("vPIS"), gravado("PIS"));
        EXPECT_EQ(total("vCOFINS"), gravado("COFINS"));
        // the fiscal book rows add the same amounts
        const QString livro = QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE EMPRESA = 1 AND NUMERO = %3");
        EXPECT_EQ(dec(livro.arg(QStringLiteral("VALOR_ICMS"), QStringLiteral("NF_SAIDA_ESCRITURA")).arg(r.numero)),
                  total("vICMS"));
        // the book's accounting value is the document's total
        EXPECT_EQ(dec(livro.arg(QStringLiteral("VALOR_CONTABIL"), QStringLiteral("NF_SAIDA_ESCRITURA")).arg(r.numero)),
                  total("vNF"));
        EXPECT_EQ(dec(QStringLiteral("SELECT COALESCE(SUM(VLRTOTAL), 0) FROM NF_SAIDA_FEDERAL WHERE EMPRESA = 1 "
                                     "AND NUMERO = %1 AND IMPOSTO = 4")
                          .arg(r.numero)),
                  total("vPIS"));
        if (esquema)
            EXPECT_EQ(ErrosEsquemaNFCe(d.xml, d.chave).toStdString(), std::string());
        if (HasFailure())
            break;
    }
}

} // namespace
