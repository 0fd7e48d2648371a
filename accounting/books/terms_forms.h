// The screens of the opening and closing terms of the books: book number,
// pages, date and kind of book; the term is written as a text document in
// the folder of the terms and opened for the user.
#pragma once
#pragma GCC visibility push(default)

#include "book_terms.h"

#include "core/ui/form.h"

#include <functional>
#include <memory>

class DocumentoTexto;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FormTermoLivro : public Form
{
    Q_OBJECT
public:
    FormTermoLivro(const QString &classe, const QString &caption, LivrosContabeis::Termo termo, QWidget *parent);

    QLineEdit *txtLivro, *txtPaginas, *txtPaginaInicial, *txtPaginaFinal, *txtData;
    QRadioButton *opDiario, *opRazao;
    QPushButton *cmdImprimir, *cmdSair;

    // writes the term of the book kind chosen
    void GerarTermo();

    // the document a term is written into, for the file of that path (an
    // OpenDocument text file by default, and again after an empty one)
    using FabricaDocumento = std::function<std::unique_ptr<DocumentoTexto>(const QString &caminho)>;
    static void setFabricaDocumento(FabricaDocumento fabrica);
    // the folder of the terms: the installation's PASTA_TERMOS, or the termos folder of drive C
    static QString PastaTermos();

protected:
    void FormShow() override;

private:
    LivrosContabeis::Termo termo_;
};

class TfrmContabilidade_TermoAbertura : public FormTermoLivro
{
    Q_OBJECT
public:
    explicit TfrmContabilidade_TermoAbertura(QWidget *parent = nullptr);
    void TermoAbertura() { GerarTermo(); }
};

class Tfrmcontabilidade_TermoEncerramento : public FormTermoLivro
{
    Q_OBJECT
public:
    explicit Tfrmcontabilidade_TermoEncerramento(QWidget *parent = nullptr);
    void TermoEncerramento() { GerarTermo(); }
};
#pragma GCC visibility pop
