#include "document_writer.h"

#include <QDir>
#include <QFile>

#include <libxml/xmlwriter.h>

#include <cmath>
#include <stdexcept>

void EscritaDocumentoXML::recusar(const QString &mensagem) const
{
    modelo_.recusar(mensagem);
    throw std::logic_error("ModeloDocumentoXML::recusar returned");
}

QString EscritaDocumentoXML::mensagemEscrita() const
{
    return QStringLiteral("Não foi possível escrever o arquivo %1: %2")
        .arg(QLatin1String(modelo_.doArquivo), QDir::toNativeSeparators(caminho_));
}

void EscritaDocumentoXML::liberar()
{
    if (w_)
        xmlFreeTextWriter(w_);
    if (buffer_)
        xmlBufferFree(buffer_);
    w_ = nullptr;
    buffer_ = nullptr;
}

xmlTextWriterPtr EscritaDocumentoXML::escritor()
{
    if (!w_)
        recusar(QStringLiteral("Nenhum documento %1 aberto para escrita.").arg(QLatin1String(modelo_.nome)));
    return w_;
}

void EscritaDocumentoXML::verificar(int resultado)
{
    if (resultado < 0)
        recusar(mensagemEscrita());
}

void EscritaDocumentoXML::criar(const QString &caminho)
{
    liberar();
    caminho_ = caminho;
    documento_.clear();
    if (caminho_.isEmpty())
        return;
    QFile::remove(caminho_);
    QFile f(caminho_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        recusar(QStringLiteral("Não foi possível criar o arquivo %1: %2 (%3)")
                    .arg(QLatin1String(modelo_.doArquivo), QDir::toNativeSeparators(caminho_), f.errorString()));
}

void EscritaDocumentoXML::abrirDocumento(std::initializer_list<std::pair<const char *, QString>> atributos)
{
    liberar();
    buffer_ = xmlBufferCreate();
    w_ = buffer_ ? xmlNewTextWriterMemory(buffer_, 0) : nullptr;
    if (!w_)
        recusar(mensagemEscrita());
    verificar(xmlTextWriterStartDocument(w_, "1.0", "UTF-8", nullptr));
    verificar(xmlTextWriterStartElementNS(w_, nullptr, BAD_CAST modelo_.raiz, BAD_CAST modelo_.espaco));
    abrir(modelo_.informacao);
    for (const auto &[nome, valor] : atributos)
        atributo(nome, valor);
}

void EscritaDocumentoXML::abrir(const char *nome) { verificar(xmlTextWriterStartElement(escritor(), BAD_CAST nome)); }

void EscritaDocumentoXML::fechar() { verificar(xmlTextWriterEndElement(escritor())); }

void EscritaDocumentoXML::atributo(const char *nome, const QString &valor)
{
    verificar(xmlTextWriterWriteAttribute(escritor(), BAD_CAST nome, BAD_CAST valor.toUtf8().constData()));
}

void EscritaDocumentoXML::elemento(const char *nome, const QByteArray &valorUtf8)
{
    verificar(xmlTextWriterWriteElement(escritor(), BAD_CAST nome, BAD_CAST valorUtf8.constData()));
}

void EscritaDocumentoXML::concluir()
{
    verificar(xmlTextWriterEndDocument(escritor()));
    verificar(xmlTextWriterFlush(w_));
    QByteArray doc(reinterpret_cast<const char *>(xmlBufferContent(buffer_)), xmlBufferLength(buffer_));
    while (doc.endsWith('\n'))
        doc.chop(1);
    liberar();
    documento_ = doc;
    if (caminho_.isEmpty())
        return;
    QFile f(caminho_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(doc) != doc.size() || !f.flush())
        recusar(mensagemEscrita());
    f.close();
    if (f.error() != QFileDevice::NoError)
        recusar(mensagemEscrita());
}

QString NumeroDocumentoXML(double valor, int casas)
{
    const double escala = std::pow(10.0, casas);
    double r = std::round(valor * escala) / escala;
    if (r == 0)
        r = 0; // no "-0.00"
    return QString::number(r, 'f', casas);
}
