#include "web_lookup_page.h"

#include "core/kernel/public_pages.h"
#include "core/utils/masks.h"

#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>


#include <memory>

namespace {

struct LiberaDocumento {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
struct LiberaContexto {
    void operator()(xmlXPathContext *c) const { xmlXPathFreeContext(c); }
};
struct LiberaResultado {
    void operator()(xmlXPathObject *o) const { xmlXPathFreeObject(o); }
};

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

QStringList TextosDaPagina(const QByteArray &html, const QByteArray &charset)
{
    QStringList textos;
    if (html.isEmpty())
        return textos;
    const int opcoes = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
    std::unique_ptr<xmlDoc, LiberaDocumento> doc(htmlReadMemory(html.constData(), int(html.size()), nullptr,
                                                                charset.isEmpty() ? nullptr : charset.constData(), opcoes));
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
        const QString t = QString::fromUtf8(reinterpret_cast<const char *>(n->content)).simplified();
        if (!t.isEmpty())
            textos << t;
    }
    return textos;
}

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
        return valor.left(largura).trimmed();
    }
    return {};
}

DadosCadastroWeb LerPaginaSintegra(const QByteArray &html, const QByteArray &charset)
{
    const QStringList t = TextosDaPagina(html, charset);
    const QStringList &r = rotulosSintegra();
    auto campo = [&](const char *rotulo, int largura) { return CapturarCampo(t, QString::fromUtf8(rotulo), largura, r); };
    DadosCadastroWeb d;
    d.cnpj = campo("C.P.F/C.N.P.J:", 18);
    d.nome = campo("Razão Social:", 100);
    d.fantasia = campo("Nome Fantasia:", 100);
    d.inscricao = campo("Inscrição Estadual:", 14);
    d.cidade = campo("Município:", 20);
    d.bairro = campo("Bairro:", 50);
    d.endereco = campo("Endereço:", 100);
    d.numero = campo("Número:", 5);
    d.complemento = campo("Complemento:", 50);
    const QString cep = digitos(campo("CEP:", 10)).left(8);
    d.cep = cep.isEmpty() ? QString() : FormatarCEP(cep);
    d.uf = campo("UF:", 2);
    d.situacao = campo("Situação Cadastral Vigente:", 10);
    if (d.fantasia.isEmpty())
        d.fantasia = d.nome;
    return d;
}

DadosCadastroWeb LerPaginaReceitaCPF(const QByteArray &html, const QByteArray &charset)
{
    const QStringList t = TextosDaPagina(html, charset);
    const QStringList &r = rotulosReceita();
    DadosCadastroWeb d;
    d.cnpj = CapturarCampo(t, QStringLiteral("No do CPF:"), 20, r);
    d.nome = CapturarCampo(t, QStringLiteral("Nome da Pessoa Física:"), 60, r);
    d.situacao = CapturarCampo(t, QStringLiteral("Situação Cadastral:"), 8, r);
    d.fantasia = d.nome;
    d.inscricao = QStringLiteral("ISENTO");
    return d;
}

const QStringList &EstadosConsultaWeb()
{
    static const QStringList e = {
        "AC - ACRE", "AL - ALAGOAS", "AM - AMAZONAS", "AP - AMAPA", "BA - BAHIA", "CE - CEARA",
        "DF - DISTRITO FEDERAL", "ES - ESPIRITO SANTO", "EX - EXTERIOR", "GO - GOIAS", "MA - MARANHAO",
        "MG - MINAS GERAIS", "MS - MATO GROSSO DO SUL", "MT - MATO GROSSO DO NORTE", "PA - PARA", "PB - PARAIBA",
        "PE - PERNAMBUCO", "PI - PIAUI", "PR - PARANA", "RJ - RIO DE JANEIRO", "RN - RIO GRANDE DO NORTE",
        "RO - RONDONIA", "RR - RORAIMA", "RS - RIO GRANDE DO SUL", "SC - SANTA CATARINA", "SE - SERGIPE",
        "SP - SAO PAULO", "TO - TOCANTIS"};
    return e;
}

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
    QString endereco = comEsquema(EnderecoConsulta(chave.constData(), EnderecoSintegra().toUtf8().constData()));
    return endereco.replace(QLatin1String("{CNPJ}"), digitos(cnpj));
}

QString EnderecoReceitaCPF(const QString &cpf)
{
    QString endereco = comEsquema(EnderecoReceita(QStringLiteral("F")));
    return endereco.replace(QLatin1String("{CPF}"), digitos(cpf));
}

QByteArray CharsetDoTipo(const QByteArray &contentType)
{
    for (QByteArray parte : contentType.split(';')) {
        parte = parte.trimmed();
        if (parte.toLower().startsWith("charset="))
            return parte.mid(8).trimmed().replace('"', "");
    }
    return {};
}
