// The money of one sale followed through the books on a database: an order
// billed with IPI and freight is owed at its invoice's total (receivable,
// instalments, the sale's entry); its three slips are paid, one late through
// the bank's return with interest, one early through it with a discount and
// the bank's fee, one by hand with a discount; afterwards the bank account's
// cash book holds what the bank credited and the journal moved the bank's
// chart account by the same amount.
#include "banking/files/return_settlement.h"
#include "invoicing/invoice_book_rows.h"
#include "invoicing/order_invoicing.h"
#include "receivables/settlement_module.h"
#include "receivables/settlement_rules.h"

#include "bank_file_db.h"
#include "tests/invoicing/order_invoicing/invoicing_seed.h"

#include <gtest/gtest.h>

namespace
{

constexpr int kPedido = 810;
const QDate kHoje(2026, 12, 2);

class MoneyRoad : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        semente_baixa::registros(dm.CONEXAO);
        semente::faturamento(dm.CONEXAO);
        for (int p = 1; p <= 2; ++p)
            semente::produto(dm.CONEXAO, p);
        exec(QStringLiteral("UPDATE PRODUTO SET CODIGO_NCM = '12345678'"));
    }
    Decimal dec(const QString &sql) { return dbvalue::toDecimal(scalar(sql)); }
    int inteiro(const QString &sql) { return int(dbvalue::toInt(scalar(sql))); }
    Decimal saldoCaixa()
    {
        return dec(QStringLiteral("SELECT COALESCE(SUM(CREDITO - DEBITO), 0) FROM CAIXA WHERE EMPRESA = 1 AND "
                                  "CONTA_CORRENTE = 1"));
    }
    Decimal saldoDiarioBanco()
    {
        return dec(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN CONTA_DEVEDORA = 300 THEN VALOR ELSE 0 END) - "
                                  "SUM(CASE WHEN CONTA_CREDORA = 300 THEN VALOR ELSE 0 END), 0) FROM CONTABIL "
                                  "WHERE EMPRESA = 1"));
    }
};

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

TEST_F(MoneyRoad, TheInvoiceTotalIsOwedAndTheBooksHoldWhatTheBankCredited)
{
    // the sale: 3 x 10.00 and 2 x 20.00 with 10 % IPI, approved at the order's total
    semente::pedido(dm.CONEXAO, kPedido, semente::kTransacaoContabil);
    semente::item(dm.CONEXAO, kPedido, 1, 1, QStringLiteral("10.00"), QStringLiteral("3"));
    semente::item(dm.CONEXAO, kPedido, 2, 2, QStringLiteral("20.00"), QStringLiteral("2"));
    ASSERT_TRUE(semente::aprovar(dm.CONEXAO, kPedido, kHoje));
    EXPECT_EQ(dec(QStringLiteral("SELECT TOTAL FROM RECEBER WHERE PEDIDO = %1").arg(kPedido)), d("70"));

    // invoiced (IPI 3.00 + 4.00), then 5.00 freight typed and its book rebuilt
    const ResultadoNFe nfe =
        GerarNFe(dm.CONEXAO, 1, kPedido, AutorNota{QStringLiteral("JOAO SILVA"), QStringLiteral("CAIXA01"), kHoje});
    ASSERT_TRUE(nfe.ok) << nfe.mensagens.join(QLatin1Char('\n')).toStdString();
    exec(QStringLiteral("UPDATE NF_SAIDA SET FRETE = 5 WHERE NUMERO = %1").arg(nfe.numero));
    ReconstruirEscrituracaoSaida(dm.CONEXAO, 1, nfe.numero);
    const Decimal vNF = dec(QStringLiteral("SELECT TOTAL FROM NF_SAIDA WHERE NUMERO = %1").arg(nfe.numero));
    EXPECT_EQ(vNF, d("82"));
    EXPECT_EQ(dec(QStringLiteral("SELECT TOTAL FROM RECEBER WHERE PEDIDO = %1").arg(kPedido)), vNF);
    EXPECT_EQ(dec(QStringLiteral("SELECT SUM(PA.VALOR) FROM RECEBER_PARCELA PA JOIN RECEBER R ON R.RECEBER = "
                                 "PA.RECEBER WHERE R.PEDIDO = %1")
                      .arg(kPedido)),
              vNF);
    EXPECT_EQ(dec(QStringLiteral("SELECT C.VALOR FROM CONTABIL C JOIN PEDIDO P ON P.LANCAMENTO_CONTABIL = "
                                 "C.LANCAMENTO WHERE P.PEDIDO = %1")
                      .arg(kPedido)),
              vNF);

    // the three slips: 27.34, 27.33, 27.33
    Query pa(&dm.CONEXAO);
    pa.setSQL(QStringLiteral("SELECT PA.FATURA, PA.VALOR FROM RECEBER_PARCELA PA JOIN RECEBER R ON R.RECEBER = "
                             "PA.RECEBER WHERE R.PEDIDO = :P ORDER BY PA.PARCELA"));
    pa.setParam(QStringLiteral("P"), kPedido);
    pa.Open();
    ASSERT_EQ(pa.RecordCount(), 3);
    std::vector<std::pair<int, Decimal>> slips;
    for (int i = 0; i < 3; ++i)
        slips.emplace_back(int(dbvalue::toInt(pa.value(QStringLiteral("FATURA"), i))),
                           dbvalue::toDecimal(pa.value(QStringLiteral("VALOR"), i)));
    pa.Close();
    EXPECT_EQ(slips[0].second, d("27.34"));

    // the bank's return: the first late with 0.82 interest, the second
    // early with a 0.50 discount and a 1.85 fee
    auto titulo = [&](int linha, int i, const char *juros, const char *desconto, const char *tarifa) {
        TituloRetorno t;
        t.linha = linha;
        t.chave = QString::number(slips[size_t(i)].first);
        t.ocorrencia = QStringLiteral("06");
        t.pagamento = true;
        t.valorPago = slips[size_t(i)].second;
        t.juros = d(juros);
        t.descontos = d(desconto);
        t.tarifa = d(tarifa);
        t.dataCredito = QDate(2027, 1, 5);
        return t;
    };
    const ResultadoRetorno r =
        BaixarRetorno(dm.CONEXAO, {semente_baixa::kConta, 1}, {titulo(2, 0, "0.82", "0", "0"), titulo(3, 1, "0", "0.50", "1.85")});
    ASSERT_EQ(r.quantos(SituacaoRetorno::Baixado), 2) << r.resumo().toStdString();
    const Decimal creditoRetorno = slips[0].second + d("0.82") + slips[1].second - d("0.50") - d("1.85");
    EXPECT_EQ(saldoCaixa(), creditoRetorno);
    EXPECT_EQ(saldoDiarioBanco(), saldoCaixa());

    // the third by hand, with a 0.33 discount, posted as the settlement form posts it
    DadosBaixa b;
    b.fatura = slips[2].first;
    b.valorRecebido = slips[2].second;
    b.descontos = d("0.33");
    b.dataRecebimento = QDate(2027, 1, 6);
    b.especie = 1;
    b.contaCorrente = semente_baixa::kConta;
    b.planoContas = semente_baixa::kPlanoBaixa;
    ContasBaixa c;
    c.empresa = 1;
    c.dataRecebimento = b.dataRecebimento;
    c.titulo = QStringLiteral("PD0000810");
    c.pedido = kPedido;
    c.contaCorrente = b.contaCorrente;
    c.planoMovimento = semente_baixa::kPlanoCaixa;
    c.planoTitulo = semente::kContaCliente;
    c.planoBaixa = b.planoContas;
    c.planoDesconto = semente_baixa::kPlanoDesconto;
    c.valorRecebido = b.valorRecebido;
    c.descontos = b.descontos;
    b.lancamentos = LancamentosDaBaixa(c);
    TDMReceber().InserirBaixa(b);

    EXPECT_EQ(saldoCaixa(), creditoRetorno + slips[2].second - d("0.33"));
    EXPECT_EQ(saldoCaixa(), vNF + d("0.82") - d("0.50") - d("1.85") - d("0.33"));
    EXPECT_EQ(saldoDiarioBanco(), saldoCaixa());
    // every slip settled whole, the discounts and the fee as expenses
    EXPECT_EQ(dec(QStringLiteral("SELECT SUM(PA.VALOR - PA.VALOR_RECEBIDO) FROM RECEBER_PARCELA PA JOIN RECEBER R ON "
                                 "R.RECEBER = PA.RECEBER WHERE R.PEDIDO = %1")
                      .arg(kPedido)),
              Decimal());
    EXPECT_EQ(dec(QStringLiteral("SELECT SUM(VALOR) FROM CONTABIL WHERE CONTA_DEVEDORA = 500 AND CONTA_CREDORA = 300")),
              d("0.83"));
    EXPECT_EQ(dec(QStringLiteral("SELECT SUM(VALOR) FROM CONTABIL WHERE CONTA_DEVEDORA = 700 AND CONTA_CREDORA = 300")),
              d("1.85"));
    EXPECT_EQ(dec(QStringLiteral("SELECT SUM(TARIFA) FROM RECEBER_BAIXA")), d("1.85"));
}

} // namespace
