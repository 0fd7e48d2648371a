#pragma once
#pragma GCC visibility push(default)

// The account statement an outside accounting system exports as a text
// file of fixed-width lines (Windows-1252, CR LF): date, reference,
// history, credit and debit in positions 1 to 110 (the rest ignored, a
// short line leaving its last fields empty). A line whose two amounts are
// blank is continued by the next line, whose history is appended and whose
// amounts are taken. Each record becomes a reconciled cash row of one
// movement account, with no journal entry; a file is posted whole, in one
// transaction, once per account.

#include "core/data/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

class Connection;

namespace ExtratoProsoft {

struct Registro {
    int linha = 0; // the record's first line, from 1
    QDate data;
    QString referencia, historico;
    QString tipo; // "D" when the debit is above 0, else "C"
    Decimal credito, debito;
};

// a line that cannot be read; nothing was posted
class LinhaInvalida : public std::runtime_error
{
public:
    LinhaInvalida(int linha, const QString &motivo);
    int linha() const { return linha_; }
    // "Linha <n> do arquivo: <motivo>. Nada foi lançado."
    QString mensagem() const;

private:
    int linha_;
    QString motivo_;
};

// An amount field: the digits of its characters 1 to 16 (anything else
// dropped) as the integer part, characters 17 and 18 as the cents; no
// digits at all is 0.
Decimal Valor(const QString &campo);

// The records of the file's lines, dated in `ano`; throws LinhaInvalida
// for a date that does not form a day of that year, or a two-line record
// cut by the end of the file.
std::vector<Registro> Ler(const QStringList &linhas, int ano);

struct ContaMovimento {
    int codigo = 0;
    int planoContas = 0;
};

struct Resultado {
    int lancados = 0;
    bool jaImportado = false; // the account has this file already: nothing posted
    QDate importadoEm;
    QString importadoPor;
};

// Posts the records into the account's cash book with the file's mark, in
// one transaction of the program's connection. Throws DbError with nothing
// written.
Resultado Lancar(const ContaMovimento &conta, const std::vector<Registro> &registros, const QString &marca,
                 const QString &nomeArquivo);

} // namespace ExtratoProsoft
#pragma GCC visibility pop
