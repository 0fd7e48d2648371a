// The NF-e XML writer: whole documents of both layout versions, the ICMS
// groups of every CST and CSOSN, PIS/COFINS, the element rules of each group,
// escaping and UTF-8, the file it leaves and its schema validity.
#include "invoicing/nfe/nfe_shared_groups.h"
#include "invoicing/nfe/nfe_time_zone.h"
#include "invoicing/nfe/nfe_xml_writer.h"

#include "core/utils/conversion_error.h"
#include "nfe_schema_check.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// The 44 digits repeat the default values of Documento in the order of the access key: state 41,
// June 2025 as 2506, CNPJ 12345678000195, model 55, series 001, number 000001234, emission type 1,
// code 00001234, check digit 9. gerar passes this same key whatever a test changes, so the Id of
// the document does not follow those changes.
const QString Chave = QStringLiteral("41250612345678000195550010000012341000012349");

// Decodes the bytes so that accented letters compare as characters. A check on the encoding itself
// has to look at the QByteArray, as the transport test does for the ordinal sign.
QString txt(const QByteArray &b) { return QString::fromUtf8(b); }

// one item of a small document; the test changes what it needs
struct Item {
    TPRODUTO prod;
    TICMS icms;
    // The code handed to icms.Gerar, which picks the ICMS group. It stands apart from icms.CST,
    // the member of the tax record, so a test that changes the tax case normally sets both.
    QString cst = QStringLiteral("00");
    TPIS pis;
    TCOFINS cofins;
    // gerar hands this one code to both the PIS and the COFINS writer, so a test cannot give the
    // two contributions different CSTs without changing gerar.
    QString cstPis = QStringLiteral("01");
    QString cstIpi; // empty: no IPI group
    TIPI ipi;
    // Without this flag the values in ufdest are never written, even when a test fills them in.
    bool ufDest = false;
    TICMSUFDEST ufdest;
    // Empty means that no IBS/CBS group is asked for. The IBS/CBS tests fill it with calculated
    // values.
    std::optional<TIBSCBS> ibscbs;
    QString infAdProd;

    // The defaults form a consistent taxed sale: 3 units at 10 give 30, and 18% ICMS on 30 gives
    // 5.40. PIS at 1.65% gives 0.495, held as 0.50, and COFINS at 7.6% gives 2.28. The expected
    // texts further down depend on these numbers, so changing one here changes many tests.
    Item()
    {
        prod.nItem = 1;
        prod.cProd = QStringLiteral("0000012");
        // The last digit is the right check digit for the twelve before it. With a wrong one the
        // writer would put SEM GTIN in its place in version 4.00.
        prod.cEAN = prod.cEANTrib = QStringLiteral("7891234567895");
        prod.xProd = QStringLiteral("PARAFUSO 10MM");
        prod.NCM = QStringLiteral("73181500");
        prod.CFOP = QStringLiteral("5102");
        // Four letters on purpose of the expected text: the document carries UN for both units,
        // which shows that the writer shortens them.
        prod.uCom = prod.uTrib = QStringLiteral("UNID");
        prod.qCom = prod.qTrib = 3;
        prod.vUnCom = prod.vUnTrib = 10;
        prod.vProd = 30;
        prod.indTot = QStringLiteral("1");
        icms.orig = QStringLiteral("0");
        icms.modBC = QStringLiteral("1");
        icms.CST = QStringLiteral("00");
        icms.vBC = 30;
        icms.pICMS = 18;
        icms.vICMS = 5.4;
        pis.vBC = cofins.vBC = 30;
        pis.pPIS = 1.65;
        pis.vPIS = 0.5;
        cofins.pCOFINS = 7.6;
        cofins.vCOFINS = 2.28;
    }
};

// A complete sale with one item, whose groups a test alters before calling gerar. The members are
// the writer's own records, and gerar runs them in layout order, so the tests exercise the same
// classes that produce a real document.
struct Documento {
    QString versao = QStringLiteral("4.00");
    TIDENTIFICACAO ide;
    TEMITENTE emit_;
    TDESTINATARIO dest;
    // Starts with one default item. A test that builds its own list has to clear the vector first,
    // or the default item stays in front as item 1.
    std::vector<Item> itens{Item()};
    TTOTAL total;
    // Kept apart from total because the total record only holds a pointer to it; gerar connects
    // the two on each call.
    std::optional<TIBSCBSTOT> ibscbs;
    TTRANSPORTE transp;
    TVEICULO veic;
    TVOLUMES vol;
    TCOBRANCA cobr;
    std::vector<TDUPLICATA> dups;
    TPAGAMENTO pag;
    TINFORMACAO inf;

    Documento()
    {
        ide.cUF = QStringLiteral("41");
        ide.cNF = QStringLiteral("00001234");
        ide.natOp = QStringLiteral("VENDA");
        // Reaches the XML only in version 3.10. The 4.00 document expected below goes straight
        // from natOp to mod.
        ide.indPag = QStringLiteral("0");
        ide.mod = QStringLiteral("55");
        ide.serie = QStringLiteral("1");
        ide.nNF = QStringLiteral("1234");
        ide.dhEmi = ide.dhSaiEnt = QStringLiteral("2025-06-10T10:20:30-03:00");
        ide.tpNF = QStringLiteral("1");
        // 1 is an operation inside the state, in line with issuer and recipient both being in PR.
        // A test that moves the recipient to another state has to change this as well.
        ide.idDest = QStringLiteral("1");
        ide.cMunFG = QStringLiteral("4115200");
        ide.tpImp = ide.tpEmis = QStringLiteral("1");
        ide.cDV = QStringLiteral("9");
        ide.tpAmb = QStringLiteral("2");
        ide.finNFe = QStringLiteral("1");
        ide.indFinal = QStringLiteral("0");
        ide.indPres = ide.procEmi = QStringLiteral("0");
        ide.verProc = QStringLiteral("NFe v4");
        emit_.CNPJ = QStringLiteral("12345678000195");
        emit_.xNome = QStringLiteral("FERRAGENS MODELO LTDA");
        emit_.xFant = QStringLiteral("FERRAGENS MODELO");
        emit_.xLgr = QStringLiteral("RUA DAS FLORES");
        emit_.nro = QStringLiteral("100");
        emit_.xBairro = QStringLiteral("CENTRO");
        emit_.cMun = QStringLiteral("4115200");
        emit_.xMun = QStringLiteral("Maringá");
        emit_.UF = QStringLiteral("PR");
        emit_.CEP = QStringLiteral("87010000");
        emit_.cPais = QStringLiteral("1058");
        emit_.xPais = QStringLiteral("BRASIL");
        emit_.fone = QStringLiteral("4432251234");
        emit_.IE = QStringLiteral("9012345678");
        emit_.CRT = QStringLiteral("3");
        dest.pessoa = QStringLiteral("J");
        dest.CNPJ = QStringLiteral("11222333000181");
        dest.xNome = QStringLiteral("CLIENTE EXEMPLO SA");
        dest.xLgr = QStringLiteral("AV BRASIL");
        dest.nro = QStringLiteral("2000");
        dest.xBairro = QStringLiteral("ZONA 1");
        dest.cMun = QStringLiteral("4115200");
        dest.xMun = QStringLiteral("Maringá");
        dest.UF = QStringLiteral("PR");
        dest.CEP = QStringLiteral("87013000");
        dest.cPais = QStringLiteral("1058");
        dest.xPais = QStringLiteral("BRASIL");
        dest.fone = QStringLiteral("4430301010");
        // Indicator 1 goes together with the IE below. If a test clears the IE, the recipient
        // writer turns the indicator into 2 and stores it back.
        dest.indIEDest = QStringLiteral("1");
        dest.IE = QStringLiteral("9087654321");
        // The totals are typed in to match the single default item; gerar does not add the items
        // up. A test that changes item amounts and cares about the totals has to set them itself,
        // as the IPI test does with vIPI.
        total.vBC = 30;
        total.vICMS = 5.4;
        total.vProd = 30;
        total.vPIS = 0.5;
        total.vCOFINS = 2.28;
        total.vNF = 30;
        transp.modFrete = QStringLiteral("9");
        vol.qVol = 1;
        vol.nVol = 1;
        vol.pesoB = 1.5;
        cobr.nFat = QStringLiteral("001");
        // The invoice and its one instalment both amount to 30. A test that adds an instalment
        // splits this amount, as the billing test does with 15 and 15.
        cobr.vOrig = cobr.vLiq = 30;
        TDUPLICATA d;
        d.nDup = QStringLiteral("001");
        d.dVenc = QStringLiteral("2025-07-10");
        d.vDup = 30;
        dups.push_back(d);
        pag.tPag = QStringLiteral("01");
        pag.vPag = 30;
    }

    // Writes the document through the static state of TNFe and returns its bytes. Only one
    // document can be in progress at a time, and TNFe::Avisos read afterwards speaks of the latest
    // one. The object can be generated again, but a writer may have changed its records, as the
    // recipient does with its indicator.
    QByteArray gerar(const QString &pasta = QString())
    {
        QString arquivo;
        // Has to come first: it sets the version that later groups depend on and opens the
        // document they write to. The path of the file comes back in arquivo, which this helper
        // does not use.
        TNFe::CriarXML(pasta, Chave, Chave + QStringLiteral("-NFe.xml"), versao, arquivo);
        // Each Gerar appends to the document at the point it has reached, so the order of these
        // calls is the order of the elements. Swapping two of them would give XML that the schema
        // refuses.
        ide.Gerar();
        emit_.Gerar();
        dest.Gerar();
        // Taken by reference and not const, since Gerar works on the record itself.
        for (Item &i : itens) {
            i.prod.Gerar();
            TIMPOSTO imp;
            // The product group is already complete here. The tax groups up to Fechar go between
            // the opening and closing imposto tags.
            imp.Abrir();
            i.icms.Gerar(i.cst);
            // IPI has its place between ICMS and PIS, and the IPI test checks both neighbours.
            // With no code the group is left out, which is the case for the default item.
            if (!i.cstIpi.isEmpty())
                i.ipi.Gerar(i.cstIpi);
            i.pis.Gerar(i.cstPis);
            i.cofins.Gerar(i.cstPis);
            // The interstate share follows COFINS as the next group inside imposto, so this check
            // cannot move above the contributions.
            if (i.ufDest)
                i.ufdest.Gerar();
            if (i.ibscbs)
                i.ibscbs->Gerar();
            // Must be set before Fechar, the last call made on this object. The text comes out
            // after the closing imposto tag and before the closing det tag.
            imp.infAdProd = i.infAdProd;
            imp.Fechar();
        }
        // Points into the optional held by this Documento, or is null when the document has no
        // IBS/CBS totals. Setting it on every call keeps a pointer from an earlier call, or from a
        // copied object, from being used.
        total.ibscbs = ibscbs ? &*ibscbs : nullptr;
        total.Gerar();
        transp.Abrir();
        transp.Gerar();
        // Called even when the test gives no vehicle; with the default empty record no veicTransp
        // appears in the document.
        veic.Gerar();
        vol.Gerar();
        transp.Fechar();
        cobr.Abrir();
        cobr.Gerar();
        for (TDUPLICATA &d : dups)
            d.Gerar();
        // Closes the billing group only after the instalments, because the dup elements belong
        // inside cobr, behind fat.
        cobr.Fechar();
        pag.Gerar();
        inf.Gerar();
        // Documento is read only after this call, so that the bytes include the closing infNFe and
        // NFe tags.
        TNFe::Fechar();
        return TNFe::Documento();
    }
};

// the text between <tag> and </tag> of the first such group
QString grupo(const QString &doc, const QString &tag)
{
    // The closing angle bracket is part of the search, so asking for ICMS does not stop at ICMS00.
    // A tag that carries attributes, such as det, is not found this way.
    const int i = doc.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'));
    const int j = doc.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), i);
    // The result includes both tags. For <PIS>x</PIS> the opening is at 0 and the closing at 6, so
    // 6 + 3 letters + 3 for the signs of the closing tag gives all 12 characters. A missing group
    // gives a null string, which makes a comparison with an expected group fail.
    return i < 0 || j < 0 ? QString() : doc.mid(i, j - i + tag.size() + 3);
}

// Checks a document against the schema files when they are present. On a machine without them it
// returns quietly, so a passing test there says nothing about validity.
void esperarValido(const QByteArray &xml)
{
    if (PastaEsquemasNFe().isEmpty())
        return;
    // The checker answers with the error text, empty when the document is valid. Comparing it with
    // an empty string makes the failure show the errors, and the XML is printed beside them.
    EXPECT_EQ(ErrosEsquemaNFe(xml), QString()) << xml.constData();
}

} // namespace

TEST(NFeWriter, WholeDocumentOfVersion400)
{
    Documento d;
    const QString doc = txt(d.gerar());
    // The comparison is exact to the byte order of elements, the number of decimals and the
    // blanks. The only line break is the one after the XML declaration; the rest is a single line,
    // which the search in gruposIbsCbs also relies on.
    const QString esperado = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
        "<infNFe Id=\"NFe41250612345678000195550010000012341000012349\" versao=\"4.00\">"
        "<ide><cUF>41</cUF><cNF>00001234</cNF><natOp>VENDA</natOp><mod>55</mod><serie>1</serie><nNF>1234</nNF>"
        "<dhEmi>2025-06-10T10:20:30-03:00</dhEmi><dhSaiEnt>2025-06-10T10:20:30-03:00</dhSaiEnt><tpNF>1</tpNF>"
        "<idDest>1</idDest><cMunFG>4115200</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>9</cDV><tpAmb>2</tpAmb>"
        "<finNFe>1</finNFe><indFinal>0</indFinal><indPres>0</indPres><procEmi>0</procEmi><verProc>NFe v4</verProc>"
        "</ide>"
        "<emit><CNPJ>12345678000195</CNPJ><xNome>FERRAGENS MODELO LTDA</xNome><xFant>FERRAGENS MODELO</xFant>"
        "<enderEmit><xLgr>RUA DAS FLORES</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>4115200</cMun>"
        "<xMun>Maringá</xMun><UF>PR</UF><CEP>87010000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais>"
        "<fone>4432251234</fone></enderEmit><IE>9012345678</IE><CRT>3</CRT></emit>"
        "<dest><CNPJ>11222333000181</CNPJ><xNome>CLIENTE EXEMPLO SA</xNome><enderDest><xLgr>AV BRASIL</xLgr>"
        "<nro>2000</nro><xBairro>ZONA 1</xBairro><cMun>4115200</cMun><xMun>Maringá</xMun><UF>PR</UF>"
        "<CEP>87013000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais><fone>4430301010</fone></enderDest>"
        "<indIEDest>1</indIEDest><IE>9087654321</IE></dest>"
        "<det nItem=\"1\"><prod><cProd>0000012</cProd><cEAN>7891234567895</cEAN><xProd>PARAFUSO 10MM</xProd>"
        "<NCM>73181500</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>3.0000</qCom><vUnCom>10.0000000000</vUnCom>"
        "<vProd>30.00</vProd><cEANTrib>7891234567895</cEANTrib><uTrib>UN</uTrib><qTrib>3.0000</qTrib>"
        "<vUnTrib>10.0000000000</vUnTrib><indTot>1</indTot></prod>"
        "<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>1</modBC><vBC>30.00</vBC><pICMS>18.00</pICMS>"
        "<vICMS>5.40</vICMS></ICMS00></ICMS>"
        "<PIS><PISAliq><CST>01</CST><vBC>30.00</vBC><pPIS>1.6500</pPIS><vPIS>0.50</vPIS></PISAliq></PIS>"
        "<COFINS><COFINSAliq><CST>01</CST><vBC>30.00</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>2.28</vCOFINS>"
        "</COFINSAliq></COFINS></imposto></det>"
        "<total><ICMSTot><vBC>30.00</vBC><vICMS>5.40</vICMS><vICMSDeson>0.00</vICMSDeson>"
        "<vFCPUFDest>0.00</vFCPUFDest><vICMSUFDest>0.00</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet>"
        "<vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet>"
        "<vProd>30.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII>"
        "<vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.50</vPIS><vCOFINS>2.28</vCOFINS>"
        "<vOutro>0.00</vOutro><vNF>30.00</vNF></ICMSTot></total>"
        "<transp><modFrete>9</modFrete><vol><qVol>1</qVol><nVol>1</nVol><pesoB>1.500</pesoB></vol></transp>"
        "<cobr><fat><nFat>001</nFat><vOrig>30.00</vOrig><vDesc>0.00</vDesc><vLiq>30.00</vLiq></fat>"
        "<dup><nDup>001</nDup><dVenc>2025-07-10</dVenc><vDup>30.00</vDup></dup></cobr>"
        "<pag><detPag><tPag>01</tPag><vPag>30.00</vPag></detPag></pag>"
        "</infNFe></NFe>");
    EXPECT_EQ(doc, esperado);
    // Generates the same object a second time, so it also shows that a finished document leaves
    // nothing behind that would upset the next one.
    esperarValido(d.gerar());
    // the check itself refuses what the layout does not allow
    if (!PastaEsquemasNFe().isEmpty())
        EXPECT_NE(ErrosEsquemaNFe(doc.toUtf8().replace("<CRT>3</CRT>", "<CRT>7</CRT>")), QString());
}

// the texts the layout refuses are mapped as the document is written, and
// what it takes (accents, "/", ",") is kept
TEST(NFeWriter, TextsAreMappedToTheLayoutsCharacters)
{
    // The inputs are UTF-16 literals because they hold characters outside the layout, while the
    // expected results are UTF-8. A tab, a carriage return and a line feed become one blank each,
    // which is why A, tab, B, CR, LF, C gives two blanks before the C. Other control characters
    // vanish, as does the emoji with both of its UTF-16 units. The euro sign and the ellipsis grow
    // to three characters, so the result can be longer than the input.
    const struct {
        const char16_t *texto;
        const char *esperado;
    } casos[] = {
        {u"VENDA \u2013 BALC\u00C3O", "VENDA - BALCÃO"},
        {u"A\tB\r\nC", "A B  C"},
        {u"\u201CPROMO\u201D D\u2019\u00C1GUA", "\"PROMO\" D'ÁGUA"},
        {u"PRE\u00C7O EM \u20AC 10\u2026", "PREÇO EM EUR 10..."},
        {u"A\u00C7O 1/4 X 2,5 CM", "AÇO 1/4 X 2,5 CM"},
        {u"MOTO\u0150 \U0001F600X", "MOTOO X"},
        {u"SEM\u0007CONTROLE", "SEMCONTROLE"},
    };
    for (const auto &c : casos) {
        const QString texto = QString::fromUtf16(c.texto);
        EXPECT_EQ(nfe::TextoLeiaute(texto), QString::fromUtf8(c.esperado)) << texto.toStdString();
    }
    // a document whose transaction, product and message carry them keeps to the schema
    Documento d;
    // The tab at the end would become a blank, yet the expected element ends right after the last
    // letter: the value is also trimmed at its ends.
    d.ide.natOp = QString::fromUtf16(u"VENDA \u2013 BALC\u00C3O\t");
    d.itens[0].prod.xProd = QString::fromUtf16(u"A\u00C7O 1/4 X 2,5 CM \u201CPREMIUM\u201D");
    d.inf.infCpl = QString::fromUtf16(u"PAGAMENTO EM \u20AC\tCONFORME \u2018CONTRATO\u2019");
    const QByteArray xml = d.gerar();
    EXPECT_TRUE(txt(xml).contains(QStringLiteral("<natOp>VENDA - BALCÃO</natOp>"))) << xml.toStdString();
    // A quotation mark inside element text may stand as it is or as an entity, and both read back
    // the same, so either form passes.
    EXPECT_TRUE(txt(xml).contains(QStringLiteral("<xProd>AÇO 1/4 X 2,5 CM &quot;PREMIUM&quot;</xProd>")) ||
                txt(xml).contains(QStringLiteral("<xProd>AÇO 1/4 X 2,5 CM \"PREMIUM\"</xProd>")))
        << xml.toStdString();
    EXPECT_TRUE(txt(xml).contains(QStringLiteral("<infCpl>PAGAMENTO EM EUR CONFORME 'CONTRATO'</infCpl>")) ||
                txt(xml).contains(QStringLiteral("<infCpl>PAGAMENTO EM EUR CONFORME &apos;CONTRATO&apos;</infCpl>")))
        << xml.toStdString();
    esperarValido(xml);
}

TEST(NFeWriter, VersionRulesCompareTheWholeVersionText)
{
    // 3.10: indPag, no pag group, none of the four totals of 4.00, no retained ST of ICMS60
    for (const QString versao : {QStringLiteral("3.10"), QStringLiteral("4.00"), QString(), QStringLiteral("4.0")}) {
        SCOPED_TRACE(versao.toStdString());
        Documento d;
        // The empty text and 4.0 are neither of the two known versions. They must get none of the
        // additions of 3.10 or of 4.00, which would fail if the writer compared numbers or only
        // the beginning of the text.
        d.versao = versao;
        d.itens[0].cst = d.itens[0].icms.CST = QStringLiteral("60");
        // These two values are given so that their absence outside 4.00 can be seen as a rule of
        // the version and not as the result of empty fields.
        d.itens[0].icms.vBCSTRet = 10;
        d.itens[0].icms.pFCPSTRet = 2;
        const QString doc = txt(d.gerar());
        const bool v310 = versao == QLatin1String("3.10"), v400 = versao == QLatin1String("4.00");
        // Including the opening of mod in the search fixes the position as well: indPag has to
        // stand directly before it.
        EXPECT_EQ(doc.contains(QStringLiteral("<indPag>0</indPag><mod>")), v310);
        EXPECT_EQ(doc.contains(QStringLiteral("<pag>")), v400);
        for (const char *t : {"<vFCP>", "<vFCPST>", "<vFCPSTRet>", "<vIPIDevol>"})
            EXPECT_EQ(doc.contains(QLatin1String(t)), v400) << t;
        // In 4.00 the whole retained group appears, with zeros for the fields that were not set.
        // In the other versions just the origin and the CST remain.
        EXPECT_EQ(grupo(doc, QStringLiteral("ICMS60")),
                  v400 ? QStringLiteral("<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>10.00</vBCSTRet><pST>0.00</pST>"
                                        "<vICMSSTRet>0.00</vICMSSTRet><vBCFCPSTRet>0.00</vBCFCPSTRet>"
                                        "<pFCPSTRet>2.00</pFCPSTRet><vFCPSTRet>0.00</vFCPSTRet></ICMS60>")
                       : QStringLiteral("<ICMS60><orig>0</orig><CST>60</CST></ICMS60>"));
        // The attribute repeats the text exactly as given, even when it is empty or unknown.
        EXPECT_TRUE(doc.contains(QStringLiteral("versao=\"") + versao + QLatin1Char('"')));
    }
}

// Runs one document per code and compares the complete ICMS group. Several codes share a group:
// 40, 41 and 50 use ICMS40, and 102, 103, 300 and 400 use ICMSSN102, with the code itself kept
// inside.
TEST(NFeWriter, IcmsGroupOfEachCstAndCsosn)
{
    // Decimals and fixed values differ by group and have to be kept when the writer changes. pICMS
    // has two decimals in ICMS00 and four in the other groups that carry it; pMVAST has four in
    // ICMS10 and two elsewhere. modBC is 1 in the item, but 51 writes 3, while 70 and 90 write 0.
    // ICMS90 puts vBC before pRedBC, and ICMS20, 51 and 70 put it after.
    struct Caso {
        const char *cst;
        const char *grupo;
    };
    // the item carries values everywhere, so omissions show: every group
    // with a base, rate or amount writes the item's own
    const Caso casos[] = {
        {"00", "<ICMS00><orig>0</orig><CST>00</CST><modBC>1</modBC><vBC>30.00</vBC><pICMS>18.00</pICMS>"
               "<vICMS>5.40</vICMS></ICMS00>"},
        {"10", "<ICMS10><orig>0</orig><CST>10</CST><modBC>1</modBC><vBC>30.00</vBC><pICMS>18.0000</pICMS>"
               "<vICMS>5.40</vICMS><modBCST>4</modBCST><pMVAST>40.0000</pMVAST><vBCST>42.00</vBCST>"
               "<pICMSST>18.0000</pICMSST><vICMSST>2.16</vICMSST></ICMS10>"},
        {"20", "<ICMS20><orig>0</orig><CST>20</CST><modBC>1</modBC><pRedBC>33.33</pRedBC><vBC>30.00</vBC>"
               "<pICMS>18.0000</pICMS><vICMS>5.40</vICMS></ICMS20>"},
        {"30", "<ICMS30><orig>0</orig><CST>30</CST><modBCST>4</modBCST><pMVAST>40.00</pMVAST>"
               "<vBCST>42.00</vBCST><pICMSST>18.0000</pICMSST><vICMSST>2.16</vICMSST></ICMS30>"},
        {"40", "<ICMS40><orig>0</orig><CST>40</CST></ICMS40>"},
        {"41", "<ICMS40><orig>0</orig><CST>41</CST></ICMS40>"},
        {"50", "<ICMS40><orig>0</orig><CST>50</CST></ICMS40>"},
        {"51", "<ICMS51><orig>0</orig><CST>51</CST><modBC>3</modBC><pRedBC>33.33</pRedBC><vBC>30.00</vBC>"
               "<pICMS>18.0000</pICMS><vICMS>5.40</vICMS></ICMS51>"},
        {"70", "<ICMS70><orig>0</orig><CST>70</CST><modBC>0</modBC><pRedBC>33.33</pRedBC><vBC>30.00</vBC>"
               "<pICMS>18.0000</pICMS><vICMS>5.40</vICMS><modBCST>4</modBCST><pMVAST>40.00</pMVAST>"
               "<vBCST>42.00</vBCST><pICMSST>18.0000</pICMSST><vICMSST>2.16</vICMSST></ICMS70>"},
        {"90", "<ICMS90><orig>0</orig><CST>90</CST><modBC>0</modBC><vBC>30.00</vBC><pRedBC>33.33</pRedBC>"
               "<pICMS>18.0000</pICMS><vICMS>5.40</vICMS></ICMS90>"},
        {"101", "<ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>2.56</pCredSN><vCredICMSSN>0.77</vCredICMSSN>"
                "</ICMSSN101>"},
        {"102", "<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>"},
        {"103", "<ICMSSN102><orig>0</orig><CSOSN>103</CSOSN></ICMSSN102>"},
        {"300", "<ICMSSN102><orig>0</orig><CSOSN>300</CSOSN></ICMSSN102>"},
        {"400", "<ICMSSN102><orig>0</orig><CSOSN>400</CSOSN></ICMSSN102>"},
        {"201", "<ICMSSN201><orig>0</orig><CSOSN>201</CSOSN><modBCST>4</modBCST><pMVAST>40.00</pMVAST>"
                "<vBCST>42.00</vBCST><pICMSST>18.0000</pICMSST><vICMSST>2.16</vICMSST><pCredSN>2.56</pCredSN>"
                "<vCredICMSSN>0.77</vCredICMSSN></ICMSSN201>"},
        {"202", "<ICMSSN202><orig>0</orig><CSOSN>202</CSOSN><modBCST>4</modBCST><pMVAST>40.00</pMVAST>"
                "<vBCST>42.00</vBCST><pICMSST>18.0000</pICMSST><vICMSST>2.16</vICMSST></ICMSSN202>"},
        {"500", "<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>0.00</vBCSTRet><pST>0.00</pST>"
                "<vICMSSTRet>0.00</vICMSSTRet></ICMSSN500>"},
        {"900", "<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN><pCredSN>2.56</pCredSN><vCredICMSSN>0.77</vCredICMSSN>"
                "</ICMSSN900>"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cst);
        Documento d;
        Item &i = d.itens[0];
        i.cst = i.icms.CST = QString::fromLatin1(c.cst);
        i.icms.orig = QStringLiteral("0");
        // Three decimals, so the 33.33 in the expected groups shows the rounding to two.
        i.icms.pRedBC = 33.333;
        i.icms.modBCST = QStringLiteral("4");
        i.icms.pMVAST = 40;
        // The substitution values agree with each other: 30 plus a 40% margin is 42, 18% of 42 is
        // 7.56, and 7.56 less the 5.40 of the item's own ICMS leaves 2.16.
        i.icms.vBCST = 42;
        i.icms.pICMSST = 18;
        i.icms.vICMSST = 2.16;
        i.icms.pCredSN = 2.56;
        // 2.56% of the base of 30 is 0.768, rounded to 0.77.
        i.icms.vCredICMSSN = 0.77;
        // A code of three digits is a CSOSN, used by issuers under Simples Nacional, so the
        // issuer's CRT becomes 1. Codes of two digits keep the default CRT 3.
        if (i.cst.size() == 3)
            d.emit_.CRT = QStringLiteral("1");
        const QByteArray xml = d.gerar();
        const QString doc = txt(xml);
        EXPECT_EQ(grupo(doc, QStringLiteral("ICMS")), QStringLiteral("<ICMS>") + QString::fromLatin1(c.grupo) +
                                                          QStringLiteral("</ICMS>"));
        esperarValido(xml);
    }
    // CSOSN 900 writes orig 0 whatever the item holds; an unknown CST writes no group
    Documento d;
    d.itens[0].cst = d.itens[0].icms.CST = QStringLiteral("900");
    d.itens[0].icms.orig = QStringLiteral("2");
    EXPECT_TRUE(txt(d.gerar()).contains(QStringLiteral("<ICMSSN900><orig>0</orig>")));
    // Changing cst alone is enough, since that is what gerar passes on, while icms.CST still holds
    // 900. Not even an empty ICMS wrapper may appear.
    d.itens[0].cst = QStringLiteral("45");
    EXPECT_FALSE(txt(d.gerar()).contains(QStringLiteral("<ICMS>")));
}

TEST(NFeWriter, PisAndCofinsGroupsAndUnknownCsts)
{
    // Codes 01 and 02 go to PISAliq with the rate at four decimals, 05 and 06 to PISNT with the
    // code alone, and 49 and 99 to PISOutr with the rate at two decimals. So 1.65 appears as
    // 1.6500 in one group and as 1.65 in another.
    struct Caso {
        const char *cst;
        const char *pis;
    };
    const Caso casos[] = {
        {"01", "<PIS><PISAliq><CST>01</CST><vBC>30.00</vBC><pPIS>1.6500</pPIS><vPIS>0.50</vPIS></PISAliq></PIS>"},
        {"02", "<PIS><PISAliq><CST>02</CST><vBC>30.00</vBC><pPIS>1.6500</pPIS><vPIS>0.50</vPIS></PISAliq></PIS>"},
        {"05", "<PIS><PISNT><CST>05</CST></PISNT></PIS>"},
        {"06", "<PIS><PISNT><CST>06</CST></PISNT></PIS>"},
        {"49", "<PIS><PISOutr><CST>49</CST><vBC>30.00</vBC><pPIS>1.65</pPIS><vPIS>0.50</vPIS></PISOutr></PIS>"},
        {"99", "<PIS><PISOutr><CST>99</CST><vBC>30.00</vBC><pPIS>1.65</pPIS><vPIS>0.50</vPIS></PISOutr></PIS>"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cst);
        Documento d;
        d.itens[0].cstPis = QString::fromLatin1(c.cst);
        const QString doc = txt(d.gerar());
        EXPECT_EQ(grupo(doc, QStringLiteral("PIS")), QString::fromLatin1(c.pis));
        // The notices of earlier documents must be gone by now. This and the exact comparisons of
        // Avisos in other tests hold only because a new document starts with an empty list.
        EXPECT_TRUE(TNFe::Avisos().isEmpty());
    }
    for (const char *cst : {"03"}) {
        Documento d;
        d.itens[0].cstPis = QString::fromLatin1(cst);
        const QString doc = txt(d.gerar());
        EXPECT_FALSE(doc.contains(QStringLiteral("<PIS>")));
        EXPECT_FALSE(doc.contains(QStringLiteral("<COFINS>")));
        // PIS comes first because gerar writes it before COFINS. The separator is a bare carriage
        // return, part of the message text. The unknown code stops neither the second group nor
        // the rest of the document.
        EXPECT_EQ(TNFe::Avisos(), QStringList({QStringLiteral("cst PIS nao programada\rCST =") + QLatin1String(cst),
                                               QStringLiteral("cst COFINS nao programada\rCST =") +
                                                   QLatin1String(cst)}));
    }
    // a CST that is not a number is a conversion error
    Documento d;
    d.itens[0].cstPis = QStringLiteral("");
    // An empty code must not be taken for zero or treated as merely unknown. Contrast 03 above,
    // which is a number without a group and gives a notice instead of an exception. The document
    // is left half written here, and the next gerar has to start cleanly all the same.
    EXPECT_THROW(d.gerar(), ErroConversao);
    // Restores a good contribution code, so that the second exception can come only from the ICMS
    // code.
    d.itens[0].cstPis = QStringLiteral("01");
    d.itens[0].cst = QStringLiteral("X0");
    EXPECT_THROW(d.gerar(), ErroConversao);
}

// Codes 50 and 00 carry base, rate and amount in IPITrib, while 53 and 02 write the bare code in
// IPINT. The cEnq of 999 stands in all expected groups although the test never sets it.
TEST(NFeWriter, IpiGroupsOfEachCst)
{
    struct Caso {
        const char *cst;
        const char *ipi;
    };
    const Caso casos[] = {
        {"50", "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>30.00</vBC><pIPI>5.0000</pIPI><vIPI>1.50</vIPI>"
               "</IPITrib></IPI>"},
        {"00", "<IPI><cEnq>999</cEnq><IPITrib><CST>00</CST><vBC>30.00</vBC><pIPI>5.0000</pIPI><vIPI>1.50</vIPI>"
               "</IPITrib></IPI>"},
        {"53", "<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>"},
        {"02", "<IPI><cEnq>999</cEnq><IPINT><CST>02</CST></IPINT></IPI>"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cst);
        Documento d;
        d.itens[0].cstIpi = QString::fromLatin1(c.cst);
        d.itens[0].ipi.vBC = 30;
        d.itens[0].ipi.pIPI = 5;
        // 5% of 30. The document total is given the same amount by hand, because gerar does not
        // derive it from the item.
        d.itens[0].ipi.vIPI = 1.5;
        d.total.vIPI = 1.5;
        const QByteArray xml = d.gerar();
        const QString doc = txt(xml);
        // between the ICMS and the PIS groups
        EXPECT_TRUE(doc.contains(QStringLiteral("</ICMS>") + QString::fromLatin1(c.ipi) + QStringLiteral("<PIS>")))
            << doc.toStdString();
        EXPECT_TRUE(TNFe::Avisos().isEmpty());
        esperarValido(xml);
    }
    // a CST of no IPI group: nothing written, the notice
    Documento d;
    d.itens[0].cstIpi = QStringLiteral("10");
    // The wrapper and its cEnq must be missing too, so the code has to be judged before anything
    // of the group is written.
    EXPECT_FALSE(txt(d.gerar()).contains(QStringLiteral("<IPI>")));
    EXPECT_EQ(TNFe::Avisos(), QStringList(QStringLiteral("cst IPI nao programada\rCST =10")));
    // The choice between the two groups can also be asked without a document: 99 counts as taxed
    // and 51 does not.
    EXPECT_TRUE(TIPI::Tributado(QStringLiteral("99")));
    EXPECT_FALSE(TIPI::Tributado(QStringLiteral("51")));
}

TEST(NFeWriter, ProductElementRules)
{
    // any valid GTIN of 8, 12, 13 or 14 digits is written; an invalid one is "SEM GTIN" (empty in 3.10)
    struct Caso {
        const char *codigo;
        const char *v400;
        const char *v310;
    };
    const Caso casos[] = {
        {"7891234567895", "7891234567895", "7891234567895"},
        {"4006381333931", "4006381333931", "4006381333931"}, // another prefix
        {"96385074", "96385074", "96385074"},                // GTIN-8
        {"036000291452", "036000291452", "036000291452"},    // GTIN-12
        {"17891234567892", "17891234567892", "17891234567892"},
        {"7891234567890", "SEM GTIN", ""}, // wrong check digit
        {"12345", "SEM GTIN", ""},
        {"", "SEM GTIN", ""},
    };
    for (const Caso &c : casos) {
        for (const QString versao : {QStringLiteral("4.00"), QStringLiteral("3.10")}) {
            SCOPED_TRACE(std::string(c.codigo) + " " + versao.toStdString());
            Documento d;
            d.versao = versao;
            // Both codes get the same value, but the check below looks only at cEAN.
            d.itens[0].prod.cEAN = d.itens[0].prod.cEANTrib = QString::fromLatin1(c.codigo);
            const QString doc = txt(d.gerar());
            const QString e = QString::fromLatin1(versao == QLatin1String("4.00") ? c.v400 : c.v310);
            // The element has to be there even without a value. The empty form expected is an
            // opening and a closing tag, not a missing or self-closed element.
            const QString cEAN = e.isEmpty() ? QStringLiteral("<cEAN></cEAN>") : QStringLiteral("<cEAN>%1</cEAN>").arg(e);
            EXPECT_TRUE(doc.contains(cEAN)) << doc.toStdString();
        }
    }
    // The check digit, worked out: the first twelve digits weighted 1, 3, 1, 3 and so on add up to
    // 135, and 5 more reach the next multiple of ten. That is why the same code ending in 0 is
    // refused in the table above.
    EXPECT_TRUE(nfe::GTINValido(QStringLiteral("7891234567895")));
    // A letter makes the code invalid even though the length of 13 is right.
    EXPECT_FALSE(nfe::GTINValido(QStringLiteral("789123456789A")));

    Documento d;
    TPRODUTO &p = d.itens[0].prod;
    // Two characters, the first a blank. The expected results differ between the fields: uCom
    // loses the blank and uTrib keeps it, so the two are not handled alike.
    p.uCom = QStringLiteral(" K");
    p.uTrib = QStringLiteral(" K");
    // Blanks and dots go and the seven digits remain, written between NCM and CFOP.
    p.CEST = QStringLiteral(" 01.001.00 ");
    p.vFrete = 1.5;
    // Zero and negative optional amounts are both left out; only a positive one, like the freight
    // of 1.50, is written.
    p.vDesc = 0;
    p.vOutro = -1;
    const QString doc = txt(d.gerar());
    EXPECT_TRUE(doc.contains(QStringLiteral("<uCom>K</uCom>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<uTrib> K</uTrib>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<NCM>73181500</NCM><CEST>0100100</CEST><CFOP>")));
    // With indTot directly behind vFrete, nothing else can have been written between the two.
    EXPECT_TRUE(doc.contains(QStringLiteral("<vFrete>1.50</vFrete><indTot>")));
    // The search is limited to the product group because the totals of the document always have
    // vDesc and vOutro elements of their own, even at zero.
    EXPECT_FALSE(grupo(doc, QStringLiteral("prod")).contains(QStringLiteral("<vDesc>")));
    EXPECT_FALSE(grupo(doc, QStringLiteral("prod")).contains(QStringLiteral("<vOutro>")));
}

TEST(NFeWriter, PartyRules)
{
    Documento d;
    // The two parties replace a missing number differently: the issuer gets 000 and the recipient
    // SN.
    d.emit_.nro.clear();
    // The blanks around it are removed first, and the eleven digits that remain make the writer
    // choose the CPF element although the field is named CNPJ.
    d.emit_.CNPJ = QStringLiteral(" 12345678909 "); // a person's CPF
    d.dest.nro.clear();
    // An empty postal code of the recipient is replaced by the fixed value 78900000 seen below.
    d.dest.CEP.clear();
    // Nothing but punctuation: the apostrophe, the dot and the hyphen go, and the element is still
    // written with a single blank inside.
    d.dest.xCpl = QStringLiteral("'.-");
    d.dest.IE.clear(); // indicator 1 without IE becomes 2
    QString doc = txt(d.gerar());
    EXPECT_TRUE(doc.contains(QStringLiteral("<emit><CPF>12345678909</CPF>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<nro>000</nro>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<nro>SN</nro><xCpl> </xCpl>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<CEP>78900000</CEP>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<indIEDest>2</indIEDest></dest>")));
    // The correction is stored in the record and not just written out, so code that reads the
    // recipient after Gerar sees 2, and a second run starts from it.
    EXPECT_EQ(d.dest.indIEDest, QStringLiteral("2"));

    // indicator 9 never carries an IE
    Documento n;
    // The default IE stays filled in, so its absence after the indicator shows that the writer
    // drops it.
    n.dest.indIEDest = QStringLiteral("9");
    EXPECT_TRUE(txt(n.gerar()).contains(QStringLiteral("<indIEDest>9</indIEDest></dest>")));

    // a company recipient without CNPJ: the empty element and the message
    Documento s;
    // The document is still completed. The missing number shows up as an empty element and as a
    // notice, not as an exception.
    s.dest.CNPJ.clear();
    EXPECT_TRUE(txt(s.gerar()).contains(QStringLiteral("<dest><CNPJ></CNPJ>")));
    EXPECT_EQ(TNFe::Avisos(), QStringList(QStringLiteral("Falta Informar o CNPJ do Destinatário !")));

    // a person: CPF; abroad: idEstrangeiro
    Documento f;
    f.dest.pessoa = QStringLiteral("F");
    f.dest.CPF = QStringLiteral("12345678909");
    EXPECT_TRUE(txt(f.gerar()).contains(QStringLiteral("<dest><CPF>12345678909</CPF>")));
    // The state EX wins over the kind of person: the CPF is still filled in but no longer written,
    // and the foreign identification takes its place, empty.
    f.dest.UF = QStringLiteral("EX");
    f.dest.indIEDest = QStringLiteral("9");
    EXPECT_TRUE(txt(f.gerar()).contains(QStringLiteral("<dest><idEstrangeiro></idEstrangeiro>")));
}

TEST(NFeWriter, TransportBillingPaymentAndAdditionalInformation)
{
    Documento d;
    d.transp.modFrete = QStringLiteral("0");
    d.transp.pessoa = QStringLiteral("J");
    d.transp.CNPJ = QStringLiteral("33444555000172");
    d.transp.xNome = QStringLiteral(" TRANSPORTES RAPIDOS ");
    d.transp.IE = QStringLiteral("1234567890");
    d.transp.xMun = QStringLiteral("CURITIBA");
    d.transp.UF = QStringLiteral("PR");
    d.veic.placa = QStringLiteral("ABC1D23");
    d.veic.UF = QStringLiteral("PR");
    // A quantity of zero leaves qVol out, while nVol and the gross weight keep their defaults and
    // are still written.
    d.vol.qVol = 0;
    d.vol.marca = QStringLiteral("ACME");
    d.vol.pesoL = 2.25;
    d.pag.tPag = QStringLiteral("90");
    d.inf.infAdFisco = QStringLiteral(" Isento conforme art. 5º ");
    // Here CR and LF disappear altogether, so 12 and Entrega run together. This differs from
    // TextoLeiaute, which turns each of them into a blank, so the breaks have to be handled before
    // that mapping.
    d.inf.infCpl = QStringLiteral(" Pedido 12\r\nEntrega <rápida> & segura ");
    TDUPLICATA segunda;
    segunda.nDup = QStringLiteral("002");
    segunda.dVenc = QStringLiteral("2025-08-10");
    segunda.vDup = 15;
    // The two instalments of 15 add up to the invoice amount of 30.
    d.dups[0].vDup = 15;
    d.dups.push_back(segunda);
    const QByteArray xml = d.gerar();
    const QString doc = txt(xml);
    EXPECT_EQ(grupo(doc, QStringLiteral("transp")),
              QStringLiteral("<transp><modFrete>0</modFrete><transporta><CNPJ>33444555000172</CNPJ>"
                             "<xNome>TRANSPORTES RAPIDOS</xNome><IE>1234567890</IE><xMun>CURITIBA</xMun><UF>PR</UF>"
                             "</transporta><veicTransp><placa>ABC1D23</placa><UF>PR</UF></veicTransp>"
                             "<vol><marca>ACME</marca><nVol>1</nVol><pesoL>2.250</pesoL><pesoB>1.500</pesoB></vol>"
                             "</transp>"));
    // The closing cobr directly after the second instalment shows that both are inside the group,
    // in the order of the vector.
    EXPECT_TRUE(doc.contains(QStringLiteral("<dup><nDup>001</nDup><dVenc>2025-07-10</dVenc><vDup>15.00</vDup></dup>"
                                            "<dup><nDup>002</nDup><dVenc>2025-08-10</dVenc><vDup>15.00</vDup></dup>"
                                            "</cobr>")));
    // tPag 90 pays nothing whatever the amount
    EXPECT_TRUE(doc.contains(QStringLiteral("<tPag>90</tPag><vPag>0.00</vPag>")));
    // escaped, UTF-8, the breaks removed without a blank in their place
    EXPECT_TRUE(doc.contains(QStringLiteral("<infAdic><infAdFisco>Isento conforme art. 5º</infAdFisco>"
                                            "<infCpl>Pedido 12Entrega &lt;rápida&gt; &amp; segura</infCpl></infAdic>")));
    // Looks at the raw bytes: the ordinal sign has to be the UTF-8 pair C2 BA, which a comparison
    // of decoded text alone would not prove.
    EXPECT_TRUE(xml.contains("art. 5\xC2\xBA"));
    esperarValido(xml);

    // a wrong freight mode writes no transport data and says so
    Documento e;
    // The wrong mode leaves out modFrete itself and the carrier, but the volumes are still
    // written, so transp opens directly with vol.
    e.transp.modFrete = QStringLiteral("7");
    EXPECT_TRUE(txt(e.gerar()).contains(QStringLiteral("<transp><vol>")));
    EXPECT_EQ(TNFe::Avisos(), QStringList(QStringLiteral("Modalidade de frete errada !!!\rModalidade:7")));

    // nothing to inform: no infAdic
    Documento v;
    // Only blanks and line breaks: after cleaning nothing is left, and the decision to write
    // infAdic has to be made on the cleaned text.
    v.inf.infCpl = QStringLiteral(" \r\n ");
    EXPECT_FALSE(txt(v.gerar()).contains(QStringLiteral("<infAdic>")));
}

TEST(NFeWriter, InterstateGroupAndReferencedDocument)
{
    Documento d;
    // The reference to another document is the last thing in ide, after verProc, as the check
    // below requires.
    d.ide.refNFe = QStringLiteral("41250512345678000195550010000011111000011118");
    // 2 marks an interstate operation. It goes with the recipient's state SP and a municipality
    // code that begins with 35, the number of that state.
    d.ide.idDest = QStringLiteral("2");
    d.ide.indFinal = QStringLiteral("1");
    d.dest.UF = QStringLiteral("SP");
    d.dest.cMun = QStringLiteral("3550308");
    d.dest.indIEDest = QStringLiteral("9");
    d.itens[0].ufDest = true;
    d.itens[0].ufdest.vBCUFDest = 30;
    d.itens[0].ufdest.pICMSUFDest = 18;
    d.itens[0].ufdest.pICMSInter = 12;
    d.itens[0].ufdest.pICMSInterPart = 100;
    // The difference between 18% at the destination and 12% interstate is 6%, and 6% of 30 is
    // 1.80. With a share of 100 the destination gets all of it, so vICMSUFRemet stays at 0.00. The
    // fields left at zero are written too.
    d.itens[0].ufdest.vICMSUFDest = 1.8;
    // The comma, colon, dollar sign and parentheses have to come through unchanged.
    d.itens[0].infAdProd = QStringLiteral("Valor do imposto Conforme(Lei Federal 12.741) R$: 8,18");
    const QByteArray xml = d.gerar();
    const QString doc = txt(xml);
    EXPECT_TRUE(doc.contains(QStringLiteral("<verProc>NFe v4</verProc><NFref><refNFe>"
                                            "41250512345678000195550010000011111000011118</refNFe></NFref></ide>")));
    EXPECT_TRUE(doc.contains(QStringLiteral(
        "</COFINS><ICMSUFDest><vBCUFDest>30.00</vBCUFDest><pFCPUFDest>0.00</pFCPUFDest><pICMSUFDest>18.00"
        "</pICMSUFDest><pICMSInter>12.00</pICMSInter><pICMSInterPart>100.00</pICMSInterPart><vFCPUFDest>0.00"
        "</vFCPUFDest><vICMSUFDest>1.80</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest></imposto>"
        "<infAdProd>Valor do imposto Conforme(Lei Federal 12.741) R$: 8,18</infAdProd></det>")));
    esperarValido(xml);
}

TEST(NFeWriter, NumberFormats)
{
    EXPECT_EQ(nfe::Numero(0, 2), QStringLiteral("0.00"));
    // A small negative value that rounds to zero must lose its sign, otherwise the document would
    // carry -0.00.
    EXPECT_EQ(nfe::Numero(-0.001, 2), QStringLiteral("0.00"));
    // This value is exact in binary, so it is a true half: the result goes up to .13, where
    // rounding to the even digit would give .12. There is also no separator for thousands.
    EXPECT_EQ(nfe::Numero(1234567.125, 2), QStringLiteral("1234567.13"));
    EXPECT_EQ(nfe::Numero(-2.5, 2), QStringLiteral("-2.50"));
    // With zero places the decimal point goes as well.
    EXPECT_EQ(nfe::Numero(3, 0), QStringLiteral("3"));
    // Ten places, the precision that unit prices have in the document.
    EXPECT_EQ(nfe::Numero(0.33333333333, 10), QStringLiteral("0.3333333333"));
}

TEST(NFeWriter, FileIsCreatedEmptyAndReplacedOnTheNextDocument)
{
    QTemporaryDir dir;
    // The path expected below is a plain joining of folder and file name, so the folder has to end
    // with its separator.
    const QString pasta = dir.path() + QLatin1Char('/');
    const QString caminho = pasta + Chave + QStringLiteral("-NFe.xml");
    {
        // The inner block closes this file before the writer opens the same path. Its 5000 bytes
        // stand for an earlier document that must not shine through.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(5000, 'x'));
    }
    // a document abandoned before Fechar: the next one starts on an empty file
    QString arquivo;
    TNFe::CriarXML(pasta, Chave, Chave + QStringLiteral("-NFe.xml"), QStringLiteral("4.00"), arquivo);
    EXPECT_EQ(arquivo, caminho);
    // The file is emptied when the document starts, not when it is finished, so an abandoned
    // document does not leave the old contents on disk.
    EXPECT_EQ(QFile(caminho).size(), 0);
    // Puts an ide group into the document that is then abandoned. The count of one at the end
    // proves that neither the file nor the static buffer carries it over.
    TIDENTIFICACAO().Gerar();
    Documento d;
    const QByteArray xml = d.gerar(pasta);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray lido = f.readAll();
    // The bytes on disk and those returned by Documento have to be identical, without a byte order
    // mark in front.
    EXPECT_EQ(lido, xml);
    EXPECT_FALSE(lido.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(lido.count("<ide>"), 1);

    // a folder that does not exist
    EXPECT_THROW(TNFe::CriarXML(dir.path() + QStringLiteral("/nao/existe/"), Chave, QStringLiteral("x.xml"),
                                QStringLiteral("4.00"), arquivo),
                 ErroArquivoNFe);
}

// The form with a date and a time takes them as the state's local clock and only appends the
// offset, so 10:20:30 stays the same in every case. No state at all gives -03:00.
TEST(NFeTimeZone, OffsetOfTheIssuersStateFromTheZoneDatabase)
{
    const QDate dia(2025, 6, 10);
    const QTime hora(10, 20, 30);
    EXPECT_EQ(DataHoraNFe(QStringLiteral("MG"), dia, hora), QStringLiteral("2025-06-10T10:20:30-03:00"));
    EXPECT_EQ(DataHoraNFe(QStringLiteral("RS"), dia, hora), QStringLiteral("2025-06-10T10:20:30-03:00"));
    EXPECT_EQ(DataHoraNFe(QStringLiteral("AM"), dia, hora), QStringLiteral("2025-06-10T10:20:30-04:00"));
    EXPECT_EQ(DataHoraNFe(QStringLiteral("AC"), dia, hora), QStringLiteral("2025-06-10T10:20:30-05:00"));
    EXPECT_EQ(DataHoraNFe(QString(), dia, hora), QStringLiteral("2025-06-10T10:20:30-03:00"));
    // summer time where and when it was kept
    EXPECT_EQ(DataHoraNFe(QStringLiteral("SP"), QDate(2018, 1, 10), hora), QStringLiteral("2018-01-10T10:20:30-02:00"));
    EXPECT_EQ(DataHoraNFe(QStringLiteral("BA"), QDate(2018, 1, 10), hora), QStringLiteral("2018-01-10T10:20:30-03:00"));
    // a moment written in the state's own clock
    const QDateTime utc(dia, QTime(14, 0, 0), Qt::UTC);
    EXPECT_EQ(DataHoraNFe(QStringLiteral("MT"), utc), QStringLiteral("2025-06-10T10:00:00-04:00"));
}

// ------------------------------------------------------------------ IBS/CBS

namespace {

// the official tables as the program carries them, and the 2026 rates
const ibscbs::Tabelas &tabelasOficiais()
{
    // Built once on first use and then shared read-only by the tests. A test that needs other
    // editions or rates, like the one on dates, makes its own Tabelas instead of changing this
    // one.
    static const ibscbs::Tabelas t = [] {
        ibscbs::Tabelas r;
        r.AdicionarListasDoPrograma();
        // The values after the starting date are the state IBS, the municipal IBS and the CBS, in
        // percent. The municipal rate is zero, so the IBS amounts in these tests come from the
        // state part alone.
        r.AdicionarAliquotas({QDate(2026, 1, 1), Decimal::fromString(QStringLiteral("0.1")), Decimal(),
                              Decimal::fromString(QStringLiteral("0.9"))});
        return r;
    }();
    return t;
}

// one authorised document of the fixture file: its access-key number, its
// items' values and the groups it carries, without blanks between tags
struct Autorizada {
    QString numero;
    // In the order of the det lines in the file. The test gives the n-th value to item n, and the
    // groups in itens are expected in the same order.
    std::vector<Decimal> vProd;
    QStringList itens;
    QString total;
};

std::vector<Autorizada> autorizadas()
{
    QFile f(QString::fromUtf8(ERP_IBSCBS_FRAGMENTS));
    // An unreadable file gives an empty list and no message here; the test notices it when it
    // compares the number of documents with its table.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString texto = QString::fromUtf8(f.readAll());
    // The fixtures are indented and the writer's output is not. Removing the blanks between tags,
    // but not those inside a value, lets the two be compared as plain text.
    const QRegularExpression entreTags(QStringLiteral(">\\s+<"));
    const auto limpo = [&](QString s) { return s.replace(entreTags, QStringLiteral("><")).trimmed(); };
    std::vector<Autorizada> r;
    // A line that begins with four equals signs separates one document from the next.
    for (const QString &bloco : texto.split(QStringLiteral("\n===="))) {
        if (!bloco.contains(QStringLiteral("cStat 100")))
            continue; // a document without protocol is no fixture
        Autorizada a;
        // If the pattern is missing the number stays empty, and the test then stops because it
        // finds no tax set for it.
        a.numero = QRegularExpression(QStringLiteral("(\\d{13})-nfe")).match(bloco).captured(1);
        for (const auto &m : QRegularExpression(QStringLiteral("det \\d+ vProd=([0-9.]+)")).globalMatch(bloco))
            a.vProd.push_back(Decimal::fromString(m.captured(1)));
        // The shortest match ends at the first closing tag, so two items are not joined into one.
        // The dot must also match line breaks, since a group spans several lines in the file.
        for (const auto &m : QRegularExpression(QStringLiteral("<IBSCBS>.*?</IBSCBS>"),
                                                QRegularExpression::DotMatchesEverythingOption)
                                 .globalMatch(bloco))
            a.itens << limpo(m.captured(0));
        a.total = limpo(QRegularExpression(QStringLiteral("<IBSCBSTot>.*?</IBSCBSTot>"),
                                           QRegularExpression::DotMatchesEverythingOption)
                            .match(bloco)
                            .captured(0));
        r.push_back(a);
    }
    return r;
}

// every <IBSCBS> group of a document, then its <IBSCBSTot>
QStringList gruposIbsCbs(const QString &doc)
{
    QStringList r;
    // Both kinds of group are searched in one pass, so the list keeps document order: the items
    // first, then the totals. The dot needs no line break option here because the writer puts the
    // groups on one line.
    for (const auto &m : QRegularExpression(QStringLiteral("<IBSCBS>.*?</IBSCBS>|<IBSCBSTot>.*?</IBSCBSTot>")).globalMatch(doc))
        r << m.captured(0);
    return r;
}

} // namespace

// Documents authorised in production, each rebuilt from a tax set that
// matches it: every item's IBSCBS and the IBSCBSTot equal to the cent, and
// each rebuilt document valid against the schema.
TEST(NFeWriterIbsCbs, AuthorisedDocumentsAreReproducedFromMatchingTaxSets)
{
    const struct {
        const char *numero; // the access key's number and code, as the file names them
        const char *cst, *classe;
        const char *pDif, *cCredPres, *pCredPres;
        QDate emissao;
    } casos[] = {
        {"0011878200311", "000", "000001", "0", "", "0", QDate(2026, 11, 20)},
        {"0221939433868", "000", "000001", "0", "", "0", QDate(2026, 11, 27)},
        {"0291488542375", "000", "000001", "0", "", "0", QDate(2026, 11, 29)},
        {"0231531601028", "000", "000001", "0", "", "0", QDate(2026, 11, 27)},
        {"0281872220985", "000", "000001", "0", "", "0", QDate(2026, 11, 29)},
        {"0021817192642", "000", "000003", "0", "05", "10", QDate(2026, 11, 20)},
        {"0031226459342", "200", "200001", "0", "", "0", QDate(2026, 11, 20)},
        {"0041317599764", "200", "200030", "0", "", "0", QDate(2026, 11, 20)},
        {"0051774021487", "200", "200047", "0", "", "0", QDate(2026, 11, 20)},
        {"0061329033986", "410", "410001", "0", "", "0", QDate(2026, 11, 20)},
        {"0071483764135", "410", "410026", "0", "", "0", QDate(2026, 11, 20)},
        {"0081480678553", "510", "510001", "100", "", "0", QDate(2026, 11, 20)},
        {"0091254907609", "515", "515001", "50", "", "0", QDate(2026, 11, 20)},
        {"0101778236810", "550", "550001", "0", "", "0", QDate(2026, 11, 20)},
        {"0111942147699", "620", "620001", "0", "", "0", QDate(2026, 11, 20)},
        {"0121525647581", "620", "620002", "0", "", "0", QDate(2026, 11, 20)},
        {"0131342752332", "620", "620003", "0", "", "0", QDate(2026, 11, 20)},
        {"0141933558551", "620", "620004", "0", "", "0", QDate(2026, 11, 20)},
        {"0151175419129", "620", "620005", "0", "", "0", QDate(2026, 11, 20)},
        {"0161493685571", "620", "620006", "0", "", "0", QDate(2026, 11, 20)},
        {"0171286376660", "800", "800001", "0", "", "0", QDate(2026, 11, 20)},
        {"0181466110746", "810", "810001", "0", "", "0", QDate(2026, 11, 20)},
        // the adjustment's period is the document's month
        {"0191582781950", "811", "811001", "0", "", "0", QDate(2026, 1, 20)},
        {"0211038679185", "000", "000001", "0", "", "0", QDate(2026, 11, 21)},
    };
    const std::vector<Autorizada> docs = autorizadas();
    // Together with the lookup below, this keeps a document from being passed over, be it a new
    // fixture without a tax set or a file that could not be read. It has to be an ASSERT, as the
    // loop would otherwise run over nothing and pass.
    ASSERT_EQ(docs.size(), std::size(casos)) << "every authorised document of the file has its tax set";
    for (const Autorizada &a : docs) {
        const auto *caso = std::find_if(std::begin(casos), std::end(casos),
                                        [&](const auto &c) { return a.numero == QLatin1String(c.numero); });
        ASSERT_NE(caso, std::end(casos)) << a.numero.toStdString();
        SCOPED_TRACE(a.numero.toStdString());
        Documento d;
        // Drops the default item, so that the document holds exactly the items of the fixture.
        d.itens.clear();
        std::vector<ibscbs::ValoresItem> valores;
        for (std::size_t n = 0; n < a.vProd.size(); ++n) {
            Item i;
            i.prod.nItem = int(n + 1);
            // A quantity of one with the unit price equal to the value keeps the product line
            // consistent for any amount.
            i.prod.qCom = i.prod.qTrib = 1;
            // The writer's record takes a double, while the tax base below uses the exact Decimal.
            // The cents compared in this test therefore do not pass through floating point.
            i.prod.vProd = i.prod.vUnCom = i.prod.vUnTrib = a.vProd[n].toDouble();
            // With ICMS 40 and the exempt contribution code 07 there are no such taxes to take out
            // of the base, so vProd is the only component that has to be set.
            i.cst = i.icms.CST = QStringLiteral("40");
            i.cstPis = QStringLiteral("07");
            ibscbs::EntradaItem e;
            e.nItem = int(n + 1);
            e.cst = QString::fromLatin1(caso->cst);
            e.cClassTrib = QString::fromLatin1(caso->classe);
            e.pDif = Decimal::fromString(QString::fromLatin1(caso->pDif));
            e.cCredPres = QString::fromLatin1(caso->cCredPres);
            // One percentage feeds both credits. The calculation is called here without
            // ConferirItem, which has rules of its own about which tax a credit code belongs to.
            e.pCredPresIBS = e.pCredPresCBS = Decimal::fromString(QString::fromLatin1(caso->pCredPres));
            ibscbs::ComponentesBase base;
            base.vProd = a.vProd[n];
            e.vBC = ibscbs::BaseDoItem(base);
            i.ibscbs.emplace();
            // The issue date selects the edition of the tables and the rates, which is why each
            // tax set has its own date.
            i.ibscbs->valores = ibscbs::CalcularItem(e, tabelasOficiais(), caso->emissao);
            valores.push_back(i.ibscbs->valores);
            d.itens.push_back(i);
        }
        d.ibscbs.emplace();
        // Sums the amounts already rounded for each item, the same values the items were given, so
        // totals and items cannot drift apart.
        d.ibscbs->totais = ibscbs::Somar(valores);
        EXPECT_TRUE(ibscbs::ConferirTotais(valores, d.ibscbs->totais).isEmpty());
        const QByteArray xml = d.gerar();
        // Expected in the order gruposIbsCbs returns: the groups of the items, then the total.
        QStringList esperado = a.itens;
        esperado << a.total;
        EXPECT_EQ(gruposIbsCbs(txt(xml)), esperado);
        esperarValido(xml);
    }
}

// What the authority refuses when the groups are there, caught before the
// document is written, each message naming the item.
TEST(NFeWriterIbsCbs, RefusalsBeforeSendingNameTheItem)
{
    const struct {
        const char *cst, *classe, *modelo;
        QDate emissao;
        const char *pDif, *cCredPres, *pIBS, *pCBS;
        // A part of the message is enough, as long as it is specific. Two of the date cases differ
        // in kind: in December 2025 no rates exist yet, while in February 2027 the rates of 2026
        // are found but refused because they belong to another year.
        const char *mensagem; // empty: accepted
    } casos[] = {
        {"000", "000001", "55", QDate(2026, 3, 2), "0", "", "0", "0", ""},
        {"000", "000001", "65", QDate(2026, 3, 2), "0", "", "0", "0", ""},
        {"", "000001", "55", QDate(2026, 3, 2), "0", "", "0", "0", "falta o CST do IBS/CBS"},
        {"999", "000001", "55", QDate(2026, 3, 2), "0", "", "0", "0", "o CST do IBS/CBS 999 não existe na tabela oficial"},
        {"000", "", "55", QDate(2026, 3, 2), "0", "", "0", "0", "falta a classificação tributária (cClassTrib) do CST 000"},
        {"000", "999999", "55", QDate(2026, 3, 2), "0", "", "0", "0", "a classificação tributária 999999 não existe"},
        {"200", "000001", "55", QDate(2026, 3, 2), "0", "", "0", "0", "a classificação tributária 000001 é do CST 000, não do CST 200"},
        {"200", "200001", "55", QDate(2026, 3, 2), "0", "", "0", "0", "200001 não é permitida na NF-e (modelo 55)"},
        {"515", "515001", "65", QDate(2026, 3, 2), "50", "", "0", "0", "515001 não é permitida na NFC-e (modelo 65)"},
        {"220", "220001", "55", QDate(2026, 3, 2), "0", "", "0", "0", "220001 não está em vigor em 02/03/2026"},
        {"000", "000001", "55", QDate(2027, 2, 1), "0", "", "0", "0", "(vigentes desde 01/01/2026) não são as de 2027"},
        {"000", "000001", "55", QDate(2025, 12, 1), "0", "", "0", "0", "não há alíquotas de IBS/CBS cadastradas para 01/12/2025"},
        {"510", "510001", "55", QDate(2026, 3, 2), "0", "", "0", "0", "o CST 510 é de diferimento"},
        {"000", "000001", "55", QDate(2026, 3, 2), "0", "05", "0", "10", "000001 não admite crédito presumido"},
        {"000", "000003", "55", QDate(2026, 3, 2), "0", "05", "10", "10", "o crédito presumido 05 não é de IBS"},
        {"000", "000003", "55", QDate(2026, 3, 2), "0", "77", "0", "10", "o código de crédito presumido 77 não existe"},
        {"000", "000003", "55", QDate(2026, 3, 2), "0", "05", "0", "0", "falta o percentual do crédito presumido 05"},
        {"000", "000003", "55", QDate(2026, 3, 2), "0", "05", "0", "10", ""},
    };
    for (const auto &c : casos) {
        ibscbs::EntradaItem e;
        // The item and product numbers appear in the prefix checked below. The base stays unset,
        // since these checks are about codes, dates and percentages and not amounts.
        e.nItem = 3;
        e.produto = QStringLiteral("77");
        e.cst = QString::fromLatin1(c.cst);
        e.cClassTrib = QString::fromLatin1(c.classe);
        e.pDif = Decimal::fromString(QString::fromLatin1(c.pDif));
        e.cCredPres = QString::fromLatin1(c.cCredPres);
        e.pCredPresIBS = Decimal::fromString(QString::fromLatin1(c.pIBS));
        e.pCredPresCBS = Decimal::fromString(QString::fromLatin1(c.pCBS));
        const QStringList m = ibscbs::ConferirItem(e, tabelasOficiais(), QString::fromLatin1(c.modelo), c.emissao);
        const QString esperado = QString::fromUtf8(c.mensagem);
        SCOPED_TRACE(std::string(c.cst) + "/" + c.classe + " " + c.modelo);
        // An accepted case must give no message at all; if it does, the messages are printed to
        // show which rule objected.
        if (esperado.isEmpty()) {
            EXPECT_TRUE(m.isEmpty()) << m.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        ASSERT_FALSE(m.isEmpty());
        // One item may collect several messages. The expected one only has to be among them, but
        // each of them has to begin with the item and the product.
        EXPECT_TRUE(m.join(QLatin1Char('\n')).contains(esperado)) << m.join(QLatin1Char('\n')).toStdString();
        for (const QString &linha : m)
            EXPECT_TRUE(linha.startsWith(QStringLiteral("Item 3 (produto 77): "))) << linha.toStdString();
    }
}

// Totals that are not the sum of their items, and the amounts of a base with
// cents: the rounding of each amount and the totals as the sums.
TEST(NFeWriterIbsCbs, TotalsAreTheSumsOfTheItems)
{
    std::vector<ibscbs::ValoresItem> itens;
    // The bases are chosen so that the order of rounding and adding matters, and the middle one is
    // so small that both of its taxes round to zero.
    for (const char *base : {"33.33", "0.55", "1234.56"}) {
        ibscbs::EntradaItem e;
        e.cst = QStringLiteral("000");
        e.cClassTrib = QStringLiteral("000001");
        e.vBC = Decimal::fromString(QString::fromLatin1(base));
        itens.push_back(ibscbs::CalcularItem(e, tabelasOficiais(), QDate(2026, 5, 4)));
    }
    // 0.03333 -> 0.03, 0.00055 -> 0.00, 1.23456 -> 1.23; CBS 0.29997, 0.00495, 11.11104
    EXPECT_EQ(itens[0].uf.vAmount, Decimal::fromString(QStringLiteral("0.03")));
    EXPECT_EQ(itens[1].uf.vAmount, Decimal());
    EXPECT_EQ(itens[2].cbs.vAmount, Decimal::fromString(QStringLiteral("11.11")));
    const ibscbs::Totais t = ibscbs::Somar(itens);
    EXPECT_EQ(t.vBC, Decimal::fromString(QStringLiteral("1268.44")));
    // 0.03 + 0.00 + 1.23. Applying 0.1% to the summed base of 1268.44 would give 1.26844 and thus
    // 1.27, so the total must not be calculated from the base.
    EXPECT_EQ(t.vIBS, Decimal::fromString(QStringLiteral("1.26")));
    // 0.30 + 0.00 + 11.11, where 0.9% of the summed base would round to 11.42.
    EXPECT_EQ(t.vCBS, Decimal::fromString(QStringLiteral("11.41")));
    EXPECT_TRUE(ibscbs::ConferirTotais(itens, t).isEmpty());
    ibscbs::Totais errado = t;
    errado.vIBS = Decimal::fromString(QStringLiteral("1.27")); // the document's IBS off by a cent
    // Exactly one message comes back, although the other totals are compared as well. Its amounts
    // use the decimal comma, unlike the XML.
    EXPECT_EQ(ibscbs::ConferirTotais(itens, errado),
              QStringList{QStringLiteral("O total vIBS do IBS/CBS (1,27) não é a soma dos itens (1,26).")});
    // the base leaves out the ICMS, PIS and COFINS and the discount, not the IPI
    ibscbs::ComponentesBase b;
    b.vProd = Decimal(1000), b.vFrete = Decimal(50), b.vDesc = Decimal(100), b.vICMS = Decimal(171);
    b.vPIS = Decimal::fromString(QStringLiteral("15.68")), b.vCOFINS = Decimal::fromString(QStringLiteral("72.20"));
    // 1000 + 50 - 100 - 171 - 15.68 - 72.20 = 691.12.
    EXPECT_EQ(ibscbs::BaseDoItem(b), Decimal::fromString(QStringLiteral("691.12")));
}

// A newer edition of a table stands beside the one in force: a document
// takes the edition published by its date (the first one before any), and
// the rates of the latest date not after it.
TEST(NFeWriterIbsCbs, EditionsOfTheTablesAndRatesByDate)
{
    ibscbs::Tabelas t;
    // Builds a table row under the column names of the official table. Both rows share the class
    // and the CST; the publication date tells the editions apart, and the NFC-e mark shows which
    // of them was picked.
    const auto classe = [](const char *atualizacao, const char *nfce) {
        return QVariantMap{{QStringLiteral("CCLASSTRIB"), QStringLiteral("000001")}, {QStringLiteral("CST"), QStringLiteral("000")},
                           {QStringLiteral("ATUALIZACAO"), QString::fromLatin1(atualizacao)},
                           {QStringLiteral("IND_NFE"), QStringLiteral("1")}, {QStringLiteral("IND_NFCE"), QString::fromLatin1(nfce)}};
    };
    t.AdicionarClassificacao(classe("2026-06-22", "1"));
    t.AdicionarClassificacao(classe("2026-10-01", "0"));
    // The later rates are added first, so the lookups below also show that the dates decide and
    // not the order of insertion.
    t.AdicionarAliquotas({QDate(2027, 1, 1), Decimal::fromString(QStringLiteral("0.05")), Decimal::fromString(QStringLiteral("0.05")),
                          Decimal::fromString(QStringLiteral("0.8"))});
    t.AdicionarAliquotas({QDate(2026, 1, 1), Decimal::fromString(QStringLiteral("0.1")), Decimal(), Decimal::fromString(QStringLiteral("0.9"))});
    EXPECT_TRUE(t.ClassificacaoDe(QStringLiteral("000001"), QDate(2026, 3, 1))->nfce);  // before both: the first
    EXPECT_TRUE(t.ClassificacaoDe(QStringLiteral("000001"), QDate(2026, 9, 30))->nfce);
    // The new edition counts from the day it is published; one day earlier the previous one still
    // applies.
    EXPECT_FALSE(t.ClassificacaoDe(QStringLiteral("000001"), QDate(2026, 10, 1))->nfce);
    // An unknown class gives a null pointer, so a caller has to test the result before using it.
    EXPECT_EQ(t.ClassificacaoDe(QStringLiteral("000002"), QDate(2026, 10, 1)), nullptr);
    // Rates do not fall back to the first entry the way the editions do: before the earliest date
    // there is no value at all.
    EXPECT_FALSE(t.AliquotasEm(QDate(2025, 12, 31)).has_value());
    EXPECT_EQ(t.AliquotasEm(QDate(2026, 12, 31))->cbs, Decimal::fromString(QStringLiteral("0.9")));
    // The first day of validity already takes the new rates, and the day before still has the old
    // CBS of 0.9.
    EXPECT_EQ(t.AliquotasEm(QDate(2027, 1, 1))->ibsMun, Decimal::fromString(QStringLiteral("0.05")));
}

// The regime normal is CRT 3 whether the company is of Lucro Presumido or
// Lucro Real: its documents carry the IBS and CBS.
TEST(NFeWriterIbsCbs, TheCrtOfTheCompanysRegime)
{
    // Both texts that begin with 02 give CRT 3, whatever words follow. An empty text is treated
    // like Simples Nacional and gives 1.
    const std::pair<const char *, const char *> casos[] = {
        {"01 - Simples Nacional", "1"}, {"02 - Lucro Presumido", "3"}, {"03 - Lucro Real", "3"}, {"02 - NORMAL", "3"}, {"", "1"}};
    for (const auto &[enquadramento, crt] : casos)
        EXPECT_EQ(CrtDaEmpresa(QString::fromLatin1(enquadramento)), QString::fromLatin1(crt)) << enquadramento;
}
