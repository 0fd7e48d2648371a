/*
 * Turns the bytes of an NF-e, a CT-e or an NF-e cancellation into a DocumentoXML held in memory.
 * LerDocumentoXML parses the text, picks the kind by the root element and hands the inner group to
 * lerNFe or lerCTe, which copy its values through the small node helpers. Those helpers accept a
 * null node, so a missing group ends as empty texts and zero totals instead of a failure. A total
 * too large for Decimal travels as an exception from numero to lerNumeros, which drops the
 * half-filled document. The remaining functions derive display texts and the inbound or outbound
 * kind from what was read and keep no state.
 */
#include "nfe_xml_reader.h"

#include "core/korvat/korvat.h"
#include "core/utils/text_routines.h"
#include "edocs/component/xml_tools.h"

#include <libxml/tree.h>

namespace
{

// Matches the local name alone, as libxml2 keeps the namespace prefix apart from n->name. The null
// test lets callers pass the result of a failed look-up straight in.
bool nomeDe(const xmlNode *n, const char *nome)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome);
}

// the element children of `pai` of that local name, in document order
std::vector<xmlNode *> filhos(xmlNode *pai, const char *nome)
{
    // The pointers belong to the parsed document, so they are valid just while its Doc lives. A
    // null parent gives an empty list, and loops over it simply do nothing.
    std::vector<xmlNode *> r;
    for (xmlNode *n = pai ? pai->children : nullptr; n; n = n->next)
        if (nomeDe(n, nome))
            r.push_back(n);
    return r;
}

xmlNode *filho(xmlNode *pai, const char *nome)
{
    // Looks at direct children, not deeper, so chained calls such as filho(filho(inf, "total"),
    // "ICMSTot") follow an exact path. A null parent returns null, which keeps such chains from
    // needing tests in between.
    for (xmlNode *n = pai ? pai->children : nullptr; n; n = n->next)
        if (nomeDe(n, nome))
            return n;
    return nullptr;
}

// the text of the first element of that name in the group, empty without group
QString valor(xmlNode *grupo, const char *nome) { return grupo ? xmlnfe::texto(grupo, nome) : QString(); }

// a number of the file with more digits than any number holds: the file is
// refused, naming the element
struct NumeroForaDaFaixa {
    // The element's name as the file writes it, such as "vNF", because lerNumeros shows it to the
    // user.
    QString campo;
};

// the decimal of an element ("." as separator); 0 when empty or not a number
Decimal numero(xmlNode *grupo, const char *nome)
{
    try {
        // TrocaPonto turns empty or unreadable text into 0 but lets DecimalOverflow through. It is
        // exchanged here for an exception that knows the element's name.
        return TrocaPonto(valor(grupo, nome));
    } catch (const DecimalOverflow &) {
        throw NumeroForaDaFaixa{QString::fromLatin1(nome)};
    }
}
// the same, "0" when missing (the tax columns of the grid)
QString valorOuZero(xmlNode *grupo, const char *nome)
{
    // An item without an IPI group, for example, gets "0" in its four IPI columns, so those cells
    // are not left blank.
    const QString v = valor(grupo, nome);
    return v.isEmpty() ? QStringLiteral("0") : v;
}

QString atributo(xmlNode *n, const char *nome)
{
    if (!n)
        return {};
    // xmlGetProp allocates its result, so the text is copied into the QString before xmlFree
    // releases it. A missing attribute gives null and ends as an empty text.
    xmlChar *v = xmlGetProp(n, BAD_CAST nome);
    const QString r = v ? QString::fromUtf8(reinterpret_cast<const char *>(v)) : QString();
    xmlFree(v);
    return r;
}

// "yyyy-mm-dd" of a date or of a date and time
QDate data(const QString &texto) { return QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd")); }

// the key of an Id attribute: what follows its prefix ("NFe", "CTe", "ID")
QString chaveDe(xmlNode *n, const QString &prefixo)
{
    // An Id "NFe" followed by 44 digits loses its three letters, and at most 44 characters are
    // kept. The length is not checked here: a shorter Id gives a shorter key, which the
    // cancellation branch of LerDocumentoXML tests for.
    const QString id = atributo(n, "Id").trimmed();
    return id.startsWith(prefixo) ? id.mid(prefixo.size(), 44) : id.left(44);
}

ParteXML parte(xmlNode *g)
{
    ParteXML p;
    if (!g)
        return p;
    // The NF-e keeps the address one level down (enderEmit, enderDest), so these reads rely on
    // valor finding names below the group and not just among its direct children.
    p.xNome = valor(g, "xNome");
    p.xFant = valor(g, "xFant");
    // Without a trade name the legal name stands in, so xFant is empty only when xNome is too.
    if (p.xFant.isEmpty())
        p.xFant = p.xNome;
    p.CPF = valor(g, "CPF");
    p.CNPJ = valor(g, "CNPJ");
    p.IE = valor(g, "IE");
    p.xLgr = valor(g, "xLgr");
    p.xBairro = valor(g, "xBairro");
    p.nro = valor(g, "nro");
    p.CEP = valor(g, "CEP");
    p.xMun = valor(g, "xMun");
    p.UF = valor(g, "UF");
    p.cMun = valor(g, "cMun");
    // the eight digits after the area code
    p.fone = valor(g, "fone").mid(2, 8);
    p.CRT = valor(g, "CRT");
    return p;
}

QStringList itemNFe(xmlNode *det, int n)
{
    QStringList c;
    // The row gets its full width first, as the assignments below go by index. ColCodigo is left
    // empty for the product look-up.
    for (int i = 0; i < ColunasProduto; ++i)
        c << QString();
    xmlNode *prod = filho(det, "prod");
    xmlNode *imposto = filho(det, "imposto");
    // The number comes from the position among the det elements, starting at 1, and not from an
    // attribute of the file.
    c[ColItem] = QString::number(n);
    c[ColProdutoXML] = valor(prod, "cProd");
    c[ColDescricao] = valor(prod, "xProd").left(70);
    c[ColNCM] = valor(prod, "NCM");
    c[ColEAN] = valor(prod, "cEAN");
    // The first two digits of the NCM: "84713012" gives "84". It must follow the NCM assignment
    // above.
    c[ColGenero] = c[ColNCM].left(2);
    c[ColCFOP] = valor(prod, "CFOP");
    c[ColQuantidade] = valor(prod, "qCom");
    c[ColUnitario] = valor(prod, "vUnCom");
    c[ColDesconto] = valor(prod, "vDesc");
    c[ColMedida] = valor(prod, "uCom");
    c[ColFrete] = valor(prod, "vFrete");

    // ICMS wraps one inner group named after the tax situation (ICMS00, ICMSSN102 and so on).
    // Reading by name from the wrapper spares a case for each of them.
    xmlNode *icms = filho(imposto, "ICMS");
    // an item under the Simples Nacional carries its CSOSN instead of a CST
    QString cst = valor(icms, "CST");
    if (cst.isEmpty())
        cst = valor(icms, "CSOSN");
    c[ColCstIcms] = cst.isEmpty() ? QStringLiteral("0") : cst;
    c[ColBcIcms] = valorOuZero(icms, "vBC");
    c[ColAliquotaIcms] = valorOuZero(icms, "pICMS");
    c[ColValorIcms] = valorOuZero(icms, "vICMS");
    c[ColTotalST] = valorOuZero(icms, "vICMSST");
    xmlNode *pis = filho(imposto, "PIS");
    c[ColCstPis] = valorOuZero(pis, "CST");
    c[ColBcPis] = valorOuZero(pis, "vBC");
    c[ColAliquotaPis] = valorOuZero(pis, "pPIS");
    c[ColValorPis] = valorOuZero(pis, "vPIS");
    xmlNode *cofins = filho(imposto, "COFINS");
    c[ColCstCofins] = valorOuZero(cofins, "CST");
    c[ColBcCofins] = valorOuZero(cofins, "vBC");
    c[ColAliquotaCofins] = valorOuZero(cofins, "pCOFINS");
    c[ColValorCofins] = valorOuZero(cofins, "vCOFINS");
    xmlNode *ipi = filho(imposto, "IPI");
    c[ColCstIpi] = valorOuZero(ipi, "CST");
    c[ColBcIpi] = valorOuZero(ipi, "vBC");
    c[ColAliquotaIpi] = valorOuZero(ipi, "pIPI");
    c[ColValorIpi] = valorOuZero(ipi, "vIPI");
    return c;
}

void lerNFe(xmlNode *inf, DocumentoXML &d, const QDate &hoje)
{
    d.chave = chaveDe(inf, QStringLiteral("NFe"));
    xmlNode *ide = filho(inf, "ide");
    d.tpNF = valor(ide, "tpNF").trimmed();
    // Older layouts give a plain date in dEmi, later ones a date and time in dhEmi. Both end
    // alike, since data() takes ten characters: "2024-03-15T10:20:00-03:00" becomes 15 March 2024.
    QString emi = valor(ide, "dEmi");
    if (emi.isEmpty())
        emi = valor(ide, "dhEmi");
    d.emissao = data(emi);
    QString sai = valor(ide, "dSaiEnt");
    if (sai.isEmpty())
        sai = valor(ide, "dhSaiEnt");
    // A missing exit date takes the emission date, so emissao must be read first. A text that is
    // present but is no date leaves an invalid QDate.
    d.saida = sai.isEmpty() ? d.emissao : data(sai);
    d.nNF = valor(ide, "nNF");
    d.mod = valor(ide, "mod");
    d.serie = valor(ide, "serie");
    d.emitente = parte(filho(inf, "emit"));
    d.destinatario = parte(filho(inf, "dest"));

    int n = 0;
    for (xmlNode *det : filhos(inf, "det"))
        d.itens.push_back(itemNFe(det, ++n));

    xmlNode *transp = filho(inf, "transp");
    xmlNode *transporta = filho(transp, "transporta");
    d.transp.xNome = valor(transporta, "xNome");
    d.transp.xEnder = valor(transporta, "xEnder");
    d.transp.xMun = valor(transporta, "xMun");
    d.transp.UF = valor(transporta, "UF");
    d.transp.CNPJ = valor(transporta, "CNPJ");
    d.transp.CPF = valor(transporta, "CPF");
    d.transp.IE = valor(transporta, "IE");
    xmlNode *veic = filho(transp, "veicTransp");
    d.transp.placa = valor(veic, "placa");
    d.transp.RNTC = valor(veic, "RNTC");
    // Takes the first vol group; further volume groups of the document are not added up.
    xmlNode *vol = filho(transp, "vol");
    d.transp.qVol = valor(vol, "qVol");
    d.transp.esp = valor(vol, "esp");
    d.transp.pesoB = valor(vol, "pesoB");
    d.transp.pesoL = valor(vol, "pesoL");

    xmlNode *tot = filho(filho(inf, "total"), "ICMSTot");
    TotaisXML &t = d.totais;
    t.vBC = numero(tot, "vBC");
    t.vICMS = numero(tot, "vICMS");
    t.vBCST = numero(tot, "vBCST");
    t.vST = numero(tot, "vST");
    t.vProd = numero(tot, "vProd");
    t.vFrete = numero(tot, "vFrete");
    t.vSeg = numero(tot, "vSeg");
    t.vDesc = numero(tot, "vDesc");
    t.vIPI = numero(tot, "vIPI");
    t.vPIS = numero(tot, "vPIS");
    t.vCOFINS = numero(tot, "vCOFINS");
    t.vNF = numero(tot, "vNF");
    // This group sits beside ICMSTot under total. The IBS and CBS values are read from their own
    // subgroups, gIBS and gCBS.
    xmlNode *ibscbs = filho(filho(inf, "total"), "IBSCBSTot");
    t.vBCIBSCBS = numero(ibscbs, "vBCIBSCBS");
    t.vIBS = numero(filho(ibscbs, "gIBS"), "vIBS");
    t.vCBS = numero(filho(ibscbs, "gCBS"), "vCBS");

    // A document without cobr yields no nodes here, so duplicatas stays empty.
    for (xmlNode *dup : filhos(filho(inf, "cobr"), "dup")) {
        DuplicataXML p;
        p.nDup = valor(dup, "nDup");
        const QString venc = valor(dup, "dVenc");
        p.vencimento = venc.isEmpty() ? hoje : data(venc);
        p.valor = numero(dup, "vDup");
        d.duplicatas.push_back(p);
    }
}

// A freight bill enters as one freight item: its value is what the carrier
// charges (the service's total), the goods' invoice values only when the
// document gives no service total.
void lerCTe(xmlNode *inf, DocumentoXML &d)
{
    d.chave = chaveDe(inf, QStringLiteral("CTe"));
    xmlNode *ide = filho(inf, "ide");
    d.tpNF = valor(ide, "tpCTe").trimmed();
    d.emissao = data(valor(ide, "dhEmi"));
    d.saida = d.emissao;
    d.nNF = valor(ide, "nCT");
    d.mod = valor(ide, "mod");
    d.serie = valor(ide, "serie");
    d.emitente = parte(filho(inf, "emit"));
    d.destinatario = parte(filho(inf, "dest"));

    xmlNode *infNF = xmlnfe::achar(inf, "infNF");
    TotaisXML &t = d.totais;
    // Provisional values: when the service total exists, the block below replaces them all.
    t.vBC = numero(infNF, "vBC");
    t.vICMS = numero(infNF, "vICMS");
    t.vBCST = numero(infNF, "vBCST");
    t.vST = numero(infNF, "vST");
    t.vProd = numero(infNF, "vProd");
    t.vNF = numero(infNF, "vNF");
    if (xmlNode *prest = filho(inf, "vPrest"); prest && !valor(prest, "vTPrest").isEmpty()) {
        // A vTPrest of 350.00 makes both vNF and vProd 350.00. The ICMS base and value then come
        // from the freight's own tax group, and the ST fields are zeroed so that nothing of the
        // goods' invoice remains mixed in.
        t.vNF = t.vProd = numero(prest, "vTPrest");
        xmlNode *icms = filho(filho(inf, "imp"), "ICMS");
        t.vBC = numero(icms, "vBC");
        t.vICMS = numero(icms, "vICMS");
        t.vBCST = t.vST = Decimal();
    }

    QStringList c;
    // Unlike an NF-e row, the columns start as "0.00", which is why the EAN has to be blanked
    // explicitly below.
    for (int i = 0; i < ColunasProduto; ++i)
        c << QStringLiteral("0.00");
    c[ColCodigo] = QStringLiteral("1");
    c[ColItem] = QStringLiteral("1");
    c[ColProdutoXML] = QStringLiteral("0000001");
    c[ColDescricao] = (QStringLiteral("FRETE - ") + d.emitente.xNome).left(70);
    c[ColNCM] = QStringLiteral("00000000");
    c[ColEAN] = QString();
    c[ColGenero] = QStringLiteral("0");
    c[ColCFOP] = QStringLiteral("6353");
    c[ColQuantidade] = QStringLiteral("1");
    // Must come after the totals are settled above. The "." separator is the one TrocaPonto
    // expects when the row is read back as numbers.
    c[ColUnitario] = t.vNF.toString(2, QLatin1Char('.'));
    c[ColDesconto] = QStringLiteral("0.00");
    c[ColCstIcms] = QStringLiteral("90");
    c[ColCstPis] = c[ColCstCofins] = QStringLiteral("99");
    c[ColCstIpi] = QStringLiteral("49");
    c[ColMedida] = QStringLiteral("FRETE");
    d.itens.push_back(c);
}

} // namespace

QStringList TitulosProduto()
{
    // The order must follow enum ColunaProduto, thirty entries in both, because the grid pairs
    // titles and cells by position. "Alíquota" stands four times, so a column cannot be found by
    // its title.
    return {QStringLiteral("Código"), QStringLiteral("Item"), QStringLiteral("Produto XML"), QStringLiteral("Descrição"),
            QStringLiteral("NCM"), QStringLiteral("EAN13"), QStringLiteral("GENERO"), QStringLiteral("CFOP"),
            QStringLiteral("Quantidade"), QStringLiteral("Vlr Unitário"), QStringLiteral("Desconto"),
            QStringLiteral("CST Icms"), QStringLiteral("BC Icms"), QStringLiteral("Alíquota"), QStringLiteral("Vlr Icms"),
            QStringLiteral("CST Pis"), QStringLiteral("BC Pis"), QStringLiteral("Alíquota"), QStringLiteral("Vlr Pis"),
            QStringLiteral("CST Cofins"), QStringLiteral("BC Cofins"), QStringLiteral("Alíquota"),
            QStringLiteral("Vlr Cofins"), QStringLiteral("CST IPI"), QStringLiteral("BC IPI"), QStringLiteral("Alíquota"),
            QStringLiteral("Vlr IPI"), QStringLiteral("Total ST"), QStringLiteral("Medida"), QStringLiteral("Frete")};
}

QStringList TitulosCobranca()
{
    return {QStringLiteral("Parcela"), QStringLiteral("Fatura"), QStringLiteral("Valor"), QStringLiteral("Vencimento"),
            QStringLiteral("Dias")};
}

namespace
{
// runs the reading of the document's values; false, the reading refused
// with the element named, when a number in it does not fit
template <typename Ler> bool lerNumeros(LeituraXML &r, Ler &&ler)
{
    try {
        ler();
        return true;
    } catch (const NumeroForaDaFaixa &e) {
        // The reading may have stopped halfway, so the document is reset rather than returned
        // partly filled. Only the overflow of numero is handled; other exceptions pass on to the
        // caller.
        r.documento = DocumentoXML();
        r.erro = QStringLiteral("O campo %1 do arquivo traz um número com mais dígitos do que um valor admite: o "
                                "arquivo foi recusado.")
                     .arg(e.campo);
        return false;
    }
}
} // namespace

LeituraXML LerDocumentoXML(const QByteArray &texto, const QDate &hoje)
{
    // ok starts false, so every early return below is a refusal that carries its text in erro.
    LeituraXML r;
    if (texto.trimmed().isEmpty()) {
        r.erro = QStringLiteral("O arquivo está vazio ou não é um XML.");
        return r;
    }
    xmlnfe::XmlExterno ext = xmlnfe::lerExterno(texto);
    if (!ext.doc) {
        r.erro = QStringLiteral("O arquivo não é um XML aceito: %1.").arg(ext.erro.trimmed());
        return r;
    }
    r.texto = ext.utf8;
    // doc owns the whole tree and must outlive the node pointers taken from it below.
    xmlnfe::Doc doc = std::move(ext.doc);
    xmlNode *raiz = xmlDocGetRootElement(doc.get());
    DocumentoXML &d = r.documento;
    // the kind of the file is its root's: an NF-e inside its nfeProc or
    // bare, a CT-e the same, a cancellation (the old procCancNFe or the
    // cancellation event); a CT-e's list of NF-e keys never makes it one
    auto documentoDe = [raiz](const char *proc, const char *nomeDoc, const char *nomeInf) -> xmlNode * {
        // With nfeProc as root it steps down to NFe and then infNFe; with NFe as root it starts
        // there. Any other root leaves el null and the result null.
        xmlNode *el = nomeDe(raiz, proc) ? filho(raiz, nomeDoc) : nomeDe(raiz, nomeDoc) ? raiz : nullptr;
        return filho(el, nomeInf);
    };
    xmlNode *evento = nomeDe(raiz, "procEventoNFe") ? filho(filho(raiz, "evento"), "infEvento")
                      : nomeDe(raiz, "evento")      ? filho(raiz, "infEvento")
                                                    : nullptr;
    xmlNode *canc = nomeDe(raiz, "procCancNFe") ? filho(filho(raiz, "cancNFe"), "infCanc")
                    : nomeDe(raiz, "cancNFe")   ? filho(raiz, "infCanc")
                                                : nullptr;
    if (canc) {
        d.tipo = TipoArquivoXML::Cancelamento;
        d.chave = chaveDe(canc, QStringLiteral("ID"));
        // The Id is the first source of the key; when what follows "ID" is not 44 characters long,
        // the chNFe element is used.
        if (d.chave.size() != 44)
            d.chave = valor(canc, "chNFe");
    } else if (evento && valor(evento, "tpEvento").trimmed() == QLatin1String("110111")) {
        // Any other event type skips this branch, matches neither document root below and ends as
        // a refused file.
        d.tipo = TipoArquivoXML::Cancelamento;
        d.chave = valor(evento, "chNFe").trimmed();
    } else if (xmlNode *nfe = documentoDe("nfeProc", "NFe", "infNFe")) {
        d.tipo = TipoArquivoXML::NFe;
        if (!lerNumeros(r, [&] { lerNFe(nfe, d, hoje); }))
            return r;
    } else if (xmlNode *cte = documentoDe("cteProc", "CTe", "infCte")) {
        d.tipo = TipoArquivoXML::CTe;
        if (!lerNumeros(r, [&] { lerCTe(cte, d); }))
            return r;
    } else {
        r.erro = QStringLiteral("O arquivo não é uma NF-e, um CT-e nem um cancelamento de NF-e.");
        return r;
    }
    r.ok = true;
    return r;
}

QString TipoDocumentoXML(const DocumentoXML &d, const QString &cnpjEmpresa)
{
    if (d.tpNF.isEmpty())
        return {};
    // Both numbers are normalised, so punctuation does not matter. The test for a blank emitter
    // keeps two empty numbers from counting as equal and making the document the company's own.
    return NormalizarCNPJ(d.emitente.CNPJ) == NormalizarCNPJ(cnpjEmpresa) && !d.emitente.CNPJ.trimmed().isEmpty() ? d.tpNF
                                                                                                  : QStringLiteral("0");
}

QString TextoTipoNota(const DocumentoXML &d, const QString &cnpjEmpresa)
{
    const bool propria = !d.emitente.CNPJ.trimmed().isEmpty() && NormalizarCNPJ(d.emitente.CNPJ) == NormalizarCNPJ(cnpjEmpresa);
    // For a third party the text shows the emitter's side, while TipoDocumentoXML returns "0" for
    // the same document. The two results are not interchangeable.
    if (!propria && !d.tpNF.isEmpty())
        return QStringLiteral("1 - Saida");
    if (d.tpNF == QLatin1String("0"))
        return QStringLiteral("0 - Entrada");
    if (d.tpNF == QLatin1String("1"))
        return QStringLiteral("1 - Saída");
    return d.tpNF;
}

QString TextoRegime(const QString &crt)
{
    return crt.trimmed() == QLatin1String("1") ? QStringLiteral("Simples Nacional") : QStringLiteral("Regime Normal");
}

QString TextoDiasVencimento(const QDate &vencimento, const QDate &hoje)
{
    // Due on the 10th with today the 15th gives -5 and the overdue text, minus sign included. An
    // invalid date counts as 0 days.
    const qint64 dias = hoje.daysTo(vencimento);
    return dias >= 0 ? QString::number(dias) + QStringLiteral(" dia(s)")
                     : QStringLiteral("Atenção: Vencida ") + QString::number(dias) + QStringLiteral(" dia(s) !");
}

QString TagXML(const QString &texto, const QString &abre, const QString &fecha)
{
    // In "<a>xy</a>" p1 is 0 and p2 is 5, so two characters are taken from position 3. A closing
    // tag that comes before the end of the opening one gives an empty result.
    const qsizetype p1 = texto.indexOf(abre);
    const qsizetype p2 = texto.indexOf(fecha);
    if (p1 < 0 || p2 < 0 || p2 < p1 + abre.size())
        return {};
    return texto.mid(p1 + abre.size(), p2 - p1 - abre.size());
}

Decimal TrocaPonto(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return Decimal();
    // Text that is no number becomes 0, but DecimalOverflow is not caught here, and numero depends
    // on that.
    const auto v = Decimal::parseInvariant(t);
    return v ? *v : Decimal();
}

QString FormatarCPF(const QString &d)
{
    // "12345678901" gives "123.456.789-01". Short input still gets its separators, so an empty
    // text prints as "..-".
    return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9, 2);
}

