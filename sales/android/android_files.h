// The files of the exchange with the salespeople's Android app, their names
// and the small text and amount rules of what goes into them. Pure logic,
// no database and no widgets.
//
// Every file lives in the work folder "c:\android\" (under the drive-C root
// of the installation); {code} is the salesperson's code in decimal without
// leading zeros.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace android
{

// the work folder, with its trailing separator
QString PastaTrabalho();
// makes the work folder when it is missing, readable by its owner only;
// answers whether it had to be made (false also when it cannot be made)
bool CriarPastaTrabalho(bool *criada = nullptr);
// a file of the work folder made readable and writable by its owner only
void ArquivoDoDono(const QString &caminho);

QString NomeDatabase(int vendedor); // database{code}.db
QString NomeVenda(int vendedor);    // venda{code}.db
QString NomeAndroid(int vendedor);  // android{code}.zip
QString NomeMobile(int vendedor);   // mobile{code}.zip
QString NomePedido(int vendedor);   // pedido{code}.txt

// the check-list entry of a salesperson: "0012-" and the name
QString ItemListaVendedor(int vendedor, const QString &nome);

// Whether a names-only listing of the server's folder holds the file
// `nome`: an entry that is the name, or a path whose last part is the name
// ("x/mobile12.zip"); an entry that climbs out of the folder ("..") or
// carries anything after the name never counts.
bool ListagemTemArquivo(const QStringList &listagem, const QString &nome);

// Deletes the files of the work folder whose names match the mask
// ("android*.zip"); answers how many went.
int ApagarArquivosMascara(const QString &mascara);

} // namespace android

// the digits 0-9 of a text, trimmed
QString DigitosTelefone(const QString &texto);
// the text without any apostrophe
QString RemoverApostrofo(const QString &texto);

// The salesperson's price of a product: the wholesale price rounded to
// 2 decimals, raised or lowered by the price table's index (a percentage)
// with the step rounded to the cent, halves to the even cent.
//     PrecoVendedorAndroid(10.00, 10) == 11.00; (10.00, -10) == 9.00
Decimal PrecoVendedorAndroid(const Decimal &precoVenda, const Decimal &indexador);

// The amount due of an open instalment, in cents: the open balance
// (value less what was received) and, once the due date has passed, the
// late interest of the payment plan applied once (rounded to the cent).
//     10.40 due tomorrow -> 10.40; overdue at 2 % -> 10.61
Decimal ValorReceberAndroid(const Decimal &valor, const Decimal &recebido, const Decimal &juroMora,
                            const QDate &vencimento, const QDate &hoje);
#pragma GCC visibility pop
