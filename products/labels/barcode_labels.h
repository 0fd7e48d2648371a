// Bar-code labels for thermal label printers in the PPLB (EPL-compatible)
// command language: one row of three identical labels, the quantity being
// the number of rows the printer repeats. Pure: no database, no widgets.
#pragma once
#pragma GCC visibility push(default)

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ProdutoEtiqueta {
    QString produto; // the product code as the record holds it
    QString descricao;
    QString referencia;
    QString codigoBarras; // the EAN-13
};

enum class CodigoEtiqueta { Interno, EAN13 };

// A text argument of a PPLB command: between double quotes, its quotes and
// backslashes escaped and its line breaks made blanks, so that no text of
// the database can end the command early.
QString TextoPPLB(const QString &texto);

// the data of the bar code: the product code filled with "0" on the left to
// 7, or the EAN-13 filled with "0" on the left to 13
QString DadosCodigoBarras(const ProdutoEtiqueta &p, CodigoEtiqueta codigo);

// the lines of the label file (without line ends): the set-up commands,
// three columns of description (characters 1-20 and 21-40), reference and
// bar code, then "P" and the quantity. A text goes between double quotes
// with its quotes and backslashes escaped, so that no product text can end
// a command early.
QStringList LinhasEtiquetaPPLB(const ProdutoEtiqueta &p, CodigoEtiqueta codigo, int quantidade);

// the quantity typed ("1" and up); 0 when it is not a whole number of labels
int QuantidadeEtiquetas(const QString &texto);

// Price and box labels in the Argox PPLA language.
struct ProdutoArgox {
    QString codigo; // the product code as the record holds it
    QString descricao;
    QString ean13;
    QString referencia;
    QString preco; // already formatted ("###,##0.00")
};

// the ten set-up lines that open every row of labels
QStringList CabecalhoArgox();
// Price labels three across: a set-up before each row, six lines per label
// at its position, "Q0001" and "E" closing each row (also a last row that is
// not full). No label: no line.
QStringList LinhasEtiquetaArgox(const ProdutoArgox &p, const QString &fantasia, int quantidade);
// The box label (DUN-14 style) printed `quantidade` times: the set-up, the
// description, the bar code and its text, then "Q" + the quantity in 4
// digits and "E" when there is any label.
QStringList LinhasEtiquetaDUN14(const ProdutoArgox &p, int quantidade);
// the bytes the Argox port gets from the label file: each line cut to its
// first 40 characters, CR LF after each
QByteArray DadosPortaArgox(const QByteArray &arquivo);
// the quantity typed, 0 and up; -1 when it is not a whole number
int QuantidadeArgox(const QString &texto);
#pragma GCC visibility pop
