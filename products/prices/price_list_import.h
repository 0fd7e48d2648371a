// The supplier price-list import: a text file of "|"-separated lines
// (reference | description | purchase price) turned into new products of
// the working company, all in the brand and group chosen, priced with a
// margin over the purchase price. The file is read and checked whole before
// anything is written; the products go in one transaction.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

class Connection;

// a line of the list, its three fields as they stood in it
struct LinhaTabelaPreco {
    int numero = 0;        // line number in the file (from 1)
    QString referencia;    // field 1
    QString descricao;     // field 2
    QString precoTexto;    // field 3
    Decimal preco;         // field 3 read with the decimal comma
};

// a file or a choice that stops the import before anything is written
class ErroTabelaPreco : public std::runtime_error
{
public:
    explicit ErroTabelaPreco(const QString &texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString &texto() const { return texto_; }

private:
    QString texto_;
};

// the file's text: UTF-8 when the bytes are valid UTF-8, else Windows-1252
QString TextoTabelaPreco(const QByteArray &conteudo);

// characters of PRODUTO.REFERENCIA
inline constexpr int TamanhoReferencia = 30;

// the lines of the text with their fields; blank lines are skipped, a line
// whose price does not convert or whose reference does not fit its column
// throws ErroTabelaPreco naming the line
std::vector<LinhaTabelaPreco> LerTabelaPreco(const QString &texto);

// the description stored: trimmed, its first 100 characters, upper case
QString DescricaoImportada(const QString &campo);
// the sale price: price + price x margin / 100, not rounded
Decimal PrecoVendaImportado(const Decimal &preco, const Decimal &margem);
// the list-box line of a product: "ref - description R$:price" as in the line
QString LinhaListaImportada(const LinhaTabelaPreco &l);

struct ImportacaoTabelaPreco {
    int empresa = 0;
    QString marca;  // the Marca field's text (a brand code)
    QString grupo;  // the Grupo field's text (a product group code)
    QString margem; // the Margem Lucro text
};

// Checks the brand, the group and the margin (ErroTabelaPreco when one does
// not exist or convert), raises GEN_PRODUTO to the highest code of any
// company, then inserts one product per line with a code from it, all in one
// transaction; answers the list-box lines.
QStringList ImportarTabelaPreco(Connection &c, const ImportacaoTabelaPreco &p,
                                const std::vector<LinhaTabelaPreco> &linhas);
#pragma GCC visibility pop
