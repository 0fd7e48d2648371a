// Fixed-width records of the files banks and authorities exchange (CNAB
// 240/400, statements, legacy tax files): a record is a table of fields,
// each at a position (from 1) with a width and a kind, used both to read a
// line and to write one. A value that does not fit its field is an error,
// never a shifted line.
//
// Two levels:
// - the single-field routines (Ler, Escrever, ...) for a reader that picks a
//   few fields out of a line;
// - Registro, the whole table of one record type: its fields cover the line
//   from the first position to the last without gap or overlap (checked when
//   the table is built), a Linha holds the values of one line, and the
//   record writes the line of exactly its length or reads one back, refusing
//   a line of another length.
// Files: ArquivoSaida writes Windows-1252 lines ended by CR LF to a
// temporary file that takes the final name only when it is closed whole;
// LerLinhasArquivo reads such a file back.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

namespace RegistroFixo {

enum class Tipo {
    Alfa,     // text: written left-aligned, blank-filled
    Numerico, // digits only: written right-aligned, zero-filled
    Data,     // "ddMMyy" (width 6) or "ddMMyyyy" (width 8); zeros or blanks for no date
    DataAMD,  // "yyyyMMdd" (width 8), the state files' order; zeros or blanks for no date
    Valor     // an amount as its digits with `decimais` implied places, zero-filled
};

struct Campo {
    const char *nome; // for messages and for the values of a Linha
    int posicao;      // first position, from 1
    int largura;
    Tipo tipo = Tipo::Alfa;
    int decimais = 0; // Valor: the implied decimal places
    // the value written when the writer sets none (nullptr: the writer must
    // set one; "" for a field of blanks or zeros)
    const char *fixo = nullptr;
    // Alfa: a longer text is cut to the width (names, addresses) instead of
    // refused
    bool cortar = false;
};

// a value that does not fit its field, or a field outside its record
class CampoInvalido : public std::runtime_error
{
public:
    explicit CampoInvalido(const QString &motivo);
    const QString &motivo() const { return motivo_; }

private:
    QString motivo_;
};

// a file that cannot be written or read, or a line of the wrong length
class ArquivoInvalido : public std::runtime_error
{
public:
    explicit ArquivoInvalido(const QString &motivo);
    const QString &motivo() const { return motivo_; }

private:
    QString motivo_;
};

// The characters of the field, fewer when the line ends first, empty past
// its end; nothing is trimmed.
QString Ler(const QString &linha, const Campo &campo);
// the same without the blanks around it
QString LerTexto(const QString &linha, const Campo &campo);
// Whether the field holds digits only (and at least one).
bool Numerico(const QString &linha, const Campo &campo);

// Writes `valor` into the field of `linha` (grown with blanks to reach it):
// text left-aligned and blank-filled, numbers right-aligned and zero-filled.
// Throws CampoInvalido when the value is wider than the field or a numeric
// field receives anything but digits.
void Escrever(QString &linha, const Campo &campo, const QString &valor);

// The text of a date as a field of `largura` 6 or 8 holds it (zeros for an
// invalid date), and back (an invalid date for zeros or blanks; throws
// CampoInvalido for anything else that is not a date). A DataAMD field
// holds it year first.
QString TextoData(const QDate &data, int largura, Tipo tipo = Tipo::Data);
QDate DataDoTexto(const QString &texto, const Campo &campo);

// The code page of a file's bytes: Windows-1252 for the bank and state
// files, ISO 8859-1 where the layout asks for it (the federal bookkeeping
// files).
enum class Codificacao { Windows1252, Latin1 };
// whether every character of the text has a place in the code page
bool Codificavel(const QString &texto, Codificacao codificacao);

class Registro;

// The values of one line of a record: set field by field before writing,
// or read from a line. Fields are named as in the record's table.
class Linha
{
public:
    Linha &set(const char *campo, const QString &valor);
    Linha &set(const char *campo, long long valor); // Numerico; a negative number is refused
    Linha &set(const char *campo, const QDate &valor); // Data, DataAMD
    Linha &set(const char *campo, const Decimal &valor); // Valor, rounded half up to its places; negative refused
    // The field's text as it stands, whatever its kind, for a writer that
    // formats the field itself (aligned and filled its own way): on writing
    // it must be exactly the field's width and hold no line break.
    Linha &setComoEsta(const char *campo, const QString &texto);

    // the field as it stands on the line
    QString bruto(const char *campo) const;
    // without the blanks around it
    QString texto(const char *campo) const;
    // digits read as a number (all blanks: 0); throws CampoInvalido otherwise
    long long numero(const char *campo) const;
    // an invalid date for zeros or blanks; throws CampoInvalido for a bad date
    QDate data(const char *campo) const;
    // the digits with the field's implied places (all blanks: 0)
    Decimal valor(const char *campo) const;

    const Registro &registro() const { return *registro_; }

private:
    friend class Registro;
    explicit Linha(const Registro *r);
    int indice(const char *campo) const;
    const Registro *registro_;
    std::vector<QString> valores_;
    std::vector<bool> definidos_;
    std::vector<bool> comoEsta_;
};

class Registro
{
public:
    // Throws std::logic_error when the fields do not cover positions 1 to
    // `comprimento` in order, without gap or overlap, or two share a name.
    Registro(const char *nome, int comprimento, std::vector<Campo> campos);

    const char *nome() const { return nome_; }
    int comprimento() const { return comprimento_; }
    const std::vector<Campo> &campos() const { return campos_; }
    // the index of the field; std::logic_error for a name not in the table
    int indice(const char *campo) const;

    // a line with nothing set yet
    Linha nova() const { return Linha(this); }
    // The line of exactly comprimento() characters. Throws CampoInvalido,
    // naming the record and the field, for a field without a value and
    // without a fixed one, a value that does not fit, a number with other
    // characters than digits or a text with a line break.
    QString escrever(const Linha &linha) const;
    // The values of a line; throws CampoInvalido when the line is not
    // exactly comprimento() characters long.
    Linha ler(const QString &linha) const;

private:
    const char *nome_;
    int comprimento_;
    std::vector<Campo> campos_;
};

// A file being written: lines go to a temporary file beside the final
// name, which is replaced only by fechar(); a file left without fechar()
// (an error midway) is discarded and the final name keeps what it held.
class ArquivoSaida
{
public:
    // `comprimento` > 0: every line must be exactly that long. The folder
    // must exist. Throws ArquivoInvalido when the file cannot be created.
    explicit ArquivoSaida(const QString &caminho, int comprimento = 0,
                          Codificacao codificacao = Codificacao::Windows1252);
    ~ArquivoSaida();
    ArquivoSaida(const ArquivoSaida &) = delete;
    ArquivoSaida &operator=(const ArquivoSaida &) = delete;

    // one line in the file's code page followed by CR LF; throws
    // ArquivoInvalido on a line of another length, a character the code page
    // lacks or a write failure
    void gravar(const QString &linha);
    void gravar(const Registro &registro, const Linha &linha) { gravar(registro.escrever(linha)); }
    // writes the file under its name; throws ArquivoInvalido on failure
    void fechar();

    int linhas() const { return linhas_; }
    const QString &caminho() const { return caminho_; }

private:
    QString caminho_;
    int comprimento_;
    Codificacao codificacao_;
    int linhas_ = 0;
    std::unique_ptr<QSaveFile> arquivo_;
};

// The lines of a Windows-1252 text file, without their CR LF (or LF); a
// final end-of-file mark (Ctrl-Z) and the empty text after the last line
// break are dropped. Throws ArquivoInvalido when the file cannot be read.
QStringList LerLinhasArquivo(const QString &caminho);

} // namespace RegistroFixo
#pragma GCC visibility pop
