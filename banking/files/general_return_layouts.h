// The six layouts the general collection return reader knows: the Banco do
// Brasil listing (BB 1719), the Bradesco CNAB 400 return, the SICOOB CNAB 240
// return (segment T), the CrediSIS 400-position return, the generic CNAB 240
// return and the simple-collection listing. Each layout is one table of the
// record layer; reading a file turns its lines into the records the reader's
// form looks up, lists and settles. Nothing here touches the database.
//
// Reading rule of every layout: one record per line. In the bank files
// (CNAB 400 and 240) a line shorter than its record, one longer with
// anything but blanks past its end, or a CNAB 240 segment T without its
// segment U, refuses the whole file, naming the line; in the two listings
// a shorter line leaves the missing fields blank and characters past the
// table's last position are ignored. Records that fail a layout's test (record code,
// segment, empty key fields, a situation other than "LQ") are skipped;
// every line of the file is examined, the last one included.
#pragma once
#pragma GCC visibility push(default)

#include "banking/files/return_settlement.h"
#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

enum class LayoutRetornoGeral { BB1719, Bradesco400, Sicoob240, CrediSIS, Cnab240, CobrancaSimples };

// one title of a return file as its layout reads it
struct RegistroRetornoGeral {
    int linha = 0;       // line of the file, from 1
    QString nossoNumero; // grid column 0 (CNAB 240: the document number as it stands)
    // The instalment number (FATURA) as read: its digits without leading
    // zeros; CNAB 240: the document's digits and "/" (a text that is not a
    // number matches no instalment); empty for CobrancaSimples.
    QString fatura;
    // CobrancaSimples: the invoice number and the instalment of the
    // document field ("1" when the field has no "/")
    QString notaFiscal, parcelaNota;
    // the record's movement (occurrence) code: CNAB 240 positions 16-17,
    // Bradesco 109-110, CrediSIS 77-78; empty for the two listings
    QString movimento;
    QString situacao; // the grid's "Situação"
    // the amount received (what the instalment is settled by), interest,
    // discount, bank fee and the net amount of the grid
    Decimal valor, juros, descontos, tarifa, liquido;
    // the title's face value where the record gives it (Bradesco, CrediSIS, CNAB 240), else 0
    Decimal valorTitulo;
    QDate dataCredito; // invalid where the layout carries none
    // the reader's message for a title that matches no instalment (and,
    // for CobrancaSimples, no invoice), without the lookup
    QString mensagemSemTitulo;
    // CNAB 240: the message when no invoice of the instalment is found
    QString mensagemSemNota;
    // CNAB 240 and CobrancaSimples: the progress text of the record
    QString progresso;
    // SICOOB and CrediSIS leave an empty grid row for an unmatched title
    bool avancaLinhaSemTitulo = false;
};

// The records of a return file's lines. Throws ErroConversao
// (core/utils/conversion_error.h), naming the line, for an instalment number
// or an amount that is not a number, and ArquivoBancoRecusado
// (remittance_common.h) with a clear message for a file without lines.
std::vector<RegistroRetornoGeral> LerRetornoGeral(LayoutRetornoGeral layout, const QStringList &linhas);

// The bank code of the file's header where the layout has a header with
// one (Bradesco, CrediSIS, SICOOB and CNAB 240); 0 for the listings and for
// a file whose first record is not a header.
int BancoDoRetornoGeral(LayoutRetornoGeral layout, const QStringList &linhas);

// What the file says it belongs to, for the check against a slip setup
// (ConferirCabecalhoRetorno): the header's bank and, by layout, its
// agreement (Bradesco: the company code at 27-46; CNAB 240: the agreement
// at 33-52), agency and account (CrediSIS: 27-30 and 32-39; CNAB 240: 53-57
// and 59-70). The details that carry an agency and account (Bradesco 25-29
// and 30-36, CrediSIS 18-21 and 22-29, segment T 18-22 and 24-35) must
// give the header's, or where the header has none the first detail's:
// ArquivoBancoRecusado names the line and the field of one that does not.
// Blank fields are left empty (not compared); the listings give bank 0.
IdentificacaoRetorno IdentificacaoRetornoGeral(LayoutRetornoGeral layout, const QStringList &linhas);

// An amount of a listing: only the digits and the comma are kept, in their
// order, and read with the comma as the decimal separator; nothing left is
// 0 ("R$ 1.234,56" is 1234,56). Throws ErroConversao for what is still not
// a number ("1,2,3").
Decimal TiraPonto(const QString &texto);

// "[06] - Liquidação": the CNAB 240 movement code in two digits and its
// text; a code without a text gives "[07] - ".
QString CNAB240CodigoRetorno(int codigo);

// Whether the record's code means the title was paid, so that it may be
// settled: the CNAB 240 movements 06 (liquidação) and 17 (liquidação após
// baixa), the Bradesco and CrediSIS occurrences 06, 15 and 17, and the "LQ"
// of the two listings.
bool MovimentoDePagamento(LayoutRetornoGeral layout, const RegistroRetornoGeral &registro);

// The title the one settlement (BaixarRetorno) takes for a record: its
// instalment number, movement code, the payment rule above, the amounts,
// and the record's credit date or, where the layout carries none,
// `dataDigitada` (the settlement date the user typed).
TituloRetorno TituloDoRegistro(LayoutRetornoGeral layout, const RegistroRetornoGeral &registro,
                               const QDate &dataDigitada);
#pragma GCC visibility pop
