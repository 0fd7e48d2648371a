#include "xml_tools.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstring>
#include <functional>
#include <limits>

namespace xmlnfe {

namespace {

// what the parse of one text found besides its errors
struct Sinais {
    bool doctype = false;
    int linhaDoctype = 0;
};

// the signals of the parse running on this thread
thread_local Sinais *sinaisAtuais = nullptr;

// a DOCTYPE stops the parse before its internal subset (and so before any
// entity declaration) is read
void recusarDoctype(void *contexto, const xmlChar *, const xmlChar *, const xmlChar *)
{
    auto *ctxt = static_cast<xmlParserCtxtPtr>(contexto);
    if (sinaisAtuais) {
        sinaisAtuais->doctype = true;
        sinaisAtuais->linhaDoctype = ctxt->input ? ctxt->input->line : 0;
    }
    xmlStopParser(ctxt);
}

// libxml2's error in Portuguese: what is wrong, by its code
QString motivo(int codigo, const QString &codificacao)
{
    switch (codigo) {
    case XML_ERR_NO_MEMORY:
        return QStringLiteral("memória insuficiente para ler o documento");
    case XML_ERR_DOCUMENT_EMPTY:
        return QStringLiteral("o documento está vazio");
    case XML_ERR_DOCUMENT_END:
    case XML_ERR_EXTRA_CONTENT:
        return QStringLiteral("há conteúdo depois do fim do documento");
    case XML_ERR_INVALID_CHAR:
    case XML_ERR_INVALID_ENCODING:
    case XML_ERR_INVALID_DEC_CHARREF:
    case XML_ERR_INVALID_HEX_CHARREF:
    case XML_ERR_INVALID_CHARREF:
        return QStringLiteral("há bytes que não são caracteres válidos na codificação %1").arg(codificacao);
    case XML_ERR_UNKNOWN_ENCODING:
    case XML_ERR_UNSUPPORTED_ENCODING:
    case XML_ERR_ENCODING_NAME:
        return QStringLiteral("a codificação declarada não é aceita (use UTF-8 ou ISO-8859-1)");
    case XML_ERR_UNDECLARED_ENTITY:
    case XML_WAR_UNDECLARED_ENTITY:
    case XML_ERR_ENTITY_LOOP:
    case XML_ERR_ENTITY_PE_INTERNAL:
    case XML_ERR_ENTITYREF_SEMICOL_MISSING:
    case XML_ERR_ENTITYREF_NO_NAME:
        return QStringLiteral("há uma entidade que não é uma das cinco do XML (&amp; &lt; &gt; &quot; &apos;)");
    case XML_ERR_TAG_NAME_MISMATCH:
        return QStringLiteral("a marca de fechamento não corresponde à de abertura");
    case XML_ERR_TAG_NOT_FINISHED:
    case XML_ERR_LTSLASH_REQUIRED:
        return QStringLiteral("um elemento não foi fechado");
    case XML_ERR_GT_REQUIRED:
    case XML_ERR_NAME_REQUIRED:
    case XML_ERR_LT_IN_ATTRIBUTE:
    case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
    case XML_ERR_ATTRIBUTE_REDEFINED:
    case XML_ERR_ATTRIBUTE_NOT_STARTED:
    case XML_ERR_ATTRIBUTE_NOT_FINISHED:
    case XML_ERR_STRING_NOT_STARTED:
    case XML_ERR_STRING_NOT_CLOSED:
    case XML_ERR_SPACE_REQUIRED:
        return QStringLiteral("uma marca ou um atributo está mal formado");
    case XML_ERR_COMMENT_NOT_FINISHED:
    case XML_ERR_HYPHEN_IN_COMMENT:
        return QStringLiteral("um comentário está mal formado");
    case XML_ERR_USER_STOP:
        return QStringLiteral("a leitura foi interrompida");
    default:
        break;
    }
    if (codigo >= XML_NS_ERR_XML_NAMESPACE && codigo <= XML_NS_ERR_COLON)
        return QStringLiteral("um prefixo de namespace está mal declarado");
    return QStringLiteral("o texto não é um XML bem formado");
}

QString linhaElemento(int linha, const xmlChar *elemento)
{
    QString r = QStringLiteral("linha %1").arg(linha);
    if (elemento && *elemento)
        r += QStringLiteral(", elemento <%1>").arg(QString::fromUtf8(reinterpret_cast<const char *>(elemento)));
    return r;
}

// The line of the first start tag with more attributes than `limite`, 0
// when none: one pass over the bytes, before the parser (whose check of
// repeated attributes grows with the square of their number) sees them.
// Comments, CDATA, declarations and quoted values are passed over.
int linhaDeAtributosDemais(const QByteArray &t, int limite)
{
    const char *p = t.constData();
    const qsizetype n = t.size();
    int linha = 1;
    auto pular = [&](qsizetype &i, const char *fim) {
        const qsizetype f = t.indexOf(fim, i);
        const qsizetype ate = f < 0 ? n : f + qsizetype(std::strlen(fim));
        for (; i < ate; ++i)
            linha += p[i] == '\n';
        --i;
    };
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == '\n') {
            ++linha;
            continue;
        }
        if (p[i] != '<' || i + 1 >= n)
            continue;
        const char c = p[i + 1];
        if (c == '/')
            continue;
        if (c == '?') {
            pular(i, "?>");
            continue;
        }
        if (c == '!') {
            pular(i, t.mid(i, 4) == "<!--" ? "-->" : t.mid(i, 9) == "<![CDATA[" ? "]]>" : ">");
            continue;
        }
        const int inicio = linha;
        int atributos = 0;
        char aspas = 0;
        qsizetype j = i + 1;
        for (; j < n; ++j) {
            const char ch = p[j];
            linha += ch == '\n';
            if (aspas) {
                if (ch == aspas)
                    aspas = 0;
            } else if (ch == '"' || ch == '\'') {
                aspas = ch;
            } else if (ch == '=') {
                if (++atributos > limite)
                    return inicio;
            } else if (ch == '>') {
                break;
            }
        }
        i = j;
    }
    return 0;
}

// one parse: `codificacao` forces the encoding (null: the declaration's)
Doc analisar(const QByteArray &texto, const char *codificacao, QString *erro)
{
    auto falha = [&](const QString &m) {
        if (erro)
            *erro = m;
        return Doc();
    };
    if (texto.trimmed().isEmpty())
        return falha(QStringLiteral("documento vazio"));
    if (texto.size() > std::numeric_limits<int>::max())
        return falha(QStringLiteral("documento grande demais"));
    if (const int linha = linhaDeAtributosDemais(texto, MaximoAtributosXML))
        return falha(QStringLiteral("linha %1: um elemento traz mais de %2 atributos, o que nenhum documento fiscal "
                                    "nem resposta da autoridade tem; o arquivo foi recusado")
                         .arg(linha)
                         .arg(MaximoAtributosXML));
    std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> ctxt(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!ctxt || !ctxt->sax)
        return falha(QStringLiteral("memória insuficiente para ler o documento"));
    Sinais sinais;
    sinaisAtuais = &sinais;
    ctxt->sax->internalSubset = recusarDoctype;
    // no XML_PARSE_HUGE: libxml2 keeps its limits on depth, text and
    // entity amplification; no NOENT or DTDLOAD: nothing is substituted
    // or fetched
    Doc doc(xmlCtxtReadMemory(ctxt.get(), texto.constData(), int(texto.size()), nullptr, codificacao,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    sinaisAtuais = nullptr;
    if (sinais.doctype)
        return falha(QStringLiteral("linha %1: o documento traz uma declaração DOCTYPE (com ou sem entidades), que "
                                    "um documento fiscal não tem; o arquivo foi recusado")
                         .arg(sinais.linhaDoctype));
    if (!doc || !ctxt->wellFormed || !xmlDocGetRootElement(doc.get())) {
        const xmlError *e = xmlCtxtGetLastError(ctxt.get());
        const xmlChar *elemento = ctxt->nameNr > 0 ? ctxt->nameTab[ctxt->nameNr - 1] : nullptr;
        QString nomeCodificacao = codificacao ? QString::fromLatin1(codificacao) : QString();
        if (nomeCodificacao.isEmpty())
            nomeCodificacao = ctxt->encoding ? QString::fromLatin1(reinterpret_cast<const char *>(ctxt->encoding))
                              : ctxt->input && ctxt->input->encoding
                                  ? QString::fromLatin1(reinterpret_cast<const char *>(ctxt->input->encoding))
                                  : QStringLiteral("UTF-8");
        return falha(e && e->code ? linhaElemento(e->line, elemento) + QStringLiteral(": ") +
                                        motivo(e->code, nomeCodificacao.toUpper())
                                  : QStringLiteral("o texto não é XML"));
    }
    if (doc->intSubset || doc->extSubset)
        return falha(QStringLiteral("o documento traz uma declaração DOCTYPE, que um documento fiscal não tem"));
    return doc;
}

bool latin1(const QString &codificacao)
{
    static const QStringList nomes{QStringLiteral("ISO-8859-1"), QStringLiteral("ISO_8859-1"), QStringLiteral("LATIN1"),
                                   QStringLiteral("LATIN-1"), QStringLiteral("ISO-LATIN-1"), QStringLiteral("L1"),
                                   QStringLiteral("WINDOWS-1252"), QStringLiteral("CP1252"), QStringLiteral("ISO-8859-15")};
    return nomes.contains(codificacao.toUpper());
}

bool utf8Nome(const QString &codificacao)
{
    const QString c = codificacao.toUpper();
    return c.isEmpty() || c == QLatin1String("UTF-8") || c == QLatin1String("UTF8");
}

} // namespace

Doc ler(const QByteArray &texto, QString *erro) { return analisar(texto, "UTF-8", erro); }

XmlExterno lerExterno(const QByteArray &bytes, qint64 limite)
{
    XmlExterno r;
    if (bytes.size() > limite) {
        r.erro = QStringLiteral("o arquivo tem %1 bytes, mais do que os %2 que um documento fiscal pode ter")
                     .arg(bytes.size())
                     .arg(limite);
        return r;
    }
    Doc doc = analisar(bytes, nullptr, &r.erro);
    if (!doc)
        return r;
    const QString declarada =
        doc->encoding ? QString::fromLatin1(reinterpret_cast<const char *>(doc->encoding)) : QString();
    if (utf8Nome(declarada)) {
        r.utf8 = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    } else {
        // a text that is valid UTF-8 with letters beyond ASCII, under a
        // Latin-1 declaration, was written in UTF-8: read as Latin-1 its
        // accented letters would become pairs of other letters
        if (latin1(declarada)) {
            bool alto = false;
            for (char ch : bytes)
                if (static_cast<unsigned char>(ch) >= 0x80) {
                    alto = true;
                    break;
                }
            if (alto && xmlCheckUTF8(reinterpret_cast<const unsigned char *>(bytes.constData()))) {
                r.erro = QStringLiteral("o documento declara a codificação %1, mas o seu texto está em UTF-8; "
                                        "corrija a declaração ou o arquivo")
                             .arg(declarada.toUpper());
                return r;
            }
        }
        r.utf8 = gravar(doc.get());
    }
    r.doc = std::move(doc);
    return r;
}

bool lerArquivoExterno(const QString &caminho, QByteArray &conteudo, QString &erro, qint64 limite)
{
    conteudo.clear();
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("Não foi possível abrir o arquivo %1.").arg(QFileInfo(caminho).fileName());
        return false;
    }
    if (f.size() > limite) {
        erro = QStringLiteral("O arquivo %1 tem %2 bytes, mais do que os %3 que um documento fiscal pode ter: não foi "
                              "lido.")
                   .arg(QFileInfo(caminho).fileName())
                   .arg(f.size())
                   .arg(limite);
        return false;
    }
    conteudo = f.read(limite + 1);
    if (conteudo.size() > limite) {
        conteudo.clear();
        erro = QStringLiteral("O arquivo %1 é maior do que os %2 bytes que um documento fiscal pode ter: não foi lido.")
                   .arg(QFileInfo(caminho).fileName())
                   .arg(limite);
        return false;
    }
    return true;
}

QByteArray gravar(xmlDoc *doc, bool indentado)
{
    xmlChar *buf = nullptr;
    int n = 0;
    xmlDocDumpFormatMemoryEnc(doc, &buf, &n, "UTF-8", indentado ? 1 : 0);
    QByteArray r(reinterpret_cast<const char *>(buf), n);
    xmlFree(buf);
    return r;
}

QByteArray gravarNo(xmlDoc *doc, xmlNode *no)
{
    xmlBuffer *b = xmlBufferCreate();
    xmlNodeDump(b, doc, no, 0, 0);
    QByteArray r(reinterpret_cast<const char *>(xmlBufferContent(b)), xmlBufferLength(b));
    xmlBufferFree(b);
    return r;
}

xmlNode *achar(xmlNode *raiz, const char *nome)
{
    if (!raiz || raiz->type != XML_ELEMENT_NODE)
        return nullptr;
    if (std::strcmp(reinterpret_cast<const char *>(raiz->name), nome) == 0)
        return raiz;
    for (xmlNode *n = raiz->children; n; n = n->next)
        if (xmlNode *f = achar(n, nome))
            return f;
    return nullptr;
}

xmlNode *acharNs(xmlNode *raiz, const char *ns, const char *nome)
{
    if (!raiz || raiz->type != XML_ELEMENT_NODE)
        return nullptr;
    if (std::strcmp(reinterpret_cast<const char *>(raiz->name), nome) == 0 && raiz->ns && raiz->ns->href &&
        std::strcmp(reinterpret_cast<const char *>(raiz->ns->href), ns) == 0)
        return raiz;
    for (xmlNode *n = raiz->children; n; n = n->next)
        if (xmlNode *f = acharNs(n, ns, nome))
            return f;
    return nullptr;
}

QString textoNs(xmlNode *raiz, const char *ns, const char *nome) { return textoDe(acharNs(raiz, ns, nome)); }

QString textoDe(xmlNode *no)
{
    if (!no)
        return {};
    xmlChar *c = xmlNodeGetContent(no);
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(c)).trimmed();
    xmlFree(c);
    return r;
}

QString texto(xmlNode *raiz, const char *nome) { return textoDe(achar(raiz, nome)); }

xmlNode *corpoSoap(xmlDoc *doc)
{
    xmlNode *raiz = xmlDocGetRootElement(doc);
    xmlNode *body = achar(raiz, "Body");
    if (!body)
        return nullptr;
    // the message inside the wrapper(s): the first element whose namespace
    // is a layout's own (the NF-e's, the CT-e's, the MDF-e's), not a WSDL's
    static const char *const portal = "http://www.portalfiscal.inf.br/";
    auto doLeiaute = [](const xmlNode *n) {
        if (!n->ns || !n->ns->href)
            return false;
        const char *href = reinterpret_cast<const char *>(n->ns->href);
        return std::strncmp(href, portal, std::strlen(portal)) == 0 && !std::strstr(href, "/wsdl");
    };
    std::function<xmlNode *(xmlNode *)> busca = [&](xmlNode *n) -> xmlNode * {
        for (; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            if (doLeiaute(n))
                return n;
            if (xmlNode *f = busca(n->children))
                return f;
        }
        return nullptr;
    };
    return busca(body->children);
}

QString escapar(const QString &texto) { return texto.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&apos;")); }

} // namespace xmlnfe
