/*
 * Writes an NF-e as a run of open, text and close calls on a document writer kept per thread.
 * CriarXML chooses the target and, through Cabecalho, sets the version and empties the messages;
 * the Gerar methods then append their elements, so the order of the calls is the order of the XML.
 * The group objects hold only their own values and meet in the thread's writer and in estado,
 * whose version decides which elements some groups carry. Element text passes through the helper
 * texto, which maps it to the layout's characters. Nothing is complete until TNFe::Fechar closes
 * the document.
 */
#include "nfe_xml_writer.h"

#include "core/utils/conversion_error.h"
#include "core/utils/text_routines.h"
#include "edocs/component/document_writer.h"

namespace {

// Handed to the model below as its refusal callback, so a file failure in the generic writer
// surfaces as this module's own exception type.
[[noreturn]] void recusarNFe(const QString &mensagem) { throw ErroArquivoNFe(mensagem); }

const ModeloDocumentoXML ModeloNFe{"NF-e", "da NF-e", "NFe", nfe::NamespaceNFe, "infNFe", recusarNFe};

// the document this thread is writing, its layout version and its messages
thread_local EscritaDocumentoXML escrita(ModeloNFe);
struct Estado {
    QString versao;
    QStringList avisos;
};
// Cabecalho resets both fields and Fechar leaves them alone, so the messages can still be read
// after closing, until the same thread begins another document.
thread_local Estado estado;

// The comparison is exact: a version text such as "4.0" is neither 4.00 nor 3.10 and gets the
// elements of neither.
bool v400() { return estado.versao == QLatin1String("4.00"); }
bool v310() { return estado.versao == QLatin1String("3.10"); }

void abrir(const char *nome) { escrita.abrir(nome); }
void fechar() { escrita.fechar(); }

void texto(const char *nome, const QString &valor)
{
    // a text that still holds characters the layout refuses is mapped here
    // (and trimmed again); the free texts were mapped before their cut
    const QString leiaute = nfe::TextoLeiaute(valor);
    // The second trim runs only when the mapping changed something; a value that was already
    // within the layout's range is written with its outer blanks, so callers trim where that
    // matters. An empty value still writes its element.
    escrita.elemento(nome, (leiaute == valor ? valor : Aparar(leiaute)).toUtf8());
}
// an optional element: only with a value
void textoSe(const char *nome, const QString &valor)
{
    // The test sees the value as it comes in, before texto maps it, so free texts are mapped and
    // trimmed by the caller to make a blank one count as empty.
    if (!valor.isEmpty())
        texto(nome, valor);
}
void numero(const char *nome, double valor, int casas = 2) { texto(nome, nfe::Numero(valor, casas)); }
void numeroSePositivo(const char *nome, double valor, int casas = 2)
{
    // Zero and negative values leave the element out. The test is on the unrounded number: 0.004
    // at two places passes it and is written as "0.00".
    if (valor > 0)
        numero(nome, valor, casas);
}

int inteiroDe(const QString &cst)
{
    bool ok = false;
    // Read in base ten, so leading zeros are harmless: "00" gives 0 and "060" gives 60. An empty
    // text is no integer and throws like any other bad one.
    const int n = Aparar(cst).toInt(&ok);
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(cst));
    return n;
}

QString aparado(const QString &s) { return Aparar(nfe::TextoLeiaute(s)); }

// a free text cut to the length its element takes, after its characters are
// the layout's (and trimmed again, for the layout refuses a blank at either
// end)
QString ate(const QString &s, int n)
{
    // Mapping comes before the count because it can lengthen the text: one "…" becomes three
    // characters, and a cut made earlier could end up over n.
    const QString t = Aparar(nfe::TextoLeiaute(s));
    return t.size() <= n ? t : Aparar(t.left(n));
}

// the cEAN/cEANTrib of the layout: a valid GTIN, or "SEM GTIN" in 4.00 (the
// empty element in 3.10, whose schema has no such text)
QString gtin(const QString &codigo)
{
    const QString c = Aparar(codigo);
    // A code with a wrong length or check digit is replaced without a message in Avisos(), just
    // like an empty one.
    if (nfe::GTINValido(c))
        return c;
    return v400() ? QStringLiteral("SEM GTIN") : QString();
}

} // namespace

// ------------------------------------------------------------------ helpers

QString nfe::Numero(double valor, int casas) { return NumeroDocumentoXML(valor, casas); }

QString nfe::TextoLeiaute(const QString &texto)
{
    // The result holds only characters that a second pass keeps as they are, so mapping a text in
    // ate or aparado and again in texto does no harm.
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // Tested before the ranges below, which would otherwise drop the tab and line breaks as
        // controls and, for 0xA0, keep the no-break space as it is.
        if (u == u'\t' || u == u'\r' || u == u'\n' || u == 0xA0) {
            r += QLatin1Char(' ');
        } else if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            continue;
        } else if (u <= 0xFF) {
            r += c;
        } else if (u == 0x2010 || u == 0x2011 || u == 0x2012 || u == 0x2013 || u == 0x2014 || u == 0x2015 ||
                   u == 0x2212 || u == 0x2022) {
            r += QLatin1Char('-');
        } else if (u == 0x2018 || u == 0x2019 || u == 0x201A || u == 0x201B || u == 0x2032) {
            r += QLatin1Char('\'');
        } else if (u == 0x201C || u == 0x201D || u == 0x201E || u == 0x201F || u == 0x2033) {
            r += QLatin1Char('"');
        } else if (u == 0x20AC) {
            r += QStringLiteral("EUR");
        } else if (u == 0x2026) {
            r += QStringLiteral("...");
        } else if (!c.isSurrogate()) {
            // a letter with a mark the range lacks ("ŝ", "ő"): its plain letter
            const QString base = QString(c).normalized(QString::NormalizationForm_D);
            // Decomposition puts the plain letter first and the mark after it: "ő" becomes "o"
            // plus a combining accent, and only the "o" is kept. A character whose decomposition
            // does not start in ASCII, such as a Greek letter, is dropped. Surrogates never get
            // here, so an emoji vanishes with both its halves.
            if (!base.isEmpty() && base[0].unicode() >= 0x20 && base[0].unicode() < 0x7F)
                r += base[0];
        }
    }
    return r;
}

bool nfe::GTINValido(const QString &codigo)
{
    const int n = int(codigo.size());
    if (n != 8 && n != 12 && n != 13 && n != 14)
        return false;
    // Compared with '0' to '9' rather than by Unicode class, since the sum below subtracts '0' and
    // digits of other scripts would give it wrong values.
    for (QChar ch : codigo)
        if (ch < u'0' || ch > u'9')
            return false;
    // weights 3, 1, 3, ... from the right, the check digit left out
    int soma = 0;
    // peso alternates 3, 1, 3 through 4 - peso. For "12345670" the sum is 7*3 + 6 + 5*3 + 4 + 3*3
    // + 2 + 1*3 = 60.
    for (int i = n - 2, peso = 3; i >= 0; --i, peso = 4 - peso)
        soma += (codigo[i].unicode() - u'0') * peso;
    // The outer remainder turns a 10 into 0: with a sum of 60, 10 - 0 is 10 and the expected check
    // digit is 0.
    return (10 - soma % 10) % 10 == codigo[n - 1].unicode() - u'0';
}

// ------------------------------------------------------------------ document

void TNFe::CriarXML(const QString &Pasta, const QString &Chave, const QString &NomeArquivo, const QString &Versao,
                    QString &Arquivo)
{
    // The two parts are joined as they stand, so Pasta has to end with its separator. An empty
    // Pasta passes an empty path, and NomeArquivo is then ignored.
    escrita.criar(Pasta.isEmpty() ? QString() : Pasta + NomeArquivo);
    Cabecalho(Chave, Versao);
    Arquivo = escrita.caminho();
}

void TNFe::Cabecalho(const QString &Chave, const QString &Versao)
{
    // Set before any group is written, because v400 and v310 read it. Clearing the messages here
    // means those of the previous document must be collected before the next one starts.
    estado.versao = Versao;
    estado.avisos.clear();
    escrita.abrirDocumento({{"Id", QStringLiteral("NFe") + Chave}, {"versao", Versao}});
}

// TIMPOSTO, TTRANSPORTE and TCOBRANCA have a Fechar of their own that hides this one and closes
// only their elements; the document ends only through this method, called once the groups have
// closed theirs.
void TNFe::Fechar() { escrita.concluir(); } // closes infNFe and NFe

QString TNFe::Versao() { return estado.versao; }
QByteArray TNFe::Documento() { return escrita.documento(); }
QStringList TNFe::Avisos() { return estado.avisos; }

// ------------------------------------------------------------------ ide

void TIDENTIFICACAO::Gerar()
{
    abrir("ide");
    texto("cUF", cUF);
    texto("cNF", cNF);
    texto("natOp", ate(natOp, 60));
    // In 4.00 the payment is described by the pag group instead, which TPAGAMENTO writes only for
    // that version.
    if (v310())
        texto("indPag", indPag);
    texto("mod", aparado(mod));
    texto("serie", aparado(serie));
    texto("nNF", nNF);
    texto("dhEmi", dhEmi);
    textoSe("dhSaiEnt", dhSaiEnt);
    texto("tpNF", tpNF);
    texto("idDest", idDest);
    texto("cMunFG", cMunFG);
    texto("tpImp", tpImp);
    texto("tpEmis", tpEmis);
    texto("cDV", cDV);
    texto("tpAmb", tpAmb);
    texto("finNFe", finNFe);
    texto("indFinal", indFinal);
    texto("indPres", indPres);
    texto("procEmi", procEmi);
    texto("verProc", verProc);
    // The trimmed text is tested, so a refNFe of blanks leaves out the whole NFref group rather
    // than writing it around an empty reference.
    if (!aparado(refNFe).isEmpty()) {
        abrir("NFref");
        texto("refNFe", refNFe);
        fechar();
    }
    fechar();
}

// ------------------------------------------------------------------ emit

void TEMITENTE::Gerar()
{
    abrir("emit");
    const QString doc = aparado(CNPJ);
    // The length alone picks the element: 14 characters make a CNPJ, anything else a CPF. The
    // number must therefore come without punctuation, as "00.000.000/0000-00" has 18 characters
    // and would be taken for a CPF.
    texto(doc.size() == 14 ? "CNPJ" : "CPF", doc);
    texto("xNome", ate(aparado(xNome), 60));
    textoSe("xFant", ate(aparado(xFant), 60));
    abrir("enderEmit");
    texto("xLgr", ate(aparado(xLgr), 60));
    // A missing house number becomes "000" here but "SN" for the recipient.
    texto("nro", aparado(nro).isEmpty() ? QStringLiteral("000") : aparado(nro));
    texto("xBairro", ate(aparado(xBairro), 60));
    texto("cMun", aparado(cMun));
    texto("xMun", ate(aparado(xMun), 60));
    texto("UF", aparado(UF));
    texto("CEP", aparado(CEP));
    textoSe("cPais", aparado(cPais));
    textoSe("xPais", aparado(xPais));
    textoSe("fone", aparado(fone));
    fechar();
    texto("IE", aparado(IE));
    texto("CRT", aparado(CRT));
    fechar();
}

// ------------------------------------------------------------------ dest

void TDESTINATARIO::Gerar()
{
    abrir("dest");
    // UF is tested before pessoa, so a company abroad gets idEstrangeiro and no CNPJ. At home only
    // "J" leads to a CNPJ; any other pessoa, an empty one too, is written as a CPF.
    if (aparado(UF) == QLatin1String("EX")) {
        texto("idEstrangeiro", aparado(idEstrangeiro));
    } else if (aparado(pessoa) == QLatin1String("J")) {
        texto("CNPJ", aparado(CNPJ));
        if (aparado(CNPJ).isEmpty())
            estado.avisos << QStringLiteral("Falta Informar o CNPJ do Destinatário !");
    } else {
        texto("CPF", aparado(CPF));
    }
    texto("xNome", ate(aparado(xNome), 60));
    abrir("enderDest");
    texto("xLgr", ate(aparado(xLgr), 60));
    texto("nro", aparado(nro).isEmpty() ? QStringLiteral("SN") : aparado(nro));
    if (!aparado(xCpl).isEmpty())
        texto("xCpl", RemoverCaracteresEspeciais(xCpl).isEmpty() ? QStringLiteral(" ") : ate(aparado(xCpl), 60));
    texto("xBairro", ate(aparado(xBairro), 60));
    texto("cMun", aparado(cMun));
    texto("xMun", ate(aparado(xMun), 60));
    texto("UF", aparado(UF));
    texto("CEP", aparado(CEP).isEmpty() ? QStringLiteral("78900000") : aparado(CEP));
    textoSe("cPais", aparado(cPais));
    textoSe("xPais", aparado(xPais));
    textoSe("fone", aparado(fone));
    fechar();
    // Code "9" goes out alone, even if IE holds a text. With any other code, a filled IE is
    // written after the caller's indIEDest.
    if (indIEDest == QLatin1String("9")) {
        texto("indIEDest", indIEDest);
    } else if (!aparado(IE).isEmpty()) {
        texto("indIEDest", indIEDest);
        texto("IE", IE);
    } else {
        // This changes the object, not just the XML: without an IE the caller's code is replaced,
        // and indIEDest still reads "2" after Gerar returns.
        indIEDest = QStringLiteral("2");
        texto("indIEDest", indIEDest);
    }
    fechar();
}

// ------------------------------------------------------------------ det/prod

void TPRODUTO::Gerar()
{
    // det stays open when this method ends; only prod is closed. The item's taxes go inside it,
    // and TIMPOSTO::Fechar closes it, so each call here needs one there.
    abrir("det");
    // An attribute belongs to the start tag, so it has to be written before prod opens inside det.
    escrita.atributo("nItem", QString::number(nItem));
    abrir("prod");
    texto("cProd", ate(cProd, 60));
    texto("cEAN", gtin(cEAN));
    texto("xProd", ate(xProd, 120));
    texto("NCM", NCM);
    // Cleaned before the test in textoSe, so a CEST with nothing left after cleaning is omitted
    // instead of written empty.
    const QString cest = aparado(SomenteNumeros(CEST));
    textoSe("CEST", cest);
    texto("CFOP", CFOP);
    texto("uCom", aparado(uCom.left(2)));
    numero("qCom", qCom, 4);
    // Ten places keep a divided price close to its value: 10 / 3 goes out as 3.3333333333, where
    // two places would give 3.33.
    numero("vUnCom", vUnCom, 10);
    numero("vProd", vProd);
    texto("cEANTrib", gtin(cEANTrib));
    texto("uTrib", uTrib.left(2));
    numero("qTrib", qTrib, 4);
    numero("vUnTrib", vUnTrib, 10);
    numeroSePositivo("vFrete", vFrete);
    numeroSePositivo("vSeg", vSeg);
    numeroSePositivo("vDesc", vDesc);
    numeroSePositivo("vOutro", vOutro);
    texto("indTot", indTot);
    fechar();
}

void TIMPOSTO::Abrir() { abrir("imposto"); }

void TIMPOSTO::Fechar()
{
    // infAdProd stands beside imposto inside det, so imposto closes first and det last. The
    // lower-case fechar is the file's helper for one element, not this method.
    fechar();
    textoSe("infAdProd", ate(infAdProd, 500));
    fechar(); // det
}

// ------------------------------------------------------------------ ICMS

void TICMS::Gerar(const QString &cst)
{
    // The argument chooses the group and its fields, while the text written as CST or CSOSN comes
    // from the member CST, except for 201. The caller must keep the two in agreement.
    const int codigo = inteiroDe(cst);
    const char *grupo = nullptr;
    switch (codigo) {
    case 0: grupo = "ICMS00"; break;
    case 10: grupo = "ICMS10"; break;
    case 20: grupo = "ICMS20"; break;
    case 30: grupo = "ICMS30"; break;
    case 40: case 41: case 50: grupo = "ICMS40"; break;
    case 51: grupo = "ICMS51"; break;
    case 60: grupo = "ICMS60"; break;
    case 70: grupo = "ICMS70"; break;
    case 90: grupo = "ICMS90"; break;
    case 101: grupo = "ICMSSN101"; break;
    case 102: case 103: case 300: case 400: grupo = "ICMSSN102"; break;
    case 201: grupo = "ICMSSN201"; break;
    case 202: case 203: grupo = "ICMSSN202"; break;
    case 500: grupo = "ICMSSN500"; break;
    case 900: grupo = "ICMSSN900"; break;
    // Leaving before the first abrir keeps the nesting balanced: an unlisted code adds no ICMS
    // element at all, and imposto stays open for the next group.
    default: return;
    }
    // The codes from 100 up are the three-digit ones of the Simples Nacional, written as CSOSN;
    // the two-digit ones are written as CST.
    const bool simples = codigo >= 100;
    abrir("ICMS");
    abrir(grupo);
    texto("orig", codigo == 900 ? QStringLiteral("0") : orig);
    if (codigo != 201)
        texto(simples ? "CSOSN" : "CST", CST);
    else
        texto("CSOSN", QStringLiteral("201"));
    // the item's ST: base, rate and amount (groups 30, 70, 202/203)
    auto st = [this] {
        // An empty modBCST falls back to "0" in the groups that use this helper. Groups 10 and 201
        // write the member as it stands.
        texto("modBCST", aparado(modBCST).isEmpty() ? QStringLiteral("0") : aparado(modBCST));
        numeroSePositivo("pMVAST", pMVAST);
        numeroSePositivo("pRedBCST", pRedBCST);
        numero("vBCST", vBCST);
        numero("pICMSST", pICMSST, 4);
        numero("vICMSST", vICMSST);
    };
    switch (codigo) {
    case 0:
        texto("modBC", modBC);
        numero("vBC", vBC);
        numero("pICMS", pICMS);
        numero("vICMS", vICMS);
        // Rate and amount go together or not at all, decided by the amount: a pFCP with a zero
        // vFCP is left out, and so are both in 3.10.
        if (vFCP > 0 && v400()) {
            numero("pFCP", pFCP);
            numero("vFCP", vFCP);
        }
        break;
    case 10:
        texto("modBC", modBC);
        numero("vBC", vBC);
        numero("pICMS", pICMS, 4);
        numero("vICMS", vICMS);
        texto("modBCST", modBCST);
        // Written even at zero and with four places, unlike st(), which skips a zero pMVAST and
        // uses two. This is why group 10 does not call the helper.
        numero("pMVAST", pMVAST, 4);
        numeroSePositivo("pRedBCST", pRedBCST);
        numero("vBCST", vBCST);
        numero("pICMSST", pICMSST, 4);
        numero("vICMSST", vICMSST);
        break;
    case 20:
        texto("modBC", modBC);
        numero("pRedBC", pRedBC);
        numero("vBC", vBC);
        numero("pICMS", pICMS, 4);
        numero("vICMS", vICMS);
        break;
    case 30:
        st();
        break;
    case 51:
        // the operation's value as the base; the item's base, rate and amount
        texto("modBC", QStringLiteral("3"));
        numeroSePositivo("pRedBC", pRedBC);
        numero("vBC", vBC);
        numero("pICMS", pICMS, 4);
        numero("vICMS", vICMS);
        break;
    case 60:
        // In 3.10 the group ends after orig and CST; the retained amounts are written for 4.00
        // only.
        if (v400()) {
            numero("vBCSTRet", vBCSTRet);
            numero("pST", pST);
            numero("vICMSSTRet", vICMSSTRet);
            // the retained FCP goes as a whole: base, rate and amount
            if (pFCPSTRet > 0) {
                numero("vBCFCPSTRet", vBCFCPSTRet);
                numero("pFCPSTRet", pFCPSTRet);
                numero("vFCPSTRet", vFCPSTRet);
            }
        }
        break;
    case 70:
        texto("modBC", QStringLiteral("0"));
        numero("pRedBC", pRedBC);
        numero("vBC", vBC);
        numero("pICMS", pICMS, 4);
        numero("vICMS", vICMS);
        st();
        break;
    case 90:
        texto("modBC", QStringLiteral("0"));
        numero("vBC", vBC);
        numeroSePositivo("pRedBC", pRedBC);
        numero("pICMS", pICMS, 4);
        numero("vICMS", vICMS);
        break;
    // Both codes carry just the credit here; the base and ST fields of the object are not written
    // for them.
    case 101:
    case 900:
        numero("pCredSN", pCredSN);
        numero("vCredICMSSN", vCredICMSSN);
        break;
    case 201:
        texto("modBCST", modBCST);
        numeroSePositivo("pMVAST", pMVAST);
        numeroSePositivo("pRedBCST", pRedBCST);
        numero("vBCST", vBCST);
        numero("pICMSST", pICMSST, 4);
        numero("vICMSST", vICMSST);
        numero("pCredSN", pCredSN);
        numero("vCredICMSSN", vCredICMSSN);
        break;
    case 202:
    case 203:
        st();
        break;
    case 500:
        numero("vBCSTRet", vBCSTRet);
        // pST stands between the base and the amount, so the version test sits inside the sequence
        // rather than after it.
        if (v400())
            numero("pST", pST);
        numero("vICMSSTRet", vICMSSTRet);
        break;
    // Reached by 40, 41, 50, 102, 103, 300 and 400, whose groups hold only the origin and the
    // code. A code added to the first switch also lands here, without values, until it gets a case
    // of its own.
    default:
        break;
    }
    fechar();
    fechar();
}

// ------------------------------------------------------------------ ICMSUFDest

void TICMSUFDEST::Gerar()
{
    // The eight values are written even when zero, so whether the group appears is decided by
    // calling this method or not.
    abrir("ICMSUFDest");
    numero("vBCUFDest", vBCUFDest);
    numero("pFCPUFDest", pFCPUFDest);
    numero("pICMSUFDest", pICMSUFDest);
    numero("pICMSInter", pICMSInter);
    numero("pICMSInterPart", pICMSInterPart);
    numero("vFCPUFDest", vFCPUFDest);
    numero("vICMSUFDest", vICMSUFDest);
    numero("vICMSUFRemet", vICMSUFRemet);
    fechar();
}

// ------------------------------------------------------------------ IPI

bool TIPI::Tributado(const QString &cst)
{
    const int n = inteiroDe(cst);
    return n == 0 || n == 49 || n == 50 || n == 99;
}

void TIPI::Gerar(const QString &cst)
{
    const int n = inteiroDe(cst);
    const bool tributado = Tributado(cst);
    // The test comes before anything is opened, so a refused CST leaves no half-written IPI. For
    // example "03" goes to IPINT, "50" to IPITrib, and "60" only adds a message.
    if (!tributado && !((n >= 1 && n <= 5) || (n >= 51 && n <= 55))) {
        estado.avisos << QStringLiteral("cst IPI nao programada\rCST =%1").arg(cst);
        return;
    }
    abrir("IPI");
    texto("cEnq", aparado(cEnq));
    abrir(tributado ? "IPITrib" : "IPINT");
    // The argument is written as given, without padding, so it should arrive with its two digits:
    // "0" would count as taxed but go out as "0", not "00".
    texto("CST", cst);
    if (tributado) {
        numero("vBC", vBC);
        numero("pIPI", pIPI, 4);
        numero("vIPI", vIPI);
    }
    fechar();
    fechar();
}

// ------------------------------------------------------------------ PIS/COFINS

namespace {

// PIS and COFINS share their groups; `raiz` is "PIS" or "COFINS"
void pisCofins(const char *raiz, const QString &cst, double vBC, double aliquota, double valor)
{
    const int n = inteiroDe(cst);
    const QByteArray r(raiz);
    // Decides both the suffix of the group's name and whether amounts follow. 1 and 2 give Aliq, 4
    // to 9 NT, and the listed ranges Outr; 3 matches none and ends in a message.
    enum { Aliq, NT, Outr, Nenhum } grupo = Nenhum;
    if (n == 1 || n == 2)
        grupo = Aliq;
    else if (n >= 4 && n <= 9) // 05: ST charged at the single rate, no amount on the item
        grupo = NT;
    else if ((n >= 49 && n <= 56) || (n >= 60 && n <= 67) || (n >= 70 && n <= 75) || n == 98 || n == 99)
        grupo = Outr;
    if (grupo == Nenhum) {
        estado.avisos << QStringLiteral("cst %1 nao programada\rCST =%2").arg(QString::fromLatin1(r), cst);
        return;
    }
    abrir(r.constData());
    // Kept in a variable because abrir takes a bare pointer to its characters. With "PIS" and CST
    // "06" the name is "PISNT", and only the CST is written inside it.
    const QByteArray nome = r + (grupo == Aliq ? "Aliq" : grupo == NT ? "NT" : "Outr");
    abrir(nome.constData());
    // the CST as given, in two digits (02, the differentiated rate, is a CST of its own)
    texto("CST", QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    if (grupo != NT) {
        numero("vBC", vBC);
        // The element names are built from the root, "pPIS" or "pCOFINS". The rate has four places
        // in the Aliq group and two in Outr.
        numero(("p" + r).constData(), aliquota, grupo == Aliq ? 4 : 2);
        numero(("v" + r).constData(), valor);
    }
    fechar();
    fechar();
}

} // namespace

void TPIS::Gerar(const QString &cst) { pisCofins("PIS", cst, vBC, pPIS, vPIS); }
void TCOFINS::Gerar(const QString &cst) { pisCofins("COFINS", cst, vBC, pCOFINS, vCOFINS); }

// ------------------------------------------------------------------ ISSQN

void TISSQN::Gerar()
{
    // Opens inside imposto, which must already be open. The base, rate and amount are written even
    // when zero.
    abrir("ISSQN");
    numero("vBC", vBC);
    numero("vAliq", vAliq, 4);
    numero("vISSQN", vISSQN);
    texto("cMunFG", cMunFG);
    texto("cListServ", cListServ);
    texto("indISS", QStringLiteral("1"));
    texto("indIncentivo", QStringLiteral("2"));
    fechar();
}

// ------------------------------------------------------------------ total

void TTOTAL::Gerar()
{
    abrir("total");
    abrir("ICMSTot");
    numero("vBC", vBC);
    numero("vICMS", vICMS);
    numero("vICMSDeson", vICMSDeson);
    numero("vFCPUFDest", vFCPUFDest);
    numero("vICMSUFDest", vICMSUFDest);
    numero("vICMSUFRemet", vICMSUFRemet);
    // The elements that exist only in 4.00 are spread through the sequence, so each is tested at
    // its own place; gathering them in one block would change the order of the XML.
    if (v400())
        numero("vFCP", vFCP);
    numero("vBCST", vBCST);
    numero("vST", vST);
    if (v400()) {
        numero("vFCPST", vFCPST);
        numero("vFCPSTRet", vFCPSTRet);
    }
    numero("vProd", vProd);
    numero("vFrete", vFrete);
    numero("vSeg", vSeg);
    numero("vDesc", vDesc);
    numero("vII", vII);
    numero("vIPI", vIPI);
    if (v400())
        numero("vIPIDevol", vIPIDevol);
    numero("vPIS", vPIS);
    numero("vCOFINS", vCOFINS);
    numero("vOutro", vOutro);
    numero("vNF", vNF);
    fechar();
    // Both pointers are borrowed: the objects behind them must live until this call, and a null
    // one leaves its group out.
    if (issqn) {
        abrir("ISSQNtot");
        // The amounts appear only above zero, but dCompet is written whenever the group is, so it
        // must be filled.
        numeroSePositivo("vServ", issqn->vServ);
        numeroSePositivo("vBC", issqn->vBC);
        numeroSePositivo("vISS", issqn->vISS);
        numeroSePositivo("vPIS", issqn->vPIS);
        numeroSePositivo("vCOFINS", issqn->vCOFINS);
        texto("dCompet", issqn->dCompet);
        fechar();
    }
    // Called before total closes, because IBSCBSTot is its child. The name here is the member
    // pointer, which hides the namespace ibscbs inside this class.
    if (ibscbs)
        ibscbs->Gerar();
    fechar();
}

// ------------------------------------------------------------------ IBS/CBS

namespace {

// the reform's amounts (2 places) and rates (4 places)
void valorRtc(const char *nome, const Decimal &v) { texto(nome, ArredondarDinheiro(v).toString(2, QLatin1Char('.'))); }
void taxaRtc(const char *nome, const Decimal &v) { texto(nome, v.round(4).toString(4, QLatin1Char('.'))); }

// gIBSUF, gIBSMun or gCBS: the rate, the deferral, the reduction, the amount
void parcelaIbsCbs(const char *grupo, const char *aliquota, const char *valor, const ibscbs::Parcela &p,
                   const ibscbs::ValoresItem &v)
{
    // The names and p belong to one share, while v is the whole item: its dif and red flags open
    // the same subgroups in the state, municipal and CBS shares alike.
    abrir(grupo);
    taxaRtc(aliquota, p.p);
    if (v.dif) {
        abrir("gDif");
        // The deferral rate is the item's and so repeats in each share; the deferred amount beside
        // it is the share's own.
        taxaRtc("pDif", v.pDif);
        valorRtc("vDif", p.vDif);
        fechar();
    }
    if (v.red) {
        abrir("gRed");
        taxaRtc("pRedAliq", p.pRedAliq);
        taxaRtc("pAliqEfet", p.pAliqEfet);
        fechar();
    }
    valorRtc(valor, p.vAmount);
    fechar();
}

void creditoPresumido(const char *grupo, const Decimal &p, const Decimal &v)
{
    abrir(grupo);
    taxaRtc("pCredPres", p);
    valorRtc("vCredPres", v);
    fechar();
}

} // namespace

void TIBSCBS::Gerar() const
{
    using ibscbs::Grupo;
    const ibscbs::ValoresItem &v = valores;
    abrir("IBSCBS");
    texto("CST", v.cst);
    texto("cClassTrib", v.cClassTrib);
    // Writes one group at most. With Nenhum the element holds just the CST and the classification.
    switch (v.grupo) {
    case Grupo::IBSCBS:
        abrir("gIBSCBS");
        valorRtc("vBC", v.vBC);
        parcelaIbsCbs("gIBSUF", "pIBSUF", "vIBSUF", v.uf, v);
        parcelaIbsCbs("gIBSMun", "pIBSMun", "vIBSMun", v.mun, v);
        valorRtc("vIBS", v.vIBS);
        parcelaIbsCbs("gCBS", "pCBS", "vCBS", v.cbs, v);
        // Still inside gIBSCBS, after the three shares, so it can only appear for items of that
        // group.
        if (v.tribRegular) {
            abrir("gTribRegular");
            texto("CSTReg", v.cstReg);
            texto("cClassTribReg", v.cClassTribReg);
            taxaRtc("pAliqEfetRegIBSUF", v.pRegUF);
            valorRtc("vTribRegIBSUF", v.vRegUF);
            taxaRtc("pAliqEfetRegIBSMun", v.pRegMun);
            valorRtc("vTribRegIBSMun", v.vRegMun);
            taxaRtc("pAliqEfetRegCBS", v.pRegCBS);
            valorRtc("vTribRegCBS", v.vRegCBS);
            fechar();
        }
        fechar();
        break;
    case Grupo::Mono:
        // the monofásico amounts go by quantity and ad rem rates the
        // register does not keep: the item's totals stand at zero
        abrir("gIBSCBSMono");
        valorRtc("vTotIBSMonoItem", Decimal());
        valorRtc("vTotCBSMonoItem", Decimal());
        fechar();
        break;
    case Grupo::TransfCred:
        abrir("gTransfCred");
        valorRtc("vIBS", v.vIBSMovido);
        valorRtc("vCBS", v.vCBSMovido);
        fechar();
        break;
    case Grupo::AjusteCompet:
        abrir("gAjusteCompet");
        texto("competApur", v.competApur);
        valorRtc("vIBS", v.vIBSMovido);
        valorRtc("vCBS", v.vCBSMovido);
        fechar();
        break;
    case Grupo::Nenhum:
        break;
    }
    // This group follows gIBSCBS as a sibling, hence the place after the switch. The second
    // condition ignores a credPres flag on an item of another group. Inside, the IBS and CBS
    // credits are independent, and either may be missing.
    if (v.credPres && v.grupo == Grupo::IBSCBS) {
        abrir("gCredPresOper");
        valorRtc("vBCCredPres", v.vBCCredPres);
        texto("cCredPres", v.cCredPres);
        if (v.gIBSCredPres)
            creditoPresumido("gIBSCredPres", v.pCredPresIBS, v.vCredPresIBS);
        if (v.gCBSCredPres)
            creditoPresumido("gCBSCredPres", v.pCredPresCBS, v.vCredPresCBS);
        fechar();
    }
    fechar();
}

void TIBSCBSTOT::Gerar() const
{
    const ibscbs::Totais &t = totais;
    abrir("IBSCBSTot");
    valorRtc("vBCIBSCBS", t.vBC);
    // both subgroups, or neither when no item carries an amount
    const bool comValores = t.comIBS() || t.comCBS();
    // If only the IBS carries an amount, gCBS is still written with its values at "0.00", and the
    // other way round.
    if (comValores) {
        abrir("gIBS");
        abrir("gIBSUF");
        valorRtc("vDif", t.vDifUF);
        // vDevTrib, like vCredPresCondSus further down, has no source in the totals and is written
        // as a constant zero.
        valorRtc("vDevTrib", Decimal());
        valorRtc("vIBSUF", t.vIBSUF);
        fechar();
        abrir("gIBSMun");
        valorRtc("vDif", t.vDifMun);
        valorRtc("vDevTrib", Decimal());
        valorRtc("vIBSMun", t.vIBSMun);
        fechar();
        valorRtc("vIBS", t.vIBS);
        valorRtc("vCredPres", t.vCredPresIBS);
        valorRtc("vCredPresCondSus", Decimal());
        fechar();
    }
    if (comValores) {
        abrir("gCBS");
        valorRtc("vDif", t.vDifCBS);
        valorRtc("vDevTrib", Decimal());
        valorRtc("vCBS", t.vCBS);
        valorRtc("vCredPres", t.vCredPresCBS);
        valorRtc("vCredPresCondSus", Decimal());
        fechar();
    }
    fechar();
}

// ------------------------------------------------------------------ transp

void TTRANSPORTE::Abrir() { abrir("transp"); }
// Closes the transp that Abrir opened. The vehicle and the volumes are written between the two
// calls, which is why Gerar leaves it open.
void TTRANSPORTE::Fechar() { fechar(); }

void TTRANSPORTE::Gerar()
{
    // For "9" the mode is the whole content: a carrier filled in the object is not written.
    if (modFrete == QLatin1String("9")) {
        texto("modFrete", modFrete);
        return;
    }
    if (modFrete != QLatin1String("0") && modFrete != QLatin1String("1") && modFrete != QLatin1String("2")) {
        // Neither modFrete nor transporta is written in this case, but transp is still open, so
        // the caller has to call Fechar as usual.
        estado.avisos << QStringLiteral("Modalidade de frete errada !!!\rModalidade:%1").arg(modFrete);
        return;
    }
    texto("modFrete", modFrete);
    abrir("transporta");
    // pessoa and a filled number must agree: an "F" with only a CNPJ gets no document number.
    // transporta itself is opened in any case, even if nothing follows inside.
    if (pessoa == QLatin1String("F") && !CPF.isEmpty())
        texto("CPF", CPF);
    if (pessoa == QLatin1String("J") && !CNPJ.isEmpty())
        texto("CNPJ", CNPJ);
    textoSe("xNome", ate(aparado(xNome), 60));
    textoSe("IE", IE);
    textoSe("xEnder", ate(aparado(xEnder), 60));
    textoSe("xMun", ate(aparado(xMun), 60));
    textoSe("UF", UF);
    fechar();
}

void TVEICULO::Gerar()
{
    // The plate decides for the whole group; UF or RNTC without it are not written.
    if (aparado(placa).isEmpty())
        return;
    abrir("veicTransp");
    texto("placa", placa);
    texto("UF", UF);
    if (!aparado(RNTC).isEmpty())
        texto("RNTC", RNTC);
    fechar();
}

void TVOLUMES::Gerar()
{
    // vol is written even when the object is empty, while its children appear only with a value.
    // Counts go without decimals and weights with three.
    abrir("vol");
    numeroSePositivo("qVol", qVol, 0);
    textoSe("esp", ate(aparado(esp), 60));
    textoSe("marca", ate(aparado(marca), 60));
    numeroSePositivo("nVol", nVol, 0);
    numeroSePositivo("pesoL", pesoL, 3);
    numeroSePositivo("pesoB", pesoB, 3);
    fechar();
}

// ------------------------------------------------------------------ cobr

void TCOBRANCA::Abrir() { abrir("cobr"); }
void TCOBRANCA::Fechar() { fechar(); }

void TCOBRANCA::Gerar()
{
    // Needs cobr open, and goes before the instalments, as fat stands ahead of dup. Its amounts
    // are written even when zero.
    abrir("fat");
    texto("nFat", nFat);
    numero("vOrig", vOrig);
    numero("vDesc", vDesc);
    numero("vLiq", vLiq);
    fechar();
}

void TDUPLICATA::Gerar()
{
    // One call writes one instalment, between TCOBRANCA::Abrir and TCOBRANCA::Fechar. dVenc is not
    // checked or converted, so it must already be yyyy-mm-dd.
    abrir("dup");
    texto("nDup", nDup);
    texto("dVenc", dVenc);
    numero("vDup", vDup);
    fechar();
}

// ------------------------------------------------------------------ pag

void TPAGAMENTO::Gerar()
{
    // The version is tested here, so callers can call this for either layout; in 3.10 the payment
    // goes only as indPag in ide.
    if (!v400())
        return;
    // Overwrites the member, so a vPag set by the caller is lost and reads 0 after the call.
    if (tPag == QLatin1String("90"))
        vPag = 0;
    abrir("pag");
    abrir("detPag");
    texto("tPag", tPag);
    numero("vPag", vPag);
    if (cartao) {
        abrir("card");
        texto("tpIntegra", QStringLiteral("2"));
        fechar();
    }
    fechar();
    // The change belongs to pag and not to detPag, so it follows the first fechar. Each call
    // writes a complete pag with a single detPag.
    numeroSePositivo("vTroco", vTroco);
    fechar();
}

// ------------------------------------------------------------------ infAdic

void TINFORMACAO::Gerar()
{
    const QString fisco = aparado(infAdFisco);
    QString complementar = infCpl;
    // Done before aparado, which would turn the breaks into blanks: "A\nB" becomes "AB" here,
    // while the same text in infAdFisco becomes "A B".
    complementar.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    complementar = aparado(complementar);
    // Both texts are already mapped and trimmed at this point, so one made only of blanks or
    // dropped characters counts as empty and does not open infAdic.
    if (fisco.isEmpty() && complementar.isEmpty())
        return;
    abrir("infAdic");
    textoSe("infAdFisco", ate(fisco, 2000));
    textoSe("infCpl", ate(complementar, 5000));
    fechar();
}
