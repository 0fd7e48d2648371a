// The GIAM file (the state's monthly ICMS information and assessment):
// the literal first and last lines and, between them, braced records of
// fixed width ("{" + type + fields + "}"), each a table of the fixed-width
// layer. Built whole from the month's data before anything is written.
// Pure: no database, no widgets.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/utils/fixed_record.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace GIAM {

constexpr const char *kPrimeiraLinha = "ukqwqyt3_m";
constexpr const char *kUltimaLinha = "yhijeqp2_k";

} // namespace GIAM

// the book rows of one CFOP
struct TotalCfopGIAM {
    int cfop = 0;
    QString descricao;
    Decimal contabil, base, icms, isentas, outras;
};

// the month's ICMS assessment row
struct ApuracaoGIAM {
    Decimal entradaImposto, outrosCreditos, estornoDebitos, saldoAnterior, credorFinal;
    Decimal saidaImposto, outrosDebitos, estornoCreditos, devedorPeriodo;
};

// an ICMS adjustment entry of the month
struct AjusteGIAM {
    int numero = 0;
    QDate data;
    int ajuste = 0; // the adjustment code: 1 writes a 10, 4 a 30, 2 a 90 (DARE)
    Decimal valor;
    QString dare, parcela, codigoReceita;
};

struct DadosGIAM {
    QString inscricao; // the company's state registration
    int mes = 0, ano = 0;
    QList<TotalCfopGIAM> entradas; // in CFOP order
    QList<TotalCfopGIAM> saidas;   // in the order of the CFOP's description
    std::optional<ApuracaoGIAM> apuracao;
    QList<AjusteGIAM> ajustes; // in date order
};

// a DARE that is not of 14 characters: the message for the user
class GIAMInvalida : public std::runtime_error
{
public:
    explicit GIAMInvalida(const QString &motivo) : std::runtime_error(motivo.toStdString()), motivo_(motivo) {}
    const QString &motivo() const { return motivo_; }

private:
    QString motivo_;
};

// The lines of the file, first and last literal included. Throws
// GIAMInvalida for a DARE of another length than 14 (checked before any
// line is built), RegistroFixo::CampoInvalido naming the record and its
// source for a negative amount or a value that does not fit.
QStringList LinhasGIAM(const DadosGIAM &dados);

// "GIAM-" + the registration's digits + "-" + the year as typed + "-" +
// the month's name + ".txt"
QString NomeArquivoGIAM(const QString &inscricao, const QString &anoDigitado, int mes);
#pragma GCC visibility pop
