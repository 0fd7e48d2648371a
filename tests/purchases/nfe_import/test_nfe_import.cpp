// The import of a fixture folder of signed documents on a real database:
// each file once, with every item and instalment in the database, nothing
// the second time, nothing from a damaged or altered file; the payables of
// the billing; the registrations; the company's own documents and their
// cancellation; two workstations and two companies.
#include "import_seed.h"
#include "xml_fixture.h"

#include "core/data/connection.h"
#include "core/data/query.h"
#include "edocs/component/xml_tools.h"
#include "purchases/nfe_import/nfe_import.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <thread>

using namespace xmlteste;
using namespace importacao_semente;

namespace
{

// Runs the XML import against a real database and compares what each call reports with what the
// tables hold afterwards. Typically a test builds a Nota, has it signed and wrapped as a file,
// passes the bytes to an import call and reads the rows back through the seed helpers. Calling
// contar() before and after shows that a refused or repeated file added no rows. The signer is
// shared by the whole suite, while the database and the registration counters belong to one test,
// so note numbers repeat between tests but must differ between documents within one.
Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

// what an import writes, counted
struct Contagem {
    // contar() fills these by position, so a new count has to be added at the same place in both
    // lists.
    int entradas, itens, saidas, itensSaida, fornecedores, produtos, pagar, parcelas, clientes, transportadores, cidades;
    // Compares all the counts at once, so one assertion covers every counted table.
    bool operator==(const Contagem &) const = default;
};
// Counts whole tables without a company filter, so a row written for either company shows. It sees
// rows added or removed but not an UPDATE, and tables such as MEDIDA, MODELO and MARCA are outside
// it.
Contagem contar(Connection &c)
{
    auto n = [&](const char *t) { return inteiro(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))); };
    return {n("NF_ENTRADA"), n("NF_ENTRADA_ITEM"), n("NF_SAIDA"), n("NF_SAIDA_ITEM"), n("FORNECEDOR"), n("PRODUTO"),
            n("PAGAR"), n("PAGAR_PARCELA"), n("CLIENTE"), n("TRANSPORTADOR"), n("CIDADE")};
}

// GoogleTest builds a new object of this class for each test, so db and contadores start afresh
// while the static signer lives on.
class ImportacaoXMLTest : public ::testing::Test
{
protected:
    // The signer is created once for the suite and reused, so the tests must not change it in a
    // way that others would notice.
    static void SetUpTestSuite() { assinador = NovoAssinadorConfiavel(); }
    static void TearDownTestSuite()
    {
        delete assinador;
        // Cleared after the delete so that no stale pointer remains if the suite is set up again
        // in the same process.
        assinador = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a signer that can't be
        // used is reported here with its own error text instead of as many refused files.
        ASSERT_TRUE(assinador->util) << assinador->erro.toStdString();
        cadastros(c());
    }
    Connection &c() { return db.conn(); }
    QByteArray arquivo(const Nota &n, const Protocolo &p = {}) { return Arquivo(*assinador, n, p); }
    // Imports for company 1 with plan 1 unless told otherwise, so a note with instalments needs
    // parametros() with the matching plan. Each call in a test adds to the same contadores.
    ResultadoArquivoXML importar(const QByteArray &a, const ParametrosImportacao &p = parametros(), int empresa = 1)
    {
        return ImportarNFeEntrada(c(), empresa, a, p, autor(), contadores);
    }

    static AssinadorTeste *assinador;
    TestDatabase db;
    // Running totals over all the imports made through importar() in one test, not the figures of
    // the last file.
    ContadoresCadastro contadores;
};
AssinadorTeste *ImportacaoXMLTest::assinador = nullptr;

// Builds a note whose amounts can be worked out by hand: item i has code Pi, quantity 2 and unit
// price 10 + i. Item 1 is therefore worth 22 and item 2 is worth 24. With simples the items carry
// code 102 and no ICMS amounts.
Nota notaDe(int numero, int itens, int parcelas, bool simples = false)
{
    Nota n;
    n.numero = numero;
    n.simples = simples;
    // Drops whatever items a new Nota starts with, so that the count is exactly the one asked for.
    n.itens.clear();
    for (int i = 1; i <= itens; ++i) {
        ItemNota it;
        it.cProd = QStringLiteral("P%1").arg(i);
        // The apostrophe would end an SQL literal and the ampersand has to be escaped in XML, so
        // each item exercises both. Another test replaces the escaped "&amp; CIA" in the file, so
        // this ending must stay.
        it.xProd = QStringLiteral("ITEM %1 D'AGUA & CIA").arg(i);
        it.cEAN = QStringLiteral("SEM GTIN");
        it.qCom = 2;
        it.vUnCom = 10 + i;
        it.vBC = 2 * (10 + i);
        // For item 1 the base is 22 and the ICMS at 18 % is 3.96.
        it.vICMS = it.vBC * 0.18;
        if (simples) {
            it.cst = QStringLiteral("102");
            it.vBC = it.pICMS = it.vICMS = 0;
        }
        n.itens.push_back(it);
    }
    // the instalments in cents, the last one taking what the others leave
    const double cada = std::round(total(n) * 100 / std::max(parcelas, 1)) / 100;
    // Due dates fall 30, 60, 90 and so on days after the issue date. A total of 22.00 in three
    // parts gives 7.33, 7.33 and 7.34, so the parts add up to the total. With no instalments the
    // loop doesn't run, and the max() above avoids a division by zero.
    for (int k = 1; k <= parcelas; ++k)
        n.parcelas.push_back({n.emissao.addDays(30 * k), k < parcelas ? cada : total(n) - cada * (parcelas - 1)});
    return n;
}

// Imports two very different shapes of document and checks them row by row, then imports each
// again. The expected values are derived from the Nota itself, so both cases share the same
// assertions.
TEST_F(ImportacaoXMLTest, EachFileOfTheFolderImportsOnceWithEveryItemAndInstalment)
{
    struct Caso {
        const char *nome;
        Nota nota;
        int plano;
    };
    std::vector<Caso> casos;
    casos.push_back({"uma linha, 1 item, sem cobrança", notaDe(1, 1, 0), 1});
    Nota indentada = notaDe(2, 60, 4, true);
    // Indentation puts white space between the elements, which the reader has to accept without
    // taking it for content.
    indentada.indentado = true;
    casos.push_back({"indentada, 60 itens CSOSN, 4 parcelas", indentada, 4});

    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QByteArray a = arquivo(caso.nota);
        // The plan comes from the case because its number of instalments has to agree with the
        // document's.
        const ResultadoArquivoXML r = importar(a, parametros(caso.plano));
        ASSERT_EQ(r.situacao, SituacaoArquivo::Importado) << r.mensagem.toStdString();
        // r.numero is the entry's own number in the system, while the supplier's invoice number is
        // kept in the column NF.
        const QString nf = QStringLiteral("EMPRESA = 1 AND NUMERO = %1").arg(r.numero);
        EXPECT_EQ(texto(c(), QStringLiteral("SELECT CHAVE FROM NF_ENTRADA WHERE ") + nf), caso.nota.chave());
        EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT NF FROM NF_ENTRADA WHERE ") + nf), caso.nota.numero);
        EXPECT_EQ(texto(c(), QStringLiteral("SELECT SITUACAO FROM NF_ENTRADA WHERE ") + nf), QStringLiteral("S"));
        EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT NFESTATUS FROM NF_ENTRADA WHERE ") + nf), 100);
        // autor() gives the name in capitals; the entry stores it with only the initials
        // capitalised.
        EXPECT_EQ(texto(c(), QStringLiteral("SELECT LACTO_USUARIO FROM NF_ENTRADA WHERE ") + nf), QStringLiteral("Joao Silva"));
        // The stored XML must equal the file character for character, so it is read without the
        // trimming that texto() applies.
        EXPECT_EQ(dbvalue::toString(um(c(), QStringLiteral("SELECT XML FROM NF_ENTRADA WHERE ") + nf)), QString::fromUtf8(a));
        // The note's total is a double, so it is rounded to two decimals before being compared
        // with the exact stored value.
        EXPECT_EQ(decimal(c(), QStringLiteral("SELECT TOTAL FROM NF_ENTRADA WHERE ") + nf),
                  Decimal::fromDouble(total(caso.nota)).roundHalfEven(2));
        const int itens = int(caso.nota.itens.size());
        ASSERT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ITEM WHERE ") + nf), itens);
        for (int i = 1; i <= itens; ++i) {
            const QString it = nf + QStringLiteral(" AND ITEM = %1").arg(i);
            const int produto = inteiro(c(), QStringLiteral("SELECT PRODUTO FROM NF_ENTRADA_ITEM WHERE ") + it);
            // The product's own code is assigned by the system, so the link back to the supplier's
            // item goes through REFERENCIA, which holds the supplier's code.
            EXPECT_EQ(texto(c(), QStringLiteral("SELECT REFERENCIA FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = %1").arg(produto)),
                      QStringLiteral("P%1").arg(i));
            // Without discount or added taxes the stored unit value is the price in the file: item
            // 3 has VALOR 13 and TOTAL 26.
            EXPECT_EQ(decimal(c(), QStringLiteral("SELECT VALOR FROM NF_ENTRADA_ITEM WHERE ") + it), Decimal(10 + i));
            EXPECT_EQ(decimal(c(), QStringLiteral("SELECT TOTAL FROM NF_ENTRADA_ITEM WHERE ") + it), Decimal(2 * (10 + i)));
        }
        const int parcelas = int(caso.nota.parcelas.size());
        // A zero r.pagar means that no payable was written, which is the expected result for a
        // document without billing.
        EXPECT_EQ(r.pagar != 0, parcelas > 0);
        if (parcelas) {
            const QString pg = QStringLiteral("PAGAR = %1").arg(r.pagar);
            EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT PARCELAS FROM PAGAR WHERE ") + pg), parcelas);
            EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT FORNECEDOR FROM PAGAR WHERE ") + pg), r.fornecedor);
            for (int k = 1; k <= parcelas; ++k) {
                const QString p = pg + QStringLiteral(" AND PARCELA = %1").arg(k);
                // The due dates come from the document's billing. DIAS is their distance from the
                // issue date, so instalment 2 has 60.
                EXPECT_EQ(um(c(), QStringLiteral("SELECT VENCIMENTO FROM PAGAR_PARCELA WHERE ") + p).toDate(),
                          caso.nota.parcelas[k - 1].first);
                EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT DIAS FROM PAGAR_PARCELA WHERE ") + p), 30 * k);
                EXPECT_EQ(decimal(c(), QStringLiteral("SELECT VALOR FROM PAGAR_PARCELA WHERE ") + p),
                          Decimal::fromDouble(caso.nota.parcelas[k - 1].second).roundHalfEven(2));
            }
        }
        // the second run writes nothing
        const Contagem antes = contar(c());
        // The same bytes and the same plan go in again. The answer has to be the first entry's
        // number, with all the counts unchanged.
        const ResultadoArquivoXML outra = importar(a, parametros(caso.plano));
        EXPECT_EQ(outra.situacao, SituacaoArquivo::JaImportado);
        EXPECT_EQ(outra.numero, r.numero);
        // The message continues with the entry's number after the prefix, and a carriage return
        // separates its two lines.
        EXPECT_TRUE(outra.mensagem.startsWith(QStringLiteral("Nota Fiscal Já foi lançada no sistema\rLançamento Número ")));
        EXPECT_EQ(contar(c()), antes);
    }
    // one supplier for the three documents of one emitter
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM FORNECEDOR WHERE CNPJ = '22.333.444/0001-90'")), 1);
    EXPECT_EQ(texto(c(), QStringLiteral("SELECT RAZAO FROM FORNECEDOR WHERE CNPJ = '22.333.444/0001-90'")),
              QStringLiteral("DISTRIBUIDORA A & B <SUL> LTDA"));
}

// The three files fail at different stages: parsing, signature and payment plan. None may leave a
// row behind, whichever stage it reached.
TEST_F(ImportacaoXMLTest, DamagedAlteredOrRefusedFilesWriteNothing)
{
    const QByteArray bom = arquivo(notaDe(10, 2, 3));
    QByteArray alterado = bom;
    // The text stays well-formed and only a signed quantity differs, so it is the signature check
    // that has to notice. replace() changes nothing when it finds nothing, which is why the next
    // line asserts a difference.
    alterado.replace("<qCom>2.0000</qCom>", "<qCom>20.0000</qCom>");
    ASSERT_NE(alterado, bom);
    const Contagem antes = contar(c());
    struct Caso {
        const char *nome;
        QByteArray arquivo;
        int plano;
        const char *motivo;
    } casos[] = {
        {"cortado", bom.left(bom.size() - 40), 3, "XML"},
        {"assinatura quebrada", alterado, 3, "não confere"},
        {"plano de 2 para 3 parcelas", bom, 2, "Atenção o Plano de pagamento não confere com a quantidade de parcelas"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const ResultadoArquivoXML r = importar(caso.arquivo, parametros(caso.plano));
        EXPECT_EQ(r.situacao, SituacaoArquivo::Recusado);
        EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(caso.motivo))) << r.mensagem.toStdString();
        EXPECT_EQ(contar(c()), antes);
    }
    // The supplier's city is absent from CIDADE, so an import that got through would count one. A
    // zero shows that refused files don't raise the counters either.
    EXPECT_EQ(contadores.cidades, 0);
    // with the right plan the same file goes in, with its 3 instalments
    const ResultadoArquivoXML r = importar(bom, parametros(3));
    // Importing the untouched file shows that the refusals came from the changes and the plan, and
    // that they left nothing that blocks a later import.
    ASSERT_EQ(r.situacao, SituacaoArquivo::Importado) << r.mensagem.toStdString();
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM PAGAR_PARCELA WHERE PAGAR = %1").arg(r.pagar)), 3);
    // Each instalment must carry a FATURA of its own; a repeated one would lower the distinct
    // count below 3.
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(DISTINCT FATURA) FROM PAGAR_PARCELA WHERE PAGAR = %1").arg(r.pagar)), 3);
}

// a note whose description has letters beyond ASCII
Nota notaAcentuada(int numero)
{
    // The accented letters and the ordinal sign all exist in Latin-1, so the same text can be
    // written in either encoding.
    Nota n = notaDe(numero, 1, 0);
    n.itens[0].xProd = QStringLiteral("PARAFUSO CABEÇA SEXTAVADA AÇO Nº 10");
    return n;
}

// the text with its declaration naming another encoding
QByteArray declarando(QByteArray texto, const char *codificacao)
{
    // Changes only the declaration and leaves the bytes as they are, so the caller decides whether
    // the two agree.
    texto.replace("encoding=\"UTF-8\"", QByteArray("encoding=\"") + codificacao + '"');
    return texto;
}

// Each file must be refused for one particular reason. Several of the edits also fall within
// signed content, so checking the reason, and not just the refusal, shows that the intended check
// was the one that answered.
TEST_F(ImportacaoXMLTest, HostileFilesAndUnprovenDocumentsAreRefusedWithTheirReasonAndWriteNothing)
{
    const QByteArray bom = arquivo(notaDe(40, 1, 0));
    const QByteArray declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    ASSERT_TRUE(bom.startsWith(declaracao));
    // A DOCTYPE has to stand between the XML declaration and the root element, so the file is
    // split there for the variants to be put together.
    const QByteArray corpo = bom.mid(declaracao.size());
    // nested entities: ten to the ninth "lol" from a few hundred bytes
    QByteArray risadas = "<!DOCTYPE nfeProc [<!ENTITY lol \"lol\">";
    // Level i refers ten times to level i - 1, and level 1 refers ten times to the three letters.
    // Level 2 therefore stands for 100 copies and level 9 for 1,000,000,000, about 3 GB of text if
    // it were expanded.
    for (int i = 1; i <= 9; ++i) {
        risadas += "<!ENTITY lol" + QByteArray::number(i) + " \"";
        for (int k = 0; k < 10; ++k)
            risadas += (i == 1 ? QByteArray("&lol;") : "&lol" + QByteArray::number(i - 1) + ";");
        risadas += "\">";
    }
    risadas += "]>";
    QByteArray lacoEntidades = declaracao + risadas + corpo;
    // The emitter's name refers to the top level, so reading that field would call for the whole
    // expansion.
    lacoEntidades.replace("<xNome>DISTRIBUIDORA", "<xNome>&lol9;DISTRIBUIDORA");
    // one large entity repeated: the quadratic blow-up
    QByteArray quadratico = declaracao + "<!DOCTYPE nfeProc [<!ENTITY a \"" + QByteArray(50000, 'a') + "\">]>" + corpo;
    // 20,000 references to an entity of 50,000 characters would expand to 1,000,000,000
    // characters, from a file of little more than 100 KB and without any nesting.
    quadratico.replace("<xNome>DISTRIBUIDORA", "<xNome>" + QByteArray(20000, 'x').replace("x", "&a;") + "DISTRIBUIDORA");
    QByteArray externa = declaracao + "<!DOCTYPE nfeProc [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" + corpo;
    // The entity names a local file as its source. The expected refusal is for the DOCTYPE itself,
    // so it doesn't depend on that file existing.
    externa.replace("<xNome>DISTRIBUIDORA", "<xNome>&x;DISTRIBUIDORA");
    QByteArray indefinida = bom;
    // The name cia is never declared and there is no DOCTYPE here, so this case reaches the check
    // on entities instead of the one on DOCTYPE.
    indefinida.replace("&amp; CIA", "&cia; CIA");
    ASSERT_NE(indefinida, bom);
    // The padding is a comment after the root element, so the signed content is untouched and only
    // the size differs.
    const QByteArray grande = bom + "<!--" + QByteArray(20 * 1024 * 1024, 'x') + "-->";
    // 50,000 attributes on one element (half a megabyte)
    QByteArray atributos;
    for (int i = 0; i < 50000; ++i)
        atributos += " a" + QByteArray::number(i) + "=\"\"";
    QByteArray muitosAtributos = bom;
    // The attributes have distinct names, as XML requires, so only their number is out of the
    // ordinary.
    muitosAtributos.replace("<xNome>DISTRIBUIDORA", "<xNome" + atributos + ">DISTRIBUIDORA");
    const QByteArray acentuada = arquivo(notaAcentuada(41));
    // In Latin-1 the letter Ç is one byte, and that byte followed by a plain A is not valid UTF-8,
    // so the declared encoding can't be right.
    const QByteArray latin1SobUtf8 = QString::fromUtf8(acentuada).toLatin1();
    // Here the bytes are UTF-8 under a Latin-1 declaration. Any byte can be read as Latin-1, so
    // decoding wouldn't fail; it would turn each accented letter into two wrong characters.
    const QByteArray utf8SobLatin1 = declarando(acentuada, "ISO-8859-1");

    Nota outra = notaDe(42, 1, 0);
    Nota denegada = notaDe(43, 1, 0);
    Nota nua = notaDe(44, 1, 0);
    // Leaves out the nfeProc wrapper, so the signed document arrives without its authorisation
    // protocol.
    nua.nfeProc = false;
    Nota chaveAlheia = notaDe(45, 1, 0);
    Nota resumoAlheio = notaDe(46, 1, 0);
    Protocolo p302;
    p302.cStat = 302;
    p302.xMotivo = QStringLiteral("Uso Denegado: Irregularidade fiscal do destinatario");
    Protocolo deOutraChave;
    // The protocol names the key of note 99 while the document is note 45, so the two don't belong
    // together.
    deOutraChave.chave = notaDe(99, 1, 0).chave();
    Protocolo deOutroResumo;
    // The digest in a protocol has to match the digest in the document's signature; this one is
    // taken from note 98.
    deOutroResumo.digVal = ResumoAssinatura(ArquivoAssinadoPor(AssinadorDe(CnpjFornecedor), notaDe(98, 1, 0)));

    const Contagem antes = contar(c());
    struct Caso {
        const char *nome;
        QByteArray arquivo;
        const char *motivo;
    } casos[] = {
        {"entidades aninhadas", lacoEntidades, "DOCTYPE"},
        {"entidade repetida", quadratico, "DOCTYPE"},
        {"entidade externa", externa, "DOCTYPE"},
        {"entidade não declarada", indefinida, "entidade"},
        {"20 MB", grande, "bytes"},
        {"50.000 atributos", muitosAtributos, "mais de 64 atributos"},
        {"Latin-1 declarado UTF-8", latin1SobUtf8, "codificação UTF-8"},
        {"UTF-8 declarado ISO-8859-1", utf8SobLatin1, "declara a codificação ISO-8859-1"},
        {"assinada por outro CNPJ", ArquivoAssinadoPor(*assinador, outra), "não é o do emitente"},
        {"sem protocolo", arquivo(nua), "sem o protocolo de autorização"},
        {"denegada (302)", arquivo(denegada, p302), "situação 302 - Uso Denegado"},
        {"protocolo de outra chave", arquivo(chaveAlheia, deOutraChave), "de outra NF-e"},
        {"protocolo de outro resumo", arquivo(resumoAlheio, deOutroResumo), "digVal"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The default plan suits these notes, which have no billing, so the payment plan is not a
        // reason for refusal.
        const ResultadoArquivoXML r = importar(caso.arquivo);
        EXPECT_EQ(r.situacao, SituacaoArquivo::Recusado);
        EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(caso.motivo))) << r.mensagem.toStdString();
        // the reason is the program's own, never the parser's English
        for (const char *ingles : {"error", "Error", "parser", "Entity", "encoding :", "Input is"})
            EXPECT_FALSE(r.mensagem.contains(QLatin1String(ingles))) << r.mensagem.toStdString();
        EXPECT_EQ(contar(c()), antes);
    }

    // a genuine document in Latin-1 reads in its declared encoding and is kept in UTF-8
    const ResultadoArquivoXML latino = importar(declarando(latin1SobUtf8, "ISO-8859-1"));
    ASSERT_EQ(latino.situacao, SituacaoArquivo::Importado) << latino.mensagem.toStdString();
    const QString guardado =
        dbvalue::toString(um(c(), QStringLiteral("SELECT XML FROM NF_ENTRADA WHERE EMPRESA = 1 AND NUMERO = %1").arg(latino.numero)));
    EXPECT_TRUE(guardado.contains(QStringLiteral("PARAFUSO CABEÇA SEXTAVADA AÇO Nº 10")));
    // The declaration has to be rewritten along with the text, or the stored copy would name an
    // encoding it no longer has.
    EXPECT_TRUE(guardado.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    // the state stored is the protocol's
    Protocolo foraDePrazo;
    // Status 150 also counts as an authorisation, so the document goes in, and the entry must keep
    // 150 instead of the usual 100.
    foraDePrazo.cStat = 150;
    foraDePrazo.xMotivo = QStringLiteral("Autorizado o uso da NF-e, autorizacao fora de prazo");
    const ResultadoArquivoXML tardia = importar(arquivo(notaDe(47, 1, 0), foraDePrazo));
    ASSERT_EQ(tardia.situacao, SituacaoArquivo::Importado) << tardia.mensagem.toStdString();
    const QString nf = QStringLiteral("EMPRESA = 1 AND NUMERO = %1").arg(tardia.numero);
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT NFESTATUS FROM NF_ENTRADA WHERE ") + nf), 150);
    EXPECT_EQ(texto(c(), QStringLiteral("SELECT NFEPROTOCOLO FROM NF_ENTRADA WHERE ") + nf),
              QStringLiteral("135260000000001"));
}

// A number of more digits than any number holds, in a total, an instalment
// or a freight bill's charge: the file is refused naming the element, with
// nothing written, and the folder goes on with the next file.
TEST_F(ImportacaoXMLTest, NumberBeyondAnyNumberIsRefusedNamingItsFieldAndTheFolderGoesOn)
{
    // Forty digits before the point go beyond even a 128-bit integer, whose largest value has 39.
    const QString grande = QString(40, QLatin1Char('9')) + QStringLiteral(".00");
    // Replaces the content of the first element with the given name by the huge number, keeping
    // both tags. It works on the finished file, so the signature no longer matches either, and the
    // expected message still has to name the field.
    const auto trocar = [&](QByteArray a, const char *campo) {
        const QString t = QString::fromUtf8(a);
        const QString abre = QStringLiteral("<%1>").arg(QLatin1String(campo));
        const qsizetype i = t.indexOf(abre), f = t.indexOf(QStringLiteral("</%1>").arg(QLatin1String(campo)), i);
        // A non-fatal check, because the ASSERT macros return without a value and can't be used in
        // a lambda that returns one.
        EXPECT_GT(i, 0) << campo;
        return QString(t.left(i + abre.size()) + grande + t.mid(f)).toUtf8();
    };
    const struct {
        const char *campo;
        QByteArray arquivo;
    } casos[] = {
        {"vNF", trocar(arquivo(notaDe(50, 1, 0)), "vNF")},
        {"vDup", trocar(arquivo(notaDe(51, 1, 2)), "vDup")},
        {"vTPrest", trocar(ArquivoCTe(AssinadorDe(CnpjTransportador), 502, QStringLiteral("150.00")), "vTPrest")},
    };
    const QByteArray boa = arquivo(notaDe(52, 1, 0));
    const Contagem antes = contar(c());
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.campo);
        // Both entry points, the single import and the folder import, receive the same bytes and
        // must answer alike. The list is built before the loop body runs, so the count taken after
        // the loop covers both calls.
        for (const ResultadoArquivoXML &r :
             {importar(caso.arquivo), ImportarArquivoPasta(c(), 1, caso.arquivo, parametros(), autor(), contadores)}) {
            EXPECT_EQ(r.situacao, SituacaoArquivo::Recusado);
            // The blank after the name makes the match cover the whole field name and not just the
            // beginning of a longer one.
            EXPECT_TRUE(r.mensagem.contains(QStringLiteral("campo %1 ").arg(QLatin1String(caso.campo))))
                << r.mensagem.toStdString();
        }
        EXPECT_EQ(contar(c()), antes);
    }
    // The good file goes through the folder entry point with the same counters, after all the
    // refusals, to show that they left nothing in its way.
    const ResultadoArquivoXML seguinte = ImportarArquivoPasta(c(), 1, boa, parametros(), autor(), contadores);
    EXPECT_EQ(seguinte.situacao, SituacaoArquivo::Importado) << seguinte.mensagem.toStdString();
}

// a file read from a folder stops at the size limit without reading the rest
TEST(ArquivoXMLExterno, AFileLargerThanTheLimitIsNotRead)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile f(pasta.filePath(QStringLiteral("grande.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?><a>");
    // Spaces inside the root element keep the file well-formed, so its size is the only ground for
    // refusing it.
    f.write(QByteArray(20 * 1024 * 1024, ' '));
    f.write("</a>");
    f.close();
    QByteArray conteudo;
    QString erro;
    EXPECT_FALSE(xmlnfe::lerArquivoExterno(f.fileName(), conteudo, erro));
    // The output must stay empty on refusal, so a caller can't take a partial read for the whole
    // file.
    EXPECT_TRUE(conteudo.isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("grande.xml"))) << erro.toStdString();
    // The same file is read once the limit is raised to 30 MiB, so the refusal above was a matter
    // of size and not of an unreadable file.
    EXPECT_TRUE(xmlnfe::lerArquivoExterno(f.fileName(), conteudo, erro, 30 * 1024 * 1024)) << erro.toStdString();
}

// Posts the payable of one document on its own, first with a wrong plan, then with the right one,
// then again, and finally imports the invoice itself.
TEST_F(ImportacaoXMLTest, PayablesButtonChecksThePlanAndNeverWritesTwice)
{
    const Nota n = notaDe(20, 1, 3);
    const LeituraXML l = LerDocumentoXML(arquivo(n));
    ASSERT_TRUE(l.ok);
    // The payable needs a registered supplier. The CNPJ is the emitter's in its formatted form,
    // and the short name differs from the one in the file, which makes the source of the note text
    // below visible.
    exec(c(), QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, "
                             "CEP, CIDADE, PESSOA, CNPJ) VALUES (1, 50, 'DISTRIBUIDORA', 'D', '2026-01-01', 'R', 'B', "
                             "'0', 1, 'J', '22.333.444/0001-90')"));
    // Supplier 50, payables account 300, plan 2 and species 1. Plan 2 has two instalments against
    // the three of the document, so this first attempt has to fail.
    ParametrosPagar p{50, 300, 2, 1};
    ResultadoPagar r = LancarContasPagar(c(), 1, l.documento, p, autor());
    EXPECT_FALSE(r.ok);
    // The result names the input field at fault along with the refusal, so the screen can point to
    // it.
    EXPECT_EQ(r.campo, QStringLiteral("txtPagarPlano"));
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM PAGAR")), 0);
    p.plano = 3;
    r = LancarContasPagar(c(), 1, l.documento, p, autor());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT PARCELAS FROM PAGAR WHERE PAGAR = %1").arg(r.pagar)), 3);
    EXPECT_EQ(decimal(c(), QStringLiteral("SELECT TOTAL FROM PAGAR WHERE PAGAR = %1").arg(r.pagar)), d("22"));
    // The invoice number is padded to seven digits, and the name is the one registered for
    // supplier 50, not the longer one in the file.
    EXPECT_EQ(texto(c(), QStringLiteral("SELECT ANOTACAO FROM PAGAR WHERE PAGAR = %1").arg(r.pagar)),
              QStringLiteral("COMPRA REF. NF 0000020 - DISTRIBUIDORA"));
    const ResultadoPagar outra = LancarContasPagar(c(), 1, l.documento, p, autor());
    // A repeat is reported as a duplicate together with the existing payable's number, so the
    // caller can still refer to it.
    EXPECT_TRUE(outra.duplicado);
    EXPECT_EQ(outra.pagar, r.pagar);
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM PAGAR_PARCELA")), 3);
    // the invoice imported afterwards finds the payable and writes no second one
    const ResultadoArquivoXML nf = importar(arquivo(n), parametros(3));
    ASSERT_EQ(nf.situacao, SituacaoArquivo::Importado) << nf.mensagem.toStdString();
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM PAGAR")), 1);
}

// Covers how an import finds or creates supplier, city, carrier, rate, unit and model, and what it
// does when the city can't be resolved.
TEST_F(ImportacaoXMLTest, RegistrationsMatchTheirKeysAndRefuseAnUnknownCity)
{
    // an emitter with only a CPF is matched by its CPF the second time
    Nota pessoa = notaDe(30, 1, 0);
    pessoa.emitente = QStringLiteral("99888777000166"); // the key's; the file names the CPF
    pessoa.itens[0].cProd = QStringLiteral("X");
    Nota n1 = pessoa;
    // the writer puts the emitter's number as a CNPJ: the unsigned text is made a CPF's
    QString t = QString::fromUtf8(Gerar(n1));
    // This has to happen before signing, since a later change to the emitter would break the
    // signature.
    t.replace(QStringLiteral("<emit><CNPJ>99888777000166</CNPJ>"), QStringLiteral("<emit><CPF>12345678909</CPF>"));
    int codigo = 0;
    QString msg;
    // signed by the person's own certificate (e-CPF)
    AssinadorTeste &pessoaFisica = AssinadorDe(QStringLiteral("12345678909"));
    // The certificate must belong to the CPF named as emitter. The key keeps the 14 digits set
    // above, since it comes from the Nota and not from the edited text.
    const QByteArray cpf1 = Envolver(pessoaFisica.assinar(t, codigo, msg).toUtf8(), n1.chave());
    ResultadoArquivoXML r1 = importar(cpf1);
    ASSERT_EQ(r1.situacao, SituacaoArquivo::Importado) << r1.mensagem.toStdString();
    EXPECT_EQ(texto(c(), QStringLiteral("SELECT CPF FROM FORNECEDOR WHERE FORNECEDOR = %1").arg(r1.fornecedor)),
              QStringLiteral("123.456.789-09"));
    EXPECT_EQ(texto(c(), QStringLiteral("SELECT PESSOA FROM FORNECEDOR WHERE FORNECEDOR = %1").arg(r1.fornecedor)),
              QStringLiteral("F"));
    // A second note from the same person under a new number, so it is a new document and not a
    // repeat of the first.
    Nota n2 = pessoa;
    n2.numero = 31;
    QString t2 = QString::fromUtf8(Gerar(n2));
    t2.replace(QStringLiteral("<emit><CNPJ>99888777000166</CNPJ>"), QStringLiteral("<emit><CPF>12345678909</CPF>"));
    const ResultadoArquivoXML r2 = importar(Envolver(pessoaFisica.assinar(t2, codigo, msg).toUtf8(), n2.chave()));
    ASSERT_EQ(r2.situacao, SituacaoArquivo::Importado) << r2.mensagem.toStdString();
    EXPECT_EQ(r2.fornecedor, r1.fornecedor);
    // the supplier's city was registered from its IBGE code, once; the carrier "O MESMO" once
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM CIDADE WHERE CODIGO_MUNICIPIO = 2")), 1);
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM TRANSPORTADOR WHERE NOME = 'O MESMO'")), 1);
    // The counter covers both imports, so 1 means that the second file found the city the first
    // one had registered.
    EXPECT_EQ(contadores.cidades, 1);
    EXPECT_EQ(contadores.transportadores, 1);
    // the rate of the item (18 %) was found, the unit registered once
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT ALIQUOTA FROM NF_ENTRADA_ITEM WHERE NUMERO = %1").arg(r2.numero)), 1);
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM MEDIDA WHERE DESCRICAO = 'CX'")), 1);
    // a model 55 registered with its own description
    EXPECT_EQ(texto(c(), QStringLiteral("SELECT DESCRICAO FROM MODELO WHERE MODELO = '55'")),
              QStringLiteral("NFe - Nota Fiscal Eletronica"));

    // an IBGE code the municipality table does not know: refused with its value
    Nota longe = notaDe(40, 1, 0);
    // A new emitter has to be registered, and that requires its city. IBGE 3304557 is not among
    // the seeded municipalities, so the import can't continue, and the counts below show that no
    // supplier is left behind.
    longe.emitente = QStringLiteral("55666777000188");
    longe.municipioEmitente = QStringLiteral("3304557");
    const Contagem antes = contar(c());
    const ResultadoArquivoXML r3 = importar(arquivo(longe));
    EXPECT_EQ(r3.situacao, SituacaoArquivo::Recusado);
    EXPECT_TRUE(r3.mensagem.contains(QStringLiteral("3304557"))) << r3.mensagem.toStdString();
    EXPECT_EQ(contar(c()), antes);
}

// Uses two items with different tax situations to check how the cost, the CFOP and the rate are
// derived, and which parameters are kept with the company.
TEST_F(ImportacaoXMLTest, ItemRulesOnTheDatabase)
{
    Nota n = notaDe(50, 0, 0);
    ItemNota st;
    st.cProd = QStringLiteral("ST");
    st.cst = QStringLiteral("10");
    st.qCom = 2;
    st.vUnCom = 10;
    st.vDesc = 1;
    st.vIPI = 2;
    st.vBCST = 5;
    st.vICMSST = 0.5;
    n.itens.push_back(st);
    ItemNota ret;
    ret.cProd = QStringLiteral("RET");
    ret.cst = QStringLiteral("60");
    n.itens.push_back(ret);
    ParametrosImportacao p = parametros();
    const ResultadoArquivoXML r = importar(arquivo(n), p);
    ASSERT_EQ(r.situacao, SituacaoArquivo::Importado) << r.mensagem.toStdString();
    const QString i1 = QStringLiteral("NUMERO = %1 AND ITEM = 1").arg(r.numero);
    // The cost takes in discount and added taxes: 2 x 10 = 20, less 1 of discount, plus 2 of IPI
    // and 0.50 of ST gives 21.50, or 10.75 per unit.
    EXPECT_EQ(decimal(c(), QStringLiteral("SELECT VALOR FROM NF_ENTRADA_ITEM WHERE ") + i1), d("10.75"));
    EXPECT_EQ(decimal(c(), QStringLiteral("SELECT TOTAL FROM NF_ENTRADA_ITEM WHERE ") + i1), d("21.50"));
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT CFOP FROM NF_ENTRADA_ITEM WHERE ") + i1), 1102);
    const QString i2 = QStringLiteral("NUMERO = %1 AND ITEM = 2").arg(r.numero);
    // Code 60 marks ICMS already collected by substitution, so the item gets the CFOP for such
    // goods, whose leading 2 means a purchase from another state, and a rate of zero.
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT CFOP FROM NF_ENTRADA_ITEM WHERE ") + i2), 2403); // SP to PR
    EXPECT_TRUE(decimal(c(), QStringLiteral("SELECT ALIQUOTA_ICMS FROM NF_ENTRADA_ITEM WHERE ") + i2).isZero());
    // the header's ICMS follows the rate parameter
    EXPECT_EQ(decimal(c(), QStringLiteral("SELECT ICMS FROM NF_ENTRADA WHERE NUMERO = %1").arg(r.numero)), d("7.2"));
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT ALIQUOTA FROM EMPRESA WHERE EMPRESA = 1")), 1);
    // The import saves the parameters used in the company row: this is the entry date from
    // parametros(), which the seed doesn't set there.
    EXPECT_EQ(um(c(), QStringLiteral("SELECT DATA_ENTRADA FROM EMPRESA WHERE EMPRESA = 1")).toDate(), QDate(2026, 12, 31));

    // the company's own document is refused by the checks
    Nota propria = notaDe(51, 1, 0);
    // With the company itself as emitter this would be an outgoing invoice, which this entry point
    // turns away with a pointer to the document import. The folder import accepts such files.
    propria.emitente = CnpjEmpresa;
    propria.ufEmitente = QStringLiteral("PR");
    propria.municipioEmitente = QStringLiteral("4115200");
    const ResultadoArquivoXML rp = importar(arquivo(propria));
    EXPECT_EQ(rp.situacao, SituacaoArquivo::Recusado);
    EXPECT_EQ(rp.mensagem, QStringLiteral("Para importar nota fiscal de saída  clique no botão importação documentos !"));
}

// With usarConjunto on, CFOP and tax codes come from a CONJUNTO_TRIBUTACAO row. The seed has none,
// so the first attempt must fail and the second succeeds once the row exists.
TEST_F(ImportacaoXMLTest, WithTheTaxSetOptionEveryItemNeedsItsSet)
{
    ParametrosImportacao p = parametros();
    p.usarConjunto = true;
    const QByteArray a = arquivo(notaDe(60, 2, 0));
    const Contagem antes = contar(c());
    const ResultadoArquivoXML recusado = importar(a, p);
    EXPECT_EQ(recusado.situacao, SituacaoArquivo::Recusado);
    EXPECT_EQ(recusado.mensagem, QStringLiteral("Tributação Não Valida !!!"));
    // One line for each of the two items: the list is complete and doesn't stop at the first item
    // without a set.
    ASSERT_EQ(recusado.semConjunto.size(), 2);
    EXPECT_TRUE(recusado.semConjunto[0].startsWith(QStringLiteral("CODIGO : ")));
    EXPECT_TRUE(recusado.semConjunto[0].endsWith(QStringLiteral(" - Falta Conjunto Tributação GT:1")));
    // The list names product codes, yet the product count is back where it was, so nothing
    // registered on the way survives the refusal.
    EXPECT_EQ(contar(c()), antes);

    // The row matches company 1, transaction 1, tax group 1 and the route from SP to PR. Its CFOP
    // 2102 differs from the seeded 1102, so the checks below can tell where the value came from.
    exec(c(), QStringLiteral("INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, UF_DESTINO, "
                             "CFOP, ALIQUOTA, CST_ICMS, DESCRICAO, CST_PIS, CST_COFINS) VALUES (1, 1, 1, 1, 'SP', 'PR', "
                             "2102, 1, 20, 'COMPRA SP', 50, 51)"));
    const ResultadoArquivoXML r = importar(a, p);
    ASSERT_EQ(r.situacao, SituacaoArquivo::Importado) << r.mensagem.toStdString();
    const QString item = QStringLiteral("SELECT %1 FROM NF_ENTRADA_ITEM WHERE NUMERO = %2 AND ITEM = 2");
    EXPECT_EQ(inteiro(c(), item.arg(QStringLiteral("CFOP")).arg(r.numero)), 2102);
    EXPECT_EQ(inteiro(c(), item.arg(QStringLiteral("CST_ICMS")).arg(r.numero)), 20);
    EXPECT_EQ(inteiro(c(), item.arg(QStringLiteral("CST_COFINS")).arg(r.numero)), 51);
    EXPECT_EQ(texto(c(), QStringLiteral("SELECT UTILIZAR_CONJUNTO FROM EMPRESA WHERE EMPRESA = 1")), QStringLiteral("S"));
}

// a genuine CT-e, which lists the NF-e keys of the goods it carries, is a CT-e
TEST_F(ImportacaoXMLTest, CteEntersAsOneFreightItemOfItsCharge)
{
    const QByteArray cte = ArquivoCTe(AssinadorDe(CnpjTransportador), 501, QStringLiteral("150.00"));
    // Makes sure the fixture does list NF-e keys; without them the test would not show that such a
    // file is still told apart from an NF-e.
    ASSERT_TRUE(cte.contains("<infNFe><chave>"));
    const ResultadoArquivoXML r = importar(cte);
    ASSERT_EQ(r.situacao, SituacaoArquivo::Importado) << r.mensagem.toStdString();
    EXPECT_EQ(decimal(c(), QStringLiteral("SELECT TOTAL FROM NF_ENTRADA WHERE NUMERO = %1").arg(r.numero)), d("150"));
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ITEM WHERE NUMERO = %1").arg(r.numero)), 1);
    // The freight is booked on the seeded product 1, with the charge of 150 as both unit value and
    // total.
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT PRODUTO FROM NF_ENTRADA_ITEM WHERE NUMERO = %1").arg(r.numero)), 1);
    EXPECT_EQ(decimal(c(), QStringLiteral("SELECT VALOR FROM NF_ENTRADA_ITEM WHERE NUMERO = %1").arg(r.numero)), d("150"));
    EXPECT_EQ(texto(c(), QStringLiteral("SELECT M.DESCRICAO FROM NF_ENTRADA N JOIN MODELO M ON M.CODIGO = N.MODELO "
                                        "WHERE N.NUMERO = %1").arg(r.numero)),
              QStringLiteral("CTe -Conhecimento de Frete Eletronico"));
    EXPECT_EQ(importar(cte).situacao, SituacaoArquivo::JaImportado);
}

// Runs a folder holding the company's own NF-e and NFC-e, a supplier's note and a cancellation.
// The emitter decides whether a document goes to NF_SAIDA or NF_ENTRADA.
TEST_F(ImportacaoXMLTest, BulkImportOfOwnDocumentsAndTheirCancellation)
{
    ParametrosImportacao p = parametros();
    Nota saida = notaDe(700, 2, 0);
    saida.emitente = CnpjEmpresa;
    saida.ufEmitente = QStringLiteral("PR");
    saida.municipioEmitente = QStringLiteral("4115200");
    // In the company's own document the code is its own product code, so 000123 must become
    // product 123 instead of a reference to someone else's code.
    saida.itens[0].cProd = QStringLiteral("000123"); // the item's own product code
    saida.itens[1].cProd = QStringLiteral("ABC");
    saida.itens[1].vDesc = 1;
    Nota nfce = notaDe(701, 1, 0);
    nfce.emitente = CnpjEmpresa;
    nfce.ufEmitente = QStringLiteral("PR");
    nfce.municipioEmitente = QStringLiteral("4115200");
    nfce.mod = QStringLiteral("65");
    nfce.itens[0].cProd = QStringLiteral("000123");
    Nota entrada = notaDe(702, 1, 0);
    const std::vector<QByteArray> pasta{arquivo(saida), arquivo(nfce), arquivo(entrada),
                                        ArquivoCancelamento(*assinador, saida.chave())};
    // A result that tests false means that the check raises no objection to the parameters.
    ASSERT_FALSE(ValidarImportacaoPasta(c(), 1, p));
    // Imports the whole folder first and handles cancellations in a second round, so a
    // cancellation finds its document wherever it lies in the folder. Only successful
    // cancellations are added in that round, which keeps the list short.
    auto passar = [&] {
        std::vector<SituacaoArquivo> s;
        for (const QByteArray &a : pasta)
            s.push_back(ImportarArquivoPasta(c(), 1, a, p, autor(), contadores).situacao);
        for (const QByteArray &a : pasta)
            if (ProcessarCancelamento(c(), 1, a).situacao == SituacaoArquivo::Cancelado)
                s.push_back(SituacaoArquivo::Cancelado);
        return s;
    };
    const auto primeira = passar();
    // The cancellation file appears twice: as SemEfeito when offered to the import, and as
    // Cancelado in the second round.
    EXPECT_EQ(primeira, (std::vector<SituacaoArquivo>{SituacaoArquivo::Importado, SituacaoArquivo::Importado,
                                                      SituacaoArquivo::Importado, SituacaoArquivo::SemEfeito,
                                                      SituacaoArquivo::Cancelado}));
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA WHERE EMPRESA = 1")), 2);
    const QString nf = QStringLiteral("SELECT %1 FROM NF_SAIDA WHERE CHAVE = '%2'");
    EXPECT_EQ(texto(c(), nf.arg(QStringLiteral("CANCELADA"), saida.chave())), QStringLiteral("S"));
    EXPECT_EQ(inteiro(c(), nf.arg(QStringLiteral("SITUACAO_DOCUMENTO"), saida.chave())), 2);
    EXPECT_EQ(texto(c(), nf.arg(QStringLiteral("CANCELADA"), nfce.chave())), QStringLiteral("N"));
    // a cancellation signed by anyone but the issuer cancels nothing
    const ResultadoArquivoXML forjado =
        ProcessarCancelamento(c(), 1, ArquivoCancelamento(AssinadorDe(CnpjFornecedor), nfce.chave()));
    // The document is still valid and the event is well-formed, but its signer is not the issuer,
    // so the NFC-e must keep its state.
    EXPECT_EQ(forjado.situacao, SituacaoArquivo::Recusado);
    EXPECT_TRUE(forjado.mensagem.contains(QStringLiteral("não é o do emitente"))) << forjado.mensagem.toStdString();
    EXPECT_EQ(texto(c(), nf.arg(QStringLiteral("CANCELADA"), nfce.chave())), QStringLiteral("N"));
    // model 65 kept as 65, the consumer of the company as customer
    EXPECT_EQ(texto(c(), QStringLiteral("SELECT M.MODELO FROM NF_SAIDA N JOIN MODELO M ON M.CODIGO = N.MODELO "
                                        "WHERE N.CHAVE = '%1'").arg(nfce.chave())),
              QStringLiteral("65"));
    // An NFC-e goes to the customer named in the company's NFCE_CONSUMIDOR, which the seed sets to
    // 900.
    EXPECT_EQ(inteiro(c(), nf.arg(QStringLiteral("CLIENTE"), nfce.chave())), 900);
    // the receiver of the NF-e registered as customer
    EXPECT_EQ(texto(c(), QStringLiteral("SELECT C.CNPJ FROM NF_SAIDA N JOIN CLIENTE C ON C.CLIENTE = N.CLIENTE WHERE "
                                        "N.CHAVE = '%1'").arg(saida.chave())),
              QStringLiteral("11.222.333/0001-81"));
    // items: the item's own product code, one product for both documents
    const int numero = inteiro(c(), nf.arg(QStringLiteral("NUMERO"), saida.chave()));
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT PRODUTO FROM NF_SAIDA_ITEM WHERE NUMERO = %1 AND ITEM = 1").arg(numero)), 123);
    // Item 2 has 2 x 12 = 24 less 1 of discount, so 23 over two units gives 11.50 each.
    EXPECT_EQ(decimal(c(), QStringLiteral("SELECT VALOR FROM NF_SAIDA_ITEM WHERE NUMERO = %1 AND ITEM = 2").arg(numero)),
              d("11.5"));
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 123")), 1);
    // GEN_ID with a step of 0 reads the generator without advancing it. The seed leaves it at 100,
    // so it must have been moved beyond 123, or a later generated code could collide with the
    // imported product.
    EXPECT_GT(inteiro(c(), QStringLiteral("SELECT GEN_ID(GEN_PRODUTO, 0) FROM RDB$DATABASE")), 123);
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA WHERE CHAVE = '%1'").arg(entrada.chave())), 1);

    // the second pass writes nothing
    const Contagem antes = contar(c());
    const auto segunda = passar();
    // No Cancelado at the end this time: the note is already cancelled, so the second round has
    // nothing to add.
    EXPECT_EQ(segunda, (std::vector<SituacaoArquivo>{SituacaoArquivo::JaImportado, SituacaoArquivo::JaImportado,
                                                     SituacaoArquivo::JaImportado, SituacaoArquivo::SemEfeito}));
    EXPECT_EQ(contar(c()), antes);
}

// Two threads import the same bytes at the same time, and the database has to let exactly one of
// them through.
TEST_F(ImportacaoXMLTest, TwoWorkstationsImportOneFileOnceAndTwoCompaniesEachTheirOwn)
{
    const QByteArray a = arquivo(notaDe(800, 5, 0));
    TestDatabase *base = &db;
    std::vector<SituacaoArquivo> situacoes(2);
    std::vector<std::thread> estacoes;
    for (int i = 0; i < 2; ++i)
        estacoes.emplace_back([&, i] {
            // Each thread opens its own connection and keeps its own counters, as two workstations
            // would. Each writes a different element of a vector sized beforehand, so the results
            // need no lock.
            Connection outra;
            outra.params() = base->params();
            outra.Open();
            ContadoresCadastro k;
            situacoes[i] = ImportarNFeEntrada(outra, 1, a, parametros(), autor(), k).situacao;
        });
    for (auto &t : estacoes)
        t.join();
    // Either thread may win, so the results are sorted before the comparison. This relies on
    // Importado coming before JaImportado in the enum.
    std::sort(situacoes.begin(), situacoes.end());
    EXPECT_EQ(situacoes, (std::vector<SituacaoArquivo>{SituacaoArquivo::Importado, SituacaoArquivo::JaImportado}));
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA")), 1);
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ITEM")), 5);
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM FORNECEDOR")), 1);

    // the other company imports the same file for itself
    const ResultadoArquivoXML r2 = importar(a, parametros(), 2);
    ASSERT_EQ(r2.situacao, SituacaoArquivo::Importado) << r2.mensagem.toStdString();
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA WHERE EMPRESA = 2")), 1);
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ITEM WHERE EMPRESA = 2")), 5);
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA WHERE EMPRESA = 1")), 1);
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM PRODUTO WHERE EMPRESA = 2")), 5);
}

// AtualizarEmpresa compares the document's CNPJ with the company's before it changes anything, so
// a supplier's data can't overwrite the company.
TEST_F(ImportacaoXMLTest, TheCompanyIsUpdatedOnlyFromItsOwnDocument)
{
    ParteXML outro;
    outro.CNPJ = CnpjFornecedor;
    outro.xNome = QStringLiteral("OUTRA EMPRESA");
    const ResultadoPagar r = AtualizarEmpresa(c(), 1, outro);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(texto(c(), QStringLiteral("SELECT RAZAO FROM EMPRESA WHERE EMPRESA = 1")), QStringLiteral("FERRAGENS MODELO LTDA"));
    ParteXML mesmo = outro;
    mesmo.CNPJ = CnpjEmpresa;
    mesmo.xNome = QStringLiteral("Ferragens Modelo Comercio Ltda");
    mesmo.xFant = QStringLiteral("Modelo");
    mesmo.nro = QStringLiteral("S/N 12");
    // The difference is shown in capitals, the form in which the name is then stored, although the
    // document has it in mixed case.
    EXPECT_TRUE(DiferencasEmpresa(c(), 1, mesmo).contains(QStringLiteral("FERRAGENS MODELO COMERCIO LTDA")));
    ASSERT_TRUE(AtualizarEmpresa(c(), 1, mesmo).ok);
    EXPECT_EQ(texto(c(), QStringLiteral("SELECT RAZAO FROM EMPRESA WHERE EMPRESA = 1")),
              QStringLiteral("FERRAGENS MODELO COMERCIO LTDA"));
    // The number keeps its formatted form, and company 2, whose CNPJ differs in the branch part,
    // is left alone.
    EXPECT_EQ(texto(c(), QStringLiteral("SELECT CNPJ FROM EMPRESA WHERE EMPRESA = 1")), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(texto(c(), QStringLiteral("SELECT RAZAO FROM EMPRESA WHERE EMPRESA = 2")), QStringLiteral("FERRAGENS MODELO FILIAL"));
}

} // namespace

// The IBS and CBS totals of a supplier's document are stored with it as the
// document carries them; a document without them stores zeros.
TEST_F(ImportacaoXMLTest, TheIbsAndCbsTotalsOfTheDocumentAreStoredWithIt)
{
    Nota com = notaDe(31, 1, 0);
    ibscbs::Totais t;
    // The IBS total equals its state part, 1.00, with nothing set for a municipal part.
    t.vBC = d("1000.00"), t.vIBSUF = t.vIBS = d("1.00"), t.vCBS = d("9.00");
    com.ibsCbs = t;
    Nota sem = notaDe(32, 1, 0);
    const struct {
        const Nota *nota;
        const char *esperado;
    } casos[] = {{&com, "1000.00|1.00|9.00"}, {&sem, "0.00|0.00|0.00"}};
    for (const auto &caso : casos) {
        const ResultadoArquivoXML r = importar(arquivo(*caso.nota));
        ASSERT_EQ(r.situacao, SituacaoArquivo::Importado) << r.mensagem.toStdString();
        // Joining the three values as text checks amounts and decimals in one comparison. In SQL a
        // NULL makes the whole concatenation NULL, so the second case distinguishes stored zeros
        // from empty columns.
        EXPECT_EQ(texto(c(), QStringLiteral("SELECT CAST(BASE_IBSCBS AS VARCHAR(20)) || '|' || CAST(VALOR_IBS AS VARCHAR(20)) || "
                                            "'|' || CAST(VALOR_CBS AS VARCHAR(20)) FROM NF_ENTRADA WHERE EMPRESA = 1 AND NUMERO = %1")
                                 .arg(r.numero)),
                  QString::fromLatin1(caso.esperado));
    }
}
