// The slip of one instalment for each bank the receivables serve: the
// numbers, parties and instruction lines that go into the kit's title; the
// page that comes out of it, element by element, with its bar code read back
// from the drawn picture and its typeable line the kit's; the dot-matrix
// forms.
#include "slip_fixture.h"

#include "receivables/slips/dot_matrix_slips.h"

#include "banking/slipkit/slip_error.h"
#include "banking/slips/slip_page.h"

#include "core/report/text_report.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the slip preparation for the banks listed here and follows the result to paper. An
// instalment and a setup from the fixture become a title with its numbers, parties and instruction
// lines; the title fills a page whose fields are compared by name and position; the page is drawn,
// and the bar code is read back by an outside program. The dot-matrix forms take instalments
// directly and are checked by line and column. Tests that loop over this list apply one rule to
// each bank, while those with their own tables spell out how banks differ.
const int kBancos[] = {1, 104, 341, 399, 275, 237, 756, 3, 97};

// the bar code read back from the page's picture by zbar (I2/5 only)
QString lerCodigoDeBarras(const QImage &pagina, int dpi)
{
    // the clearing copy's bar code box with a quiet zone around it
    const double px = 25.4 / 96, mm = dpi / 25.4;
    // The box is given in units of 1/96 inch (px is one of them in millimetres) and cut out in
    // dots. The code starts 1034 units down, 273.6 mm, and is 389 by 49 units, about 102.9 by 13
    // mm. The cut leaves 6 mm at each side and 4 mm above and below, because a reader needs white
    // space around the bars.
    const QRect caixa(int((TBoleto::MargemEsquerdaMM - 6) * mm), int((1034 * px - 4) * mm), int((389 * px + 12) * mm),
                      int((49 * px + 8) * mm));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("barras.png"));
    // The marker text can't equal a 44-digit code, so a failed save shows up in the caller's
    // comparison.
    if (!pagina.copy(caixa).save(arquivo))
        return QStringLiteral("<sem arquivo>");
    QProcess zbar;
    // The order of the last two options matters: all code types are switched off first and then
    // I2/5 alone is switched on. With --raw the output is the digits without a type in front.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                                           QStringLiteral("-Si25.enable"), arquivo});
    zbar.waitForFinished(20000);
    return QString::fromLatin1(zbar.readAllStandardOutput()).trimmed();
}

QString texto(const TBoleto &b, const char *nome) { return b.elemento(QString::fromLatin1(nome)).texto; }

} // namespace

TEST(SlipPreparation, EveryBankGivesAPageWhoseCodesAreTheKitsAndWhoseBarCodeReadsBack)
{
    // Checked before the loop, so a missing program gives one clear message and not a failed
    // reading for each bank.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) << "zbar-tools missing";
    for (int banco : kBancos) {
        SCOPED_TRACE(banco);
        const auto t = PrepararTituloBoleto(parcelaDeTeste(banco), setupDeTeste(banco), banco);
        TBoleto b;
        PrepararBoleto(*t, b);
        const TgbCobCodBar codigo = t->GerarCodigoBarra();
        // A bank slip's bar code has 44 digits; the reading at the end of the loop is compared
        // with this same code.
        ASSERT_EQ(codigo.Codigo.size(), 44);
        const TextosBoleto textos = t->TextosDoBanco();
        const TgbBanco &kit = t->Cedente.ContaBancaria.Banco;
        // the same slip in the three parts, each field at its place
        const struct {
            const char *campo;
            QString esperado;
            // The boxes are written out for all three parts because no single offset fits: the
            // step from one part to the next is 359 or 360, and the due date box is also narrower
            // and starts further right in the first part.
            QRect p1, p2, p3;
        } campos[] = {
            {"txtDataVencimento", QStringLiteral("04/02/2026"), {512, 46, 177, 17}, {510, 406, 179, 16}, {510, 765, 179, 16}},
            {"txtCodigoBanco", kit.Codigo() + QLatin1Char('-') + kit.Digito(), {136, 5, 84, 30}, {136, 365, 84, 30}, {136, 724, 84, 30}},
            {"txtNossoNumero", textos.NossoNumero, {510, 96, 179, 15}, {510, 455, 179, 15}, {510, 814, 179, 15}},
            {"txtAgenciaCodigoCedente", textos.AgenciaCodigoCedente, {510, 71, 179, 15}, {510, 431, 179, 15}, {510, 790, 179, 15}},
            {"txtCodigoBaixa", t->SeuNumero, {528, 294, 181, 16}, {528, 653, 181, 16}, {528, 1012, 181, 16}},
            {"txtNumeroDocumento", t->NumeroDocumento, {128, 96, 103, 15}, {128, 455, 103, 15}, {128, 814, 103, 15}},
            {"txtSacadoCPFCGC", QStringLiteral("CNPJ: 12.345.678/0001-95"), {528, 264, 181, 25}, {528, 623, 181, 25}, {528, 982, 181, 25}},
            {"txtEspecieMoeda", QStringLiteral("R$"), {179, 120, 52, 15}, {179, 479, 52, 15}, {179, 838, 52, 15}},
        };
        for (const auto &c : campos) {
            SCOPED_TRACE(c.campo);
            const QString nome = QString::fromLatin1(c.campo);
            const QRect caixas[] = {c.p1, c.p2, c.p3};
            // A field has its bare name in the first part and the suffix 2 or 3 in the others.
            const QString nomes[] = {nome, nome + QLatin1Char('2'), nome + QLatin1Char('3')};
            for (int parte = 0; parte < 3; ++parte) {
                EXPECT_EQ(b.elemento(nomes[parte]).texto, c.esperado);
                EXPECT_EQ(b.elemento(nomes[parte]).caixa, caixas[parte]);
            }
        }
        EXPECT_EQ(texto(b, "txtValorDocumento"), QStringLiteral("100,00"));
        EXPECT_EQ(texto(b, "txtLinhaDigitavel3"), codigo.GerarLinhaDigitavel());
        EXPECT_EQ(b.elemento(QStringLiteral("txtLinhaDigitavel3")).caixa, QRect(224, 735, 481, 19));
        // lerCodigoDeBarras cuts out the picture by these same numbers, so the two must be changed
        // together.
        EXPECT_EQ(b.elemento(QStringLiteral("imgCodigoBarras3")).caixa, QRect(0, 1034, 389, 49));
        EXPECT_EQ(b.titulo, QStringLiteral("Cobrança - ") + kit.Nome() + QStringLiteral(" - Sacado: ") + t->Sacado.Nome);

        // Drawing and cutting use one resolution. With a different one in the reader, the box
        // would land elsewhere on the page.
        const QImage pagina = GerarImagemBoleto(*t, ResolucaoImagemBoleto);
        EXPECT_EQ(lerCodigoDeBarras(pagina, ResolucaoImagemBoleto), codigo.Codigo);
    }
}

TEST(SlipPreparation, NumbersAndPartiesFollowEachBanksRules)
{
    // Invoice 345 goes through each bank's pattern. Bank 1 with a seven-digit agreement adds the
    // cooperado 12 as 0012 and the invoice as 000345; with six digits it adds 00345. Bank 341 puts
    // eight digits after the agreement and bank 275 four. Banks 237 and 756 leave the agreement
    // out and fill to 11 and 7 digits. The payer is shown with the customer code 00010 in front
    // except at banks 1 and 97, and banks 275, 237 and 756 use the trade name.
    struct Caso {
        int banco;
        const char *convenio;
        const char *seuNumero, *documento, *nossoNumero, *sacado;
    } casos[] = {
        {1, "1234567", "0000345", "0000345", "12345670012000345", "MERCADO BOM LTDA"},
        {1, "123456", "0000345", "0000345", "12345600345", "MERCADO BOM LTDA"},
        // Caixa (SIGCB): the instalment is the sequence, whatever the agreement
        {104, "1234567", "345", "000345", "345", "00010-MERCADO BOM LTDA"},
        {341, "12345", "345", "000345", "1234500000345", "00010-MERCADO BOM LTDA"},
        {399, "1234567", "345", "000345", "12345670000000345", "00010-MERCADO BOM LTDA"},
        {275, "12345", "345", "000345", "123450345", "00010-MERCADO BOM"},
        {237, "12345", "345", "0000345", "00000000345", "00010-MERCADO BOM"},
        {756, "12345", "345", "0000345", "0000345", "00010-MERCADO BOM"},
        {3, "12345", "345", "345   ", "12345000000000345", "00010-MERCADO BOM LTDA"},
        {97, "12345", "0000345", "0000345", "09710012987654000345", "MERCADO BOM LTDA"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.banco);
        SetupBoleto s = setupDeTeste(c.banco);
        s.convenio = QString::fromLatin1(c.convenio);
        // A short agency and a code with blanks on both sides: the number expected for bank 97
        // holds 0012 and 987654, so one is filled with zeros and the other trimmed.
        if (c.banco == 97) {
            s.agencia = QStringLiteral("12");
            s.cedente = QStringLiteral("  987654  ");
        }
        const auto t = PrepararTituloBoleto(parcelaDeTeste(c.banco), s, c.banco);
        EXPECT_EQ(t->SeuNumero, QString::fromLatin1(c.seuNumero));
        EXPECT_EQ(t->NumeroDocumento, QString::fromLatin1(c.documento));
        EXPECT_EQ(t->NossoNumero, QString::fromLatin1(c.nossoNumero));
        EXPECT_EQ(t->Sacado.Nome, QString::fromLatin1(c.sacado));
        EXPECT_EQ(t->Sacado.TipoInscricao, tiPessoaJuridica);
        EXPECT_EQ(t->EspecieDocumento, edDuplicataMercantil);
        // These three banks take the beneficiary code from the setup's cedente. The others take
        // the account number 12345; the cases of banks 1 and 399, whose agreement is a different
        // number, show that it is not the agreement.
        const bool doSetup = c.banco == 756 || c.banco == 97 || c.banco == 104;
        EXPECT_EQ(t->Cedente.CodigoCedente, doSetup ? QStringLiteral("987654") : QStringLiteral("12345"));
    }
    // the beneficiary of the cooperative carries the company's tax id
    const auto credisis = PrepararTituloBoleto(parcelaDeTeste(97), setupDeTeste(97), 97);
    EXPECT_EQ(credisis->Cedente.Nome, QStringLiteral("LOJA TESTE LTDA    11.222.333/0001-81"));
    // a payer that is neither a person nor a firm: no tax id, shown bare
    ParcelaBoleto outro = parcelaDeTeste(1);
    // The fixture's CNPJ is still filled in, so the empty tax id below comes from the kind of
    // payer and not from missing data.
    outro.pessoa = QStringLiteral("X");
    const auto t = PrepararTituloBoleto(outro, setupDeTeste(1), 1);
    EXPECT_EQ(t->Sacado.TipoInscricao, tiOutro);
    EXPECT_TRUE(t->Sacado.NumeroCPFCGC.isEmpty());
}

// The payer's house number on the slip and in the kit's files: a payer
// without one is "S/N", never a number 0.
TEST(SlipPreparation, APayerWithoutAHouseNumberIsWrittenSN)
{
    const struct {
        int numero;
        const char *esperado;
    } casos[] = {{45, "45"}, {0, "S/N"}, {-1, "S/N"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        ParcelaBoleto p = parcelaDeTeste(1);
        p.numero = c.numero;
        // Each house number is tried at each bank, so the rule cannot be lost in the lines that
        // prepare one particular bank.
        for (int banco : kBancos) {
            SCOPED_TRACE(banco);
            p.banco = banco;
            EXPECT_EQ(PrepararTituloBoleto(p, setupDeTeste(banco), banco)->Sacado.Endereco.Numero.toStdString(), c.esperado);
        }
    }
}

TEST(SlipPreparation, PartlyReceivedInstalmentChargesWhatIsOpenAtEveryBank)
{
    ParcelaBoleto p = parcelaDeTeste(1);
    // 40,00 of the 100,00 is already paid, leaving 60,00, which the bar code carries as 0000006000
    // cents. Interest of 1% a day on the whole 100,00 is 1,00; on the open value it would be 0,60,
    // and the last check would fail.
    p.recebido = dec("40.00");
    p.juroMora = dec("1");
    for (int banco : kBancos) {
        SCOPED_TRACE(banco);
        p.banco = banco;
        const auto t = PrepararTituloBoleto(p, setupDeTeste(banco), banco);
        EXPECT_EQ(t->ValorDocumento, dec("60.00"));
        // and its bar code asks it: positions 10-19 hold the value in cents
        EXPECT_EQ(t->GerarCodigoBarra().Codigo.mid(9, 10), QStringLiteral("0000006000"));
        // the daily interest is worked out on the whole instalment
        EXPECT_TRUE(t->Instrucoes.join(QLatin1Char('|')).contains(QStringLiteral("1,00"))) << t->Instrucoes.join(QLatin1Char('|')).toStdString();
    }
}

TEST(SlipPreparation, InstructionLinesPerBankKeepTheTitleAndInvoiceLinesBeforeTheDiscount)
{
    ParcelaBoleto p = parcelaDeTeste(1);
    p.numeroNF = QStringLiteral("77");
    p.chaveNFe = QStringLiteral("K44");
    p.desconto = dec("5.00");
    p.juroMora = dec("0.5");
    // The fine is a percentage: 2% of 100,00 is 2,00. It is set for all the cases, but just the
    // texts of banks 756, 237 and 97 have a line for it.
    p.multa = dec("2");
    // The portal's address is taken from the function that the slips use, so the expected lines
    // follow it if it changes.
    const QString portal = EnderecoPortalNFe();
    const QString titulo = QStringLiteral("NF123   Parcela :1/3");
    // The two bars in a row are the third message, which the fixture leaves empty; it keeps its
    // line so that MSG 4 stays in fourth place.
    const QString msgs = QStringLiteral("NAO RECEBER APOS 30 DIAS|MSG 2||MSG 4");
    // The lines are joined with bars, so one text checks wording, order and empty lines together.
    // The banks differ in whether the title or the invoice comes first, in a blank before the
    // colon of the NFe key, and in upper or lower case. Bank 3 puts its agreement line where the
    // others have MSG 5.
    struct Caso {
        int banco;
        QString esperado;
    } casos[] = {
        {1, titulo + "|Nota Fiscal 77   |" + portal + "   Chave NFe :K44|DESCONTO DE R$ 5,00 ATE 04/02/2026||"
                "APOS 04/02/2026 MORA DIARIA DE R$ 0,50|" + msgs + "|MSG 5"},
        {341, titulo + "|Nota Fiscal 77   |" + portal + "   Chave NFe:K44|DESCONTO DE R$ 5,00 ATE 04/02/2026||"
                  "APOS 04/02/2026 MORA DIARIA DE R$ 0,50|" + msgs + "|MSG 5"},
        {104, "Nota Fiscal 77    " + titulo + "|" + portal + "   Chave NFe:K44|DESCONTO DE R$ 5,00 ATE 04/02/2026||"
                  "APOS 04/02/2026 MORA DIARIA DE R$ 0,50|" + msgs + "|MSG 5"},
        // SICOOB prints the fine its files register
        {756, "Nota Fiscal 77    " + titulo + "|" + portal + "   Chave NFe:K44|DESCONTO DE R$ 5,00 ATE 04/02/2026||"
                  "APOS 04/02/2026 MORA DIARIA DE R$ 0,50||Multa 2,00|" + msgs + "|MSG 5"},
        {237, titulo + "|Nota Fiscal 77   |" + portal + "   Chave NFe:K44|DESCONTO DE R$ 5,00 Até 04/02/2026||"
                  "APOS 04/02/2026 Mora diária de r$ 0,50||Multa 2,00|" + msgs + "|MSG 5"},
        {97, "DOC.:" + titulo + "|Nota Fiscal 77   |" + portal + "   Chave NFe:K44|DESCONTO DE R$ 5,00 até 04/02/2026||"
                 "Após 04/02/2026 cobrar juros : 0,50 ao dia||Multa 2,00|" + msgs + "|MSG 5"},
        {3, "Nota Fiscal 77    " + titulo + "|" + portal + "   Chave NFe:K44|DESCONTO DE R$ 5,00 ATE 04/02/2026||"
                "APOS 04/02/2026 MORA DIARIA DE R$ 0,50|" + msgs + "|ARRECADAÇÃO BASA CONVENIO 1234 AGENCIA 1234-5"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.banco);
        p.banco = c.banco;
        EXPECT_EQ(PrepararTituloBoleto(p, setupDeTeste(c.banco), c.banco)->Instrucoes.join(QLatin1Char('|')), c.esperado);
    }
    // no invoice: the banks of the invoice-and-title lines have no title line;
    // BASA without discount and interest starts with two empty lines
    ParcelaBoleto simples = parcelaDeTeste(3);
    EXPECT_EQ(PrepararTituloBoleto(simples, setupDeTeste(3), 3)->Instrucoes.join(QLatin1Char('|')),
              "||" + msgs + "|ARRECADAÇÃO BASA CONVENIO 1234 AGENCIA 1234-5");
    simples.banco = 756;
    // Bank 756 keeps no place for the lines it lacks: without invoice, discount and interest, the
    // first message is the first line.
    EXPECT_EQ(PrepararTituloBoleto(simples, setupDeTeste(756), 756)->Instrucoes.join(QLatin1Char('|')), msgs + "|MSG 5");
}

TEST(SlipPreparation, EachSlipStartsFreshAndAnUnknownBankGivesNoSlip)
{
    // The order is deliberate: bank 237 prints the payment place of its setup, and bank 1 comes
    // next with the same text in its setup but must show its own. A value carried over from the
    // slip before would be seen here.
    const auto bradesco = PrepararTituloBoleto(parcelaDeTeste(237), setupDeTeste(237), 237);
    EXPECT_EQ(bradesco->LocalPagamento, QStringLiteral("PAGAVEL PREFERENCIALMENTE NO BRADESCO"));
    const auto brasil = PrepararTituloBoleto(parcelaDeTeste(1), setupDeTeste(1), 1);
    EXPECT_EQ(brasil->LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    try {
        PrepararTituloBoleto(parcelaDeTeste(999), setupDeTeste(999), 999);
        // Reached when no exception came, so a slip made for an unknown bank fails the test.
        FAIL() << "a slip for bank 999";
    } catch (const ErroBoleto &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Os boletos para o banco 999 não estão disponíveis"));
    }
    // The invoice is filled with zeros to seven digits in the file name. The folder in front of it
    // is not checked.
    EXPECT_TRUE(ArquivoImagemBoleto(345).endsWith(QStringLiteral("boleto0000345.jpg")));
}

TEST(DotMatrixSlips, ThreeInstalmentsOfCaixaGiveThreePagesWithTheirDueDatesAndCodes)
{
    std::vector<ParcelaBoleto> parcelas;
    // The three instalments get invoices 341 to 343 and fall due on 04/02, 06/03 and 05/04/2026.
    // The second alone has a discount, so the other pages show whether its line stays blank.
    for (int k = 1; k <= 3; ++k) {
        ParcelaBoleto p = parcelaDeTeste(104);
        p.parcela = k;
        p.fatura = 340 + k;
        p.vencimento = QDate(2026, 1, 5).addDays(30 * k);
        p.taxa = dec("2.50");
        p.desconto = k == 2 ? dec("3.00") : Decimal();
        p.juroMora = dec("1");
        p.multa = dec("2");
        parcelas.push_back(p);
    }
    SetupBoleto s = setupDeTeste(104);
    // Messages 1 and 3 are switched on. Message 2 has a text but no flag, and its line must stay
    // blank without moving the lines below it up.
    s.imprimirMensagem[0] = true;
    s.imprimirMensagem[2] = true;
    TextReport r;
    // The setup is asked for through a function, once the instalment is known, so a run can mix
    // setups. Here the same one is given for all three.
    EmitirBoletosMatriciais(r, 104, parcelas, [&](const ParcelaBoleto &) { return s; });
    const ReportDocument &doc = r.Documento();
    ASSERT_EQ(doc.pageCount(), 3);
    for (int k = 0; k < 3; ++k) {
        const ReportPage &pg = doc.pages[size_t(k)];
        EXPECT_EQ(pg.text(2).mid(61), parcelas[size_t(k)].vencimento.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(pg.text(20).mid(59), QStringLiteral("COD. BAIXA %1").arg(341 + k));
        // The title number is set to the right in ten columns, which with the dash and 1/3 makes
        // the 16 characters compared.
        EXPECT_EQ(pg.text(6).mid(12, 16), QStringLiteral("     NF123 - ") + QString::number(k + 1) + QStringLiteral("/3"));
        // The fee is added to the value, 100,00 + 2,50. Interest and fine further down are still
        // worked out on 100,00: 1% gives 1,00 and 2% gives 2,00.
        EXPECT_EQ(pg.text(7).mid(63), QStringLiteral("    102,50"));
        EXPECT_EQ(pg.text(8).mid(4), QStringLiteral("NAO RECEBER APOS 30 DIAS"));
        EXPECT_TRUE(pg.text(9).trimmed().isEmpty()); // message 2 is not to be printed
        EXPECT_EQ(pg.text(14).mid(4), QStringLiteral("APOS %1 JUROS DE R$:1,00 AO DIA")
                                          .arg(parcelas[size_t(k)].vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
        EXPECT_EQ(pg.text(15).mid(4), QStringLiteral("MULTA DE :2,00%      R$: 2,00"));
    }
    // Page index 1 is the second instalment, the one with the discount, and the line carries that
    // instalment's own due date.
    EXPECT_EQ(doc.pages[1].text(13).mid(4), QStringLiteral("DESCONTO DE R$ 3,00 ATE 06/03/2026"));
    EXPECT_TRUE(doc.pages[0].text(13).trimmed().isEmpty());

    // Bradesco: the payment place on line 1, the remark over the first
    // message and no fourth message
    TextReport b;
    s.imprimirMensagem[3] = true;
    EmitirBoletosMatriciais(b, 237, {parcelas[0]}, [&](const ParcelaBoleto &) { return s; });
    const ReportPage &pg = b.Documento().pages[0];
    // The payment place has 37 characters, and the 62 - 38 = 24 blanks after it put the date at
    // offset 61, the same column as on the Caixa form.
    EXPECT_EQ(pg.text(1), QStringLiteral("PAGAVEL PREFERENCIALMENTE NO BRADESCO") + QString(62 - 38, QLatin1Char(' ')) +
                              QStringLiteral("04/02/2026"));
    EXPECT_TRUE(pg.text(9).mid(4).startsWith(QStringLiteral("REF : NF123"))) << pg.text(9).toStdString();
    EXPECT_FALSE(pg.text(11).contains(QStringLiteral("MSG 4")));

    // the check: a bank and a setup on every instalment
    EXPECT_TRUE(ValidarBoletos(parcelas));
    // One field is spoiled at a time. The setup code is put back before the bank is cleared, so
    // the second refusal can come from the missing bank alone.
    parcelas[1].codigoCobranca = 0;
    EXPECT_FALSE(ValidarBoletos(parcelas));
    parcelas[1].codigoCobranca = 1;
    parcelas[2].banco = 0;
    EXPECT_FALSE(ValidarBoletos(parcelas));
}
