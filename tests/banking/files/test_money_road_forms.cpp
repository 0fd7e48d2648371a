// The money of one sale along the bank's forms: an order billed with IPI and
// freight is approved and invoiced, its three slips go to the SICOOB setup;
// the remittance form, driven by keys, lists them at the invoice's amounts
// and writes the file that records them as sent; a return written in the
// bank's layout (one paid late with interest, one early with a discount,
// one on time, each with the bank's fee) is read on the same form's return
// page and confirmed. At every step the amounts are read back: receivable,
// instalments, the sale's entry, the file's records, the settlements, the
// cash book and the journal's bank account.
#include "banking/files/sicoob_form.h"
#include "invoicing/invoice_book_rows.h"
#include "invoicing/order_invoicing.h"

#include "bank_file_db.h"
#include "sicoob_return_file.h"
#include "tests/invoicing/order_invoicing/invoicing_seed.h"

#include "core/ui/form_driver.h"

#include <QDir>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace
{

constexpr int kPedido = 810;
const QDate kHoje(2026, 12, 2);

class MoneyRoadForms : public BankFileFormDb
{
protected:
    void SetUp() override
    {
        BankFileFormDb::SetUp();
        semente::faturamento(dm.CONEXAO);
        for (int p = 1; p <= 2; ++p)
            semente::produto(dm.CONEXAO, p);
        exec(QStringLiteral("UPDATE PRODUTO SET CODIGO_NCM = '12345678'"));
        // the sale's slips go to the SICOOB setup 2, in three instalments
        exec(QStringLiteral("UPDATE ESPECIE SET CODIGO_COBRANCA = 2, BANCO = 756 WHERE ESPECIE = 1"));
        exec(QStringLiteral("UPDATE FORMAPGTO SET PARCELAS = 3"));
    }
    Decimal valor(const QString &sql) { return dbvalue::toDecimal(scalar(sql)); }
    QString doPedido(const char *sql) const { return QString::fromLatin1(sql).arg(kPedido); }
    Decimal saldoCaixa()
    {
        return valor(QStringLiteral("SELECT COALESCE(SUM(CREDITO - DEBITO), 0) FROM CAIXA WHERE EMPRESA = 1 AND "
                                    "CONTA_CORRENTE = 1"));
    }
    Decimal saldoDiarioBanco()
    {
        return valor(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN CONTA_DEVEDORA = 300 THEN VALOR ELSE 0 END) - "
                                    "SUM(CASE WHEN CONTA_CREDORA = 300 THEN VALOR ELSE 0 END), 0) FROM CONTABIL "
                                    "WHERE EMPRESA = 1"));
    }
    Decimal diario(int devedora, int credora)
    {
        return valor(QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) FROM CONTABIL WHERE EMPRESA = 1 AND "
                                    "CONTA_DEVEDORA = %1 AND CONTA_CREDORA = %2")
                         .arg(devedora)
                         .arg(credora));
    }
    static QString vistos() { return Dialogs::shownTexts().join(QLatin1Char('|')); }
};

struct Parcela {
    int fatura;
    Decimal valor;
};

} // namespace

TEST_F(MoneyRoadForms, TheInvoiceTotalTravelsThroughRemittanceAndReturnIntoTheBooks)
{
    // 1. the order: 3 x 10.00 and 2 x 20.00, approved at its 70.00
    semente::pedido(dm.CONEXAO, kPedido, semente::kTransacaoContabil);
    semente::item(dm.CONEXAO, kPedido, 1, 1, QStringLiteral("10.00"), QStringLiteral("3"));
    semente::item(dm.CONEXAO, kPedido, 2, 2, QStringLiteral("20.00"), QStringLiteral("2"));
    ASSERT_TRUE(semente::aprovar(dm.CONEXAO, kPedido, kHoje));
    EXPECT_EQ(valor(doPedido("SELECT TOTAL FROM RECEBER WHERE EMPRESA = 1 AND PEDIDO = %1")), dec("70"));

    // 2. invoiced: 10 % IPI (3.00 + 4.00), then 5.00 freight and the book rebuilt
    const ResultadoNFe nfe =
        GerarNFe(dm.CONEXAO, 1, kPedido, AutorNota{QStringLiteral("JOAO SILVA"), QStringLiteral("CAIXA01"), kHoje});
    ASSERT_TRUE(nfe.ok) << nfe.mensagens.join(QLatin1Char('\n')).toStdString();
    exec(QStringLiteral("UPDATE NF_SAIDA SET FRETE = 5 WHERE NUMERO = %1").arg(nfe.numero));
    ReconstruirEscrituracaoSaida(dm.CONEXAO, 1, nfe.numero);
    const Decimal vNF = valor(QStringLiteral("SELECT TOTAL FROM NF_SAIDA WHERE NUMERO = %1").arg(nfe.numero));
    EXPECT_EQ(vNF, dec("82"));
    EXPECT_EQ(valor(QStringLiteral("SELECT IPI FROM NF_SAIDA WHERE NUMERO = %1").arg(nfe.numero)), dec("7"));
    EXPECT_EQ(valor(doPedido("SELECT TOTAL FROM RECEBER WHERE EMPRESA = 1 AND PEDIDO = %1")), vNF);
    EXPECT_EQ(valor(doPedido("SELECT C.VALOR FROM CONTABIL C JOIN PEDIDO P ON P.LANCAMENTO_CONTABIL = C.LANCAMENTO "
                             "WHERE P.EMPRESA = 1 AND P.PEDIDO = %1")),
              vNF);

    // 3. the slips: three instalments of the SICOOB setup summing to the invoice
    std::vector<Parcela> parcelas;
    {
        Query q(&dm.CONEXAO);
        q.setSQL(doPedido("SELECT PA.FATURA, PA.VALOR, PA.BANCO, PA.CODIGO_COBRANCA FROM RECEBER_PARCELA PA JOIN "
                          "RECEBER R ON R.RECEBER = PA.RECEBER WHERE R.EMPRESA = 1 AND R.PEDIDO = %1 ORDER BY "
                          "PA.PARCELA"));
        q.Open();
        ASSERT_EQ(q.RecordCount(), 3);
        for (int i = 0; i < 3; ++i) {
            parcelas.push_back({int(dbvalue::toInt(q.value(QStringLiteral("FATURA"), i))),
                                dbvalue::toDecimal(q.value(QStringLiteral("VALOR"), i))});
            EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("BANCO"), i)), 756);
            EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("CODIGO_COBRANCA"), i)), semente_arquivos::kCobranca);
        }
    }
    EXPECT_EQ(parcelas[0].valor, dec("27.34"));
    EXPECT_EQ(parcelas[1].valor, dec("27.33"));
    EXPECT_EQ(parcelas[2].valor, dec("27.33"));

    // 4. the remittance form by keys: the setup, the day of the sale, "&Gerar"
    const QString remessas = pasta_.filePath(QStringLiteral("c/remessa"));
    {
        TfrmRemessa756 f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.type(QStringLiteral("txtCodigo"), QStringLiteral("2"));
            d.key(QStringLiteral("txtCodigo"), Qt::Key_Return);
            EXPECT_EQ(f.pnl_banco->text(), QStringLiteral("SICOOB CENTRO"));
            EXPECT_EQ(f.txtSequencia->text(), QStringLiteral("7"));
            f.txtDTInicial->setText(kHoje.toString(QStringLiteral("dd/MM/yyyy")));
            f.txtDTFinal->setText(kHoje.toString(QStringLiteral("dd/MM/yyyy")));
            d.focus(QStringLiteral("txtDTFinal"));
            d.key(QStringLiteral("txtDTFinal"), Qt::Key_Return);
            // only the sale's three, at the invoice's amounts
            ASSERT_EQ(f.dbgCobranca->rowCount(), 3);
            EXPECT_EQ(f.dbgCobranca->item(0, 4)->text(), QStringLiteral("27,34"));
            EXPECT_EQ(f.dbgCobranca->item(1, 4)->text(), QStringLiteral("27,33"));
            EXPECT_EQ(f.dbgCobranca->item(2, 4)->text(), QStringLiteral("27,33"));
            ASSERT_TRUE(f.cmdGerar->isEnabled());
            Dialogs::script({});
            d.click(QStringLiteral("cmdGerar"));
            EXPECT_TRUE(vistos().contains(QStringLiteral("CNAB 400 GERADO !"))) << vistos().toStdString();
            EXPECT_EQ(f.txtSequencia->text(), QStringLiteral("8"));
        });
    }
    const QString arquivoRemessa = QDir(remessas).filePath(QStringLiteral("remessa7.txt"));
    EXPECT_EQ(RegistroFixo::LerLinhasArquivo(arquivoRemessa).size(), 5); // header, three titles, trailer
    EXPECT_EQ(remessa(), 8);
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(VALOR) FROM REMESSA_PARCELA WHERE EMPRESA = 1 AND CODIGO_COBRANCA = 2 "
                                   "AND REMESSA = 7")),
              vNF);
    for (const Parcela &p : parcelas) {
        SCOPED_TRACE(p.fatura);
        EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM REMESSA_PARCELA WHERE EMPRESA = 1 AND FATURA = %1")
                            .arg(p.fatura)),
                  p.valor);
    }

    // 5. the bank's return in its layout: the first late with 0.82 interest,
    // the second early with a 0.50 discount, the third on time; 1.85 fee each
    const QByteArray f0 = QByteArray::number(parcelas[0].fatura), f1 = QByteArray::number(parcelas[1].fatura),
                     f2 = QByteArray::number(parcelas[2].fatura);
    const QString arquivoRetorno = pasta_.filePath(QStringLiteral("retorno.ret"));
    retorno_teste::gravar(arquivoRetorno, retorno_teste::linhas({{f0.constData(), "06", "28.16", "0.82"},
                                                                 {f1.constData(), "06", "26.83", "0", "0.50"},
                                                                 {f2.constData(), "06", "27.33"}}));
    {
        TfrmRemessa756 f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.type(QStringLiteral("txtCodigo"), QStringLiteral("2"));
            d.key(QStringLiteral("txtCodigo"), Qt::Key_Return);
            f.pgcPaginas->setCurrentIndex(1);
            d.type(QStringLiteral("txtConta"), QStringLiteral("1"));
            d.focus(QStringLiteral("txtConta"));
            d.key(QStringLiteral("txtConta"), Qt::Key_Return);
            d.type(QStringLiteral("txtEspecie"), QStringLiteral("1"));
            d.focus(QStringLiteral("txtEspecie"));
            d.key(QStringLiteral("txtEspecie"), Qt::Key_Return);
            f.txtArquivoRetorno->setText(arquivoRetorno);
            Dialogs::script({});
            d.click(QStringLiteral("cmdCarregar"));
            EXPECT_TRUE(Dialogs::shownTexts().isEmpty()) << vistos().toStdString();
            ASSERT_EQ(f.Boleto->rowCount(), 3);
            EXPECT_EQ(f.Boleto->item(0, 11)->text().trimmed(), QStringLiteral("0,82"));
            // listed, nothing settled yet
            EXPECT_EQ(recebido(parcelas[0].fatura), Decimal());
            ASSERT_TRUE(f.cmdConfirmar->isEnabled());
            Dialogs::script({Dialogs::Yes});
            d.click(QStringLiteral("cmdConfirmar"));
            EXPECT_TRUE(vistos().contains(QStringLiteral("3 baixado(s), 0 ignorado(s), 0 recusado(s)")))
                << vistos().toStdString();
        });
    }

    // 6. the settlements: every slip whole, the interest and the discount
    // stored, the fee with each
    const struct {
        const char *juros, *desconto, *noCaixa;
    } esperado[] = {{"0.82", "0", "26.31"}, {"0", "0.50", "24.98"}, {"0", "0", "25.48"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(parcelas[i].fatura);
        EXPECT_EQ(recebido(parcelas[i].fatura), parcelas[i].valor);
        EXPECT_EQ(baixa(parcelas[i].fatura),
                  (std::vector<Decimal>{parcelas[i].valor, dec(esperado[i].juros), dec(esperado[i].desconto)}));
        EXPECT_EQ(valor(QStringLiteral("SELECT TARIFA FROM RECEBER_BAIXA WHERE FATURA = %1").arg(parcelas[i].fatura)),
                  dec("1.85"));
        // 7. the cash book: what the bank credited for the title
        EXPECT_EQ(entradaNoCaixa(parcelas[i].fatura), dec(esperado[i].noCaixa));
    }
    const Decimal credito = vNF + dec("0.82") - dec("0.50") - dec("5.55");
    EXPECT_EQ(credito, dec("76.77"));
    EXPECT_EQ(saldoCaixa(), credito);

    // 8. the journal: the bank's account moved as the cash book, the
    // discount and the fees as expenses against it
    EXPECT_EQ(saldoDiarioBanco(), saldoCaixa());
    EXPECT_EQ(diario(semente_baixa::kPlanoDesconto, semente_baixa::kPlanoCaixa), dec("0.50"));
    EXPECT_EQ(diario(semente_baixa::kPlanoTarifa, semente_baixa::kPlanoCaixa), dec("5.55"));
    EXPECT_EQ(diario(semente_baixa::kPlanoCaixa, semente_baixa::kPlanoJuro), dec("0.82"));
}
