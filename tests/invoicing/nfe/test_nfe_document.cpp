// The NF-e of an outbound invoice built from its rows: the issuer and its
// environment, the recipient's indicators, the tax groups of each item, the
// interstate group with the destination state's rate, totals, transport,
// every instalment of the order's receivable (and none of another company),
// the payment, the file, and the documents' schema validity.
#include "invoicing/nfe/danfe.h"
#include "invoicing/nfe/nfe_document.h"
#include "invoicing/nfe/nfe_xml_writer.h"

#include "core/config/deployment.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "edocs/component/xml_tools.h"
#include "nfe_test_signature.h"
#include "nfe_fixture.h"
#include "nfe_schema_check.h"
#include "register_db.h"
#include "testdb.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <tuple>

using namespace nfefixture;

namespace {

// 13:20:30 UTC: 10:20:30 in Brasília time
const QDateTime Agora(QDate(2025, 6, 10), QTime(13, 20, 30), Qt::UTC);

// company 1 to a PR company: ST, reduction, IPI, three instalments, a service line
NotaNF notaNormal()
{
    // Three products worth 100, 200 and 100, plus 10 of IPI and 14.40 of ST, make the 424.40 that
    // the instalments and several tests rely on. Changing one value here means working out the
    // literals again. Services are not part of the note; a test that wants them adds them with
    // Servico after Gravar.
    NotaNF n;
    n.pedido = 500;
    n.ipi = 10;
    n.bcSt = 280;
    n.st = 14.4;
    n.marca = QStringLiteral("ACME");
    n.pesoBruto = 12.5;
    n.pesoLiquido = 12;
    n.mensagemFiscal = QStringLiteral("Tributação conforme RICMS/PR");
    n.mensagemAdicional = QStringLiteral("Pedido 500\r\nEntregar <no> portão & doca 2");
    ItemNF a;
    a.produto = 1, a.qtd = 2, a.valor = 50, a.aliquotaIcms = 18, a.bcIcms = 100;
    a.aliquotaPis = 1.65, a.bcPis = 100, a.aliquotaCofins = 7.6, a.bcCofins = 100;
    a.aliquotaIpi = 10, a.bcIpi = 100;
    // The substitution item: the base of 280 is 200 raised by the 40 % margin, and 18 % of it is
    // 50.40, less the item's own ICMS of 36.00, which leaves the 14.40 of ST.
    ItemNF b;
    b.produto = 2, b.cfop = 5405, b.cstIcms = 10, b.valor = 200, b.aliquotaIcms = 18, b.bcIcms = 200;
    b.aliquotaPis = 1.65, b.bcPis = 200, b.aliquotaCofins = 7.6, b.bcCofins = 200;
    b.iva = 40, b.aliquotaInterna = 18, b.bcSt = 280, b.st = 14.4, b.cest = QStringLiteral("01.001.00");
    // The reduced item: 4 x 25 is 100 but the ICMS base is 60, from which the document has to work
    // out a reduction of 40 %. PIS and COFINS with CST 6 have no base or rate.
    ItemNF c;
    c.produto = 3, c.cstIcms = 20, c.qtd = 4, c.valor = 25, c.aliquotaIcms = 18, c.bcIcms = 60;
    c.cstPis = 6, c.cstCofins = 6;
    n.itens = {a, b, c};
    // the receivable of 424.40 in three instalments of cents, the last taking the rest
    n.parcelas = {{QDate(2025, 7, 10), 141.47}, {QDate(2025, 8, 9), 141.47}, {QDate(2025, 9, 8), 141.46}};
    return n;
}

// company 2 (Simples, MG) to a person in SP
NotaNF notaSimples()
{
    // No order and no instalments are set, which is what makes the document's billing empty and
    // its payment zero.
    NotaNF n;
    n.empresa = 2;
    n.numero = 2;
    n.nf = 77;
    n.cliente = ClienteSP;
    n.transacao = VendaInterestadual;
    n.tipoFrete = QStringLiteral("9");
    // The Simples credit is 2.56 % of 3 x 10 = 30, that is 0.768, stored as 0.77. This item has an
    // ICMS base and the next one has none, so the interstate partition is expected on this one
    // alone.
    ItemNF a;
    a.produto = 1, a.cfop = 6102, a.cstIcms = 101, a.qtd = 3, a.valor = 10, a.aliquotaIcms = 12, a.bcIcms = 30;
    a.cstPis = 49, a.cstCofins = 49, a.pCredSN = 2.56, a.icmsSN = 0.77;
    ItemNF b;
    b.produto = 2, b.cfop = 6102, b.cstIcms = 102, b.valor = 5, b.cstPis = 49, b.cstCofins = 49;
    n.itens = {a, b};
    return n;
}

// GoogleTest builds a new fixture object for each test, so the database member and the rows of
// SetUp are made again every time, and invoice numbers may repeat between tests.
class NFeDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cadastros(db.conn());
        // Both companies get the same product codes, so a lookup by product code that forgot the
        // company would find two rows. Product 3 has a bar code of three digits, too short for a
        // GTIN, to exercise the replacement text.
        for (int empresa : {1, 2}) {
            Produto(db.conn(), empresa, 1, QStringLiteral("PARAFUSO 10MM"), QStringLiteral("7891234567895"));
            Produto(db.conn(), empresa, 2, QStringLiteral("ARRUELA LISA"), QStringLiteral("4006381333931"), 2);
            Produto(db.conn(), empresa, 3, QStringLiteral("PORCA SEXTAVADA"), QStringLiteral("123"));
        }
    }
    // Every build of this fixture goes through here with a fixed clock and user, so that
    // timestamps and messages can be compared as literals. The folder is passed by the tests that
    // look at the written file; the others read the bytes in the result.
    DocumentoNFe montar(int empresa, int numero, const QString &pasta = QString())
    {
        OpcoesDocumentoNFe o;
        o.pasta = pasta;
        o.agora = Agora;
        o.usuario = QStringLiteral("JOAO");
        return MontarDocumentoNFe(db.conn(), empresa, numero, o);
    }
    TestDatabase db;
};

// The document is held as UTF-8 bytes; comparing accented names needs them decoded first.
QString texto(const DocumentoNFe &d) { return QString::fromUtf8(d.xml); }

} // namespace

// Compares whole fragments instead of single elements, so the order of elements and the number of
// decimals are checked too. The approximate tax of 37,25 printed for item 1 is the sum of its ICMS
// 18.00, IPI 10.00, PIS 1.65 and COFINS 7.60.
TEST_F(NFeDocument, InvoiceOfANormalCompanyWithStReductionIpiAndInstalments)
{
    const NotaNF n = notaNormal();
    Gravar(db.conn(), n);
    // another company's invoice of the same number and order, with a receivable of its own
    NotaNF outra = notaSimples();
    // Number 1 and order 500 now exist in both companies. A query by number or order without the
    // company would bring the 999 instalment, or this note's items, into the document checked
    // below.
    outra.numero = 1;
    outra.pedido = 500;
    outra.parcelas = {{QDate(2025, 6, 30), 999}};
    Gravar(db.conn(), outra);

    QTemporaryDir dir;
    // The folder is given with its trailing slash, and the expected path further down has exactly
    // that one slash before the key.
    const DocumentoNFe d = montar(1, 1, dir.path() + QLatin1Char('/'));
    // Fatal, because the rest of the test reads the XML and the file. The next check is separate:
    // a document can be made and still carry messages, and this one must carry none.
    ASSERT_TRUE(d.gerado) << d.mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(d.mensagens.isEmpty()) << d.mensagens.join(QLatin1Char('\n')).toStdString();
    const QString doc = texto(d);
    const QString chave = n.chave();

    // the file of the key, as built
    EXPECT_EQ(d.arquivo, dir.path() + QLatin1Char('/') + chave + QStringLiteral("-NFe.xml"));
    QFile f(d.arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Byte for byte: the file on disk has to be the returned document, with no reformatting or
    // change of encoding on the way.
    EXPECT_EQ(f.readAll(), d.xml);

    // The random code and the check digit are taken from the key itself: the key has 44
    // characters, cNF is the eight from offset 35, and the last is cDV. The clock of 13:20:30 UTC
    // has to appear as 10:20:30 with the -03:00 offset.
    const QString ide = QStringLiteral(
                            "<ide><cUF>41</cUF><cNF>%1</cNF><natOp>VENDA</natOp><mod>55</mod><serie>1</serie>"
                            "<nNF>1234</nNF><dhEmi>2025-06-10T10:20:30-03:00</dhEmi>"
                            "<dhSaiEnt>2025-06-10T10:20:30-03:00</dhSaiEnt><tpNF>1</tpNF><idDest>1</idDest>"
                            "<cMunFG>4115200</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>%2</cDV><tpAmb>2</tpAmb>"
                            "<finNFe>1</finNFe><indFinal>0</indFinal><indPres>0</indPres><procEmi>0</procEmi>"
                            "<verProc>NFe v4</verProc></ide>")
                            .arg(chave.mid(35, 8), chave.right(1));
    EXPECT_TRUE(doc.contains(ide)) << doc.toStdString();
    EXPECT_TRUE(doc.contains(QStringLiteral("Id=\"NFe") + chave + QStringLiteral("\" versao=\"4.00\"")));
    // the company's environment: homologation names the recipient so, the issuer keeps its name
    EXPECT_EQ(doc.count(QStringLiteral("<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>")), 1);
    EXPECT_TRUE(doc.contains(QStringLiteral(
        "<emit><CNPJ>12345678000195</CNPJ><xNome>FERRAGENS MODELO LTDA</xNome>"
        "<xFant>FERRAGENS MODELO</xFant><enderEmit><xLgr>RUA DAS FLORES</xLgr><nro>100</nro><xBairro>CENTRO</xBairro>"
        "<cMun>4115200</cMun><xMun>Maringá</xMun><UF>PR</UF><CEP>87010000</CEP><cPais>1058</cPais>"
        "<xPais>BRASIL</xPais><fone>4432251234</fone></enderEmit><IE>9012345678</IE><CRT>3</CRT></emit>")));
    // The recipient is a taxpayer of the same state, which gives indicator 1 together with the IE
    // element. The name is the homologation text, while address, CNPJ and phone remain the
    // customer's own.
    EXPECT_TRUE(doc.contains(QStringLiteral(
        "<dest><CNPJ>11222333000181</CNPJ><xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"
        "<enderDest><xLgr>AV BRASIL</xLgr><nro>2000</nro><xBairro>ZONA 1</xBairro><cMun>4115200</cMun>"
        "<xMun>Maringá</xMun><UF>PR</UF><CEP>87013000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais>"
        "<fone>4430301010</fone></enderDest><indIEDest>1</indIEDest><IE>9087654321</IE></dest>")));

    // items: bar codes, units, the tax groups
    EXPECT_TRUE(doc.contains(QStringLiteral(
        "<det nItem=\"1\"><prod><cProd>0000001</cProd><cEAN>7891234567895</cEAN><xProd>PARAFUSO 10MM</xProd>"
        "<NCM>73181500</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>2.0000</qCom><vUnCom>50.0000000000</vUnCom>"
        "<vProd>100.00</vProd><cEANTrib>7891234567895</cEANTrib><uTrib>UN</uTrib><qTrib>2.0000</qTrib>"
        "<vUnTrib>50.0000000000</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig>"
        "<CST>00</CST><modBC>1</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS></ICMS00></ICMS>"
        "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>10.0000</pIPI><vIPI>10.00</vIPI></IPITrib>"
        "</IPI><PIS><PISAliq><CST>01</CST><vBC>100.00</vBC><pPIS>1.6500</pPIS><vPIS>1.65</vPIS></PISAliq></PIS>"
        "<COFINS><COFINSAliq><CST>01</CST><vBC>100.00</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>7.60</vCOFINS>"
        "</COFINSAliq></COFINS></imposto>"
        "<infAdProd>Valor do imposto Conforme(Lei Federal 12.741) R$: 37,25</infAdProd></det>")))
        << doc.toStdString();
    // The CEST is stored as 01.001.00 and written without its dots, between NCM and CFOP.
    EXPECT_TRUE(doc.contains(QStringLiteral("<cEAN>4006381333931</cEAN><xProd>ARRUELA LISA</xProd><NCM>73181500</NCM>"
                                            "<CEST>0100100</CEST><CFOP>5405</CFOP><uCom>KG</uCom>")));
    // vICMSST is the 18 % on 280.00, or 50.40, less the vICMS of 36.00. Rates have four decimals
    // in this group but two in the ICMS00 of item 1, so the two fragments are not interchangeable.
    EXPECT_TRUE(doc.contains(QStringLiteral(
        "<ICMS10><orig>0</orig><CST>10</CST><modBC>1</modBC><vBC>200.00</vBC><pICMS>18.0000</pICMS>"
        "<vICMS>36.00</vICMS><modBCST>1</modBCST><pMVAST>40.0000</pMVAST><vBCST>280.00</vBCST>"
        "<pICMSST>18.0000</pICMSST><vICMSST>14.40</vICMSST></ICMS10>")));
    // The stored bar code "123" is no GTIN, so the fixed text takes its place instead of the three
    // digits.
    EXPECT_TRUE(doc.contains(QStringLiteral("<cEAN>SEM GTIN</cEAN><xProd>PORCA SEXTAVADA</xProd>")));
    // pRedBC comes from the values, 60.00 being 40 % less than 100.00, and vICMS is 18 % of the
    // reduced base. PIS with CST 06 is a group of the CST alone, without base, rate or amount.
    EXPECT_TRUE(doc.contains(QStringLiteral(
        "<ICMS20><orig>0</orig><CST>20</CST><modBC>1</modBC><pRedBC>40.00</pRedBC><vBC>60.00</vBC>"
        "<pICMS>18.0000</pICMS><vICMS>10.80</vICMS></ICMS20></ICMS><PIS><PISNT><CST>06</CST></PISNT></PIS>")));
    // only the item with IPI carries the group; no service, no ISSQN totals
    EXPECT_EQ(doc.count(QStringLiteral("<det ")), 3);
    EXPECT_FALSE(doc.contains(QStringLiteral("ISSQN")));
    EXPECT_EQ(doc.count(QStringLiteral("<IPI>")), 1);
    // the partition group is for interstate sales only
    EXPECT_FALSE(doc.contains(QStringLiteral("<ICMSUFDest>")));

    const double total = n.total();
    // Bases 100 + 200 + 60 give 360.00 and ICMS 18.00 + 36.00 + 10.80 gives 64.80. PIS and COFINS
    // fall on the first two items, 300 in all: 1.65 % is 4.95 and 7.6 % is 22.80. The invoice
    // total is 400.00 + 14.40 + 10.00.
    EXPECT_TRUE(doc.contains(QStringLiteral(
                                 "<total><ICMSTot><vBC>360.00</vBC><vICMS>64.80</vICMS><vICMSDeson>0.00</vICMSDeson>"
                                 "<vFCPUFDest>0.00</vFCPUFDest><vICMSUFDest>0.00</vICMSUFDest>"
                                 "<vICMSUFRemet>0.00</vICMSUFRemet><vFCP>0.00</vFCP><vBCST>280.00</vBCST>"
                                 "<vST>14.40</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet>"
                                 "<vProd>400.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc>"
                                 "<vII>0.00</vII><vIPI>10.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>4.95</vPIS>"
                                 "<vCOFINS>22.80</vCOFINS><vOutro>0.00</vOutro><vNF>%1</vNF></ICMSTot></total>")
                                 .arg(nfe::Numero(total, 2))));
    // The panel's text is meant for the screen: decimal commas, and uneven spacing that is part of
    // the expected string.
    EXPECT_EQ(d.painelTotais, QStringLiteral("BC ICMS R$:360,00   ICMS R$:64,80  PIS R$:4,95 COFINS R$:22,80"));
    EXPECT_TRUE(doc.contains(QStringLiteral(
        "<transp><modFrete>0</modFrete><transporta><CNPJ>33444555000172</CNPJ><xNome>TRANSPORTES RAPIDOS</xNome>"
        "<IE>1234567890</IE><xEnder>RODOVIA BR 376</xEnder><xMun>Maringá</xMun><UF>PR</UF></transporta>"
        "<veicTransp><placa>ABC1234</placa><UF>PR</UF><RNTC>12345678</RNTC></veicTransp>"
        "<vol><qVol>1</qVol><marca>ACME</marca><nVol>1</nVol><pesoL>12.000</pesoL><pesoB>12.500</pesoB></vol>"
        "</transp>")));
    // every instalment of the company's receivable of the order, none of the other company's
    EXPECT_EQ(nfe::Numero(total, 2), QStringLiteral("424.40"));
    // The bill's value equals the document's total, and the three dup add up to it: 141.47 +
    // 141.47 + 141.46. The 999 due on 2025-06-30 from the other company would show up as a fourth
    // dup placed among them.
    EXPECT_TRUE(doc.contains(QStringLiteral("<cobr><fat><nFat>001</nFat><vOrig>424.40</vOrig><vDesc>0.00</vDesc>"
                                            "<vLiq>424.40</vLiq></fat>"
                                            "<dup><nDup>001</nDup><dVenc>2025-07-10</dVenc><vDup>141.47</vDup></dup>"
                                            "<dup><nDup>002</nDup><dVenc>2025-08-09</dVenc><vDup>141.47</vDup></dup>"
                                            "<dup><nDup>003</nDup><dVenc>2025-09-08</dVenc><vDup>141.46</vDup></dup>"
                                            "</cobr><pag><detPag><tPag>01</tPag><vPag>424.40</vPag></detPag></pag>")))
        << doc.toStdString();
    // The line break of the additional text disappears without leaving a space, hence
    // "500Entregar", while the angle brackets and the ampersand are escaped.
    EXPECT_TRUE(doc.contains(QStringLiteral("<infAdic><infAdFisco>Tributação conforme RICMS/PR</infAdFisco>"
                                            "<infCpl>Pedido 500Entregar &lt;no&gt; portão &amp; doca 2</infCpl>"
                                            "</infAdic></infNFe></NFe>")));
}

TEST_F(NFeDocument, ThePaymentMeansIsTheReceivablesSpecies)
{
    // The billing code 3 leads to means 15, the cheque flag 'S' to 02, and a species with neither
    // falls back to 01, as does a receivable whose species is not registered.
    const struct {
        const char *especie; // the species row of the receivable; empty: none
        const char *tPag;
    } casos[] = {
        {"", "01"},
        {"INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, CODIGO_COBRANCA) VALUES (1, 1, 'BOLETO', 3)", "15"},
        {"INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, LANCAR_CHEQUE) VALUES (1, 1, 'CHEQUE', 'S')", "02"},
        {"INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, LANCAR_CHEQUE) VALUES (1, 1, 'DINHEIRO', 'N')", "01"},
    };
    Gravar(db.conn(), notaNormal());
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tPag);
        // The invoice is saved once and only the species changes. Each case inserts species 1
        // again, so the one left by the previous case has to go first.
        exec(db.conn(), QStringLiteral("DELETE FROM ESPECIE WHERE ESPECIE = 1"));
        if (*k.especie)
            exec(db.conn(), QString::fromLatin1(k.especie));
        const QString doc = texto(montar(1, 1));
        EXPECT_TRUE(doc.contains(QStringLiteral("<pag><detPag><tPag>%1</tPag>").arg(QString::fromLatin1(k.tPag))))
            << doc.toStdString();
    }
}

// Company 2 is in production, so this is where the real names of the parties must appear. The
// customer is a person in another state, which brings the CPF, the final-consumer mark and the
// interstate partition together in one document.
TEST_F(NFeDocument, SimplesCompanyToAPersonInAnotherState)
{
    Gravar(db.conn(), notaSimples());
    const DocumentoNFe d = montar(2, 2);
    ASSERT_TRUE(d.gerado);
    const QString doc = texto(d);
    // production: the parties' own names; the issuer MG's offset; the Simples regime
    EXPECT_TRUE(doc.contains(QStringLiteral("<tpAmb>1</tpAmb>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<dhEmi>2025-06-10T10:20:30-03:00</dhEmi>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<xNome>MINAS PECAS ME</xNome>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<CRT>1</CRT>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<idDest>2</idDest>")));
    // A recipient with indicator 9 has no IE element at all; the fragment closes dest right after
    // the indicator to prove it. An address without a number is written with nro 0.
    EXPECT_TRUE(doc.contains(QStringLiteral(
        "<dest><CPF>12345678909</CPF><xNome>MARIA DA SILVA</xNome><enderDest><xLgr>RUA AUGUSTA</xLgr><nro>0</nro>"
        "<xBairro>CONSOLACAO</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun><UF>SP</UF><CEP>01305000</CEP>"
        "<cPais>1058</cPais><xPais>BRASIL</xPais><fone>1198765432</fone></enderDest><indIEDest>9</indIEDest></dest>")));
    EXPECT_EQ(d.painelDestinatario, QStringLiteral("9 - Não Contribuinte"));
    EXPECT_TRUE(doc.contains(QStringLiteral("<indFinal>1</indFinal>")));
    // The credit goes with CSOSN 101 only: the second item, CSOSN 102, is expected below as origin
    // and code and nothing more.
    EXPECT_TRUE(doc.contains(QStringLiteral("<ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>2.56</pCredSN>"
                                            "<vCredICMSSN>0.77</vCredICMSSN></ICMSSN101>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>")));
    // the approximate tax of the Simples: the rate on the unit value, not the line total
    EXPECT_TRUE(doc.contains(QStringLiteral("R$: 0,60</infAdProd></det><det nItem=\"2\">")));
    // The rate here is 6 %: 5 gives 0,30 and the first item's unit value of 10 gives 0,60, where
    // its line total of 30 would have given 1,80.
    EXPECT_TRUE(doc.contains(QStringLiteral("R$: 0,30</infAdProd></det><total>")));
    // the partition with SP's rate from the tax set, for the item with a base only
    EXPECT_EQ(doc.count(QStringLiteral("<ICMSUFDest>")), 1);
    // The difference between SP's 18 % and the interstate 12 % is 6 %, which on the base of 30.00
    // is 1.80. With the share at 100 % the destination state takes all of it and the sender's
    // state is left with 0.00.
    EXPECT_TRUE(doc.contains(QStringLiteral(
        "<ICMSUFDest><vBCUFDest>30.00</vBCUFDest><pFCPUFDest>0.00</pFCPUFDest><pICMSUFDest>18.00</pICMSUFDest>"
        "<pICMSInter>12.00</pICMSInter><pICMSInterPart>100.00</pICMSInterPart><vFCPUFDest>0.00</vFCPUFDest>"
        "<vICMSUFDest>1.80</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<vICMSUFDest>1.80</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet>"
                                            "<vFCP>0.00</vFCP>")));
    // no order, no instalment: billing without dup, payment 90 of nothing
    EXPECT_TRUE(doc.contains(QStringLiteral("</fat></cobr><pag><detPag><tPag>90</tPag><vPag>0.00</vPag>")));
    // Freight type 9 again puts vol straight after modFrete, with no carrier in between.
    EXPECT_TRUE(doc.contains(QStringLiteral("<transp><modFrete>9</modFrete><vol>")));
}

TEST_F(NFeDocument, RecipientAbroadAndIndicatorsOfTheRecipient)
{
    Gravar(db.conn(), NotaExportacao(3, 1235));
    DocumentoNFe d = montar(1, 3);
    ASSERT_TRUE(d.gerado);
    QString doc = texto(d);
    EXPECT_TRUE(doc.contains(QStringLiteral("<idDest>3</idDest>")));
    // For a recipient abroad the city, state and municipality give way to EXTERIOR, EX and
    // 9999999, and idEstrangeiro is written even though it is empty. There is no phone element in
    // the fragment.
    EXPECT_TRUE(doc.contains(QStringLiteral(
        "<dest><idEstrangeiro></idEstrangeiro><xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"
        "</xNome><enderDest><xLgr>FIFTH AVENUE</xLgr><nro>350</nro><xBairro>MANHATTAN</xBairro><cMun>9999999</cMun>"
        "<xMun>EXTERIOR</xMun><UF>EX</UF><CEP>00010118</CEP><cPais>2496</cPais><xPais>ESTADOS UNIDOS</xPais>"
        "</enderDest><indIEDest>9</indIEDest></dest>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<ICMS40><orig>0</orig><CST>41</CST></ICMS40>")));

    // a company without IE in RS is exempt (2); in SP it would be a non-taxpayer (9)
    NotaNF rs = NotaExportacao(3, 1235);
    // Reuses the export note's single item; a number of its own keeps it apart from invoice 3, and
    // the customer and transaction turn it into an interstate sale.
    rs.numero = 4;
    rs.cliente = ClienteRS;
    rs.transacao = VendaInterestadual;
    Gravar(db.conn(), rs);
    d = montar(1, 4);
    EXPECT_TRUE(texto(d).contains(QStringLiteral("</enderDest><indIEDest>2</indIEDest></dest>")));
    // The panel shows the same indicator as the XML, followed by its wording.
    EXPECT_EQ(d.painelDestinatario, QStringLiteral("2 - Isento"));
    EXPECT_TRUE(texto(d).contains(QStringLiteral("<indFinal>1</indFinal>")));
}

TEST_F(NFeDocument, InvoicesThatCannotMakeADocument)
{
    QTemporaryDir dir;
    // no items: the message, no file
    NotaNF vazia = NotaExportacao(3, 1235);
    // Gravar is still called, so the invoice exists without items. That separates this refusal
    // from the one for an invoice that is not found.
    vazia.itens.clear();
    Gravar(db.conn(), vazia);
    DocumentoNFe d = montar(1, 3, dir.path() + QLatin1Char('/'));
    EXPECT_FALSE(d.gerado);
    // The whole list is compared, so this must be the only message. JOAO is the user that montar()
    // puts in the options.
    EXPECT_EQ(d.mensagens, QStringList(QStringLiteral("Atenção:JOAO,Falta informe os itens na nota fiscal !")));
    // A refusal has to come before any writing, so the folder stays empty.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    // another company's invoice number is no invoice of this company
    d = montar(2, 3);
    EXPECT_FALSE(d.gerado);
    EXPECT_EQ(d.mensagens, QStringList(QStringLiteral("NFe não encontrada !!!")));
    // a customer whose city has no municipality
    exec(db.conn(), QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (9, 'X', 'PR', 99)"));
    // Customer 12 is the one of invoice 3, and municipality code 99 has no match. The invoice
    // still has no items, yet the expected list holds the customer's message alone, so this check
    // has to win over the one for items.
    exec(db.conn(), QStringLiteral("UPDATE CLIENTE SET CIDADE = 9 WHERE CLIENTE = 12"));
    d = montar(1, 3);
    EXPECT_FALSE(d.gerado);
    EXPECT_EQ(d.mensagens, QStringList(QStringLiteral(
                               "Cadastro do cliente sem cidade, município, estado ou país: a NF-e não pode ser gerada.")));
}

namespace {

// the company's test certificate, made once for the run
struct Assinatura : AssinadorTeste {
    // A function-local static: the certificate is made on the first call and kept until the
    // process ends. Tests that are skipped before calling this do not pay for it.
    static Assinatura &uma()
    {
        static Assinatura a;
        return a;
    }
};

// Looks the program up on the PATH; the verification needs it, so the test is skipped without it.
bool temXmlsec1() { return !QStandardPaths::findExecutable(QStringLiteral("xmlsec1")).isEmpty(); }

} // namespace

// Every document the test invoices make (ST, reduction, IPI, a service
// line and three instalments; Simples to a person of another state with the
// partition; a recipient abroad) matches the schema before signing, is
// signed with the company's certificate, matches the schema of the signed
// document, and its signature verifies with xmlsec1; a value changed after
// signing breaks it.
TEST_F(NFeDocument, DocumentsOfTheTestInvoicesMatchTheSchemaAndTheirSignaturesVerify)
{
    // Both skips stand before the certificate is asked for. The schema folder is set by the
    // environment, so a run without it reports a skip and not a failure.
    if (PastaEsquemasNFe().isEmpty())
        GTEST_SKIP() << "ERP_NFE_SCHEMA_DIR not set";
    if (!temXmlsec1())
        GTEST_SKIP() << "xmlsec1 not installed";
    Assinatura &a = Assinatura::uma();
    ASSERT_TRUE(a.util) << a.erro.toStdString();
    Gravar(db.conn(), notaNormal());
    Servico(db.conn(), 1, 1, 1, 80);
    Gravar(db.conn(), notaSimples());
    Gravar(db.conn(), NotaExportacao(3, 1235));
    // Pairs of company and invoice number, matching the three notes saved above. The numbers
    // differ from one another, so they also serve as the trace and as part of the file names.
    for (const auto &[empresa, numero] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{1, 3}}) {
        SCOPED_TRACE(numero);
        const DocumentoNFe d = montar(empresa, numero);
        ASSERT_TRUE(d.gerado);
        // Checked before signing, so a fault in the document itself is told apart from one brought
        // in by the signature.
        EXPECT_EQ(ErrosEsquemaNFe(d.xml), QString()) << d.xml.constData();

        // Starts at -1 so that the 0 expected later shows that the validation really set it.
        int codigo = 0, erros = -1;
        QString mensagem, lista;
        const QString assinado = a.assinar(QString::fromUtf8(d.xml), codigo, mensagem);
        ASSERT_EQ(codigo, nfecodigo::Assinado) << mensagem.toStdString();
        EXPECT_EQ(a.util->ValidaXML(assinado, 68, mensagem, erros, lista), nfecodigo::Valido) << lista.toStdString();
        EXPECT_EQ(erros, 0);
        EXPECT_EQ(a.verificar(assinado, QStringLiteral("nota%1.xml").arg(numero)), QString());

        QString alterado = assinado;
        // Puts a 9 in front of the invoice number, inside the signed part. The text is still well
        // formed, so the verification has to fail on the changed content and not on the parsing.
        alterado.replace(QStringLiteral("<nNF>"), QStringLiteral("<nNF>9"));
        EXPECT_NE(a.verificar(alterado, QStringLiteral("alterada%1.xml").arg(numero)), QString());
    }
}

// an invoice of products and services (a service order's): a conjugated
// NF-e, its services items with their ISSQN after the products, the
// products' total without them, ISSQNtot with them, and the document's
// total, its payment and the invoice's stored total alike, counting both
TEST_F(NFeDocument, AConjugatedNFeCountsItsServicesInItsTotal)
{
    // Number 7 holds one product worth 2 x 50 = 100 with ICMS, PIS and COFINS, to which a service
    // is added after saving.
    NotaNF n;
    n.numero = 7;
    n.nf = 321;
    ItemNF a;
    a.produto = 1, a.qtd = 2, a.valor = 50, a.aliquotaIcms = 18, a.bcIcms = 100;
    a.aliquotaPis = 1.65, a.bcPis = 100, a.aliquotaCofins = 7.6, a.bcCofins = 100;
    n.itens = {a};
    Gravar(db.conn(), n);
    // two hours of service at 75,00 less 5,00 an hour (ISS 5 %), and the
    // invoice's total as the service order's invoice stores it
    Servico(db.conn(), 1, 7, 1, 75, 5, 2);
    // 100 of products and 150 of services less a discount of 10. Gravar stored the total before
    // the service existed, so it is set here by hand.
    exec(db.conn(), QStringLiteral("UPDATE NF_SAIDA SET TOTAL = 240 WHERE EMPRESA = 1 AND NUMERO = 7"));

    const DocumentoNFe d = montar(1, 7);
    ASSERT_TRUE(d.gerado) << d.mensagens.join(QLatin1Char('\n')).toStdString();
    const QString doc = texto(d);
    EXPECT_EQ(doc.count(QStringLiteral("<det ")), 2);
    // Services are numbered after the products and their code has an S before the digits. Two
    // hours at 75 give 150.00, the discount is 2 x 5, and the taxes fall on the 140.00 left: ISS 5
    // % is 7.00, PIS 0.65 % is 0.91 and COFINS 3 % is 4.20.
    EXPECT_TRUE(doc.contains(QStringLiteral(
        "<det nItem=\"2\"><prod><cProd>S000001</cProd><cEAN>SEM GTIN</cEAN><xProd>REVISAO GERAL</xProd>"
        "<NCM>00</NCM><CFOP>5933</CFOP><uCom>UN</uCom><qCom>2.0000</qCom><vUnCom>75.0000000000</vUnCom>"
        "<vProd>150.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>2.0000</qTrib>"
        "<vUnTrib>75.0000000000</vUnTrib><vDesc>10.00</vDesc><indTot>1</indTot></prod>"
        "<imposto><ISSQN><vBC>140.00</vBC><vAliq>5.0000</vAliq><vISSQN>7.00</vISSQN><cMunFG>4115200</cMunFG>"
        "<cListServ>14.01</cListServ><indISS>1</indISS><indIncentivo>2</indIncentivo></ISSQN>"
        "<PIS><PISAliq><CST>01</CST><vBC>140.00</vBC><pPIS>0.6500</pPIS><vPIS>0.91</vPIS></PISAliq></PIS>"
        "<COFINS><COFINSAliq><CST>01</CST><vBC>140.00</vBC><pCOFINS>3.0000</pCOFINS><vCOFINS>4.20</vCOFINS>"
        "</COFINSAliq></COFINS></imposto></det>")))
        << doc.toStdString();
    // the products' PIS and COFINS in ICMSTot, the services' in ISSQNtot
    EXPECT_TRUE(doc.contains(QStringLiteral("<vPIS>1.65</vPIS><vCOFINS>7.60</vCOFINS><vOutro>0.00</vOutro>")))
        << doc.toStdString();
    // The totals treat the two parts differently: vProd leaves the service's 150.00 out, but vDesc
    // includes the service's 10.00.
    EXPECT_TRUE(doc.contains(QStringLiteral("<vProd>100.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg>"
                                            "<vDesc>10.00</vDesc>")))
        << doc.toStdString();
    // vNF adds vServ back: 100.00 - 10.00 + 150.00 = 240.00. The ISSQNtot group carries the
    // service's PIS and COFINS, and its dCompet is the invoice's emission date.
    EXPECT_TRUE(doc.contains(QStringLiteral("<vNF>240.00</vNF></ICMSTot><ISSQNtot><vServ>150.00</vServ>"
                                            "<vBC>140.00</vBC><vISS>7.00</vISS><vPIS>0.91</vPIS><vCOFINS>4.20</vCOFINS>"
                                            "<dCompet>%1</dCompet></ISSQNtot>")
                                 .arg(n.emissao.toString(QStringLiteral("yyyy-MM-dd")))))
        << doc.toStdString();
    // The value returned to the caller must agree with the XML and, read back from the table
    // below, with the invoice's stored total.
    EXPECT_EQ(d.vNF, Decimal(240));
    Query total(&db.conn());
    total.setSQL(QStringLiteral("SELECT TOTAL FROM NF_SAIDA WHERE EMPRESA = 1 AND NUMERO = 7"));
    total.Open();
    EXPECT_EQ(d.vNF, dbvalue::toDecimal(total.value(QStringLiteral("TOTAL"))));
    // without instalments the bill is the document's total
    EXPECT_TRUE(doc.contains(QStringLiteral("<vOrig>240.00</vOrig><vDesc>0.00</vDesc><vLiq>240.00</vLiq>")))
        << doc.toStdString();
    if (!PastaEsquemasNFe().isEmpty())
        EXPECT_EQ(ErrosEsquemaNFe(d.xml), QString()) << d.xml.constData();

    // a service without its item of the services list makes no document
    ServicoCadastrado(db.conn(), 2, QStringLiteral("LIMPEZA"), QString());
    Servico(db.conn(), 1, 7, 2, 30, 0, 1, 2);
    const DocumentoNFe semItem = montar(1, 7);
    EXPECT_FALSE(semItem.gerado);
    EXPECT_TRUE(semItem.mensagens.join(QLatin1Char('|')).contains(QStringLiteral("Serviço 2 sem o item da lista de serviços")))
        << semItem.mensagens.join(QLatin1Char('|')).toStdString();
}

namespace {
// Declared here because the next test uses them ahead of their definitions. Reopening the unnamed
// namespace within one source file names the same namespace, so the later definitions match these
// declarations.
Decimal valorEm(xmlNode *no, std::initializer_list<const char *> caminho);
std::vector<xmlNode *> filhosDe(xmlNode *pai, const char *nome);
} // namespace

// A conjugated NF-e of a regime-normal company in 2026 and of a Simples one:
// every service item carries its ISSQN, PIS and COFINS from its service's
// tax set and, for the regime normal, its IBS and CBS, as every item does;
// the products' PIS and COFINS make ICMSTot's, the services' ISSQNtot's, the
// IBS/CBS totals sum products and services, and the document matches the
// schema. A service without a tax set on the route makes no document.
TEST_F(NFeDocument, AConjugatedNFeCarriesPisCofinsAndIbsCbsOnItsServiceItems)
{
    // Documents dated 2026 look for IBS and CBS in the tax sets, so the sets must be filled in
    // before the first build.
    TributacaoIbsCbs(db.conn());
    NotaNF normal = notaNormal();
    normal.emissao = QDate(2026, 6, 10);
    // The three instalments add up to 424.40, which is no longer the total once the services are
    // added, so the note goes without them.
    normal.parcelas.clear();
    Gravar(db.conn(), normal);
    // two hours at 75,00 less 5,00 an hour, and three cleanings at 33,33
    Servico(db.conn(), 1, 1, 1, 75, 5, 2);
    ServicoCadastrado(db.conn(), 2, QStringLiteral("LIMPEZA"), QStringLiteral("07.10"));
    Servico(db.conn(), 1, 1, 2, 33.33, 0, 3, 2);
    NotaNF simples = notaSimples();
    simples.emissao = QDate(2026, 6, 10);
    Gravar(db.conn(), simples);
    Servico(db.conn(), 2, 2, 1, 120);

    for (const auto &[empresa, numero, regimeNormal] : {std::tuple{1, 1, true}, std::tuple{2, 2, false}}) {
        SCOPED_TRACE(empresa);
        const DocumentoNFe d = montar(empresa, numero);
        ASSERT_TRUE(d.gerado) << d.mensagens.join(QLatin1Char('\n')).toStdString();
        const QString t = texto(d);
        if (!PastaEsquemasNFe().isEmpty())
            EXPECT_EQ(ErrosEsquemaNFe(d.xml), QString()) << t.toStdString();
        EXPECT_EQ(d.comIbsCbs, regimeNormal);

        // The tree belongs to doc, and all the xmlNode pointers below point into it, so doc has to
        // stay alive until the end of the iteration.
        xmlnfe::Doc doc = xmlnfe::ler(d.xml);
        ASSERT_TRUE(doc);
        xmlNode *inf = xmlnfe::achar(xmlDocGetRootElement(doc.get()), "infNFe");
        struct Somas {
            Decimal vProd, vDesc, vPIS, vCOFINS;
        } produtos, servicos;
        Decimal vBCISS, vISS, vBCIBSCBS, vIBSUF, vIBSMun, vCBS;
        int itensServico = 0;
        // Works out the totals again from the items alone and compares them with the totals groups
        // afterwards. An item counts as a service when its imposto holds an ISSQN group, and its
        // amounts then go to the services' sums instead of the products'.
        for (xmlNode *det : filhosDe(inf, "det")) {
            xmlNode *imposto = filhosDe(det, "imposto").front();
            const bool servico = !filhosDe(imposto, "ISSQN").empty();
            SCOPED_TRACE(servico ? "service item" : "product item");
            // ICMS and ISSQN exclude each other: a product has the first and a service the second.
            // PIS and COFINS must appear exactly once on both kinds.
            EXPECT_EQ(filhosDe(imposto, "ICMS").empty(), servico);
            EXPECT_EQ(filhosDe(imposto, "PIS").size(), 1u);
            EXPECT_EQ(filhosDe(imposto, "COFINS").size(), 1u);
            EXPECT_EQ(filhosDe(imposto, "IBSCBS").size(), regimeNormal ? 1u : 0u);
            Somas &s = servico ? servicos : produtos;
            itensServico += servico;
            xmlNode *prod = filhosDe(det, "prod").front();
            // valorEm gives zero for an absent element, so optional ones such as vDesc can be
            // added without asking whether they exist. The "*" steps over the group whose name
            // depends on the CST, such as PISAliq or PISOutr.
            s.vProd += valorEm(prod, {"vProd"});
            s.vDesc += valorEm(prod, {"vDesc"});
            s.vPIS += valorEm(imposto, {"PIS", "*", "vPIS"});
            s.vCOFINS += valorEm(imposto, {"COFINS", "*", "vCOFINS"});
            vBCISS += valorEm(imposto, {"ISSQN", "vBC"});
            vISS += valorEm(imposto, {"ISSQN", "vISSQN"});
            const Decimal base = valorEm(imposto, {"IBSCBS", "gIBSCBS", "vBC"});
            if (servico && regimeNormal) // the service's value less its discount, PIS, COFINS and ISS
                EXPECT_EQ(base, valorEm(prod, {"vProd"}) - valorEm(prod, {"vDesc"}) -
                                    valorEm(imposto, {"PIS", "*", "vPIS"}) - valorEm(imposto, {"COFINS", "*", "vCOFINS"}) -
                                    valorEm(imposto, {"ISSQN", "vISSQN"}));
            // For the Simples company the IBSCBS group is absent, so the base and the three
            // amounts below add zero.
            vBCIBSCBS += base;
            vIBSUF += valorEm(imposto, {"IBSCBS", "gIBSCBS", "gIBSUF", "vIBSUF"});
            vIBSMun += valorEm(imposto, {"IBSCBS", "gIBSCBS", "gIBSMun", "vIBSMun"});
            vCBS += valorEm(imposto, {"IBSCBS", "gIBSCBS", "gCBS", "vCBS"});
        }
        // Guards the comparisons that follow: were no item recognised as a service, the services'
        // sums would be zero and prove little.
        EXPECT_EQ(itensServico, regimeNormal ? 2 : 1);
        xmlNode *icms = xmlnfe::achar(inf, "ICMSTot");
        xmlNode *iss = xmlnfe::achar(inf, "ISSQNtot");
        ASSERT_NE(iss, nullptr);
        EXPECT_EQ(valorEm(icms, {"vProd"}), produtos.vProd);
        // The services' discount is in ICMSTot although their value is not, which is why the vNF
        // formula below can subtract vDesc once and add vServ whole.
        EXPECT_EQ(valorEm(icms, {"vDesc"}), produtos.vDesc + servicos.vDesc);
        EXPECT_EQ(valorEm(icms, {"vPIS"}), produtos.vPIS);
        EXPECT_EQ(valorEm(icms, {"vCOFINS"}), produtos.vCOFINS);
        EXPECT_EQ(valorEm(iss, {"vServ"}), servicos.vProd);
        EXPECT_EQ(valorEm(iss, {"vBC"}), vBCISS);
        EXPECT_EQ(valorEm(iss, {"vISS"}), vISS);
        EXPECT_EQ(valorEm(iss, {"vPIS"}), servicos.vPIS);
        EXPECT_EQ(valorEm(iss, {"vCOFINS"}), servicos.vCOFINS);
        // The sum must be above zero for the normal regime and exactly zero for the Simples one,
        // whose services have no PIS amount.
        EXPECT_EQ(servicos.vPIS.sign() > 0, regimeNormal);
        // the layout's formula, the services' value counted
        const Decimal vNF = valorEm(icms, {"vProd"}) - valorEm(icms, {"vDesc"}) + valorEm(icms, {"vST"}) +
                            valorEm(icms, {"vFrete"}) + valorEm(icms, {"vSeg"}) + valorEm(icms, {"vOutro"}) +
                            valorEm(icms, {"vIPI"}) + valorEm(iss, {"vServ"});
        // For company 1 this comes to 400.00 - 10.00 + 14.40 + 10.00 + 249.99 = 664.39. IBS and
        // CBS are not in the formula: they do not raise the document's total in 2026.
        EXPECT_EQ(valorEm(icms, {"vNF"}), vNF);
        EXPECT_EQ(d.vNF, vNF);
        xmlNode *rtc = xmlnfe::achar(inf, "IBSCBSTot");
        EXPECT_EQ(rtc != nullptr, regimeNormal);
        if (regimeNormal) {
            EXPECT_EQ(valorEm(rtc, {"vBCIBSCBS"}), vBCIBSCBS);
            EXPECT_EQ(valorEm(rtc, {"gIBS", "gIBSUF", "vIBSUF"}), vIBSUF);
            EXPECT_EQ(valorEm(rtc, {"gIBS", "gIBSMun", "vIBSMun"}), vIBSMun);
            EXPECT_EQ(valorEm(rtc, {"gCBS", "vCBS"}), vCBS);
            EXPECT_EQ(d.ibsCbs.vBC, vBCIBSCBS);
            // the first service: 150,00 less 10,00, PIS 0,91, COFINS 4,20 and ISS 7,00
            EXPECT_TRUE(t.contains(QStringLiteral("<vISSQN>7.00</vISSQN>")));
            EXPECT_TRUE(t.contains(QStringLiteral("<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS>"
                                                  "<vBC>127.89</vBC>")))
                << t.toStdString();
        } else {
            // The Simples items go into the group for other operations with CST 49.
            EXPECT_TRUE(t.contains(QStringLiteral("<PIS><PISOutr><CST>49</CST>"))) << t.toStdString();
        }
    }

    // a service's set without its classification: the service has none of
    // its own to fall back on, and the message says where to set it
    exec(db.conn(), QStringLiteral("UPDATE CONJUNTO_TRIBUTACAO SET CCLASSTRIB = NULL WHERE EMPRESA = 1 AND GRUPO = %1")
                        .arg(GrupoServicos));
    const DocumentoNFe semClasse = montar(1, 1);
    EXPECT_FALSE(semClasse.gerado);
    // The exact list shows two things: the build goes on after the first refusal, reporting both
    // services, and the three products, whose sets belong to another group, are not affected.
    // Services come after the products, hence items 4 and 5.
    EXPECT_EQ(semClasse.mensagens,
              QStringList({QStringLiteral("Item 4 (serviço 1): o conjunto de tributação 9 (transação 1, grupo de tributação 5, "
                                          "de PR para PR) não tem a classificação tributária (cClassTrib) do IBS/CBS; "
                                          "informe-o no cadastro de Conjuntos de Tributação (Grupos de Tributação)."),
                           QStringLiteral("Item 5 (serviço 2): o conjunto de tributação 9 (transação 1, grupo de tributação 5, "
                                          "de PR para PR) não tem a classificação tributária (cClassTrib) do IBS/CBS; "
                                          "informe-o no cadastro de Conjuntos de Tributação (Grupos de Tributação).")}));

    // no tax set of the services' group on the route: no document, and the
    // message names the item, the service and the set's key
    exec(db.conn(), QStringLiteral("DELETE FROM CONJUNTO_TRIBUTACAO WHERE EMPRESA = 1 AND GRUPO = %1").arg(GrupoServicos));
    const DocumentoNFe recusado = montar(1, 1);
    EXPECT_FALSE(recusado.gerado);
    // With the set gone altogether, the message speaks of PIS/COFINS, which a service also takes
    // from its set, and gives the whole key needed to register it.
    EXPECT_TRUE(recusado.mensagens.contains(
        QStringLiteral("Item 4 (serviço 1): não há conjunto de tributação (transação 1, grupo de tributação 5, de PR "
                       "para PR) para o PIS/COFINS do serviço; cadastre-o em Grupos de Tributação > Conjuntos de "
                       "Tributação.")))
        << recusado.mensagens.join(QLatin1Char('\n')).toStdString();
}

// the emission form's build: the working company's invoice, the folder
// c:\xml\ of the installation, the messages shown
class NFeEmissao : public RegisterDbTest
{
protected:
    // The base class comes first because the connection used below belongs to its dm. The drive
    // root has to be redirected before a test builds a document, or the file would go to the
    // configured folder instead of the temporary one.
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        // the settings are this process's own (the test main's copy)
        Deployment::current().setDriveCRoot(pasta_.filePath(QStringLiteral("c")));
        Cadastros(dm.CONEXAO);
        Produto(dm.CONEXAO, 1, 1, QStringLiteral("PARAFUSO 10MM"), QStringLiteral("7891234567895"));
    }
    // Holds the files a test writes; QTemporaryDir removes the folder and its contents when the
    // fixture is destroyed.
    QTemporaryDir pasta_;
};

// GerarXML receives the invoice number alone: company, user and folder come from the session and
// the settings, where MontarDocumentoNFe is given them as arguments.
TEST_F(NFeEmissao, GerarXMLWritesTheWorkingCompanysInvoiceIntoTheXmlFolder)
{
    const NotaNF n = NotaExportacao(3, 1235);
    Gravar(dm.CONEXAO, n);
    const QString arquivo = GerarXML(n.numero);
    // Both sides are made absolute before comparing, so a difference in how the mapped folder is
    // spelled does not matter. The file name is the access key followed by -NFe.xml.
    EXPECT_EQ(QFileInfo(arquivo).absoluteFilePath(),
              QDir(Deployment::current().mapDriveC(QStringLiteral("c:\\xml"))).absoluteFilePath(n.chave() +
                                                                                            QStringLiteral("-NFe.xml")));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The document ends with infNFe and NFe, with no Signature element between them: at this point
    // the file is not signed yet.
    EXPECT_TRUE(f.readAll().endsWith("</infNFe></NFe>"));
    EXPECT_TRUE(Dialogs::shownTexts().isEmpty());

    // an invoice without items: its message, no file
    NotaNF vazia = NotaExportacao(3, 1235);
    vazia.numero = 9;
    vazia.itens.clear();
    Gravar(dm.CONEXAO, vazia);
    // A refusal returns a null string and shows its message in a dialog. The name in the message
    // is the session user's, not the JOAO of the other fixture.
    EXPECT_EQ(GerarXML(9), QString());
    EXPECT_EQ(Dialogs::shownTexts(),
              QStringList(QStringLiteral("Atenção:JOAO SILVA,Falta informe os itens na nota fiscal !")));
}

namespace {

// the decimal of an element's text under `no` by a path of local names
Decimal valorEm(xmlNode *no, std::initializer_list<const char *> caminho)
{
    // Goes down one level per name, taking the first child element that matches; "*" takes the
    // first element of any name. It does not go back to try a later sibling. A step without a
    // match leaves a null node, the remaining steps keep it null, and the result is zero, so an
    // absent element and one holding 0.00 look the same to the caller.
    for (const char *nome : caminho) {
        xmlNode *achado = nullptr;
        for (xmlNode *f = no ? no->children : nullptr; f && !achado; f = f->next)
            if (f->type == XML_ELEMENT_NODE && (std::strcmp(nome, "*") == 0 || xmlStrEqual(f->name, BAD_CAST nome)))
                achado = f;
        no = achado;
    }
    return no ? Decimal::fromInvariantString(xmlnfe::textoDe(no)) : Decimal();
}

std::vector<xmlNode *> filhosDe(xmlNode *pai, const char *nome)
{
    // Direct children only, in document order. A null parent gives an empty list, so the result of
    // a failed search can be passed in; callers that use front() rely on the element being there.
    std::vector<xmlNode *> r;
    for (xmlNode *f = pai ? pai->children : nullptr; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE && xmlStrEqual(f->name, BAD_CAST nome))
            r.push_back(f);
    return r;
}

// an invoice of three items of one CST (or CSOSN) with IPI on the first,
// freight, insurance, a discount to spread and three instalments
NotaNF notaDoCst(int numero, int cst, int cstPis)
{
    // The Simples codes have three digits and the normal regime's have at most two, so the size of
    // the number tells them apart and also picks the company.
    const bool simples = cst >= 100;
    // These flags shape the item: st adds margin, rate and base for substitution, reduzida cuts
    // the ICMS base to 60 %, and semBase leaves rate and base out. They can combine: 30 has ST
    // without ICMS of its own, and 70 has ST on a reduced base.
    const bool st = cst == 10 || cst == 30 || cst == 70 || cst == 201 || cst == 202 || cst == 203;
    const bool reduzida = cst == 20 || cst == 51 || cst == 70;
    const bool semBase = cst == 30 || cst == 40 || cst == 41 || cst == 50 || cst == 60 || simples;
    NotaNF n;
    n.empresa = simples ? 2 : 1;
    n.numero = numero;
    n.nf = 2000 + numero;
    // Number and order both derive from the argument, so each note finds its own receivable when
    // many are saved in one database.
    n.pedido = 700 + numero;
    n.frete = 7.33;
    n.seguro = 3.01;
    n.desconto = 5.55;
    // Chosen to be awkward to round: 3 x 33.33 = 99.99, 7 x 12.47 = 87.29, and 1.5 x 101.09 =
    // 151.635, which is half a cent. Freight of 7.33 and a discount of 5.55 spread over such items
    // leave cents to be placed.
    const double valores[] = {33.33, 12.47, 101.09};
    const double qtds[] = {3, 7, 1.5};
    for (int k = 0; k < 3; ++k) {
        ItemNF i;
        i.produto = k + 1;
        i.cstIcms = cst;
        i.cstPis = i.cstCofins = cstPis;
        i.valor = valores[k];
        i.qtd = qtds[k];
        const double total = std::round(i.valor * i.qtd * 100) / 100;
        if (!semBase) {
            i.aliquotaIcms = 18;
            // 60 % of the total, rounded to cents: 99.99 x 60 is 5999.4, rounded to 5999, which
            // gives 59.99.
            i.bcIcms = reduzida ? std::round(total * 60) / 100 : total;
        }
        i.aliquotaPis = 1.65, i.bcPis = total, i.aliquotaCofins = 7.6, i.bcCofins = total;
        if (k == 0) {
            i.aliquotaIpi = 10;
            i.bcIpi = total;
            // The invoice keeps the IPI in its header too, so it has to grow with the item. 10 %
            // of 99.99 rounds to 10.00.
            n.ipi += std::round(total * 10) / 100;
        }
        if (st) {
            // The base is given but not the ST amount, so a document showing ST must have
            // calculated it. The third item also has a reduction of the ST base.
            i.iva = 40, i.aliquotaInterna = 18, i.bcSt = total * 1.4;
            i.pRedBCST = k == 2 ? 10 : 0;
        }
        if (cst == 60 || cst == 500)
            i.bcSt = 50, i.aliquotaInterna = 18, i.st = 9;
        if (simples)
            i.pCredSN = 2.56;
        n.itens.push_back(i);
    }
    // Comes after the loop because total() depends on the items and on the IPI gathered there. Two
    // instalments take the rounded third and the last takes the difference, so the three always
    // add up to the total in cents.
    const double parcela = std::round(n.total() / 3 * 100) / 100;
    n.parcelas = {{QDate(2025, 7, 10), parcela},
                  {QDate(2025, 8, 9), parcela},
                  {QDate(2025, 9, 8), std::round((n.total() - 2 * parcela) * 100) / 100}};
    return n;
}

} // namespace

// Runs the same three-item note through the CST and CSOSN codes listed, each time adding up the
// items of the XML and comparing with ICMSTot. No total is written as a literal apart from the
// freight, insurance and discount of the invoice.
TEST_F(NFeDocument, EveryCstAndCsosnValidatesAndItsTotalsAreTheSumsOfItsItems)
{
    // Each ICMS code is paired with a PIS/COFINS code, so the taxed, untaxed and other groups of
    // those taxes are covered in the same pass.
    struct Caso {
        int cst, cstPis;
    } casos[] = {{0, 1},   {10, 2},  {20, 5},  {30, 6},  {40, 49}, {41, 99}, {50, 1},  {51, 1},  {60, 4},  {70, 1},
                 {90, 99}, {101, 49}, {102, 49}, {103, 7}, {201, 49}, {202, 99}, {203, 8}, {300, 9}, {400, 49},
                 {500, 49}, {900, 99}};
    int numero = 10;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.cst);
        // Increments first, so the 21 cases take numbers 11 to 31 and do not repeat one within a
        // company.
        const NotaNF n = notaDoCst(++numero, caso.cst, caso.cstPis);
        Gravar(db.conn(), n);
        const DocumentoNFe d = montar(n.empresa, n.numero);
        ASSERT_TRUE(d.gerado) << d.mensagens.join(QLatin1Char('\n')).toStdString();
        // A built document can still have left warnings in the writer, so they are checked apart
        // from the document's own messages.
        EXPECT_TRUE(TNFe::Avisos().isEmpty()) << TNFe::Avisos().join(QLatin1Char(' ')).toStdString();
        if (!PastaEsquemasNFe().isEmpty())
            EXPECT_EQ(ErrosEsquemaNFe(d.xml), QString()) << texto(d).toStdString();

        xmlnfe::Doc doc = xmlnfe::ler(d.xml);
        ASSERT_TRUE(doc);
        xmlNode *inf = xmlnfe::achar(xmlDocGetRootElement(doc.get()), "infNFe");
        struct Somas {
            Decimal vBC, vICMS, vBCST, vST, vProd, vFrete, vSeg, vDesc, vOutro, vIPI, vPIS, vCOFINS;
        } s;
        for (xmlNode *det : filhosDe(inf, "det")) {
            xmlNode *prod = filhosDe(det, "prod").front();
            s.vProd += valorEm(prod, {"vProd"});
            s.vFrete += valorEm(prod, {"vFrete"});
            s.vSeg += valorEm(prod, {"vSeg"});
            s.vDesc += valorEm(prod, {"vDesc"});
            s.vOutro += valorEm(prod, {"vOutro"});
            xmlNode *imposto = filhosDe(det, "imposto").front();
            // The "*" stands for the group named after the CST, such as ICMS00 or ICMSSN101. Codes
            // without a base have no such element and add zero.
            s.vBC += valorEm(imposto, {"ICMS", "*", "vBC"});
            s.vICMS += valorEm(imposto, {"ICMS", "*", "vICMS"});
            s.vBCST += valorEm(imposto, {"ICMS", "*", "vBCST"});
            // The item calls it vICMSST and the totals vST. Retained ST has a different name,
            // vICMSSTRet, so it stays out of this sum.
            s.vST += valorEm(imposto, {"ICMS", "*", "vICMSST"});
            s.vIPI += valorEm(imposto, {"IPI", "IPITrib", "vIPI"});
            s.vPIS += valorEm(imposto, {"PIS", "*", "vPIS"});
            s.vCOFINS += valorEm(imposto, {"COFINS", "*", "vCOFINS"});
        }
        xmlNode *tot = xmlnfe::achar(inf, "ICMSTot");
        auto total = [&](const char *nome) { return valorEm(tot, {nome}); };
        EXPECT_EQ(total("vBC"), s.vBC);
        EXPECT_EQ(total("vICMS"), s.vICMS);
        EXPECT_EQ(total("vBCST"), s.vBCST);
        EXPECT_EQ(total("vST"), s.vST);
        EXPECT_EQ(total("vProd"), s.vProd);
        EXPECT_EQ(total("vFrete"), s.vFrete);
        EXPECT_EQ(total("vSeg"), s.vSeg);
        EXPECT_EQ(total("vDesc"), s.vDesc);
        EXPECT_EQ(total("vOutro"), s.vOutro);
        EXPECT_EQ(total("vIPI"), s.vIPI);
        EXPECT_EQ(total("vPIS"), s.vPIS);
        EXPECT_EQ(total("vCOFINS"), s.vCOFINS);
        // the invoice's freight, insurance and discount, spread whole over the items
        EXPECT_EQ(s.vFrete, Decimal::fromInvariantString(QStringLiteral("7.33")));
        // Comparing with the literal as well as with the total matters here: a cent lost in
        // spreading would be missing from items and total alike, and the two would still agree.
        EXPECT_EQ(s.vSeg, Decimal::fromInvariantString(QStringLiteral("3.01")));
        EXPECT_EQ(s.vDesc, Decimal::fromInvariantString(QStringLiteral("5.55")));
        // the layout's formula (no II, FCP, returned IPI or relief in these documents)
        const Decimal vNF = total("vProd") - total("vDesc") - total("vICMSDeson") + total("vST") + total("vFCPST") +
                            total("vFrete") + total("vSeg") + total("vOutro") + total("vII") + total("vIPI") +
                            total("vIPIDevol");
        // Absent elements count as zero, so the formula can name them all. The value handed back
        // to the caller is held to the same result.
        EXPECT_EQ(total("vNF"), vNF);
        EXPECT_EQ(d.vNF, vNF);
        // a group that carries ST has it from its base and rate; a line with
        // retained ST keeps it out of the totals
        const QString t = texto(d);
        // The notes leave the ST amount unset, so a positive sum proves it was worked out. Without
        // this the equalities above would also hold with zero on both sides.
        if (caso.cst == 30 || caso.cst == 202)
            EXPECT_GT(s.vST, Decimal()) << t.toStdString();
        // The same guard for the ICMS of codes where an amount is expected.
        if (caso.cst == 51 || caso.cst == 70 || caso.cst == 90)
            EXPECT_GT(s.vICMS, Decimal()) << t.toStdString();
        if (caso.cst == 60)
            EXPECT_TRUE(t.contains(QStringLiteral("<vBCSTRet>50.00</vBCSTRet><pST>18.00</pST><vICMSSTRet>9.00"
                                                  "</vICMSSTRet></ICMS60>")))
                << t.toStdString();
        // One credit for each of the three items with these codes and none with the others, even
        // though every Simples item has the credit rate stored.
        EXPECT_EQ(t.count(QStringLiteral("<vCredICMSSN>")),
                  caso.cst == 101 || caso.cst == 201 || caso.cst == 900 ? 3 : 0);
        // the billing: the instalments add up to what is billed
        Decimal dups;
        for (xmlNode *dup : filhosDe(xmlnfe::achar(inf, "cobr"), "dup"))
            dups += valorEm(dup, {"vDup"});
        // Compared with the net value of the bill and not with vNF. The instalments were built
        // from the note's own total, so this also ties that total to the document's.
        EXPECT_EQ(dups, valorEm(xmlnfe::achar(inf, "fat"), {"vLiq"}));
    }
}

TEST_F(NFeDocument, AnAlphanumericCnpjKeepsItsLettersInEveryGroup)
{
    // The check digits are calculated from the twelve characters, letters included, so the number
    // is valid by its own rule. The registers get the punctuated form and the document must drop
    // the punctuation but keep the letters.
    const QString cnpj = QStringLiteral("12ABC34501DE") + DigitosVerificadoresCNPJ(u"12ABC34501DE");
    const QString impresso = QStringLiteral("12.ABC.345/01DE-") + cnpj.right(2);
    // The same CNPJ goes to the issuer, the customer of this note and its carrier, so that the
    // three groups are tested by one document.
    for (const char *sql : {"UPDATE EMPRESA SET CNPJ = ? WHERE EMPRESA = 1", "UPDATE CLIENTE SET CNPJ = ? WHERE CLIENTE = 10",
                            "UPDATE TRANSPORTADOR SET CNPJ = ? WHERE TRANSPORTADOR = 1"})
        exec(db.conn(), QString::fromLatin1(sql), {impresso});
    const NotaNF n = notaNormal();
    Gravar(db.conn(), n);
    const DocumentoNFe d = montar(1, 1);
    ASSERT_TRUE(d.gerado);
    const QString doc = texto(d);
    EXPECT_TRUE(doc.contains(QStringLiteral("<emit><CNPJ>") + cnpj + QStringLiteral("</CNPJ>"))) << doc.toStdString();
    EXPECT_TRUE(doc.contains(QStringLiteral("<dest><CNPJ>") + cnpj + QStringLiteral("</CNPJ>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<transporta><CNPJ>") + cnpj + QStringLiteral("</CNPJ>")));
    if (!PastaEsquemasNFe().isEmpty())
        EXPECT_EQ(ErrosEsquemaNFe(d.xml), QString());
}

TEST_F(NFeDocument, TextsLongerThanTheirElementAreCutToIt)
{
    NotaNF n = notaNormal();
    // a fiscal message shared by many items makes a long additional text
    QString mensagem = QStringLiteral("ITEN(s) ");
    // The numbers with their separators take 27 + 360 + 4500 + 606 = 5493 characters, past the
    // limit of 5000 even before the texts around them.
    for (int i = 1; i <= 1100; ++i)
        mensagem += QString::number(i) + QStringLiteral(", ");
    n.mensagemAdicional = mensagem + QStringLiteral(" ICMS RECOLHIDO POR SUBSTITUICAO TRIBUTARIA");
    // Makes sure that there is something to cut: with a shorter text the size check below would
    // fail for the wrong reason.
    ASSERT_GT(n.mensagemAdicional.size(), 5000);
    Gravar(db.conn(), n);
    exec(db.conn(), QStringLiteral("UPDATE PRODUTO SET DESCRICAO = ? WHERE EMPRESA = 1 AND PRODUTO = 1"),
         {QString(150, QLatin1Char('P'))});
    // The description has 70 characters, ten over the limit for natOp, and the cut at 60 falls
    // inside a word, so no space is left at the end.
    exec(db.conn(), QStringLiteral("UPDATE TRANSACAO SET DESCRICAO = ? WHERE EMPRESA = 1 AND TRANSACAO = 1"),
         {QStringLiteral("VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS EM OPERACAO COM") });
    const DocumentoNFe d = montar(1, 1);
    ASSERT_TRUE(d.gerado);
    xmlnfe::Doc doc = xmlnfe::ler(d.xml);
    xmlNode *raiz = xmlDocGetRootElement(doc.get());
    // texto() is read here as the first element of that name, so xProd is the one of item 1, whose
    // product was given 150 letters. The cut is to exactly 5000, 120 and 60 characters.
    EXPECT_EQ(xmlnfe::texto(raiz, "infCpl").size(), 5000);
    EXPECT_EQ(xmlnfe::texto(raiz, "xProd").size(), 120);
    EXPECT_EQ(xmlnfe::texto(raiz, "natOp").size(), 60);
    if (!PastaEsquemasNFe().isEmpty())
        EXPECT_EQ(ErrosEsquemaNFe(d.xml), QString());
}

// A regime-normal company's documents of 2026 carry each item's IBS and CBS
// from its tax set (the product's classification where the set leaves it)
// and their totals, valid against the schema and shown on the DANFE; a set
// without them is refused naming it, and a Simples company's document
// carries none unless its setting turns them on.
TEST_F(NFeDocument, IbsAndCbsOfTheTaxSetsInTheDocumentsOf2026)
{
    TributacaoIbsCbs(db.conn());
    NotaNF n = notaNormal();
    n.emissao = QDate(2026, 6, 10);
    // No instalments, as the test is about the taxes and the billing would add nothing to it.
    n.parcelas.clear();
    Gravar(db.conn(), n);
    DocumentoNFe d = montar(1, 1);
    ASSERT_TRUE(d.gerado) << d.mensagens.join(QLatin1Char('\n')).toStdString();
    QString doc = texto(d);
    // 100.00 less ICMS 18.00, PIS 1.65 and COFINS 7.60 (the IPI stays out of it)
    EXPECT_TRUE(doc.contains(QStringLiteral(
        "<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>72.75</vBC><gIBSUF><pIBSUF>0.1000</pIBSUF>"
        "<vIBSUF>0.07</vIBSUF></gIBSUF><gIBSMun><pIBSMun>0.0000</pIBSMun><vIBSMun>0.00</vIBSMun></gIBSMun><vIBS>0.07</vIBS>"
        "<gCBS><pCBS>0.9000</pCBS><vCBS>0.65</vCBS></gCBS></gIBSCBS></IBSCBS></imposto>")))
        << doc.toStdString();
    // One group for each of the three items. Their bases are 72.75, then 200.00 - 36.00 - 3.30 -
    // 15.20 = 145.50, then 100.00 - 10.80 = 89.20, which add up to the 307.45 expected below. ST
    // and IPI do not enter the bases.
    EXPECT_EQ(doc.count(QStringLiteral("<IBSCBS>")), 3);
    EXPECT_EQ(d.ibsCbs.vBC, Decimal::fromString(QStringLiteral("307.45")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<IBSCBSTot><vBCIBSCBS>307.45</vBCIBSCBS>")));
    // the document's total stays as it was
    EXPECT_EQ(d.vNF, Decimal::fromString(QStringLiteral("424.40")));
    if (!PastaEsquemasNFe().isEmpty())
        EXPECT_EQ(ErrosEsquemaNFe(d.xml), QString());
    DadosDANFE danfe;
    QString erro;
    // The DANFE's data is read back from the finished XML and not from the database, so this also
    // checks that the groups can be found again.
    ASSERT_TRUE(LerDadosDANFE(d.xml, danfe, erro));
    EXPECT_TRUE(danfe.comIbsCbs);
    EXPECT_EQ(InformacaoIbsCbs(danfe.vBCIBSCBS, danfe.vIBS, danfe.vCBS),
              QStringLiteral("IBS/CBS: base R$ %1; IBS R$ %2; CBS R$ %3")
                  .arg(FormatFloat(QStringLiteral("###,##0.00"), 307.45),
                       FormatFloat(QStringLiteral("###,##0.00"), d.ibsCbs.vIBS.toDouble()),
                       FormatFloat(QStringLiteral("###,##0.00"), d.ibsCbs.vCBS.toDouble())));

    // the set that leaves the classification to the product: the product's
    exec(db.conn(), QStringLiteral("UPDATE CONJUNTO_TRIBUTACAO SET CCLASSTRIB = NULL WHERE EMPRESA = 1"));
    // With the classification cleared in the sets above, the document can only get it from the
    // product. The sets stay without it, and the refusals below start from this state.
    exec(db.conn(), QStringLiteral("UPDATE PRODUTO SET CCLASSTRIB = '000001' WHERE EMPRESA = 1"));
    d = montar(1, 1);
    ASSERT_TRUE(d.gerado) << d.mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(texto(d).count(QStringLiteral("<cClassTrib>000001</cClassTrib>")), 3);

    // refusals before anything is written, naming the item and the set
    const struct {
        // The first statement breaks one thing, the second puts it back and the text is the
        // message expected between them. Each undo has to restore the exact state, a NULL
        // classification in the sets included, or the next case would be refused for the wrong
        // reason.
        const char *sql, *desfazer, *mensagem;
    } recusas[] = {
        {"UPDATE PRODUTO SET CCLASSTRIB = NULL WHERE EMPRESA = 1 AND PRODUTO = 2",
         "UPDATE PRODUTO SET CCLASSTRIB = '000001' WHERE EMPRESA = 1",
         "Item 2 (produto 2): o conjunto de tributação 2 (transação 1, grupo de tributação 1, de PR para PR) não tem a "
         "classificação tributária (cClassTrib) do IBS/CBS; informe-o no cadastro de Conjuntos de Tributação (Grupos de "
         "Tributação) ou no cadastro do produto."},
        {"UPDATE CONJUNTO_TRIBUTACAO SET CST_IBSCBS = NULL WHERE EMPRESA = 1",
         "UPDATE CONJUNTO_TRIBUTACAO SET CST_IBSCBS = '000' WHERE EMPRESA = 1",
         "Item 1 (produto 1): o conjunto de tributação 2 (transação 1, grupo de tributação 1, de PR para PR) não tem o "
         "CST do IBS/CBS; informe-o no cadastro de Conjuntos de Tributação (Grupos de Tributação)."},
        {"UPDATE CONJUNTO_TRIBUTACAO SET CST_IBSCBS = '200', CCLASSTRIB = '000001' WHERE EMPRESA = 1",
         "UPDATE CONJUNTO_TRIBUTACAO SET CST_IBSCBS = '000', CCLASSTRIB = NULL WHERE EMPRESA = 1",
         "Item 1 (produto 1): a classificação tributária 000001 é do CST 000, não do CST 200."},
        {"UPDATE NF_SAIDA SET EMISSAO = '2027-01-04' WHERE EMPRESA = 1 AND NUMERO = 1",
         "UPDATE NF_SAIDA SET EMISSAO = '2026-06-10' WHERE EMPRESA = 1 AND NUMERO = 1",
         "Item 1 (produto 1): as alíquotas de IBS/CBS cadastradas (vigentes desde 01/01/2026) não são as de 2027; "
         "cadastre as do ano em Alíquotas do IBS/CBS."},
    };
    // One folder serves all the cases; as none may leave a file, it must still be empty after each
    // of them.
    QTemporaryDir dir;
    for (const auto &r : recusas) {
        exec(db.conn(), QString::fromUtf8(r.sql));
        const DocumentoNFe recusado = montar(1, 1, dir.path() + QLatin1Char('/'));
        EXPECT_FALSE(recusado.gerado) << r.sql;
        // Looks for the message among the others instead of comparing the list, since changing all
        // the company's sets makes more than one item refused.
        EXPECT_TRUE(recusado.mensagens.contains(QString::fromUtf8(r.mensagem)))
            << recusado.mensagens.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "no file is left";
        exec(db.conn(), QString::fromUtf8(r.desfazer));
    }

    // a Simples company: nothing in 2026, unless its setting turns them on
    NotaNF s = notaSimples();
    s.emissao = QDate(2026, 6, 10);
    Gravar(db.conn(), s);
    // The rows are complete and dated 2026, so only the company's regime keeps the groups out. The
    // next statement turns the setting on and the same invoice gets a group for each of its two
    // items.
    EXPECT_FALSE(texto(montar(2, 2)).contains(QStringLiteral("IBSCBS")));
    exec(db.conn(), QStringLiteral("UPDATE EMPRESA SET IBSCBS_SIMPLES = 'S' WHERE EMPRESA = 2"));
    d = montar(2, 2);
    ASSERT_TRUE(d.gerado) << d.mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(texto(d).count(QStringLiteral("<IBSCBS>")), 2);
    if (!PastaEsquemasNFe().isEmpty())
        EXPECT_EQ(ErrosEsquemaNFe(d.xml), QString());
    // before the register's first rates, no company's document carries them
    exec(db.conn(), QStringLiteral("UPDATE NF_SAIDA SET EMISSAO = '2025-12-30'"));
    // Company 1 built its groups from these same sets earlier, so the emission date alone makes
    // the difference.
    EXPECT_FALSE(texto(montar(1, 1)).contains(QStringLiteral("IBSCBS")));
}

// A database updated before its reference tables were loaded again has no
// IBS/CBS code tables yet: the document takes the lists the program carries.
TEST_F(NFeDocument, WithoutTheCodeTablesLoadedTheProgramsListsServe)
{
    // Gives the sets their codes directly, without TributacaoIbsCbs, so that the code tables stay
    // empty. With no WHERE it reaches every set, whichever one the invoice uses.
    exec(db.conn(), QStringLiteral("UPDATE CONJUNTO_TRIBUTACAO SET CST_IBSCBS = '200', CCLASSTRIB = '200030'"));
    NotaNF n;
    n.cliente = ClienteSP;
    n.transacao = VendaInterestadual;
    n.emissao = QDate(2026, 2, 2);
    ItemNF a;
    // 4 x 250 = 1,000.00. ICMS 41 and PIS/COFINS 8 produce no amounts to take off, so the IBS/CBS
    // base is the whole value and the reduced rates are easy to follow.
    a.cfop = 6102, a.cstIcms = 41, a.cstPis = 8, a.cstCofins = 8, a.qtd = 4, a.valor = 250;
    n.itens = {a};
    Gravar(db.conn(), n);
    Query vazia(&db.conn());
    vazia.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM CCLASSTRIB"));
    vazia.Open();
    // Checks the premise of the test: if the fixture began to load the table, the document would
    // build from it and the program's own lists would go untested.
    ASSERT_EQ(dbvalue::toInt(vazia.value(QStringLiteral("N"))), 0);
    const DocumentoNFe d = montar(1, 1);
    ASSERT_TRUE(d.gerado) << d.mensagens.join(QLatin1Char('\n')).toStdString();
    // 60 % less of each rate: 0.04 % and 0.36 % of 1,000.00
    EXPECT_TRUE(texto(d).contains(QStringLiteral(
        "<gIBSUF><pIBSUF>0.1000</pIBSUF><gRed><pRedAliq>60.0000</pRedAliq><pAliqEfet>0.0400</pAliqEfet></gRed>"
        "<vIBSUF>0.40</vIBSUF></gIBSUF>")))
        << texto(d).toStdString();
    // The CBS rate of 0.9 % less 60 % is 0.36 %, and that of 1,000.00 is 3.60.
    EXPECT_EQ(d.ibsCbs.vCBS, Decimal::fromString(QStringLiteral("3.60")));
}
