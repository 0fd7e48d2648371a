#include "documento_odt.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QUrl>

#include <libxml/xmlwriter.h>
#include <zip.h>

#include <memory>
#include <stdexcept>

namespace {

DocumentoOdt::Abridor &abridor()
{
    static DocumentoOdt::Abridor a = [](const QString &caminho) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
    };
    return a;
}

const char *const MimeOdt = "application/vnd.oasis.opendocument.text";

// an XML text written with libxml2's writer into memory
class Xml
{
public:
    Xml() : buffer_(xmlBufferCreate()), w_(xmlNewTextWriterMemory(buffer_, 0))
    {
        if (!buffer_ || !w_)
            throw std::runtime_error("Sem memória para montar o documento de texto.");
        xmlTextWriterStartDocument(w_, nullptr, "UTF-8", nullptr);
    }
    ~Xml()
    {
        if (w_)
            xmlFreeTextWriter(w_);
        xmlBufferFree(buffer_);
    }
    Xml(const Xml &) = delete;
    Xml &operator=(const Xml &) = delete;

    void abrir(const char *nome) { xmlTextWriterStartElement(w_, BAD_CAST nome); }
    void fechar() { xmlTextWriterEndElement(w_); }
    void atributo(const char *nome, const QString &valor)
    {
        xmlTextWriterWriteAttribute(w_, BAD_CAST nome, BAD_CAST valor.toUtf8().constData());
    }
    void texto(const QString &t) { xmlTextWriterWriteString(w_, BAD_CAST t.toUtf8().constData()); }
    QByteArray terminar()
    {
        xmlTextWriterEndDocument(w_);
        xmlFreeTextWriter(w_);
        w_ = nullptr;
        return QByteArray(reinterpret_cast<const char *>(xmlBufferContent(buffer_)), xmlBufferLength(buffer_));
    }

private:
    xmlBufferPtr buffer_;
    xmlTextWriterPtr w_;
};

// a run's text: tabs as text:tab, every blank after the first of a row as
// text:s, so that the blanks the text holds are all kept
void escreverTrecho(Xml &x, const QString &t)
{
    QString corrido;
    auto despejar = [&] {
        if (!corrido.isEmpty())
            x.texto(corrido);
        corrido.clear();
    };
    for (int i = 0; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch == QLatin1Char('\t')) {
            despejar();
            x.abrir("text:tab");
            x.fechar();
        } else if (ch == QLatin1Char(' ') && (i == 0 || t[i - 1] == QLatin1Char(' ') || t[i - 1] == QLatin1Char('\t'))) {
            int n = 1;
            while (i + 1 < t.size() && t[i + 1] == QLatin1Char(' ')) {
                ++n;
                ++i;
            }
            despejar();
            x.abrir("text:s");
            if (n > 1)
                x.atributo("text:c", QString::number(n));
            x.fechar();
        } else {
            corrido += ch;
        }
    }
    despejar();
}

struct Zip {
    zip_t *z = nullptr;
    ~Zip()
    {
        if (z)
            zip_discard(z);
    }
};

void adicionar(zip_t *z, const char *nome, const QByteArray &dados, bool guardar)
{
    // the buffer is copied by libzip when the archive closes: keep it alive
    void *copia = malloc(size_t(dados.size()));
    if (!copia)
        throw std::runtime_error("Sem memória para gravar o documento de texto.");
    memcpy(copia, dados.constData(), size_t(dados.size()));
    zip_source_t *fonte = zip_source_buffer(z, copia, zip_uint64_t(dados.size()), 1);
    if (!fonte) {
        free(copia);
        throw std::runtime_error(zip_strerror(z));
    }
    const zip_int64_t i = zip_file_add(z, nome, fonte, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (i < 0) {
        zip_source_free(fonte);
        throw std::runtime_error(zip_strerror(z));
    }
    if (guardar)
        zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0);
}

QByteArray manifesto()
{
    Xml x;
    x.abrir("manifest:manifest");
    x.atributo("xmlns:manifest", QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"));
    x.atributo("manifest:version", QStringLiteral("1.2"));
    x.abrir("manifest:file-entry");
    x.atributo("manifest:full-path", QStringLiteral("/"));
    x.atributo("manifest:version", QStringLiteral("1.2"));
    x.atributo("manifest:media-type", QString::fromLatin1(MimeOdt));
    x.fechar();
    x.abrir("manifest:file-entry");
    x.atributo("manifest:full-path", QStringLiteral("content.xml"));
    x.atributo("manifest:media-type", QStringLiteral("text/xml"));
    x.fechar();
    x.fechar();
    return x.terminar();
}

} // namespace

DocumentoOdt::DocumentoOdt(const QString &caminho) : caminho_(caminho) { FileNew(); }

void DocumentoOdt::setAbridor(Abridor a) { abridor() = std::move(a); }

void DocumentoOdt::FileNew()
{
    paragrafos_.clear();
    alinhamento_ = QStringLiteral("start");
    tamanho_ = 12;
    negrito_ = false;
    paragrafos_.push_back({alinhamento_, {}});
}

void DocumentoOdt::alinhar(const QString &alinhamento)
{
    alinhamento_ = alinhamento;
    paragrafos_.back().alinhamento = alinhamento;
}

void DocumentoOdt::Insert(const QString &texto)
{
    for (const QChar ch : texto) {
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            paragrafos_.push_back({alinhamento_, {}});
            continue;
        }
        auto &trechos = paragrafos_.back().trechos;
        if (trechos.empty() || trechos.back().tamanho != tamanho_ || trechos.back().negrito != negrito_)
            trechos.push_back({QString(), tamanho_, negrito_});
        trechos.back().texto += ch;
    }
}

QByteArray DocumentoOdt::conteudo() const
{
    // one automatic style per alignment and per size and weight in use
    QMap<QString, QString> estilosParagrafo;
    QMap<QPair<int, bool>, QString> estilosTexto;
    for (const Paragrafo &p : paragrafos_) {
        if (!estilosParagrafo.contains(p.alinhamento))
            estilosParagrafo.insert(p.alinhamento, QStringLiteral("P%1").arg(estilosParagrafo.size() + 1));
        for (const Trecho &t : p.trechos)
            if (!estilosTexto.contains({t.tamanho, t.negrito}))
                estilosTexto.insert({t.tamanho, t.negrito}, QStringLiteral("T%1").arg(estilosTexto.size() + 1));
    }

    Xml x;
    x.abrir("office:document-content");
    x.atributo("xmlns:office", QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0"));
    x.atributo("xmlns:style", QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0"));
    x.atributo("xmlns:text", QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0"));
    x.atributo("xmlns:fo", QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"));
    x.atributo("office:version", QStringLiteral("1.2"));
    x.abrir("office:automatic-styles");
    for (auto it = estilosParagrafo.cbegin(); it != estilosParagrafo.cend(); ++it) {
        x.abrir("style:style");
        x.atributo("style:name", it.value());
        x.atributo("style:family", QStringLiteral("paragraph"));
        x.abrir("style:paragraph-properties");
        x.atributo("fo:text-align", it.key());
        x.fechar();
        x.fechar();
    }
    for (auto it = estilosTexto.cbegin(); it != estilosTexto.cend(); ++it) {
        x.abrir("style:style");
        x.atributo("style:name", it.value());
        x.atributo("style:family", QStringLiteral("text"));
        x.abrir("style:text-properties");
        x.atributo("fo:font-size", QStringLiteral("%1pt").arg(it.key().first));
        x.atributo("fo:font-weight", it.key().second ? QStringLiteral("bold") : QStringLiteral("normal"));
        x.fechar();
        x.fechar();
    }
    x.fechar();
    x.abrir("office:body");
    x.abrir("office:text");
    for (const Paragrafo &p : paragrafos_) {
        x.abrir("text:p");
        x.atributo("text:style-name", estilosParagrafo.value(p.alinhamento));
        for (const Trecho &t : p.trechos) {
            x.abrir("text:span");
            x.atributo("text:style-name", estilosTexto.value({t.tamanho, t.negrito}));
            escreverTrecho(x, t.texto);
            x.fechar();
        }
        x.fechar();
    }
    x.fechar();
    x.fechar();
    x.fechar();
    return x.terminar();
}

void DocumentoOdt::Concluir()
{
    const QFileInfo destino(caminho_);
    if (!QDir().mkpath(destino.absolutePath()))
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1.").arg(destino.absolutePath()).toStdString());
    const QString temporario = caminho_ + QStringLiteral(".tmp");
    QFile::remove(temporario);
    {
        int erro = 0;
        Zip z;
        z.z = zip_open(QFile::encodeName(temporario).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
        if (!z.z)
            throw std::runtime_error(QStringLiteral("Não foi possível gravar %1.").arg(caminho_).toStdString());
        // the media type first and stored, as readers of the format expect
        adicionar(z.z, "mimetype", QByteArray(MimeOdt), true);
        adicionar(z.z, "META-INF/manifest.xml", manifesto(), false);
        adicionar(z.z, "content.xml", conteudo(), false);
        if (zip_close(z.z) < 0)
            throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2")
                                         .arg(caminho_, QString::fromUtf8(zip_strerror(z.z)))
                                         .toStdString());
        z.z = nullptr;
    }
    QFile::remove(caminho_);
    if (!QFile::rename(temporario, caminho_))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1.").arg(caminho_).toStdString());
    if (mostrar_ && abridor())
        abridor()(caminho_);
}
