// What the files for the accountants' tax-book systems share: record tables
// declared field after field (positions follow from the widths), values
// filled and cut to their field the way those layouts were always written,
// the month of a run and the folder the files go to.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/utils/fixed_record.h"

#include <QDate>
#include <QString>

#include <initializer_list>
#include <optional>

namespace ExportacaoContador {

// One field of a record in the order of the line: its width, the value it
// always holds (nullptr: the writer sets it) and whether the layout cuts a
// longer value to the width (`cortar`: the importers read the first
// characters).
struct Def {
    const char *nome;
    int largura;
    const char *fixo = nullptr;
    bool cortar = false;
};

// a fixed value (zeros, blanks, tags, separators)
inline Def Fixo(const char *nome, int largura, const char *valor) { return Def{nome, largura, valor, false}; }
// a value the writer sets, cut to the width when longer
inline Def Cortado(const char *nome, int largura) { return Def{nome, largura, nullptr, true}; }
// a value the writer sets, refused when longer
inline Def Valor(const char *nome, int largura) { return Def{nome, largura, nullptr, false}; }

// The table of a record from its fields in order; the length is their sum.
RegistroFixo::Registro Tabela(const char *nome, std::initializer_list<Def> campos);

// where the fill goes
enum class Lado {
    Esquerda, // value left-aligned, fill on the right
    Direita   // value right-aligned, fill on the left
};

// The value filled to `largura` with `enchimento` and, when longer, cut to
// its first `largura` characters (the outside layouts keep the start of a
// date or an amount that does not fit).
QString Ajustar(const QString &valor, int largura, Lado lado = Lado::Esquerda, QChar enchimento = QLatin1Char(' '));
// right-aligned, zero-filled unless told, cut to the width like Ajustar
inline QString Direita(const QString &valor, int largura, QChar enchimento = QLatin1Char('0'))
{
    return Ajustar(valor, largura, Lado::Direita, enchimento);
}
// the same between double quotes, the quotes outside the width; a double
// quote inside the value becomes an apostrophe so the line still splits
QString Aspas(const QString &valor, int largura, Lado lado = Lado::Esquerda);

// the characters of the trimmed text that are digits
QString Digitos(const QString &texto);

// The month of a run: the first and the last day.
struct Periodo {
    QDate inicio, fim;
};
// month 1..12 and a year of up to 4 digits as typed; nullopt otherwise
std::optional<Periodo> PeriodoDaCompetencia(const QString &mes, const QString &ano);
// two dates typed dd/mm/yyyy, the first not after the second; nullopt otherwise
std::optional<Periodo> PeriodoDasDatas(const QString &inicio, const QString &fim);

// The folder of a fixed Windows path ("c:\sintegra") under the drive-C root,
// created when missing; throws RegistroFixo::ArquivoInvalido naming it when
// it cannot be made.
QString PastaExportacao(const QString &caminhoWindows);
// A folder the user typed: "c:\..." under the drive-C root, another as it
// stands; created when missing like the above.
QString PastaDigitada(const QString &digitada);

// A number by a Brazilian mask ("###,##0.00": 1.234,50), whatever the
// machine's locale.
QString Mascara(const QString &mascara, const Decimal &v);
// the digits of the number by the mask: the decimals implied ("#0.00": 7 -> "700")
QString DigitosDe(const QString &mascara, const Decimal &v);

// the accountant's code of the firm as it names a file: its digits
QString CodigoDoArquivo(const QString &codigo);

} // namespace ExportacaoContador
#pragma GCC visibility pop
