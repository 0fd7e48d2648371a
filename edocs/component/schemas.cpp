#include "schemas.h"

#include <QFile>
#include <QHash>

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
    if (nome.contains(QLatin1String("..")) || nome.contains(QLatin1Char('/')))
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

void coletar(void *contexto, xmlError *e)
{
    auto *erros = static_cast<QStringList *>(contexto);
    if (!e || !e->message || erros->size() >= 200)
        return;
    erros->append(QStringLiteral("linha %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed()));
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
