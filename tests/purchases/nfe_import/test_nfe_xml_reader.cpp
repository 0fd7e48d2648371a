// The reading of real-shaped signed documents (whatever their line layout,
// wrapper and entities), the check every file passes before anything is
// written, and the pure rules of the import's items.
#include "xml_fixture.h"

#include "purchases/nfe_import/nfe_file_check.h"
#include "purchases/nfe_import/nfe_import.h"
#include "purchases/nfe_import/nfe_xml_reader.h"

#include <gtest/gtest.h>

using namespace xmlteste;

namespace
{

// Expected amounts are built from text, so they are exact decimals and not rounded doubles.
Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Signing needs a certificate, so one signer is made for the whole suite; the tests only read and
// check documents and use no database.
class LeituraXMLTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { assinador = NovoAssinadorConfiavel(); }
    static void TearDownTestSuite()
    {
        delete assinador;
        assinador = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(assinador->util) << assinador->erro.toStdString(); }
    static AssinadorTeste *assinador;
};
AssinadorTeste *LeituraXMLTest::assinador = nullptr;

// Item i is worth i at quantity 1, so the total is 1 + 2 + ... + 60 = 1830 and each of the 4
// instalments is 457.50. The & in the descriptions forces an entity into the file.
Nota notaGrande()
{
    Nota n;
    // A new Nota already carries an item; it is removed so that position 0 is R1 and position 59
    // is R60.
    n.itens.clear();
    for (int i = 1; i <= 60; ++i) {
        ItemNota it;
        it.cProd = QStringLiteral("R%1").arg(i);
        it.xProd = QStringLiteral("PRODUTO & CIA %1").arg(i);
        it.vUnCom = i;
        it.qCom = 1;
        it.vBC = i;
        it.vICMS = i * 0.18;
        n.itens.push_back(it);
    }
    // Runs after the items are in place, because total(n) is computed from them.
    for (int k = 1; k <= 4; ++k)
        n.parcelas.push_back({n.emissao.addDays(30 * k), total(n) / 4});
    return n;
}

// The same note is written in four shapes, wrapped or bare and on one line or indented, and must
// give the same fields each time. Only the proof depends on the shape.
TEST_F(LeituraXMLTest, EveryItemAndInstalmentIsReadWhateverTheLayoutAndWrapper)
{
    struct Caso {
        const char *nome;
        bool nfeProc, indentado;
    } casos[] = {{"uma linha com nfeProc", true, false}, {"indentado com nfeProc", true, true},
                 {"NFe sem nfeProc", false, false}, {"NFe indentada sem nfeProc", false, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Nota n = notaGrande();
        n.nfeProc = c.nfeProc;
        n.indentado = c.indentado;
        const QByteArray arquivo = Arquivo(*assinador, n);
        // Checks the fixture itself: if indenting had no effect, the layout cases would silently
        // test the same file twice.
        EXPECT_EQ(arquivo.count('\n') > 10, c.indentado);
        const LeituraXML l = LerDocumentoXML(arquivo, QDate(2026, 12, 10));
        ASSERT_TRUE(l.ok) << l.erro.toStdString();
        // read either way; proven only with its protocol
        const VerificacaoArquivoXML v = VerificarArquivoXML(l.texto, TipoArquivoXML::NFe);
        // Reading and proving are separate steps: the bare NFe is read in full but fails
        // verification, since it has no authorisation protocol.
        EXPECT_EQ(v.ok, c.nfeProc) << v.motivo.toStdString();
        if (!c.nfeProc)
            EXPECT_TRUE(v.motivo.contains(QStringLiteral("protocolo de autorização"))) << v.motivo.toStdString();
        const DocumentoXML &doc = l.documento;
        EXPECT_EQ(doc.chave, n.chave());
        EXPECT_EQ(doc.nNF, QStringLiteral("1001"));
        EXPECT_EQ(doc.emissao, QDate(2026, 12, 1));
        EXPECT_EQ(doc.saida, QDate(2026, 12, 1));
        // Entities are already decoded here; in the file & and < can only stand escaped.
        EXPECT_EQ(doc.emitente.xNome, QStringLiteral("DISTRIBUIDORA A & B <SUL> LTDA"));
        EXPECT_EQ(doc.emitente.xFant, doc.emitente.xNome); // no trade name in the file
        EXPECT_EQ(doc.emitente.cMun, QStringLiteral("3550308"));
        EXPECT_EQ(doc.destinatario.fone, QStringLiteral("32251234"));
        // Fatal, because the lines below index position 59 directly.
        ASSERT_EQ(doc.itens.size(), 60u);
        EXPECT_EQ(doc.itens[59][ColItem], QStringLiteral("60"));
        EXPECT_EQ(doc.itens[59][ColProdutoXML], QStringLiteral("R60"));
        EXPECT_EQ(doc.itens[59][ColDescricao], QStringLiteral("PRODUTO & CIA 60"));
        // Compared as a number, since the file writes prices with trailing zeros, as in
        // 10.0000000000.
        EXPECT_EQ(TrocaPonto(doc.itens[59][ColUnitario]), d("60"));
        EXPECT_EQ(doc.itens[0][ColGenero], QStringLiteral("73"));
        EXPECT_EQ(doc.itens[0][ColCstIcms], QStringLiteral("00"));
        EXPECT_EQ(doc.itens[0][ColCstIpi], QStringLiteral("0")); // no IPI group
        EXPECT_EQ(doc.itens[0][ColValorIpi], QStringLiteral("0"));
        ASSERT_EQ(doc.duplicatas.size(), 4u);
        // The fourth instalment falls due 4 x 30 = 120 days after issue.
        EXPECT_EQ(doc.duplicatas[3].vencimento, QDate(2026, 12, 1).addDays(120));
        EXPECT_EQ(doc.duplicatas[3].nDup, QStringLiteral("004"));
        EXPECT_EQ(doc.totais.vNF, d("1830"));
        EXPECT_EQ(doc.duplicatas[0].valor, d("457.5"));
    }
}

// The CSON shares the column of the ICMS CST, so whoever reads ColCstIcms can meet three digits
// (500) as well as two (00).
TEST_F(LeituraXMLTest, SimplesNacionalItemsCarryTheirCsosnAndTaxColumnsDefaultToZero)
{
    Nota n;
    n.simples = true;
    n.itens[0].cst = QStringLiteral("500");
    n.itens[0].vBC = n.itens[0].pICMS = n.itens[0].vICMS = 0;
    // This item has IPI and the first has none, so the IPI columns are checked with a value here
    // and with their default of 0 in the test above.
    ItemNota ipi;
    ipi.cProd = QStringLiteral("B-2");
    ipi.vIPI = 2;
    n.itens.push_back(ipi);
    const LeituraXML l = LerDocumentoXML(Arquivo(*assinador, n));
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.documento.itens[0][ColCstIcms], QStringLiteral("500"));
    EXPECT_EQ(l.documento.itens[0][ColAliquotaIcms], QStringLiteral("0"));
    EXPECT_EQ(l.documento.itens[1][ColCstIpi], QStringLiteral("50"));
    EXPECT_EQ(TrocaPonto(l.documento.itens[1][ColValorIpi]), d("2"));
    EXPECT_EQ(TextoRegime(l.documento.emitente.CRT), QStringLiteral("Simples Nacional"));
    EXPECT_EQ(TextoRegime(QStringLiteral("3")), QStringLiteral("Regime Normal"));
}

// For a document of another issuer the kind is 0 whatever tpNF says; for the company's own it
// follows tpNF. An empty tpNF gives an empty kind and text. The company's number is passed in its
// printed form, with punctuation.
TEST_F(LeituraXMLTest, TheKindComesFromTheEmitterAndTheOperationType)
{
    struct Caso {
        QString emitente, tpNF, tipo, texto;
    } casos[] = {
        {CnpjFornecedor, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1 - Saida")},
        {CnpjFornecedor, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1 - Saida")},
        {CnpjEmpresa, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1 - Saída")},
        {CnpjEmpresa, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0 - Entrada")},
        {CnpjFornecedor, QString(), QString(), QString()},
    };
    for (const Caso &c : casos) {
        DocumentoXML doc;
        doc.emitente.CNPJ = c.emitente;
        doc.tpNF = c.tpNF;
        EXPECT_EQ(TipoDocumentoXML(doc, QStringLiteral("12.345.678/0001-95")), c.tipo) << c.emitente.toStdString();
        EXPECT_EQ(TextoTipoNota(doc, QStringLiteral("12.345.678/0001-95")), c.texto) << c.emitente.toStdString();
    }
}

// A CT-e has no product list, so the reader makes up one line from the carrier's name and charge,
// which lets it travel through the same columns as an invoice item.
TEST_F(LeituraXMLTest, CteIsOneFreightItemOfTheCarriersChargeAndCancellationGivesItsKey)
{
    const LeituraXML cte = LerDocumentoXML(ArquivoCTe(*assinador, 77, QStringLiteral("150.00")));
    ASSERT_TRUE(cte.ok) << cte.erro.toStdString();
    EXPECT_EQ(cte.documento.tipo, TipoArquivoXML::CTe);
    EXPECT_EQ(cte.documento.chave.size(), 44);
    EXPECT_EQ(cte.documento.mod, QStringLiteral("57"));
    EXPECT_EQ(cte.documento.nNF, QStringLiteral("77"));
    // Set to 0 by the reader's result, so a CT-e has a kind and is not left empty like the
    // cancellation below.
    EXPECT_EQ(cte.documento.tpNF, QStringLiteral("0"));
    // Fatal, because item 0 is taken by reference right after.
    ASSERT_EQ(cte.documento.itens.size(), 1u);
    const QStringList &item = cte.documento.itens[0];
    EXPECT_EQ(item[ColDescricao], QStringLiteral("FRETE - TRANSPORTES RAPIDOS & CIA"));
    EXPECT_EQ(item[ColCodigo], QStringLiteral("1"));
    EXPECT_EQ(item[ColCFOP], QStringLiteral("6353"));
    EXPECT_EQ(item[ColCstIcms], QStringLiteral("90"));
    // The charge stays text exactly as the file wrote it, trailing zeros included; only the totals
    // hold a decimal.
    EXPECT_EQ(item[ColUnitario], QStringLiteral("150.00"));
    EXPECT_EQ(cte.documento.totais.vNF, d("150"));
    EXPECT_TRUE(VerificarArquivoXML(ArquivoCTe(*assinador, 77, QStringLiteral("150.00")), TipoArquivoXML::CTe).ok);

    // the cancellation is signed by the issuer of the NF-e it cancels
    const QString chave = Nota().chave();
    const QByteArray canc = ArquivoCancelamento(AssinadorDe(Nota().emitente), chave);
    // The key appears in the Id as well as in chNFe, so a cancellation names its invoice twice.
    EXPECT_TRUE(canc.contains("infCanc Id=\"ID" + chave.toLatin1()));
    const LeituraXML c = LerDocumentoXML(canc);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.documento.tipo, TipoArquivoXML::Cancelamento);
    EXPECT_EQ(c.documento.chave, chave);
    // With no operation type, a cancellation gets the empty kind shown in the test above.
    EXPECT_TRUE(c.documento.tpNF.isEmpty());
    EXPECT_TRUE(VerificarArquivoXML(canc, TipoArquivoXML::Cancelamento).ok);
}

// Each case spoils one aspect of the same good file, and the unspoilt file is verified at the end,
// so the refusals come from the damage and not from the fixture.
TEST_F(LeituraXMLTest, DamagedAlteredOrUnsignedFilesAreRefusedWithTheirReason)
{
    const QByteArray bom = Arquivo(*assinador, Nota());
    QByteArray alterado = bom;
    alterado.replace("<vUnCom>10.0000000000</vUnCom>", "<vUnCom>1.0000000000</vUnCom>");
    // replace does nothing when the text is not found; without this check the altered case would
    // be the good file again.
    ASSERT_NE(alterado, bom);
    // Wrapped without being signed: the schema requires the signature, so the expected reason is
    // the schema and not a mismatch.
    QByteArray semAssinatura = Envolver(Gerar(Nota()), Nota().chave());
    QByteArray foraDoEsquema = bom;
    // This edit breaks the signature as well as the schema. Expecting "esquema" fixes which of the
    // two reasons the user is given.
    foraDoEsquema.replace("<nNF>1001</nNF>", "<nNF>X</nNF>");
    struct Caso {
        const char *nome;
        QByteArray arquivo;
        const char *motivo;
    } casos[] = {
        {"cortado", bom.left(bom.size() / 2), "XML"},
        {"valor alterado depois de assinado", alterado, "não confere"},
        {"sem assinatura", semAssinatura, "esquema"},
        {"fora do esquema", foraDoEsquema, "esquema"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const LeituraXML l = LerDocumentoXML(c.arquivo);
        // A file may be stopped at reading or at verification, so the reason is taken from
        // whichever step refused it.
        const QString motivo = l.ok ? VerificarArquivoXML(c.arquivo, l.documento.tipo).motivo : l.erro;
        EXPECT_FALSE(l.ok && VerificarArquivoXML(c.arquivo, l.documento.tipo).ok);
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivo))) << motivo.toStdString();
    }
    EXPECT_TRUE(VerificarArquivoXML(bom, TipoArquivoXML::NFe).ok);
}

TEST(TextosLeituraXML, PrintedFormsTagReaderDaysAndDecimals)
{
    EXPECT_EQ(FormatarCNPJ(QStringLiteral("12345678000195")), QStringLiteral("12.345.678/0001-95"));
    // An empty number still gets its separators, so callers that want a blank must test for empty
    // themselves.
    EXPECT_EQ(FormatarCNPJ(QString()), QStringLiteral("../-"));
    EXPECT_EQ(FormatarCPF(QStringLiteral("12345678909")), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(FormatarCEP(QStringLiteral("87010000")), QStringLiteral("87.010-000"));
    // The first match wins when a tag repeats.
    EXPECT_EQ(TagXML(QStringLiteral("<a><b>1</b><b>2</b></a>"), QStringLiteral("<b>"), QStringLiteral("</b>")),
              QStringLiteral("1"));
    // Works on raw text and leaves entities as they are, unlike the documents read above, whose
    // names come decoded.
    EXPECT_EQ(TagXML(QStringLiteral("<a>&amp;</a>"), QStringLiteral("<a>"), QStringLiteral("</a>")),
              QStringLiteral("&amp;"));
    EXPECT_TRUE(TagXML(QStringLiteral("<a>1</a>"), QStringLiteral("<c>"), QStringLiteral("</c>")).isEmpty());
    // A fixed day keeps the results independent of the clock.
    const QDate hoje(2026, 12, 10);
    EXPECT_EQ(TextoDiasVencimento(hoje.addDays(30), hoje), QStringLiteral("30 dia(s)"));
    EXPECT_EQ(TextoDiasVencimento(hoje, hoje), QStringLiteral("0 dia(s)"));
    // Overdue days keep their minus sign in the text. The due day itself, 0 days, does not count
    // as overdue.
    EXPECT_EQ(TextoDiasVencimento(hoje.addDays(-5), hoje), QStringLiteral("Atenção: Vencida -5 dia(s) !"));
    EXPECT_EQ(TrocaPonto(QStringLiteral(" 1234.56 ")), d("1234.56"));
    // Empty text becomes zero, so a missing value can enter sums without a check of its own.
    EXPECT_TRUE(TrocaPonto(QString()).isZero());
}

// Builds an item row as the reader would, with every column present and "0" where nothing is
// given, then fills those the rules use. The document's CFOP is 6102, so a result that shows
// another CFOP came from the rule.
QStringList linha(const QString &cst, const char *qtd, const char *unit, const char *desc, const char *ipi,
                  const char *st, const char *aliq = "18", const char *base = "20")
{
    QStringList l;
    for (int i = 0; i < ColunasProduto; ++i)
        l << QStringLiteral("0");
    l[ColCFOP] = QStringLiteral("6102");
    l[ColCstIcms] = cst;
    l[ColQuantidade] = QString::fromLatin1(qtd);
    l[ColUnitario] = QString::fromLatin1(unit);
    l[ColDesconto] = QString::fromLatin1(desc);
    l[ColValorIpi] = QString::fromLatin1(ipi);
    l[ColTotalST] = QString::fromLatin1(st);
    l[ColAliquotaIcms] = QString::fromLatin1(aliq);
    l[ColBcIcms] = QString::fromLatin1(base);
    return l;
}

// The rules are plain functions of a row and a RegraItemEntrada, so each part below copies the
// base rule r and changes only what it tests.
TEST(RegrasItemXML, InboundItemValuesCfopAndSituations)
{
    RegraItemEntrada r;
    r.cfop = 1102;
    r.icmsAliquota = d("18");
    r.stAliquota = 0;

    // per-unit shares of discount, IPI and ST
    const ItemEntrada v = CalcularItemEntrada(linha(QStringLiteral("10"), "2", "10.00", "1.00", "2.00", "0.50"), r);
    // The discount is taken off and IPI and ST are added: 2 x 10.00 - 1.00 + 2.00 + 0.50 = 21.50,
    // and divided by the quantity 2 that is 10.75 a unit.
    EXPECT_EQ(v.valor, d("10.75"));
    EXPECT_EQ(v.total, d("21.50"));
    EXPECT_EQ(v.cfop, 1102);
    // The row says 10 but the result is 0, the stAliquota of the rule; the case with 40 further
    // down shows the same.
    EXPECT_EQ(v.cstIcms, 0);
    EXPECT_EQ(v.cstPis, 99);
    EXPECT_EQ(v.cstIpi, 49);
    EXPECT_EQ(v.aliquotaIcms, d("18"));
    EXPECT_EQ(v.baseIcms, d("20"));

    // ICMS charged by substitution: CFOP by use and state
    struct Caso {
        const char *cst;
        bool uso, mesmo;
        int cfop;
    } casos[] = {{"60", false, true, 1403}, {"60", false, false, 2403}, {"60", true, true, 1407},
                 {"60", true, false, 2407}, {"500", false, false, 2403}};
    for (const Caso &c : casos) {
        RegraItemEntrada s = r;
        s.usoConsumo = c.uso;
        s.mesmoEstado = c.mesmo;
        const ItemEntrada w = CalcularItemEntrada(linha(QString::fromLatin1(c.cst), "1", "5", "0", "0", "0"), s);
        EXPECT_EQ(w.cfop, c.cfop) << c.cst << c.uso << c.mesmo;
        EXPECT_TRUE(w.aliquotaIcms.isZero());
        EXPECT_TRUE(w.baseIcms.isZero());
        EXPECT_EQ(w.aliquotaDocumento, d("18")); // the rate code is the document's
    }

    // a rate parameter of 0 % clears every item's ICMS
    RegraItemEntrada zero = r;
    // The row still carries a rate of 18 and a base of 20, so the zeros below come from the rule
    // and not from the document.
    zero.icmsAliquota = Decimal();
    zero.stAliquota = 40;
    const ItemEntrada z = CalcularItemEntrada(linha(QStringLiteral("00"), "1", "5", "0", "0", "0"), zero);
    EXPECT_EQ(z.cstIcms, 40);
    EXPECT_TRUE(z.aliquotaIcms.isZero() && z.baseIcms.isZero());

    // the tax set decides CFOP and situations
    RegraItemEntrada conj = r;
    // Both flags are set: the set is wanted and was found. The row has CST 60, which without the
    // set would give 2403 or its like, so 2102 shows that the set comes before the substitution
    // rule.
    conj.usarConjunto = conj.conjuntoEncontrado = true;
    conj.conjuntoCfop = 2102;
    conj.conjuntoCstIcms = 20;
    conj.conjuntoCstPis = 50;
    conj.conjuntoCstCofins = 51;
    const ItemEntrada t = CalcularItemEntrada(linha(QStringLiteral("60"), "1", "5", "0", "0", "0"), conj);
    EXPECT_EQ(t.cfop, 2102);
    EXPECT_EQ(t.cstIcms, 20);
    EXPECT_EQ(t.cstPis, 50);
    EXPECT_EQ(t.cstCofins, 51);

    // no quantity: no shares, no division
    EXPECT_EQ(CalcularItemEntrada(linha(QStringLiteral("00"), "0", "5", "1", "1", "1"), r).valor, d("5"));
}

// Only a positive discount counts; a negative one leaves the price as it is and is not turned into
// a surcharge.
TEST(RegrasItemXML, OutboundItemDiscountShare)
{
    struct Caso {
        const char *qtd, *unit, *desc, *valor, *total;
    } casos[] = {{"3", "10", "1.00", "9.667", "29.00"}, {"2", "10", "-1.00", "10", "20.00"}, {"2", "10", "0", "10", "20.00"}};
    for (const Caso &c : casos) {
        const ItemSaida v = CalcularItemSaida(linha(QStringLiteral("00"), c.qtd, c.unit, c.desc, "0", "0"));
        EXPECT_EQ(v.valor, d(c.valor)) << c.desc;
        EXPECT_EQ(v.total, d(c.total)) << c.desc;
    }
}

} // namespace
