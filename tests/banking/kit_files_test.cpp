// The slip kit's bank files of the CNAB 400 family: the records each bank
// writes (golden lines built by hand from the banks' positions), what each
// reader takes from a return, the occurrence and rejection texts, and the
// banks that have no files.
#include "slip_test_support.h"
#include "published_positions.h"

#include "banking/slipkit/bankfiles/cnab400_family.h"
#include "banking/slipkit/bankfiles/kit_files.h"
#include "banking/slipkit/slip_codes.h"
#include "banking/slipkit/slip_error.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Takes a point as the decimal mark, so the values written in this file do not depend on the
// machine's locale.
Decimal dec(const char *t) { return Decimal::fromInvariantString(QString::fromLatin1(t)); }

// positions from 1, inclusive
QString pos(const QString &linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }

// 400 blanks with the given texts at their positions
QString linha400(std::initializer_list<std::pair<int, QString>> partes)
{
    // Later texts overwrite earlier ones where they overlap. The length stays 400 as long as each
    // text ends inside the line, which the readers need because they check the record's size.
    QString l(400, QLatin1Char(' '));
    for (const auto &[p, t] : partes)
        l.replace(p - 1, t.size(), t);
    return l;
}

// One fully filled title on which the golden lines of this file rest: agency 1234-5, account
// 678901-2, beneficiary 98765, document 1500/1, due on 10/01/2027 and 0.35 of interest a day.
// Changing a value here changes the expected text in many tests. The payer's name has an accent on
// purpose, since the files must carry it as JOSE DA SILVA.
void titulo(TgbTitulo &t, const char *banco, const char *nosso, const char *valor)
{
    t.Cedente.ContaBancaria.Banco.setCodigo(QString::fromLatin1(banco));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("678901");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("2");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("11222333000181");
    t.Cedente.Nome = QStringLiteral("Loja Teste Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("98765");
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Silva");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua das Flores");
    t.Sacado.Endereco.Numero = QStringLiteral("10");
    t.Sacado.Endereco.Complemento = QStringLiteral("Sala 2");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.Cidade = QStringLiteral("Curitiba");
    t.Sacado.Endereco.setEstado(QStringLiteral("PR"));
    t.Sacado.Endereco.setCEP(QStringLiteral("80010000"));
    t.NossoNumero = QString::fromLatin1(nosso);
    t.SeuNumero = QStringLiteral("FAT-77");
    t.NumeroDocumento = QStringLiteral("1500/1");
    t.Carteira = QStringLiteral("1");
    t.EspecieDocumento = edDuplicataMercantil;
    t.AceiteDocumento = adNao;
    t.DataProcessamento = QDate(2026, 12, 16);
    t.DataDocumento = QDate(2026, 12, 1);
    t.DataVencimento = QDate(2027, 1, 10);
    t.ValorDocumento = dec(valor);
    t.ValorMoraJuros = dec("0.35");
}

// A charge with file number 7. The first title has nosso número 123 and 1234.56; those after it
// have 456 and 0.50. Two titles therefore total 1235.06, the sum the trailers are checked against.
// In the 400 layouts the default charge gives four lines: header at index 0, titles at 1 and 2,
// trailer at 3. Tests of the 240 layout set LayoutArquivo themselves before calling remessa.
struct Cobranca {
    TgbCobranca c;
    explicit Cobranca(const char *banco, int titulos = 2)
    {
        c.NumeroArquivo = 7;
        for (int i = 0; i < titulos; ++i) {
            TgbTitulo t;
            titulo(t, banco, i == 0 ? "123" : "456", i == 0 ? "1234.56" : "0.50");
            c.Titulos.Add(t);
        }
    }
    // The result is checked with EXPECT and the lines are returned even on failure, so callers
    // assert the size before they index them.
    QStringList remessa(const char *banco)
    {
        QStringList l;
        EXPECT_TRUE(GerarRemessaBanco(QString::fromLatin1(banco), c, l));
        return l;
    }
};

// Turns a refusal into text that can be compared. ErroBoleto is caught ahead of the general
// handler, so its own message comes back unchanged; another exception gets the prefix "outro: "
// and cannot pass for the expected message. An empty result means that nothing was thrown.
QString erro(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ErroBoleto &e) {
        return e.mensagem();
    } catch (const std::exception &e) {
        return QStringLiteral("outro: ") + QString::fromUtf8(e.what());
    }
    return QString();
}

TEST(KitFilesCnab400, CitibankRemittanceMatchesTheBanksPositions)
{
    Cobranca cob("745");
    const QStringList l = cob.remessa("745");
    ASSERT_EQ(l.size(), 4);
    for (const QString &s : l)
        EXPECT_EQ(s.size(), 400);
    // The pieces add up to the whole record: 19 + 7 + 20 + 30 + 3 + 15 + 6 + 8 + 286 + 6 = 400.
    // Comparing the full line rather than single fields also catches a stray character in the
    // blank stretches.
    const QString header = QStringLiteral("01REMESSA01COBRANCA") + QString(7, QLatin1Char(' ')) +
                           QStringLiteral("98765").leftJustified(20) + QStringLiteral("LOJA TESTE LTDA").leftJustified(30) +
                           QStringLiteral("745") + QStringLiteral("CITIBANK").leftJustified(15) + QStringLiteral("161226") +
                           QStringLiteral("01600BPI") + QString(286, QLatin1Char(' ')) + QStringLiteral("000001");
    EXPECT_EQ(l[0], header);
    // The fields are joined in their order, so a change of width in one shifts everything after
    // it. The nosso número 123 starts at 65 and is filled with zeros on its right to 12 positions.
    // Amounts are in cents without a mark: 1234.56 is 0000000123456 and the interest of 0.35 is
    // 0000000000035. The CPF of 11 digits is padded on the left to 14, after its type 01.
    const QString detalhe =
        QStringLiteral("1") + QStringLiteral("02") + QStringLiteral("11222333000181") + QStringLiteral("98765").leftJustified(20) +
        QStringLiteral("FAT-77").leftJustified(25) + QStringLiteral("00") + QStringLiteral("123000000000") +
        QStringLiteral("000000") + QStringLiteral("000000") + QStringLiteral("0000000000000") + QStringLiteral("000000") +
        QStringLiteral("1") + QStringLiteral("01") + QStringLiteral("1500/1").leftJustified(10) + QStringLiteral("100127") +
        QStringLiteral("0000000123456") + QStringLiteral("745") + QStringLiteral("00000") + QStringLiteral("01") +
        QStringLiteral("N") + QStringLiteral("011226") + QStringLiteral("0000") + QStringLiteral("0000000000035") +
        QStringLiteral("000000") + QStringLiteral("0000000000000") + QStringLiteral("0000000000000") +
        QStringLiteral("0000000000000") + QStringLiteral("01") + QStringLiteral("00012345678909") +
        QStringLiteral("JOSE DA SILVA").leftJustified(40) + QStringLiteral("RUA DAS FLORES 10 SALA 2").leftJustified(40) +
        QStringLiteral("CENTRO").leftJustified(12) + QStringLiteral("80010000") + QStringLiteral("CURITIBA").leftJustified(15) +
        QStringLiteral("PR") + QString(40, QLatin1Char(' ')) + QStringLiteral("00") + QStringLiteral("9") +
        QStringLiteral("000002");
    EXPECT_EQ(l[1], detalhe);
    EXPECT_EQ(pos(l[2], 395, 400), QStringLiteral("000003"));
    EXPECT_EQ(l[3], QStringLiteral("9") + QString(393, QLatin1Char(' ')) + QStringLiteral("000004"));
}

// Every member writes records of 400 characters whatever its own fields,
// with the sequences and trailers of its layout.
TEST(KitFilesCnab400, EveryMemberWritesItsRecordsWhole)
{
    struct Caso {
        const char *banco;
        const char *nomeCabecalho; // at 80
        int nossoDe, nossoAte;
        const char *nosso; // "123" as the member forms it
    } casos[] = {
        {"745", "CITIBANK", 65, 76, "123000000000"}, {"033", "BANESPA", 75, 82, "123     "},
        {"291", "BCN", 75, 82, "123     "},          {"320", "BIC BANCO", 63, 70, "12300000"},
        {"353", "SANTANDER", 63, 70, "12300000"},   {"394", "BMC", 63, 76, "12300000000000"},
        {"409", "UNIBANCO", 63, 73, "12300000000"}, {"422", "BANCO SAFRA", 63, 71, "123      "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.banco);
        Cobranca cob(c.banco, 3);
        const QStringList l = cob.remessa(c.banco);
        // Three titles with a header and a trailer give five lines, and the checks below index
        // them directly.
        ASSERT_EQ(l.size(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(l[i].size(), 400) << i;
            // The sequence is the line's place in the file, counted from 1 over header, details
            // and trailer, and padded to six digits.
            EXPECT_EQ(pos(l[i], 395, 400), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
        }
        EXPECT_TRUE(l[0].startsWith(QStringLiteral("01REMESSA01COBRANCA")));
        EXPECT_TRUE(pos(l[0], 80, 94).startsWith(QString::fromLatin1(c.nomeCabecalho)));
        EXPECT_EQ(pos(l[0], 77, 79), QString::fromLatin1(c.banco));
        EXPECT_TRUE(l[1].startsWith(QStringLiteral("1")));
        EXPECT_EQ(pos(l[1], c.nossoDe, c.nossoAte), QString::fromLatin1(c.nosso));
        // the title's block is at the same place in every member
        EXPECT_EQ(pos(l[1], 121, 126), QStringLiteral("100127"));
        EXPECT_EQ(pos(l[1], 127, 139), QStringLiteral("0000000123456"));
        EXPECT_EQ(pos(l[1], 327, 334), QStringLiteral("80010000"));
        EXPECT_TRUE(l[4].startsWith(QStringLiteral("9")));
    }
}

// The codes and fields in which the members differ.
TEST(KitFilesCnab400, CommandsSpeciesDatesAndTrailersOfEachMember)
{
    struct Caso {
        const char *nome;
        const char *banco;
        // Changes the first title after the charge is built and before it is written, so a case
        // states just the field that matters to it. An empty function tests the default title.
        std::function<void(TgbTitulo &)> ajuste;
        int linha, de, ate;
        const char *esperado;
    } casos[] = {
        {"Citibank has no write-off command", "745", [](TgbTitulo &t) { t.TipoOcorrencia = toRemessaBaixar; }, 1, 109, 110, "00"},
        {"BCN's write-off", "291", [](TgbTitulo &t) { t.TipoOcorrencia = toRemessaBaixar; }, 1, 109, 110, "02"},
        {"BMC's discount", "394", [](TgbTitulo &t) { t.TipoOcorrencia = toRemessaConcederDesconto; }, 1, 109, 110, "18"},
        {"Santander's control number", "353", [](TgbTitulo &t) { t.TipoOcorrencia = toRemessaAlterarNumeroControle; }, 1, 109, 110, "07"},
        {"BicBanco's service invoice", "320", [](TgbTitulo &t) { t.EspecieDocumento = edDuplicataServico; }, 1, 148, 149, "11"},
        {"Santander's service invoice", "353", [](TgbTitulo &t) { t.EspecieDocumento = edDuplicataServico; }, 1, 148, 149, "06"},
        {"a species Citibank lacks", "745", [](TgbTitulo &t) { t.EspecieDocumento = edRecibo; }, 1, 148, 149, "00"},
        {"no discount date", "745", [](TgbTitulo &) {}, 1, 174, 179, "000000"},
        {"Safra: no discount date in blanks", "422", [](TgbTitulo &) {}, 1, 174, 179, "      "},
        {"a discount date", "422", [](TgbTitulo &t) { t.DataDesconto = QDate(2027, 1, 5); }, 1, 174, 179, "050127"},
        {"the CEP of 5 digits", "745", [](TgbTitulo &t) { t.Sacado.Endereco.setCEP(QStringLiteral("12345")); }, 1, 327, 334, "12345000"},
        {"Safra's collecting agency", "422", [](TgbTitulo &) {}, 1, 143, 147, "12345"},
        {"Unibanco's first instruction", "409", [](TgbTitulo &) {}, 1, 157, 158, "01"},
        {"Unibanco's payer in 30", "409", [](TgbTitulo &) {}, 1, 235, 274, "JOSE DA SILVA                 0000000000"},
        {"Unibanco's instructions", "409",
         [](TgbTitulo &t) { t.Instrucoes = {QStringLiteral("Nao receber"), QStringLiteral("apos 30 dias")}; }, 1, 74, 107,
         "     NAO RECEBER  APOS 30 DIASR$14"},
        {"acceptance", "745", [](TgbTitulo &t) { t.AceiteDocumento = adSim; }, 1, 150, 150, "A"},
        {"BMC: total in whole units", "394", [](TgbTitulo &) {}, 3, 1, 23, "91000000020000000001235"},
        {"BMC: file number", "394", [](TgbTitulo &) {}, 3, 392, 394, "007"},
        {"Safra: count and total", "422", [](TgbTitulo &) {}, 3, 369, 394, "00000002000000000001235007"},
        {"Santander: count and total in cents", "353", [](TgbTitulo &) {}, 3, 1, 21, "900000200000001235060"},
        {"Unibanco's trailer", "409", [](TgbTitulo &) {}, 3, 388, 400, "0000007000004"},
        {"BCN's file number", "291", [](TgbTitulo &) {}, 0, 389, 394, "000007"},
        {"Safra: bank and file number", "422", [](TgbTitulo &) {}, 1, 389, 394, "422007"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Cobranca cob(c.banco);
        // Items gives access to the title inside the charge, so the adjustment is seen by the
        // writer.
        c.ajuste(cob.c.Titulos.Items(0));
        const QStringList l = cob.remessa(c.banco);
        ASSERT_EQ(l.size(), 4);
        EXPECT_EQ(pos(l[c.linha], c.de, c.ate), QString::fromLatin1(c.esperado));
    }
}

TEST(KitFilesCnab400, RemittanceRefusals)
{
    // a title of another bank stops the file there; the lines before stay
    Cobranca cob("745", 3);
    // Only the second of three titles belongs to another bank. The header and the first title are
    // already in the list when the error is thrown, which is why two lines remain; a caller must
    // not take a list left by a failed call for a whole file.
    cob.c.Titulos.Items(1).Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341"));
    QStringList l;
    EXPECT_EQ(erro([&] { GerarRemessaBanco(QStringLiteral("745"), cob.c, l); }),
              QStringLiteral("Titulo não pertence ao banco 745 - CITIBANK"));
    EXPECT_EQ(l.size(), 2);

    TgbCobranca vazia;
    EXPECT_EQ(erro([&] { GerarRemessaBanco(QStringLiteral("422"), vazia, l); }),
              QStringLiteral("Não há títulos para gerar remessa"));

    // another layout writes nothing and leaves the lines as they were
    Cobranca outra("745");
    // For this family an unsupported layout is not an error: the call returns false and does not
    // touch the list. Other banks in this file throw instead and clear the list, so a caller has
    // to handle both.
    outra.c.LayoutArquivo = laCNAB240;
    QStringList intacta = {QStringLiteral("x")};
    EXPECT_FALSE(GerarRemessaBanco(QStringLiteral("745"), outra.c, intacta));
    EXPECT_EQ(intacta, QStringList{QStringLiteral("x")});

    // a value that does not fit is the kit's message, not a shifted line
    Cobranca longa("745");
    // In cents this is 12345678901234, 14 digits for a field of 13. Writing it would push the rest
    // of the record one position to the right, so the message has to name the field instead.
    longa.c.Titulos.Items(0).ValorDocumento = dec("123456789012.34");
    EXPECT_TRUE(
        erro([&] { GerarRemessaBanco(QStringLiteral("745"), longa.c, l); }).contains(QStringLiteral("campo valor")));
}

// The file number 12 is written both at 109 and at the end of the 389 block because the readers
// take it from different places. The name starts with two blanks so that a test can see it
// trimmed.
QString cabecalhoRetorno(const char *banco)
{
    return linha400({{1, QStringLiteral("02RETORNO01COBRANCA")},
                     {47, QStringLiteral("  LOJA TESTE LTDA")},
                     {77, QString::fromLatin1(banco)},
                     {95, QStringLiteral("151226")},
                     {109, QStringLiteral("0000012")},
                     {389, QStringLiteral("000012")}});
}

// a detail with the fields every reader takes at the same places
QString detalheRetorno(const char *ocorrencia, std::initializer_list<std::pair<int, QString>> proprias = {})
{
    QString l = linha400({{1, QStringLiteral("1")},
                          {2, QStringLiteral("02")},
                          {4, QStringLiteral("11222333000181")},
                          {38, QStringLiteral("FAT-77")},
                          {108, QStringLiteral("1")},
                          {109, QString::fromLatin1(ocorrencia)},
                          {111, QStringLiteral("141226")},
                          {117, QStringLiteral("1500/1")},
                          {153, QStringLiteral("0000000123456")},
                          {176, QStringLiteral("0000000000250")},
                          {189, QStringLiteral("0000000000000")},
                          {202, QStringLiteral("0000000000999")},
                          {215, QStringLiteral("0000000000001")},
                          {228, QStringLiteral("0000000000100")},
                          {241, QStringLiteral("0000000000200")},
                          {254, QStringLiteral("0000000000000")},
                          {267, QStringLiteral("0000000000035")},
                          {280, QStringLiteral("0000000000011")}});
    for (const auto &[p, t] : proprias)
        l.replace(p - 1, t.size(), t);
    return l;
}

TEST(KitFilesCnab400, CitibankReturnGivesEveryDetailWithItsTexts)
{
    TgbCobranca c;
    const QStringList linhas = {
        cabecalhoRetorno("745"),
        detalheRetorno("06", {{65, QStringLiteral("000000000123")}, {169, QStringLiteral("01234")}}),
        linha400({{1, QStringLiteral("4")}}), // not a detail: skipped
        detalheRetorno("03", {{302, QStringLiteral("1622")}}),
        // a last detail without trailer is read too
        detalheRetorno("02"),
    };
    ASSERT_TRUE(LerRetornoBanco(QStringLiteral("745"), c, linhas));
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 12, 15));
    // Four lines follow the header but three titles come out: the record of type 4 gives none, and
    // the last detail is read although no trailer closes the file.
    ASSERT_EQ(c.Titulos.Count(), 3);
    const TgbTitulo &pago = c.Titulos.Items(0);
    EXPECT_EQ(pago.Cedente.Nome, QStringLiteral("LOJA TESTE LTDA"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("745"));
    EXPECT_EQ(pago.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(pago.SeuNumero, QStringLiteral("FAT-77").leftJustified(25)); // as read
    EXPECT_EQ(pago.NossoNumero, QStringLiteral("000000000123"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("01234"));
    EXPECT_EQ(pago.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(pago.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO/PAGAMENTO"));
    EXPECT_EQ(pago.TipoOcorrencia, toRetornoLiquidado); // a settlement, not "data changed"
    EXPECT_EQ(pago.DataOcorrencia, QDate(2026, 12, 14));
    // Nothing is written in this detail as a separate credit date, and the reader uses the day of
    // the occurrence for it.
    EXPECT_EQ(pago.DataCredito, pago.DataOcorrencia);
    EXPECT_EQ(pago.ValorDocumento, dec("1234.56"));
    EXPECT_EQ(pago.ValorDespesaCobranca, dec("2.50"));
    EXPECT_EQ(pago.ValorIOF, dec("0.01"));
    EXPECT_EQ(pago.ValorAbatimento, dec("1.00"));
    EXPECT_EQ(pago.ValorDesconto, dec("2.00"));
    EXPECT_EQ(pago.ValorMoraJuros, dec("0.35"));
    EXPECT_TRUE(pago.MotivoRejeicaoComando.isEmpty());
    const TgbTitulo &rejeitado = c.Titulos.Items(1);
    // The rejection field is read in pairs of digits, so 1622 is 16 and then 22. Each text found
    // is followed by a blank, including the last, and the expected string keeps it.
    EXPECT_EQ(rejeitado.DescricaoOcorrenciaOriginal, QStringLiteral("03-TRANSAÇÃO REJEITADA"));
    EXPECT_EQ(rejeitado.MotivoRejeicaoComando,
              QStringLiteral("16-Id.registro de dados diferente de 1 (pos 1) 22-Número bancário inválido (pos 63) "));
    EXPECT_EQ(c.Titulos.Items(2).TipoOcorrencia, toRetornoBaixado);
}

// What each member's reader takes where the members differ.
TEST(KitFilesCnab400, EachMembersReaderTakesItsOwnPositions)
{
    // Longer than the widest range in the table. The test copies as many letters as a member's
    // range has positions, so a reader that starts or ends one position off gets a foreign
    // character or a text of another length.
    const QString nosso = QStringLiteral("NNNNNNNNNNNNNNNNNNNNNNNNN");
    struct Caso {
        const char *banco;
        int arquivo;         // file number read (0: not read)
        int nossoDe, nossoAte;
        const char *agencia; // as read
        const char *conta;
        const char *digito;
        const char *despesa; // ValorDespesaCobranca
        bool iof, outros;
        std::pair<int, QString> rejeicao; // field written
        const char *motivo;               // MotivoRejeicaoComando read
    } casos[] = {
        {"291", 12, 139, 146, "0123", "", "4", "9.99", true, true, {299, QStringLiteral("0106")},
         "01-Código do banco inválido 06-Nosso número inválido "},
        {"320", 12, 63, 70, "0123", "", "4", "2.50", true, true, {135, QStringLiteral("15")}, "15-Erro digito nosso número"},
        {"353", 0, 63, 70, "0123", "", "4", "2.50", true, true, {302, QStringLiteral("99")}, ""},
        {"394", 1, 63, 76, "0123", "", "4", "2.50", true, true, {302, QStringLiteral("XYZ")},
         "XYZ                                               "},
        {"409", 0, 63, 72, "AGEN", "CONTA6", "D", "2.50", false, false, {380, QStringLiteral("09")},
         "09-Nosso número duplicado"},
        {"422", 0, 63, 71, "0123", "", "4", "2.50", true, true, {105, QStringLiteral("008")},
         "008-VALOR JUROS MAIOR QUE 5% DO VALOR DO TÍTULO"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.banco);
        QString cab = cabecalhoRetorno(c.banco);
        if (QByteArray(c.banco) == "353" || QByteArray(c.banco) == "409" || QByteArray(c.banco) == "422")
            cab.replace(391, 3, QStringLiteral("012"));
        // Letters in AGENCONTA6D make the split visible: bank 409 reads four characters as agency,
        // six as account and one as digit. The other members take the agency from 169, the first
        // four of 01234.
        QString d = detalheRetorno("06", {{169, QStringLiteral("01234")}, {18, QStringLiteral("AGENCONTA6D")}});
        // Written after the common fields, so that the member's own range wins over what the
        // shared detail put there.
        d.replace(c.nossoDe - 1, c.nossoAte - c.nossoDe + 1, nosso.left(c.nossoAte - c.nossoDe + 1));
        d.replace(c.rejeicao.first - 1, c.rejeicao.second.size(), c.rejeicao.second);
        TgbCobranca cob;
        // The third line is a trailer, and the count of one below proves that it gives no title.
        ASSERT_TRUE(LerRetornoBanco(QString::fromLatin1(c.banco), cob, {cab, d, QStringLiteral("9").leftJustified(400)}));
        ASSERT_EQ(cob.Titulos.Count(), 1);
        const TgbTitulo &t = cob.Titulos.Items(0);
        // For 353, 409 and 422 the number checked is the 12 of the header above; the value in the
        // table is compared for the other members.
        EXPECT_EQ(cob.NumeroArquivo, QByteArray(c.banco) == "353" || QByteArray(c.banco) == "409" ||
                                             QByteArray(c.banco) == "422"
                                         ? 12
                                         : c.arquivo);
        EXPECT_EQ(t.NossoNumero, nosso.left(c.nossoAte - c.nossoDe + 1));
        EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QString::fromLatin1(c.agencia));
        EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QString::fromLatin1(c.conta));
        EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, QString::fromLatin1(c.digito));
        EXPECT_EQ(t.ValorDespesaCobranca, dec(c.despesa));
        EXPECT_EQ(t.ValorIOF, c.iof ? dec("0.01") : Decimal());
        EXPECT_EQ(t.ValorOutrosCreditos, c.outros ? dec("0.11") : Decimal());
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromUtf8(c.motivo));
        EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    }
}

TEST(KitFilesCnab400, ReturnRefusals)
{
    TgbCobranca c;
    // The layout is judged by the record length: 400 and 240 are recognised, and 399 leaves
    // laOutro and is refused with the length found. An empty list has no first line to measure and
    // is refused before that.
    EXPECT_EQ(erro([&] { LerRetornoBanco(QStringLiteral("745"), c, {}); }),
              QStringLiteral("O retorno está vazio. Não há dados para processar"));
    EXPECT_EQ(erro([&] { LerRetornoBanco(QStringLiteral("745"), c, {QString(399, QLatin1Char(' '))}); }),
              QStringLiteral("Tamanho de registro inválido: 399"));
    EXPECT_EQ(c.LayoutArquivo, laOutro);
    // a CNAB 240 file has nothing for the family's readers
    EXPECT_TRUE(LerRetornoBanco(QStringLiteral("422"), c, {QString(240, QLatin1Char('0'))}));
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    EXPECT_EQ(c.Titulos.Count(), 0);
    c.NomeArquivo = QStringLiteral("CB0001.RET");
    // The header is checked in steps: first that the file is a return at all, with the file's name
    // in the message, and then that it belongs to the bank asked for.
    EXPECT_EQ(erro([&] { LerRetornoBanco(QStringLiteral("745"), c, {linha400({{1, QStringLiteral("01REMESSA01")}})}); }),
              QStringLiteral("CB0001.RET não é um arquivo de retorno de cobrança com layout CNAB400"));
    EXPECT_EQ(erro([&] { LerRetornoBanco(QStringLiteral("745"), c, {cabecalhoRetorno("409")}); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 745 - CITIBANK"));
    // This bank writes remittances in the same family but has no reader, so even a well-formed
    // header of its own is refused.
    EXPECT_EQ(erro([&] { LerRetornoBanco(QStringLiteral("033"), c, {cabecalhoRetorno("033")}); }),
              QStringLiteral("Processamento de arquivo retorno não está disponível para o banco 033 - BANESPA"));
    // a blank occurrence stops the reading; the titles before stay
    const QStringList linhas = {cabecalhoRetorno("745"), detalheRetorno("06"), detalheRetorno("  ")};
    // The blank code is a conversion error and not a kit message. The title read before it is
    // kept, so after this exception the charge holds part of the file.
    EXPECT_THROW(LerRetornoBanco(QStringLiteral("745"), c, linhas), ErroConversao);
    EXPECT_EQ(c.Titulos.Count(), 1);
    // two-digit years: above 69 in the 1900s
    QString antigo = cabecalhoRetorno("745");
    // Index 94 is position 95, the file date in ddmmyy. The pair of dates pins the turn of the
    // century: 70 is read as 1970 and 69 as 2069.
    antigo.replace(94, 6, QStringLiteral("010170"));
    EXPECT_TRUE(LerRetornoBanco(QStringLiteral("745"), c, {antigo}));
    EXPECT_EQ(c.DataArquivo.date(), QDate(1970, 1, 1));
    antigo.replace(94, 6, QStringLiteral("010169"));
    EXPECT_TRUE(LerRetornoBanco(QStringLiteral("745"), c, {antigo}));
    EXPECT_EQ(c.DataArquivo.date(), QDate(2069, 1, 1));
}

TEST(KitFilesCnab400, OccurrenceAndRejectionTexts)
{
    struct Caso {
        const char *banco;
        bool rejeicao;
        QString campo;
        const char *texto;
    } casos[] = {
        {"745", true, QStringLiteral("1622") + QString(16, QLatin1Char(' ')),
         "16-Id.registro de dados diferente de 1 (pos 1) 22-Número bancário inválido (pos 63) "},
        {"745", true, QString(20, QLatin1Char(' ')), ""},
        {"745", true, QStringLiteral("00") + QString(18, QLatin1Char(' ')), ""},
        {"291", true, QStringLiteral("0106      "), "01-Código do banco inválido 06-Nosso número inválido "},
        {"291", true, QStringLiteral("11        "), ""},
        {"394", false, QStringLiteral("49"), "47-Pedido de baixa acatado"},
        {"394", false, QStringLiteral("47"), ""},
        {"394", false, QStringLiteral("99"), "59-Outros"},
        {"745", false, QStringLiteral("04"), ""},
        {"745", false, QStringLiteral("  "), ""},
        {"320", false, QStringLiteral(" 2"), "02-ENTRADA CONFIRMADA"},
        {"320", true, QStringLiteral("16"), "16-Título vencido"},
        {"422", true, QStringLiteral("   "), ""},
        {"422", true, QStringLiteral("008"), "008-VALOR JUROS MAIOR QUE 5% DO VALOR DO TÍTULO"},
        {"422", true, QStringLiteral("050"), "050-ABATIMENTO COM VALOR PARA OPERAÇÃO \"01\"  (Entrada de Título)"},
        {"409", false, QStringLiteral("23"), "23-EMISSÇO DE CARTA DE PROTESTO"},
        {"353", true, QStringLiteral("01"), ""}, // Santander decodes no rejection
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.campo.toStdString());
        const QString banco = QString::fromLatin1(c.banco);
        EXPECT_EQ(c.rejeicao ? DescricaoRejeicaoBanco(banco, c.campo) : DescricaoOcorrenciaBanco(banco, c.campo),
                  QString::fromUtf8(c.texto));
    }
    // An unknown number is harmless, but text that is not a number is an error. A blank after the
    // digit counts as such, although one before it does not.
    EXPECT_THROW(DescricaoOcorrenciaBanco(QStringLiteral("745"), QStringLiteral("6 ")), ErroConversao);
    EXPECT_THROW(DescricaoRejeicaoBanco(QStringLiteral("291"), QStringLiteral("0A        ")), ErroConversao);
}

// Banestes, Banco Real, Mercantil and Bank Boston: records of their own.
TEST(KitFilesOwnLayouts, RecordsOfEachBank)
{
    struct Caso {
        const char *nome;
        const char *banco;
        // Takes the whole charge and not one title, unlike the table of the shared family, so a
        // case could also change fields of the file.
        std::function<void(TgbCobranca &)> ajuste;
        int linha, de, ate;
        QString esperado;
    } casos[] = {
        {"Banestes header", "021", [](TgbCobranca &) {}, 0, 1, 46,
         QStringLiteral("01REMESSA01COBRANCA       00006789012         ")},
        {"Banestes account and nosso número", "021", [](TgbCobranca &) {}, 1, 18, 70,
         QStringLiteral("0000678901") + QStringLiteral("2") + QString(9, QLatin1Char(' ')) +
             QStringLiteral("FAT-77").leftJustified(25) + QStringLiteral("00000123")},
        {"Banestes amount in 10", "021", [](TgbCobranca &) {}, 1, 127, 161, QStringLiteral("00000001234560210000005N01122600009")},
        {"Real header", "275", [](TgbCobranca &) {}, 0, 1, 46,
         QStringLiteral("01REMESSA01COBRANCA       0123400678901       ")},
        {"Real bank name upper-cased", "275", [](TgbCobranca &) {}, 0, 80, 94, QStringLiteral("BANCO REAL S.A.")},
        {"Real person's CPF", "275", [](TgbCobranca &c) { c.Titulos.Items(0).Cedente.TipoInscricao = tiPessoaFisica;
                                                         c.Titulos.Items(0).Cedente.NumeroCPFCGC = QStringLiteral("12345678909"); },
         1, 2, 17, QStringLiteral("0112345678900009")},
        {"Real payer's CPF", "275", [](TgbCobranca &) {}, 1, 219, 234, QStringLiteral("0112345678900009")},
        {"Real protest in 10 days", "275", [](TgbCobranca &c) { c.Titulos.Items(0).DataProtesto = QDate(2027, 1, 20); },
         1, 157, 158, QStringLiteral("10")},
        {"Real protest in 5 days", "275", [](TgbCobranca &c) { c.Titulos.Items(0).DataProtesto = QDate(2027, 1, 15); },
         1, 157, 158, QStringLiteral("5 ")},
        {"Real protest in 3 days", "275", [](TgbCobranca &c) { c.Titulos.Items(0).DataProtesto = QDate(2027, 1, 13); },
         1, 157, 158, QStringLiteral("00")},
        {"Real without discount date", "275", [](TgbCobranca &) {}, 1, 174, 179, QStringLiteral("999999")},
        {"Real service invoice", "275", [](TgbCobranca &c) { c.Titulos.Items(0).EspecieDocumento = edDuplicataServico; },
         1, 148, 149, QStringLiteral("08")},
        {"Real's end of detail", "275", [](TgbCobranca &) {}, 1, 392, 400, QStringLiteral("007000002")},
        {"Real trailer", "275", [](TgbCobranca &) {}, 3, 1, 20, QStringLiteral("90000020000000123506")},
        {"Mercantil header", "389", [](TgbCobranca &) {}, 0, 27, 46, QStringLiteral("1234011222333000181 ")},
        {"Mercantil file number", "389", [](TgbCobranca &) {}, 0, 382, 394, QStringLiteral("01600   7    ")},
        {"Mercantil code and account", "389", [](TgbCobranca &c) { c.Titulos.Items(0).Cedente.DigitoCodigoCedente = QStringLiteral("3"); },
         1, 18, 37, QStringLiteral("12340678901000987653")},
        {"Mercantil nosso número", "389", [](TgbCobranca &) {}, 1, 63, 76, QStringLiteral("89010000000123")},
        {"Boston header", "479", [](TgbCobranca &) {}, 0, 27, 37, QStringLiteral("00100098765")},
        {"Boston command and species", "479", [](TgbCobranca &c) { c.Titulos.Items(0).TipoOcorrencia = toRemessaConcederDesconto; },
         1, 106, 108, QStringLiteral("371")},
        {"Boston species", "479", [](TgbCobranca &) {}, 1, 146, 148, QStringLiteral("DMN")},
        {"Boston address with district", "479", [](TgbCobranca &) {}, 1, 260, 296,
         QStringLiteral("RUA DAS FLORES 10 SALA 2 - CENTRO").leftJustified(37)},
        {"Boston end of detail", "479", [](TgbCobranca &) {}, 1, 393, 400, QStringLiteral("07000002")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Cobranca cob(c.banco);
        // The file date goes into the header, so it is fixed here to keep the result independent
        // of the day on which the test runs.
        cob.c.DataArquivo = QDateTime(QDate(2026, 12, 16), QTime(8, 0));
        c.ajuste(cob.c);
        const QStringList l = cob.remessa(c.banco);
        ASSERT_EQ(l.size(), 4);
        for (const QString &s : l)
            EXPECT_EQ(s.size(), 400);
        // Checked on the line under test as well, because a field that is too wide or too narrow
        // before it would move the sequence out of 395 to 400.
        EXPECT_EQ(pos(l[c.linha], 395, 400), QStringLiteral("%1").arg(c.linha + 1, 6, 10, QLatin1Char('0')));
        EXPECT_EQ(pos(l[c.linha], c.de, c.ate), c.esperado);
    }
}

TEST(KitFilesOwnLayouts, LayoutsCommandsAndTotals)
{
    // Banestes and Mercantil write CNAB 400 only: another layout is refused,
    // never written as CNAB 400
    for (const auto &[b, nome] : {std::pair{"021", "BANESTES"}, std::pair{"389", "Banco Mercantil Brasil"}}) {
        Cobranca cob(b);
        // Shows first that the default layout works for this bank, so the refusal that follows
        // comes from the layout and not from the title.
        EXPECT_EQ(cob.remessa(b).size(), 4) << b;
        cob.c.LayoutArquivo = laCNAB240;
        QStringList x = {QStringLiteral("x")};
        EXPECT_EQ(erro([&] { GerarRemessaBanco(QString::fromLatin1(b), cob.c, x); }),
                  QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco %1 - %2")
                      .arg(QString::fromLatin1(b), QString::fromLatin1(nome)));
        // Here the list is emptied before the layout is refused, so the old line x is gone. The
        // family of bank 745 leaves the list as it was in the same situation.
        EXPECT_TRUE(x.isEmpty()) << b;
    }
    Cobranca real("275");
    real.c.LayoutArquivo = laCNAB240;
    QStringList l = {QStringLiteral("x")};
    EXPECT_EQ(erro([&] { GerarRemessaBanco(QStringLiteral("275"), real.c, l); }),
              QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco 275 - Banco Real S.A."));
    EXPECT_TRUE(l.isEmpty());
    Cobranca boston("479");
    boston.c.LayoutArquivo = laOutro;
    EXPECT_EQ(erro([&] { GerarRemessaBanco(QStringLiteral("479"), boston.c, l); }),
              QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco 479 - Bank Boston"));

    // a command the bank does not take
    for (const auto &[b, msg] : {std::pair{"275", "Ocorrência de remessa inválida ou não disponível para o banco 275 - Banco Real S.A."},
                                 std::pair{"479", "Ocorrência não disponível para Bank Boston"}}) {
        Cobranca cob(b);
        // The two banks word this refusal differently, so the messages are compared in full.
        cob.c.Titulos.Items(0).TipoOcorrencia = toRemessaDebitarEmConta;
        EXPECT_EQ(erro([&] { GerarRemessaBanco(QString::fromLatin1(b), cob.c, l); }), QString::fromUtf8(msg));
    }

    // Banco Real's nosso número has 7 positions: a longer one is named, never cut
    Cobranca longo("275");
    // Eight digits for seven positions. Cutting one would point the payment at another title, so
    // the message gives the number and the invoice for the user to find it.
    longo.c.Titulos.Items(0).NossoNumero = QStringLiteral("12345678");
    EXPECT_EQ(erro([&] { GerarRemessaBanco(QStringLiteral("275"), longo.c, l); }),
              QStringLiteral("O nosso número 12345678 da fatura FAT-77 não cabe nas 7 posições do Banco Real"));

    // Banco Real's trailer: 3 titles of 10.00, 20.50 and 0.25
    Cobranca tres("275", 3);
    const char *valores[] = {"10.00", "20.50", "0.25"};
    for (int i = 0; i < 3; ++i)
        tres.c.Titulos.Items(i).ValorDocumento = dec(valores[i]);
    const QStringList t = tres.remessa("275");
    EXPECT_EQ(t.last(), QStringLiteral("9000003") + QStringLiteral("0000000003075") + QString(374, QLatin1Char(' ')) +
                            QStringLiteral("000005"));
}

TEST(KitFilesOwnLayouts, ReturnsOfEachBank)
{
    // Banco Real: the account is the beneficiary's code, no seu número
    {
        QString c = linha400({{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("LOJA")},
                              {77, QStringLiteral("275")}, {95, QStringLiteral("151226")}, {109, QStringLiteral("00000031")}});
        QString d = detalheRetorno("06", {{19, QStringLiteral("0123")}, {24, QStringLiteral("7654321")},
                                          {45, QStringLiteral("000000000004567")}, {296, QStringLiteral("161226")}});
        TgbCobranca cob;
        ASSERT_TRUE(LerRetornoBanco(QStringLiteral("275"), cob, {c, d}));
        EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
        EXPECT_EQ(cob.NumeroArquivo, 31);
        ASSERT_EQ(cob.Titulos.Count(), 1);
        const TgbTitulo &t = cob.Titulos.Items(0);
        EXPECT_TRUE(t.SeuNumero.isEmpty());
        EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("7654321"));
        EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("0123"));
        EXPECT_EQ(t.NossoNumero, QStringLiteral("000000000004567"));
        EXPECT_EQ(t.Carteira, QStringLiteral("1"));
        EXPECT_EQ(t.DataCredito, QDate(2026, 12, 16));
        EXPECT_EQ(t.OcorrenciaOriginal, QStringLiteral("06"));
        // For this bank the code 06 is found in OcorrenciaOriginal, while TipoOcorrencia is
        // toRemessaRegistrar even on a settlement. Code that looks for paid titles by
        // TipoOcorrencia alone would miss them.
        EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
        EXPECT_EQ(t.ValorDocumento, dec("1234.56"));
    }
    // Bank Boston: its own occurrence table, the payer's name, the discount at 228
    for (const auto &[codigo, tipo] : {std::pair{"90", toRetornoBaixado}, std::pair{"05", toRetornoOutrasOcorrencias},
                                       std::pair{"06", toRetornoLiquidado}}) {
        QString c = linha400({{1, QStringLiteral("02RETORNO01COBRANCA")}, {30, QStringLiteral("00098765")},
                              {38, QStringLiteral("LOJA TESTE")}, {77, QStringLiteral("479")},
                              {95, QStringLiteral("151226")}, {391, QStringLiteral("0009")}});
        QString d = detalheRetorno(codigo, {{286, QStringLiteral("171226")}, {292, QStringLiteral("JOSE DA SILVA")}});
        TgbCobranca cob;
        ASSERT_TRUE(LerRetornoBanco(QStringLiteral("479"), cob, {c, d, d}));
        EXPECT_EQ(cob.NumeroArquivo, 9);
        ASSERT_EQ(cob.Titulos.Count(), 2); // the last line is a detail too
        const TgbTitulo &t = cob.Titulos.Items(0);
        EXPECT_EQ(t.TipoOcorrencia, tipo) << codigo;
        EXPECT_TRUE(t.OcorrenciaOriginal.isEmpty());
        EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("00098765"));
        EXPECT_EQ(t.Cedente.Nome, QStringLiteral("LOJA TESTE"));
        EXPECT_EQ(t.Sacado.Nome.trimmed(), QStringLiteral("JOSE DA SILVA"));
        // The shared detail has 1.00 at 228 and 2.00 at 241. In the common family these are rebate
        // and discount; this bank has its discount at 228 and no rebate, so the 2.00 must not
        // appear.
        EXPECT_EQ(t.ValorDesconto, dec("1.00")); // 228-240
        EXPECT_EQ(t.ValorAbatimento, Decimal());
        EXPECT_EQ(t.DataCredito, QDate(2026, 12, 17));
    }
    // Banestes and Mercantil: their account and code positions
    {
        QString c = linha400({{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, QStringLiteral("021")},
                              {95, QStringLiteral("151226")}, {101, QStringLiteral("0000005")}});
        // The same 11 characters at 18 serve as account and as beneficiary code. The amount at 189
        // becomes other expenses, apart from the fee of 2.50 at 176.
        QString d = detalheRetorno("06", {{18, QStringLiteral("00006789012")}, {63, QStringLiteral("00000123")},
                                          {189, QStringLiteral("0000000000077")}});
        TgbCobranca cob;
        ASSERT_TRUE(LerRetornoBanco(QStringLiteral("021"), cob, {c, d}));
        const TgbTitulo &t = cob.Titulos.Items(0);
        EXPECT_EQ(cob.NumeroArquivo, 5);
        EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("00006789012"));
        EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("00006789012"));
        EXPECT_EQ(t.NossoNumero, QStringLiteral("00000123"));
        EXPECT_EQ(t.ValorOutrasDespesas, dec("0.77"));
        EXPECT_EQ(t.ValorDespesaCobranca, dec("2.50"));
    }
    {
        QString c = linha400({{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, QStringLiteral("389")},
                              {95, QStringLiteral("151226")}, {390, QStringLiteral("   42")}});
        // The order of these parts matters. The text at 24 runs to position 30 and the code at 29
        // is laid over its last two characters, so 29 to 37 holds 000987653. In the other order
        // the code would be damaged.
        QString d = detalheRetorno("06", {{18, QStringLiteral("1234")}, {24, QStringLiteral("7654321")},
                                          {29, QStringLiteral("000987653")}, {67, QStringLiteral("0000000123")},
                                          {296, QStringLiteral("000000")}});
        TgbCobranca cob;
        ASSERT_TRUE(LerRetornoBanco(QStringLiteral("389"), cob, {c, d}));
        const TgbTitulo &t = cob.Titulos.Items(0);
        EXPECT_EQ(cob.NumeroArquivo, 42);
        EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
        EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("000987653"));
        EXPECT_EQ(t.NossoNumero, QStringLiteral("0000000123"));
        EXPECT_FALSE(t.DataCredito.isValid()); // zeros: no credit yet
    }
    TgbCobranca cob;
    cob.NomeArquivo = QStringLiteral("X.RET");
    EXPECT_EQ(erro([&] { LerRetornoBanco(QStringLiteral("021"), cob, {linha400({{1, QStringLiteral("01REMESSA")}})}); }),
              QStringLiteral("X.RET não é um arquivo de retorno de cobrança"));
    // Without padding the header has 19 characters. It starts like a proper return, so this shows
    // that the record length is checked too.
    EXPECT_EQ(erro([&] { LerRetornoBanco(QStringLiteral("275"), cob, {QStringLiteral("02RETORNO01COBRANCA")}); }),
              QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 19 bytes"));
}

TEST(KitFilesSicoob, Cnab240RemittanceWithSegmentsPAndQ)
{
    Cobranca cob("756");
    cob.c.LayoutArquivo = laCNAB240;
    cob.c.DataArquivo = QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9));
    TgbTitulo &t = cob.c.Titulos.Items(0);
    t.NossoNumero = QStringLiteral("1234567");
    t.DataProtesto = QDate(2027, 1, 20);
    t.ValorDesconto = dec("5.00");
    t.DataDesconto = QDate(2027, 1, 5);
    t.EspecieDocumento = edApoliceSeguro;
    cob.c.Titulos.Items(1).ValorMoraJuros = Decimal();
    const QStringList l = cob.remessa("756");
    // File header, batch header, segments P and Q for each of the two titles, batch trailer and
    // file trailer: 2 x 2 + 4 = 8 lines. So l[2] and l[3] belong to the first title, l[4] and l[5]
    // to the second.
    ASSERT_EQ(l.size(), 8);
    for (const QString &s : l)
        EXPECT_EQ(s.size(), 240);
    EXPECT_EQ(pos(l[0], 1, 18), QStringLiteral("75600000         2"));
    EXPECT_EQ(pos(l[0], 33, 52), QStringLiteral("00000000000000098765"));
    EXPECT_EQ(pos(l[0], 103, 132), QStringLiteral("BANCO DO BRASIL").leftJustified(30));
    // Holds the date 16122026, the time 140509 and the file number 000007 next to one another,
    // which is why DataArquivo is set with its seconds.
    EXPECT_EQ(pos(l[0], 143, 171), QStringLiteral("116122026140509000007030") + QStringLiteral("00000"));
    EXPECT_EQ(pos(l[0], 223, 228), QStringLiteral("CSP0  "));
    EXPECT_EQ(pos(l[1], 1, 18), QStringLiteral("75600011R0100020 2"));
    EXPECT_EQ(pos(l[1], 184, 207), QStringLiteral("0000000716122026") + QStringLiteral("0       "));
    // segment P of the first title
    const QString &p = l[2];
    EXPECT_EQ(pos(p, 1, 17), QStringLiteral("7560001300001P 01"));
    // The nosso número is left-aligned and filled with zeros to 20 positions, whereas the invoice
    // at 63 is right-aligned with zeros before it.
    EXPECT_EQ(pos(p, 38, 57), QStringLiteral("12345670000000000000"));
    EXPECT_EQ(pos(p, 58, 62), QStringLiteral("11122"));
    EXPECT_EQ(pos(p, 63, 77), QStringLiteral("0000000000FAT-77").right(15));
    EXPECT_EQ(pos(p, 78, 100), QStringLiteral("10012027") + QStringLiteral("000000000123456"));
    EXPECT_EQ(pos(p, 107, 117), QStringLiteral("99N01122026"));
    // Interest is a code 1, a date and an amount of 15 digits; the date stays at zeros and 0.35 is
    // written as 35. The discount in the next check has the same shape but does carry its date,
    // 05/01/2027, and 5.00 as 500.
    EXPECT_EQ(pos(p, 118, 141), QStringLiteral("1") + QStringLiteral("00000000") + QStringLiteral("000000000000035"));
    EXPECT_EQ(pos(p, 142, 165), QStringLiteral("1") + QStringLiteral("05012027") + QStringLiteral("000000000000500"));
    // Starts with code 1 and the days 10, from the due date 10/01/2027 to the protest date
    // 20/01/2027. The second title has no protest date and gets code 3 with 00 days.
    EXPECT_EQ(pos(p, 221, 229), QStringLiteral("110200009"));
    // the second title: no interest, no discount, no protest
    EXPECT_EQ(pos(l[4], 9, 14), QStringLiteral("00003P"));
    EXPECT_EQ(pos(l[4], 118, 165), QStringLiteral("0") + QString(8, QLatin1Char('0')) + QString(15, QLatin1Char('0')) +
                                       QStringLiteral("0") + QString(8, QLatin1Char('0')) + QString(15, QLatin1Char('0')));
    EXPECT_EQ(pos(l[4], 221, 227), QStringLiteral("3002000"));
    // segment Q
    EXPECT_EQ(pos(l[3], 9, 33), QStringLiteral("00002Q 011000012345678909"));
    EXPECT_EQ(pos(l[3], 129, 154), QStringLiteral("80010000CURITIBA       PR0"));
    // trailers: 2n + 2 and 2n + 4
    EXPECT_EQ(pos(l[6], 1, 23), QStringLiteral("75600015         000006"));
    EXPECT_EQ(pos(l[7], 1, 29), QStringLiteral("75699999         000001000008"));

    // commands the CNAB 240 file has no code for
    Cobranca debito("756");
    debito.c.LayoutArquivo = laCNAB240;
    debito.c.Titulos.Items(0).TipoOcorrencia = toRemessaDebitarEmConta;
    QStringList x;
    // The message gives both numbers of the title, since the user knows it by either of them.
    EXPECT_EQ(erro([&] { GerarRemessaBanco(QStringLiteral("756"), debito.c, x); }),
              QStringLiteral("Ocorrência inválida em remessa - Nosso número: 123 / Seu número: FAT-77"));
    Cobranca outro("756");
    outro.c.LayoutArquivo = laCNAB240;
    outro.c.Titulos.Items(0).Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("001"));
    EXPECT_EQ(erro([&] { GerarRemessaBanco(QStringLiteral("756"), outro.c, x); }),
              QStringLiteral("O título (Nosso Número: 123) não pertence ao banco 756 (SICOOB)"));
    EXPECT_TRUE(x.isEmpty()); // refused before the file header
}

TEST(KitFilesSicoob, Cnab400RemittanceAndReturn)
{
    Cobranca cob("756");
    TgbTitulo &t = cob.c.Titulos.Items(0);
    t.NossoNumero = QStringLiteral("1234567");
    t.Carteira = QStringLiteral("1");
    t.EspecieDocumento = edApoliceSeguro;
    // The 240 layout refuses this same command, but the 400 layout has a code for it, 03, seen at
    // 109. The discount command on the second title is not refused either and goes out as 00.
    t.TipoOcorrencia = toRemessaDebitarEmConta;
    cob.c.Titulos.Items(1).TipoOcorrencia = toRemessaConcederDesconto;
    const QStringList l = cob.remessa("756");
    ASSERT_EQ(l.size(), 4);
    for (const QString &s : l)
        EXPECT_EQ(s.size(), 400);
    EXPECT_EQ(pos(l[0], 1, 46), QStringLiteral("01REMESSA01COBRANCA       12345") + QStringLiteral("98765").leftJustified(15));
    EXPECT_EQ(pos(l[0], 77, 107), QStringLiteral("756BANCO DO BRASIL1612260000007"));
    EXPECT_EQ(pos(l[1], 18, 22), QStringLiteral("12345"));
    EXPECT_EQ(pos(l[1], 63, 110), QStringLiteral("1234567000000000") + QStringLiteral("    AI 0190000000000000     ") +
                                      QStringLiteral("1 03"));
    EXPECT_EQ(pos(l[1], 148, 150), QStringLiteral("15N"));
    EXPECT_EQ(pos(l[1], 235, 274), QStringLiteral("JOSE DA SILVA").leftJustified(40));
    EXPECT_EQ(pos(l[2], 109, 110), QStringLiteral("00"));

    // the return: 06 settles; 81-82 the rejection code
    const QString cab = linha400({{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("LOJA")},
                                  {77, QStringLiteral("756")}, {95, QStringLiteral("151226")}, {101, QStringLiteral("0000044")}});
    // Three details, again without a trailer. The first fills the fields particular to this bank,
    // the second carries a rejection code at 81, and the third has an occurrence that is given a
    // type but no description.
    const QStringList r = {cab,
                           detalheRetorno("06", {{63, QStringLiteral("00001234567")}, {107, QStringLiteral("01")},
                                                 {189, QStringLiteral("0000000000300")}, {347, QStringLiteral("JOSE")}}),
                           detalheRetorno("03", {{81, QStringLiteral("67")}}), detalheRetorno("26")};
    TgbCobranca ret;
    ASSERT_TRUE(LerRetornoBanco(QStringLiteral("756"), ret, r));
    EXPECT_EQ(ret.NumeroArquivo, 44);
    ASSERT_EQ(ret.Titulos.Count(), 3);
    const TgbTitulo &pago = ret.Titulos.Items(0);
    EXPECT_EQ(pago.NossoNumero, QStringLiteral("00001234567"));
    EXPECT_EQ(pago.Carteira, QStringLiteral("01"));
    EXPECT_EQ(pago.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(pago.DescricaoOcorrenciaOriginal, QStringLiteral("06-Liquidação Normal"));
    EXPECT_EQ(pago.ValorDespesaCobranca, dec("2.50")); // the fee, 176-188
    EXPECT_EQ(pago.ValorOutrasDespesas, dec("3.00"));
    EXPECT_EQ(pago.Sacado.Nome.trimmed(), QStringLiteral("JOSE"));
    EXPECT_TRUE(pago.MotivoRejeicaoComando.isEmpty());
    // Code 67 was written and the text starts with 66: as in the other tables, the description is
    // taken as it stands and its number is not the code from the file.
    EXPECT_EQ(ret.Titulos.Items(1).MotivoRejeicaoComando, QStringLiteral("66-Título/carne rejeitado"));
    EXPECT_EQ(ret.Titulos.Items(2).TipoOcorrencia, toRetornoEncaminhadoACartorio);
    EXPECT_TRUE(ret.Titulos.Items(2).DescricaoOcorrenciaOriginal.isEmpty());
    // a CNAB 240 return has nothing for this reader
    EXPECT_TRUE(LerRetornoBanco(QStringLiteral("756"), ret, {QString(240, QLatin1Char('0'))}));
    EXPECT_EQ(ret.LayoutArquivo, laCNAB240);
    EXPECT_EQ(ret.Titulos.Count(), 0);
}

// SICOOB's and Bradesco's details are read through the tables of the
// program's own returns: a detail cut short or with a bad amount is refused,
// naming its line
TEST(KitFilesCnab400, ReturnDetailThatDoesNotReadIsRefused)
{
    for (const char *banco : {"756", "237"}) {
        const QString cab = linha400({{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, QString::fromLatin1(banco)},
                                      {95, QStringLiteral("151226")}, {101, QStringLiteral("0000044")},
                                      {109, QStringLiteral("00012")}});
        QString ruim = detalheRetorno("06");
        // Index 160 is position 161, inside the title's amount at 153 to 165. The line keeps its
        // 400 characters, so the content is what gets refused, while the other case cuts one
        // character and fails on length.
        ruim.replace(160, 1, QLatin1Char('X'));
        for (const QString &d : {detalheRetorno("06").left(399), ruim}) {
            TgbCobranca ret;
            try {
                LerRetornoBanco(QString::fromLatin1(banco), ret, {cab, detalheRetorno("02"), d});
                ADD_FAILURE() << banco << " read";
            } catch (const ErroConversao &e) {
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("Linha 3 do retorno"))) << banco << " " << e.what();
            }
        }
    }
}

TEST(KitFilesBradesco, RemittanceAndReturn)
{
    // A third title makes five lines, so the sequence is tested over several details.
    Cobranca cob("237", 3);
    cob.c.DataArquivo = QDateTime(QDate(2026, 12, 16), QTime(9, 0));
    TgbTitulo &t = cob.c.Titulos.Items(0);
    t.Carteira = QStringLiteral("9");
    t.Instrucoes = {QStringLiteral("Protestar em 5 dias")};
    const QStringList l = cob.remessa("237");
    ASSERT_EQ(l.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(l[i].size(), 400);
        EXPECT_EQ(pos(l[i], 395, 400), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
    }
    // The company's code fills 20 positions from the right: wallet 009, agency 01234, account
    // 0678901 and digit 2 behind four zeros. The wallet comes from the title, so the 9 set on the
    // first title shows up in the header as well.
    EXPECT_EQ(pos(l[0], 1, 46), QStringLiteral("01REMESSA01COBRANCA       000000901234") + QStringLiteral("06789012"));
    EXPECT_EQ(pos(l[0], 77, 117), QStringLiteral("237BRADESCO       161226        MX0000007"));
    const QString &d = l[1];
    EXPECT_EQ(pos(d, 1, 37), QStringLiteral("1") + QString(20, QLatin1Char('0')) + QStringLiteral("009") +
                                 QStringLiteral("01234") + QStringLiteral("0678901") + QStringLiteral("2"));
    // The bank code and five zeros stand before the nosso número, which fills 71 to 81 with zeros
    // on its left. Position 82 is not checked here; the next check starts at 83.
    EXPECT_EQ(pos(d, 63, 81), QStringLiteral("23700000") + QStringLiteral("00000000123"));
    EXPECT_EQ(pos(d, 83, 110), QString(10, QLatin1Char('0')) + QStringLiteral("1N") + QString(11, QLatin1Char(' ')) +
                                   QStringLiteral("2  01"));
    // Street, number, complement, district and city share one field. This address is exactly 40
    // characters long, so it just fits and its last letter stands at 314.
    EXPECT_EQ(pos(d, 275, 314), QStringLiteral("RUA DAS FLORES 10 SALA 2 CENTRO CURITIBA").leftJustified(40).left(40));
    EXPECT_EQ(pos(d, 327, 394), QStringLiteral("80010000") + QStringLiteral("PROTESTAR EM 5 DIAS").leftJustified(60));
    EXPECT_EQ(l[4], QStringLiteral("9") + QString(393, QLatin1Char(' ')) + QStringLiteral("000005"));

    Cobranca outra("237");
    QStringList x;
    outra.c.LayoutArquivo = laCNAB240;
    // Two different refusals: the 240 layout is known but not offered by this bank, and laOutro is
    // no valid layout at all.
    EXPECT_EQ(erro([&] { GerarRemessaBanco(QStringLiteral("237"), outra.c, x); }),
              QStringLiteral("A geração de arquivo de remessa para o BRADESCO não está está disponível para o layout laCNAB240"));
    outra.c.LayoutArquivo = laOutro;
    EXPECT_EQ(erro([&] { GerarRemessaBanco(QStringLiteral("237"), outra.c, x); }),
              QStringLiteral("Layout de arquivo inválido. Diferente de laCNAB400"));

    const QString cab = linha400({{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("LOJA")},
                                  {77, QStringLiteral("237")}, {95, QStringLiteral("151226")}, {109, QStringLiteral("00012")}});
    const QStringList r = {
        cab,
        detalheRetorno("06", {{22, QStringLiteral("009")}, {71, QStringLiteral("00000000123")}, {296, QStringLiteral("161226")},
                              {319, QStringLiteral("05")}}),
        detalheRetorno("24", {{296, QStringLiteral("000000")}, {319, QStringLiteral("48")}}),
        detalheRetorno("03", {{296, QStringLiteral("      ")}, {319, QStringLiteral("05")}}),
        detalheRetorno("22", {{296, QStringLiteral("000000")}}),
        QStringLiteral("9").leftJustified(400),
    };
    TgbCobranca ret;
    ASSERT_TRUE(LerRetornoBanco(QStringLiteral("237"), ret, r));
    EXPECT_EQ(ret.NumeroArquivo, 12);
    ASSERT_EQ(ret.Titulos.Count(), 4);
    const TgbTitulo &pago = ret.Titulos.Items(0);
    EXPECT_EQ(pago.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(pago.DescricaoOcorrenciaOriginal, QStringLiteral("06-Liquidação  normal"));
    EXPECT_TRUE(pago.MotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(pago.Carteira, QStringLiteral("009"));
    EXPECT_EQ(pago.NossoNumero, QStringLiteral("00000000123"));
    // The 25 characters at 38 go to NumeroDocumento with their trailing blanks, so a comparison
    // with an invoice number needs them trimmed.
    EXPECT_EQ(pago.NumeroDocumento, QStringLiteral("FAT-77").leftJustified(25));
    EXPECT_EQ(pago.DataCredito, QDate(2026, 12, 16));
    EXPECT_EQ(pago.ValorOutrasDespesas, Decimal());
    const TgbTitulo &cep = ret.Titulos.Items(1);
    EXPECT_EQ(cep.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(cep.DescricaoOcorrenciaOriginal, QStringLiteral("23-Entrada rejeitada por CEP Irregular"));
    EXPECT_EQ(cep.MotivoRejeicaoComando, QStringLiteral("48 - CEP irregular"));
    EXPECT_FALSE(cep.DataCredito.isValid());
    EXPECT_EQ(ret.Titulos.Items(2).MotivoRejeicaoComando, QStringLiteral("05 - Outros motivos"));
    EXPECT_FALSE(ret.Titulos.Items(2).DataCredito.isValid());
    EXPECT_EQ(ret.Titulos.Items(3).TipoOcorrencia, toRetornoOutrasOcorrencias);
    // Occurrence 22 has no text in this bank's table. It is still kept as a title, with the
    // general type and an empty description.
    EXPECT_TRUE(ret.Titulos.Items(3).DescricaoOcorrenciaOriginal.isEmpty());

    // Unlike the shared family, which accepts a 240 file and reads nothing, this reader throws.
    // The titles of the previous reading are gone even so.
    EXPECT_EQ(erro([&] { LerRetornoBanco(QStringLiteral("237"), ret, {QString(240, QLatin1Char('0'))}); }),
              QStringLiteral("A leitura de arquivo de retorno para o BRADESCO não está está disponível para o layout laCNAB240"));
    EXPECT_EQ(ret.Titulos.Count(), 0);
}

TEST(KitFilesCaixa, Cnab240RemittanceCodesAndDates)
{
    Cobranca cob("104");
    cob.c.LayoutArquivo = laCNAB240;
    cob.c.TipoMovimento = tmRemessaTeste;
    cob.c.DataArquivo = QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9));
    TgbTitulo &t = cob.c.Titulos.Items(0);
    t.DataProtesto = QDate(2027, 1, 22);
    t.Sacado.Endereco.setCEP(QStringLiteral("80010-000"));
    t.PercentualMulta = Decimal(2);
    TgbTitulo &u = cob.c.Titulos.Items(1);
    u.ValorMoraJuros = Decimal();
    const QStringList l = cob.remessa("104");
    // Two headers, three segments for each of the two titles and two trailers. The first title
    // takes l[2] to l[4], the second l[5] to l[7], and the trailers are l[8] and l[9].
    ASSERT_EQ(l.size(), 10); // P, Q and R per title
    for (const QString &x : l)
        EXPECT_EQ(x.size(), 240);
    // The literal follows from TipoMovimento, set to tmRemessaTeste above.
    EXPECT_EQ(pos(l[0], 192, 211), QStringLiteral("REMESSA-TESTE").leftJustified(20));
    // SIGCB: the beneficiary's code (6) where the layout has the account, zeros around it
    EXPECT_EQ(pos(l[0], 33, 72), QString(20, QLatin1Char('0')) + QStringLiteral("01234509876500000000"));
    EXPECT_EQ(pos(l[0], 164, 166), QStringLiteral("050"));
    EXPECT_EQ(pos(l[1], 34, 73), QStringLiteral("098765") + QString(14, QLatin1Char('0')) +
                                     QStringLiteral("012345098765000000") + QStringLiteral("00"));
    EXPECT_EQ(pos(l[0], 103, 132), QStringLiteral("CAIXA ECONOMICA FEDERAL").leftJustified(30));
    EXPECT_EQ(pos(l[1], 192, 207), QStringLiteral("1612202616122026"));
    const QString &p = l[2];
    // the beneficiary at 24-29, zeros to 40, the modality at 41-42 and the
    // nosso número's sequence at 43-57
    EXPECT_EQ(pos(p, 24, 57), QStringLiteral("098765") + QString(11, QLatin1Char('0')) + QStringLiteral("14") +
                                  QStringLiteral("000000000000123"));
    EXPECT_EQ(pos(p, 58, 62), QStringLiteral("11222"));
    EXPECT_EQ(pos(p, 106, 106), QStringLiteral("0"));
    // interest without its date, no discount (nor its date), protest in 12 days
    EXPECT_EQ(pos(p, 118, 141), QStringLiteral("100000000000000000000035"));
    EXPECT_EQ(pos(p, 142, 165), QStringLiteral("0") + QString(23, QLatin1Char('0')));
    // Twelve days lie between 10/01/2027 and 22/01/2027, so the field starts with code 1 and 12.
    // The second title, without a protest date, starts with 300.
    EXPECT_EQ(pos(p, 221, 227), QStringLiteral("1122000"));
    EXPECT_EQ(pos(l[3], 129, 136), QStringLiteral("80010000"));
    // segment R: the fine of 2 % from the day after the due date; none on the second title
    EXPECT_EQ(pos(l[4], 14, 17), QStringLiteral("R 01"));
    EXPECT_EQ(pos(l[4], 9, 13), QStringLiteral("00003"));
    // Code 2, then 11/01/2027, one day after the due date, then the percentage with two decimals:
    // 2 % is written as 200 in 15 digits. The second title's segment R is written too, but with
    // code 0 and zeros.
    EXPECT_EQ(pos(l[4], 66, 89), QStringLiteral("211012027000000000000200"));
    EXPECT_EQ(pos(l[7], 66, 89), QStringLiteral("0") + QString(23, QLatin1Char('0')));
    // A title without interest has code 4 here, not the 0 that bank 756 uses for the same case in
    // this layout.
    EXPECT_EQ(pos(l[5], 118, 141), QStringLiteral("4") + QString(23, QLatin1Char('0')));
    EXPECT_EQ(pos(l[5], 221, 223), QStringLiteral("300"));
    // The batch counts its six segments, its header and itself, 8; the file adds its own header
    // and trailer, 10.
    EXPECT_EQ(pos(l[8], 18, 23), QStringLiteral("000008"));
    EXPECT_EQ(pos(l[9], 24, 29), QStringLiteral("000010"));
    // Each command gets a fresh charge, so an earlier refusal cannot influence the next one.
    for (TTipoOcorrencia o : {toRemessaDebitarEmConta, toRemessaAlterarNumeroControle, toRemessaOutrasOcorrencias}) {
        Cobranca c("104");
        c.c.LayoutArquivo = laCNAB240;
        c.c.Titulos.Items(0).TipoOcorrencia = o;
        QStringList x;
        EXPECT_EQ(erro([&] { GerarRemessaBanco(QStringLiteral("104"), c.c, x); }),
                  QStringLiteral("Ocorrência inválida em remessa - Nosso número: 123 / Seu número: FAT-77"));
    }
    // CNAB 400: every title an entry of species 09, not accepted
    Cobranca c4("104");
    // A write-off is asked for, yet 109 to 110 says 01: the 400 writer of this bank does not pass
    // the command on and does not refuse it.
    c4.c.Titulos.Items(0).TipoOcorrencia = toRemessaBaixar;
    const QStringList l4 = c4.remessa("104");
    ASSERT_EQ(l4.size(), 4);
    EXPECT_EQ(pos(l4[0], 80, 94), QStringLiteral("C ECON FEDERAL "));
    EXPECT_EQ(pos(l4[0], 390, 400), QStringLiteral("00007000001"));
    EXPECT_EQ(pos(l4[1], 109, 110), QStringLiteral("01"));
    EXPECT_EQ(pos(l4[1], 148, 150), QStringLiteral("09N"));
    EXPECT_EQ(pos(l4[1], 352, 400), QStringLiteral("0000000000000000") + QString(22, QLatin1Char(' ')) +
                                        QStringLiteral("00001000002"));
}

TEST(KitFilesCaixa, Returns)
{
    auto l240 = [](std::initializer_list<std::pair<int, QString>> partes) {
        QString l(240, QLatin1Char(' '));
        for (const auto &[p, t] : partes)
            l.replace(p - 1, t.size(), t);
        return l;
    };
    const QString cab = l240({{1, QStringLiteral("10400000")}, {18, QStringLiteral("2")}, {19, QStringLiteral("11222333000181")},
                              {73, QStringLiteral("LOJA TESTE")}, {143, QStringLiteral("2")}});
    const QString lote = l240({{1, QStringLiteral("10400011")}, {9, QStringLiteral("T01")}, {184, QStringLiteral("00000009")},
                               {192, QStringLiteral("15122026")}});
    // Only the occurrence at 16 and the rejection code at 214 vary between the segments; the title
    // data is the same, so the differences found below come from those two.
    auto segT = [&](const char *codigo, const char *rejeicao) {
        return l240({{1, QStringLiteral("1040001300001")}, {14, QStringLiteral("T")}, {16, QString::fromLatin1(codigo)},
                     {40, QStringLiteral("14000000000000123")}, {59, QStringLiteral("FAT-77")}, {74, QStringLiteral("10012027")},
                     {82, QStringLiteral("000000000123456")}, {133, QStringLiteral("1")}, {149, QStringLiteral("JOSE")},
                     {199, QStringLiteral("000000000000250")}, {214, QString::fromLatin1(rejeicao)}});
    };
    const QString segU = l240({{14, QStringLiteral("U")}, {18, QStringLiteral("000000000000035")},
                               {138, QStringLiteral("1412202616122026")}});
    // A payment, T with its U, is followed by two segments T without a U. These are accepted
    // because 03 and 26 bring no amounts paid; the same gap after 06 is refused further down.
    const QStringList r = {cab, lote, segT("06", "  "), segU, segT("03", "07"), segT("26", "99"),
                           l240({{8, QStringLiteral("5")}}), l240({{8, QStringLiteral("9")}})};
    TgbCobranca c;
    ASSERT_TRUE(LerRetornoBanco(QStringLiteral("104"), c, r));
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    EXPECT_EQ(c.NumeroArquivo, 9);
    // Date and file number come from the batch header, at 192 and 184; the file header built above
    // has neither.
    EXPECT_EQ(c.DataArquivo.date(), QDate(2026, 12, 15));
    ASSERT_EQ(c.Titulos.Count(), 3);
    const TgbTitulo &pago = c.Titulos.Items(0);
    EXPECT_EQ(pago.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(pago.Cedente.Nome, QStringLiteral("LOJA TESTE"));
    EXPECT_EQ(pago.NossoNumero, QStringLiteral("14000000000000123"));
    EXPECT_EQ(pago.ValorDocumento, dec("1234.56"));
    EXPECT_EQ(pago.ValorMoraJuros, dec("0.35"));
    // The U holds two dates side by side from 138, 14/12 and then 16/12/2026. The second, at 146,
    // is the credit date.
    EXPECT_EQ(pago.DataCredito, QDate(2026, 12, 16));
    EXPECT_EQ(pago.Sacado.Nome, QStringLiteral("JOSE"));
    EXPECT_EQ(c.Titulos.Items(1).TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(c.Titulos.Items(1).MotivoRejeicaoComando, QStringLiteral("07 - Agência/Conta/DV invalido"));
    EXPECT_EQ(c.Titulos.Items(1).ValorMoraJuros, Decimal()); // no segment U
    EXPECT_EQ(c.Titulos.Items(2).MotivoRejeicaoComando, QStringLiteral("99 - Outros motivos"));
    // a payment's T without its U (the amount paid, the credit date) is a cut file
    EXPECT_EQ(erro([&] { LerRetornoBanco(QStringLiteral("104"), c, {cab, lote, segT("03", "07"), segT("06", "  "),
                                                                    l240({{8, QStringLiteral("5")}}),
                                                                    l240({{8, QStringLiteral("9")}})}); }),
              QStringLiteral("Linha 4 do retorno: o segmento T não tem o seu segmento U (valores pagos e datas). "
                             "Nenhum título foi lido."));
    EXPECT_EQ(c.Titulos.Count(), 0);
    // The batch header has R where a return has T, so the batch is refused before its details are
    // looked at.
    EXPECT_EQ(erro([&] { LerRetornoBanco(QStringLiteral("104"), c, {cab, l240({{9, QStringLiteral("R01")}}), cab, cab}); }),
              QStringLiteral("Este não é um lote de retorno de cobrança"));

    // CNAB 400: 99 with its three-digit reason; a header date of zeros
    const QString c400 = linha400({{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, QStringLiteral("104")},
                                   {95, QStringLiteral("000000")}, {390, QStringLiteral("00012")}});
    TgbCobranca c4;
    // A header date of zeros does not stop the reading and leaves DataArquivo invalid. The reason
    // is read as a three-digit number, so 045 is found as 45. This bank has its credit date at
    // 294, where bank 237 has it at 296.
    ASSERT_TRUE(LerRetornoBanco(QStringLiteral("104"), c4,
                                {c400, detalheRetorno("99", {{80, QStringLiteral("045")}, {294, QStringLiteral("000000")}}),
                                 detalheRetorno("06", {{294, QStringLiteral("161226")}})}));
    EXPECT_FALSE(c4.DataArquivo.isValid());
    EXPECT_EQ(c4.NumeroArquivo, 12);
    ASSERT_EQ(c4.Titulos.Count(), 2);
    EXPECT_EQ(c4.Titulos.Items(0).MotivoRejeicaoComando, QStringLiteral("45 - Data de Vencimento com prazo mais de 1 ano"));
    EXPECT_EQ(c4.Titulos.Items(1).TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(c4.Titulos.Items(1).DataCredito, QDate(2026, 12, 16));
}

TEST(KitFiles, BanksWithoutFilesSayWhichBank)
{
    struct Caso {
        const char *banco, *remessa, *retorno;
    } casos[] = {
        {"038", "Geração de arquivo remessa não está disponível para o banco 038 - BANESTADO",
         "Processamento de arquivo retorno não está disponível para o banco 038 - BANESTADO"},
        {"151", "Geração de arquivo remessa não está disponível para o banco 151 - Nossa Caixa",
         "Processamento de arquivo retorno não está disponível para o banco 151 - Nossa Caixa"},
        {"244", "Geração de arquivo remessa não está disponível para o banco 244 - Banco Cidade",
         "Processamento de arquivo retorno não está disponível para o banco 244 - Banco Cidade"},
        {"347", "Geração de arquivo remessa não está disponível para o banco 347 - SUDAMERIS",
         "Processamento de arquivo retorno não está disponível para o banco 347 - SUDAMERIS"},
        {"399", "Geração de arquivo remessa não está disponível para o banco 399 - HSBC",
         "Processamento de arquivo retorno não está disponível para o banco 399 - HSBC"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.banco);
        TgbCobranca cob;
        QStringList l;
        // Charge and list are both empty, so the message proves that the missing support is
        // reported before the complaints about no titles or an empty return.
        EXPECT_EQ(erro([&] { GerarRemessaBanco(QString::fromLatin1(c.banco), cob, l); }), QString::fromUtf8(c.remessa));
        EXPECT_EQ(erro([&] { LerRetornoBanco(QString::fromLatin1(c.banco), cob, l); }), QString::fromUtf8(c.retorno));
    }
    // Itaú's operations are there and do nothing
    TgbCobranca cob;
    QStringList l = {QStringLiteral("x")};
    // False without an exception: the list keeps its line, and a caller that ignores the result
    // would take x for the remittance.
    EXPECT_FALSE(GerarRemessaBanco(QStringLiteral("341"), cob, l));
    EXPECT_EQ(l.size(), 1);
    // These two questions let a caller find out beforehand whether a bank writes remittances or
    // reads returns, without provoking an exception.
    EXPECT_TRUE(BancoGeraRemessa(QStringLiteral("745")));
    EXPECT_FALSE(BancoLeRetorno(QStringLiteral("001")));
}

} // namespace

// The kit's CNAB 400 remittances read at the positions the banks publish
// for the standard block of the title (due date, amount, interest of the
// day, discount date and amount, payer's inscription, name and CEP) and at
// each bank's own places for the nosso número and the trailer. The first
// title has interest and a discount up to 05/01/2027, its payer accents;
// the second has neither, a payer in lower case with accents and a CEP with
// its dot and dash.
TEST(KitFilesCnab400, EveryBankReadsAtThePublishedPositions)
{
    // Each entry is a name, the line's index in the file, the first and last position and the text
    // expected there. These fields are required of all eleven banks in the loop below. The payer's
    // inscription is the type and 14 characters in one range: 01 and 00012345678909 for the CPF,
    // 02 and the alphanumeric CNPJ for the second title.
    const CampoPublicado comuns[] = {
        {"vencimento", 1, 121, 126, "100127"},
        {"valor", 1, 127, 139, "0000000123456"},
        {"juros ao dia", 1, 161, 173, "0000000000035"},
        {"desconto até", 1, 174, 179, "050127"},
        {"valor do desconto", 1, 180, 192, "0000000000500"},
        {"inscrição do pagador", 1, 219, 234, "0100012345678909"},
        {"CEP", 1, 327, 334, "80010000"},
        {"sequência", 1, 395, 400, "000002"},
        {"valor 2", 2, 127, 139, "0000000000050"},
        {"sem juros", 2, 161, 173, "0000000000000"},
        {"sem desconto", 2, 180, 192, "0000000000000"},
        {"CEP 2", 2, 327, 334, "83005000"},
        // a payer of an alphanumeric CNPJ, its letters as they stand
        {"inscrição do pagador 2", 2, 219, 234, "0212ABC34501DE35"},
        {"sequência 2", 2, 395, 400, "000003"},
        {"trailer", 3, 1, 1, "9"},
        {"trailer: sequência", 3, 395, 400, "000004"},
    };
    // Ties a field to one bank, for places where the banks differ. The loop compares the code and
    // skips the entries of the others, so adding a row is enough to check one more field.
    struct Proprio {
        const char *banco;
        CampoPublicado campo;
    };
    const Proprio proprios[] = {
        // the payer in 40 positions where the bank has them
        {"745", {"pagador", 1, 235, 274, "JOSE DA SILVA                           "}},
        {"745", {"pagador 2", 2, 235, 274, "ACOUGUE SAO JOAO LTDA                   "}},
        {"033", {"pagador 2", 2, 235, 274, "ACOUGUE SAO JOAO LTDA                   "}},
        {"353", {"pagador 2", 2, 235, 274, "ACOUGUE SAO JOAO LTDA                   "}},
        {"353", {"nosso número", 1, 63, 70, "12300000"}},
        // Santander: the count of titles and their total with two decimals
        {"353", {"trailer: quantidade", 3, 2, 7, "000002"}},
        {"353", {"trailer: total", 3, 8, 20, "0000000123506"}},
        {"237", {"nosso número", 1, 71, 81, "00000000123"}},
        {"237", {"pagador 2", 2, 235, 274, "ACOUGUE SAO JOAO LTDA                   "}},
        {"104", {"pagador 2", 2, 235, 274, "ACOUGUE SAO JOAO LTDA                   "}},
        // Caixa (SIGCB): agency and beneficiary code in the header and the
        // detail, the firm's number at 32-56, the nosso número's modality
        // (registered, issued by the beneficiary) at 57-58 and its sequence at 59-73
        {"104", {"cabeçalho: agência", 0, 27, 30, "1234"}},
        {"104", {"cabeçalho: beneficiário", 0, 31, 36, "098765"}},
        {"104", {"agência", 1, 18, 21, "1234"}},
        {"104", {"beneficiário", 1, 22, 27, "098765"}},
        {"104", {"uso da empresa", 1, 32, 56, "FAT-77                   "}},
        {"104", {"modalidade", 1, 57, 58, "14"}},
        {"104", {"nosso número", 1, 59, 73, "000000000000123"}},
        {"104", {"nosso número 2", 2, 59, 73, "000000000000456"}},
        {"104", {"carteira", 1, 107, 108, "01"}},
        {"756", {"pagador 2", 2, 235, 274, "ACOUGUE SAO JOAO LTDA                   "}},
    };
    for (const char *banco : {"745", "033", "291", "320", "353", "394", "409", "422", "237", "104", "756"}) {
        SCOPED_TRACE(banco);
        Cobranca cob(banco);
        // Builds both title cases on a fresh charge for each bank. The second title's mixed input,
        // with accents, lower case and a CEP of 83.005-000, must come out as capitals without
        // accents and as 83005000.
        TgbTitulo &t = cob.c.Titulos.Items(0);
        t.DataDesconto = QDate(2027, 1, 5);
        t.ValorDesconto = dec("5.00");
        TgbTitulo &u = cob.c.Titulos.Items(1);
        u.ValorMoraJuros = Decimal();
        u.Sacado.Nome = QStringLiteral("Açougue São João ltda");
        u.Sacado.Endereco.setCEP(QStringLiteral("83.005-000"));
        u.Sacado.TipoInscricao = tiPessoaJuridica;
        u.Sacado.NumeroCPFCGC = QStringLiteral("12ABC34501DE35");
        const QStringList l = cob.remessa(banco);
        ASSERT_EQ(l.size(), 4);
        ConferirPosicoesPublicadas(l, comuns);
        // The checker takes a range of fields, so a single one is passed as a span of length 1
        // over the table's own entry; nothing is copied.
        for (const Proprio &p : proprios)
            if (qstrcmp(p.banco, banco) == 0)
                ConferirPosicoesPublicadas(l, std::span(&p.campo, 1));
    }
}

// The readers' one rule for whole numbers: digits right-aligned, blanks
// and zeros before them; a counter left blank is 0, a code never is.
TEST(KitFiles, WholeNumbersOfTheReturnFields)
{
    const struct {
        const char *texto;
        int numero; // -1: refused
        int ouZero; // InteiroOuZeroDoCampo, -1: refused
    } casos[] = {
        {"21", 21, 21},          {"  21", 21, 21},     {"0000000021", 21, 21}, {"000000000", 0, 0},
        {"123456789", 123456789, 123456789},           {"1234567890", -1, -1}, {"", -1, 0},
        {"   ", -1, 0},          {"21 ", -1, 21},      {"2A", -1, -1},         {"-1", -1, -1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const QString t = QString::fromLatin1(c.texto);
        if (c.numero < 0)
            EXPECT_THROW(arquivos_kit::InteiroDoCampo(t), ErroConversao);
        else
            EXPECT_EQ(arquivos_kit::InteiroDoCampo(t), c.numero);
        if (c.ouZero < 0)
            EXPECT_THROW(arquivos_kit::InteiroOuZeroDoCampo(t), ErroConversao);
        else
            EXPECT_EQ(arquivos_kit::InteiroOuZeroDoCampo(t), c.ouZero);
    }
    // a header's number that is not one names the header line
    try {
        const RegistroFixo::Registro cabecalho("cabeçalho", 400,
                                               {{"resto", 1, 394}, {"numero", 395, 6, RegistroFixo::Tipo::Numerico}});
        arquivos_kit::NumeroDoCabecalho(QStringLiteral("0").leftJustified(394) + QStringLiteral("00X001"), cabecalho,
                                        "numero");
        ADD_FAILURE() << "read";
    } catch (const ErroConversao &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Linha 1 do retorno"))) << e.what();
    }
}
