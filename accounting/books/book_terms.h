// The opening and closing terms of a bound book (journal or ledger): a
// one-page declaration written through the word-processor layer, naming the
// book, its pages, the company with its registration data, the date and the
// signatures of the legal responsible and of the accountant.
#pragma once
#pragma GCC visibility push(default)

#include "book_pages.h"

#include <QDate>
#include <QString>

class DocumentoTexto;

namespace LivrosContabeis {

enum class Termo { Abertura, Encerramento };

struct DadosTermo {
    QString livro;      // the book's number, as typed
    QString paginas;    // the number of pages, as typed
    QString tipoLivro;  // "diário " or "razão  "
    QDate data;
    EmpresaLivros empresa;
};

// the book kind text of each radio
inline const QString LivroDiario = QStringLiteral("diário ");
inline const QString LivroRazao = QStringLiteral("razão  ");

// the calls that write the term, in their order
void EscreverTermo(DocumentoTexto &d, Termo termo, const DadosTermo &dados);

// the file of a term: from the term, the book kind and the date only
QString NomeArquivoTermo(Termo termo, bool razao, const QDate &data);

} // namespace LivrosContabeis
#pragma GCC visibility pop
