// The reading rules of the reference files that the installer places beside
// the program (folder IMPORTACAO) and of the official tax tables downloaded
// into it: Windows-1252 text, lines ended by CR LF, fixed-width fields or
// fields separated by "|". Pure logic, no database and no widgets.
//
// A file is read whole and checked before any row is written: a file whose
// last line has no line end was cut short (an interrupted copy or download),
// and one in an encoding it cannot read or with control characters in a
// line, is refused as a whole, naming that line.
#pragma once
#pragma GCC visibility push(default)

#include "refdata_insert.h"
#include "reference_loader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace ImportacaoReferencia {

// What is wrong with one line of a file; the importers throw it while they
// check a file, before anything is written.
class LinhaInvalida : public std::runtime_error
{
public:
    LinhaInvalida(int linha, const QString &motivo);
    int linha() const { return linha_; }
    const QString &motivo() const { return motivo_; }

private:
    int linha_;
    QString motivo_;
};

// "Arquivo <nome> inválido na linha <n>: <motivo>." (the text the user sees)
QString MensagemLinhaInvalida(const QString &arquivo, const LinhaInvalida &e);

// The lines of a file's bytes, split at CR LF (a lone LF ends a line too)
// and decoded from UTF-8 when the file is UTF-8 (its mark, or valid UTF-8
// with characters beyond ASCII), from Windows-1252 otherwise. An empty file
// has no lines; a DOS end-of-file mark (Ctrl+Z) at the end is dropped.
// Throws LinhaInvalida, naming the line, for a last line that does not end
// (a file cut short), a byte that is a character in neither encoding
// (UTF-16, another code page), and a control character (the tab included).
QStringList LinhasDoArquivo(const QByteArray &conteudo);

// Field of `largura` characters from position `posicao` (from 1): the next
// characters of the line, fewer when the line ends first, empty past its end.
QString CampoFixo(const QString &linha, int posicao, int largura);

// Field n (from 1) of a "|"-separated line, the line taken as it stands: a
// field the line does not reach is empty, and so is one between adjacent
// separators. A "|" in the first position is not counted, so in "|101|Desc"
// the text "101" has number 0 and field 1 is "Desc".
QString ReadPipe(const QString &linha, int n);
// The same after trimming blanks and control characters from both ends,
// with a "|" in the first position only opening field 1: "|101|Desc " and
// "101|Desc" both have field 1 "101".
QString ReadPipeAparado(const QString &linha, int n);

// The loader's rules: descriptions in capitals ("Operação" -> "OPERAÇÃO"),
// and the state code of an abbreviation in its state list.
using referencias::CodigoUF;
using referencias::Maiusculas;

// A header line of the official tables: its first six characters, lowered
// in the ASCII range only, are "versão" ("Versão 4", not "VERSÃO").
bool LinhaDeVersao(const QString &linha);

// A whole number of up to nine significant digits (leading zeros, blanks
// around it and a sign allowed); nullopt for anything else, the empty text
// included.
std::optional<int> Inteiro(const QString &texto);

// A code read from a file's field: a whole number from 0 to 999999999 with
// at most `digitos` digits (0: any). Throws LinhaInvalida for line `linha`
// naming `oQue` ("o CFOP"): a text that is not a whole number, and a
// negative or a too large one, as out of range.
int CodigoDoArquivo(const QString &campo, int linha, const QString &oQue, int digitos = 0);

// A path inside `pasta` whose last component matches `nome` without regard
// to case: the existing entry when there is one, else pasta/nome.
QString CaminhoSemCaixa(const QString &pasta, const QString &nome);

} // namespace ImportacaoReferencia
#pragma GCC visibility pop
