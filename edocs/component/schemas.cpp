#include "schemas.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>

#include <cstring>
#include <mutex>

namespace esquemanfe {

namespace {

// the schemas' includes are resolved inside the program's resources: the
// scheme below names them, libxml2 reads them through these callbacks
constexpr const char Esquema[] = "erp-esquemas:///";

int casa(const char *uri) { return uri && std::strncmp(uri, Esquema, sizeof(Esquema) - 1) == 0; }

void *abrir(const char *uri)
{
    const QString nome = QString::fromUtf8(uri + sizeof(Esquema) - 1);
    // a schema of a package kept in a folder of its own ("mdfe-3.00a/...")
    // names its includes beside it: one folder level, never above the root
    if (nome.contains(QLatin1String("..")) || nome.count(QLatin1Char('/')) > 1 || nome.startsWith(QLatin1Char('/')))
        return nullptr;
    auto *f = new QFile(QStringLiteral(":/edocs/schemas/") + nome);
    if (!f->open(QIODevice::ReadOnly)) {
        delete f;
        return nullptr;
    }
    return f;
}

int lerBloco(void *contexto, char *buffer, int tamanho)
{
    return int(static_cast<QFile *>(contexto)->read(buffer, tamanho));
}

int fechar(void *contexto)
{
    delete static_cast<QFile *>(contexto);
    return 0;
}

struct Cache {
    std::mutex trava;
    QHash<QString, xmlSchema *> esquemas;
};

Cache &cache()
{
    static Cache c;
    return c;
}

xmlSchema *carregar(const QString &arquivo)
{
    static std::once_flag uma;
    std::call_once(uma, [] { xmlRegisterInputCallbacks(casa, abrir, lerBloco, fechar); });
    Cache &c = cache();
    std::lock_guard<std::mutex> g(c.trava);
    if (auto it = c.esquemas.constFind(arquivo); it != c.esquemas.constEnd())
        return *it;
    if (!QFile::exists(QStringLiteral(":/edocs/schemas/") + arquivo))
        return nullptr;
    const QByteArray uri = QByteArray(Esquema) + arquivo.toUtf8();
    xmlSchemaParserCtxt *pc = xmlSchemaNewParserCtxt(uri.constData());
    xmlSchemaSetParserStructuredErrors(pc, [](void *, xmlError *) {}, nullptr);
    xmlSchema *s = xmlSchemaParse(pc);
    xmlSchemaFreeParserCtxt(pc);
    if (s)
        c.esquemas.insert(arquivo, s);
    return s;
}

// the validator's finding in Portuguese, by its code
QString motivo(int codigo)
{
    switch (codigo) {
    case XML_SCHEMAV_CVC_PATTERN_VALID:
        return QStringLiteral("o valor não tem o formato que o leiaute pede");
    case XML_SCHEMAV_CVC_LENGTH_VALID:
    case XML_SCHEMAV_CVC_MINLENGTH_VALID:
    case XML_SCHEMAV_CVC_MAXLENGTH_VALID:
        return QStringLiteral("o tamanho do valor está fora do que o leiaute aceita");
    case XML_SCHEMAV_CVC_ENUMERATION_VALID:
        return QStringLiteral("o valor não é um dos códigos que o leiaute aceita");
    case XML_SCHEMAV_CVC_TOTALDIGITS_VALID:
    case XML_SCHEMAV_CVC_FRACTIONDIGITS_VALID:
    case XML_SCHEMAV_CVC_MININCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MAXINCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1:
    case XML_SCHEMAV_CVC_TYPE_3_1_1:
    case XML_SCHEMAV_CVC_TYPE_3_1_2:
        return QStringLiteral("o valor não é do tipo que o leiaute pede");
    case XML_SCHEMAV_CVC_ELT_1:
        return QStringLiteral("o elemento não é do leiaute");
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_1:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_3:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_4:
    case XML_SCHEMAV_ELEMENT_CONTENT:
        return QStringLiteral("o conteúdo do elemento está fora da ordem do leiaute, ou falta ou sobra um elemento");
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_2:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_4:
        return QStringLiteral("um atributo falta ou não é do leiaute");
    default:
        break;
    }
    return QStringLiteral("o elemento não está de acordo com o leiaute");
}

void coletar(void *contexto, xmlError *e)
{
    auto *erros = static_cast<QStringList *>(contexto);
    if (!e || erros->size() >= 200)
        return;
    QString onde = QStringLiteral("linha %1").arg(e->line);
    auto *no = static_cast<xmlNode *>(e->node);
    if (no && no->type == XML_ELEMENT_NODE) {
        onde += QStringLiteral(", elemento <%1>").arg(QString::fromUtf8(reinterpret_cast<const char *>(no->name)));
        bool folha = true;
        for (xmlNode *f = no->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE)
                folha = false;
        if (folha) {
            xmlChar *c = xmlNodeGetContent(no);
            const QString valor = QString::fromUtf8(reinterpret_cast<const char *>(c));
            xmlFree(c);
            if (valor.size() <= 60)
                onde += QStringLiteral(" (valor \"%1\")").arg(valor);
        }
    }
    QString texto = onde + QStringLiteral(": ") + motivo(e->code);
    // the elements the layout expects there, by name (the validator lists
    // them after "Expected is")
    const QString original = e->message ? QString::fromUtf8(e->message) : QString();
    static const QRegularExpression esperado(QStringLiteral("Expected is(?: one of)? \\( ([^)]*) \\)"));
    if (const QRegularExpressionMatch m = esperado.match(original); m.hasMatch()) {
        QStringList nomes;
        for (QString n : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            n = n.trimmed();
            n = n.mid(n.lastIndexOf(QLatin1Char('}')) + 1);
            if (!n.isEmpty())
                nomes << n;
        }
        if (!nomes.isEmpty())
            texto += QStringLiteral(" (esperado: %1)").arg(nomes.join(QStringLiteral(", ")));
    }
    erros->append(texto);
}

} // namespace

Resultado validar(xmlDoc *doc, const QString &arquivoEsquema)
{
    Resultado r;
    xmlSchema *s = carregar(arquivoEsquema);
    if (!s)
        return r;
    r.esquemaCarregado = true;
    xmlSchemaValidCtxt *vc = xmlSchemaNewValidCtxt(s);
    xmlSchemaSetValidStructuredErrors(vc, coletar, &r.erros);
    const int rc = xmlSchemaValidateDoc(vc, doc);
    xmlSchemaFreeValidCtxt(vc);
    if (rc != 0 && r.erros.isEmpty())
        r.erros << QStringLiteral("o documento não está de acordo com o esquema %1").arg(arquivoEsquema);
    return r;
}

} // namespace esquemanfe
