// An approved order invoiced on a real database: the header, lines, book
// rows, fiscal number and journal history written together, or nothing.
#include "invoicing/invoice_book_rows.h"
#include "invoicing/order_invoicing.h"
#include "invoicing/nfe/nfe_document.h"
#include "edocs/nfce/nfce_document.h"

#include "invoicing_seed.h"
#include "nfce_schema.h"
#include "tests/receivables/settlement/settlement_seed.h"
#include "tests/sales/checkout/counter_sale.h"

#include "core/data/dberror.h"
#include "register_db.h"
#include "receivables/settlement_module.h"
#include "receivables/settlement_rules.h"
#include "sales/order_approval.h"
#include "sales/order_totals.h"
#include "sales/checkout/checkout_data.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{

// The thousand-item test writes this number as a literal 700 in its SQL text, so a change here has
// to be made there too. Tests that need several orders count up from it.
constexpr int kPedido = 700;
// The date that approvals, invoices and receipts are given. vendaDoBalcao writes the same day as
// the text '2026-12-02' in its INSERT, so both have to move together.
const QDate kHoje(2026, 12, 2);

// Reads an expected amount from text, so that a value such as 1.005 is compared exactly and does
// not pass through a binary floating-point number.
Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

// each item's vProd and vDesc in a document ("" where the item has none)
struct ValoresDet {
    // Kept as the document's own text, so a comparison also covers the number of decimal places,
    // and an absent vDesc ("") differs from one written as "0.00".
    QString vProd, vDesc;
    bool operator==(const ValoresDet &) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ValoresDet. A failed comparison then prints an item as "79.96/8.00" instead of raw bytes.
void PrintTo(const ValoresDet &v, std::ostream *os) { *os << v.vProd.toStdString() << '/' << v.vDesc.toStdString(); }

// Walks the XML with a stack of the open element names. A text is taken only when the stack ends
// in det, prod and then vProd or vDesc, so the fields of the same names in the document's totals
// are left out. The result has one entry for each det, in document order.
std::vector<ValoresDet> valoresDosItens(const QByteArray &xml)
{
    std::vector<ValoresDet> r;
    QXmlStreamReader x(xml);
    QStringList pilha;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            pilha << x.name().toString();
            // The entry is made when det opens, not when a value is found. An item without vDesc
            // therefore still has its place in the list, and r.back() below has an entry to write
            // to, since the texts it takes lie inside a det.
            if (pilha.last() == QLatin1String("det"))
                r.emplace_back();
        } else if (x.isEndElement()) {
            pilha.removeLast();
        } else if (x.isCharacters() && pilha.size() >= 3 && pilha.at(pilha.size() - 2) == QLatin1String("prod") &&
                   pilha.at(pilha.size() - 3) == QLatin1String("det")) {
            if (pilha.last() == QLatin1String("vProd"))
                r.back().vProd = x.text().toString();
            else if (pilha.last() == QLatin1String("vDesc"))
                r.back().vDesc = x.text().toString();
        }
    }
    return r;
}

// the approval by a supervisor at the first counter
AutorizacaoPedido supervisor()
{
    // For tests that call Faturar directly. semente::aprovar uses the same data but runs
    // GravarTotalPedido first, which would write the header's totals anew; the counter sales and
    // the header test need the totals they set up to reach the approval untouched.
    AutorizacaoPedido quem;
    quem.usuario = QStringLiteral("JOAO SILVA");
    quem.terminal = QStringLiteral("CAIXA01");
    quem.supervisor = true;
    return quem;
}

// The registers and helpers shared by the tests here. Orders are seeded in company 1, approved and
// then invoiced through gerar, and the results are read back with SQL. The NFC-e tests derive from
// this class and reuse its helpers.
class OrderInvoicing : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the seeds write through dm.CONEXAO. The invoicing seed comes
        // after cadastros, since it adds to the registers of a sale.
        RegisterDbTest::SetUp();
        semente::cadastros(dm.CONEXAO);
        semente::faturamento(dm.CONEXAO);
        for (int p = 1; p <= 3; ++p)
            semente::produto(dm.CONEXAO, p);
        // The weights feed the invoice's total weight: 5 units at 2 give the gross 10 expected
        // below. The NCM must be filled in because an empty one is refused by ValidarNCM. With no
        // WHERE, the update reaches every product in the table at this point.
        exec(QStringLiteral("UPDATE PRODUTO SET PESO_BRUTO = 2, PESO_LIQUIDO = 1.5, CODIGO_NCM = '12345678'"));
    }

    // 10.00 - 1.00 x 3 and 20.00 x 2, invoice discount 5 %, order discount 2.00, approved
    void pedidoAprovado(int numero = kPedido, int transacao = semente::kTransacaoContabil)
    {
        // The approval sees only the items, 9.00 x 3 + 20.00 x 2 = 67.00. The discounts, volumes
        // and freight type are put on the header afterwards, so the invoice comes to another total
        // than the approved one and the receivable has something to adjust to.
        semente::pedido(dm.CONEXAO, numero, transacao);
        semente::item(dm.CONEXAO, numero, 1, 1, QStringLiteral("10.00"), QStringLiteral("3"), QStringLiteral("1.00"));
        semente::item(dm.CONEXAO, numero, 2, 2, QStringLiteral("20.00"), QStringLiteral("2"));
        // ASSERT_TRUE can only stand in a function returning void, hence the helper's return type.
        // When it fails it leaves this helper, not the test that called it.
        ASSERT_TRUE(semente::aprovar(dm.CONEXAO, numero, kHoje));
        exec(QStringLiteral("UPDATE PEDIDO SET DESCONTO_NF = 5, DESCONTO = 2, VOLUMES = '3 CX', MARCA = 'PROPRIA', "
                            "TIPO_FRETE = '0' WHERE PEDIDO = %1")
                 .arg(numero));
    }

    // Refusals come back in the result with ok false and their texts in mensagens. A database
    // failure is thrown as DbError instead, which the failure test below relies on.
    ResultadoNFe gerar(int pedido = kPedido)
    {
        return GerarNFe(dm.CONEXAO, 1, pedido, AutorNota{QStringLiteral("JOAO SILVA"), QStringLiteral("CAIXA01"), kHoje});
    }

    int inteiro(const QString &sql) { return int(dbvalue::toInt(scalar(sql))); }
    Decimal dec(const QString &sql) { return dbvalue::toDecimal(scalar(sql)); }
    QString texto(const QString &sql) { return dbvalue::toString(scalar(sql)); }
    // NF.NUMERO is the next number to be handed out, not the last one used: it starts at 100 and
    // reads 101 after one invoice.
    int proximoNumero() { return inteiro(QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 1")); }
    // the company's state registration and the products' unit, as the layout asks
    void dadosDoLeiaute()
    {
        // Called by the tests that check the built XML against the schema. Those that only read
        // the stored rows do without it.
        semente::municipioDaEmpresa(dm.CONEXAO);
        exec(QStringLiteral("UPDATE EMPRESA SET INSCRICAO = '9012345678' WHERE EMPRESA = 1"));
        exec(QStringLiteral("UPDATE OR INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UN') MATCHING (MEDIDA)"));
    }
};

TEST_F(OrderInvoicing, PedidoAprovadoViraNotaComLinhasTotaisEscrituracaoEHistorico)
{
    pedidoAprovado();
    const ResultadoNFe r = gerar();
    ASSERT_TRUE(r.ok) << r.mensagens.join(QLatin1Char('\n')).toStdString();
    // The result carries two kinds of number. numeros and numero are the NF_SAIDA.NUMERO keys by
    // which the rows are found, while fiscais holds the fiscal numbers taken from the company's
    // sequence, here 100. The queries below use the first kind.
    ASSERT_EQ(r.numeros.size(), 1u);
    const int n = r.numero;
    EXPECT_EQ(r.fiscais, std::vector<int>{100});
    EXPECT_EQ(proximoNumero(), 101);
    EXPECT_EQ(r.proximaNFe, QStringLiteral("Próxima NFe = 000101"));

    // QString::arg fills the lowest-numbered marker still open. Here %1 takes the invoice, which
    // leaves %2 for the column name given at each use. The lines' query works likewise: item,
    // column and invoice must be passed in that order.
    const QString cab = QStringLiteral("SELECT %2 FROM NF_SAIDA WHERE EMPRESA = 1 AND NUMERO = %1").arg(n);
    EXPECT_EQ(inteiro(cab.arg(QStringLiteral("NF"))), 100);
    EXPECT_EQ(inteiro(cab.arg(QStringLiteral("PEDIDO"))), kPedido);
    // Counted from zero, the key has the state code at 0, the model at 20 and the fiscal number,
    // padded to nine digits, at 25. The number inside the key is thus the fiscal 100, not the
    // row's NUMERO.
    const QString chave = texto(cab.arg(QStringLiteral("CHAVE")));
    EXPECT_EQ(chave.size(), 44);
    EXPECT_TRUE(chave.startsWith(QStringLiteral("41")));
    EXPECT_EQ(chave.mid(20, 2), QStringLiteral("55"));
    EXPECT_EQ(chave.mid(25, 9), QStringLiteral("000000100"));
    EXPECT_EQ(texto(cab.arg(QStringLiteral("ESPECIE"))), QStringLiteral("DIVERSOS"));
    EXPECT_EQ(texto(cab.arg(QStringLiteral("FINALIDADE_EMISSAO"))).trimmed(), QStringLiteral("1 - NF-e normal"));
    // The 3 agrees with the order's VOLUMES '3 CX'; the item quantities would add up to 5.
    EXPECT_EQ(dec(cab.arg(QStringLiteral("QUANTIDADE"))), d("3"));
    EXPECT_EQ(texto(cab.arg(QStringLiteral("TIPO_FRETE"))), QStringLiteral("0"));
    // The user name is passed in capitals and stored with only its initials in capitals.
    EXPECT_EQ(texto(cab.arg(QStringLiteral("LACTO_USUARIO"))), QStringLiteral("Joao Silva"));

    // lines: (10.00 - 1.45) x 3 = 25.65 and (20.00 - 1.00) x 2 = 38.00, at
    // their prices less the item's and the invoice's discounts
    const QString lin = QStringLiteral("SELECT %2 FROM NF_SAIDA_ITEM WHERE EMPRESA = 1 AND NUMERO = %3 AND ITEM = %1");
    // The invoice's 5 % is taken on the price already less the item's own discount. For item 1
    // that is 5 % of 9.00 = 0.45, added to 1.00 to give 1.45; for item 2 it is 5 % of 20.00 =
    // 1.00. VALOR keeps the full price.
    EXPECT_EQ(dec(lin.arg(1).arg(QStringLiteral("VALOR")).arg(n)), d("10"));
    EXPECT_EQ(dec(lin.arg(1).arg(QStringLiteral("DESCONTO")).arg(n)), d("1.45"));
    EXPECT_EQ(dec(lin.arg(1).arg(QStringLiteral("TOTAL")).arg(n)), d("25.65"));
    EXPECT_EQ(dec(lin.arg(2).arg(QStringLiteral("VALOR")).arg(n)), d("20"));
    EXPECT_EQ(dec(lin.arg(2).arg(QStringLiteral("DESCONTO")).arg(n)), d("1"));
    EXPECT_EQ(dec(lin.arg(1).arg(QStringLiteral("ALIQUOTA_ICMS")).arg(n)), d("18"));
    EXPECT_EQ(dec(lin.arg(1).arg(QStringLiteral("BASE_CALCULO_ICMS")).arg(n)), d("25.65"));
    // 10 % of 25.65 is 2.565, and the half cent goes to the even digit: 2.56, not 2.57. The
    // header's IPI adds the rounded lines, so rounding up here would move both it and the
    // invoice's total by a cent.
    EXPECT_EQ(dec(lin.arg(1).arg(QStringLiteral("IPI")).arg(n)), d("2.56"));
    EXPECT_EQ(inteiro(lin.arg(1).arg(QStringLiteral("CFOP")).arg(n)), 5102);

    // products 63.65 (the book's), IPI 2.56 + 3.80, less the order's 2.00
    EXPECT_EQ(dec(cab.arg(QStringLiteral("TOTAL_PRODUTO"))), d("63.65"));
    EXPECT_EQ(dec(cab.arg(QStringLiteral("IPI"))), d("6.36"));
    EXPECT_EQ(dec(cab.arg(QStringLiteral("TOTAL"))), d("68.01"));
    EXPECT_EQ(dec(cab.arg(QStringLiteral("VALOR_CONTABIL"))), d("68.01"));
    // The base is the sum of the lines' totals. Neither the IPI nor the order's discount of 2.00
    // enters it, though both are in TOTAL.
    EXPECT_EQ(dec(cab.arg(QStringLiteral("BASE_CALCULO_ICMS"))), d("63.65"));
    // the lines' ICMS in cents: 4.62 + 6.84
    EXPECT_EQ(dec(cab.arg(QStringLiteral("ICMS"))), d("11.46"));
    // Gross weight 2 for each of the 3 + 2 units.
    EXPECT_EQ(dec(cab.arg(QStringLiteral("PESOBRUTO"))), d("10"));
    // Both items have the tax set that carries message 3, so the text is written once, with the
    // numbers of the items it applies to in front.
    EXPECT_TRUE(texto(cab.arg(QStringLiteral("MENSAGEMADICIONAL")))
                    .startsWith(QStringLiteral("\r\rITEN(s) 1, 2,  ICMS CONFORME RICMS\r\n")));

    // Both lines have the same CFOP and the same ICMS rate, so the book holds them in a single row
    // instead of one per item.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ESCRITURA WHERE NUMERO = %1").arg(n)), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_FEDERAL WHERE NUMERO = %1").arg(n)), 2);
    EXPECT_EQ(dec(QStringLiteral("SELECT IPI FROM NF_SAIDA_ESCRITURA_IPI WHERE NUMERO = %1").arg(n)), d("6.36"));

    // the approval's journal entry now names the invoice, and so do the receivables
    const QString historico = QStringLiteral("VENDA REF. NF: 0000100 - MERCADO BOM LTDA");
    EXPECT_EQ(texto(QStringLiteral("SELECT C.HISTORICO FROM CONTABIL C JOIN PEDIDO P ON P.LANCAMENTO_CONTABIL = "
                                   "C.LANCAMENTO WHERE P.PEDIDO = %1")
                        .arg(kPedido)),
              historico);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE PEDIDO = %1 AND ANOTACAO = '%2'")
                          .arg(kPedido)
                          .arg(historico)),
              1);
    // The two lookups answer different numbers for the same order: NotaDoPedido gives the row's
    // NUMERO, while PesquisaNF gives the fiscal number and writes the key through its last
    // argument.
    EXPECT_EQ(NotaDoPedido(dm.CONEXAO, 1, kPedido), n);
    QString chaveLida;
    EXPECT_EQ(PesquisaNF(dm.CONEXAO, 1, kPedido, &chaveLida), 100);
    EXPECT_EQ(chaveLida, chave);

    // a second run writes nothing and takes no number
    const ResultadoNFe segunda = gerar();
    EXPECT_FALSE(segunda.ok);
    EXPECT_EQ(segunda.mensagens, QStringList{QStringLiteral("Atenção: Já foi gerado 1 NF(S) para esse pedido !")});
    EXPECT_EQ(proximoNumero(), 101);
    // a cancelled invoice no longer counts
    exec(QStringLiteral("UPDATE NF_SAIDA SET CANCELADA = 'S' WHERE NUMERO = %1").arg(n));
    // The new invoice takes 101. The cancelled one keeps 100, and its number is not handed out
    // again.
    EXPECT_TRUE(gerar().ok);
    EXPECT_EQ(proximoNumero(), 102);
}

// Follows the debt through three stages: the invoicing raises it to the invoice's total, a rebuild
// of the book after a change of freight moves it again, and a payment already received freezes the
// instalments while the journal entry still follows.
TEST_F(OrderInvoicing, OClienteDeveOTotalDaNotaComIpiEFrete)
{
    pedidoAprovado();
    // The order number is joined on instead of passed through arg, because arg would fill the %1
    // that is kept for the column or subquery.
    const QString receber =
        QStringLiteral("SELECT %1 FROM RECEBER WHERE EMPRESA = 1 AND PEDIDO = ") + QString::number(kPedido);
    // The inner SELECT puts the instalments in order before LIST joins them, so that the expected
    // text can name them first to last.
    const QString parcelas = QStringLiteral("SELECT LIST(CAST(PA.VALOR AS NUMERIC(18,2)), ' ') FROM (SELECT PA.VALOR FROM "
                                            "RECEBER_PARCELA PA JOIN RECEBER R ON R.RECEBER = PA.RECEBER WHERE "
                                            "R.PEDIDO = %1 ORDER BY PA.PARCELA) PA")
                                 .arg(kPedido);
    const QString lancamento = QStringLiteral("SELECT C.VALOR FROM CONTABIL C JOIN PEDIDO P ON P.LANCAMENTO_CONTABIL = "
                                              "C.LANCAMENTO AND P.EMPRESA = C.EMPRESA WHERE P.PEDIDO = %1")
                                   .arg(kPedido);
    // Read before the invoicing, which changes it. The check further down that it differs from
    // 68.01 shows that the adjustment had work to do.
    const Decimal pedido = dec(receber.arg(QStringLiteral("TOTAL")));
    ASSERT_TRUE(pedido.sign() > 0);
    // Bill numbers and due dates as they stand before the invoicing. The instalments must be
    // changed in place: deleting and making them again would give the customer other bills.
    const QString faturas = texto(receber.arg(QStringLiteral(
        "(SELECT LIST(FATURA || '@' || VENCIMENTO, ' ') FROM RECEBER_PARCELA PA WHERE PA.RECEBER = RECEBER.RECEBER)")));

    // the invoice bills the order with its IPI: the receivable, its three
    // instalments and the sale's entry follow it
    const ResultadoNFe r = gerar();
    ASSERT_TRUE(r.ok) << r.mensagens.join(QLatin1Char('\n')).toStdString();
    const QString nota = QStringLiteral("SELECT TOTAL FROM NF_SAIDA WHERE EMPRESA = 1 AND NUMERO = %1").arg(r.numero);
    EXPECT_EQ(dec(nota), d("68.01"));
    EXPECT_NE(pedido, d("68.01"));
    EXPECT_EQ(dec(receber.arg(QStringLiteral("TOTAL"))), d("68.01"));
    // 68.01 divides evenly into three. 78.01 below does not: two instalments of 26.00 leave 26.01,
    // and the first one takes the odd cent.
    EXPECT_EQ(texto(parcelas), QStringLiteral("22.67 22.67 22.67"));
    EXPECT_EQ(dec(lancamento), d("68.01"));
    // the same instalments: bill numbers and due dates kept
    EXPECT_EQ(texto(receber.arg(QStringLiteral(
                  "(SELECT LIST(FATURA || '@' || VENCIMENTO, ' ') FROM RECEBER_PARCELA PA WHERE PA.RECEBER = RECEBER.RECEBER)"))),
              faturas);

    // freight and insurance typed on the invoice, its book rebuilt: the new total is owed
    exec(QStringLiteral("UPDATE NF_SAIDA SET FRETE = 8.50, SEGURO = 1.50 WHERE NUMERO = %1").arg(r.numero));
    // The UPDATE alone changes no total. The rebuild works out TOTAL again, 68.01 + 8.50 + 1.50 =
    // 78.01, and carries it to the receivable and the journal entry.
    ReconstruirEscrituracaoSaida(dm.CONEXAO, 1, r.numero);
    EXPECT_EQ(dec(nota), d("78.01"));
    EXPECT_EQ(dec(receber.arg(QStringLiteral("TOTAL"))), d("78.01"));
    EXPECT_EQ(texto(parcelas), QStringLiteral("26.01 26.00 26.00"));
    EXPECT_EQ(dec(lancamento), d("78.01"));

    // once money came in against an instalment, the instalments stay and the user is told
    exec(QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = 1 WHERE PARCELA = 1"));
    exec(QStringLiteral("UPDATE NF_SAIDA SET FRETE = 0 WHERE NUMERO = %1").arg(r.numero));
    ReconstruirEscrituracaoSaida(dm.CONEXAO, 1, r.numero);
    // Called directly to obtain the notice and the flag. total is still what the invoices come to,
    // 78.01 - 8.50 = 69.51, although receberAjustado is false and the instalments keep adding up
    // to 78.01.
    const AjusteReceberNota a = ReceberNoTotalDasNotas(dm.CONEXAO, 1, kPedido);
    EXPECT_EQ(a.total, d("69.51"));
    EXPECT_FALSE(a.receberAjustado);
    EXPECT_TRUE(a.aviso.contains(QStringLiteral("já possui recebimento"))) << a.aviso.toStdString();
    EXPECT_EQ(texto(parcelas), QStringLiteral("26.01 26.00 26.00"));
    // The sale's journal entry follows the invoice even when the instalments may not.
    EXPECT_EQ(dec(lancamento), d("69.51"));
}

// Lines whose unit value has a half cent: each rounded alone is 1.00
// (1.005 x 1), where the order's sum of the lines is 2.01; the second line
// takes the cent the first left, so the NF-e bills the order's 2.01, and the
// invoice's total, its accounting value, the receivable and its
// instalments are the document's vNF, not a cent beside it
TEST_F(OrderInvoicing, OTotalDaNotaEOvNFDaNFeSaoOMesmoValor)
{
    // 1.005 ends in a half cent, which goes to the even digit, so a line rounded alone loses it:
    // 1.00 + 1.00 = 2.00 against the order's 2.01.
    semente::pedido(dm.CONEXAO, kPedido, semente::kTransacaoContabil);
    semente::item(dm.CONEXAO, kPedido, 1, 1, QStringLiteral("1.005"), QStringLiteral("1"));
    semente::item(dm.CONEXAO, kPedido, 2, 2, QStringLiteral("1.005"), QStringLiteral("1"));
    ASSERT_TRUE(semente::aprovar(dm.CONEXAO, kPedido, kHoje));
    const ResultadoNFe r = gerar();
    ASSERT_TRUE(r.ok) << r.mensagens.join(QLatin1Char('\n')).toStdString();
    const std::optional<TotaisNFe> nfe = TotaisNFeDaNota(dm.CONEXAO, 1, r.numero);
    ASSERT_TRUE(nfe);
    EXPECT_EQ(nfe->vProd, d("2.01"));
    // 10 % of each line comes to 0.10 in cents, so the total is 2.01 + 0.20 = 2.21. The amounts
    // read below must all agree with it.
    EXPECT_EQ(nfe->vIPI, d("0.20"));
    EXPECT_EQ(nfe->vNF(), d("2.21"));
    EXPECT_EQ(texto(QStringLiteral("SELECT CAST(TOTAL AS NUMERIC(18,2)) || '|' || CAST(VALOR_CONTABIL AS NUMERIC(18,2)) "
                                   "|| '|' || CAST(IPI AS NUMERIC(18,2)) FROM NF_SAIDA WHERE NUMERO = %1")
                        .arg(r.numero)),
              QStringLiteral("2.21|2.21|0.20"));
    EXPECT_EQ(dec(QStringLiteral("SELECT TOTAL FROM RECEBER WHERE PEDIDO = %1").arg(kPedido)), d("2.21"));
    EXPECT_EQ(dec(QStringLiteral("SELECT SUM(PA.VALOR) FROM RECEBER_PARCELA PA JOIN RECEBER R ON R.RECEBER = PA.RECEBER "
                                 "WHERE R.PEDIDO = %1")
                      .arg(kPedido)),
              d("2.21"));
    EXPECT_EQ(dec(QStringLiteral("SELECT C.VALOR FROM CONTABIL C JOIN PEDIDO P ON P.LANCAMENTO_CONTABIL = "
                                 "C.LANCAMENTO WHERE P.PEDIDO = %1")
                      .arg(kPedido)),
              d("2.21"));
}

TEST_F(OrderInvoicing, OFreteEOSeguroDoPedidoSaoCobradosNaNotaEAEntradaFicaFora)
{
    pedidoAprovado();
    // Written after the approval, so the receivable and the journal entry can only learn these
    // values from the invoicing. The total is the 68.01 of the plain order + 5.00 + 1.00 + 0.50 =
    // 74.51.
    exec(QStringLiteral("UPDATE PEDIDO SET FRETE = 5, SEGURO = 1, OUTROS = 0.50, ENTRADA = 10 WHERE PEDIDO = %1")
             .arg(kPedido));
    const ResultadoNFe r = gerar();
    ASSERT_TRUE(r.ok) << r.mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT CAST(FRETE AS NUMERIC(18,2)) || '|' || CAST(SEGURO AS NUMERIC(18,2)) || "
                                   "'|' || CAST(DESPESAS AS NUMERIC(18,2)) || '|' || CAST(TOTAL AS NUMERIC(18,2)) || "
                                   "'|' || CAST(VALOR_CONTABIL AS NUMERIC(18,2)) FROM NF_SAIDA WHERE NUMERO = %1")
                        .arg(r.numero)),
              QStringLiteral("5.00|1.00|0.50|74.51|74.51"));
    // the sale is the invoice's; the down payment is not financed
    EXPECT_EQ(dec(QStringLiteral("SELECT C.VALOR FROM CONTABIL C JOIN PEDIDO P ON P.LANCAMENTO_CONTABIL = "
                                 "C.LANCAMENTO WHERE P.PEDIDO = %1")
                      .arg(kPedido)),
              d("74.51"));
    // 74.51 less the down payment of 10.00. The journal entry above keeps the whole 74.51, since
    // it records the sale and not what is still owed.
    EXPECT_EQ(dec(QStringLiteral("SELECT TOTAL FROM RECEBER WHERE PEDIDO = %1").arg(kPedido)), d("64.51"));
    EXPECT_EQ(dec(QStringLiteral("SELECT SUM(PA.VALOR) FROM RECEBER_PARCELA PA JOIN RECEBER R ON R.RECEBER = PA.RECEBER "
                                 "WHERE R.PEDIDO = %1")
                      .arg(kPedido)),
              d("64.51"));
}

// Makes one of the last writes fail and checks that the earlier ones are undone with it: header,
// lines, federal rows, the number taken and the journal history. A number lost here would leave a
// gap in the fiscal sequence.
TEST_F(OrderInvoicing, FalhaNoMeioNaoDeixaNadaENaoConsomeONumero)
{
    pedidoAprovado();
    // Taken before the attempt, because the invoicing replaces this text with one that names the
    // invoice.
    const QString historico =
        texto(QStringLiteral("SELECT C.HISTORICO FROM CONTABIL C JOIN PEDIDO P ON P.LANCAMENTO_CONTABIL = "
                             "C.LANCAMENTO WHERE P.PEDIDO = %1")
                  .arg(kPedido));
    // the book rows are written last but one: a failure there
    exec(QStringLiteral("CREATE EXCEPTION E_FALHA_TESTE 'falha de teste'"));
    // The exception has to exist before the trigger that names it. With the parameter check off,
    // the trigger's body goes to the server as it is written.
    Query t(&dm.CONEXAO);
    t.setParamCheck(false);
    t.setSQL(QStringLiteral("CREATE TRIGGER T_FALHA_TESTE FOR NF_SAIDA_ESCRITURA BEFORE INSERT AS "
                            "BEGIN EXCEPTION E_FALHA_TESTE; END"));
    t.ExecSQL();
    // The failure has to reach the caller as an exception. Swallowed into a result, it would look
    // like an ordinary refusal.
    EXPECT_THROW(gerar(), DbError);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ITEM")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_FEDERAL")), 0);
    EXPECT_EQ(proximoNumero(), semente::kNumeroInicial);
    EXPECT_EQ(texto(QStringLiteral("SELECT C.HISTORICO FROM CONTABIL C JOIN PEDIDO P ON P.LANCAMENTO_CONTABIL = "
                                   "C.LANCAMENTO WHERE P.PEDIDO = %1")
                        .arg(kPedido)),
              historico);
}

// An invoice takes at most 999 items, so the thousandth opens a second one with its own fiscal
// number and key. The order's own discount must not be taken off again on the second.
TEST_F(OrderInvoicing, MilItensDaoDuasNotasDe999E1ComNumerosEChavesProprios)
{
    semente::pedido(dm.CONEXAO, kPedido, semente::kTransacaoSimples);
    Query b(&dm.CONEXAO);
    b.setParamCheck(false);
    // 1 + MOD(:I, 3) runs through 2, 3, 1, the three products that SetUp made. Inserting within
    // one block spares a thousand round trips to the server.
    b.setSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
                            "INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, VALOR, DESCONTO, QTD, COMISSAO) "
                            "VALUES (1, 700, :I, 1 + MOD(:I, 3), 1, 0, 1, 0); I = I + 1; END END"));
    b.ExecSQL();
    // SITUACAO is set by hand instead of going through the approval, so this order has no
    // receivable or journal entry, and the invoicing has to succeed without them.
    exec(QStringLiteral("UPDATE PEDIDO SET SITUACAO = 'S', DESCONTO = 5 WHERE PEDIDO = 700"));
    const ResultadoNFe r = gerar();
    ASSERT_TRUE(r.ok) << r.mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(r.numeros.size(), 2u);
    EXPECT_EQ(r.fiscais, (std::vector<int>{100, 101}));
    EXPECT_EQ(proximoNumero(), 102);
    const QString itens = QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ITEM WHERE NUMERO = %1");
    EXPECT_EQ(inteiro(itens.arg(r.numeros[0])), 999);
    EXPECT_EQ(inteiro(itens.arg(r.numeros[1])), 1);
    const QString chave = QStringLiteral("SELECT CHAVE FROM NF_SAIDA WHERE NUMERO = %1");
    EXPECT_EQ(texto(chave.arg(r.numeros[1])).mid(25, 9), QStringLiteral("000000101"));
    // the order's discount only once, on the first
    EXPECT_EQ(dec(QStringLiteral("SELECT TOTAL FROM NF_SAIDA WHERE NUMERO = %1").arg(r.numeros[0])), d("1093.90"));
    EXPECT_EQ(dec(QStringLiteral("SELECT DESCONTO FROM NF_SAIDA WHERE NUMERO = %1").arg(r.numeros[1])), d("0"));
}

// Takes one order through the refusals in turn, removing each obstacle before the next. The order
// of the steps matters: the number clash can only show once the order counts as approved and the
// consumer setting is back to 0.
TEST_F(OrderInvoicing, RecusasNaoEscrevemNada)
{
    // not approved
    semente::pedido(dm.CONEXAO, kPedido);
    semente::item(dm.CONEXAO, kPedido, 1, 1, QStringLiteral("10"), QStringLiteral("1"));
    // GerarNFe and VerificarPedidoParaNota both refuse an order not yet approved, but with
    // different texts. Each is compared whole, so a change to one does not pass for the other.
    EXPECT_EQ(gerar().mensagens, QStringList{QStringLiteral("O Pedido ainda não foi faturado !!!")});
    EXPECT_EQ(VerificarPedidoParaNota(dm.CONEXAO, 1, kPedido).recusa,
              QStringLiteral("O pedido ainda não foi aprovado !!!"));
    EXPECT_EQ(VerificarPedidoParaNota(dm.CONEXAO, 2, kPedido).recusa,
              QStringLiteral("Esse pedido não pertence a essa empresa !"));
    // Makes the order's client 10 the company's anonymous consumer, to whom an NF-e cannot be
    // issued. It is put back to 0 below, or the later attempts would stop at this refusal.
    exec(QStringLiteral("UPDATE EMPRESA SET NFCE_CONSUMIDOR = 10 WHERE EMPRESA = 1"));
    EXPECT_EQ(VerificarPedidoParaNota(dm.CONEXAO, 1, kPedido).recusa,
              QStringLiteral("Atenção:NFe não permitida \rCliente sem cadastro !!!"));
    exec(QStringLiteral("UPDATE EMPRESA SET NFCE_CONSUMIDOR = 0 WHERE EMPRESA = 1"));

    // a number another invoice of the company and model has: the sequence
    // moves past it and nothing else is written; another company's invoice
    // of the same number is no obstacle
    exec(QStringLiteral("UPDATE PEDIDO SET SITUACAO = 'S' WHERE PEDIDO = %1").arg(kPedido));
    // An invoice with fiscal number 100 and model 36, for the company and row number filled in
    // below. It is cancelled, CANCELADA = 'S', and still holds its number: a cancelled invoice
    // frees its order but not its fiscal number.
    const QString outra = QStringLiteral(
        "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, EMISSAO, ROMANEIO, "
        "CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, CANCELADA, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, "
        "LACTO_HORA) VALUES (%1, %2, 2, 100, 0, 36, '2026-12-01', 0, 10, 1, 1, '9', 'S', 'X', 'X', '2026-12-01', "
        "'10:00:00')");
    exec(outra.arg(2).arg(9001));
    exec(outra.arg(1).arg(9002));
    // The message must name row 9002, that of company 1. Row 9001 has the same fiscal number but
    // belongs to company 2.
    const ResultadoNFe r = gerar();
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_TRUE(r.mensagens[0].startsWith(QStringLiteral("Atenção: A Nota Fiscal 100 Já Foi Gerada, Lançamento :9002")));
    // Unlike the other refusals, this one keeps a change: the sequence stays at 101. That is why
    // the plain second attempt below succeeds; were the step undone, every attempt would meet
    // number 100 again.
    EXPECT_EQ(proximoNumero(), 101);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA WHERE PEDIDO = %1").arg(kPedido)), 0);
    EXPECT_TRUE(gerar().ok);

    // a product without a tax set of the order's states
    exec(QStringLiteral("UPDATE CIDADE SET UF = 'SC' WHERE CIDADE = 7"));
    // The tax sets were seeded for PR to PR only, so SC to SC finds none. The order has one item
    // and the answer is one message, which names the item's tax group.
    const QStringList caixas = ValidarTributacao(dm.CONEXAO, 1, kPedido, QStringLiteral("SC"), QStringLiteral("SC"),
                                                 QStringLiteral("JOAO"));
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].startsWith(QStringLiteral("JOAO,Leia com atenção. Isso não é um erro do sistema !!!")));
    EXPECT_TRUE(caixas[0].contains(QStringLiteral("GRUPO TRIBUTACAO : [1] -REVENDA")));
}

TEST_F(OrderInvoicing, NcmVazioERecusadoNuloNao)
{
    semente::pedido(dm.CONEXAO, kPedido);
    semente::item(dm.CONEXAO, kPedido, 1, 1, QStringLiteral("10"), QStringLiteral("1"));
    semente::item(dm.CONEXAO, kPedido, 2, 2, QStringLiteral("10"), QStringLiteral("1"));
    semente::item(dm.CONEXAO, kPedido, 3, 3, QStringLiteral("10"), QStringLiteral("1"));
    exec(QStringLiteral("UPDATE PRODUTO SET CODIGO_NCM = '' WHERE PRODUTO = 2"));
    exec(QStringLiteral("UPDATE PRODUTO SET CODIGO_NCM = NULL WHERE PRODUTO = 3"));
    // Items 2 and 3 differ only in '' against NULL, and only the empty text is reported. The order
    // is not approved, which this check does not ask for.
    EXPECT_EQ(ValidarNCM(dm.CONEXAO, 1, kPedido),
              QStringList{QStringLiteral("Produto sem código NCM\r\rItem: 2\rProduto:2\rDescrição:PRODUTO 2\r\r"
                                         "Corrija o cadastro do produto e tente novamente!")});
}

TEST_F(OrderInvoicing, EmpresaDoSimplesSemIcmsComCredito)
{
    // SIMPLES_ATIVIDADE and TABELA_SN point to the row of SIMPLES_TABELA with activity 1 and code
    // 1, which is written next. Without that row the lookup would have no bracket to find.
    exec(QStringLiteral("UPDATE EMPRESA SET ENQUADRAMENTO = '01 - Simples Nacional', SIMPLES_ATIVIDADE = '01', "
                        "TABELA_SN = 1 WHERE EMPRESA = 1"));
    exec(QStringLiteral("UPDATE OR INSERT INTO SIMPLES_TABELA (ATIVIDADE, CODIGO, DESCRICAO, ALIQUOTA, "
                        "RECEITA_INICIAL, RECEITA_FINAL, ICMS) VALUES (1, 1, 'FAIXA 1', 4, 0, 180000, 34) "
                        "MATCHING (ATIVIDADE, CODIGO)"));
    const FaixaSimples f = LerFaixaSimples(dm.CONEXAO, 1);
    ASSERT_TRUE(f.simples && f.encontrada);
    // The credit rate is the ICMS share of the bracket's rate: 34 % of 4 % = 1.36 %.
    EXPECT_EQ(f.aliquotaCredito, d("1.36"));
    // the sale of a Simples company with permission of credit (CSOSN 101)
    exec(QStringLiteral("UPDATE CONJUNTO_TRIBUTACAO SET CST_ICMS = 101 WHERE TRANSACAO = %1")
             .arg(semente::kTransacaoSimples));
    pedidoAprovado(kPedido, semente::kTransacaoSimples);
    const ResultadoNFe r = gerar();
    ASSERT_TRUE(r.ok);
    // The tax set still refers to the 18 % rate, yet neither rate nor base may appear on a line:
    // for this company the ICMS is stated only as a credit in the message.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ITEM WHERE ALIQUOTA_ICMS <> 0 "
                                     "OR BASE_CALCULO_ICMS <> 0")),
              0);
    EXPECT_EQ(dec(QStringLiteral("SELECT ICMS FROM NF_SAIDA WHERE NUMERO = %1").arg(r.numero)), d("0"));
    // 63.65 x 1.36 % = 0.86564: 0.35 + 0.52
    EXPECT_TRUE(texto(QStringLiteral("SELECT MENSAGEMADICIONAL FROM NF_SAIDA WHERE NUMERO = %1").arg(r.numero))
                    .contains(QStringLiteral("NO VALOR DE R$...0,87; CORRESPONDENTE A ALIQUOTA DE ... % 1,36,")));
}

} // namespace

namespace
{

// two workstations invoicing two orders and one order at the same moment:
// each order gets one invoice, every fiscal number once
TEST_F(OrderInvoicing, DuasEstacoesAoMesmoTempo)
{
    // The two sides take the orders in opposite sequence, so they compete for the number row and,
    // further on, for the same order. Whichever side wins, two of the four attempts succeed and
    // two find the order already invoiced.
    pedidoAprovado(kPedido, semente::kTransacaoSimples);
    pedidoAprovado(kPedido + 1, semente::kTransacaoSimples);
    // The second workstation has its own connection to the same database, so its transactions are
    // separate from those of dm.CONEXAO, which the main thread goes on using.
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    const AutorNota autor{QStringLiteral("BIA"), QStringLiteral("CAIXA02"), kHoje};
    std::vector<ResultadoNFe> daOutra;
    std::thread t([&] {
        for (int p : {kPedido + 1, kPedido})
            daOutra.push_back(GerarNFe(outra, 1, p, autor));
    });
    std::vector<ResultadoNFe> daPrimeira;
    for (int p : {kPedido, kPedido + 1})
        daPrimeira.push_back(gerar(p));
    // daOutra is filled by the thread alone and read only after the join, so it needs no lock.
    t.join();
    int ok = 0;
    for (const auto *lado : {&daPrimeira, &daOutra})
        for (const ResultadoNFe &r : *lado)
            ok += r.ok ? 1 : 0;
    EXPECT_EQ(ok, 2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA")), 2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(DISTINCT PEDIDO) FROM NF_SAIDA")), 2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(DISTINCT NF) FROM NF_SAIDA")), 2);
    // Only two numbers are gone: the attempts that lost took none.
    EXPECT_EQ(proximoNumero(), semente::kNumeroInicial + 2);
}

} // namespace

namespace
{

// The consumer invoice (NFC-e) of an approved order: the NF-e's rows with
// the consumer's differences, numbered from the NFCE row
class OrderInvoicingNFCe : public OrderInvoicing
{
protected:
    void SetUp() override
    {
        // The base brings the registers, the products and the NF-e's numbering. The NFCE row below
        // starts at 500 with series 2, values unlike the NF-e's 100 and 1, so a number taken from
        // the wrong row shows at once.
        OrderInvoicing::SetUp();
        exec(QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (40, '65', 'NFC-E')"));
        exec(QStringLiteral("INSERT INTO NFCE (EMPRESA, NUMERO, MODELO, SERIE, USUARIO, TERMINAL) "
                            "VALUES (1, 500, 40, 2, 'ANA', 'CAIXA1')"));
    }
    ResultadoNFe gerarNFCe(int pedido = kPedido)
    {
        return GerarNFCe(dm.CONEXAO, 1, pedido, AutorNota{QStringLiteral("JOAO SILVA"), QStringLiteral("CAIXA01"), kHoje});
    }
    // An item as typed at the counter. The amounts are texts that d() turns into exact decimals.
    struct ItemBalcao {
        int produto;
        const char *qtd, *valor, *desconto; // the discount in percent, as the counter takes it
    };
    // a counter sale as the checkout writes it: its order opened, each item
    // written as it is added to the counter's list, the closing; answers
    // what the counter showed as "Total com desconto"
    Decimal vendaDoBalcao(int pedido, const std::vector<ItemBalcao> &itens)
    {
        // The order is opened with SITUACAO 'N' and without totals; writing the items and closing
        // the order have to supply them. The approval is left to the calling test.
        exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, SITUACAO, EMISSAO, CLIENTE, TRANSACAO, FORMAPGTO, "
                            "ESPECIE, VENDEDOR, TRANSPORTADOR) VALUES (1, %1, 'N', '2026-12-02', 10, %2, 1, %3, 1, 1)")
                 .arg(pedido)
                 .arg(semente::kTransacaoContabil)
                 .arg(semente::kEspecieFinanceiro));
        std::vector<ItemCupom> cupom;
        for (const ItemBalcao &i : itens) {
            ItemCupom c;
            c.produto = i.produto;
            c.quantidade = d(i.qtd);
            c.valor = d(i.valor);
            c.descontoPercentual = d(i.desconto);
            cupom.push_back(c);
        }
        const Decimal mostrado = ItensDoBalcao(dm.CONEXAO, 1, pedido, cupom);
        // EXPECT is used, not ASSERT, because the helper returns a value and ASSERT only works in
        // a function returning void.
        EXPECT_FALSE(FecharPedidoCheckout(dm.CONEXAO, 1, pedido, SelecoesCheckout{}, kHoje));
        return mostrado;
    }
    // Turns the company into one of the Simples regime. Call it before the order is invoiced.
    void simples()
    {
        exec(QStringLiteral("UPDATE EMPRESA SET ENQUADRAMENTO = '01 - Simples Nacional', SIMPLES_ATIVIDADE = '01', "
                            "TABELA_SN = 1 WHERE EMPRESA = 1"));
        exec(QStringLiteral("UPDATE OR INSERT INTO SIMPLES_TABELA (ATIVIDADE, CODIGO, DESCRICAO, ALIQUOTA, "
                            "RECEITA_INICIAL, RECEITA_FINAL, ICMS) VALUES (1, 1, 'FAIXA 1', 4, 0, 180000, 34) "
                            "MATCHING (ATIVIDADE, CODIGO)"));
        // 2.5 % is unlike the bracket's 1.36 %, so the credit shows which of the two rates was
        // used. The substitution rate of 40 and the reduction of 10 are there to be ignored: the
        // zeros expected on the lines would prove nothing if the tax set had none.
        exec(QStringLiteral("UPDATE ALIQUOTA SET ICMS = 2.5 WHERE ALIQUOTA = 1"));
        exec(QStringLiteral("UPDATE CONJUNTO_TRIBUTACAO SET CST_ICMS = 102, ALIQUOTA_SUBSTITUICAO = 40, "
                            "REDUCAO_BC_ST = 10 WHERE TRANSACAO = %1")
                 .arg(semente::kTransacaoSimples));
    }
};

TEST_F(OrderInvoicingNFCe, PedidoAprovadoViraNFCeComONumeroDaNFCeEAsDiferencasDoConsumidor)
{
    pedidoAprovado();
    // A price with three decimal places, to see that the line keeps 10.005 and does not round it
    // to the cent.
    exec(QStringLiteral("UPDATE PEDIDO_ITEM SET VALOR = 10.005, DESCONTO = 0 WHERE PEDIDO = %1 AND ITEM = 1").arg(kPedido));
    exec(QStringLiteral("UPDATE PEDIDO SET DESCONTO_NF = 0 WHERE PEDIDO = %1").arg(kPedido));
    exec(QStringLiteral("UPDATE CONJUNTO_TRIBUTACAO SET CEST = '0100100' WHERE TRANSACAO = %1")
             .arg(semente::kTransacaoContabil));
    const QString historico = texto(QStringLiteral("SELECT HISTORICO FROM CONTABIL WHERE EMPRESA = 1"));
    const ResultadoNFe r = gerarNFCe();
    ASSERT_TRUE(r.ok) << r.mensagens.join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(r.numeros.size(), 1u);
    EXPECT_EQ(r.fiscais.front(), 500);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT NUMERO FROM NFCE WHERE EMPRESA = 1")), 501);
    EXPECT_EQ(proximoNumero(), semente::kNumeroInicial); // the NF-e's numbering is another row
    // Several of these values must differ from the order's own: it has volumes '3 CX', a brand and
    // freight type 0, while the NFC-e gets quantity 1, no brand or species, and freight 9. One
    // joined text shows them together when something differs.
    EXPECT_EQ(texto(QStringLiteral("SELECT MODELO || '|' || TRIM(SERIE) || '|' || NF || '|' || SUBSTRING(CHAVE FROM 21 FOR 2) "
                                   "|| '|' || COALESCE(ESPECIE, '') || '|' || COALESCE(MARCA, '') || '|' || QUANTIDADE "
                                   "|| '|' || FRETE_TIPO || '|' || TIPO_FRETE || '|' || ICMS_SUBSTITUICAO || '|' || "
                                   "BASE_CALCULO_SUBSTITUICAO FROM NF_SAIDA WHERE NUMERO = %1")
                          .arg(r.numero)),
              QStringLiteral("40|2|500|65|||1.000000|9|9|0.000000|0.000000"));
    // The tax set was given a CEST above, and the '-' shows that the line has none. The price
    // keeps its third decimal.
    EXPECT_EQ(texto(QStringLiteral("SELECT VALOR || '|' || COALESCE(CEST, '-') || '|' || ALIQUOTA_SUBSTITUICAO || '|' || "
                                   "BASE_CALCULO_ST FROM NF_SAIDA_ITEM WHERE NUMERO = %1 AND ITEM = 1")
                          .arg(r.numero)),
              QStringLiteral("10.005000|-|0.000000|0.000000"));
    EXPECT_EQ(texto(QStringLiteral("SELECT CHAVE FROM NF_SAIDA WHERE NUMERO = %1").arg(r.numero)).size(), 44);
    // the fiscal book rows are the new invoice's; the journal history stays
    EXPECT_GT(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ESCRITURA WHERE NUMERO = %1").arg(r.numero)), 0);
    // Here the NFC-e parts from the NF-e, whose invoicing rewrites this text with the invoice's
    // number.
    EXPECT_EQ(texto(QStringLiteral("SELECT HISTORICO FROM CONTABIL WHERE EMPRESA = 1")), historico);
    // a second run refuses the order invoiced
    const ResultadoNFe outra = gerarNFCe();
    EXPECT_FALSE(outra.ok);
    EXPECT_EQ(outra.mensagens, QStringList{QStringLiteral("Atenção: Já foi gerado 1 NF(S) para esse pedido !")});
    EXPECT_EQ(inteiro(QStringLiteral("SELECT NUMERO FROM NFCE WHERE EMPRESA = 1")), 501);
}

// the order's discount and freight stand on the invoice row; its NFC-e
// spreads them over the items, so the document's total is the stored one
// (an IPI of the tax set would have stood in the stored total only)
TEST_F(OrderInvoicingNFCe, DescontoEFreteDoPedidoFechamOTotalDaNFCe)
{
    semente::municipioDaEmpresa(dm.CONEXAO);
    pedidoAprovado();
    exec(QStringLiteral("UPDATE PEDIDO SET FRETE = 4.35 WHERE PEDIDO = %1").arg(kPedido));
    const ResultadoNFe r = gerarNFCe();
    ASSERT_TRUE(r.ok) << r.mensagens.join(QStringLiteral(" | ")).toStdString();
    // the tax set's IPI stays off the consumer invoice (its layout has no IPI group)
    EXPECT_EQ(texto(QStringLiteral("SELECT IPI || '|' || BASE_CALCULO_IPI FROM NF_SAIDA WHERE NUMERO = %1").arg(r.numero)),
              QStringLiteral("0.000000|0.000000"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ITEM WHERE NUMERO = %1 AND (IPI <> 0 OR "
                                     "ALIQUOTA_IPI <> 0 OR CST_IPI <> 99)")
                          .arg(r.numero)),
              0);
    const DocumentoNFCe d = MontarDocumentoNFCe(dm.CONEXAO, 1, r.numero);
    ASSERT_TRUE(d.gerado) << d.mensagens.join(QStringLiteral(" | ")).toStdString();
    const QString xml = QString::fromUtf8(d.xml);
    // Stored, the total is 63.65 - 2.00 + 4.35 = 66.00. The document reaches the same amount by
    // another way, from full prices: 70.00 - 8.35 + 4.35.
    const QString total = texto(QStringLiteral("SELECT CAST(TOTAL AS NUMERIC(15, 2)) FROM NF_SAIDA WHERE NUMERO = %1")
                                    .arg(r.numero));
    EXPECT_TRUE(xml.contains(QStringLiteral("<vNF>") + total + QStringLiteral("</vNF>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<vFrete>4.35</vFrete><vSeg>")));
    // the order's discount with the items' own: 2.00 + (30.00 - 25.65) + (40.00 - 38.00)
    EXPECT_EQ(texto(QStringLiteral("SELECT CAST(DESCONTO AS NUMERIC(15, 2)) FROM NF_SAIDA WHERE NUMERO = %1")
                        .arg(r.numero)),
              QStringLiteral("2.00"));
    // vII follows vDesc only in the document's totals, so the search cannot match an item's
    // discount. The invoice row keeps just the order's 2.00; the 8.35 exists only in the document.
    EXPECT_TRUE(xml.contains(QStringLiteral("<vDesc>8.35</vDesc><vII>"))) << xml.toStdString();
}

// A counter sale: 4 x 19,99 at 10 % and 45,67 without discount, as the
// checkout writes and closes it. The counter charges 117,63; the order, its
// receivable, its journal entry and its NFC-e bill that amount, the items'
// discount taken off once and no share of it laid on the item without one.
TEST_F(OrderInvoicingNFCe, AVendaDoBalcaoTiraODescontoDosItensUmaVez)
{
    dadosDoLeiaute();
    // 4 x 19.99 = 79.96 less 10 % is 71.964, and with 45.67 it comes to 117.634, shown as 117.63.
    const Decimal balcaoCobra = vendaDoBalcao(kPedido, {{1, "4", "19.99", "10"}, {2, "1", "45.67", "0"}});
    ASSERT_EQ(balcaoCobra, d("117.63"));
    // The items' discounts stand in DESCONTO_TABELA, and DESCONTO, the order's own, stays at zero.
    // If the 8.00 were in both, the invoice would take it off twice.
    EXPECT_EQ(texto(QStringLiteral("SELECT CAST(SUBTOTAL AS NUMERIC(15,2)) || '|' || CAST(DESCONTO_TABELA AS "
                                   "NUMERIC(15,2)) || '|' || CAST(DESCONTO AS NUMERIC(15,2)) || '|' || CAST(TOTAL AS "
                                   "NUMERIC(15,2)) FROM PEDIDO WHERE PEDIDO = %1")
                          .arg(kPedido)),
              QStringLiteral("125.63|8.00|0.00|117.63"));

    const AutorizacaoPedido quem = supervisor();
    // Faturar directly, so that the totals approved are those the checkout's closing left on the
    // header.
    const ResultadoPedido aprovado = Faturar(dm.CONEXAO, 1, kPedido, quem, kHoje);
    ASSERT_TRUE(aprovado.ok) << aprovado.mensagem.join(QLatin1Char(' ')).toStdString();
    const QString receber = QStringLiteral("SELECT SUM(TOTAL) FROM RECEBER WHERE EMPRESA = 1 AND PEDIDO = %1").arg(kPedido);
    const QString lancamento = QStringLiteral("SELECT C.VALOR FROM CONTABIL C JOIN PEDIDO P ON P.LANCAMENTO_CONTABIL = "
                                              "C.LANCAMENTO AND P.EMPRESA = C.EMPRESA WHERE P.PEDIDO = %1")
                                   .arg(kPedido);
    EXPECT_EQ(dec(receber), balcaoCobra);
    EXPECT_EQ(dec(lancamento), balcaoCobra);

    const ResultadoNFe r = gerarNFCe();
    ASSERT_TRUE(r.ok) << r.mensagens.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(dec(QStringLiteral("SELECT TOTAL FROM NF_SAIDA WHERE NUMERO = %1").arg(r.numero)), balcaoCobra);
    // Read again because the invoicing adjusts the receivable and the entry to the invoice's
    // total. As that total is already the amount charged, nothing may move.
    EXPECT_EQ(dec(receber), balcaoCobra);
    EXPECT_EQ(dec(lancamento), balcaoCobra);
    const DocumentoNFCe doc = MontarDocumentoNFCe(dm.CONEXAO, 1, r.numero);
    ASSERT_TRUE(doc.gerado) << doc.mensagens.join(QStringLiteral(" | ")).toStdString();
    const QString xml = QString::fromUtf8(doc.xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<vNF>117.63</vNF>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<vProd>125.63</vProd>"))) << xml.toStdString();
    // the discounted item states its price and its discount; the item
    // without one is billed whole and carries none
    EXPECT_EQ(valoresDosItens(doc.xml), (std::vector<ValoresDet>{{"79.96", "8.00"}, {"45.67", ""}}))
        << xml.toStdString();
    // The unit discount is 1.999 and only prints as 2.00 through the cast. The line's total is
    // 71.964 rounded to the cent.
    EXPECT_EQ(texto(QStringLiteral("SELECT LIST(CAST(VALOR AS NUMERIC(15,2)) || '-' || CAST(DESCONTO AS NUMERIC(15,2)) "
                                   "|| '=' || CAST(TOTAL AS NUMERIC(15,2)), ' ') FROM (SELECT VALOR, DESCONTO, TOTAL "
                                   "FROM NF_SAIDA_ITEM WHERE NUMERO = %1 ORDER BY ITEM)")
                        .arg(r.numero)),
              QStringLiteral("19.99-2.00=71.96 45.67-0.00=45.67"));
    // The schema check runs only where the folder with the schemas is found; elsewhere the test
    // rests on the amounts alone.
    if (!PastaEsquemasNFe().isEmpty())
        EXPECT_EQ(ErrosEsquemaNFCe(doc.xml, doc.chave).toStdString(), std::string());
}

// What the counter charged holds to the cent: each sale's NFC-e, receivable,
// sale's journal entry and the cash row of its receipt are the counter's
// total, for prices, quantities and discounts whose net unit values have
// more places than the cent and lines whose cents round apart.
TEST_F(OrderInvoicingNFCe, OBalcaoCobraONaNFCeNoReceberNoCaixaENoDiario)
{
    dadosDoLeiaute();
    // The settlement part at the end of the loop needs the cash account and its chart accounts.
    semente_baixa::contas(dm.CONEXAO);
    // The cases are chosen so that rounding too early shows. In ComItemSemDesconto the lines add
    // up to 71.964 + 45.67 + 19.8135 = 137.4475, that is 137.45, while lines rounded one by one
    // give 137.44. In Pesados the exact sum is 32.2177875, that is 32.22, and rounded lines give
    // 32.23.
    const struct {
        const char *nome;
        std::vector<ItemBalcao> itens;
        const char *total; // what the counter shows
    } casos[] = {
        // 17,991 a unit: to two places the NFC-e billed 179,90
        {"DezA1999", {{1, "10", "19.99", "10"}}, "179.91"},
        {"TresA1999", {{1, "3", "19.99", "10"}}, "53.97"},
        // 17,955 and 8,955, each rounded alone 26,92
        {"MeiosCentavos", {{1, "1", "19.95", "10"}, {2, "1", "9.95", "10"}}, "26.91"},
        {"ComItemSemDesconto", {{1, "4", "19.99", "10"}, {2, "1", "45.67", "0"}, {3, "7", "3.33", "15"}}, "137.45"},
        {"Pesados", {{1, "0.355", "12.35", "5"}, {2, "1.5", "8.99", "10"}, {3, "2.125", "7.49", "0"}}, "32.22"},
    };
    int pedido = kPedido;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case has its own order in the same database, from 701 on, so the queries inside the
        // loop filter by order, invoice or bill.
        ++pedido;
        const Decimal balcao = vendaDoBalcao(pedido, c.itens);
        ASSERT_EQ(balcao, d(c.total));
        const ResultadoPedido aprovado = Faturar(dm.CONEXAO, 1, pedido, supervisor(), kHoje);
        ASSERT_TRUE(aprovado.ok) << aprovado.mensagem.join(QLatin1Char(' ')).toStdString();
        const ResultadoNFe r = gerarNFCe(pedido);
        ASSERT_TRUE(r.ok) << r.mensagens.join(QStringLiteral(" | ")).toStdString();
        const DocumentoNFCe doc = MontarDocumentoNFCe(dm.CONEXAO, 1, r.numero);
        ASSERT_TRUE(doc.gerado) << doc.mensagens.join(QStringLiteral(" | ")).toStdString();
        const QString xml = QString::fromUtf8(doc.xml);
        EXPECT_TRUE(xml.contains(QStringLiteral("<vNF>%1</vNF>").arg(QLatin1String(c.total)))) << xml.toStdString();
        if (!PastaEsquemasNFe().isEmpty())
            EXPECT_EQ(ErrosEsquemaNFCe(doc.xml, doc.chave).toStdString(), std::string());
        EXPECT_EQ(dec(QStringLiteral("SELECT TOTAL FROM NF_SAIDA WHERE NUMERO = %1").arg(r.numero)), balcao);
        EXPECT_EQ(dec(QStringLiteral("SELECT TOTAL FROM PEDIDO WHERE PEDIDO = %1").arg(pedido)), balcao);
        EXPECT_EQ(dec(QStringLiteral("SELECT SUM(TOTAL) FROM RECEBER WHERE EMPRESA = 1 AND PEDIDO = %1").arg(pedido)),
                  balcao);
        EXPECT_EQ(dec(QStringLiteral("SELECT C.VALOR FROM CONTABIL C JOIN PEDIDO P ON P.LANCAMENTO_CONTABIL = "
                                     "C.LANCAMENTO AND P.EMPRESA = C.EMPRESA WHERE P.PEDIDO = %1")
                          .arg(pedido)),
                  balcao);
        // the discount also stands on the invoice's lines as its share of the
        // price, from which the invoice form works the discount again
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ITEM WHERE NUMERO = %1 AND DESCONTO > 0 AND "
                                         "ABS(VALOR * DESCONTO_PERCENTUAL / 100 - DESCONTO) < 0.0001")
                              .arg(r.numero)),
                  inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ITEM WHERE NUMERO = %1 AND DESCONTO > 0")
                              .arg(r.numero)));
        // Without this the comparison above would also hold as 0 = 0, when no line had kept its
        // discount.
        EXPECT_GT(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ITEM WHERE NUMERO = %1 AND DESCONTO > 0")
                              .arg(r.numero)),
                  0);

        // the customer pays at the counter what it showed: each instalment
        // received whole into the cash account, posted as the settlement form posts it
        Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT PA.FATURA, PA.VALOR FROM RECEBER_PARCELA PA JOIN RECEBER R ON R.RECEBER = "
                                "PA.RECEBER WHERE R.PEDIDO = %1 ORDER BY PA.PARCELA")
                     .arg(pedido));
        q.Open();
        ASSERT_GT(q.RecordCount(), 0);
        const int caixaAntes = inteiro(QStringLiteral("SELECT COUNT(*) FROM CAIXA"));
        // Adds up the cash rows of this order's receipts over its instalments, so that the cents
        // put on one instalment are balanced by the others.
        Decimal noCaixa;
        for (int i = 0; i < q.RecordCount(); ++i) {
            DadosBaixa b;
            b.fatura = int(dbvalue::toInt(q.value(QStringLiteral("FATURA"), i)));
            b.valorRecebido = dbvalue::toDecimal(q.value(QStringLiteral("VALOR"), i));
            b.dataRecebimento = kHoje;
            b.especie = 1;
            b.contaCorrente = semente_baixa::kConta;
            b.planoContas = semente_baixa::kPlanoBaixa;
            // The accounts from which LancamentosDaBaixa makes the entries of the receipt. The
            // amount, date and accounts have to agree with those in b, which is why they are
            // copied from it where they can be; the entries must be in b before InserirBaixa
            // writes it.
            ContasBaixa contas;
            contas.empresa = 1;
            contas.dataRecebimento = kHoje;
            contas.titulo = QStringLiteral("PD%1").arg(pedido, 7, 10, QLatin1Char('0'));
            contas.pedido = pedido;
            contas.contaCorrente = b.contaCorrente;
            contas.planoMovimento = semente_baixa::kPlanoCaixa;
            contas.planoTitulo = semente::kContaCliente;
            contas.planoBaixa = b.planoContas;
            contas.valorRecebido = b.valorRecebido;
            b.lancamentos = LancamentosDaBaixa(contas);
            TDMReceber().InserirBaixa(b);
            // Reaches the cash rows through the link from receipt to entry instead of searching by
            // amount or date. Credits less debits makes it the net money that came in.
            noCaixa += dec(QStringLiteral("SELECT COALESCE(SUM(C.CREDITO - C.DEBITO), 0) FROM RECEBER_BAIXA B JOIN "
                                          "RECEBER_BAIXA_LANCAMENTO L ON L.NUMERO = B.NUMERO JOIN CAIXA C ON "
                                          "C.NUMERO = L.CAIXA WHERE B.FATURA = %1")
                               .arg(b.fatura));
        }
        EXPECT_GT(inteiro(QStringLiteral("SELECT COUNT(*) FROM CAIXA")), caixaAntes);
        EXPECT_EQ(noCaixa, balcao);
    }
    // the cash account's chart account in the journal moved by what the counter charged
    Decimal vendido;
    // The sum over all cases, 430.46, because the journal query below covers the whole company and
    // not one order.
    for (const auto &c : casos)
        vendido += d(c.total);
    EXPECT_EQ(dec(QStringLiteral("SELECT SUM(VALOR) FROM CONTABIL WHERE EMPRESA = 1 AND CONTA_DEVEDORA = %1")
                      .arg(semente_baixa::kPlanoCaixa)),
              vendido);
}

// An order with an item discount invoiced as an NF-e: each item states its
// price, the discounted one its discount (with its share of the invoice's
// discount where there is one), and the document bills the stored invoice.
TEST_F(OrderInvoicing, ANFeDizODescontoNoItemQueOTeve)
{
    dadosDoLeiaute();
    exec(QStringLiteral("UPDATE CLIENTE SET CNPJ = '11.444.777/0001-61' WHERE CLIENTE = 10"));
    // One case with only the item's discount and one that adds the invoice's 5 % and the order's
    // 2.00. The first guards the item without a discount, which must show no vDesc at all; in the
    // second both items have a share.
    const struct {
        const char *pedido; // the order's freight type, DESCONTO_NF and DESCONTO
        std::vector<ValoresDet> itens;
        const char *linhas; // VALOR-DESCONTO=TOTAL of the invoice's lines
    } casos[] = {
        {"TIPO_FRETE = '9'", {{"30.00", "3.00"}, {"40.00", ""}}, "10.00-1.00=27.00 20.00-0.00=40.00"},
        // the lines at 8,55 x 3 = 25,65 and 19,00 x 2 = 38,00 share the 2,00 as 0,81 and 1,19
        {"TIPO_FRETE = '9', DESCONTO_NF = 5, DESCONTO = 2", {{"30.00", "5.16"}, {"40.00", "3.19"}},
         "10.00-1.45=25.65 20.00-1.00=38.00"},
    };
    int pedido = kPedido;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pedido);
        ++pedido;
        semente::pedido(dm.CONEXAO, pedido, semente::kTransacaoContabil);
        semente::item(dm.CONEXAO, pedido, 1, 1, QStringLiteral("10.00"), QStringLiteral("3"), QStringLiteral("1.00"));
        semente::item(dm.CONEXAO, pedido, 2, 2, QStringLiteral("20.00"), QStringLiteral("2"));
        ASSERT_TRUE(semente::aprovar(dm.CONEXAO, pedido, kHoje));
        // The text of the case goes straight after SET. It is applied after the approval, so the
        // receivable compared further down has to be brought to the new total by the invoicing.
        exec(QStringLiteral("UPDATE PEDIDO SET %1 WHERE PEDIDO = %2").arg(QLatin1String(c.pedido)).arg(pedido));
        const ResultadoNFe r = gerar(pedido);
        ASSERT_TRUE(r.ok) << r.mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(texto(QStringLiteral("SELECT LIST(CAST(VALOR AS NUMERIC(15,2)) || '-' || CAST(DESCONTO AS "
                                       "NUMERIC(15,2)) || '=' || CAST(TOTAL AS NUMERIC(15,2)), ' ') FROM (SELECT "
                                       "VALOR, DESCONTO, TOTAL FROM NF_SAIDA_ITEM WHERE NUMERO = %1 ORDER BY ITEM)")
                            .arg(r.numero)),
                  QString::fromLatin1(c.linhas));
        OpcoesDocumentoNFe o;
        o.usuario = QStringLiteral("JOAO");
        const DocumentoNFe doc = MontarDocumentoNFe(dm.CONEXAO, 1, r.numero, o);
        ASSERT_TRUE(doc.gerado) << doc.mensagens.join(QStringLiteral(" | ")).toStdString();
        // In the second case item 1 states 30.00 - 25.65 = 4.35 from its line plus its 0.81 of the
        // order's discount, 5.16 in all. Item 2 states 2.00 + 1.19 = 3.19.
        EXPECT_EQ(valoresDosItens(doc.xml), c.itens) << doc.xml.constData();
        // the document, the stored invoice, its receivable and its book rows are one amount
        const Decimal total = dec(QStringLiteral("SELECT TOTAL FROM NF_SAIDA WHERE NUMERO = %1").arg(r.numero));
        // The total includes the IPI: in the first case 67.00 + 2.70 + 4.00 = 73.70, in the second
        // 68.01.
        EXPECT_EQ(doc.vNF, total);
        EXPECT_TRUE(QString::fromUtf8(doc.xml).contains(QStringLiteral("<vNF>%1</vNF>").arg(total.toString(2, QLatin1Char('.')))));
        EXPECT_EQ(dec(QStringLiteral("SELECT SUM(TOTAL) FROM RECEBER WHERE PEDIDO = %1").arg(pedido)), total);
        EXPECT_EQ(dec(QStringLiteral("SELECT SUM(VALOR_CONTABIL) FROM NF_SAIDA_ESCRITURA WHERE NUMERO = %1")
                          .arg(r.numero)),
                  total);
        if (!PastaEsquemasNFe().isEmpty())
            EXPECT_EQ(ErrosEsquemaNFe(doc.xml).toStdString(), std::string());
    }
}

// An order whose header was never totalled (the checkout's closing lost)
// is approved at what its items are worth; one whose header disagrees with
// its items is refused, naming it, and nothing moves.
TEST_F(OrderInvoicing, AprovacaoTomaOsValoresDosItensOuRecusaQuandoDivergem)
{
    const AutorizacaoPedido quem = supervisor();
    // An order with the header totals it is given and the outcome to expect. receber is read only
    // when the approval should succeed, so a refused case may leave it null.
    struct Caso {
        int pedido;
        const char *cabecalho; // SUBTOTAL, DESCONTO_TABELA, TOTAL set on the header ("" none)
        bool aprovado;
        const char *receber;
    } casos[] = {
        {801, "", true, "85.65"},                                       // never totalled
        {802, "SUBTOTAL = 88.65, DESCONTO_TABELA = 3, TOTAL = 85.65", true, "85.65"}, // as the items
        {803, "SUBTOTAL = 50, DESCONTO_TABELA = 0, TOTAL = 50", false, nullptr},       // not the items'
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pedido);
        semente::pedido(dm.CONEXAO, c.pedido, semente::kTransacaoContabil);
        // The items are worth 18.99 x 3 + 28.68 = 85.65, and 88.65 before the discount of 3.00.
        // The headers in the cases are measured against these sums.
        semente::item(dm.CONEXAO, c.pedido, 1, 1, QStringLiteral("19.99"), QStringLiteral("3"), QStringLiteral("1.00"));
        semente::item(dm.CONEXAO, c.pedido, 2, 2, QStringLiteral("28.68"), QStringLiteral("1"));
        // An empty text means that the header is left as seeded; an UPDATE with nothing after SET
        // would be an error.
        if (*c.cabecalho)
            exec(QStringLiteral("UPDATE PEDIDO SET %1 WHERE PEDIDO = %2").arg(QString::fromLatin1(c.cabecalho)).arg(c.pedido));
        const Decimal estoque = dec(QStringLiteral("SELECT SUM(ESTOQUE) FROM PRODUTO"));
        const ResultadoPedido r = Faturar(dm.CONEXAO, 1, c.pedido, quem, kHoje);
        EXPECT_EQ(r.ok, c.aprovado) << r.mensagem.join(QLatin1Char(' ')).toStdString();
        const QString receber = QStringLiteral("SELECT SUM(TOTAL) FROM RECEBER WHERE PEDIDO = %1").arg(c.pedido);
        if (c.aprovado) {
            EXPECT_EQ(dec(receber), d(c.receber));
            EXPECT_EQ(dec(QStringLiteral("SELECT TOTAL FROM PEDIDO WHERE PEDIDO = %1").arg(c.pedido)), d(c.receber));
            // The approval takes the 3 + 1 units out of stock. A refusal must leave the stock as
            // it was, which the other branch checks.
            EXPECT_EQ(dec(QStringLiteral("SELECT SUM(ESTOQUE) FROM PRODUTO")), estoque - d("4"));
        } else {
            EXPECT_EQ(r.recusa, RecusaPedido::TotaisDivergentes);
            ASSERT_FALSE(r.mensagem.isEmpty());
            // The space after the number makes sure that it stands there whole and is not the
            // beginning of a longer one.
            EXPECT_TRUE(r.mensagem.front().contains(QStringLiteral("pedido %1 ").arg(c.pedido)))
                << r.mensagem.front().toStdString();
            // SUM over no rows gives NULL, not 0, so this shows that no receivable was made at
            // all.
            EXPECT_TRUE(scalar(receber).isNull());
            EXPECT_EQ(texto(QStringLiteral("SELECT SITUACAO FROM PEDIDO WHERE PEDIDO = %1").arg(c.pedido)),
                      QStringLiteral("N"));
            EXPECT_EQ(dec(QStringLiteral("SELECT SUM(ESTOQUE) FROM PRODUTO")), estoque);
        }
    }
}

TEST_F(OrderInvoicingNFCe, SimplesTemOCreditoPelaAliquotaDoItemESemST)
{
    simples();
    pedidoAprovado(kPedido, semente::kTransacaoSimples);
    // Reduced to one line of 100.00, so that the credit reads directly as the rate: 2.5 % of
    // 100.00 = 2.50, where the bracket's rate would give 1.36. The order's discount of 2 stays on
    // the header and does not lower the line's base.
    exec(QStringLiteral("DELETE FROM PEDIDO_ITEM WHERE PEDIDO = %1 AND ITEM = 2").arg(kPedido));
    exec(QStringLiteral("UPDATE PEDIDO_ITEM SET VALOR = 100, DESCONTO = 0, QTD = 1 WHERE PEDIDO = %1").arg(kPedido));
    exec(QStringLiteral("UPDATE PEDIDO SET DESCONTO_NF = 0 WHERE PEDIDO = %1").arg(kPedido));
    const ResultadoNFe r = gerarNFCe();
    ASSERT_TRUE(r.ok) << r.mensagens.join(QStringLiteral(" | ")).toStdString();
    // The rate stands in PCREDSN and the credit in ICMSSN, while ALIQUOTA_ICMS is zero. The last
    // three zeros show that the tax set's substitution of 40 and reduction of 10 were dropped.
    EXPECT_EQ(texto(QStringLiteral("SELECT BCSN || '|' || ICMSSN || '|' || PCREDSN || '|' || ALIQUOTA_ICMS || '|' || "
                                   "BASE_CALCULO_ST || '|' || ALIQUOTA_SUBSTITUICAO || '|' || PREDBCST "
                                   "FROM NF_SAIDA_ITEM WHERE NUMERO = %1")
                          .arg(r.numero)),
              QStringLiteral("100.000000|2.500000|2.500000|0.000000|0.000000|0.000000|0.000000"));
}

TEST_F(OrderInvoicingNFCe, SimplesNoModelo48NaoTemTributos)
{
    simples();
    exec(QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (48, '58', 'MDF-E')"));
    // The model comes from the numbering row, so changing it there is enough to have gerarNFCe
    // issue the invoice under code 48.
    exec(QStringLiteral("UPDATE NFCE SET MODELO = 48"));
    pedidoAprovado(kPedido, semente::kTransacaoSimples);
    const ResultadoNFe r = gerarNFCe();
    ASSERT_TRUE(r.ok) << r.mensagens.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ITEM WHERE NUMERO = %1").arg(r.numero)), 2);
    // Counts the lines that meet all the conditions at once. The answer must be 2, the number of
    // lines found above, so a single tax left on either line makes it fail.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ITEM WHERE NUMERO = %1 AND CST_PIS = 49 AND "
                                     "CST_COFINS = 49 AND CST_IPI = 99 AND CST_ICMS = 102 AND GRUPO_RFB = 0 AND "
                                     "ALIQUOTA_ICMS = 0 AND ALIQUOTA_PIS = 0 AND ALIQUOTA_COFINS = 0 AND "
                                     "ALIQUOTA_IPI = 0 AND BASE_CALCULO_ICMS = 0 AND BASE_CALCULO_PIS = 0 AND "
                                     "BASE_CALCULO_COFINS = 0 AND BASE_CALCULO_IPI = 0 AND BASE_CALCULO_ST = 0 AND "
                                     "PIS = 0 AND COFINS = 0 AND IPI = 0 AND ICMSSN = 0")
                          .arg(r.numero)),
              2);
}

TEST_F(OrderInvoicingNFCe, SemNumeracaoDaNFCeNadaEGravado)
{
    // Removes the row that SetUp wrote. The NF row of the NF-e is still there, and the invoicing
    // must refuse instead of taking its number from that one.
    exec(QStringLiteral("DELETE FROM NFCE"));
    pedidoAprovado();
    const ResultadoNFe r = gerarNFCe();
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_TRUE(r.mensagens.front().startsWith(QStringLiteral("Atenção: Numeração de NFCe não cadastrada")));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA")), 0);
}

} // namespace
