// The bank-file operations of the slip kit: a bank rule class turns the
// titles of a collection into the lines of its remittance file and the lines
// of its return file into titles. They work on lines in memory only: no
// file, no database, no settlement (the caller saves the lines, or matches
// and settles the titles read).
//
// The operations are found like the slip operations, by the class of the
// bank ("TgbBanco" + three digits); a failure is an ErroBoleto carrying the
// Portuguese message, or the conversion error for a field that had to be a
// number or a date. Lines written before a failure stay in the list; titles
// read before a failure stay in the collection.
#pragma once
#pragma GCC visibility push(default)

#include "banking/slipkit/bankfiles/return_texts.h"
#include "banking/slipkit/slip_error.h"
#include "banking/slipkit/slip_title.h"
#include "core/utils/fixed_record.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

// The remittance of the collection for the bank `codigoBanco`: `linhas` is
// cleared and gets one line per record. False when the bank's class writes
// nothing for the collection's layout.
bool GerarRemessaBanco(const QString &codigoBanco, TgbCobranca &cobranca, QStringList &linhas);
// The return file's lines read into the collection's titles (emptied first).
bool LerRetornoBanco(const QString &codigoBanco, TgbCobranca &cobranca, const QStringList &linhas);
// the description of an occurrence code, and of a rejection field, by the
// bank's own tables; empty when the bank has none
QString DescricaoOcorrenciaBanco(const QString &codigoBanco, const QString &codigo);
QString DescricaoRejeicaoBanco(const QString &codigoBanco, const QString &campo);
// whether the bank's class writes remittances, and reads returns
bool BancoGeraRemessa(const QString &codigoBanco);
bool BancoLeRetorno(const QString &codigoBanco);

// What every bank class shares.
namespace arquivos_kit {

// "Titulo não pertence ao banco %1 - %2" and its siblings
[[noreturn]] void FalhaTituloDeOutroBanco(const QString &codigo, const QString &nome);
[[noreturn]] void FalhaRetornoDeOutroBanco(const QString &codigo, const QString &nome);
[[noreturn]] void FalhaRetornoVazio();
[[noreturn]] void FalhaRemessaIndisponivel(const QString &codigo, const QString &nome);
[[noreturn]] void FalhaRetornoIndisponivel(const QString &codigo, const QString &nome,
                                           const char *arquivo = "retorno");

// the registration type code of a CNAB 400 record ("01", "02", "03")
QString CodigoInscricao400(TTipoInscricao tipo);
// "A" / "N"
QString CodigoAceite(TAceiteDocumento aceite);

// A whole number as a field holds it, the one conversion of the return
// readers (the kit's, and the general reader's on its trimmed fields): the
// digits right-aligned, with blanks before them and any count of leading
// zeros, at most 9 significant digits; nothing at all, a blank after a digit
// or any other character throws the conversion error.
int InteiroDoCampo(const QString &texto);
// an amount of digits with two implied decimals (the conversion error otherwise)
Decimal ValorDoCampo(const QString &texto);
// A remittance by the collection's layout: CNAB 240 or 400 by the writer
// given; another layout (or one without writer) writes nothing, false.
using EscritorRemessa = std::function<bool(TgbCobranca &, QStringList &)>;
bool RemessaPorLayout(TgbCobranca &cobranca, QStringList &linhas, const EscritorRemessa &cnab400,
                      const EscritorRemessa &cnab240);

// The frame of a return reading by layout: the titles emptied, an empty file
// refused, then the first line's length: 240 runs `cnab240` (none: nothing
// is read, true), 400 runs `cnab400`, any other length is refused. The
// collection's LayoutArquivo tells what was found.
using LeitorRetorno = std::function<bool(TgbCobranca &, const QStringList &)>;
bool LerRetornoPorTamanho(TgbCobranca &cobranca, const QStringList &linhas, const LeitorRetorno &cnab400,
                          const LeitorRetorno &cnab240 = {});
// The start of a CNAB 400 return reading: the titles emptied, an empty file
// refused, a first line of another length refused (layout laOutro), the
// header checked as below with " com layout CNAB400" (layout laCNAB400).
void ConferirRetorno400(TgbCobranca &cobranca, const QStringList &linhas, const QString &codigo, const QString &nome);

// The first line of a CNAB 400 collection return of the bank, read by the
// return header the banks share (cnab400/comum_retorno.json): it must read
// "02RETORNO01COBRANCA" (else the file's name and " não é um arquivo de
// retorno de cobrança" + `sufixo`) and the bank's code. Sets the
// collection's DataArquivo from the header's date.
void ConferirCabecalho400(const QString &cabecalho, TgbCobranca &cobranca, const QString &codigo, const QString &nome,
                          const QString &sufixo = QString());
// "ddmmyy": a year above 69 is 19yy, else 20yy; all zeros gives no date; a
// date that does not exist or a non-digit throws the conversion error
QDate DataDoCampo6(const QString &texto);

// Runs the reading of the line `indice` (from 0) of a return file: a field
// that is not a number or a date (read by hand or through a record table)
// comes back naming the line.
template <class Leitura>
void NaLinhaDoRetorno(qsizetype indice, Leitura &&ler)
{
    try {
        ler();
    } catch (const ErroConversao &e) {
        if (e.message().startsWith(QStringLiteral("Linha ")))
            throw;
        throw ErroConversao(QStringLiteral("Linha %1 do retorno: %2").arg(indice + 1).arg(e.message()));
    } catch (const RegistroFixo::CampoInvalido &e) {
        // a field of a record table read
        throw ErroConversao(QStringLiteral("Linha %1 do retorno: %2").arg(indice + 1).arg(e.motivo()));
    }
}

// Each detail record of a CNAB 400 return, the last line included (a file
// without its trailer still gives all its titles): the lines of record type
// "1" in the `tipo_registro` of the description's `detalhe`; `ler` gets the line, and a
// field of it that is not a number or a date comes back naming the line.
void ParaCadaDetalhe400(const QStringList &linhas, const RegistroFixo::Registro &detalhe,
                        const std::function<void(const QString &linha)> &ler);
// The amounts of a CNAB 400 return detail the kit's readers take alike: the
// rebate (where `abatimento`), the discount, the interest, the amount paid
// and the other credits (where `outrosCreditos`).
void ValoresDoPagamento400(TgbTitulo &t, const QString &linha, const RegistroFixo::Registro &detalhe, bool abatimento,
                           bool outrosCreditos);
// The description of a kit bank's CNAB 400 remittance or return in its
// folder of descriptions: "<pasta>/cnab400_remessa.json", "..._retorno.json".
QString Leiaute400(const char *pasta, bool retorno);
// The row of a table of banks whose `numero` is `banco`, null when none.
template <class Linha, std::size_t N>
const Linha *LinhaDoBanco(const Linha (&tabela)[N], int Linha::*numero, int banco)
{
    for (const Linha &l : tabela)
        if (l.*numero == banco)
            return &l;
    return nullptr;
}

// The whole numbers of the return readers follow one rule: a field of
// digits right-aligned (blanks before them allowed) is its number; a field
// left all blank is "not given", 0, where the field is a counter the bank
// may leave out (the file's number in a header); anything else is the
// conversion error naming the line. A code field (the movement) is never
// blank-tolerant: InteiroDoCampo.
int InteiroOuZeroDoCampo(const QString &texto);
// the file's number in the header record's field `campo` (line 1), by
// that rule
int NumeroDoCabecalho(const QString &cabecalho, const RegistroFixo::Registro &registro, const char *campo);

// A return file whose records are not whole: a line shorter than the
// header, or (CNAB 240) a segment T of a payment (movement 06 or 17) not
// followed by its segment U, where the amount paid and the credit date are.
// A T of another movement may stand alone: its title has no U values.
// Throws ErroBoleto naming the first such line; nothing is read of a file
// that is not whole.
void ConferirRegistrosRetorno(const QStringList &linhas);

// The text of a code by a table: a code of blanks only gives an empty text,
// another code is read as a whole number (see InteiroDoCampo) and looked up.
QString TextoDoCodigo(std::span<const TextoCodigo> tabela, const QString &codigo);
// A field of several two-digit codes: each listed code adds its text and a
// blank; pairs of blanks are skipped; a field of blanks only is empty.
QString TextosDosCodigos(std::span<const TextoCodigo> tabela, const QString &campo);

} // namespace arquivos_kit
#pragma GCC visibility pop
