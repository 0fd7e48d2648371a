// DocumentoOdt: the document as an OpenDocument text file (.odt): the
// paragraphs with their alignment, the runs with their size and weight,
// tabs and repeated blanks kept. Concluir writes the file whole (a file of
// that name is replaced) and, after AppShow, opens it with the desktop's
// program for the user to review, print or save.
#pragma once
#pragma GCC visibility push(default)

#include "documento_texto.h"

#include <QByteArray>
#include <functional>
#include <vector>

class DocumentoOdt : public DocumentoTexto
{
public:
    explicit DocumentoOdt(const QString &caminho);

    void AppShow() override { mostrar_ = true; }
    void FileNew() override;
    void FontSize(int pontos) override { tamanho_ = pontos; }
    void Bold(bool ligado = true) override { negrito_ = ligado; }
    void CenterPara() override { alinhar(QStringLiteral("center")); }
    void JustifyPara() override { alinhar(QStringLiteral("justify")); }
    void RightPara() override { alinhar(QStringLiteral("end")); }
    void LeftPara() override { alinhar(QStringLiteral("start")); }
    void Insert(const QString &texto) override;
    // writes the file; throws std::runtime_error when it cannot
    void Concluir() override;

    const QString &caminho() const { return caminho_; }
    // content.xml of the document as it stands
    QByteArray conteudo() const;

    // how a finished document is opened (the desktop's program by default;
    // tests and headless runs put their own)
    using Abridor = std::function<void(const QString &caminho)>;
    static void setAbridor(Abridor abridor);

private:
    struct Trecho {
        QString texto;
        int tamanho;
        bool negrito;
    };
    struct Paragrafo {
        QString alinhamento;
        std::vector<Trecho> trechos;
    };
    void alinhar(const QString &alinhamento);

    QString caminho_;
    std::vector<Paragrafo> paragrafos_;
    QString alinhamento_ = QStringLiteral("start");
    int tamanho_ = 12;
    bool negrito_ = false;
    bool mostrar_ = false;
};
#pragma GCC visibility pop
