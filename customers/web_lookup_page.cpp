/*
 * Turns a registration page into customer data and builds the addresses the pages are fetched
 * from. The bytes are decoded by DecodificarPagina, TextosDaPagina parses them into a flat list of
 * visible texts, and the two readers pick fields out of that list by their labels. CapturarCampo
 * does the picking and depends on the texts keeping the order of the page, as a value may stand in
 * the text after its label. Apart from constant lists built on first use, no state is kept between
 * calls.
 */
#include "web_lookup_page.h"

#include "core/encoding/win1252.h"
#include "core/kernel/public_pages.h"
#include "core/utils/masks.h"

#include <QStringDecoder>

#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>


#include <algorithm>
#include <cctype>
#include <memory>

namespace {

// libxml2 objects need their own free functions; with these deleters a unique_ptr releases them on
// each early return of TextosDaPagina.
struct LiberaDocumento {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
struct LiberaContexto {
    void operator()(xmlXPathContext *c) const { xmlXPathFreeContext(c); }
};
struct LiberaResultado {
    void operator()(xmlXPathObject *o) const { xmlXPathFreeObject(o); }
};

// Besides the labels that are read, the list holds some that are merely recognised, such as
// "Utilização do Estabelecimento:". CapturarCampo needs them to see that a field is empty when
// another label follows it. A label missing here could be taken for a value.
const QStringList &rotulosSintegra()
{
    static const QStringList r = {
        QStringLiteral("C.P.F/C.N.P.J:"), QStringLiteral("Razão Social:"), QStringLiteral("Nome Fantasia:"),
        QStringLiteral("Utilização do Estabelecimento:"), QStringLiteral("Inscrição Estadual:"),
        QStringLiteral("Município:"), QStringLiteral("CEP:"), QStringLiteral("Bairro:"), QStringLiteral("Número:"),
        QStringLiteral("Endereço:"), QStringLiteral("Complemento:"), QStringLiteral("UF:"),
        QStringLiteral("Situação Cadastral Vigente:"), QStringLiteral("Data desta Situação Cadastral:")};
    return r;
}

const QStringList &rotulosReceita()
{
    static const QStringList r = {QStringLiteral("No do CPF:"), QStringLiteral("Nome da Pessoa Física:"),
                                  QStringLiteral("Situação Cadastral:"), QStringLiteral("Data da Inscrição:")};
    return r;
}

// Drops punctuation, so "76.800-000" becomes "76800000".
QString digitos(const QString &s)
{
    QString r;
    for (const QChar c : s)
        if (c.isDigit())
            r += c;
    return r;
}

// the address as given, or an https address of a bare host name
QString comEsquema(QString endereco)
{
    endereco = endereco.trimmed();
    if (!endereco.isEmpty() && !endereco.contains(QLatin1String("://")))
        endereco.prepend(QStringLiteral("https://"));
    return endereco;
}

} // namespace

namespace {

// the charset a page declares in its first bytes: <meta charset="...">, or
// the charset of a <meta http-equiv="Content-Type" content="...">
QByteArray charsetDeclarado(const QByteArray &html)
{
    // Lower case lets tags and names match however the page writes them; the search is confined to
    // the first 4096 bytes.
    const QByteArray inicio = html.left(4096).toLower();
    for (qsizetype i = inicio.indexOf("<meta"); i >= 0; i = inicio.indexOf("<meta", i + 5)) {
        const qsizetype fim = inicio.indexOf('>', i);
        // A tag without its ">" is taken to the end of the excerpt.
        const QByteArray meta = inicio.mid(i, fim < 0 ? -1 : fim - i);
        const qsizetype c = meta.indexOf("charset=");
        if (c < 0)
            continue;
        QByteArray nome;
        for (qsizetype k = c + 8; k < meta.size(); ++k) {
            const char ch = meta[k];
            // Skips a quote before the name, while one after it ends the loop: charset="utf-8"
            // gives utf-8, and so does content="text/html; charset=utf-8".
            if ((ch == '"' || ch == '\'') && nome.isEmpty())
                continue;
            if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_' || ch == '.' || ch == ':'))
                break;
            nome += ch;
        }
        if (!nome.isEmpty())
            return nome;
    }
    return {};
}

bool utf8Valido(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes count as an error too.
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString texto = d.decode(bytes); // decoding is what sets the error
    return !d.hasError();
}

// the text in a charset this program knows; false for any other
bool decodificar(const QByteArray &bytes, QByteArray charset, QString &texto)
{
    charset = charset.trimmed().toLower();
    if (charset.isEmpty())
        return false;
    // These names are all read as Windows-1252, as browsers do: it agrees with ISO-8859-1 except
    // in bytes 80 to 9F, and with ASCII below 80.
    static const char *const ocidentais[] = {"windows-1252", "cp1252", "iso-8859-1", "iso8859-1", "latin1",
                                             "latin-1", "l1", "us-ascii", "ascii", "x-cp1252"};
    for (const char *o : ocidentais)
        if (charset == o) {
            texto = win1252::decode(bytes);
            return true;
        }
    const auto codificacao = QStringConverter::encodingForName(charset.constData());
    // System would make the result depend on the machine's locale, so it counts as unknown.
    if (!codificacao || *codificacao == QStringConverter::System)
        return false;
    QStringDecoder d(*codificacao);
    texto = d.decode(bytes);
    return true;
}

} // namespace

// Tries the sources in order: the charset given by the caller, a byte order mark, the page's own
// declaration, then the bytes themselves. A name that decodificar does not know falls through to
// the next source.
QString DecodificarPagina(const QByteArray &html, const QByteArray &charset)
{
    QString texto;
    if (decodificar(html, charset, texto))
        return texto;
    if (const auto bom = QStringConverter::encodingForData(html)) {
        if (*bom != QStringConverter::Utf8 || html.startsWith("\xEF\xBB\xBF")) {
            QStringDecoder d(*bom);
            return d.decode(html);
        }
    }
    if (decodificar(html, charsetDeclarado(html), texto))
        return texto;
    // Accented Windows-1252 text rarely passes as UTF-8: in "São" the byte E3 is followed by a
    // plain "o", which is invalid, so the page is read as Windows-1252.
    return utf8Valido(html) ? QString::fromUtf8(html) : win1252::decode(html);
}

QStringList TextosDaPagina(const QByteArray &html, const QByteArray &charset)
{
    QStringList textos;
    if (html.isEmpty())
        return textos;
    // decoded here, so the parser reads UTF-8 and ignores what the page
    // declares; no limit on the depth of its elements (a page that leaves
    // its tags open nests them deeper than the parser's default allows)
    const QByteArray utf8 = DecodificarPagina(html, charset).toUtf8();
    // Broken markup is repaired without messages, and the parser may not go to the network for
    // anything the page refers to.
    const int opcoes = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                       HTML_PARSE_IGNORE_ENC | XML_PARSE_HUGE;
    // The context and the result point into the document, so it's declared first and thus
    // destroyed last.
    std::unique_ptr<xmlDoc, LiberaDocumento> doc(
        htmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8", opcoes));
    if (!doc)
        return textos;
    std::unique_ptr<xmlXPathContext, LiberaContexto> ctx(xmlXPathNewContext(doc.get()));
    if (!ctx)
        return textos;
    const auto *expr = reinterpret_cast<const xmlChar *>(
        "//text()[not(ancestor::script) and not(ancestor::style) and not(ancestor::noscript)]");
    std::unique_ptr<xmlXPathObject, LiberaResultado> res(xmlXPathEvalExpression(expr, ctx.get()));
    if (!res || !res->nodesetval)
        return textos;
    for (int i = 0; i < res->nodesetval->nodeNr; ++i) {
        xmlNode *n = res->nodesetval->nodeTab[i];
        if (!n || !n->content)
            continue;
        // Line breaks and runs of spaces inside a label become one space, without which startsWith
        // in CapturarCampo would miss it. Nodes of mere white space drop out, so a value directly
        // follows its label in the list.
        const QString t = QString::fromUtf8(reinterpret_cast<const char *>(n->content)).simplified();
        if (!t.isEmpty())
            textos << t;
    }
    return textos;
}

// The first text that starts with the label decides, even if its value is empty. "Bairro: Centro"
// gives "Centro"; "Bairro:" followed by "Centro" gives the same; "Bairro:" followed by "CEP:"
// gives an empty string, because the next text is a known label.
QString CapturarCampo(const QStringList &textos, const QString &rotulo, int largura, const QStringList &outrosRotulos)
{
    for (int i = 0; i < textos.size(); ++i) {
        if (!textos[i].startsWith(rotulo))
            continue;
        QString valor = textos[i].mid(rotulo.size()).trimmed();
        if (valor.isEmpty() && i + 1 < textos.size()) {
            const QString &proximo = textos[i + 1];
            bool outroRotulo = false;
            for (const QString &r : outrosRotulos)
                if (proximo.startsWith(r))
                    outroRotulo = true;
            if (!outroRotulo)
                valor = proximo;
        }
        // Trimmed once more, as the cut may fall just after a space.
        return valor.left(largura).trimmed();
    }
    return {};
}

DadosCadastroWeb LerPaginaSintegra(const QByteArray &html, const QByteArray &charset)
{
    return LerPaginaSintegra(TextosDaPagina(html, charset));
}

DadosCadastroWeb LerPaginaReceitaCPF(const QByteArray &html, const QByteArray &charset)
{
    return LerPaginaReceitaCPF(TextosDaPagina(html, charset));
}

DadosCadastroWeb LerPaginaSintegra(const QStringList &t)
{
    using namespace CamposCliente;
    const QStringList &r = rotulosSintegra();
    // the page's width of a field, held to its column's
    auto campo = [&](const char *rotulo, int largura, int coluna = 0) {
        // The smaller width wins: 100 on the page and a column of 70 cut at 70. A coluna of 0
        // means that only the page's width applies.
        return CapturarCampo(t, QString::fromUtf8(rotulo), coluna > 0 ? std::min(largura, coluna) : largura, r);
    };
    DadosCadastroWeb d;
    d.cnpj = campo("C.P.F/C.N.P.J:", 18, Cnpj);
    d.nome = campo("Razão Social:", 100, Razao);
    d.fantasia = campo("Nome Fantasia:", 100, Fantasia);
    d.inscricao = campo("Inscrição Estadual:", 14, Inscricao);
    d.cidade = campo("Município:", 20);
    d.bairro = campo("Bairro:", 50, Bairro);
    d.endereco = campo("Endereço:", 100, Endereco);
    d.numero = campo("Número:", 5);
    d.complemento = campo("Complemento:", 50, Complemento);
    // Ten characters hold a CEP written "76.800-000", of which the eight digits are kept. With no
    // digits the field stays empty and FormatarCEP is not called.
    const QString cep = digitos(campo("CEP:", 10)).left(8);
    d.cep = cep.isEmpty() ? QString() : FormatarCEP(cep);
    d.uf = campo("UF:", 2);
    d.situacao = campo("Situação Cadastral Vigente:", 10);
    // CadastrarCliente insists on a trade name, so the legal name fills in for a missing one.
    if (d.fantasia.isEmpty())
        d.fantasia = d.nome;
    return d;
}

DadosCadastroWeb LerPaginaReceitaCPF(const QStringList &t)
{
    const QStringList &r = rotulosReceita();
    DadosCadastroWeb d;
    // The cnpj member carries the CPF here; it reaches the CPF column because CadastrarConsumidor
    // registers with 'F'.
    d.cnpj = CapturarCampo(t, QStringLiteral("No do CPF:"), std::min(20, CamposCliente::Cpf), r);
    d.nome = CapturarCampo(t, QStringLiteral("Nome da Pessoa Física:"), std::min(60, CamposCliente::Razao), r);
    d.situacao = CapturarCampo(t, QStringLiteral("Situação Cadastral:"), 8, r);
    d.fantasia = d.nome;
    d.inscricao = QStringLiteral("ISENTO");
    return d;
}

const QStringList &EstadosConsultaWeb()
{
    // The first two characters of each entry serve as the state's code in EnderecoSintegraUF and
    // in the form, so new entries must keep this shape.
    static const QStringList e = {
        "AC - ACRE", "AL - ALAGOAS", "AM - AMAZONAS", "AP - AMAPA", "BA - BAHIA", "CE - CEARA",
        "DF - DISTRITO FEDERAL", "ES - ESPIRITO SANTO", "EX - EXTERIOR", "GO - GOIAS", "MA - MARANHAO",
        "MG - MINAS GERAIS", "MS - MATO GROSSO DO SUL", "MT - MATO GROSSO DO NORTE", "PA - PARA", "PB - PARAIBA",
        "PE - PERNAMBUCO", "PI - PIAUI", "PR - PARANA", "RJ - RIO DE JANEIRO", "RN - RIO GRANDE DO NORTE",
        "RO - RONDONIA", "RR - RORAIMA", "RS - RIO GRANDE DO SUL", "SC - SANTA CATARINA", "SE - SERGIPE",
        "SP - SAO PAULO", "TO - TOCANTIS"};
    return e;
}

// Answers an empty string for a state not in the list and for "EX", which the form takes as
// nothing to fetch. For "ro" the setting asked for is CONSULTAS/SINTEGRA_RO. The {CNPJ} mark, if
// the address has one, is replaced by the digits alone.
QString EnderecoSintegraUF(const QString &uf, const QString &cnpj)
{
    const QString sigla = uf.trimmed().toUpper();
    bool conhecida = false;
    for (const QString &e : EstadosConsultaWeb())
        if (e.left(2) == sigla)
            conhecida = true;
    if (!conhecida || sigla == QLatin1String("EX"))
        return {};
    const QByteArray chave = "CONSULTAS/SINTEGRA_" + sigla.toLatin1();
    // The pointer from toUtf8 is valid only until this statement ends, so the call must stay
    // within it.
    QString endereco = comEsquema(EnderecoConsulta(chave.constData(), EnderecoSintegra().toUtf8().constData()));
    return endereco.replace(QLatin1String("{CNPJ}"), digitos(cnpj));
}

QString EnderecoReceitaCPF(const QString &cpf)
{
    QString endereco = comEsquema(EnderecoReceita(QStringLiteral("F")));
    return endereco.replace(QLatin1String("{CPF}"), digitos(cpf));
}

// The parameter name matches in any case and quotes are removed, so text/html; Charset="UTF-8"
// gives UTF-8. An empty result sends DecodificarPagina on to the page's own marks.
QByteArray CharsetDoTipo(const QByteArray &contentType)
{
    for (QByteArray parte : contentType.split(';')) {
        parte = parte.trimmed();
        if (parte.toLower().startsWith("charset="))
            return parte.mid(8).trimmed().replace('"', "");
    }
    return {};
}
