// The six layouts of the general return reader: each fixture file against
// the records it gives, then the layouts' rules on lines built by hand from
// their positions (which lines are taken, what a field converts to, what
// stops the reading), the amount and code routines and the payment rule.
#include "banking/files/general_return_layouts.h"
#include "banking/files/remittance_common.h"
#include "core/utils/conversion_error.h"
#include "tests/banking/general_return/general_return_fixtures.h"

#include <gtest/gtest.h>

namespace {

using L = LayoutRetornoGeral;

std::string nome(L l) { return fixturas_retorno::NomeArquivo(l); }

// Compares two records field by field with EXPECT rather than ASSERT, so one run reports the
// differences in the whole record and not just the first. Texts go through toStdString and amounts
// are streamed with toString, so a failure prints readable values. A field added to
// RegistroRetornoGeral has to be added here too, or the fixture test will not notice a change in
// it.
void Igual(const RegistroRetornoGeral &obtido, const RegistroRetornoGeral &esperado, const std::string &onde)
{
    // Takes the line from the expected record, so a failure still points to the right fixture line
    // when obtido.linha itself came out wrong.
    SCOPED_TRACE(onde + " linha " + std::to_string(esperado.linha));
    EXPECT_EQ(obtido.linha, esperado.linha);
    EXPECT_EQ(obtido.nossoNumero.toStdString(), esperado.nossoNumero.toStdString());
    EXPECT_EQ(obtido.fatura.toStdString(), esperado.fatura.toStdString());
    EXPECT_EQ(obtido.notaFiscal.toStdString(), esperado.notaFiscal.toStdString());
    EXPECT_EQ(obtido.parcelaNota.toStdString(), esperado.parcelaNota.toStdString());
    EXPECT_EQ(obtido.movimento.toStdString(), esperado.movimento.toStdString());
    EXPECT_EQ(obtido.situacao.toStdString(), esperado.situacao.toStdString());
    EXPECT_TRUE(obtido.valor == esperado.valor) << "valor " << obtido.valor.toString().toStdString();
    EXPECT_TRUE(obtido.juros == esperado.juros) << "juros " << obtido.juros.toString().toStdString();
    EXPECT_TRUE(obtido.descontos == esperado.descontos) << "descontos " << obtido.descontos.toString().toStdString();
    EXPECT_TRUE(obtido.tarifa == esperado.tarifa) << "tarifa " << obtido.tarifa.toString().toStdString();
    EXPECT_TRUE(obtido.liquido == esperado.liquido) << "liquido " << obtido.liquido.toString().toStdString();
    EXPECT_EQ(obtido.dataCredito, esperado.dataCredito);
    EXPECT_EQ(obtido.mensagemSemTitulo.toStdString(), esperado.mensagemSemTitulo.toStdString());
    EXPECT_EQ(obtido.mensagemSemNota.toStdString(), esperado.mensagemSemNota.toStdString());
    EXPECT_EQ(obtido.progresso.toStdString(), esperado.progresso.toStdString());
    EXPECT_EQ(obtido.avancaLinhaSemTitulo, esperado.avancaLinhaSemTitulo);
}

TEST(RetornoGeral, CadaFixturaDaOsSeusRegistrosEUmSoPagamento)
{
    for (L l : fixturas_retorno::kLayouts) {
        const QStringList linhas = fixturas_retorno::Linhas(l);
        const std::vector<RegistroRetornoGeral> obtidos = LerRetornoGeral(l, linhas);
        const std::vector<RegistroRetornoGeral> esperados = fixturas_retorno::Esperados(l);
        // The loop below indexes esperados by the position in obtidos, so different counts must
        // stop the test before it reads past the end. ASSERT returns from the whole test, so the
        // layouts after this one are then not checked.
        ASSERT_EQ(obtidos.size(), esperados.size()) << nome(l);
        int pagamentos = 0;
        for (size_t i = 0; i < obtidos.size(); ++i) {
            Igual(obtidos[i], esperados[i], nome(l));
            // The bool adds 0 or 1. Whatever other records a fixture holds, exactly one of them
            // has to pass the payment rule of its own layout.
            pagamentos += MovimentoDePagamento(l, obtidos[i]);
        }
        EXPECT_EQ(pagamentos, 1) << nome(l);
        EXPECT_EQ(BancoDoRetornoGeral(l, linhas), fixturas_retorno::Banco(l)) << nome(l);
    }
}

// a line of blanks with each text at its first position (from 1)
QString Linha(int comprimento, std::initializer_list<std::pair<int, const char *>> partes)
{
    // Converting from UTF-8 first makes an accented letter take one position, as in the layout.
    // Each text overwrites as many blanks as it has characters, so the length stays at comprimento
    // while the texts end inside it; one that ran past the end would lengthen the line. Where two
    // texts overlap, the later one in the list wins.
    QString s(comprimento, QLatin1Char(' '));
    for (const auto &[pos, texto] : partes) {
        const QString t = QString::fromUtf8(texto);
        s.replace(pos - 1, t.size(), t);
    }
    return s;
}

// Builds a line that is taken when left at its defaults: record code at 1, nosso número at 4, a
// document at 22, the status at 84 and the amount at 87. A test then spoils one of these to see
// the line passed over or refused.
QString BB(const char *codigo, const char *nosso, const char *situacao, const char *valor = "10,00")
{
    return Linha(126, {{1, codigo}, {4, nosso}, {22, "DOC"}, {84, situacao}, {87, valor}});
}

TEST(RetornoGeral, BB1719TomaOs7E37LiquidadosEAFaturaDoNossoNumero)
{
    const QStringList linhas = {
        BB("37", "12345678000001234", "LQ"),
        BB("7", "12345678000001235", "BX"),                 // written off: passed over
        BB("8", "12345678000001236", "LQ"),                 // another record code
        Linha(126, {{1, "7"}, {4, "12345678000001237"}, {84, "LQ"}}), // no document
        BB("7", "X", "BX"),                                 // never converted: passed over first
        BB("7", "12345678000001238", "LQ", "R$ 1.234,56").left(100), // short: no interest field
    };
    // Two of the six lines give records. The invoice is what follows the first eight digits of the
    // nosso número, read as a number: 12345678000001234 gives 000001234, so 1234. Passed-over
    // lines still count in linha, which is why the second record says 6. The BX line with X as
    // nosso número shows that the status is tested before the conversion, since the same bad text
    // on an LQ line would stop the reading.
    const auto r = LerRetornoGeral(L::BB1719, linhas);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].fatura, QStringLiteral("1234"));
    EXPECT_EQ(r[0].linha, 1);
    EXPECT_EQ(r[1].fatura, QStringLiteral("1238"));
    EXPECT_EQ(r[1].valor, Decimal::fromString(QStringLiteral("1234,56")));
    EXPECT_EQ(r[1].juros, Decimal());
    EXPECT_EQ(r[1].linha, 6);
}

// Amounts are 13 digits with two implied decimals, so the title at 153 and the payment at 254 are
// both 100,00. The defaults of zero leave interest and discount out, and credito at 296 is a date
// in ddmmyy, which decides whether the line is taken.
QString Bradesco(const char *tipo, const char *documento, const char *credito, const char *juros = "0000000000000",
                 const char *desconto = "0000000000000")
{
    return Linha(400, {{1, tipo},
                       {109, "06"},
                       {117, documento},
                       {127, "NOSSO"},
                       {153, "0000000010000"},
                       {241, desconto},
                       {254, "0000000010000"},
                       {267, juros},
                       {296, credito}});
}

TEST(RetornoGeral, Bradesco400SemDataDeCreditoNaoEntraEAUltimaLinhaELida)
{
    const QStringList linhas = {
        Linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "237"}}),
        Bradesco("1", "1001", "      "),                       // no credit date
        Bradesco("1", "          ", "171226"),                 // no document
        Bradesco("1", "1002", "171226", "             ", "             "), // blank interest and discount
        Bradesco("1", "1003", "171226", "0000000000150"),      // the file's last line, no trailer
    };
    const auto r = LerRetornoGeral(L::Bradesco400, linhas);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].fatura, QStringLiteral("1002"));
    EXPECT_EQ(r[0].juros, Decimal());
    EXPECT_EQ(r[0].descontos, Decimal());
    EXPECT_EQ(r[0].valor, Decimal(100));
    EXPECT_EQ(r[1].fatura, QStringLiteral("1003"));
    EXPECT_EQ(r[1].linha, 5);
    // paid 100,00 of which 1,50 interest: the instalment is settled by 98,50
    EXPECT_EQ(r[1].valor, Decimal::fromString(QStringLiteral("98,50")));
    EXPECT_EQ(r[1].liquido, Decimal(100));
    EXPECT_EQ(r[1].dataCredito, QDate(2026, 12, 17));
}

// A segment T with the title's value at 82: 15 digits with two implied decimals, so 123,45.
// Movement 06 is a payment, and the tests pass another code when they want a record that pays
// nothing.
QString T(const char *documento, const char *movimento = "06", const char *nosso = "NN")
{
    return Linha(240, {{1, "756"}, {8, "3"}, {14, "T"}, {16, movimento}, {38, nosso}, {59, documento},
                       {82, "000000000012345"}});
}

// a segment U of no amounts
QString U0() { return Linha(240, {{1, "756"}, {8, "3"}, {14, "U"}}); }

TEST(RetornoGeral, Sicoob240NuncaOlhaAsDuasPrimeirasLinhasESoListaOsT)
{
    const QStringList linhas = {
        T("1"), T("2"), // the two headers' places: never examined
        T("0000000000003"),
        Linha(240, {{14, "U"}, {78, "000000000099999"}}), // a U after T: gives no row of its own
        T("4", "02"), U0(),                               // a record of no payment
    };
    const auto r = LerRetornoGeral(L::Sicoob240, linhas);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].fatura, QStringLiteral("3"));
    // the U says what was paid: 999,99 (no interest, no discount)
    EXPECT_EQ(r[0].valor, Decimal::fromString(QStringLiteral("999,99")));
    EXPECT_EQ(r[1].fatura, QStringLiteral("4"));
    EXPECT_EQ(r[1].valor, Decimal::fromString(QStringLiteral("123,45"))); // the title's value
    EXPECT_FALSE(r[1].dataCredito.isValid());
    EXPECT_TRUE(r[1].avancaLinhaSemTitulo);
    EXPECT_EQ(r[1].linha, 5);
}

// What the bank paid settles, its fee beside it; a payment of nothing
// settles nothing (never the title's face value); a cut line or a segment
// T without its U refuses the whole file, naming the line.
TEST(RetornoGeral, OsValoresSaoOsQueOBancoPagouEOArquivoCortadoERecusado)
{
    // The T carries the title's 100,00 at 82 and the fee of 1,85 at 199. The U that follows
    // carries interest of 3,42 at 18, no discount at 33, 103,42 paid at 78 and the credit date at
    // 146.
    const QString t = Linha(240, {{1, "756"}, {8, "3"}, {14, "T"}, {16, "06"}, {59, "21"}, {82, "000000000010000"},
                                  {199, "000000000000185"}});
    const QString u = Linha(240, {{1, "756"}, {8, "3"}, {14, "U"}, {18, "000000000000342"}, {33, "000000000000000"},
                                  {78, "000000000010342"}, {146, "16122026"}});
    const QString h0 = Linha(240, {{1, "756"}, {8, "0"}}), h1 = Linha(240, {{1, "756"}, {8, "1"}});
    for (L l : {L::Sicoob240, L::Cnab240}) {
        SCOPED_TRACE(nome(l));
        // One list serves both layouts: Sicoob240 skips h0 and h1 by their place, and in Cnab240
        // they give no record. The first pair settles 103,42 - 3,42 = 100,00 and nets 103,42 -
        // 1,85 = 101,57 after the fee. The second pair has the same T but a U without amounts, so
        // it settles zero and not the 100,00 on its T.
        const auto r = LerRetornoGeral(l, {h0, h1, t, u, t, U0()});
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0].valor, Decimal(100)); // 103,42 paid, 3,42 of it interest
        EXPECT_EQ(r[0].juros, Decimal::fromString(QStringLiteral("3,42")));
        EXPECT_EQ(r[0].tarifa, Decimal::fromString(QStringLiteral("1,85")));
        EXPECT_EQ(r[0].liquido, Decimal::fromString(QStringLiteral("101,57")));
        EXPECT_EQ(r[1].valor, Decimal()); // a payment of nothing
        const struct {
            QStringList linhas;
            const char *mensagem;
        } recusados[] = {
            {{h0, h1, t, u, t}, "Linha 5 do arquivo de retorno: o segmento T não tem o seu segmento U"},
            {{h0, h1, t.left(140), u}, "Linha 3 do arquivo de retorno: registro de 140 posições"},
        };
        for (const auto &c : recusados) {
            // A reader that returns normally falls through to ADD_FAILURE, and an exception of
            // another type fails the test as well. Only the start of the message is compared, so
            // its wording after the line and the cause may change freely.
            try {
                LerRetornoGeral(l, c.linhas);
                ADD_FAILURE() << c.mensagem;
            } catch (const ArquivoBancoRecusado &e) {
                EXPECT_TRUE(e.mensagem().startsWith(QString::fromUtf8(c.mensagem))) << e.mensagem().toStdString();
            }
        }
    }
    // Bradesco: the fee at 176-188; a line of 200 positions is refused
    const QString b = Bradesco("1", "21", "171226");
    // replace counts from 0, so index 175 with 13 characters is the fee field at positions 176 to
    // 188.
    const auto r = LerRetornoGeral(L::Bradesco400, {Linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "237"}}),
                                                     QString(b).replace(175, 13, QStringLiteral("0000000000185"))});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].tarifa, Decimal::fromString(QStringLiteral("1,85")));
    try {
        LerRetornoGeral(L::Bradesco400, {Linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "237"}}), b.left(200)});
        ADD_FAILURE() << "a line of 200 positions was read";
    } catch (const ArquivoBancoRecusado &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Linha 2 do arquivo de retorno: registro de 200 posições")))
            << e.mensagem().toStdString();
    }
}

TEST(RetornoGeral, Cnab240NaoPulaLinhaEMostraOCodigoDoMovimento)
{
    const auto r = LerRetornoGeral(L::Cnab240, {T("55/1", "17"), U0(), T("56", "09"), U0()});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].fatura, QStringLiteral("55/1")); // matches no instalment
    EXPECT_EQ(r[0].situacao, QStringLiteral("[17] - Liquidação após Baixa ou Liquidação Título Não registrado"));
    EXPECT_TRUE(MovimentoDePagamento(L::Cnab240, r[0]));
    EXPECT_EQ(r[1].situacao, QStringLiteral("[09] - Baixa"));
    EXPECT_FALSE(MovimentoDePagamento(L::Cnab240, r[1]));
    EXPECT_TRUE(r[1].progresso.endsWith(QStringLiteral(" Linha Retorno[2]"))) << r[1].progresso.toStdString();
}

// Blanks past the record's end read as the record; anything else there
// refuses the file (the fields before it may be the ones shifted).
TEST(RetornoGeral, CrediSISComBrancosNoFimLeOMesmoEUmaLinhaMaisLongaERecusada)
{
    // paid 9,50: the title's 10,00 with 0,50 of interest, less 1,00 of discount
    const QString detalhe = Linha(400, {{1, "1"}, {57, "NOSSO 77"}, {77, "06"}, {85, "0000000077"},
                                        {153, "0000000001000"}, {241, "0000000000100"}, {254, "0000000000950"},
                                        {267, "0000000000050"}});
    const QString header = Linha(400, {{1, "1"}, {38, "X"}}); // the first line is the header, whatever it holds
    const auto curta = LerRetornoGeral(L::CrediSIS, {header, detalhe});
    const auto brancos = LerRetornoGeral(L::CrediSIS, {header, detalhe + QString(38, QLatin1Char(' '))});
    ASSERT_EQ(curta.size(), 1u);
    ASSERT_EQ(brancos.size(), 1u);
    Igual(brancos[0], curta[0], "brancos no fim");
    // The same overlong line is tried in two layouts to show that the limit is not special to
    // CrediSIS: 400 + 38 nines is 438 positions. With 38 blanks instead, the line was accepted
    // just above and gave the same record.
    for (L l : {L::CrediSIS, L::Bradesco400}) {
        try {
            LerRetornoGeral(l, {header, detalhe + QString(38, QLatin1Char('9'))});
            ADD_FAILURE() << nome(l);
        } catch (const ArquivoBancoRecusado &e) {
            EXPECT_TRUE(e.mensagem().startsWith(
                QStringLiteral("Linha 2 do arquivo de retorno: registro de 438 posições, o layout tem 400")))
                << e.mensagem().toStdString();
        }
    }
    EXPECT_EQ(curta[0].fatura, QStringLiteral("77"));
    EXPECT_EQ(curta[0].nossoNumero, QStringLiteral("NOSSO 77            ")); // as it stands
    EXPECT_EQ(curta[0].valor, Decimal(10));
    EXPECT_EQ(curta[0].liquido, Decimal::fromString(QStringLiteral("9,50")));
    // a payment of another amount than the title's with its interest less its
    // discount is refused: the cooperative takes no partial payment
    try {
        // Index 253 is position 254, the amount paid. The title asks for 10,00 + 0,50 - 1,00 =
        // 9,50, so a payment of 5,00 does not match and the file is refused, not settled in part.
        LerRetornoGeral(L::CrediSIS, {header, QString(detalhe).replace(253, 13, QStringLiteral("0000000000500"))});
        ADD_FAILURE() << "a partial payment was read";
    } catch (const ArquivoBancoRecusado &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Linha 2 do arquivo de retorno, campo valor pago: 5,00 não "
                                                           "é o valor do título 10,00")))
            << e.mensagem().toStdString();
    }
}

// The amount is fixed at 1.000,00 and written with its separators. An empty juros leaves the
// interest field blank, which reads as zero.
QString Simples(const char *codigo, const char *nosso, const char *documento, const char *situacao,
                const char *juros = "")
{
    return Linha(151, {{1, codigo}, {4, nosso}, {21, documento}, {83, situacao}, {93, "1.000,00"}, {116, juros}});
}

TEST(RetornoGeral, CobrancaSimplesSeparaNotaEParcelaECalculaOLiquido)
{
    const QStringList linhas = {
        Simples("37", "0001/23", "NF 700", "LQ", "10,00"),
        Simples("7", "ABC", "701/2", "LQ"),   // no digits in the nosso número
        Simples("7", "0001", "702/12X", "BX"), // not settled
        Simples("7", "0002", "703/123", "LQ"),
    };
    // A document without a slash takes instalment 1, so NF 700 becomes note 700, instalment 1,
    // with its letters dropped. After a slash two characters are kept, so 703/123 gives instalment
    // 12. The net is the amount plus interest, 1.000,00 + 10,00 = 1.010,00. The line whose nosso
    // número has no digits is passed over without an error.
    const auto r = LerRetornoGeral(L::CobrancaSimples, linhas);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].nossoNumero, QStringLiteral("0001/23"));
    EXPECT_EQ(r[0].notaFiscal, QStringLiteral("700"));
    EXPECT_EQ(r[0].parcelaNota, QStringLiteral("1"));
    EXPECT_EQ(r[0].liquido, Decimal::fromString(QStringLiteral("1010,00")));
    EXPECT_EQ(r[1].notaFiscal, QStringLiteral("703"));
    EXPECT_EQ(r[1].parcelaNota, QStringLiteral("12"));
    EXPECT_EQ(r[1].juros, Decimal());
}

TEST(RetornoGeral, NumeroQueNaoEUmNumeroParaALeituraNaLinhaDele)
{
    struct Caso {
        L layout;
        QStringList linhas;
        const char *linha;
    };
    const Caso casos[] = {
        {L::BB1719, {BB("7", "12345678000001001", "LQ"), BB("7", "1234", "LQ")}, "Linha 2 "},
        {L::BB1719, {BB("7", "12345678000001001", "LQ", "1,2,3")}, "Linha 1 "},
        {L::Bradesco400, {Bradesco("1", "12A", "171226")}, "Linha 1 "},
        {L::Bradesco400, {Bradesco("1", "1", "171226", "00000000001X0")}, "Linha 1 "},
        {L::Sicoob240, {T("1"), T("2"), T("1"), U0(), T("")}, "Linha 5 "},
        {L::Cnab240, {T("1", "  "), U0()}, "Linha 1 "},
        {L::Cnab240, {T("1"), Linha(240, {{14, "U"}, {78, "000000000000100"}, {146, "99999999"}})},
         "Linha 1 do arquivo de retorno: no segmento U da linha 2"},
        {L::CrediSIS, {Linha(400, {{1, "0"}}), Linha(400, {{1, "1"}, {38, "00000000000000000000000 1"}})}, "Linha 2 "},
        {L::CobrancaSimples, {Simples("7", "1", "1/1", "LQ", "1,2,3")}, "Linha 1 "},
    };
    for (const Caso &c : casos) {
        try {
            LerRetornoGeral(c.layout, c.linhas);
            ADD_FAILURE() << nome(c.layout) << " " << c.linha << ": nada foi recusado";
        } catch (const ErroConversao &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromLatin1(c.linha))) << e.message().toStdString();
        }
    }
}

TEST(RetornoGeral, ArquivoVazioDizQueEstaVazio)
{
    // Two kinds of empty file must give the same message: a list without lines, and one whose
    // lines hold nothing but blanks.
    for (L l : fixturas_retorno::kLayouts)
        for (const QStringList &linhas : {QStringList(), QStringList{QString(), QStringLiteral("   ")}}) {
            try {
                LerRetornoGeral(l, linhas);
                ADD_FAILURE() << nome(l);
            } catch (const ArquivoBancoRecusado &e) {
                EXPECT_TRUE(e.mensagem().contains(QStringLiteral("vazio"))) << e.mensagem().toStdString();
            }
        }
    // a file of lines without titles is no error: it gives no records
    EXPECT_TRUE(LerRetornoGeral(L::Bradesco400, {Linha(400, {{1, "0"}}), Linha(400, {{1, "9"}})}).empty());
}

TEST(RetornoGeral, TiraPontoECodigosDoCnab240)
{
    // Currency sign, thousands dots and leading zeros are dropped and the comma is the decimal
    // mark. Blank text is zero, but two commas are an error and not a guess.
    EXPECT_EQ(TiraPonto(QStringLiteral("R$ 1.234,56")), Decimal::fromString(QStringLiteral("1234,56")));
    EXPECT_EQ(TiraPonto(QStringLiteral("   ")), Decimal());
    EXPECT_EQ(TiraPonto(QStringLiteral("0000012,5")), Decimal::fromString(QStringLiteral("12,5")));
    EXPECT_THROW(TiraPonto(QStringLiteral("1,2,3")), ErroConversao);

    EXPECT_EQ(CNAB240CodigoRetorno(2), QStringLiteral("[02] - Entrada Confirmada"));
    EXPECT_EQ(CNAB240CodigoRetorno(6), QStringLiteral("[06] - Liquidação"));
    // A code without a text still gives its number in brackets, padded to two digits, so the user
    // sees what the bank sent; it does not throw.
    EXPECT_EQ(CNAB240CodigoRetorno(7), QStringLiteral("[07] - "));
    EXPECT_EQ(CNAB240CodigoRetorno(50), QStringLiteral("[50] - Título pago com cheque pendente de compensação"));
    EXPECT_EQ(CNAB240CodigoRetorno(99), QStringLiteral("[99] - "));
}

TEST(RetornoGeral, SoOsCodigosDePagamentoBaixam)
{
    struct Caso {
        L layout;
        const char *codigo;
        bool paga;
    };
    // The same code can pay in one layout and not in another: 15 settles in Bradesco400 but not in
    // Cnab240. BB1719 and CobrancaSimples pay with an empty code because their readers have
    // already let through just the LQ lines, so the filter there comes before this rule.
    const Caso casos[] = {
        {L::Cnab240, "06", true},      {L::Cnab240, "17", true},      {L::Cnab240, "02", false},
        {L::Cnab240, "09", false},     {L::Cnab240, "15", false},     {L::Sicoob240, "06", true},
        {L::Sicoob240, "", false},     {L::Bradesco400, "06", true},  {L::Bradesco400, "15", true},
        {L::Bradesco400, "17", true},  {L::Bradesco400, "02", false}, {L::Bradesco400, "10", false},
        {L::CrediSIS, "06", true},     {L::CrediSIS, "03", false},    {L::CrediSIS, "", false},
        {L::BB1719, "", true},         {L::CobrancaSimples, "", true},
    };
    for (const Caso &c : casos) {
        RegistroRetornoGeral r;
        r.movimento = QString::fromLatin1(c.codigo);
        EXPECT_EQ(MovimentoDePagamento(c.layout, r), c.paga) << nome(c.layout) << " " << c.codigo;
    }
    // the title the one settlement takes: the record's credit date, else the typed one
    RegistroRetornoGeral r;
    r.fatura = QStringLiteral("1001");
    r.movimento = QStringLiteral("06");
    r.valor = Decimal(10);
    const QDate digitada(2026, 12, 20);
    // No credit date is set on the record yet, so the typed date is used. Once the record has its
    // own date, that one wins over digitada.
    EXPECT_EQ(TituloDoRegistro(L::Cnab240, r, digitada).dataCredito, digitada);
    r.dataCredito = QDate(2026, 12, 17);
    const TituloRetorno t = TituloDoRegistro(L::Cnab240, r, digitada);
    EXPECT_EQ(t.dataCredito, r.dataCredito);
    EXPECT_TRUE(t.pagamento);
    EXPECT_EQ(t.chave, QStringLiteral("1001"));
    EXPECT_EQ(t.valorPago, Decimal(10));
}

} // namespace
