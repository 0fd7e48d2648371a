// The writing of one electronic document of the authorities' layouts (an
// NF-e, a CT-e) through libxml2's text writer on a memory buffer: the file
// created empty first, the declaration, the root in its namespace and the
// signed element with its attributes, the elements one by one, and at the
// end the document kept and written to its file. Each document declares
// what differs (its names, its namespace, the error it throws) in a
// ModeloDocumentoXML; every failure of the writer or of the file throws
// that error, naming the file.
#pragma once
#pragma GCC visibility push(default)

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <utility>

struct _xmlBuffer;
struct _xmlTextWriter;

struct ModeloDocumentoXML {
    const char *nome;       // in the messages: "NF-e", "CT-e"
    const char *doArquivo;  // "o arquivo " + this: "da NF-e", "do CT-e"
    const char *raiz;       // the root element: "NFe"
    const char *espaco;     // the root's namespace
    const char *informacao; // the signed element under the root: "infNFe"
    // throws the document's own error with the message (never returns)
    void (*recusar)(const QString &mensagem);
};

class EscritaDocumentoXML
{
public:
    explicit EscritaDocumentoXML(const ModeloDocumentoXML &modelo) : modelo_(modelo) {}
    ~EscritaDocumentoXML() { liberar(); }
    EscritaDocumentoXML(const EscritaDocumentoXML &) = delete;
    EscritaDocumentoXML &operator=(const EscritaDocumentoXML &) = delete;

    // Starts a new document: the file at `caminho` removed and created
    // empty (none when empty: the document is kept in memory only).
    void criar(const QString &caminho);
    // the writer on a new buffer, the declaration, the root and the signed
    // element with `atributos` in their order
    void abrirDocumento(std::initializer_list<std::pair<const char *, QString>> atributos);
    // ends every element still open, keeps the document (without a line
    // break at its end: the declaration's is the only one) and writes it to
    // its file
    void concluir();

    void abrir(const char *nome);
    void fechar();
    void atributo(const char *nome, const QString &valor);
    void elemento(const char *nome, const QByteArray &valorUtf8);

    // the writer of the open document (its error when none is open)
    _xmlTextWriter *escritor();
    // a result of libxml2's writer: its error when below 0
    void verificar(int resultado);

    const QString &caminho() const { return caminho_; }
    const QByteArray &documento() const { return documento_; }

private:
    [[noreturn]] void recusar(const QString &mensagem) const;
    QString mensagemEscrita() const;
    void liberar();

    const ModeloDocumentoXML &modelo_;
    _xmlBuffer *buffer_ = nullptr;
    _xmlTextWriter *w_ = nullptr;
    QString caminho_;
    QByteArray documento_;
};

// a number in the layouts' format: `casas` decimals (0: an integer without
// a point), a point as separator, no thousands separator, half away from
// zero, never "-0.00"
QString NumeroDocumentoXML(double valor, int casas);
#pragma GCC visibility pop
