/*
 * Turns the XML of an NF-e into its printed form, the DANFE, as a PDF. LerDadosDANFE copies the
 * XML into a flat DadosDANFE; DesenhoDANFE first wraps the item descriptions and splits the items
 * into pages (preparar), then paints one page at a time (desenhar); GeraPDFDANFE joins the two,
 * works out the destination and turns failures into a code and a message. preparar must run before
 * desenhar, which reads the layout it leaves behind. The block heights used for paging and those
 * used for painting are separate sums that must agree.
 */
#include "danfe.h"

#include "core/config/deployment.h"
#include "core/report/barcode_drawing.h"
#include "core/report/drawing_pdf.h"
#include "core/report/format_float.h"
#include "core/utils/nfe_key.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QUrl>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace {

// ---------------------------------------------------------------- reading

// the first child element of that local name
xmlNodePtr filho(xmlNodePtr no, const char *nome)
{
    // A null node gives null, so lookups can be chained through groups the document does not have.
    // libxml2 keeps the namespace prefix out of c->name, so the comparison is on the local name
    // alone.
    for (xmlNodePtr c = no ? no->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, BAD_CAST nome) == 0)
            return c;
    return nullptr;
}

// the element at a path of local names ("enderEmit/xLgr")
xmlNodePtr caminho(xmlNodePtr no, const char *rota)
{
    // Once a step is missing, no becomes null and the remaining steps leave it null, so a broken
    // path ends the same way as a missing last element.
    const QList<QByteArray> partes = QByteArray(rota).split('/');
    for (const QByteArray &p : partes)
        no = filho(no, p.constData());
    return no;
}

// A missing element and an empty one both come back as an empty string; callers cannot tell them
// apart.
QString texto(xmlNodePtr no)
{
    if (!no)
        return {};
    // libxml2 returns an allocated copy that the caller must release with xmlFree; fromUtf8 has
    // made its own copy by then.
    xmlChar *c = xmlNodeGetContent(no);
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(c)).trimmed();
    xmlFree(c);
    return s;
}

QString texto(xmlNodePtr no, const char *rota) { return texto(caminho(no, rota)); }
double numero(xmlNodePtr no, const char *rota) { return texto(no, rota).toDouble(); }

// the element of the first of the names present (CNPJ, CPF, idEstrangeiro)
QString documento(xmlNodePtr no)
{
    // Fourteen characters are punctuated, so 11222333000181 becomes 11.222.333/0001-81. Another
    // length is shown as it stands, and an empty CNPJ falls through to the CPF.
    if (const QString c = texto(no, "CNPJ"); !c.isEmpty())
        return c.size() == 14 ? QStringLiteral("%1.%2.%3/%4-%5")
                                    .arg(c.left(2), c.mid(2, 3), c.mid(5, 3), c.mid(8, 4), c.mid(12, 2))
                              : c;
    // Eleven characters become, for example, 111.222.333-44.
    if (const QString c = texto(no, "CPF"); !c.isEmpty())
        return c.size() == 11 ? QStringLiteral("%1.%2.%3-%4").arg(c.left(3), c.mid(3, 3), c.mid(6, 3), c.mid(9, 2))
                              : c;
    return texto(no, "idEstrangeiro");
}

QString cep(const QString &c)
{
    // 01001000 becomes 01001-000; a code of another length is left alone.
    return c.size() == 8 ? c.left(5) + QLatin1Char('-') + c.mid(5) : c;
}

// the value of the first group below ICMS/IPI that has it
QString deGrupo(xmlNodePtr grupo, const char *nome)
{
    // The group below ICMS has a name that changes with the tax situation (ICMS00, ICMS60,
    // ICMSSN102), so the value is looked for by field name in whichever group is there. The first
    // group holding the field wins, even when its text is empty.
    for (xmlNodePtr g = grupo ? grupo->children : nullptr; g; g = g->next)
        if (g->type == XML_ELEMENT_NODE)
            if (xmlNodePtr v = filho(g, nome))
                return texto(v);
    return {};
}

} // namespace

// Returns false with the reason in erro when the XML is malformed, infNFe is missing or the key
// has the wrong length. Other missing fields are not errors: they stay empty or 0 and print that
// way. After a failure d may be partly filled and should not be used.
bool LerDadosDANFE(const QByteArray &xml, DadosDANFE &d, QString &erro)
{
    // Items and instalments are appended further down, so a structure used twice would otherwise
    // keep those of the previous invoice.
    d = DadosDANFE();
    // The unique_ptr frees the tree on the early returns too. NONET keeps the parser off the
    // network, and NOERROR and NOWARNING stop it from printing its own messages, since the caller
    // reports through erro.
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        xmlReadMemory(xml.constData(), int(xml.size()), "nfe.xml", nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    if (!doc) {
        erro = QStringLiteral("O XML da NF-e está mal formado.");
        return false;
    }
    xmlNodePtr raiz = xmlDocGetRootElement(doc.get());
    // Accepts both the distribution form, where nfeProc wraps the NFe and its protocol, and a bare
    // NFe. Afterwards raiz != nfe means that the wrapper was there.
    xmlNodePtr nfe = raiz && xmlStrcmp(raiz->name, BAD_CAST "nfeProc") == 0 ? filho(raiz, "NFe") : raiz;
    xmlNodePtr inf = nfe && xmlStrcmp(nfe->name, BAD_CAST "NFe") == 0 ? filho(nfe, "infNFe") : nullptr;
    if (!inf) {
        erro = QStringLiteral("O texto não é um documento NF-e (falta o grupo infNFe).");
        return false;
    }
    // The attribute is "NFe" followed by the key, so three characters are dropped. A missing Id
    // gives an empty string, which the length check then rejects.
    xmlChar *id = xmlGetProp(inf, BAD_CAST "Id");
    d.chave = QString::fromUtf8(reinterpret_cast<const char *>(id)).mid(3);
    xmlFree(id);
    if (d.chave.size() != 44) {
        erro = QStringLiteral("A chave de acesso do documento não tem 44 dígitos.");
        return false;
    }
    // The authorization protocol exists just in the wrapped form. For a bare NFe protocolo stays
    // empty and its box is printed blank.
    if (raiz != nfe) {
        xmlNodePtr prot = caminho(raiz, "protNFe/infProt");
        const QString n = texto(prot, "nProt");
        const QDateTime quando = QDateTime::fromString(texto(prot, "dhRecbto"), Qt::ISODate);
        if (!n.isEmpty())
            d.protocolo = n + QStringLiteral(" - ") + quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }

    xmlNodePtr ide = filho(inf, "ide");
    d.nNF = texto(ide, "nNF");
    d.serie = texto(ide, "serie");
    d.tpNF = texto(ide, "tpNF");
    d.natOp = texto(ide, "natOp");
    d.tpAmb = texto(ide, "tpAmb");
    d.dhEmi = texto(ide, "dhEmi");
    d.dhSaiEnt = texto(ide, "dhSaiEnt");

    xmlNodePtr emitente = filho(inf, "emit");
    xmlNodePtr ender = filho(emitente, "enderEmit");
    d.emitNome = texto(emitente, "xNome");
    d.emitFantasia = texto(emitente, "xFant");
    // Street, comma, number, and the complement after a space when there is one: "RUA A, 100 SALA
    // 2".
    d.emitEndereco = texto(ender, "xLgr") + QStringLiteral(", ") + texto(ender, "nro") +
                     (texto(ender, "xCpl").isEmpty() ? QString() : QStringLiteral(" ") + texto(ender, "xCpl"));
    d.emitBairroCep = texto(ender, "xBairro") + QStringLiteral(" - ") + cep(texto(ender, "CEP"));
    d.emitMunicipio = texto(ender, "xMun") + QStringLiteral(" - ") + texto(ender, "UF");
    d.emitFone = texto(ender, "fone");
    d.emitIE = texto(emitente, "IE");
    d.emitIEST = texto(emitente, "IEST");
    d.emitCNPJ = documento(emitente);

    xmlNodePtr dest = filho(inf, "dest");
    xmlNodePtr ed = filho(dest, "enderDest");
    d.destNome = texto(dest, "xNome");
    d.destDocumento = documento(dest);
    d.destEndereco = texto(ed, "xLgr") + QStringLiteral(", ") + texto(ed, "nro") +
                     (texto(ed, "xCpl").isEmpty() ? QString() : QStringLiteral(" ") + texto(ed, "xCpl"));
    d.destBairro = texto(ed, "xBairro");
    d.destCEP = cep(texto(ed, "CEP"));
    d.destMunicipio = texto(ed, "xMun");
    d.destUF = texto(ed, "UF");
    d.destFone = texto(ed, "fone");
    d.destIE = texto(dest, "IE");

    // filho would give just the first det, so the children are walked here. Items keep the order
    // of the document, and the page ranges later index into this order.
    for (xmlNodePtr c = inf->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || xmlStrcmp(c->name, BAD_CAST "det") != 0)
            continue;
        xmlNodePtr prod = filho(c, "prod");
        xmlNodePtr imp = filho(c, "imposto");
        xmlNodePtr icms = filho(imp, "ICMS");
        DadosDANFE::Item i;
        i.cProd = texto(prod, "cProd");
        i.xProd = texto(prod, "xProd");
        // This text hangs directly below det, beside prod and not inside it.
        i.infAdProd = texto(c, "infAdProd");
        i.NCM = texto(prod, "NCM");
        // Issuers under the Simples Nacional regime carry a CSOSN instead of a CST. The origin
        // digit goes in front: origin 0 with CST 00 gives "000", origin 0 with CSOSN 102 gives
        // "0102".
        const QString cst = deGrupo(icms, "CST");
        i.CST = deGrupo(icms, "orig") + (cst.isEmpty() ? deGrupo(icms, "CSOSN") : cst);
        i.CFOP = texto(prod, "CFOP");
        i.uCom = texto(prod, "uCom");
        i.qCom = numero(prod, "qCom");
        i.vUnCom = numero(prod, "vUnCom");
        i.vProd = numero(prod, "vProd");
        // Groups without a base or a rate, such as those of exempt items, have no such field; the
        // empty text converts to 0.
        i.vBC = deGrupo(icms, "vBC").toDouble();
        i.vICMS = deGrupo(icms, "vICMS").toDouble();
        i.pICMS = deGrupo(icms, "pICMS").toDouble();
        // The IPI values also sit one group down, so the same search is used; an item without IPI
        // leaves ipi null and both figures 0.
        xmlNodePtr ipi = filho(imp, "IPI");
        i.vIPI = deGrupo(ipi, "vIPI").toDouble();
        i.pIPI = deGrupo(ipi, "pIPI").toDouble();
        d.itens.push_back(i);
    }

    xmlNodePtr tot = caminho(inf, "total/ICMSTot");
    d.vBC = numero(tot, "vBC");
    d.vICMS = numero(tot, "vICMS");
    d.vBCST = numero(tot, "vBCST");
    d.vST = numero(tot, "vST");
    d.vProd = numero(tot, "vProd");
    d.vFrete = numero(tot, "vFrete");
    d.vSeg = numero(tot, "vSeg");
    d.vDesc = numero(tot, "vDesc");
    d.vOutro = numero(tot, "vOutro");
    d.vIPI = numero(tot, "vIPI");
    d.vNF = numero(tot, "vNF");
    d.vICMSUFDest = numero(tot, "vICMSUFDest");
    d.vICMSUFRemet = numero(tot, "vICMSUFRemet");
    d.vFCPUFDest = numero(tot, "vFCPUFDest");
    // The group is optional. The flag records that it was present, so that a group with zero
    // values still prints its line while a missing one prints nothing.
    if (xmlNodePtr ibscbs = caminho(inf, "total/IBSCBSTot")) {
        d.comIbsCbs = true;
        d.vBCIBSCBS = numero(ibscbs, "vBCIBSCBS");
        d.vIBS = numero(ibscbs, "gIBS/vIBS");
        d.vCBS = numero(ibscbs, "gCBS/vCBS");
    }

    xmlNodePtr tr = filho(inf, "transp");
    xmlNodePtr ta = filho(tr, "transporta");
    xmlNodePtr ve = filho(tr, "veicTransp");
    // When the document has several vol groups, this takes the first.
    xmlNodePtr vol = filho(tr, "vol");
    // Kept as the bare code; modalidadeFrete turns it into words when the page is drawn.
    d.modFrete = texto(tr, "modFrete");
    d.transpNome = texto(ta, "xNome");
    d.transpDocumento = documento(ta);
    d.transpRNTC = texto(ve, "RNTC");
    d.transpPlaca = texto(ve, "placa");
    d.transpPlacaUF = texto(ve, "UF");
    d.transpEndereco = texto(ta, "xEnder");
    d.transpMunicipio = texto(ta, "xMun");
    d.transpUF = texto(ta, "UF");
    d.transpIE = texto(ta, "IE");
    d.volQuantidade = texto(vol, "qVol");
    d.volEspecie = texto(vol, "esp");
    d.volMarca = texto(vol, "marca");
    d.volNumeracao = texto(vol, "nVol");
    d.pesoB = numero(vol, "pesoB");
    d.pesoL = numero(vol, "pesoL");

    // The cobr group may be missing, hence the test before reading its children. Other elements in
    // it, such as fat, are passed over.
    for (xmlNodePtr c = filho(inf, "cobr") ? filho(inf, "cobr")->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, BAD_CAST "dup") == 0)
            d.duplicatas.push_back({texto(c, "nDup"), texto(c, "dVenc"), numero(c, "vDup")});

    d.infCpl = texto(inf, "infAdic/infCpl");
    d.infAdFisco = texto(inf, "infAdic/infAdFisco");
    return true;
}

// ---------------------------------------------------------------- drawing

namespace {

// The figures fit an A4 sheet in millimetres: 5 + 200 + 5 = 210 wide, and 292 leaves 5 of the 297
// at the foot.
constexpr double Margem = 5, Largura = 200, Rodape = 292;
constexpr double TamanhoRotulo = 5, TamanhoValor = 7.5, TamanhoItem = 5.5;
constexpr double AlturaCampo = 7, AlturaTitulo = 3.5;
// These heights are used both to paint the blocks and to work out where the items begin and end,
// so changing one moves the two together. A height written as a plain number inside a block does
// not have that link.
constexpr double AlturaCabecalho = 34, AlturaCanhoto = 19, AlturaAdicionais = 32;

QString dinheiro(double v) { return FormatFloat(QStringLiteral("###,##0.00"), v); }
QString quantidade(double v) { return FormatFloat(QStringLiteral("###,##0.0000"), v); }
QString numeroNF(const QString &n)
{
    // 1234 is padded to 000001234 and printed as 000.001.234. A number longer than nine digits is
    // not cut; the surplus ends up in the last part.
    const QString p = n.rightJustified(9, QLatin1Char('0'));
    return p.left(3) + QLatin1Char('.') + p.mid(3, 3) + QLatin1Char('.') + p.mid(6);
}
// An empty or unreadable date gives an empty string, which leaves the box blank, as happens when
// the document has no dhSaiEnt. The date is shown as written in the document, not converted to the
// computer's time zone.
QString data(const QString &dh) { return QDateTime::fromString(dh, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")); }
QString hora(const QString &dh) { return QDateTime::fromString(dh, Qt::ISODate).toString(QStringLiteral("HH:mm:ss")); }

const char *modalidadeFrete(const QString &m)
{
    // The texts are UTF-8 literals, which the caller must decode with fromUtf8. Code 9 has no line
    // of its own: it shares the final return with a missing or unknown code.
    if (m == QLatin1String("0")) return "0-POR CONTA DO EMIT";
    if (m == QLatin1String("1")) return "1-POR CONTA DO DEST";
    if (m == QLatin1String("2")) return "2-POR CONTA DE TERC";
    if (m == QLatin1String("3")) return "3-PRÓPRIO POR CONTA DO REM";
    if (m == QLatin1String("4")) return "4-PRÓPRIO POR CONTA DO DEST";
    return "9-SEM TRANSPORTE";
}

// a labelled box: the caption small at the top, the value below it
void campo(QPainter &p, const QRectF &r, const QString &rotulo, const QString &valor,
           Qt::Alignment alinhamento = Qt::AlignLeft, bool negrito = false, double tamanho = TamanhoValor)
{
    // Caption and value share the box: in one 7 high the caption starts at 0.3 and the value is
    // centred between 2.6 and 6.7. The value is kept to one line, and Qt cuts off what does not
    // fit the rectangle.
    p.drawRect(r);
    p.setFont(FonteDesenho(TamanhoRotulo));
    p.drawText(r.adjusted(0.6, 0.3, -0.6, 0), Qt::AlignLeft | Qt::AlignTop, rotulo);
    p.setFont(FonteDesenho(tamanho, negrito));
    p.drawText(r.adjusted(0.8, 2.6, -0.8, -0.3), alinhamento | Qt::AlignVCenter | Qt::TextSingleLine, valor);
}

// a row of boxes of the given widths (summing to the full width)
struct Caixa {
    // Widths use the same unit as Largura. Nothing checks the sum, so a row that should end at the
    // right margin must add up to 200.
    double largura;
    QString rotulo, valor;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};
// Lays the boxes side by side from the left margin and returns the y just below them. Callers
// assign the result back to y, so rows stack without positions of their own.
double linha(QPainter &p, double y, std::initializer_list<Caixa> caixas, double altura = AlturaCampo)
{
    double x = Margem;
    for (const Caixa &c : caixas) {
        campo(p, QRectF(x, y, c.largura, altura), c.rotulo, c.valor, c.alinhamento);
        x += c.largura;
    }
    return y + altura;
}

// Returns the y below the heading, so a heading takes exactly the AlturaTitulo that the paging
// sums count for it.
double titulo(QPainter &p, double y, const QString &t)
{
    p.setFont(FonteDesenho(TamanhoRotulo + 0.5, true));
    p.drawText(QRectF(Margem, y, Largura, AlturaTitulo), Qt::AlignLeft | Qt::AlignVCenter, t);
    return y + AlturaTitulo;
}


// the product table's columns
struct Coluna {
    const char *rotulo;
    double largura;
};
// The widths add up to 200, the full width. The order is shared with the valores array in itens(),
// where column 1 is the wrapped description and columns from 6 on are right-aligned, so inserting
// a column means adjusting both places.
const Coluna kColunas[] = {
    {"CÓDIGO", 16},   {"DESCRIÇÃO DO PRODUTO / SERVIÇO", 57}, {"NCM/SH", 12}, {"O/CST", 8},
    {"CFOP", 8},      {"UN", 7},          {"QUANT.", 13},       {"VALOR UNIT.", 14}, {"VALOR TOTAL", 14},
    {"B.CÁLC ICMS", 13}, {"VALOR ICMS", 11}, {"VALOR IPI", 10}, {"ALÍQ. ICMS", 9}, {"ALÍQ. IPI", 8},
};
constexpr double AlturaCabecalhoItens = 5;
// Height of one wrapped description line; it decides both how tall an item is counted and how far
// apart its lines are drawn.
constexpr double AlturaLinhaItem = 2.4;

// the layout of the document: the items of each page with their lines
struct Diagramacao {
    std::vector<QStringList> descricoes; // the wrapped lines of each item's description
    // Item indexes start at 0, whereas the page numbers given to desenhar start at 1.
    std::vector<std::pair<int, int>> paginas; // first item and item count of each page
};

// Holds the invoice by reference together with the layout made for it. The data must outlive the
// object and must not change between preparar and desenhar, because the layout refers to the items
// by index.
class DesenhoDANFE
{
public:
    DesenhoDANFE(const DadosDANFE &d, const QString &logo) : d_(d)
    {
        // The logo is optional. If the path is empty, missing or not a readable image, logo_ stays
        // null and the header gives the whole box to the issuer's name.
        if (!logo.isEmpty() && QFileInfo::exists(logo))
            logo_.load(logo);
    }

    // Builds the layout for this device and returns the number of pages, at least 1. It may be
    // called again, since both lists are cleared first.
    int preparar(QPaintDevice &device)
    {
        // Text is measured with the font and size that itens() draws with, on the device that will
        // receive it. If the two differed, lines could come out wider than the column.
        const QFontMetricsF fm(FonteDesenho(TamanhoItem), &device);
        // 57 - 1.2 = 55.8, the same 0.6 inset on either side that itens() applies to its cells.
        const double largura = kColunas[1].largura - 1.2;
        lay_.descricoes.clear();
        for (const DadosDANFE::Item &i : d_.itens) {
            QStringList linhas;
            // The item's additional information starts on a new line below the description and
            // counts towards the item's height.
            const QString completo =
                i.infAdProd.isEmpty() ? i.xProd : i.xProd + QLatin1Char('\n') + i.infAdProd;
            for (const QString &paragrafo : completo.split(QLatin1Char('\n'))) {
                QString atual;
                // Words are added until the next one would pass the column width. Runs of spaces
                // shrink to a single one, because empty parts are skipped.
                for (const QString &palavra : paragrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    const QString tentativa = atual.isEmpty() ? palavra : atual + QLatin1Char(' ') + palavra;
                    // The test on atual keeps a single word wider than the column on a line of its
                    // own, instead of first putting out an empty line.
                    if (!atual.isEmpty() && fm.horizontalAdvance(tentativa) > largura) {
                        linhas << atual;
                        atual = palavra;
                    } else {
                        atual = tentativa;
                    }
                }
                // Writes the last, unfinished line. An empty paragraph adds an empty line, so an
                // item without a description still has one line and a height.
                linhas << atual;
            }
            lay_.descricoes.push_back(linhas);
        }
        // page 1 holds the items between its blocks; the others below the header
        lay_.paginas.clear();
        size_t i = 0;
        // The loop body runs once even without items, because page 1 also carries the receipt, the
        // totals and the additional data.
        do {
            const bool primeira = lay_.paginas.empty();
            // Must match the y that desenhar reaches before the first item. On a following page
            // that is 5 + 34 + 1 + 3.5 + 5 = 48.5; on page 1 without instalments it is 145 + 5 =
            // 150.
            const double inicio = (primeira ? inicioItensPrimeira() : Margem + AlturaCabecalho + 1 + AlturaTitulo) +
                                  AlturaCabecalhoItens;
            // Page 1 stops at 292 - 32 - 3.5 - 1 = 255.5 to leave room for the additional data.
            // From 150 that is 105.5, enough for 32 one-line items of 3.2; a 33rd opens page 2.
            const double fim = primeira ? Rodape - AlturaAdicionais - AlturaTitulo - 1 : Rodape;
            double y = inicio;
            const size_t primeiro = i;
            while (i < d_.itens.size()) {
                const double h = alturaItem(i);
                // The second condition lets at least one item onto each page that starts with one
                // left. Without it an item taller than the page would never be placed and the
                // outer loop would not end.
                if (y + h > fim && i > primeiro)
                    break;
                y += h;
                ++i;
            }
            lay_.paginas.emplace_back(int(primeiro), int(i - primeiro));
        } while (i < d_.itens.size());
        return int(lay_.paginas.size());
    }

    // Paints one page, counted from 1, from the layout left by preparar. The order and the gaps
    // here are what inicioItensPrimeira() and the start of the following pages add up, so a block
    // inserted here must be added there too.
    void desenhar(QPainter &p, int pagina)
    {
        p.setPen(QPen(Qt::black, 0.15));
        p.setBrush(Qt::NoBrush);
        double y = Margem;
        if (pagina == 1) {
            canhoto(p, y);
            y += AlturaCanhoto + 2;
        }
        cabecalho(p, y, pagina);
        y += AlturaCabecalho + 1;
        if (pagina == 1)
            y = blocosPrimeira(p, y);
        y = titulo(p, y, QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"));
        itens(p, y, lay_.paginas[pagina - 1]);
        if (pagina == 1)
            adicionais(p);
        // In the NF-e layout tpAmb 2 is the test environment. The watermark goes on each page and
        // is painted last, over the content.
        if (d_.tpAmb == QLatin1String("2"))
            marcaDagua(p, QStringLiteral("SEM VALOR FISCAL"));
    }

private:
    // Three wrapped lines take 3 x 2.4 + 0.8 = 8. The wrapped descriptions must already be there,
    // as they are when preparar starts paging.
    double alturaItem(size_t i) const { return lay_.descricoes[i].size() * AlturaLinhaItem + 0.8; }

    double alturaDuplicatas() const
    {
        // Adding 5 rounds the division up to whole rows of six: 7 instalments give 12 / 6 = 2
        // rows, which with the heading take 3.5 + 16 = 19.5. Without instalments the heading goes
        // too, and the height is 0.
        const size_t linhas = (d_.duplicatas.size() + 5) / 6;
        return d_.duplicatas.empty() ? 0 : AlturaTitulo + linhas * 8.0;
    }

    double inicioItensPrimeira() const
    {
        // The sum follows the blocks of page 1 in order: receipt, header, two rows without
        // heading, recipient, instalments, taxes, carrier, and the heading of the items. Without
        // instalments it is 145. A row added to or removed from blocosPrimeira has to be reflected
        // here, or the items would run into the additional data or leave a gap.
        return Margem + AlturaCanhoto + 2 + AlturaCabecalho + 1 + 2 * AlturaCampo + (AlturaTitulo + 3 * AlturaCampo) +
               alturaDuplicatas() + (AlturaTitulo + 2 * AlturaCampo) + (AlturaTitulo + 3 * AlturaCampo) + AlturaTitulo;
    }

    void canhoto(QPainter &p, double y)
    {
        const QRectF r(Margem, y, 160, 10);
        p.drawRect(r);
        p.setFont(FonteDesenho(TamanhoRotulo + 0.5));
        // The four values go in with a single arg call, so a "%1" inside a company name is not
        // taken for a marker.
        p.drawText(r.adjusted(0.8, 0.5, -0.8, -0.5), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                   QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL ELETRÔNICA "
                                  "INDICADA ABAIXO. EMISSÃO: %2 VALOR TOTAL: R$ %3 DESTINATÁRIO: %4")
                       .arg(d_.emitNome, data(d_.dhEmi), dinheiro(d_.vNF), d_.destNome));
        campo(p, QRectF(Margem, y + 10, 40, AlturaCanhoto - 10), QStringLiteral("DATA DE RECEBIMENTO"), QString());
        campo(p, QRectF(Margem + 40, y + 10, 120, AlturaCanhoto - 10),
              QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), QString());
        // 160 for the text and 40 for this box make up the full width.
        const QRectF nf(Margem + 160, y, 40, AlturaCanhoto);
        p.drawRect(nf);
        p.setFont(FonteDesenho(10, true));
        p.drawText(nf.adjusted(0, 1, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("NF-e"));
        p.setFont(FonteDesenho(8, true));
        p.drawText(nf.adjusted(0, 0, 0, -1), Qt::AlignHCenter | Qt::AlignBottom,
                   QStringLiteral("Nº %1\nSÉRIE %2").arg(numeroNF(d_.nNF), d_.serie.rightJustified(3, QLatin1Char('0'))));
        // The cutting line runs at y + 20, in the middle of the gap of 2 that desenhar leaves
        // below the receipt. Pen changes stay between save and restore, because the blocks that
        // follow count on the thin solid pen.
        QPen tracejado(Qt::black, 0.15, Qt::DashLine);
        p.save();
        p.setPen(tracejado);
        p.drawLine(QPointF(Margem, y + AlturaCanhoto + 1), QPointF(Margem + Largura, y + AlturaCanhoto + 1));
        p.restore();
    }

    // Three boxes side by side, 80 + 34 + 86 = 200: issuer, document title and access key. It is
    // drawn on each page, so the heights inside must stay within AlturaCabecalho.
    void cabecalho(QPainter &p, double y, int pagina)
    {
        // the issuer
        const QRectF emitente(Margem, y, 80, AlturaCabecalho);
        p.drawRect(emitente);
        QRectF area = emitente.adjusted(1, 1, -1, -1);
        if (!logo_.isNull()) {
            const QRectF l(area.left(), area.top(), 22, 22);
            // Scaled to fit a 22 by 22 square without distortion: a 400 x 200 image is drawn 22 x
            // 11. The text area then begins 23 further right, clear of the square even if the
            // image is narrower.
            const QSizeF s = QSizeF(logo_.size()).scaled(l.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(l.topLeft(), s), logo_);
            area.setLeft(area.left() + 23);
        }
        p.setFont(FonteDesenho(8.5, true));
        const QRectF nome(area.left(), area.top(), area.width(), 10);
        p.drawText(nome, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, d_.emitNome);
        p.setFont(FonteDesenho(6.5));
        p.drawText(QRectF(area.left(), area.top() + 11, area.width(), area.height() - 11),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   d_.emitEndereco + QLatin1Char('\n') + d_.emitBairroCep + QLatin1Char('\n') + d_.emitMunicipio +
                       (d_.emitFone.isEmpty() ? QString() : QStringLiteral("\nFone: ") + d_.emitFone));

        // the DANFE box
        const QRectF danfe(Margem + 80, y, 34, AlturaCabecalho);
        p.drawRect(danfe);
        p.setFont(FonteDesenho(11, true));
        p.drawText(QRectF(danfe.left(), y + 0.5, danfe.width(), 5), Qt::AlignCenter, QStringLiteral("DANFE"));
        p.setFont(FonteDesenho(5.5));
        p.drawText(QRectF(danfe.left() + 1, y + 5.5, danfe.width() - 2, 6), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("DOCUMENTO AUXILIAR DA NOTA FISCAL ELETRÔNICA"));
        p.setFont(FonteDesenho(6.5));
        p.drawText(QRectF(danfe.left() + 2, y + 12, 20, 6), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("0 - ENTRADA\n1 - SAÍDA"));
        const QRectF tipo(danfe.left() + 24, y + 12.5, 6, 5);
        p.drawRect(tipo);
        p.setFont(FonteDesenho(9, true));
        p.drawText(tipo, Qt::AlignCenter, d_.tpNF);
        p.setFont(FonteDesenho(7.5, true));
        // The total in FOLHA comes from the layout, which is why the whole invoice is paged before
        // the first page is painted.
        p.drawText(QRectF(danfe.left(), y + 19, danfe.width(), 14), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Nº %1\nSÉRIE %2\nFOLHA %3/%4")
                       .arg(numeroNF(d_.nNF), d_.serie.rightJustified(3, QLatin1Char('0')))
                       .arg(pagina)
                       .arg(lay_.paginas.size()));

        // the access key
        const QRectF chave(Margem + 114, y, 86, AlturaCabecalho);
        p.drawRect(chave);
        // Code 128 set C packs two digits into a symbol, so the 44 digits of the key take 22 data
        // symbols.
        DesenharCode128C(p, QRectF(chave.left() + 4, y + 1.5, chave.width() - 8, 11), d_.chave);
        campo(p, QRectF(chave.left(), y + 14, chave.width(), AlturaCampo), QStringLiteral("CHAVE DE ACESSO"),
              FormatarChaveNFe(d_.chave), Qt::AlignHCenter, true, 6.8);
        p.setFont(FonteDesenho(6.5));
        p.drawText(QRectF(chave.left() + 1, y + 21.5, chave.width() - 2, AlturaCabecalho - 22),
                   Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Consulta de autenticidade no portal nacional da NF-e www.nfe.fazenda.gov.br/portal "
                                  "ou no site da Sefaz Autorizadora"));
    }

    // Paints the blocks between header and items and returns the y below them. That y has to equal
    // inicioItensPrimeira() less the heading of the items.
    double blocosPrimeira(QPainter &p, double y)
    {
        y = linha(p, y, {{114, QStringLiteral("NATUREZA DA OPERAÇÃO"), d_.natOp},
                         {86, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), d_.protocolo, Qt::AlignHCenter}});
        y = linha(p, y, {{66, QStringLiteral("INSCRIÇÃO ESTADUAL"), d_.emitIE},
                         {67, QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIBUT."), d_.emitIEST},
                         {67, QStringLiteral("CNPJ / CPF"), d_.emitCNPJ}});

        y = titulo(p, y, QStringLiteral("DESTINATÁRIO / REMETENTE"));
        y = linha(p, y, {{126, QStringLiteral("NOME / RAZÃO SOCIAL"), d_.destNome},
                         {44, QStringLiteral("CNPJ / CPF"), d_.destDocumento},
                         {30, QStringLiteral("DATA DA EMISSÃO"), data(d_.dhEmi), Qt::AlignHCenter}});
        y = linha(p, y, {{96, QStringLiteral("ENDEREÇO"), d_.destEndereco},
                         {50, QStringLiteral("BAIRRO / DISTRITO"), d_.destBairro},
                         {24, QStringLiteral("CEP"), d_.destCEP, Qt::AlignHCenter},
                         {30, QStringLiteral("DATA DA SAÍDA/ENTRADA"), data(d_.dhSaiEnt), Qt::AlignHCenter}});
        y = linha(p, y, {{80, QStringLiteral("MUNICÍPIO"), d_.destMunicipio},
                         {36, QStringLiteral("FONE / FAX"), d_.destFone},
                         {10, QStringLiteral("UF"), d_.destUF, Qt::AlignHCenter},
                         {44, QStringLiteral("INSCRIÇÃO ESTADUAL"), d_.destIE},
                         {30, QStringLiteral("HORA DA SAÍDA/ENTRADA"), hora(d_.dhSaiEnt), Qt::AlignHCenter}});

        if (!d_.duplicatas.empty()) {
            y = titulo(p, y, QStringLiteral("FATURA / DUPLICATA"));
            const double w = Largura / 6;
            for (size_t i = 0; i < d_.duplicatas.size(); ++i) {
                const auto &dup = d_.duplicatas[i];
                // Six boxes to a row, each 200 / 6 wide: the remainder picks the column and the
                // quotient the row, so the seventh instalment (i = 6) starts the second row.
                const QRectF r(Margem + (i % 6) * w, y + (i / 6) * 8.0, w, 8);
                p.drawRect(r);
                p.setFont(FonteDesenho(6));
                // The due date is a plain date without a time, hence QDate here and not the data()
                // helper.
                const QString venc = QDate::fromString(dup.dVenc, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
                p.drawText(r.adjusted(1, 0.3, -1, -0.3), Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral("Núm.: %1\nVenc.: %2\nValor: R$ %3").arg(dup.nDup, venc, dinheiro(dup.vDup)));
            }
            // The same rounding up as in alturaDuplicatas(); the two must change together.
            y += ((d_.duplicatas.size() + 5) / 6) * 8.0;
        }

        y = titulo(p, y, QStringLiteral("CÁLCULO DO IMPOSTO"));
        const auto v = [](double x) { return dinheiro(x); };
        // These boxes print zero amounts as such, so a tax that is not in the document shows as
        // zero and not as a blank.
        y = linha(p, y, {{34, QStringLiteral("BASE DE CÁLC. DO ICMS"), v(d_.vBC), Qt::AlignRight},
                         {30, QStringLiteral("VALOR DO ICMS"), v(d_.vICMS), Qt::AlignRight},
                         {34, QStringLiteral("BASE DE CÁLC. ICMS S.T."), v(d_.vBCST), Qt::AlignRight},
                         {30, QStringLiteral("VALOR DO ICMS SUBST."), v(d_.vST), Qt::AlignRight},
                         {30, QStringLiteral("V. ICMS UF DEST."), v(d_.vICMSUFDest), Qt::AlignRight},
                         {42, QStringLiteral("VALOR TOTAL DOS PRODUTOS"), v(d_.vProd), Qt::AlignRight}});
        y = linha(p, y, {{28, QStringLiteral("VALOR DO FRETE"), v(d_.vFrete), Qt::AlignRight},
                         {28, QStringLiteral("VALOR DO SEGURO"), v(d_.vSeg), Qt::AlignRight},
                         {28, QStringLiteral("DESCONTO"), v(d_.vDesc), Qt::AlignRight},
                         {30, QStringLiteral("OUTRAS DESPESAS"), v(d_.vOutro), Qt::AlignRight},
                         {30, QStringLiteral("VALOR TOTAL DO IPI"), v(d_.vIPI), Qt::AlignRight},
                         {56, QStringLiteral("VALOR TOTAL DA NOTA"), v(d_.vNF), Qt::AlignRight}});

        y = titulo(p, y, QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
        y = linha(p, y, {{70, QStringLiteral("NOME / RAZÃO SOCIAL"), d_.transpNome},
                         {34, QStringLiteral("FRETE"), QString::fromUtf8(modalidadeFrete(d_.modFrete))},
                         {22, QStringLiteral("CÓDIGO ANTT"), d_.transpRNTC},
                         {22, QStringLiteral("PLACA DO VEÍCULO"), d_.transpPlaca},
                         {8, QStringLiteral("UF"), d_.transpPlacaUF, Qt::AlignHCenter},
                         {44, QStringLiteral("CNPJ / CPF"), d_.transpDocumento}});
        y = linha(p, y, {{70, QStringLiteral("ENDEREÇO"), d_.transpEndereco},
                         {78, QStringLiteral("MUNICÍPIO"), d_.transpMunicipio},
                         {8, QStringLiteral("UF"), d_.transpUF, Qt::AlignHCenter},
                         {44, QStringLiteral("INSCRIÇÃO ESTADUAL"), d_.transpIE}});
        // Unlike the amounts, a weight of 0, which is also what a missing weight reads as, leaves
        // the box blank.
        const auto peso = [](double x) { return x > 0 ? FormatFloat(QStringLiteral("###,##0.000"), x) : QString(); };
        y = linha(p, y, {{24, QStringLiteral("QUANTIDADE"), d_.volQuantidade, Qt::AlignRight},
                         {36, QStringLiteral("ESPÉCIE"), d_.volEspecie},
                         {36, QStringLiteral("MARCA"), d_.volMarca},
                         {36, QStringLiteral("NUMERAÇÃO"), d_.volNumeracao},
                         {34, QStringLiteral("PESO BRUTO"), peso(d_.pesoB), Qt::AlignRight},
                         {34, QStringLiteral("PESO LÍQUIDO"), peso(d_.pesoL), Qt::AlignRight}});
        return y;
    }

    // Draws the column headings and then the items of one page; faixa holds the index of the first
    // item and how many follow. A count of 0 leaves just the headings.
    void itens(QPainter &p, double y, std::pair<int, int> faixa)
    {
        // the header of the columns
        double x = Margem;
        p.setFont(FonteDesenho(TamanhoRotulo - 0.5));
        for (const Coluna &c : kColunas) {
            const QRectF r(x, y, c.largura, AlturaCabecalhoItens);
            p.drawRect(r);
            p.drawText(r.adjusted(0.3, 0, -0.3, 0), Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(c.rotulo));
            x += c.largura;
        }
        y += AlturaCabecalhoItens;
        // Remembered because the column rules can be drawn only after the loop, when the height of
        // the items is known.
        const double topo = y;
        p.setFont(FonteDesenho(TamanhoItem));
        for (int n = faixa.first; n < faixa.first + faixa.second; ++n) {
            const DadosDANFE::Item &i = d_.itens[size_t(n)];
            const double h = alturaItem(size_t(n));
            // One text per entry of kColunas, in the same order. The second is blank because the
            // description comes from the wrapped lines in the layout.
            const QString valores[] = {
                i.cProd,
                QString(),
                i.NCM,
                i.CST,
                i.CFOP,
                i.uCom,
                quantidade(i.qCom),
                FormatFloat(QStringLiteral("###,##0.00##"), i.vUnCom),
                dinheiro(i.vProd),
                dinheiro(i.vBC),
                dinheiro(i.vICMS),
                dinheiro(i.vIPI),
                FormatFloat(QStringLiteral("##0.00"), i.pICMS),
                FormatFloat(QStringLiteral("##0.00"), i.pIPI),
            };
            x = Margem;
            for (size_t c = 0; c < std::size(kColunas); ++c) {
                const QRectF r(x + 0.6, y + 0.3, kColunas[c].largura - 1.2, h - 0.6);
                if (c == 1) {
                    const QStringList &linhas = lay_.descricoes[size_t(n)];
                    for (int l = 0; l < linhas.size(); ++l)
                        p.drawText(QRectF(r.left(), r.top() + l * AlturaLinhaItem, r.width(), AlturaLinhaItem),
                                   Qt::AlignLeft | Qt::AlignVCenter, linhas[l]);
                } else {
                    // The product code and the figures from QUANT. on are right-aligned; NCM, CST,
                    // CFOP and unit are centred.
                    const Qt::Alignment a = c == 0 || c >= 6 ? Qt::AlignRight : Qt::AlignHCenter;
                    // The cell is one line high and not as tall as the item, so the figures stand
                    // beside the first line of a description that wraps.
                    p.drawText(QRectF(r.left(), r.top(), r.width(), AlturaLinhaItem), a | Qt::AlignVCenter,
                               valores[c]);
                }
                x += kColunas[c].largura;
            }
            // Advances by the same height that preparar counted, which keeps the items within the
            // limit found there.
            y += h;
            // A thin grey rule closes the item; restore brings back the black pen for the column
            // rules.
            p.save();
            p.setPen(QPen(Qt::gray, 0.08));
            p.drawLine(QPointF(Margem, y), QPointF(Margem + Largura, y));
            p.restore();
        }
        // the column rules down to the end of the items
        x = Margem;
        // One rectangle per column, from below the headings to the last item, gives the vertical
        // rules in a single pass.
        for (const Coluna &c : kColunas) {
            p.drawRect(QRectF(x, topo, c.largura, y - topo));
            x += c.largura;
        }
    }

    void adicionais(QPainter &p)
    {
        // Placed from the foot of the page and not from the end of the items: 292 - 32 - 3.5 =
        // 256.5, which is 1 below the limit that preparar sets for page 1.
        double y = Rodape - AlturaAdicionais - AlturaTitulo;
        y = titulo(p, y, QStringLiteral("DADOS ADICIONAIS"));
        const QRectF inf(Margem, y, 130, AlturaAdicionais);
        const QRectF fisco(Margem + 130, y, 70, AlturaAdicionais);
        p.drawRect(inf);
        p.drawRect(fisco);
        p.setFont(FonteDesenho(TamanhoRotulo));
        p.drawText(inf.adjusted(0.6, 0.3, -0.6, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"));
        p.drawText(fisco.adjusted(0.6, 0.3, -0.6, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("RESERVADO AO FISCO"));
        QString texto = d_.infCpl;
        // The issuer's text for the tax authority is put first in the left box, ahead of the
        // complementary text. The box "RESERVADO AO FISCO" gets its caption and nothing else.
        if (!d_.infAdFisco.isEmpty())
            texto = d_.infAdFisco + (texto.isEmpty() ? QString() : QStringLiteral("\n") + texto);
        // The line on ICMS shared between states appears when either state's part is above 0; the
        // FCP amount is shown along with it and does not bring the line up by itself.
        if (d_.vICMSUFDest > 0 || d_.vICMSUFRemet > 0)
            texto += QStringLiteral("\nICMS partilha: UF destino R$ %1; UF remetente R$ %2; FCP R$ %3")
                         .arg(dinheiro(d_.vICMSUFDest), dinheiro(d_.vICMSUFRemet), dinheiro(d_.vFCPUFDest));
        // Decided by the presence of the group and not by its amounts, so zero values are printed
        // too.
        if (d_.comIbsCbs)
            texto += QLatin1Char('\n') + InformacaoIbsCbs(d_.vBCIBSCBS, d_.vIBS, d_.vCBS);
        p.setFont(FonteDesenho(6));
        p.drawText(inf.adjusted(0.8, 2.8, -0.8, -0.5), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texto);
    }

    void marcaDagua(QPainter &p, const QString &t)
    {
        // Moving and turning the coordinate system would affect whatever is drawn afterwards, so
        // it is undone by restore.
        p.save();
        p.setPen(QColor(200, 200, 200));
        p.setFont(FonteDesenho(40, true));
        // 105 is the middle of a sheet 210 wide. The text rectangle is centred on this new origin,
        // and -30 turns it anticlockwise, so the words climb to the right.
        p.translate(105, 190);
        p.rotate(-30);
        p.drawText(QRectF(-100, -10, 200, 20), Qt::AlignCenter, t);
        p.restore();
    }

    // A reference, not a copy: the DadosDANFE given to the constructor must live as long as the
    // drawing.
    const DadosDANFE &d_;
    QImage logo_;
    Diagramacao lay_;
};

VisualizadorPDF &visualizador()
{
    // Created on first use and shared by the whole process. By default it asks the desktop to open
    // the PDF; DefinirVisualizadorDANFE replaces it through the returned reference.
    static VisualizadorPDF v = [](const QString &caminho) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
    };
    return v;
}

} // namespace

// Writes the PDF and returns its page count. A TextReportError raised on the way is not caught
// here, so a direct caller has to handle it.
int EscreverPDFDANFE(const DadosDANFE &dados, const QString &logo, const QString &caminho)
{
    DesenhoDANFE desenho(dados, logo);
    int paginas = 0;
    // The first callback lays the document out on the real output device and reports the number of
    // pages; the second paints the page asked for. Both capture locals by reference and are valid
    // just for the duration of this call.
    ExportarPDFDesenho(
        caminho, QStringLiteral("DANFE ") + dados.chave, false,
        [&](QPaintDevice &d) { return paginas = desenho.preparar(d); },
        [&](QPainter &p, const QRectF &, int pagina) { desenho.desenhar(p, pagina); });
    return paginas;
}

// Returns DANFEGerado, DANFEXmlInvalido or DANFEFalhaArquivo. mensagem is filled in each case: the
// reason of the failure, or the path written. The XML is read first, so a bad document is reported
// before a bad destination, and the key is known for the default file name.
int GeraPDFDANFE(const QString &xml, const QString &logo, const QString &destino, QString &mensagem)
{
    DadosDANFE dados;
    if (!LerDadosDANFE(xml.toUtf8(), dados, mensagem))
        return DANFEXmlInvalido;

    // the destination: a path, or the bracketed options
    QString arquivo, pasta;
    bool mostrar = false;
    // A destination that starts with "[" is a list of options, such as
    // [PASTA=C:\Notas][VISUALIZAR]; anything else is taken as the path of the PDF. A value ends at
    // the next "]", so it cannot contain one.
    if (destino.trimmed().startsWith(QLatin1Char('['))) {
        static const QRegularExpression opcao(QStringLiteral("\\[([A-Za-z]+)(?:=([^\\]]*))?\\]"));
        for (auto m = opcao.globalMatch(destino); m.hasNext();) {
            const auto o = m.next();
            // Option names are compared in capitals, so their case does not matter. Unknown names
            // are ignored, and a repeated option keeps its last value.
            const QString nome = o.captured(1).toUpper();
            if (nome == QLatin1String("ARQUIVO"))
                arquivo = o.captured(2).trimmed();
            else if (nome == QLatin1String("PASTA"))
                pasta = o.captured(2).trimmed();
            else if (nome == QLatin1String("VISUALIZAR"))
                mostrar = true;
        }
        // Without ARQUIVO the file is named after the document: "NFe", the 44 characters of the
        // key and ".pdf".
        if (arquivo.isEmpty())
            arquivo = QStringLiteral("NFe") + dados.chave + QStringLiteral(".pdf");
        // ARQUIVO must be a bare name: "sub/nota.pdf" differs from its own file name "nota.pdf"
        // and is refused. The folder is chosen through PASTA alone.
        if (QFileInfo(arquivo).fileName() != arquivo) {
            mensagem = QStringLiteral("Nome de arquivo inválido para o PDF da DANFE: %1").arg(arquivo);
            return DANFEFalhaArquivo;
        }
        // Without PASTA the system's temporary folder is used. A folder with a drive letter goes
        // through the deployment's mapping; a path given without brackets does not.
        if (pasta.isEmpty())
            pasta = QDir::tempPath();
        else if (pasta.size() >= 2 && pasta[1] == QLatin1Char(':'))
            pasta = Deployment::current().mapDriveC(pasta);
        arquivo = QDir(pasta).filePath(arquivo);
    } else {
        arquivo = destino.trimmed();
    }
    // Reached with an empty destination text; the bracketed form has a file name by now.
    if (arquivo.isEmpty()) {
        mensagem = QStringLiteral("Falta o caminho do PDF da DANFE.");
        return DANFEFalhaArquivo;
    }
    // A failure in writing the report becomes a message and a code. Other kinds of exception pass
    // through to the caller.
    try {
        EscreverPDFDANFE(dados, logo, arquivo);
    } catch (const TextReportError &e) {
        mensagem = e.mensagem();
        return DANFEFalhaArquivo;
    }
    mensagem = QStringLiteral("PDF gerado: ") + QDir::toNativeSeparators(arquivo);
    // The test for an unset viewer comes first, so it is not called. When nothing could be opened
    // a notice is added, but the result remains DANFEGerado, because the PDF has been written.
    if (mostrar && (!visualizador() || !visualizador()(arquivo)))
        mensagem += QStringLiteral("\n") + QString::fromUtf8(AvisoSemVisualizadorPDF);
    return DANFEGerado;
}

// Takes the longer argument list and ignores the five unnamed texts between logo and destino; the
// result is that of the shorter form.
int GeraPDFDANFE(const QString &xml, const QString &logo, const QString &, const QString &, const QString &,
                 const QString &, const QString &, const QString &destino, QString &mensagem)
{
    return GeraPDFDANFE(xml, logo, destino, mensagem);
}

// Returns the viewer that was in force, so a caller can put it back afterwards. Setting an empty
// one stops PDFs from being opened, and VISUALIZAR then just adds the notice.
VisualizadorPDF DefinirVisualizadorDANFE(VisualizadorPDF v)
{
    VisualizadorPDF anterior = visualizador();
    visualizador() = std::move(v);
    return anterior;
}

QString InformacaoIbsCbs(double base, double ibs, double cbs)
{
    // Uses the same money format as the rest of the document; adicionais() puts the result on a
    // line of its own.
    return QStringLiteral("IBS/CBS: base R$ %1; IBS R$ %2; CBS R$ %3").arg(dinheiro(base), dinheiro(ibs), dinheiro(cbs));
}
